#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QString>
#include <QStringList>

#include "common/db/record_set.h"
#include "common/program_exit.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

namespace vel::test {

// The system screens registered by name, the registry rows of the product consultation (form 228,
// step 304) and of the branch choice (form 184), the shared state and the scripted interaction reset,
// and the product and party tables of these screens emptied.
class SystemTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    TestInteraction& shown() const { return interaction(); }
    static void exec(const QString& sql, const db::Params& params = {});
    static void pick(QComboBox* box, const QString& text);
    static QStringList items(QComboBox* box);

    // The small product master of the product tests:
    //   1 "PAR-10"  "Parafuso 10% aco_inox"  group FERRAGENS, category NACIONAL, maker FABRICA NORTE,
    //               brand MARCA FORTE, title LANCAMENTO, line LINHA A, 10 on hand, part number PN-PAR,
    //               client part numbers ABC-1 (CLIENTE UM), XYZ-9 (CLIENTE DOIS), OLD-1 (closed)
    //   2 "PRG-20"  "Prego 20 mm"            group FERRAGENS, category IMPORTADO, maker FABRICA SUL,
    //               brand MARCA LEVE, model MODELO X, line LINHA B, 0 on hand, ABC-1 (CLIENTE DOIS)
    //   3 "FIO-01"  "Fio eletrico 25MM"      group ELETRICOS, brand MARCA FORTE, line LINHA A, no
    //               quantity, supplier part number F-777
    //   never listed: 4 a service, 5 a closed product, 6 one without stock record, 7 one outside
    //   stock type 1.
    static void loadProducts();
};

}  // namespace vel::test
