#pragma once

#include <QString>

#include "common/shared_state.h"

namespace vel::test {

// The small company of the tests, the one installation every test program uses: installation
// (cRSS) 1 of COMERCIAL TESTE LTDA, its registration with supervisor, country, currency and
// language, and the company itself: the head office (the system's own company) and its branches,
// three live ones (one without a trade name) and a closed one.
struct SmallCompany {
    static constexpr qint64 installation = 1;
    static constexpr qint64 headOffice = 7;
    static inline const QString name = QStringLiteral("COMERCIAL TESTE LTDA");
    static inline const QString cnpj = QStringLiteral("11.222.333/0001-81");
    static inline const QString ie = QStringLiteral("110.042.490.114");
    static inline const QString ccm = QStringLiteral("1234567");
    static inline const QString cnae = QStringLiteral("4649499");
    static inline const QString supervisor = QStringLiteral("SUPERVISOR");
    static inline const QString country = QStringLiteral("BRASIL");
};

// Empties the company's tables (SIS_RS_EMPRESA, VELDRANO_REGCLI, VELDRANO_INFOSISTEMA, ZTR_PAIS,
// ZTR_MOEDA, ZTR_IDIOMA) and writes the company again. The installation record carries no system
// message ("N"), MS "S" and REDE Null.
void seedSmallCompany();

// The login context that the main window publishes after a login of `cus` at the company.
LoginContext smallCompanyLogin(qint64 cus, const QString& userName);

}  // namespace vel::test
