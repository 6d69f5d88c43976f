/*
 * Reads one NF-e item or one transport group with a single joined statement each and turns the
 * first row into a typed record. For items, the itemColumns table drives both the SELECT list and
 * the decoding loop in readNfeItem, so the two stay in step by position, and Null columns are left
 * out of the record. itemFlags then works on that record alone, without another query, and
 * supplies a default for what is absent. The transport reader names each field instead and keeps
 * the missing ones as empty optionals.
 */
#include "documents/nfe_annex_data.h"

#include <vector>

namespace vel::documents {

namespace {

// Decides which alternative of ItemValue a column is stored as, and so how NfeItemRecord::text
// answers it: Text unchanged, Number through toBrazilianPlain.
enum class Kind { Text, Number };

// An entry serves twice: expr goes verbatim into the SELECT list, and its part after the point
// becomes the key in the record. That part must be unique in the table, ignoring case, or the
// later entry would overwrite the earlier one.
struct ItemColumn {
    const char* expr;  // as selected; its name is what follows the last point
    Kind kind;
};

constexpr Kind T = Kind::Text;
constexpr Kind N = Kind::Number;

// Every column the item window shows or its flags read.
const std::vector<ItemColumn>& itemColumns() {
    // Entries may be added or reordered without touching readNfeItem, because the statement and
    // the loop walk this same vector; a new alias also needs its join in itemSql. Codes made of
    // digits, such as NCM, CFOP and cEAN, are T so that leading zeros survive, which a number
    // would drop.
    static const std::vector<ItemColumn> cols{
        {"A.ITEM", N},
        {"A.cProd", T},
        {"A.CODPROD", N},
        {"A.PN_CLIENTE", T},
        {"A.NCM", T},
        {"A.EXTIPI", T},
        {"A.CEST", T},
        {"A.CFOP", T},
        {"A.GENERO", T},
        {"A.cEAN", T},
        {"A.uCOM", T},
        {"A.qCom", N},
        {"A.vUnCom", N},
        {"A.vProd", N},
        {"A.cEANTrib", T},
        {"A.uTRIB", T},
        {"A.qTrib", N},
        {"A.vUnTrib", N},
        {"A.vFRETE", N},
        {"A.vSeguro", N},
        {"A.vDESC", N},
        {"A.vOUTROS", N},
        {"A.INDTOT", N},
        {"A.XPED", T},
        {"A.NitemPed", T},
        {"A.indEscala", T},
        {"A.CNPJFab", T},
        {"A.cBenef", T},
        {"A.vTrib", N},
        {"A.vAbtTrib", N},
        {"A.vAbtNTrib", N},
        {"A.orig", N},
        {"A.IDcstICMS", N},
        {"A.modBC_ICMS", N},
        {"A.pRedBC_ICMS", N},
        {"A.vBC_ICMS", N},
        {"A.pICMS", N},
        {"A.vICMS", N},
        {"A.pMVAST", N},
        {"A.motDesonICMS", N},
        {"A.vBC_ISTRet", N},
        {"A.vISTRet", N},
        {"A.pICMSDIF", N},
        {"A.vICMSDif", N},
        {"A.pCredSN", N},
        {"A.vCredIcmsSN", N},
        {"A.vBC_FCP", N},
        {"A.pFCP", N},
        {"A.vFCP", N},
        {"A.modBC_IST", N},
        {"A.pRedBC_IST", N},
        {"A.vBC_IST", N},
        {"A.pIST", N},
        {"A.vIST", N},
        {"A.UF_ST", T},
        {"A.pST", N},
        {"A.pBCop", N},
        {"A.vICMSOp", N},
        {"A.pRedBC_IcmsEfet", N},
        {"A.vBC_ICMSEfet", N},
        {"A.pICMSEfet", N},
        {"A.vICMSEfet", N},
        {"A.vBC_FCPST", N},
        {"A.pFCPST", N},
        {"A.vFCPST", N},
        {"A.vBC_FCPSTRet", N},
        {"A.pFCPSTRet", N},
        {"A.vFCPSTRet", N},
        {"A.IDcstIPI", N},
        {"A.vIPI", N},
        {"A.clEnq", T},
        {"A.cEnq", T},
        {"A.CNPJprod", T},
        {"A.cSelo", T},
        {"A.qSelo", N},
        {"A.vBC_IPI", N},
        {"A.pIPI", N},
        {"A.qUnid", N},
        {"A.vUnid", N},
        {"A.IDcstPIS", N},
        {"A.vBC_PIS", N},
        {"A.pPIS", N},
        {"A.vPIS", N},
        {"A.qBCProd_PIS", N},
        {"A.VAliqProd_PIS", N},
        {"A.vBC_PISST", N},
        {"A.pPISST", N},
        {"A.vPISST", N},
        {"A.qBCProd_PISST", N},
        {"A.VAliqProd_PISST", N},
        {"A.IDcstCOFINS", N},
        {"A.vBC_COFINS", N},
        {"A.pCOFINS", N},
        {"A.vCOFINS", N},
        {"A.qBCProd_COFINS", N},
        {"A.VAliqProd_COFINS", N},
        {"A.vBC_COFINSST", N},
        {"A.pCOFINSST", N},
        {"A.vCOFINSST", N},
        {"A.qBCProd_COFINSST", N},
        {"A.VAliqProd_COFINSST", N},
        {"A.pIPIDev", N},
        {"A.vIPIDev", N},
        {"A.vBC_UFDest", N},
        {"A.vBC_FCPUFDest", N},
        {"A.pFCPUFDest", N},
        {"A.pICMSUFDest", N},
        {"A.pICMSinter", N},
        {"A.pICMSinterPart", N},
        {"A.vFCPUFDest", N},
        {"A.vICMSUFDest", N},
        {"A.vICMSUFRem", N},
        {"A.infAdProd", T},
        {"A.OP_ICMS", T},
        {"A.OP_IPI", T},
        {"A.OP_PIS", T},
        {"A.OP_COFINS", T},
        {"A.FCP", T},
        {"A.Rastro", T},
        {"A.EnfAMCV", T},
        {"A1.vBC_IImport", N},
        {"A1.vDespAdu", N},
        {"A1.vIimport", N},
        {"A1.vIOF", N},
        {"B.CST_ICMS", T},
        {"B.NOME_CSTICMS", T},
        {"B1.CST_IPI", T},
        {"B1.NOME_CSTIPI", T},
        {"B2.CST_PIS", T},
        {"B2.NOME_CSTPIS", T},
        {"B3.CST_COFINS", T},
        {"B3.NOME_CSTCOFINS", T},
        {"B4.ORIGEM_MERCADORIA", T},
        {"B5.MODALIDADE_BC", T},
        {"B6.MODALIDADE_BCST", T},
        {"B7.MOTIVO_DesonICMS", T},
        {"B8.CALC_PIS", T},
        {"B9.CALC_PisST", T},
        {"B10.CALC_COFINS", T},
        {"B11.CALC_COFINSST", T},
        {"P.NOME_PRODUTO", T},
    };
    return cols;
}

// For "B10.CALC_COFINS" the point is at index 3, so mid(4) gives "CALC_COFINS". Without a point
// indexOf gives -1, and mid(0) keeps the whole text.
QString columnName(const char* expr) {
    const QString e = QString::fromLatin1(expr);
    return e.mid(e.indexOf(QLatin1Char('.')) + 1);
}

// One statement: the item with its fourteen companions. An item with several import rows gives its
// first.
const QString& itemSql() {
    // The text is put together on the first call and reused afterwards; the item key is bound at
    // each query.
    static const QString sql = [] {
        QStringList select;
        for (const ItemColumn& c : itemColumns()) select << QString::fromLatin1(c.expr);
        // The LEFT JOINs keep an item that has no import row, no product or no match for a code;
        // those columns then come back Null. With import rows 5 and 9 the join yields two rows,
        // and the order by IDimport with LIMIT 1 keeps row 5.
        return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
               QStringLiteral(
                   " FROM fiscal_arqlf_relnota A"
                   " LEFT JOIN fiscal_arqlf_relnota_import A1 ON A1.IDpRnf = A.IDpRnf"
                   " LEFT JOIN FISCALZTR_CST_ICMS B ON B.IDcstICMS = A.IDcstICMS"
                   " LEFT JOIN fiscalztr_cst_ipi B1 ON B1.IDcstIPI = A.IDcstIPI"
                   " LEFT JOIN fiscalztr_cst_pis B2 ON B2.IDcstPIS = A.IDcstPIS"
                   " LEFT JOIN fiscalztr_cst_cofins B3 ON B3.IDcstCOFINS = A.IDcstCOFINS"
                   " LEFT JOIN fiscalztr_origem B4 ON B4.orig = A.orig"
                   " LEFT JOIN fiscalztr_cst_icms_modbc B5 ON B5.modBC_ICMS = A.modBC_ICMS"
                   " LEFT JOIN fiscalztr_cst_icms_modbcst B6 ON B6.modBC_IST = A.modBC_IST"
                   " LEFT JOIN fiscalztr_cst_icms_motdesicms B7 ON B7.motDesonICMS = A.motDesonICMS"
                   " LEFT JOIN fiscalztr_cst_pis_modbc B8 ON B8.modBC_Pis = A.modBC_Pis"
                   " LEFT JOIN fiscalztr_cst_pis_modbcst B9 ON B9.modBC_PisST = A.modBC_PisST"
                   " LEFT JOIN fiscalztr_cst_cofins_modbc B10 ON B10.modBC_Cofins = A.modBC_Cofins"
                   " LEFT JOIN fiscalztr_cst_cofins_modbcst B11 ON B11.modBC_CofinsST = A.modBC_CofinsST"
                   " LEFT JOIN sis_produto P ON P.CODPROD = A.CODPROD"
                   " WHERE A.SIT_REG = 'E' AND A.IDpRnf = ?"
                   " ORDER BY A1.IDimport LIMIT 1");
    }();
    return sql;
}

// The default replaces an absent column and nothing else: OP_ICMS Null gives "N", a stored "S"
// gives "S", and a stored empty text stays empty.
QString flag(const NfeItemRecord& item, const char* column, const char* whenNull) {
    return item.text(QString::fromLatin1(column)).value_or(QString::fromLatin1(whenNull));
}

// Reads row 0, so the caller must rule out an empty result first, as readNfeTransport does.
std::optional<QString> textOf(const db::RecordSet& rs, const char* column) {
    return rs.field(0, QString::fromLatin1(column));
}

// Has the same need of a row 0 as textOf. The result is optional, so a missing amount is not
// turned into zero.
std::optional<Decimal> numberOf(const db::RecordSet& rs, const char* column) {
    return Decimal::fromField(rs.field(0, QString::fromLatin1(column)));
}

// Code and text are read independently: a code 7 without a row in its lookup table gives code 7
// and no text. A missing code stays empty rather than becoming 0, which would read as a code of
// its own.
CodedText codedOf(const db::RecordSet& rs, const char* code, const char* text) {
    const std::optional<Decimal> c = numberOf(rs, code);
    return CodedText{c ? std::optional<qint64>(c->toInt64()) : std::nullopt, textOf(rs, text)};
}

}  // namespace

// Lower-cases the name just as set does, so both sides must keep the same folding. A name that was
// never in itemColumns also answers none, so a misspelt column looks exactly like a Null one.
std::optional<ItemValue> NfeItemRecord::value(const QString& column) const {
    const auto it = values_.constFind(column.toLower());
    return it == values_.constEnd() ? std::nullopt : std::optional<ItemValue>(*it);
}

std::optional<QString> NfeItemRecord::text(const QString& column) const {
    const std::optional<ItemValue> v = value(column);
    if (!v) return std::nullopt;
    if (const QString* s = std::get_if<QString>(&*v)) return *s;
    // With text ruled out the variant holds a Decimal; a third alternative added to ItemValue
    // would make this get throw.
    return std::get<Decimal>(*v).toBrazilianPlain();
}

std::optional<NfeItemRecord> readNfeItem(db::Connection& c, qint64 IDpRnf) {
    const db::RecordSet rs = c.query(itemSql(), {IDpRnf});
    if (rs.empty()) return std::nullopt;
    NfeItemRecord item;
    int i = 0;
    for (const ItemColumn& col : itemColumns()) {
        // The position must advance before the Null check can skip the column; otherwise a Null at
        // position 2 would leave the later columns reading position 2 as well.
        const int index = i++;
        // Leaving the entry out is what makes value answer none later, and it keeps Null apart
        // from a real zero.
        if (rs.isNull(0, index)) continue;
        const QString name = columnName(col.expr);
        if (col.kind == Kind::Number)
            item.set(name, Decimal::fromFieldOrZero(rs.field(0, index)));
        else
            item.set(name, rs.text(0, index));
    }
    return item;
}

NfeItemFlags itemFlags(const NfeItemRecord& item) {
    NfeItemFlags f;
    f.FLAG_ICMS = flag(item, "OP_ICMS", "N");
    // Tests presence, not value: an IDcstIPI of 0 still lets OP_IPI decide, while a Null one gives
    // "N" even when OP_IPI holds "S".
    f.FLAG_IPI = item.value(QStringLiteral("IDcstIPI")) ? flag(item, "OP_IPI", "N") : QStringLiteral("N");
    f.FLAG_PIS = flag(item, "OP_PIS", "N");
    f.FLAG_COFINS = flag(item, "OP_COFINS", "N");
    f.FLAG_FCP = flag(item, "FCP", "N");
    // The default here is "NAO", not "N", so code that tests the flags must compare these last two
    // with their own form.
    f.FLAG_RASTRO = flag(item, "Rastro", "NAO");
    f.TIPO_ESPECIFICO = flag(item, "EnfAMCV", "NAO");
    return f;
}

std::optional<NfeTransportRecord> readNfeTransport(db::Connection& c, qint64 NR_FISCAL) {
    // Two volumes and three carriers under one transport record join into six rows; the order by
    // the three keys with LIMIT 1 keeps the lowest of each. The same order picks the lowest
    // IDTransp should a document have several live records. A record without volume or carrier
    // still gives a row.
    const db::RecordSet rs = c.query(
        QStringLiteral(
            "SELECT A.IDtransp, A.modfrete, A.cfrete, A.cMTransp, A.vTotServ, A.vTotBC_RetIcms, A.pIcmsRet, "
            "A.vICMSRet, A.CFOP, A.UF_Ret, A.cMunFG, A.Placa, A.UF_Placa, A.RNTC, A.balsa, A.Vagao, "
            "D.QTD_VOL, D.ESPECIE_VOL, D.Marca, D.nVOL, D.PESO_LIQUIDO, D.PESO_BRUTO, "
            "T.CNPJ, T.CPF, T.Transportador, T.IE, T.ENDERECO, T.UF, "
            "D1.MODALIDADE_FRETE, D2.NOME_FRETE, D3.MODAL_TRANSPORTE "
            "FROM fiscal_arqlf_transp A "
            "LEFT JOIN fiscal_arqlf_transp_vol D ON D.IDTransp = A.IDTransp "
            "LEFT JOIN fiscal_arqlf_transp_portador T ON T.IDTransp = A.IDTransp "
            "LEFT JOIN sis_transporte_modfrete D1 ON D1.modfrete = A.modfrete "
            "LEFT JOIN sis_transporte_frete D2 ON D2.cfrete = A.cfrete "
            "LEFT JOIN sis_transporte_modal D3 ON D3.cMTransp = A.cMTransp "
            "WHERE A.SIT_REG = 'E' AND A.NR_FISCAL = ? "
            "ORDER BY A.IDTransp, D.IDvolume, T.IDportador LIMIT 1"),
        {NR_FISCAL});
    if (rs.empty()) return std::nullopt;
    NfeTransportRecord t;
    t.IDtransp = rs.integer(0, QStringLiteral("IDtransp"));
    // The three codes are selected from the transport record, not from the lookup tables, so a
    // code remains even when its text is not found.
    t.modFrete = codedOf(rs, "modfrete", "MODALIDADE_FRETE");
    t.frete = codedOf(rs, "cfrete", "NOME_FRETE");
    t.modal = codedOf(rs, "cMTransp", "MODAL_TRANSPORTE");
    // These six fields come from the carrier row and are all none without one; UF_Ret and UF_Placa
    // belong to the transport record itself.
    t.CNPJ = textOf(rs, "CNPJ");
    t.CPF = textOf(rs, "CPF");
    t.Transportador = textOf(rs, "Transportador");
    t.IE = textOf(rs, "IE");
    t.ENDERECO = textOf(rs, "ENDERECO");
    t.UF = textOf(rs, "UF");
    t.vTotServ = numberOf(rs, "vTotServ");
    t.vTotBC_RetIcms = numberOf(rs, "vTotBC_RetIcms");
    t.pIcmsRet = numberOf(rs, "pIcmsRet");
    t.vICMSRet = numberOf(rs, "vICMSRet");
    t.CFOP = textOf(rs, "CFOP");
    t.UF_Ret = textOf(rs, "UF_Ret");
    t.cMunFG = textOf(rs, "cMunFG");
    t.Placa = textOf(rs, "Placa");
    t.UF_Placa = textOf(rs, "UF_Placa");
    t.RNTC = textOf(rs, "RNTC");
    t.Vagao = textOf(rs, "Vagao");
    t.balsa = textOf(rs, "balsa");
    // The six volume fields are none when there is no volume row. nVOL is kept as text, so a
    // numbering such as "1/3" passes through unchanged.
    t.QTD_VOL = numberOf(rs, "QTD_VOL");
    t.ESPECIE_VOL = textOf(rs, "ESPECIE_VOL");
    t.Marca = textOf(rs, "Marca");
    t.nVOL = textOf(rs, "nVOL");
    t.PESO_LIQUIDO = numberOf(rs, "PESO_LIQUIDO");
    t.PESO_BRUTO = numberOf(rs, "PESO_BRUTO");
    return t;
}

}  // namespace vel::documents
