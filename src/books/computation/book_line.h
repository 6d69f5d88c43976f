#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "books/computation/book_values.h"

// The book line of one item: the CFOP under which it is booked and, for ICMS (with ICMS-ST), IPI,
// PIS and COFINS, its column of the fiscal book, bases, rates and credit or debit. Pure code: the
// caller reads the settings, the issuer's regime and the items, and writes the lines.
namespace vel::books {

// The installation's settings, read once per document before anything is written.
struct BookSettings {
    qint64 CRT = 0;                          // the company's own regime (LBLcRT)
    qint64 cTF = 0;                          // tax framework (LBLcTF): only 6 books PIS and COFINS
    QString PSCM = QStringLiteral("N");      // LBLPSCM
    QString Cont_IPI = QStringLiteral("N");  // "S" books IPI
    qint64 cCAC = 0;                         // the analytic account of every book line
};

// The document as the adjustment screen holds it: its keys and amounts typed, its code labels as
// the screen keeps them (they come back in BookLabels).
struct BookDocument {
    Whole NR_FISCAL;
    Whole nAEF;
    QString LBLIDF_EM;  // "0" own issue
    Whole IDtRS;
    Whole cRS;
    QString LBLTLDF;  // "0" entry
    QString LBLIDtRMERC;
    QString LBLTE;
    QString LBLCNOP;
    QString LBLTIPO_RS_EMIT;
    Amount pSN;       // the Simples Nacional share
    QString LBLOFE;   // kept for an entry; an exit takes the document's
    QString LBLCFOP;  // kept when the document has no items
};

// The labels the computation leaves behind for the screen.
struct BookLabels {
    QString LBLcRT;
    QString LBLcTF;
    QString LBLPSCM;
    QString LBLcRT_Emit;
    QString LBLIDtRMERC;
    QString LBLTE;
    QString LBLOFE;
    QString LBLCFOP;  // the book CFOP of the last item
};

// One item of the document as the item query reads it.
struct BookItem {
    qint64 IDpRnf = 0;
    Whole ITEM;
    Text CFOP;
    Amount vProd, pCredSN, vBC_ICMS, pICMS, pRedBC_ICMS, vICMS;
    Text OP_IST;
    Amount vBC_ISTRet, pIST, vISTRet;
    Amount vBC_IPI, pIPI, vIPI;
    Text cEnq;
    Amount vUnid, qUnid;
    Amount vBC_PIS, pPIS, vPIS, qBCProd_PIS, vBC_PISST, vPISST;
    Amount vBC_COFINS, pCOFINS, vCOFINS, qBCProd_COFINS, vBC_COFINSST, vCOFINSST;
    Amount vAbtNTrib;
    Whole TLDF;  // the document's, read with the item
    Text OFE;    // the document's
    Text CST_ICMS, CST_IPI, CST_PIS, CST_COFINS;
};

// A row of fiscal_arqsf_relnota; the members carry the column names and their order.
struct BookLine {
    Whole NR_FISCAL, nAEF, IDpRnf;
    Text COD_INF_ITEM;
    Whole IND_MOV;
    Text CFOP_E;
    Whole cCAC;
    Amount vCONTABIL;
    Whole cVF_ICMS;
    Amount vBC_CRED_ICMS, vBC_DEB_ICMS, vCRED_ICMS, vDEB_ICMS, pICMS, vCRED_ICMS_OP, vDEB_ICMS_OP, pSN,
        vCRED_ICMS_SN, vDEB_ICMS_SN, VL_BC_ICMS, AlIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, AlIQ_ST, VL_ICMS_ST;
    Whole cVF_IPI;
    Amount vBC_CRED_IPI, vBC_DEB_IPI, pIPI, vCRED_IPI, vDEB_IPI, VL_BC_IPI, ALIQ_IPI, VL_IPI;
    Text CL_EMQ;
    Amount VL_UNID, QUANT_PAD;
    Whole cVF_PIS;
    Amount vBC_CRED_PIS, vBC_DEB_PIS, pPIS, vCRED_PIS, vDEB_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS, QTD_BC_PIS,
        VL_BC_PIS_ST, VL_PIS_ST;
    Whole cVF_COFINS;
    Amount vBC_CRED_COFINS, vBC_DEB_COFINS, pCOFINS, vCRED_COFINS, vDEB_COFINS, VL_BC_COFINS, ALIQ_COFINS,
        VL_COFINS, QTD_BC_COFINS, VL_BC_COFINS_ST, VL_COFINS_ST;
    Text FCP;
    Amount VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM, VL_ABAT_NT;
    Text OBSERVACAO;
    Text SIT_REG;
};

// The 68 columns in the order of a book line's insert.
const QStringList& bookLineColumns();
// The values of one line in that order.
db::Params bookLineValues(const BookLine& line);

struct BookComputation {
    std::vector<BookLine> lines;  // one per item, in the items' order
    BookLabels labels;
};

// The issuer's regime (LBLcRT_Emit): the company's own for an own document, else what the caller
// found for the party. Kept apart so that only the caller touches the database.
inline bool isOwnIssue(const BookDocument& d) {
    return d.LBLIDF_EM == QLatin1String("0");
}

// The book lines of a document's items with the installation's settings and the issuer's regime.
// The caller refuses a document without a number or a period before it comes here.
BookComputation computeBookLines(const BookDocument& document, const BookSettings& settings,
                                 qint64 issuerRegime, const std::vector<BookItem>& items);

}  // namespace vel::books
