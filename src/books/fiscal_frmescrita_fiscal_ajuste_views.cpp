// The views of the document shown on the adjustment screen: its header and book fields, its
// issuer and recipient, its tax settings and its items.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTime>

#include "books/computation/document_reader.h"
#include "books/computation/stock_movement.h"
#include "books/fiscal_frmescrita_fiscal_ajuste.h"
#include "books/item_grid.h"
#include "common/checks.h"
#include "common/db/database.h"
#include "common/decimal.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"

namespace vel::books {

namespace {

// Stands in for a Null total. The product, discount, other and document totals pass an empty
// string instead, so for those four a Null stays blank.
const QString kZero = QStringLiteral("0,00");

// Only a Null takes whenNull; a stored zero still goes through the mask like any other amount.
QString amountText(const Amount& v, QStringView mask, const QString& whenNull) {
    return v ? v->format(mask) : whenNull;
}

// An option box shows a text that may be absent from its list; empty leaves no choice.
void setBoxText(QComboBox* box, const QString& text) {
    // Index -1 drops the chosen entry; the edit text is blanked as well, since an editable box can
    // hold text that belongs to no entry.
    if (text.isEmpty()) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    } else {
        ChoiceBox(box).setCurrentText(text);
    }
}

}  // namespace

// Runs before each read in MOSTRAR_DADOS, so a document that is not found leaves blank fields
// behind. showDocument counts on it too: it writes several fields only when they have a value.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::clearDocument() {
    // Nothing of the document shown before may stay on screen, nor be written for the next one.
    for (QLabel* l : {LBLSERIE,
                      LBLNUM_DOC,
                      LBLDT_DOC,
                      LBLTIPO_NF,
                      LBLPROTOCOLO,
                      LBLvTotBCICMS,
                      LBLvTotICMS,
                      LBLvTotBCIST,
                      LBLvTotIST,
                      LBLvTotPROD,
                      LBLvTotFrete,
                      LBLvTotSeguro,
                      LBLvTotDESC,
                      LBLvTotOUTROS,
                      LBLvTotIPI,
                      LBLvTotNF,
                      LBLIDENTIFICA_EMITENTE,
                      LBLIDtTLF,
                      LBLIDmDF,
                      LBLModDocFiscal,
                      LBLCNOP,
                      LBLnAEF,
                      LBLDT_VDF,
                      LBLdSaiEnt,
                      LBLhSaiEnt,
                      LBLSTATUSVELDRANO,
                      LBLTIPO_RS_EMIT,
                      LBLEMITENTE,
                      LBLTIPO_RS_DEST,
                      LBLDESTINATARIO,
                      LBLITEM,
                      LBLQTDEITEM})
        l->clear();
    // The neutral caption. showDocument replaces it with RMR or RMX when TLDF is 0 or 1; with
    // another TLDF it stays, beside an empty protocol.
    LBLMPROTOCOLO->setText(QStringLiteral("RMRX"));
    TXTCHAVE->clear();
    for (QComboBox* b : {CMBOPERACAO_ESPECIFICA, CMBTIPO_OPFE, CMBLDF, CMBTIPO_TLF, CMBSITUACAO_DF,
                         CMBNATUREZAOP, CMBAAMM, CMBCFOP})
        setBoxText(b, QString());
    MSKDT_LDF->setText(MaskedDateBox::EMPTY);
    // These are plain strings without a widget, the keys that the later steps read. An empty
    // LBLCRS is what makes MOSTRAR_RAZAO stop early when no document was found.
    for (QString* s : {&LBLtpNF, &LBLIDF_EM, &LBLcPART, &LBLIDtRS, &LBLCRS, &LBLTLDF, &LBLOFE, &LBLIDtOFE,
                       &LBLIDsitDF, &LBLAAMM, &LBLCFOP, &LBLIDtRMERC, &LBLTE, &LBLcRT, &LBLpSN})
        s->clear();
    // Only showDocument sets this back to true, so it stays false when the read finds nothing.
    documentLive_ = false;
}

// Loads the whole document in a fixed order: clear, read, show, then parties and tax settings. The
// last two take their keys from the strings that showDocument fills, so they cannot run before it.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::MOSTRAR_DADOS() {
    trap(traps()["MOSTRAR_DADOS"], LBLPSE, LBLPRC, [&] {
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        // The open period does not depend on the document: it is read before the clearing, which
        // leaves it alone, and is set even if the document is not found.
        LBLnAEF_ATUAL = QString::number(openPeriodNumber(h.connection()));
        clearDocument();
        const Outcome<DocumentRecord> found = readDocument(h.connection(), shownNumber_);
        if (found) showDocument(*found);
        // Both calls run even without a document. The first then returns at its empty LBLCRS,
        // while the second still asks for the settings with blank document keys.
        MOSTRAR_RAZAO();
        MOSTRAR_DADOS_FISCAIS();
    });
}

