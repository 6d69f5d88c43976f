/*
 * Turns a status code into a progress line of 18 letters followed by the name of the stage. A
 * fixed table maps ranges of codes to a step, and the lookup writes A for the steps before it, L
 * for the step itself and E for those after it. A closed status gives 18 times A, and a code
 * outside the table gives 18 times E with no name.
 */
#include "rules/status_stages.h"

#include <vector>

namespace vel {

namespace {

// The width of the line. Since the name follows directly with no separator, a reader of the result
// can split it only by this length, so changing it changes the format for callers.
constexpr int kSteps = 18;
// Lies outside the real steps, which run from 1 to 18, so it cannot be mistaken for one.
constexpr int kClosed = 0;  // every step passed

// Both ends of the range belong to it; a single code has from equal to to. An empty name is
// allowed and leaves just the letters, as for code 200.
struct Stage {
    int from;
    int to;
    int step;
    const char* name;
};

// Codes in ascending order; the step is where the code stands on the line, not its numeric place.
const std::vector<Stage>& stages() {
    // Built on the first call and reused afterwards. The ranges do not overlap, so a code has at
    // most one row; a new row must keep that, or the earlier one would hide it. Steps do not rise
    // with the codes: 250 is step 6, 270 is step 14 and 300 is back at step 4.
    static const std::vector<Stage> s = {
        {15, 15, 1, "AGUARDA LASTRO"},
        {47, 49, 1, "ENVIAR RMR AO CTRLP"},
        {200, 200, 5, ""},
        {201, 201, 5, "TECNICO"},
        {202, 205, 5, ""},
        {209, 209, 5, "TEC FINALIZANDO ORCA REPROVADO"},
        {210, 210, 5, "TEC REPARANDO ORCA APROVADO"},
        {211, 211, 5, "TEC REPARANDO OS"},
        {212, 212, 5, "TEC REPARANDO OIP"},
        {213, 213, 5, "OS AG.REINICIO TECNICO"},
        {214, 214, 5, "OIP AG.REINICIO TECNICO"},
        {216, 216, 5, "GAR NEGADA RETRABALHO TEC"},
        {217, 217, 5, "GLAUDO TEC NEGADO RETRABALHO TEC"},
        {218, 218, 5, "REPROVADA CQ AG.RETR TECNICO"},
        {219, 219, 5, "RTRABALHO TECNICO"},
        {220, 223, 5, "AG.REINICIO TRABALHO"},
        {225, 225, 5, "OS COM OIP REPARANDO"},
        {230, 230, 6, "AGUARDA S.TEC EMITIR ORÇAMENTO"},
        {231, 231, 6, "S.TEC SOLICITAR CPRA"},
        {232, 232, 6, "S.TEC POSICAO GARANTIA"},
        {235, 235, 6, "S.TEC SOLUÇÃO TEC"},
        {236, 236, 6, "S.TEC GARANTIA VENDA"},
        {237, 237, 6, "S.TEC POSIÇÃO DO SERVIÇO"},
        {247, 250, 6, "S.TEC DIAGNOSTICO"},
        {270, 280, 14, "PRENOTA"},
        {300, 300, 4, "ENVIAR RELATORIO CLIENTE"},
        {301, 301, 4, "POSIÇÃO DO CLIENTE"},
        {302, 302, 4, "ENVIAR RELATORIO CLIENTE"},
        {303, 303, 4, "POSIÇÃO DO CLIENTE"},
        {304, 304, 4, "ENVIAR RELATORIO CLIENTE"},
        {305, 305, 4, ""},
        {308, 308, 4, "INFORMAR LAUDO TECNICO"},
        {309, 309, 4, "POSIÇÃO DO CLIENTE"},
        {310, 310, 4, "R.IMPACTO AG.EMISSÃO"},
        {311, 311, 4, "R.IMPACTO AG.TX"},
        {312, 312, 4, "R.IMPACTO AG.APROVAÇÃO"},
        {313, 313, 4, "AG SOLUÇÃO CTRLP"},
        {315, 318, 4, "SOLICITAR VEM"},
        {319, 322, 4, "INFORMAR VEM"},
        {330, 334, 4, "LIBERAR RME P/EMBALAR"},
        {340, 340, 4, "ENCAMINHAR CTRLSAIDA RMA"},
        {345, 345, 4, "GSA NEGADA-INFORMAR LD TEC"},
        {346, 346, 4, "GSA NEGADA-POSICAO CLIENTE"},
        {350, 350, 3, "RECEBER RMR RECOM"},
        {351, 351, 3, "RECEBER RMR GARANTIA"},
        {352, 352, 3, "RECEBER RMR ENTRADA"},
        {355, 355, 3, "RME REMESSA REJEITADA"},
        {358, 358, 3, "RME PROTOCOLO RECUSADO"},
        {359, 360, 3, "RME RECEBER PEDIDO VENDA"},
        {361, 361, 3, ""},
        {365, 365, 8, "SCRAP SOLICITAR VEM"},
        {366, 366, 8, "DIV SOLICITAR VEM"},
        {367, 367, 8, "DEV SOLICITAR VEM"},
        {368, 368, 8, "BAD SOLICITAR VEM"},
        {369, 369, 8, "SCRAP AGUARDA VEM"},
        {370, 370, 8, "DIV AGUARDA VEM"},
        {371, 371, 8, "BAD AGUARDA VEM"},
        {372, 372, 8, "DEV AGUARDA VEM"},
        {373, 373, 4, "INFORMAR ORÇAMENTO AO CLIENTE"},
        {374, 374, 4, "ENVIAR RELATORIO CLIENTE"},
        {375, 375, 4, "AGUARDA POSICAO CLIENTE"},
        {376, 376, 4, "ORCA APROVADO LIBERAR P/REPARO"},
        {377, 377, 4, "RELATORIO REPROVADO"},
        {378, 378, 4, "REPROVADO LIBERAR P/TECNICO"},
        {379, 379, 4, "ORCA SOLICITOU DESC"},
        {380, 381, 4, "CTRLP ENVIAR LABO EXTERNO"},
        {385, 385, 4, "CTRLS LABO EXTERNO"},
        {396, 396, 4, "AGUARDA RETORNO GTERZ"},
        {400, 411, 7, "CTRLE DE QUALIDADE"},
        {415, 415, 4, "AUDITAR VENDA"},
        {430, 430, 4, "INSPEÇÃO VISUAL"},
        {450, 450, 9, "CTRLP EMITIR RME"},
        {451, 451, 10, "EMBALAGEM RECEBER RME "},
        {454, 454, 11, "EMBALAGEM EMBALANDO"},
        {499, 499, 12, "ENVIAR EXPEDIÇÃO"},
        {500, 500, 13, "EXPEDIÇÃO RECEBER RME"},
        {510, 510, 13, "SEPARAR PRENOTA"},
        {515, 518, 16, "LIBERAR NFe"},
        {520, 520, 18, "CTRL SAIDA-COLETAR "},
        {521, 521, 18, "CTRL SAIDA-ENTREGAR "},
        {522, 522, 18, "CTRL SAIDA-RETIRAR "},
        {523, 523, 18, "PROCESSO DE ENTREGA"},
        {524, 524, 18, "COLETANDO MATERIAL"},
        {525, 525, 18, "ENTREGANDO MATERIAL"},
        {526, 526, 18, "RETIRANDO MATERIAL"},
        {590, 595, 15, "REGISTRAR NFe"},
        {596, 596, 17, "EMITIR COLETA"},
        {597, 597, 17, "EMITIR ENTREGA"},
        {598, 598, 17, "COLETA EM ANDAMENTO"},
        {599, 599, 17, ""},
        {615, 615, 14, "EMITIR NFe RETORNO"},
        {985, 999, kClosed, "ENECERRADO"},
    };
    return s;
}

}  // namespace

QString OBTER_ETAPA_STATUS(qint64 sps) {
    for (const Stage& s : stages()) {
        // Gaps between ranges are real: 206 lies after 202-205 and before 209, matches nothing and
        // ends at the return below the loop.
        if (sps < s.from || sps > s.to) continue;
        if (s.step == kClosed) return QString(kSteps, QLatin1Char('A')) + QString::fromUtf8(s.name);
        // The parts add up to 18 for any step from 1 to 18: (step - 1) + 1 + (18 - step). Code 210
        // is step 5, so it gives AAAA, L, 13 times E and then its name; step 1 starts directly
        // with L.
        return QString(s.step - 1, QLatin1Char('A')) + QLatin1Char('L') +
               QString(kSteps - s.step, QLatin1Char('E')) + QString::fromUtf8(s.name);
    }
    return QString(kSteps, QLatin1Char('E'));
}

}  // namespace vel
