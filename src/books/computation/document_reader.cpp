/*
 * Reads a fiscal document's header in one joined query, and in separate lookups names its issuer
 * and recipient and finds its issuer's tax regime. The three readers share no state: each works
 * from the connections and keys it is handed. IDF_EM decides which side the counterpart and the
 * own company take and which table gives the regime; for own documents tpNF settles the side as
 * well. A result left unset means "keep what is shown", while an empty text replaces it, so the
 * two must not be merged.
 */
#include "books/computation/document_reader.h"

#include "common/db/connection.h"
#include "common/party_types.h"

namespace vel::books {

namespace {

// Every join is a LEFT JOIN, so a document with no book header, link row or caption still comes
// back, with those columns Null. Only the document's own row is filtered on SIT_REG; an inner join
// here would turn a missing caption into a refusal.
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

// The party type is compared as text, as stored: "04" or " 4" names no table.
QString partyTableOf(const QString& type) {
    // The parse alone would accept "04" as 4; writing the number back gives "4", which differs
    // from the stored text, so the type is rejected with an empty name.
    bool ok = false;
    const qint64 t = type.toLongLong(&ok);
    if (!ok || QString::number(t) != type) return {};
    return partyTable(t);
}

}  // namespace

Refusal noLiveDocument() {
    return {kMsgSemRegistroAtivo, QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"),
            Icon::Exclamation};
}

Outcome<DocumentRecord> readDocument(db::Connection& veldrano, qint64 nrFiscal) {
    const db::RecordSet rs = veldrano.query(kHeaderQuery, {nrFiscal});
    // Must come before the readers below, which all take row 0.
    if (rs.empty()) return noLiveDocument();
    auto text = [&](const char* column) { return rs.text(0, QString::fromLatin1(column)); };
    auto amount = [&](const char* column) { return amountField(rs, 0, QString::fromLatin1(column)); };
    auto date = [&](const char* column) { return rs.date(0, QString::fromLatin1(column)); };
    auto field = [&](const char* column) { return textField(rs, 0, QString::fromLatin1(column)); };
    DocumentRecord d;
    d.NR_FISCAL = rs.integer(0, "NR_FISCAL");
    d.Serie = text("Serie");
    d.tpNF = text("tpNF");
    d.IDF_EM = text("IDF_EM");
    d.IDmDF = text("IDmDF");
    d.IDsitDF = text("IDsitDF");
    d.TLDF = text("TLDF");
    d.OFE = text("OFE");
    d.CFOP = text("CFOP");
    d.CNOP = text("CNOP");
    d.nAEFText = text("nAEF");
    d.nAEF = wholeField(rs, 0, "nAEF");
    d.cPART = text("cPART");
    d.IDtRS = text("IDtRS");
    d.CRS = text("CRS");
    // cRS and CRS differ only in case: CRS is the column's text, cRS the same column as a number,
    // with none for Null. nAEFText and nAEF are paired the same way.
    d.cRS = wholeField(rs, 0, "CRS");
    // Read through field, not text, so that a Null number or date stays distinct from an empty
    // one.
    d.NUM_DOC = field("NUM_DOC");
    d.DT_DOC = field("DT_DOC");
    d.CHV_NFE = text("CHV_NFE");
    d.IDtTLF = text("IDtTLF");
    d.AAMM = text("AAMM");
    d.RMR = text("RMR");
    d.RMX = text("RMX");
    d.IDtRMERC = text("IDtRMERC");
    d.TE = text("TE");
    d.NATUREZA_OPERACAO = text("NATUREZA_OPERACAO");
    d.LDF = text("LDF");
    d.TIPO_TLF = text("TIPO_TLF");
    d.IDtOFE = text("IDtOFE");
    d.OPERACAO_ESPECIFICA = text("OPERACAO_ESPECIFICA");
    d.TIPO_OFE = text("TIPO_OFE");
    d.SIT_DOC = text("SIT_DOC");
    d.STATUS = text("STATUS");
    d.mDF = field("mDF");
    d.MODELO_FISCAL = field("MODELO_FISCAL");
    d.DT_LDF = date("DT_LDF");
    d.DT_VDF = date("DT_VDF");
    d.dSaiEnt = date("dSaiEnt");
    d.hSaiEnt = field("hSaiEnt");
    d.vTotBCICMS = amount("vTotBCICMS");
    d.vTotICMS = amount("vTotICMS");
    d.vTotBCIST = amount("vTotBCIST");
    d.vTotIST = amount("vTotIST");
    d.vTotProd = amount("vTotProd");
    d.vTotFRETE = amount("vTotFRETE");
    d.vTotSEGURO = amount("vTotSEGURO");
    d.vTotDESC = amount("vTotDESC");
    d.vTotOUTROS = amount("vTotOUTROS");
    d.vTotIPI = amount("vTotIPI");
    d.vTotNF = amount("vTotNF");
    return d;
}

// Two independent lookups fill the result, the counterpart first and the own company second, so
// where both set a value the company's stands. Own entry: counterpart issues, company receives.
// Own exit: the reverse. Issued by others: counterpart issues, company receives, whatever tpNF
// says. With any other code only the two found flags are set.
PartyNames readParties(db::Connection& c, const PartyQuery& q) {
    PartyNames out;
    const bool own = q.IDF_EM == QLatin1String("0");
    const bool ownEntry = own && q.tpNF == QLatin1String("0");
    const bool ownExit = own && q.tpNF == QLatin1String("1");
    const bool others = q.IDF_EM == QLatin1String("1");
    const QString empresa = QStringLiteral("EMPRESA");

    // The counterpart, from the party table of its type; a type without one has no row.
    const QString table = partyTableOf(q.IDtRS);
    db::RecordSet party;
    // Without a table no query runs and the empty set counts as party not found. The table name
    // cannot be a bound parameter, so it is quoted into the text; the key is bound, with a Null
    // one looked up as 0.
    if (!table.isEmpty())
        party =
            c.query(QStringLiteral("SELECT A.RAZAO_SOCIAL, A.NOME_FILIAL, E.CADASTRO, G.TIPO_RS FROM %1 A "
                                   "LEFT JOIN SIS_RS_IDCADASTRO E ON E.IDcRS = A.IDcRS "
                                   "LEFT JOIN SIS_RS_IDTIPO G ON G.IDtRS = A.IDtRS WHERE A.CRS = ? LIMIT 1")
                        .arg(db::quoteIdentifier(table)),
                    {q.cRS.value_or(0)});
    out.partyFound = !party.empty();
    if (out.partyFound) {
        QString name;
        // The legal name's Null is tested first, so a FILIAL party without RAZAO_SOCIAL gets an
        // empty name even when NOME_FILIAL is filled. That empty name is still assigned below and
        // clears the one shown.
        if (!party.isNull(0, "RAZAO_SOCIAL"))
            name = party.text(0, "CADASTRO") == QLatin1String("FILIAL") ? party.text(0, "NOME_FILIAL")
                                                                        : party.text(0, "RAZAO_SOCIAL");
        // Null when the party's type has no caption row; the type fields are then left unset here,
        // while the name is set regardless.
        const bool typed = !party.isNull(0, "TIPO_RS");
        const QString type = party.text(0, "TIPO_RS");
        if (ownEntry) {
            out.issuer = name;
            if (typed) out.issuerType = type;
        } else if (ownExit) {
            out.recipient = name;
            if (typed) {
                out.recipientType = type;
                // The company lookup sets this again when it finds its row; this assignment
                // matters when it does not.
                out.issuerType = empresa;
            }
        } else if (others) {
            out.issuer = name;
            if (typed) {
                out.issuerType = type;
                // The only place that sets the recipient's type for a document of others: the
                // company branch below fills in just the name.
                out.recipientType = empresa;
            }
        }
    }

    // The own company.
    const db::RecordSet company = c.query(
        QStringLiteral("SELECT RAZAO_SOCIAL, NOME_FILIAL, IDcRS FROM SIS_RS_EMPRESA WHERE CRS = ? LIMIT 1"),
        {q.companyCode.value_or(0)});
    out.companyFound = !company.empty();
    // What the counterpart lookup found is still returned.
    if (!out.companyFound) return out;
    const bool nullName = company.isNull(0, "RAZAO_SOCIAL");
    const QString legalName = company.text(0, "RAZAO_SOCIAL");
    if (ownEntry) {
        out.recipientType = empresa;
        // A Null legal name is treated differently by side: here it clears the recipient, while on
        // an own exit the issuer is left unset and the shown name stays.
        if (nullName)
            out.recipient = QString();
        else if (company.integer(0, "IDcRS") == 4)
            out.recipient = company.text(0, "NOME_FILIAL");
        else
            out.recipient = legalName;
    } else if (ownExit) {
        out.issuerType = empresa;
        if (!nullName) out.issuer = legalName;
    } else if (others) {
        out.recipient = legalName;
    }
    return out;
}

// Own documents need one lookup and never get a share. Documents of others take up to three steps:
// the supplier's regime and band, the check for regime "3", then the band's share.
TaxSettings readTaxSettings(db::Connection& veldrano, db::Connection& confvel, const TaxSettingsQuery& q) {
    TaxSettings out;
    if (q.IDF_EM == QLatin1String("0")) {
        const db::RecordSet rs = confvel.query(
            QStringLiteral("SELECT cRT FROM CONFVEL_FISCAL WHERE SIT_REG = 'E' AND cRSS = ? LIMIT 1"),
            {q.installation.value_or(0)});
        // A row with a Null regime gives "0", whereas no row at all leaves the regime unset.
        if (!rs.empty()) out.cRT = rs.isNull(0, "cRT") ? QStringLiteral("0") : rs.text(0, "cRT");
        return out;
    }
    if (q.IDF_EM != QLatin1String("1")) return out;
    // Stays 0 when the supplier has no row, and the share is then looked up for band 0 unless the
    // screen's regime is "3".
    qint64 band = 0;
    const db::RecordSet supplier = veldrano.query(
        QStringLiteral(
            "SELECT CRT, TFA_SN FROM sis_rs_fornecedor_fiscal WHERE SIT_REG = 'E' AND CRS = ? LIMIT 1"),
        {q.cRS.value_or(0)});
    if (!supplier.empty()) {
        // The supplier's row outranks the screen's regime even when its CRT is Null: with "3" on
        // the screen, a Null here gives "0", so the share is still read.
        out.cRT = supplier.isNull(0, "CRT") ? QStringLiteral("0") : supplier.text(0, "CRT");
        band = supplier.integer(0, "TFA_SN");
    }
    // The normal regime (the supplier's, or the one the screen kept) takes no share.
    if (out.cRT.value_or(q.currentCRT) == QLatin1String("3")) return out;
    const db::RecordSet sn = confvel.query(
        QStringLiteral("SELECT pICMS FROM CONFVEL_FISCAL_SN_TRIBUTOS WHERE TFA_SN = ? LIMIT 1"), {band});
    // No row for the band leaves the share unset; a row whose pICMS is Null gives "0" below.
    if (sn.empty()) return out;
    const Amount rate = amountField(sn, 0, "pICMS");
    out.pSN = rate ? rate->format(u"###,##0.00") : QStringLiteral("0");
    return out;
}

}  // namespace vel::books
