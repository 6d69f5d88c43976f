#include "rules/status_stages.h"

#include <gtest/gtest.h>

using namespace vel;

namespace {

QString flags(int passed, bool current, int ahead) {
    return QString(passed, QLatin1Char('A')) + (current ? QStringLiteral("L") : QString()) +
           QString(ahead, QLatin1Char('E'));
}

TEST(StatusStagesTest, PlacesCodesOnTheLine) {
    struct Case {
        int code;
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

TEST(StatusStagesTest, HoldsItsCodesAndNeverStandsOnStepTwo) {
    int held = 0;
    for (int code = -1000; code <= 32767; ++code) {
        const QString r = OBTER_ETAPA_STATUS(code);
        ASSERT_GE(r.size(), 18) << code;
        if (r.left(18) != QString(18, QLatin1Char('E'))) ++held;
        EXPECT_NE(r[1], QLatin1Char('L')) << code;
    }
    EXPECT_EQ(held, 158);
}

}  // namespace
