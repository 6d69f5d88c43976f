// The views of the document shown on the adjustment screen: its header and book fields, its
// issuer and recipient, its tax settings and its items.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTime>

#include "books/fiscal_frmescrita_fiscal_ajuste.h"
#include "books/item_grid.h"
#include "common/checks.h"
#include "common/db/database.h"
#include "common/decimal.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/lookups.h"
#include "common/party_types.h"
#include "common/shared_state.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "rules/period_rules.h"

namespace vel::books {

namespace {

const QString kZero = QStringLiteral("0,00");

// One read of the document with everything its views show. Link tables may hold several rows
// for a document: the first row returned supplies the protocol and its types.
const QString kHeaderQuery = QStringLiteral(
    "SELECT A.Serie, A.NR_FISCAL, A.tpNF, A.IDF_EM, A.IDmDF, A.IDsitDF, A.TLDF, A.OFE, A.CFOP, A.CNOP, "
    "A.nAEF, "
    "A.cPART, A.IDtRS, A.CRS, A.DT_LDF, A.DT_VDF, A.dSaiEnt, A.hSaiEnt, A.vTotBCICMS, A.vTotICMS, "
    "A.vTotBCIST, "
    "A.vTotIST, A.vTotProd, A.vTotFRETE, A.vTotSEGURO, A.vTotDESC, A.vTotOUTROS, A.vTotIPI, A.vTotNF, "
    "B.NUM_DOC, B.CHV_NFE, B.DT_DOC, B.IDtTLF, A1.AAMM, FE.RMR, FE1.IDtRMERC, FE2.TE, FS.RMX, "
    "E.NATUREZA_OPERACAO, J3.LDF, J4.TIPO_TLF, B1.IDtOFE, B1.OPERACAO_ESPECIFICA, B1A.TIPO_OFE, M.mDF, "
    "M.MODELO_FISCAL, MS.SITUACAO AS SIT_DOC, Z.STATUS "
    "FROM FISCAL_ARQLF A "
    "LEFT JOIN fiscal_arqsf B ON B.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqsf_aef A1 ON A1.nAEF = A.nAEF "
    "LEFT JOIN fiscal_arqlf_arqentrada FE ON FE.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN DEREC_RMR FE1 ON FE1.RMR = FE.RMR "
    "LEFT JOIN COMPRA FE2 ON FE2.RMR = FE.RMR "
    "LEFT JOIN fiscal_arqlf_arqsaida FS ON FS.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscalztr_natoperacao E ON E.CNOP = A.CNOP "
    "LEFT JOIN fiscalztr_tldf J3 ON J3.TLDF = A.TLDF "
    "LEFT JOIN fiscalztr_tlf_idtipo J4 ON J4.IDtTLF = B.IDtTLF "
    "LEFT JOIN fiscalztr_ofe B1 ON B1.OFE = A.OFE "
    "LEFT JOIN fiscalztr_ofe_idtipo B1A ON B1A.IDtOFE = B1.IDtOFE "
    "LEFT JOIN fiscalztr_modelodocfiscal M ON M.IDmDF = A.IDmDF "
    "LEFT JOIN fiscalztr_sitdf MS ON MS.IDsitDF = A.IDsitDF "
    "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS "
    "WHERE A.SIT_REG = 'E' AND A.NR_FISCAL = ? LIMIT 1");

// An option box shows a text that may be absent from its list; empty leaves no choice.
void setBoxText(QComboBox* box, const QString& text) {
    if (text.isEmpty()) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    } else {
        ChoiceBox(box).setCurrentText(text);
    }
}

// The party type is compared as text, as stored: "04" or " 4" names no table.
QString partyTableOf(const QString& type) {
    bool ok = false;
    const int t = type.toInt(&ok);
    if (!ok || QString::number(t) != type) return {};
    return partyTable(t);
}

}  // namespace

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
    LBLMPROTOCOLO->setText(QStringLiteral("RMRX"));
    TXTCHAVE->clear();
    for (QComboBox* b : {CMBOPERACAO_ESPECIFICA, CMBTIPO_OPFE, CMBLDF, CMBTIPO_TLF, CMBSITUACAO_DF,
                         CMBNATUREZAOP, CMBAAMM, CMBCFOP})
        setBoxText(b, QString());
    MSKDT_LDF->setText(MaskedDateBox::EMPTY);
    for (QString* s : {&LBLtpNF, &LBLIDF_EM, &LBLcPART, &LBLIDtRS, &LBLCRS, &LBLTLDF, &LBLOFE, &LBLIDtOFE,
                       &LBLIDsitDF, &LBLAAMM, &LBLCFOP, &LBLIDtRMERC, &LBLTE, &LBLcRT, &LBLpSN})
        s->clear();
    documentLive_ = false;
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::MOSTRAR_DADOS() {
    trap("T-0756-00014", "MOSTRAR_DADOS", LBLPSE, LBLPRC, [&] {
        LBLnAEF_ATUAL = QString::number(OBTER_NR_APURACAO(806));
        clearDocument();
        const db::RecordSet rs = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"))
                                     .query(kHeaderQuery, {TXTNUMERO->text().toLongLong()});
        if (!rs.empty()) {
            documentLive_ = true;
            auto text = [&](const char* column) { return rs.text(0, QString::fromLatin1(column)); };
            auto isNull = [&](const char* column) { return rs.isNull(0, QString::fromLatin1(column)); };
            auto amount = [&](const char* column, QStringView mask, const QString& whenNull) {
                const auto v = Decimal::fromField(rs.field(0, QString::fromLatin1(column)));
                return v ? v->format(mask) : whenNull;
            };
            auto date = [&](const char* column) {
                return toDisplayDate(rs.date(0, QString::fromLatin1(column)));
            };

            LBLSERIE->setText(text("Serie"));
            if (!isNull("NUM_DOC")) {
                const QString n = text("NUM_DOC");
                bool digits = !n.isEmpty();
                for (QChar c : n) digits = digits && c.isDigit();
                LBLNUM_DOC->setText(digits ? n.rightJustified(9, QLatin1Char('0')) : n);
            }
            if (!isNull("DT_DOC")) {
                const QString slashed = FORMATAR_DATA_BARRAS(text("DT_DOC"));
                const QDate d = parseDisplayOrSqlDate(slashed);
                LBLDT_DOC->setText(d.isValid() ? toDisplayDate(d) : slashed);
            }
            LBLtpNF = text("tpNF");
            if (LBLtpNF == QLatin1String("0"))
                LBLTIPO_NF->setText(QStringLiteral("0-Entrada"));
            else if (LBLtpNF == QLatin1String("1"))
                LBLTIPO_NF->setText(QStringLiteral("1-Saida"));
            LBLNR_FISCAL->setText(text("NR_FISCAL"));
            LBLTLDF = text("TLDF");
            if (LBLTLDF == QLatin1String("0")) {
                LBLMPROTOCOLO->setText(QStringLiteral("RMR"));
                LBLPROTOCOLO->setText(text("RMR"));
            } else if (LBLTLDF == QLatin1String("1")) {
                LBLMPROTOCOLO->setText(QStringLiteral("RMX"));
                LBLPROTOCOLO->setText(text("RMX"));
            }
            LBLcPART = text("cPART");
            LBLIDtRS = text("IDtRS");
            LBLCRS = text("CRS");
            LBLvTotBCICMS->setText(amount("vTotBCICMS", u"###,###,##0.00", kZero));
            LBLvTotICMS->setText(amount("vTotICMS", u"###,###,##0.00", kZero));
            LBLvTotBCIST->setText(amount("vTotBCIST", u"###,###,##0.00", kZero));
            LBLvTotIST->setText(amount("vTotIST", u"###,###,##0.00", kZero));
            LBLvTotPROD->setText(amount("vTotProd", u"##,###,##0.0000", QString()));
            LBLvTotFrete->setText(amount("vTotFRETE", u"###,###,##0.00", kZero));
            LBLvTotSeguro->setText(amount("vTotSEGURO", u"###,###,##0.00", kZero));
            LBLvTotDESC->setText(amount("vTotDESC", u"###,###,##0.00", QString()));
            LBLvTotOUTROS->setText(amount("vTotOUTROS", u"###,###,##0.00", QString()));
            LBLvTotIPI->setText(amount("vTotIPI", u"###,###,##0.00", kZero));
            LBLvTotNF->setText(amount("vTotNF", u"###,###,##0.00", QString()));
            TXTCHAVE->setText(text("CHV_NFE"));
            LBLOFE = text("OFE");
            setBoxText(CMBOPERACAO_ESPECIFICA, text("OPERACAO_ESPECIFICA"));
            LBLIDtOFE = text("IDtOFE");
            setBoxText(CMBTIPO_OPFE, text("TIPO_OFE"));
            LBLIDF_EM = text("IDF_EM");
            if (LBLIDF_EM == QLatin1String("0"))
                LBLIDENTIFICA_EMITENTE->setText(QStringLiteral("0- Emissão própria"));
            else if (LBLIDF_EM == QLatin1String("1"))
                LBLIDENTIFICA_EMITENTE->setText(QStringLiteral("1- Terceiros"));
            setBoxText(CMBLDF, text("LDF"));
            LBLIDtTLF->setText(text("IDtTLF"));
            setBoxText(CMBTIPO_TLF, text("TIPO_TLF"));
            LBLIDmDF->setText(text("IDmDF"));
            if (!isNull("mDF") && !isNull("MODELO_FISCAL")) LBLModDocFiscal->setText(text("MODELO_FISCAL"));
            LBLIDsitDF = text("IDsitDF");
            setBoxText(CMBSITUACAO_DF, text("SIT_DOC"));
            LBLCNOP->setText(text("CNOP"));
            setBoxText(CMBNATUREZAOP, text("NATUREZA_OPERACAO"));
            LBLnAEF->setText(text("nAEF"));
            LBLAAMM = text("AAMM");
            setBoxText(CMBAAMM, LBLAAMM);
            // The label may be shared by several periods: the entry of the document's own one.
            const int own = CMBAAMM->findData(rs.integer(0, QStringLiteral("nAEF")));
            if (!isNull("nAEF") && own >= 0) CMBAAMM->setCurrentIndex(own);
            LBLCFOP = text("CFOP");
            setBoxText(CMBCFOP, LBLCFOP);
            if (!isNull("DT_LDF")) MSKDT_LDF->setText(date("DT_LDF"));
            LBLDT_VDF->setText(date("DT_VDF"));
            LBLdSaiEnt->setText(date("dSaiEnt"));
            if (!isNull("hSaiEnt")) {
                const QTime t = QTime::fromString(text("hSaiEnt").left(8), QStringLiteral("HH:mm:ss"));
                LBLhSaiEnt->setText(t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : text("hSaiEnt"));
            }
            LBLIDtRMERC = text("IDtRMERC");
            LBLTE = text("TE");
            LBLSTATUSVELDRANO->setText(text("STATUS"));
        }
        MOSTRAR_RAZAO();
        MOSTRAR_DADOS_FISCAIS();
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::MOSTRAR_RAZAO() {
    trap("T-0756-00015", "MOSTRAR_RAZAO", LBLPSE, LBLPRC, [&] {
        if (LBLCRS.isEmpty()) return;
        db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const bool own = LBLIDF_EM == QLatin1String("0");
        const bool ownEntry = own && LBLtpNF == QLatin1String("0");
        const bool ownExit = own && LBLtpNF == QLatin1String("1");
        const bool others = LBLIDF_EM == QLatin1String("1");
        const QString empresa = QStringLiteral("EMPRESA");

        // The counterpart, from the party table of its type; a type without one has no row.
        const QString table = partyTableOf(LBLIDtRS);
        db::RecordSet party;
        if (!table.isEmpty())
            party = c.query(
                QStringLiteral("SELECT A.RAZAO_SOCIAL, A.NOME_FILIAL, E.CADASTRO, G.TIPO_RS FROM %1 A "
                               "LEFT JOIN SIS_RS_IDCADASTRO E ON E.IDcRS = A.IDcRS "
                               "LEFT JOIN SIS_RS_IDTIPO G ON G.IDtRS = A.IDtRS WHERE A.CRS = ? LIMIT 1")
                    .arg(db::quoteIdentifier(table)),
                {valueAsNumber(LBLCRS)});
        if (party.empty()) {
            ui().message(QStringLiteral("NAO HA DADOS NA TABELA !"));
        } else {
            QString name;
            if (!party.isNull(0, QStringLiteral("RAZAO_SOCIAL")))
                name = party.text(0, QStringLiteral("CADASTRO")) == QLatin1String("FILIAL")
                           ? party.text(0, QStringLiteral("NOME_FILIAL"))
                           : party.text(0, QStringLiteral("RAZAO_SOCIAL"));
            const bool typed = !party.isNull(0, QStringLiteral("TIPO_RS"));
            const QString type = party.text(0, QStringLiteral("TIPO_RS"));
            if (ownEntry) {
                LBLEMITENTE->setText(name);
                if (typed) LBLTIPO_RS_EMIT->setText(type);
            } else if (ownExit) {
                LBLDESTINATARIO->setText(name);
                if (typed) {
                    LBLTIPO_RS_DEST->setText(type);
                    LBLTIPO_RS_EMIT->setText(empresa);
                }
            } else if (others) {
                LBLEMITENTE->setText(name);
                if (typed) {
                    LBLTIPO_RS_EMIT->setText(type);
                    LBLTIPO_RS_DEST->setText(empresa);
                }
            }
        }

        // The own company.
        const db::RecordSet company =
            c.query(QStringLiteral(
                        "SELECT RAZAO_SOCIAL, NOME_FILIAL, IDcRS FROM SIS_RS_EMPRESA WHERE CRS = ? LIMIT 1"),
                    {valueAsNumber(state().EMPRESA_CODIGO)});
        if (company.empty()) return;
        const bool nullName = company.isNull(0, QStringLiteral("RAZAO_SOCIAL"));
        const QString legalName = company.text(0, QStringLiteral("RAZAO_SOCIAL"));
        if (ownEntry) {
            LBLTIPO_RS_DEST->setText(empresa);
            if (nullName)
                LBLDESTINATARIO->clear();
            else if (company.integer(0, QStringLiteral("IDcRS")) == 4)
                LBLDESTINATARIO->setText(company.text(0, QStringLiteral("NOME_FILIAL")));
            else
                LBLDESTINATARIO->setText(legalName);
        } else if (ownExit) {
            LBLTIPO_RS_EMIT->setText(empresa);
            if (!nullName) LBLEMITENTE->setText(legalName);
        } else if (others) {
            LBLDESTINATARIO->setText(legalName);
        }
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::MOSTRAR_DADOS_FISCAIS() {
    trap("T-0756-00016", "MOSTRAR_DADOS_FISCAIS", LBLPSE, LBLPRC, [&] {
        const qint64 cRSS = valueAsNumber(state().mainWindow.LBLcRSS);
        if (LBLIDF_EM == QLatin1String("0")) {
            const db::RecordSet rs =
                db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"))
                    .query(QStringLiteral("SELECT cRT FROM CONFVEL_FISCAL WHERE SIT_REG = 'E' AND "
                                          "cRSS = ? LIMIT 1"),
                           {cRSS});
            if (!rs.empty())
                LBLcRT = rs.isNull(0, QStringLiteral("cRT")) ? QStringLiteral("0")
                                                             : rs.text(0, QStringLiteral("cRT"));
            return;
        }
        if (LBLIDF_EM != QLatin1String("1")) return;
        qint64 band = 0;
        const db::RecordSet supplier =
            db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"))
                .query(QStringLiteral(
                           "SELECT CRT, TFA_SN FROM sis_rs_fornecedor_fiscal WHERE SIT_REG = 'E' AND CRS = ? "
                           "LIMIT 1"),
                       {valueAsNumber(LBLCRS)});
        if (!supplier.empty()) {
            LBLcRT = supplier.isNull(0, QStringLiteral("CRT")) ? QStringLiteral("0")
                                                               : supplier.text(0, QStringLiteral("CRT"));
            band = supplier.integer(0, QStringLiteral("TFA_SN"));
        }
        if (LBLcRT == QLatin1String("3")) return;
        const db::RecordSet sn =
            db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"))
                .query(QStringLiteral("SELECT pICMS FROM CONFVEL_FISCAL_SN_TRIBUTOS WHERE TFA_SN = ? "
                                      "LIMIT 1"),
                       {band});
        if (sn.empty()) return;
        const auto rate = Decimal::fromField(sn.field(0, QStringLiteral("pICMS")));
        LBLpSN = rate ? rate->format(u"###,##0.00") : QStringLiteral("0");
    });
}

void FISCAL_FRMESCRITA_FISCAL_AJUSTE::CARREGAR_GRIDRELNOTA() {
    trap("T-0756-00018", "CARREGAR_GRIDRELNOTA", LBLPSE, LBLPRC, [&] {
        if (LBLNR_FISCAL->text().isEmpty()) return;
        const ItemGridLoad load = loadItemGrid(*GRIDRELNOTA, LBLNR_FISCAL->text().toLongLong());
        // A document without items shows, and books, a quantity of zero rather than an earlier one.
        LBLITEM->setText(QString::number(load.count));
        LBLQTDEITEM->setText(load.quantity.toBrazilianPlain());
    });
}

}  // namespace vel::books
