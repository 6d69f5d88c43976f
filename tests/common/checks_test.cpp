/*
 * Checks the date, period and text conversion functions by comparing their answers, results and
 * recorded messages to the letter. The validators look years up in VELDRANO_ANOS, which the
 * fixture refills before each test, and report a refusal through interaction(), a shared recorder
 * that must be reset before a call whose messages are counted. Most validators run through one
 * table-driven helper, in which the expected message also decides the expected answer. The
 * conversion tests stand outside the fixture, and the zone test fills its own table for each case.
 */
#include "common/checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using vel::test::interaction;
using vel::test::testDb;

namespace {

// The trailing blank belongs to the expected text here and in kMes and kAno, while kDiaData has
// none. The comparison is exact, so trimming any of them breaks the tests.
const QString kDia = QStringLiteral("O DIA INFORMADO NÃO E VALIDO ");
const QString kDiaData = QStringLiteral("O DIA INFORMADO NÃO E VALIDO PARA ESTA DATA");
const QString kMes = QStringLiteral("O MES INFORMADO NÃO E VALIDO ");
const QString kAno = QStringLiteral("O ANO INFORMADO NÃO E VALIDO ");
const QString kInformarAno = QStringLiteral("POR FAVOR INFORMAR O ANO");
const QString kSemAno = QStringLiteral("NÃO EXISTE DADOS NO BANCO DE DADOS COM O ANO INFORMADO");

class ChecksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Emptying the table first leaves exactly the four years below, whatever an earlier test
        // stored.
        testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("VELDRANO_ANOS")});
        // 1999 is missing, which makes it the well-formed year that must be refused with kSemAno.
        // 1900 and 2000 are present, so the century cases cannot be refused for an unknown year.
        testDb().exec(
            QStringLiteral("VELDRANO"),
            QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO) VALUES ('1900'), ('2000'), ('2023'), ('2024')"));
        interaction().reset();
    }
};

// The message pointer carries both expectations: nullptr means the check returns true and stays
// silent, while a pointer means it returns false and shows that text.
struct CheckCase {
    const char* input;
    const QString* message;  // nullptr: accepted without a message
};

// Runs each case and asserts the answer and the one message (text to the letter, no title, no icon).
void runCases(const char* name, const std::function<bool(const QString&)>& check,
              std::initializer_list<CheckCase> cases) {
    for (const auto& c : cases) {
        // Messages accumulate in the recorder, so without this reset the second refused case would
        // find two of them.
        interaction().reset();
        const QString input = QString::fromUtf8(c.input);
        const bool accepted = check(input);
        SCOPED_TRACE(std::string(name) + "(" + c.input + ")");
        EXPECT_EQ(accepted, c.message == nullptr);
        if (c.message) {
            // front() below needs an element, so this must be an ASSERT. On failure it leaves the
            // helper, and the remaining cases of that table are not run.
            ASSERT_EQ(interaction().messages.size(), 1u);
            const auto& m = interaction().messages.front();
            EXPECT_EQ(m.text, *c.message);
            EXPECT_TRUE(m.title.isEmpty());
            EXPECT_EQ(m.icon, Icon::None);
            EXPECT_EQ(m.buttons, Buttons::Ok);
        } else {
            EXPECT_TRUE(interaction().messages.empty()) << qPrintable(interaction().messageTexts().join('|'));
        }
    }
}

TEST_F(ChecksTest, FullDate) {
    // The cases fix which refusal wins. 32 is outside 1 to 31 and gives kDia, whereas 31/04 passes
    // that range and then fails against April's 30 days, giving kDiaData. In "29/02/____" the
    // blank year is reported before the day is weighed against the month. A wholly blank year asks
    // for one, but "20__" counts as a year that was not found.
    runCases("VALIDAR_DATA", VALIDAR_DATA,
             {
                 {"31/12/2024", nullptr},
                 {"30/04/2023", nullptr},
                 {"31/04/2024", &kDiaData},
                 {"29/02/2024", nullptr},  // leap year
                 {"29/02/2000", nullptr},
                 {"29/02/2023", &kDiaData},
                 {"29/02/1900", &kDiaData},  // a century is not leap unless divisible by 400
                 {"30/02/2024", &kDiaData},
                 {"00/01/2024", &kDia},
                 {"32/01/2024", &kDia},
                 {"15/13/2024", &kMes},
                 {"15/00/2024", &kMes},
                 {"01/01/0000", &kAno},
                 {"01/01/____", &kInformarAno},
                 {"29/02/____", &kInformarAno},  // the missing year is what the user is told about
                 {"01/01/1999", &kSemAno},
                 {"01/01/20__", &kSemAno},
                 // Partly typed masks are refused by the field that is incomplete.
                 {"1_/02/2024", &kDia},
                 {"__/__/____", &kDia},
                 {"", &kDia},
                 {"12/0_/2024", &kMes},
             });
}

