#pragma once

// Every trapped procedure of a screen made to fail, one at a time, and the error register read back:
// the location code and the stored name the failure was recorded under. A test lists, per screen
// family, the expected (procedure, code, stored name) and how to run each procedure; the harness
// arms the failure, runs it, and checks the program ended through the logger with that row.
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <vector>

#include "common/error_logger.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "support/test_db.h"

namespace vel::test {

// What a procedure's failure must leave in the register, as its screen's rules give it.
struct ExpectedTrap {
    const char* procedure;
    const char* code;
    const char* storedName;  // trailing blanks kept
};

// One row of the error register with the number of its detail rows.
struct RegisterRow {
    QString code;
    QString name;
    qint64 details = 0;
};

// The register's rows, whatever way the logger inserted or counted them.
inline std::vector<RegisterRow> registerRows() {
    db::RecordSet rs = testDb().query(
        QStringLiteral("VELDRANO_DOC"),
        QStringLiteral("SELECT e.COD_ERRO, e.ERRO, (SELECT COUNT(*) FROM VELDRANO_ERRO_RELDETALHE d "
                       "WHERE d.NR_ERRO = e.NR_ERRO) AS DETALHES FROM VELDRANO_ERRO e ORDER BY e.NR_ERRO"));
    std::vector<RegisterRow> rows;
    for (int r = 0; r < rs.size(); ++r)
        rows.push_back({rs.text(r, QStringLiteral("COD_ERRO")), rs.text(r, QStringLiteral("ERRO")),
                        rs.integer(r, QStringLiteral("DETALHES"))});
    return rows;
}

// Runs `run` with the procedure recording under `storedName` made to fail inside its trap; true when
// the program ended (through the logger or not).
inline bool runFailing(const char* storedName, const std::function<void()>& run) {
    testDb().truncate(QStringLiteral("VELDRANO_DOC"),
                      {QStringLiteral("VELDRANO_ERRO"), QStringLiteral("VELDRANO_ERRO_RELDETALHE")});
    state().ERRO_CODIGO.clear();
    state().ERRO_ROTINA.clear();
    detail::failProcedureForTest(storedName);
    bool ended = false;
    try {
        run();
    } catch (const ProgramEnded&) {
        ended = true;
    }
    detail::failProcedureForTest(nullptr);
    return ended;
}

// The check of one procedure: it ended the program, and the register holds exactly one row, under
// the expected code and stored name (blanks and case as given), with its detail row.
inline void expectRecorded(const ExpectedTrap& expected, const std::function<void()>& run) {
    SCOPED_TRACE(expected.procedure);
    ASSERT_TRUE(runFailing(expected.storedName, run)) << "no trap recorded the name \"" << expected.storedName
                                                      << "\" while " << expected.procedure << " ran";
    const std::vector<RegisterRow> rows = registerRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].code, QString::fromUtf8(expected.code));
    EXPECT_EQ(rows[0].name, QString::fromUtf8(expected.storedName));
    EXPECT_EQ(rows[0].details, 1);
    EXPECT_EQ(state().ERRO_CODIGO, QString::fromUtf8(expected.code));
    EXPECT_EQ(state().ERRO_ROTINA, QString::fromUtf8(expected.storedName));
}

// A case of a family's table: the expected triple and how to make the screen run the procedure.
struct TrapCase {
    ExpectedTrap expected;
    std::function<void()> run;
};

inline void expectEveryRecorded(const std::vector<TrapCase>& cases) {
    for (const TrapCase& c : cases) expectRecorded(c.expected, c.run);
}

}  // namespace vel::test
