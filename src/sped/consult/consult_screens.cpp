#include "common/ui/screen_host.h"
#include "sped/consult/consultation_profile.h"
#include "sped/consult/consultation_screen.h"

namespace vel::sped::consult {

namespace {

// Steps 5700 and 5701 with the booked reports 162 to 165.
bool bookedReport(qint64 pse, qint64 cREL) {
    return (pse == 5700 || pse == 5701) && cREL >= 162 && cREL <= 165;
}

}  // namespace

const ConsultationProfile& efdIcmsIpiProfile() {
    static const ConsultationProfile p{
        "SPED_FRMCSTRELEST_EFDICMSIPI",
        598,
        "CSTRELEST SPED ICMS IPI",
        "RELATORIOS SPED FISCAL-ICMS-IPI",
        "S-0598-",
        {},
        {{"CSTA", 91801, "Consultar Sped ICMS/IPI", "CONSULTAR SPED ICMS/IPI"},
         {"REL", 91901, "Relatorio ICMS/IPI", "RELATORIO ICMS/IPI"},
         {"EST", 92001, "Estatistica ICMS/IPI", "ESTATISTICA ICMS/IPI"}},
        {"Pesquisa", "+ Detalhes", "Resultado", "IVTARIO", "Estq Escr", "Produto", "RelNota", "RelEstq",
         "Info"},
        2,
        5,
        true,
        false,
        bookedReport,
    };
    return p;
}

void registerConsultScreens(ScreenHost& host) {
    host.add(QString::fromLatin1(efdIcmsIpiProfile().screenName),
             [] { return new ConsultationScreen(efdIcmsIpiProfile()); });
    for (const ConsultationProfile* p : memberProfiles())
        host.add(QString::fromLatin1(p->screenName), [p] { return new ConsultationScreen(*p); });
}

}  // namespace vel::sped::consult