TEST_F(ChecksTest, PartialDates) {
    runCases("VALIDAR_MES_ANO", VALIDAR_MES_ANO,
             {
                 {"12/2024", nullptr},
                 {"13/2024", &kMes},
                 {"00/2024", &kMes},
                 {"1_/2024", &kMes},
                 {"01/0000", &kAno},
                 {"01/____", &kInformarAno},
                 {"01/1999", &kSemAno},
             });
    // Without a year, February goes up to 29. Unlike the full date, a day of 00 or a half-typed
    // day gives kDiaData here, not kDia.
    runCases("VALIDAR_DIA_MES", VALIDAR_DIA_MES,
             {
                 {"31/12", nullptr},
                 {"31/01", nullptr},
                 {"29/02", nullptr},  // no year: it may be a leap year
                 {"31/06", &kDiaData},
                 {"30/02", &kDiaData},
                 {"00/05", &kDiaData},
                 {"1_/05", &kDiaData},
                 {"15/13", &kMes},
                 {"15/0_", &kMes},
             });
    // Three different refusals for a year: zeros are invalid, an untouched mask asks for input,
    // and a complete year absent from the table is reported as not found.
    runCases("VALIDAR_ANO", VALIDAR_ANO,
             {
                 {"2024", nullptr},
                 {"0000", &kAno},
                 {"____", &kInformarAno},
                 {"1999", &kSemAno},
             });
    // With no month to compare against, the day is held to 1 to 31 alone.
    runCases("VALIDAR_DIA_ANO", VALIDAR_DIA_ANO,
             {
                 {"31/2024", nullptr},
                 {"32/2024", &kDia},
                 {"00/2024", &kDia},
                 {"_1/2024", &kDia},
                 {"01/0000", &kAno},
                 {"01/____", &kSemAno},  // an untyped year is looked up and not found
                 {"01/1999", &kSemAno},
             });
}

TEST_F(ChecksTest, AFailingYearLookUpReachesTheCallersTrap) {
    // Points the look-up at a database that cannot be used, so the failure has to come out as an
    // exception and not as a refusal message.
    testDb().writeConfigFile(QStringLiteral("VELDRANO18.INI"), QStringLiteral("Banco = nowhere\n"));
    EXPECT_THROW(VALIDAR_ANO(QStringLiteral("2024")), std::exception);
    // EXPECT_THROW does not end the test when it fails, so the files are put back either way.
    // Later look-ups depend on that.
    testDb().restoreConfigFiles();
    EXPECT_TRUE(interaction().messages.empty());
    // The same year passes once the configuration is back, so the failure must leave nothing
    // behind.
    EXPECT_TRUE(VALIDAR_ANO(QStringLiteral("2024")));
}

