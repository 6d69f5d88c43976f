// The generator's statement texts with named placeholders: every one given, or the statement is
// refused before it reaches a server.
#include "sped/generator/data/sql_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>

using vel::sped::firstPlaceholder;
using vel::sped::SqlText;

TEST(SqlTextTest, EveryPlaceGivenTakesItsText) {
    SqlText sql("SELECT {cols} FROM {b}FISCAL_ARQLF A JOIN {b}fiscal_arqlf_relnota R ON {on}");
    sql.set({{"cols", QStringLiteral("A.NR_FISCAL, R.ITEM")},
             {"on", QStringLiteral("R.NR_FISCAL = A.NR_FISCAL")}})
        .set("b", QStringLiteral("`VELDRANO`."));
    EXPECT_EQ(sql.text(), QStringLiteral("SELECT A.NR_FISCAL, R.ITEM FROM `VELDRANO`.FISCAL_ARQLF A JOIN "
                                         "`VELDRANO`.fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL"));
    // A part may bring placeholders of its own, given after it; an empty text is a text.
    EXPECT_EQ(SqlText("INSERT INTO t ({id}REG) SELECT {key}'C170'")
                  .set("id", QString())
                  .set("key", QStringLiteral("? + {base}"))
                  .set("base", 7)
                  .text(),
              QStringLiteral("INSERT INTO t (REG) SELECT ? + 7'C170'"));
}

TEST(SqlTextTest, APlaceholderLeftRefusesTheStatement) {
    // Each statement with the one placeholder given, and the one left.
    for (const auto& [text, given, left] : {std::tuple{"SELECT 1 FROM {b}SIS_PRODUTO", "other", "{b}"},
                                            std::tuple{"SELECT {a}, {b_2} FROM t", "a", "{b_2}"},
                                            std::tuple{"SELECT {a} FROM {a}t WHERE {Z9}", "a", "{Z9}"}}) {
        SCOPED_TRACE(text);
        SqlText sql(text);
        sql.set(given, QStringLiteral("x"));
        try {
            (void)sql.text();
            ADD_FAILURE() << "no refusal";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("placeholder ") + left + " was given no text"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(SqlTextTest, BracesOfOtherFormsAreTheStatementsOwn) {
    for (const char* text : {"SELECT '{1}'", "SELECT '{ b}'", "SELECT '{'", "SELECT '}{'",
                             "SELECT '{\"k\": 1}'", "SELECT '{b'", "SELECT 'b}'"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(firstPlaceholder(QString::fromUtf8(text)), QString());
        EXPECT_EQ(SqlText(text).text(), QString::fromUtf8(text));
    }
    EXPECT_EQ(firstPlaceholder(QStringLiteral("'{1}' {x} {y}")), QStringLiteral("{x}"));
    EXPECT_THROW(SqlText("x").set("not a name", QString()), std::logic_error);
    EXPECT_THROW(SqlText("x").set("1b", QString()), std::logic_error);
}
