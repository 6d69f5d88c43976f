#pragma once

#include <QDate>
#include <QString>

#include "books/computation/book_values.h"
#include "common/db/connection.h"
#include "common/refusal.h"

// The reads behind the adjustment screen's document views: the document's header with its codes
// and captions, its issuer and recipient, and the tax settings of its issuer. Data code only: the
// screen hands in typed keys and its connections, and shows what comes back.
namespace vel::books {

// Shown when a document has no live FISCAL_ARQLF row and something is to be written for it.
inline const QString kMsgSemRegistroAtivo = QStringLiteral(
    "O DOCUMENTO FISCAL INFORMADO NÃO POSSUI REGISTRO ATIVO NA ESCRITA FISCAL ,NENHUMA ALTERAÇÃO FOI "
    "GRAVADA. INFORME O NUMERO NOVAMENTE");
Refusal noLiveDocument();

// One document as its header view shows it. Codes keep the text the database gives ("" for Null),
// as the screen's hidden labels hold them; amounts, dates and keys are typed.
struct DocumentRecord {
    qint64 NR_FISCAL = 0;
    QString Serie, tpNF, IDF_EM, IDmDF, IDsitDF, TLDF, OFE, CFOP, CNOP, nAEFText, cPART, IDtRS, CRS;
    Whole nAEF;
    Whole cRS;
    Text NUM_DOC;  // the book header's number as stored
    Text DT_DOC;   // the book header's date as stored
    QString CHV_NFE, IDtTLF, AAMM, RMR, RMX, IDtRMERC, TE;
    QString NATUREZA_OPERACAO, LDF, TIPO_TLF, IDtOFE, OPERACAO_ESPECIFICA, TIPO_OFE, SIT_DOC, STATUS;
    Text mDF, MODELO_FISCAL;
    QDate DT_LDF, DT_VDF, dSaiEnt;
    Text hSaiEnt;
    Amount vTotBCICMS, vTotICMS, vTotBCIST, vTotIST, vTotProd, vTotFRETE, vTotSEGURO, vTotDESC, vTotOUTROS,
        vTotIPI, vTotNF;
};

// The live document of that number with everything its views show, or the refusal
// noLiveDocument() when it has no live row. Link tables may hold several rows for a document: the
// first row returned supplies the protocol and its types.
Outcome<DocumentRecord> readDocument(db::Connection& veldrano, qint64 nrFiscal);

// The issuer and recipient rows of the view, as the screen's MOSTRAR_RAZAO reads them.
struct PartyQuery {
    QString IDF_EM;     // "0" own issue, "1" issued by others
    QString tpNF;       // "0" entry, "1" exit
    QString IDtRS;      // the counterpart's party type, as stored
    Whole cRS;          // the counterpart
    Whole companyCode;  // EMPRESA_CODIGO
};
struct PartyNames {
    bool partyFound = false;  // false: the screen shows "NAO HA DADOS NA TABELA !"
    bool companyFound = false;
    // Each is set only where the view changes it.
    std::optional<QString> issuerType, issuer, recipientType, recipient;
};
PartyNames readParties(db::Connection& veldrano, const PartyQuery& q);

// The regime and the Simples Nacional share of the document's issuer (MOSTRAR_DADOS_FISCAIS): an
// own document takes the installation's regime; one of others its supplier's, and outside the
// normal regime the share of its band. A value stays none where the view leaves its label alone.
struct TaxSettingsQuery {
    QString IDF_EM;
    Whole cRS;
    Whole installation;  // cRSS
    QString currentCRT;  // the regime the screen holds, kept when the supplier has no row
};
struct TaxSettings {
    std::optional<QString> cRT;
    std::optional<QString> pSN;  // "###,##0.00", or "0" when the band's share is Null
};
TaxSettings readTaxSettings(db::Connection& veldrano, db::Connection& confvel, const TaxSettingsQuery& q);

}  // namespace vel::books
