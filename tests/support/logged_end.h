#pragma once

// The end of the program through the error logger, provoked by a statement that fails: the table
// it reads unreadable while the step runs, and put back after it.
#include <gtest/gtest.h>

#include <QString>
#include <utility>

#include "common/program_exit.h"
#include "common/shared_state.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/unreadable_table.h"

namespace vel::test {

// What the logger must leave: the code and routine in the shared state, and one error row under
// that code, at the step and procedure given where given.
struct LoggedEnd {
    const char* code;
    const char* routine;
    const char* pse = nullptr;
    const char* prc = nullptr;
};

template <class Step>
void expectEndThroughLogger(const char* table, const LoggedEnd& end, Step&& step) {
    testDb().truncate(QStringLiteral("VELDRANO_DOC"), {QStringLiteral("VELDRANO_ERRO")});
    const QString name = QString::fromLatin1(table);
    {
        UnreadableTable unreadable(QStringLiteral("VELDRANO"), name);
        EXPECT_THROW(step(), ProgramEnded);
    }
    EXPECT_EQ(state().ERRO_CODIGO, QString::fromUtf8(end.code));
    EXPECT_EQ(state().ERRO_ROTINA, QString::fromUtf8(end.routine));
    QString where = QStringLiteral("COD_ERRO = ?");
    db::Params params{QString::fromUtf8(end.code)};
    for (const auto& [column, value] : {std::pair{"PSE", end.pse}, std::pair{"PRC", end.prc}})
        if (value) {
            where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
            params.push_back(QString::fromLatin1(value));
        }
    EXPECT_EQ(sqlDoc.number(QStringLiteral("SELECT COUNT(*) FROM VELDRANO_ERRO WHERE ") + where, params), 1)
        << end.code;
}

}  // namespace vel::test
