// The record table and the staging schema agree: every staging table the record table names
// exists with exactly its columns, and nothing else lies in the staging database.
#include "sped/generator/data/efd_records.h"

#include <gtest/gtest.h>

#include <map>

#include "support/efd_layout.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::sped;
using vel::test::EfdLayout;
using vel::test::testDb;

namespace {

TEST(EfdRecordTable, TheStagingSchemaFollowsTheRecordTable) {
    const QString schema = testDb().databaseName(QStringLiteral("VELDRANO_SPED"));
    const db::RecordSet rs = testDb().query(
        QStringLiteral("VELDRANO_SPED"),
        QStringLiteral("SELECT LOWER(TABLE_NAME) AS t, COLUMN_NAME AS c, COLUMN_TYPE AS ty FROM "
                       "information_schema.COLUMNS WHERE TABLE_SCHEMA = ? ORDER BY t, ORDINAL_POSITION"),
        {schema});
    std::map<QString, QStringList> inSchema;
    std::map<QString, QStringList> typesInSchema;
    for (int r = 0; r < rs.size(); ++r) {
        inSchema[rs.text(r, "t")] << rs.text(r, "c").toUpper();
        typesInSchema[rs.text(r, "t")] << rs.text(r, "ty").toUpper();
    }

    std::map<QString, QStringList> expected;
    std::map<QString, QStringList> expectedTypes;
    for (const StagingTable& t : EfdRecordTable::instance().stagingTables()) {
        QStringList cols{QStringLiteral("ID_SPED"), QStringLiteral("REG")};
        QStringList types{QStringLiteral("BIGINT(20)"), QStringLiteral("VARCHAR(4)")};
        for (const EfdField& f : t.record->fields) {
            cols << f.name.toUpper();
            types << stagingSqlType(f).toUpper();
        }
        for (const StagingColumn& c : t.record->stagingOnly) {
            cols << c.name.toUpper();
            types << (c.sqlType.toUpper() == QLatin1String("BIGINT") ? QStringLiteral("BIGINT(20)")
                                                                     : c.sqlType.toUpper());
        }
        expected[t.name.toLower()] = cols;
        expectedTypes[t.name.toLower()] = types;
    }
    for (const auto& [table, cols] : expected) {
        ASSERT_TRUE(inSchema.count(table)) << "missing table " << table.toStdString();
        EXPECT_EQ(inSchema[table], cols) << table.toStdString();
        EXPECT_EQ(typesInSchema[table], expectedTypes[table]) << table.toStdString();
    }
    for (const auto& [table, cols] : inSchema)
        EXPECT_TRUE(expected.count(table)) << "table without a record " << table.toStdString();
}

TEST(EfdRecordTable, RecordsTablesAndHierarchyHoldTogether) {
    const EfdRecordTable& table = EfdRecordTable::instance();
    int emptied = 0;
    QStringList kept;
    for (const StagingTable& t : table.stagingTables()) {
        if (t.keptAcrossRuns)
            kept << t.name;
        else
            ++emptied;
    }
    EXPECT_EQ(emptied, 188);  // the 187 of the staging run and the C191 rows' own table
    EXPECT_EQ(kept, (QStringList{"sped_fiscal_blocoh_h001", "sped_fiscal_blocok_k001",
                                 "sped_fiscal_blocok200_estoque"}));
    EXPECT_EQ(table.stagingTables().front().name, "sped_fiscal_bloco0_0000");
    EXPECT_EQ(table.stagingTables().back().name, "sped_fiscal_bloco9_9999");

    for (const EfdRecord& r : table.records()) {
        EXPECT_NE(r.block, QLatin1Char('B')) << "block B is absent from the file";
        EXPECT_TRUE(EfdRecordTable::blockOrder().contains(r.block)) << r.code.toStdString();
        if (r.level == 0) {
            EXPECT_TRUE(r.parent.isEmpty());
            continue;
        }
        const EfdRecord* parent = table.find(r.parent);
        ASSERT_NE(parent, nullptr) << r.code.toStdString();
        EXPECT_EQ(parent->level, r.level - 1) << r.code.toStdString();
    }
    // Each block opens and closes with its own records.
    for (QChar b : EfdRecordTable::blockOrder()) {
        EXPECT_NE(table.find(QString(b) + "001"), nullptr) << QString(b).toStdString();
        EXPECT_NE(table.find(QString(b) + "990"), nullptr) << QString(b).toStdString();
    }
    // The writers' field lists.
    auto names = [&table](const char* code) {
        QStringList n;
        for (const EfdField& f : table.record(QString::fromLatin1(code)).fields) n << f.name;
        return n.join(' ');
    };
    EXPECT_EQ(names("0000"),
              "COD_VER COD_FIN DT_INI DT_FIN NOME CNPJ CPF UF IE COD_MUN IM SUFRAMA IND_PERFIL IND_ATIV");
    EXPECT_EQ(names("0200"),
              "COD_ITEM DESCR_ITEM COD_BARRA COD_ANT_ITEM UNID_INV TIPO_ITEM COD_NCM EX_IPI COD_GEN COD_LST "
              "ALIQ_ICMS");
    EXPECT_EQ(names("0205"), "DESCR_ANT_ITEM DT_INI DT_FIN COD_ANT_ITEM");
    EXPECT_EQ(table.record("C100").fields.size(), 28u);
    // Block C's lines as its writer prints them: C160 with its volume count, C170 without the
    // abatement, C176 up to VL_UNIT_BC_ST, C177 with the IPI seal pair.
    EXPECT_EQ(names("C160"), "COD_PART VEIC_ID QTD_VOL PESO_BRT PESO_LIQ UF_ID");
    EXPECT_EQ(names("C165"),
              "COD_PART VEIC_ID COD_AUT NR_PASSE HORA TEMPER QTD_VOL PESO_BRT PESO_LIQ NOM_MOT CPF UF_ID");
    EXPECT_EQ(names("C113"), "IND_OPER IND_EMIT COD_PART COD_MOD SER SUB NUM_DOC DT_DOC");
    EXPECT_EQ(names("C130"), "VL_SERV_NT VL_BC_ISSQN VL_ISSQN VL_BC_IRRF VL_ IRRF VL_BC_PREV VL_PREV");
    EXPECT_EQ(table.record("C170").fields.size(), 36u);
    EXPECT_EQ(table.record("C170").fields.back().name, "COD_CTA");
    EXPECT_EQ(names("C176").split(' ').size(), 8);
    EXPECT_EQ(names("C177"), "COD_SELO_IPI QT_SELO_IPI");
    EXPECT_EQ(names("C197"), "COD_AJ DESCR_COMPL_AJ COD_ITEM VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_OUTROS");
    EXPECT_EQ(table.record("0150").parent, "0001");
    EXPECT_EQ(table.record("0175").parent, "0150");
}

// The reader of the published layout: each version is 021 without what the later versions added.
TEST(EfdPublishedLayout, EachVersionHasTheFieldsOfItsYear) {
    struct Case {
        const char* version;
        const char* code;
        const char* field;
        bool present;
    };
    for (const Case& c :
         {Case{"021", "C197", "IND_BENEFICIO", true}, Case{"020", "C197", "IND_BENEFICIO", false},
          Case{"020", "1310", "CAP_TANQUE", true}, Case{"019", "1310", "CAP_TANQUE", false},
          Case{"019", "D700", "DED", true}, Case{"018", "D750", "DED", false},
          Case{"018", "1391", "QTD_RESIDUO_CANA", true}, Case{"017", "1391", "QTD_RESIDUO_DDG", false},
          Case{"017", "0200", "CEST", true}}) {
        const auto* reg =
            EfdLayout::forVersion(QString::fromLatin1(c.version)).find(QString::fromLatin1(c.code));
        ASSERT_NE(reg, nullptr) << c.version << ' ' << c.code;
        EXPECT_EQ(reg->fieldIndex(QString::fromLatin1(c.field)) >= 0, c.present)
            << c.version << ' ' << c.code;
    }
    const EfdLayout& v020 = EfdLayout::forVersion(QStringLiteral("020"));
    EXPECT_EQ(v020.version(), "020");
    EXPECT_EQ(v020.codes().front(), "0000");
    EXPECT_EQ(v020.codes().back(), "9999");
    EXPECT_EQ(v020.find(QStringLiteral("1010"))->fields.size(), 14);
    const auto* c170 = v020.find(QStringLiteral("C170"));
    EXPECT_EQ(c170->parent, "C100");
    EXPECT_EQ(c170->level, 3);
    EXPECT_EQ(c170->fields.front().name, "REG");
    const auto& codVer = v020.find(QStringLiteral("0000"))->fields.at(1);
    EXPECT_EQ(codVer.type, 'N');
    EXPECT_EQ(codVer.size, 3);
    EXPECT_TRUE(codVer.exactSize);
    EXPECT_TRUE(codVer.required);
    const auto& vlItem = c170->fields.at(c170->fieldIndex(QStringLiteral("VL_ITEM")));
    EXPECT_EQ(vlItem.decimals, 2);
    EXPECT_TRUE(vlItem.required);
    EXPECT_EQ(vlItem.size, -1);
    EXPECT_FALSE(c170->fields.at(c170->fieldIndex(QStringLiteral("VL_DESC"))).required);
    const auto* c100 = v020.find(QStringLiteral("C100"));
    const auto& dtES = c100->fields.at(c100->fieldIndex(QStringLiteral("DT_E_S")));
    EXPECT_EQ(dtES.obligationEntry, "O");
    EXPECT_EQ(dtES.obligationExit, "OC");
    EXPECT_FALSE(dtES.required);
    EXPECT_EQ(v020.find(QStringLiteral("XXXX")), nullptr);
    EXPECT_THROW(EfdLayout::forVersion(QStringLiteral("016")), std::invalid_argument);
}

}  // namespace
