#include "common/typed_input.h"

#include <gtest/gtest.h>

#include "common/file_name_rule.h"

using namespace vel;

namespace {
const Refusal kBad{QStringLiteral("MALFORMADO"), QStringLiteral("T")};
const Refusal kMissing{QStringLiteral("FALTA"), QStringLiteral("T")};
}  // namespace

TEST(TypedInput, KeysAreWhole64BitNumbersOrRefused) {
    struct Case {
        const char* text;
        bool ok;
        std::optional<qint64> value;
    } cases[] = {
        {"", true, std::nullopt},
        {"   ", true, std::nullopt},
        {"40000", true, 40000},
        {" 123456789012 ", true, 123456789012LL},
        {"-7", true, -7},
        {"9223372036854775807", true, 9223372036854775807LL},
        {"9223372036854775808", false, {}},  // one past the top: refused, never wrapped
        {"12a", false, {}},
        {"1.5", false, {}},
        {"-", false, {}},
    };
    for (const auto& c : cases) {
        auto r = input::key(QString::fromLatin1(c.text), kBad);
        ASSERT_EQ(r.ok(), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(r.value(), c.value) << c.text;
        else
            EXPECT_EQ(r.refusal(), kBad);
    }
    EXPECT_EQ(input::requiredKey(QString(), kMissing, kBad).refusal(), kMissing);
    EXPECT_EQ(input::requiredKey(QStringLiteral("x"), kMissing, kBad).refusal(), kBad);
    EXPECT_EQ(*input::requiredKey(QStringLiteral("65536"), kMissing, kBad), 65536);
}

TEST(TypedInput, DatesInEitherWholeFormEmptyMaskIsNone) {
    EXPECT_FALSE(input::date(QStringLiteral("__/__/____"), kBad).value().has_value());
    EXPECT_FALSE(input::date(QString(), kBad).value().has_value());
    EXPECT_EQ(*input::date(QStringLiteral("29/02/2024"), kBad).value(), QDate(2024, 2, 29));
    EXPECT_EQ(*input::date(QStringLiteral("2024-02-29"), kBad).value(), QDate(2024, 2, 29));
    for (const char* bad : {"29/02/2023", "1_/02/2024", "31/04/2024", "2024/02/29", "x"})
        EXPECT_FALSE(input::date(QString::fromLatin1(bad), kBad).ok()) << bad;
    EXPECT_EQ(input::requiredDate(QStringLiteral("__/__/____"), kMissing, kBad).refusal(), kMissing);
}

TEST(TypedInput, DecimalsInTheScreensFormOrThePlainOne) {
    struct Case {
        const char* text;
        const char* exact;  // "" for refused
    } cases[] = {
        {"1.200,50", "1200.50"},
        {"1200,5", "1200.5"},
        {"1200.50", "1200.50"},
        {"1.200", "1200"},
        {"-0,25", "-0.25"},
        {"1,2,3", ""},
        {"abc", ""},
    };
    for (const auto& c : cases) {
        auto r = input::decimal(QString::fromLatin1(c.text), kBad);
        if (!*c.exact) {
            EXPECT_FALSE(r.ok()) << c.text;
            continue;
        }
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.value()->toString(), QString::fromLatin1(c.exact)) << c.text;
    }
    EXPECT_FALSE(input::decimal(QStringLiteral("  "), kBad).value().has_value());
}

TEST(FileNameRule, ANameIsRefusedSayingWhatIsWrongWithIt) {
    const QString empty = QStringLiteral("POR FAVOR SELECIONE O NOME DO ARQUIVO");
    const QString folders = QStringLiteral(
        "O NOME DO ARQUIVO NÃO PODE CONTER \"/\", \"\\\" NEM \"..\": INFORME SOMENTE O NOME, A PASTA É "
        "ESCOLHIDA EM LOCAL DE GRAVAÇÃO");
    const QString control = QStringLiteral(
        "O NOME DO ARQUIVO NÃO PODE CONTER CARACTERES DE CONTROLE (TABULAÇÃO, QUEBRA DE LINHA)");
    // The refusal names the unit the file system counts, its limit and the name's own count.
    const auto tooLong = [](int bytes) {
        return QStringLiteral(
                   "O NOME DO ARQUIVO É LONGO DEMAIS: O SISTEMA DE ARQUIVOS CONTA OS BYTES DO NOME, "
                   "NÃO AS LETRAS, E ACEITA NO MÁXIMO 250 BYTES; ESTE NOME TEM %1 BYTES. CADA "
                   "LETRA SEM ACENTO, NÚMERO OU ESPAÇO OCUPA 1 BYTE, CADA LETRA ACENTUADA OU Ç 2 E "
                   "CADA EMOJI OU SÍMBOLO ESPECIAL 3 OU 4")
            .arg(bytes);
    };
    // 249 letters and one emoji: 250 characters as the user counts them, 253 bytes.
    const QString withEmoji = QString(249, QLatin1Char('K')) + QString::fromUtf8("\xF0\x9F\x98\x80");
    // " " + name + ".TXT" may take 255 bytes: 250 for the name.
    const std::pair<QString, QString> cases[] = {
        {QString(), empty},
        {QStringLiteral("   "), empty},
        {QStringLiteral(".."), folders},
        {QStringLiteral("../../etc/passwd"), folders},
        {QStringLiteral("A/B"), folders},
        {QStringLiteral("A\\B"), folders},
        {QStringLiteral("X\tY"), control},
        {QStringLiteral("A\nB"), control},
        {QString(10000, QLatin1Char('K')), tooLong(10000)},
        {QString(251, QLatin1Char('K')), tooLong(251)},
        {QString(126, QChar(0x00C7)), tooLong(252)},
        {withEmoji, tooLong(253)},
        {QString(246, QLatin1Char('K')) + QString::fromUtf8("\xF0\x9F\x98\x80"), {}},  // 250 bytes
        {QString(250, QLatin1Char('K')), {}},
        {QString(125, QChar(0x00C7)), {}},
        {QStringLiteral("BLOCOK_K200"), {}},
        {QStringLiteral("MEU ARQUIVO"), {}},
        {QStringLiteral("A.TXT"), {}},
    };
    for (const auto& [name, why] : cases) {
        const Check refused = checkFileName(name);
        EXPECT_EQ(refused ? refused->message : QString(), why) << qPrintable(name.left(20));
    }
    EXPECT_EQ(namedFilePath(QStringLiteral("/tmp/x"), QStringLiteral("NOME")),
              QStringLiteral("/tmp/x/ NOME.TXT"));
}