// Needs the fields blank on entry. A Null number or date, or a code other than those tested,
// writes nothing, so whatever stood there before would remain.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::showDocument(const DocumentRecord& d) {
    documentLive_ = true;
    LBLSERIE->setText(d.Serie);
    if (d.NUM_DOC) {
        const QString& n = *d.NUM_DOC;
        // Only an all-digit number is padded to nine places: "1234" shows as "000001234", while
        // "12A" and an empty text stay as they are. Longer numbers are not cut.
        bool digits = !n.isEmpty();
        for (QChar c : n) digits = digits && c.isDigit();
        LBLNUM_DOC->setText(digits ? n.rightJustified(9, QLatin1Char('0')) : n);
    }
    if (d.DT_DOC) {
        // The text is first brought to the slashed form and then parsed. If it is no valid date,
        // the slashed text is shown rather than nothing.
        const QString slashed = FORMATAR_DATA_BARRAS(*d.DT_DOC);
        const QDate date = parseDisplayOrSqlDate(slashed);
        LBLDT_DOC->setText(date.isValid() ? toDisplayDate(date) : slashed);
    }
    LBLtpNF = d.tpNF;
    // Codes other than 0 and 1 get no description; the label keeps the blank left by
    // clearDocument.
    if (LBLtpNF == QLatin1String("0"))
        LBLTIPO_NF->setText(QStringLiteral("0-Entrada"));
    else if (LBLtpNF == QLatin1String("1"))
        LBLTIPO_NF->setText(QStringLiteral("1-Saida"));
    LBLNR_FISCAL->setText(QString::number(d.NR_FISCAL));
    LBLTLDF = d.TLDF;
    if (LBLTLDF == QLatin1String("0")) {
        LBLMPROTOCOLO->setText(QStringLiteral("RMR"));
        LBLPROTOCOLO->setText(d.RMR);
    } else if (LBLTLDF == QLatin1String("1")) {
        LBLMPROTOCOLO->setText(QStringLiteral("RMX"));
        LBLPROTOCOLO->setText(d.RMX);
    }
    LBLcPART = d.cPART;
    LBLIDtRS = d.IDtRS;
    LBLCRS = d.CRS;
    LBLvTotBCICMS->setText(amountText(d.vTotBCICMS, u"###,###,##0.00", kZero));
    LBLvTotICMS->setText(amountText(d.vTotICMS, u"###,###,##0.00", kZero));
    LBLvTotBCIST->setText(amountText(d.vTotBCIST, u"###,###,##0.00", kZero));
    LBLvTotIST->setText(amountText(d.vTotIST, u"###,###,##0.00", kZero));
    // The product total alone is shown with four decimals; the other totals have two.
    LBLvTotPROD->setText(amountText(d.vTotProd, u"##,###,##0.0000", QString()));
    LBLvTotFrete->setText(amountText(d.vTotFRETE, u"###,###,##0.00", kZero));
    LBLvTotSeguro->setText(amountText(d.vTotSEGURO, u"###,###,##0.00", kZero));
    LBLvTotDESC->setText(amountText(d.vTotDESC, u"###,###,##0.00", QString()));
    LBLvTotOUTROS->setText(amountText(d.vTotOUTROS, u"###,###,##0.00", QString()));
    LBLvTotIPI->setText(amountText(d.vTotIPI, u"###,###,##0.00", kZero));
    LBLvTotNF->setText(amountText(d.vTotNF, u"###,###,##0.00", QString()));
    TXTCHAVE->setText(d.CHV_NFE);
    LBLOFE = d.OFE;
    setBoxText(CMBOPERACAO_ESPECIFICA, d.OPERACAO_ESPECIFICA);
    LBLIDtOFE = d.IDtOFE;
    setBoxText(CMBTIPO_OPFE, d.TIPO_OFE);
    LBLIDF_EM = d.IDF_EM;
    if (LBLIDF_EM == QLatin1String("0"))
        LBLIDENTIFICA_EMITENTE->setText(QStringLiteral("0- Emissão própria"));
    else if (LBLIDF_EM == QLatin1String("1"))
        LBLIDENTIFICA_EMITENTE->setText(QStringLiteral("1- Terceiros"));
    setBoxText(CMBLDF, d.LDF);
    LBLIDtTLF->setText(d.IDtTLF);
    setBoxText(CMBTIPO_TLF, d.TIPO_TLF);
    LBLIDmDF->setText(d.IDmDF);
    // The description needs both the document's own mDF and a model text; the code in LBLIDmDF is
    // shown either way.
    if (d.mDF && d.MODELO_FISCAL) LBLModDocFiscal->setText(*d.MODELO_FISCAL);
    LBLIDsitDF = d.IDsitDF;
    setBoxText(CMBSITUACAO_DF, d.SIT_DOC);
    LBLCNOP->setText(d.CNOP);
    setBoxText(CMBNATUREZAOP, d.NATUREZA_OPERACAO);
    LBLnAEF->setText(d.nAEFText);
    LBLAAMM = d.AAMM;
    setBoxText(CMBAAMM, LBLAAMM);
    // The label may be shared by several periods: the entry of the document's own one.
    const int own = d.nAEF ? CMBAAMM->findData(*d.nAEF) : -1;
    // findData gives -1 when the period is not in the list; the choice made by text just above
    // then stands. The order matters, because choosing by text afterwards could move the box to
    // another period with the same label.
    if (own >= 0) CMBAAMM->setCurrentIndex(own);
    LBLCFOP = d.CFOP;
    setBoxText(CMBCFOP, LBLCFOP);
    // Without a valid date the box keeps the empty mask set by clearDocument.
    if (d.DT_LDF.isValid()) MSKDT_LDF->setText(toDisplayDate(d.DT_LDF));
    LBLDT_VDF->setText(toDisplayDate(d.DT_VDF));
    LBLdSaiEnt->setText(toDisplayDate(d.dSaiEnt));
    if (d.hSaiEnt) {
        // The first eight characters drop any fraction of a second: "14:30:00.000" is parsed as
        // "14:30:00". A text that is still no time is shown whole, as read.
        const QTime t = QTime::fromString(d.hSaiEnt->left(8), QStringLiteral("HH:mm:ss"));
        LBLhSaiEnt->setText(t.isValid() ? toClockTime(t) : *d.hSaiEnt);
    }
    LBLIDtRMERC = d.IDtRMERC;
    LBLTE = d.TE;
    LBLSTATUSVELDRANO->setText(d.STATUS);
}

