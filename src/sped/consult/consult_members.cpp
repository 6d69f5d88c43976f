// The ECF, ECD, eSocial, EFD-Reinf and EFD Contribuições members of the consultation family: each
// reads the same EFD ICMS/IPI data as the ICMS/IPI member; they differ in identity, captions, the
// place of a few tabs and a few rules.
#include "sped/consult/consultation_profile.h"

namespace vel::sped::consult {

namespace {

// Steps 5700 and 5701 with the booked reports 162 to 165.
bool bookedReport(qint64 pse, qint64 cREL) {
    return (pse == 5700 || pse == 5701) && cREL >= 162 && cREL <= 165;
}

// As above, except that the outgoing book by CFOP (5701 with 164) runs without a period.
bool bookedReportButOutgoingByCfop(qint64 pse, qint64 cREL) {
    return bookedReport(pse, cREL) && !(pse == 5701 && cREL == 164);
}

// The two designs of the members: the ECF, ECD and eSocial screens ask for a period as the
// ICMS/IPI member does and code a pre-note type only beside a pre-note; the EFD-Reinf and EFD
// Contribuições screens let the outgoing book by CFOP run without a period and code a type alone.
struct Rules {
    bool (*needsPeriod)(qint64 pse, qint64 cREL);
    bool preNoteTypeOnlyWithPreNote;
};
const Rules kEcfDesign{bookedReport, true};
const Rules kContribuicaoDesign{bookedReportButOutgoingByCfop, false};

std::array<const char*, 9> tabs(const char* tab1) {
    return {"Pesquisa", tab1,    "Tab 2",     "IVTARIO",   "Estoque Escriturado",
            "Tab 5",    "Tab 6", "Resultado", "Informação"};
}

// Every member records the bookkept-stock list under its own names.
const std::pair<const char*, const char*> kStockNames[] = {
    {"CARREGAR_GRIDESTQESCR", "CARREGAR_GRIDESTOQUE_K200"},
    {"AJUSTAR_GRIDESTQESCR", "AJUSTAR_GRIDESTOQUE_K200"},
};

std::vector<std::pair<const char*, const char*>> names(const char* clearing) {
    std::vector<std::pair<const char*, const char*>> n(std::begin(kStockNames), std::end(kStockNames));
    n.emplace_back("LIMPAR_FILTROS", clearing);
    return n;
}

ConsultationProfile member(const char* screen, int form, const char* tag, const char* design,
                           const char* prefix, std::vector<ConsultationMode> modes, const char* tab1,
                           const Rules& rules, bool showsSelecao, const char* clearing,
                           std::vector<std::pair<const char*, const char*>> codes) {
    return ConsultationProfile{
        .screenName = screen,
        .formCode = form,
        .identityTag = tag,
        .designCaption = design,
        .locationPrefix = prefix,
        .locationCodes = std::move(codes),
        .modes = std::move(modes),
        .tabCaptions = tabs(tab1),
        .resultTab = 7,
        .productTab = 0,
        .detailedInventory = false,
        .informShowsInfoTab = true,
        .needsPeriod = rules.needsPeriod,
        .showsSelecao = showsSelecao,
        .recordedNames = names(clearing),
        .preNoteTypeOnlyWithPreNote = rules.preNoteTypeOnlyWithPreNote,
        .stockReportWholeNumberLast = true,
    };
}

}  // namespace

const ConsultationProfile& ecfProfile() {
    static const ConsultationProfile p = [] {
        ConsultationProfile m = member("SPED_FRMCSTRELEST_SPED_ECF", 610, "CSTRELEST SPED ECF",
                                       "RELATORIOS SPED - ICMS -IPI", "S-0610-",
                                       {{"CSTA", 91804, "Consultar SPED ECF", "CONSULTAR SPED ECF"},
                                        {"REL", 91904, "Relatorio SPED ECF", "RELATORIO SPED ECF"},
                                        {"EST", 92004, "Estatistica SPED ECF", "ESTATISTICA SPED ECF"}},
                                       "Tab 1", kEcfDesign, false, "LIMPAR_CODIGOS_FILTROS",
                                       {{"GERAR_ARQUIVOTXT", "S-0610-00047"},
                                        {"DIRARQUIVOSPED_Change", "S-0610-00005"},
                                        {"Drive1_Change", "S-0610-00006"},
                                        {"CMBOPCAO_KeyPress", "S-0610-00011"}});
        // The ECF screen's bookkept stock closes its last page without the report's number.
        m.stockReportWholeNumberLast = false;
        return m;
    }();
    return p;
}

const ConsultationProfile& ecdProfile() {
    // The text extract's handlers keep the short codes of the ICMS/IPI member.
    static const ConsultationProfile p =
        member("SPED_FRMCSTRELEST_SPED_ECD", 603, "CSTRELEST SPED ECD", "RELATORIOS SPED - ECD", "S-0603-",
               {{"CSTA", 91803, "Consultar SPED ECD", "CONSULTAR SPED ECD"},
                {"REL", 91903, "Relatorio SPED ECD", "RELATORIO SPED ECD"},
                {"EST", 92003, "Estatistica SPED ECD", "ESTATISTICA SPED ECD"}},
               "Tab 1", kEcfDesign, false, "LIMPAR_FILTROS",
               {{"BtSalvar_TXT_Click", "S-0603-00123"}, {"CMBOPCAO_KeyPress", "S-0603-00011"}});
    return p;
}

const ConsultationProfile& eSocialProfile() {
    static const ConsultationProfile p =
        member("SPED_FRMCSTRELEST_SPED_eSOCIAL", 611, "CSTRELEST SPED eSOCIAL", "RELATORIOS SPED - eSOCIAL",
               "S-0611-",
               {{"CSTA", 91805, "Consultar SPED eSOCIAL", "CONSULTAR SPED eSOCIAL"},
                {"REL", 91905, "Relatorio SPED eSOCIAL", "RELATORIO SPED eSOCIAL"},
                {"EST", 92005, "Estatistica SPED eSOCIAL", "ESTATISTICA SPED eSOCIAL"}},
               "Tab 1", kEcfDesign, true, "LIMPAR_FILTROS",
               {{"GERAR_ARQUIVOTXT", "S-0611-00047"},
                {"DIRARQUIVOSPED_Change", "S-0611-00005"},
                {"Drive1_Change", "S-0611-00006"},
                {"CMBOPCAO_KeyPress", "S-0611-00011"}});
    return p;
}

const ConsultationProfile& reinfProfile() {
    static const ConsultationProfile p = member(
        "SPED_FRMCSTRELEST_SPED_Reinf", 791, "CSTRELEST SPED Reinf", "RELATORIOS SPED - Reinf", "S-0650-",
        {{"CSTA", 91806, "Consultar SPED Reinf", "CONSULTAR SPED Reinf"},
         {"REL", 91906, "Relatorio SPED Reinf", "RELATORIO SPED Reinf"},
         {"EST", 92006, "Estatistica SPED Reinf", "ESTATISTICA SPED Reinf"}},
        "Tab 1", kContribuicaoDesign, true, "LIMPAR_CODIGOS_FILTRO",
        {{"MOSTRAR_BOTOES", "S-0650-00013"},
         {"MOSTRAR_OBJETOS", "S-0650-00012"},
         {"CMBOPCAO_KeyPress", "S-0650-00011"},
         {"BTGERARTXT_Click", "S-0650-00183"},
         {"Drive1_Change", "S-0650-00006"},
         {"DIRARQUIVOSPED_Change", "S-0650-00005"},
         {"GERAR_ARQUIVOTXT", "S-0650-00047"}});
    return p;
}

const ConsultationProfile& contribuicaoProfile() {
    static const ConsultationProfile p =
        member("SPED_FRMCSTRELEST_SPED_CONTRIBUICAO", 602, "CSTRELEST SPED CONTRIBUIÇÃO",
               "RELATORIOS SPED - CONTRIBUIÇÃO -PIS/COFINS", "S-0602-",
               {{"CSTA", 91802, "Consultar SPED PIS/COFINS", "CONSULTAR SPED PIS/COFINS"},
                {"REL", 91902, "Relatorio SPED PIS/COFINS", "RELATORIO SPED PIS/COFINS"},
                {"EST", 92002, "Estatistica SPED PIS/COFINS", "ESTATISTICA SPED PIS/COFINS"}},
               "Detalhes", kContribuicaoDesign, true, "LIMPAR_CODIGOS_FILTRO", {});
    return p;
}

const std::vector<const ConsultationProfile*>& memberProfiles() {
    static const std::vector<const ConsultationProfile*> all = {
        &ecfProfile(), &ecdProfile(), &eSocialProfile(), &reinfProfile(), &contribuicaoProfile()};
    return all;
}

}  // namespace vel::sped::consult