TEST_F(ChecksTest, PeriodRefusalsCarryTheTitleAndIcon) {
    const QString year =
        QStringLiteral("O PERIODO INFORMADO ,NÃO E  VALIDO O ANO FINAL E MENOR QUE O INICIAL ");
    const QString month = QStringLiteral(
        "O PERIODO INFORMADO NÃO E VALIDO, MES DA DATA FINAL INFORMADO NÃO E VALIDO,O MES INICIAL E MAIOR "
        "QUE O MES "
        "FINAL ");
    const QString day = QStringLiteral("O DIA INFORMADO NÃO E VALIDO,O DIA FINAL E MENOR QUE O INICIAL ");
    // Years are compared first, then months, then days. 31/12/2023 to 01/01/2024 passes although
    // its day and month go down, and 01/03/2024 to 28/02/2024 gets the month message although 28
    // is greater than 1. Equal dates are accepted.
    struct {
        const char* from;
        const char* to;
        const QString* message;
    } cases[] = {
        {"20/01/2024", "10/02/2024", nullptr}, {"15/06/2024", "15/06/2024", nullptr},
        {"31/12/2023", "01/01/2024", nullptr}, {"20/01/2024", "10/01/2024", &day},
        {"01/03/2024", "28/02/2024", &month},  {"01/01/2024", "31/12/2023", &year},
    };
    for (const auto& c : cases) {
        interaction().reset();
        SCOPED_TRACE(std::string(c.from) + " - " + c.to);
        EXPECT_EQ(VALIDAR_PERIODO(QString::fromLatin1(c.from), QString::fromLatin1(c.to)),
                  c.message == nullptr);
        if (!c.message) {
            EXPECT_TRUE(interaction().messages.empty());
            continue;
        }
        ASSERT_EQ(interaction().messages.size(), 1u);
        EXPECT_EQ(interaction().messages[0].text, *c.message);
        // Period refusals carry a title and an icon, while runCases expects the other validators
        // to leave both empty.
        EXPECT_EQ(interaction().messages[0].title,
                  QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"));
        EXPECT_EQ(interaction().messages[0].icon, Icon::Information);
    }
}

TEST(Conversions, ByPosition) {
    EXPECT_EQ(CONVERTER_DATA_SQL(QStringLiteral("09/02/2024")), QStringLiteral("2024-02-09"));
    EXPECT_EQ(CONVERTER_DATA_SPED(QStringLiteral("09/02/2024")), QStringLiteral("09022024"));
    EXPECT_EQ(FORMATAR_DATA_BARRAS(QStringLiteral("09022024")), QStringLiteral("09/02/2024"));
    // With no day, month or year to copy, just the two separators remain.
    EXPECT_EQ(CONVERTER_DATA_SQL(QString()), QStringLiteral("--"));  // short texts never overrun

    EXPECT_EQ(REMOVER_PONTUACAO(QStringLiteral("12.345.678/0001-90")), QStringLiteral("12345678000190"));
    EXPECT_EQ(REMOVER_PONTUACAO(QStringLiteral("10:20,5")), QStringLiteral("10205"));
    // A mask with nothing typed becomes empty, but once digits are present the underscores stay,
    // as the next case shows. A null QString equals an empty one, so either result passes.
    EXPECT_EQ(REMOVER_PONTUACAO(QStringLiteral("____-____")), QString());
    EXPECT_EQ(REMOVER_PONTUACAO(QStringLiteral("1234-____")), QStringLiteral("1234____"));

    // The grouping dots must go before the comma becomes the decimal point. In the other order
    // "1.200,50" would lose its new point too and end as 120050.
    EXPECT_EQ(CONVERTER_VALOR_SQL(QStringLiteral("1.200,50")), QStringLiteral("1200.50"));
    EXPECT_EQ(CONVERTER_VALOR_SQL(QStringLiteral("-1.234.567,8")), QStringLiteral("-1234567.8"));
    EXPECT_EQ(CONVERTER_VALOR_SQL(QStringLiteral("1200")), QStringLiteral("1200"));
    EXPECT_EQ(CONVERTER_VALOR_SQL(QString()), QString());
}

TEST(Conversions, DisplayAndStatementDates) {
    const QDate d(2024, 2, 9);
    EXPECT_EQ(toDisplayDate(d), QStringLiteral("09/02/2024"));
    EXPECT_EQ(toSqlDate(d), QStringLiteral("2024-02-09"));
    EXPECT_EQ(toDisplayDate(QDate()), QString());
    EXPECT_EQ(toSqlDate(QDate()), QString());

    EXPECT_EQ(parseDisplayOrSqlDate(QStringLiteral("09/02/2024")), d);  // day first, whatever the locale
    EXPECT_EQ(parseDisplayOrSqlDate(QStringLiteral("2024-02-09")), d);
    EXPECT_EQ(parseDisplayOrSqlDate(QStringLiteral("2024-02-09 13:45:00")), d);
    // 31/02/2024 has the right shape but is no calendar date, and "9/2/2024" fails because both
    // digits of day and month are required.
    for (const char* bad : {"1_/02/2024", "31/02/2024", "2024/02/09", "9/2/2024", "__/__/____", ""})
        EXPECT_FALSE(parseDisplayOrSqlDate(QString::fromLatin1(bad)).isValid()) << bad;

    EXPECT_EQ(FORMATAR_DATA(d), QStringLiteral("09/02/2024"));
    // Text is accepted in either date form and comes out day first. Text that is no date gives an
    // empty result, not an error.
    EXPECT_EQ(FORMATAR_DATA(QStringLiteral("2024-02-09")), QStringLiteral("09/02/2024"));
    EXPECT_EQ(FORMATAR_DATA(QStringLiteral("09/02/2024")), QStringLiteral("09/02/2024"));
    EXPECT_EQ(FORMATAR_DATA(QStringLiteral("no date")), QString());
}

TEST(Conversions, DateTimeWithTheInstallationsZone) {
    const QString conf = QStringLiteral("CONFVEL");
    // The offset appears only for 'ADT' together with 'N' (-03:00) or 'S' (-02:00). A Null, 'BRT'
    // or an empty table leaves the date and time without one.
    struct {
        const char* rows;  // VALUES of CONFVEL_GERAL (cRSS, HV, UTC); "" for an empty table
        const char* expected;
    } cases[] = {
        {"(1,'N','ADT')", "2024-02-09T13:05:07-03:00"},
        {"(1,'S','ADT')", "2024-02-09T13:05:07-02:00"},
        {"(1,'S','BRT')", "2024-02-09T13:05:07"},
        {"(1,NULL,'ADT')", "2024-02-09T13:05:07"},
        {"(1,'N',NULL)", "2024-02-09T13:05:07"},
        {"", "2024-02-09T13:05:07"},
        {"(1,'N','ADT'),(2,'S','ADT')", "2024-02-09T13:05:07-03:00"},  // the first row, whatever its key
    };
    for (const auto& c : cases) {
        testDb().truncate(conf, {QStringLiteral("CONFVEL_GERAL")});
        // An empty string would leave the INSERT without values, so that case runs on the
        // truncated table.
        if (*c.rows)
            testDb().exec(conf, QStringLiteral("INSERT INTO CONFVEL_GERAL (cRSS, HV, UTC) VALUES ") +
                                    QString::fromLatin1(c.rows));
        EXPECT_EQ(MONTAR_DATAHORA_UTC(QStringLiteral("09/02/2024"), QStringLiteral("13:05:07")),
                  QString::fromLatin1(c.expected))
            << c.rows;
    }
}

}  // namespace