// Resolves the issuer and recipient names from the keys left by showDocument, plus the company
// code of the shared state. The direction and issuer codes go along with them, and readParties
// returns the names already assigned to their sides.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::MOSTRAR_RAZAO() {
    trap(traps()["MOSTRAR_RAZAO"], LBLPSE, LBLPRC, [&] {
        // No party key means no lookup and no message, as after a document that was not found.
        if (LBLCRS.isEmpty()) return;
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const PartyNames p = readParties(h.connection(), {.IDF_EM = LBLIDF_EM,
                                                          .tpNF = LBLtpNF,
                                                          .IDtRS = LBLIDtRS,
                                                          .cRS = labelKey(LBLCRS),
                                                          .companyCode = labelKey(state().EMPRESA_CODIGO)});
        // The message does not end the procedure: any name that was still found is shown, and the
        // missing ones stay blank.
        if (!p.partyFound) ui().message(QStringLiteral("NAO HA DADOS NA TABELA !"));
        if (p.issuerType) LBLTIPO_RS_EMIT->setText(*p.issuerType);
        if (p.issuer) LBLEMITENTE->setText(*p.issuer);
        if (p.recipientType) LBLTIPO_RS_DEST->setText(*p.recipientType);
        if (p.recipient) LBLDESTINATARIO->setText(*p.recipient);
    });
}

// Reads from two databases, so both handles must stay open until readTaxSettings returns.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::MOSTRAR_DADOS_FISCAIS() {
    trap(traps()["MOSTRAR_DADOS_FISCAIS"], LBLPSE, LBLPRC, [&] {
        db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        db::Handle confvel = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
        const TaxSettings t = readTaxSettings(veldrano.connection(), confvel.connection(),
                                              {.IDF_EM = LBLIDF_EM,
                                               .cRS = labelKey(LBLCRS),
                                               .installation = labelKey(state().mainWindow.LBLcRSS),
                                               .currentCRT = LBLcRT});
        // A missing value leaves the string as it was. When called from MOSTRAR_DADOS that is
        // empty, because clearDocument has emptied both.
        if (t.cRT) LBLcRT = *t.cRT;
        if (t.pSN) LBLpSN = *t.pSN;
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::AJUSTAR_GRIDRELNOTA() {
    trap(traps()["AJUSTAR_GRIDRELNOTA"], LBLPSE, LBLPRC, [&] { layOutItemGrid(*GRIDRELNOTA); });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CARREGAR_GRIDRELNOTA() {
    trap(traps()["CARREGAR_GRIDRELNOTA"], LBLPSE, LBLPRC, [&] {
        if (LBLNR_FISCAL->text().isEmpty()) return;
        // The layout must come first: loadItemGrid writes below an existing heading row and into
        // columns that must already be there. It also removes the items listed before.
        AJUSTAR_GRIDRELNOTA();
        // The temporary handle lives until the end of this full expression, so the connection is
        // open for the entire load. Keeping only the connection in a variable would outlive its
        // handle.
        const ItemGridLoad load = loadItemGrid(
            *GRIDRELNOTA, db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(), shownNumber_);
        // A document without items shows, and books, a quantity of zero rather than an earlier one.
        LBLITEM->setText(QString::number(load.count));
        LBLQTDEITEM->setText(load.quantity.toBrazilianPlain());
    });
}

}  // namespace vel::books
