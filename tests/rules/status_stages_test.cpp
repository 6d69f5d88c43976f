#include "rules/status_stages.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace vel;

namespace {

QString flags(int passed, bool current, int ahead) {
    return QString(passed, QLatin1Char('A')) + (current ? QStringLiteral("L") : QString()) +
           QString(ahead, QLatin1Char('E'));
}

TEST(StatusStagesTest, PlacesCodesOnTheLine) {
    struct Case {
        qint64 code;
        QString expected;
    } cases[] = {
        {201, flags(4, true, 13) + QStringLiteral("TECNICO")},
        {200, flags(4, true, 13)},
        {15, flags(0, true, 17) + QStringLiteral("AGUARDA LASTRO")},
        {48, flags(0, true, 17) + QStringLiteral("ENVIAR RMR AO CTRLP")},
        {520, flags(17, true, 0) + QStringLiteral("CTRL SAIDA-COLETAR ")},
        {451, flags(9, true, 8) + QStringLiteral("EMBALAGEM RECEBER RME ")},
        {999, flags(18, false, 0) + QStringLiteral("ENECERRADO")},
        {985, flags(18, false, 0) + QStringLiteral("ENECERRADO")},
        {984, flags(0, false, 18)},
        {1000, flags(0, false, 18)},
        {0, flags(0, false, 18)},
        {-5, flags(0, false, 18)},
        {32767, flags(0, false, 18)},
        {379, flags(3, true, 14) + QStringLiteral("ORCA SOLICITOU DESC")},
        {361, flags(2, true, 15)},
        {308, flags(3, true, 14) + QStringLiteral("INFORMAR LAUDO TECNICO")},
        {310, flags(3, true, 14) + QStringLiteral("R.IMPACTO AG.EMISSÃO")},
        {352, flags(2, true, 15) + QStringLiteral("RECEBER RMR ENTRADA")},
        {275, flags(13, true, 4) + QStringLiteral("PRENOTA")},
        {615, flags(13, true, 4) + QStringLiteral("EMITIR NFe RETORNO")},
        {593, flags(14, true, 3) + QStringLiteral("REGISTRAR NFe")},
        {599, flags(16, true, 1)},
        {221, flags(4, true, 13) + QStringLiteral("AG.REINICIO TRABALHO")},
        {215, flags(0, false, 18)},
    };
    for (const auto& c : cases) EXPECT_EQ(OBTER_ETAPA_STATUS(c.code), c.expected) << c.code;
}

// Every code a status can hold (16-bit) reads as a line: passed steps, then at most one current
// step, then the steps ahead; a name only for a code on the line, at most 32 characters; closed
// codes have every step passed; no code stands on step 2.
TEST(StatusStagesTest, EveryCodeReadsAsALine) {
    const QRegularExpression line(QStringLiteral("^(A*)(L?)(E*)$"));
    for (qint64 code = -32768; code <= 32767; ++code) {
        const QString r = OBTER_ETAPA_STATUS(code);
        ASSERT_GE(r.size(), 18) << code;
        const QString flags = r.left(18);
        const QString name = r.mid(18);
        const auto m = line.match(flags);
        ASSERT_TRUE(m.hasMatch()) << code << " " << qPrintable(flags);
        EXPECT_LE(name.size(), 32) << code;
        const bool current = !m.captured(2).isEmpty();
        const bool closed = code >= 985 && code <= 999;
        if (closed)
            EXPECT_EQ(r, QString(18, QLatin1Char('A')) + QStringLiteral("ENECERRADO")) << code;
        else if (!current)
            EXPECT_EQ(r, QString(18, QLatin1Char('E'))) << code;  // off the line: no name
        else
            EXPECT_NE(m.captured(1).size(), 1) << code;  // step 2 is no stage's current step
    }
    // Wider codes are off the line, never a 16-bit code cut.
    EXPECT_EQ(OBTER_ETAPA_STATUS((qint64{1} << 32) + 201), QString(18, QLatin1Char('E')));
    EXPECT_EQ(OBTER_ETAPA_STATUS(65536 + 520), QString(18, QLatin1Char('E')));
}

}  // namespace
