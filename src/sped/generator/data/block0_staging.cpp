#include "sped/generator/data/block0_staging.h"

#include "common/checks.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

using db::Param;
using Field = std::optional<QString>;

const QString kLive = QStringLiteral("A.SIT_REG = 'E' AND A.nAEF = ?");

Param label(const QString& text) {
    return db::textOrNull(text);
}

// An empty label gives Null; any other loses its punctuation (and may become an empty text).
Param stripped(const QString& text) {
    return text.isEmpty() ? Param() : Param(REMOVER_PONTUACAO(text));
}

Param displayDate(const QDate& d) {
    return d.isValid() ? Param(FORMATAR_DATA(d)) : Param();
}

// A source date (the server's yyyy-mm-dd) as dd/mm/yyyy.
Param displayDate(const Field& f) {
    return f ? Param(FORMATAR_DATA(*f)) : Param();
}

void insertAll(db::Connection& sped, std::initializer_list<const StagedRows*> tables) {
    db::Transaction tx(sped);
    for (const StagedRows* t : tables) t->insertInto(sped);
    tx.commit();
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCO0_0000(db::Connection&, db::Connection& sped, const GenerationInput& in) {
    const EntityLabels& e = in.entity;
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0000"),
                    {"REG", "COD_VER", "COD_FIN", "DT_INI", "DT_FIN", "NOME", "CNPJ", "CPF", "UF", "IE",
                     "COD_MUN", "IM", "SUFRAMA", "IND_PERFIL", "IND_ATIV"});
    rows.add({"0000", label(in.LBLVERSAO), label(in.LBLFINALIDADE), displayDate(in.DT_INI),
              displayDate(in.DT_FIN), label(e.LBLRAZAOSOCIAL), stripped(e.LBLCNPJ), stripped(e.LBLCPF),
              label(e.LBLUF), stripped(e.LBLIE), label(e.LBLCMUN), label(e.LBLINSCRMUNICIPAL),
              label(e.LBLSUFRAMA), label(in.LBLPERFIL), label(in.LBLATIVIDADE)});
    insertAll(sped, {&rows});
}

void GRAVAR_SPED_FISCAL_BLOCO0_0001(db::Connection&, db::Connection& sped, const GenerationInput&) {
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0001"), {"REG", "IND_MOV"});
    rows.add({"0001", "0"});
    insertAll(sped, {&rows});
}

void GRAVAR_SPED_FISCAL_BLOCO0_0005(db::Connection&, db::Connection& sped, const GenerationInput& in) {
    const EntityLabels& e = in.entity;
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0005"),
                    {"REG", "FANTASIA", "CEP", "END", "NUM", "COMPL", "BAIRRO", "FONE", "FAX", "EMAIL"});
    rows.add({"0005", label(e.LBLFANTASIA), stripped(e.LBLCEP), label(e.LBLENDERECO), label(e.LBLNUMERO),
              label(e.LBLCOMPLEMENTO), label(e.LBLBAIRRO), label(e.LBLFONE), label(e.LBLFAX),
              label(e.LBLEMAIL)});
    insertAll(sped, {&rows});
}

void GRAVAR_SPED_FISCAL_BLOCO0_0015(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    const db::RecordSet src = veldrano.query(
        QStringLiteral("SELECT UF_ST, IE_ST FROM sis_rs_empresa_fiscal_st WHERE SIT_REG = 'E' AND cRS = ? "
                       "ORDER BY UF_ST, IE_ST, IDst"),
        {in.companyCode});
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0015"), {"REG", "UF_ST", "IE_ST"});
    for (int r = 0; r < src.size(); ++r) {
        const Field& ie = src.field(r, QStringLiteral("IE_ST"));
        rows.add(
            {"0015", src.field(r, QStringLiteral("UF_ST")), ie ? Param(REMOVER_PONTUACAO(*ie)) : Param()});
    }
    insertAll(sped, {&rows});
}

void GRAVAR_SPED_FISCAL_BLOCO0_0100(db::Connection&, db::Connection& sped, const GenerationInput& in) {
    const AccountantLabels& a = in.accountant;
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0100"),
                    {"REG", "NOME", "CPF", "CRC", "CNPJ", "CEP", "END", "NUM", "COMPL", "BAIRRO", "FONE",
                     "FAX", "EMAIL", "COD_MUN"});
    rows.add({"0100", label(a.LBLCONTABILISTA), stripped(a.LBLCPF_CONTADOR), label(a.LBLCRC),
              stripped(a.LBLCNPJ_CONTABILIDADE), stripped(a.LBLCEP_CONTADOR), label(a.LBLENDERECO_CONTADOR),
              label(a.LBLNRCONTADOR), label(a.LBLCOMPLCONTADOR), label(a.LBLBAIRRO_CONTADOR),
              label(a.LBLFONECONTADOR), label(a.LBLFAXCONTADOR), label(a.LBLEMAILCONTADOR),
              label(a.LBLcMun_Contador)});
    insertAll(sped, {&rows});
}

void GRAVAR_SPED_FISCAL_BLOCO0_0150(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    const Block0Options& options = in.block0;
    const QStringList columns = {"COD_PART", "NOME",    "COD_PAIS", "CNPJ", "CPF",   "IE",
                                 "COD_MUN",  "SUFRAMA", "END",      "NUM",  "COMPL", "BAIRRO"};
    const db::RecordSet src = veldrano.query(
        QStringLiteral(
            "SELECT A.cPART, B.COD_PART, B.NOME, B.COD_PAIS, B.CNPJ, B.CPF, B.IE, B.COD_MUN, B.SUFRAMA, "
            "B.`END`, B.NUM, B.COMPL, B.BAIRRO FROM FISCAL_ARQLF A "
            "LEFT JOIN sis_rs_participante B ON B.cPart = A.cPART WHERE ") +
            kLive + QStringLiteral(" ORDER BY A.NR_FISCAL, B.IDpart"),
        {in.nAEF});
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0150"), QStringList{"REG"} + columns);
    // The document's participant code is looked up among the staged participant records' codes,
    // so a participant whose record is missing (or carries another code) is staged once per
    // document; the writer leaves out a row without a code.
    StagedKeys staged;
    for (int r = 0; r < src.size(); ++r) {
        const Field& part = src.field(r, QStringLiteral("cPART"));
        if ((!part && options.leaveOutRowsWithoutKey) || staged.contains(part)) continue;
        db::Params row{"0150"};
        for (const QString& c : columns) row.push_back(src.field(r, c));
        rows.add(row);
        staged.add(src.field(r, QStringLiteral("COD_PART")));
    }
    insertAll(sped, {&rows});
}

void GRAVAR_SPED_FISCAL_BLOCO0_0175(db::Connection& veldrano, db::Connection& sped, const GenerationInput&) {
    // A change without a participant code belongs to no participant line: it is not staged.
    const db::RecordSet src = veldrano.query(
        QStringLiteral("SELECT cPart, DT_ALT, NR_CAMPO, CONT_ANT FROM sis_rs_participante_alterado "
                       "WHERE SIT_REG = 'E' AND cPart IS NOT NULL ORDER BY cPart, DT_ALT, IDalt"));
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0175"),
                    {"REG", "COD_PART", "DT_ALT", "NR_CAMPO", "CONT_ANT"});
    StagedKeys staged;
    for (int r = 0; r < src.size(); ++r) {
        const Field& part = src.field(r, QStringLiteral("cPart"));
        if (!staged.addIfNew(part)) continue;
        rows.add({"0175", part, src.field(r, QStringLiteral("DT_ALT")),
                  src.field(r, QStringLiteral("NR_CAMPO")), src.field(r, QStringLiteral("CONT_ANT"))});
    }
    insertAll(sped, {&rows});
}

void GRAVAR_SPED_FISCAL_BLOCO0_0190(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    const Block0Options& options = in.block0;
    const db::RecordSet src = veldrano.query(
        // Only the first item of each unit (as exact text, so no unit the key comparison tells apart
        // is lost) and the items without unit can stage a row: the server leaves out the rest.
        QStringLiteral("SELECT X.uTRIB, R1.NOME_uTRIBUTARIA FROM (SELECT A.NR_FISCAL, R.ITEM, R.IDpRnf, "
                       "R.uTRIB, R.CODPROD, ROW_NUMBER() OVER (PARTITION BY CAST(R.uTRIB AS BINARY) "
                       "ORDER BY A.NR_FISCAL, R.ITEM, R.IDpRnf) AS n FROM FISCAL_ARQLF A "
                       "LEFT JOIN fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL WHERE ") +
            kLive +
            QStringLiteral(") X LEFT JOIN SIS_PRODUTO P ON P.CODPROD = X.CODPROD "
                           "LEFT JOIN fiscalztr_unidade_tributaria R1 ON R1.IduTrib = P.IDuTRIB "
                           "WHERE X.n = 1 OR X.uTRIB IS NULL ORDER BY X.NR_FISCAL, X.ITEM, X.IDpRnf"),
        {in.nAEF});
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0190"), {"REG", "UNID", "DESCR"});
    StagedKeys staged;
    for (int r = 0; r < src.size(); ++r) {
        const Field& unit = src.field(r, QStringLiteral("uTRIB"));
        if ((!unit && options.leaveOutRowsWithoutKey) || !staged.addIfNew(unit)) continue;
        rows.add({"0190", unit, src.field(r, QStringLiteral("NOME_uTRIBUTARIA"))});
    }
    insertAll(sped, {&rows});
}

void GRAVAR_SPED_FISCAL_BLOCO0_0200(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    const Block0Options& options = in.block0;
    const db::RecordSet src = veldrano.query(
        QStringLiteral("SELECT R.CODPROD, R.xProd, R.cEANTrib, R.uTRIB, R.NCM, R.EXTIPI, R.GENERO, R.pICMS, "
                       "COALESCE(R.CEST, P.CEST) AS CEST, P.CODIGO, "
                       "P1.COD_ANT_ITEM, P1.DESCR_ANT_ITEM, P1.DT_INI, P1.DT_FIN, P2.QTD_COMP, P2.pPERDA, "
                       "PS.COD_LST, R1.TITEN "
                       // An item stages a row only when it is the first of its product (for the
                       // item and its former code, fuel code and consumption) or the first of its
                       // product and item type (for the consumption), or when it has no product
                       // or no product code: the server leaves out the rest.
                       "FROM (SELECT A.NR_FISCAL, R.IDpRnf, R.CODPROD, ROW_NUMBER() OVER (PARTITION BY "
                       "R.CODPROD, R.IdTiten ORDER BY A.NR_FISCAL, R.ITEM, R.IDpRnf) AS n "
                       "FROM FISCAL_ARQLF A "
                       "LEFT JOIN fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL WHERE ") +
            kLive +
            QStringLiteral(
                ") F LEFT JOIN fiscal_arqlf_relnota R ON R.IDpRnf = F.IDpRnf "
                "LEFT JOIN SIS_PRODUTO P ON P.CODPROD = R.CODPROD "
                "LEFT JOIN sis_produto_altcodigo P1 ON P1.CODPROD = R.CODPROD "
                "LEFT JOIN sis_produto_estoque_csmoespecifico P2 ON P2.CODPROD = R.CODPROD "
                "LEFT JOIN sis_produto_servico PS ON PS.CODPROD = R.CODPROD "
                "LEFT JOIN fiscalztr_sped_tipoitem R1 ON R1.IdTITEN = R.IdTiten "
                "WHERE F.n = 1 OR F.CODPROD IS NULL OR P.CODIGO IS NULL "
                "ORDER BY F.NR_FISCAL, R.ITEM, R.IDpRnf, P1.DT_INI, P1.IDalt, P2.IDcsmo, PS.IDserv"),
        {in.nAEF});

    // The fuel codes by item code, read once (the first live row of an item decides), compared as
    // the server compares keys.
    std::map<QString, QString> fuel;
    const bool fuelCodesStaged = options.fuelCodes && in.segments.combustivel;
    if (fuelCodesStaged) {
        const db::RecordSet f = veldrano.query(
            QStringLiteral("SELECT COD_ITEM, COD_COMB FROM sis_produto_codcombustivel WHERE SIT_REG = 'E' "
                           "AND COD_ITEM IS NOT NULL AND COD_COMB IS NOT NULL ORDER BY COD_ITEM, IDcomb"));
        StagedKeys seen;
        for (int r = 0; r < f.size(); ++r) {
            const QString item = f.text(r, QStringLiteral("COD_ITEM"));
            if (seen.addIfNew(item)) fuel.emplace(comparableKey(item), f.text(r, QStringLiteral("COD_COMB")));
        }
    }

    StagedRows items(
        QStringLiteral("sped_fiscal_bloco0_0200"),
        {"REG", "IDpMerc", "CODPROD", "COD_ITEM", "DESCR_ITEM", "COD_BARRA", "COD_ANT_ITEM", "UNID_INV",
         "TIPO_ITEM", "COD_NCM", "EX_IPI", "COD_GEN", "COD_LST", "ALIQ_ICMS", "CEST"});
    StagedRows formerCodes(QStringLiteral("sped_fiscal_bloco0_0205"),
                           {"REG", "CODPROD", "DESCR_ANT_ITEM", "DT_INI", "DT_FIN", "COD_ANT_ITEM"});
    StagedRows fuelCodes(QStringLiteral("sped_fiscal_bloco0_0206"), {"REG", "CODPROD", "COD_COMB"});
    StagedRows consumption(QStringLiteral("sped_fiscal_bloco0_0210"),
                           {"REG", "CODPROD", "COD_ITEM_COMP", "QTD_COMP", "PERDA"});
    StagedKeys stagedItems, stagedFormer, stagedFuel, stagedConsumption;
    qint64 idpMerc = 0;
    auto col = [&src](int r, const char* name) -> const Field& {
        return src.field(r, QString::fromLatin1(name));
    };
    for (int r = 0; r < src.size(); ++r) {
        const Field& codprod = col(r, "CODPROD");
        const Field& code = col(r, "CODIGO");
        const Field& itemKey = options.itemKey == Block0Options::ItemKey::COD_ITEM ? code : codprod;
        if (!(options.leaveOutRowsWithoutKey && !itemKey) && stagedItems.addIfNew(itemKey))
            items.add({"0200", ++idpMerc, codprod, code, col(r, "xProd"), col(r, "cEANTrib"),
                       col(r, "COD_ANT_ITEM"), col(r, "uTRIB"), col(r, "TITEN"), col(r, "NCM"),
                       col(r, "EXTIPI"), col(r, "GENERO"), col(r, "COD_LST"), col(r, "pICMS"),
                       col(r, "CEST")});

        if (col(r, "COD_ANT_ITEM") && col(r, "DESCR_ANT_ITEM") && col(r, "DT_INI") && col(r, "DT_FIN") &&
            stagedFormer.addIfNew(codprod))
            formerCodes.add({"0205", codprod, col(r, "DESCR_ANT_ITEM"), displayDate(col(r, "DT_INI")),
                             displayDate(col(r, "DT_FIN")), col(r, "COD_ANT_ITEM")});

        if (fuelCodesStaged && code) {
            const auto it = fuel.find(comparableKey(*code));
            if (it != fuel.end() && stagedFuel.addIfNew(it->second))
                fuelCodes.add({"0206", codprod, it->second});
        }

        const QString type = col(r, "TITEN").value_or(QString());
        if ((type == QLatin1String("01") || type == QLatin1String("10")) && col(r, "QTD_COMP") &&
            col(r, "pPERDA") && stagedConsumption.addIfNew(codprod))
            consumption.add({"0210", codprod, code && !code->isEmpty() ? Param(*code) : Param(),
                             col(r, "QTD_COMP"), col(r, "pPERDA")});
    }
    // The details are procedures of their own, each under its own handler.
    db::Transaction tx(sped);
    items.insertInto(sped);
    callProcedure(in, "GRAVAR_SPED_FISCAL_BLOCO0_0205", [&] { formerCodes.insertInto(sped); });
    if (fuelCodesStaged)
        callProcedure(in, "GRAVAR_SPED_FISCAL_BLOCO0_0206", [&] { fuelCodes.insertInto(sped); });
    callProcedure(in, "GRAVAR_SPED_FISCAL_BLOCO0_0210", [&] { consumption.insertInto(sped); });
    tx.commit();
}

void GRAVAR_SPED_FISCAL_BLOCO0_0300(db::Connection&, db::Connection&, const GenerationInput&) {}

namespace {

// The three document-based code registers: one row per key of the period's live documents.
void stageDocumentCodes(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                        const QString& table, const QStringList& columns, const QString& select,
                        const char* keyColumn, const char* textColumn, const QString& reg) {
    const db::RecordSet src = veldrano.query(select, {in.nAEF});
    StagedRows rows(table, QStringList{"REG"} + columns);
    StagedKeys staged;
    for (int r = 0; r < src.size(); ++r) {
        const Field& key = src.field(r, QString::fromLatin1(keyColumn));
        if (!key || !staged.addIfNew(key)) continue;
        rows.add({reg, key, src.field(r, QString::fromLatin1(textColumn))});
    }
    insertAll(sped, {&rows});
}

}  // namespace

void GRAVAR_SPED_FISCAL_NATUREZAOP(db::Connection& veldrano, db::Connection& sped,
                                   const GenerationInput& in) {
    stageDocumentCodes(veldrano, sped, in, QStringLiteral("sped_fiscal_bloco0_0400"),
                       {"COD_NAT", "DESCR_NAT"},
                       QStringLiteral("SELECT A.CNOP, B.NATUREZA_OPERACAO FROM FISCAL_ARQLF A "
                                      "LEFT JOIN fiscalztr_natoperacao B ON B.CNOP = A.CNOP WHERE ") +
                           kLive + QStringLiteral(" ORDER BY A.NR_FISCAL, B.IDNATOP"),
                       "CNOP", "NATUREZA_OPERACAO", QStringLiteral("0400"));
}

void GRAVAR_SPED_FISCAL_BLOCO0_0450(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    stageDocumentCodes(veldrano, sped, in, QStringLiteral("sped_fiscal_bloco0_0450"), {"COD_INF", "TXT"},
                       QStringLiteral("SELECT B.cDAF, C.DADOS_ADFISCO FROM FISCAL_ARQLF A "
                                      "LEFT JOIN fiscal_arqlf_dadosad B ON B.NR_FISCAL = A.NR_FISCAL "
                                      "LEFT JOIN fiscal_rf_dadosad_fisco C ON C.cDAF = B.cDAF WHERE ") +
                           kLive + QStringLiteral(" ORDER BY A.NR_FISCAL, B.IDdad"),
                       "cDAF", "DADOS_ADFISCO", QStringLiteral("0450"));
}

void GRAVAR_SPED_FISCAL_BLOCO0_0460(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    stageDocumentCodes(
        veldrano, sped, in, QStringLiteral("sped_fiscal_bloco0_0460"), {"COD_OBS", "TXT"},
        QStringLiteral("SELECT A.NR_FISCAL, B.infAdCpl FROM FISCAL_ARQLF A "
                       "LEFT JOIN fiscal_arqlf_dadosad B ON B.NR_FISCAL = A.NR_FISCAL WHERE ") +
            kLive + QStringLiteral(" ORDER BY A.NR_FISCAL, B.IDdad"),
        "NR_FISCAL", "infAdCpl", QStringLiteral("0460"));
}

namespace {

void stageAll(db::Connection& veldrano, db::Connection& sped, const QString& table,
              const QStringList& columns, const QString& source, const QString& order, const QString& reg) {
    const db::RecordSet src =
        veldrano.query(QStringLiteral("SELECT %1 FROM %2 WHERE SIT_REG = 'E' ORDER BY %3")
                           .arg(columns.join(QStringLiteral(", ")), source, order));
    StagedRows rows(table, QStringList{"REG"} + columns);
    for (int r = 0; r < src.size(); ++r) {
        db::Params row{reg};
        for (const QString& c : columns) row.push_back(src.field(r, c));
        rows.add(row);
    }
    insertAll(sped, {&rows});
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCO0_0500(db::Connection& veldrano, db::Connection& sped, const GenerationInput&) {
    stageAll(veldrano, sped, QStringLiteral("sped_fiscal_bloco0_0500"),
             {"DT_ALT", "COD_NAT_CC", "IND_CTA", "NIVEL", "COD_CTA", "NOME_CTA"},
             QStringLiteral("contab_plano_contas"), QStringLiteral("COD_CTA, IDcta"), QStringLiteral("0500"));
}

void GRAVAR_SPED_FISCAL_BLOCO0_0600(db::Connection& veldrano, db::Connection& sped, const GenerationInput&) {
    stageAll(veldrano, sped, QStringLiteral("sped_fiscal_bloco0_0600"), {"DT_ALT", "COD_CCUS", "CCUS"},
             QStringLiteral("contab_plano_contas_cc"), QStringLiteral("COD_CCUS, IDccus"),
             QStringLiteral("0600"));
}

const std::vector<StagingStep>& block0StagingSteps() {
#define STEP(routine)     \
    StagingStep {         \
#routine, routine \
    }
    static const std::vector<StagingStep> steps = {
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0000), STEP(GRAVAR_SPED_FISCAL_BLOCO0_0001),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0005), STEP(GRAVAR_SPED_FISCAL_BLOCO0_0015),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0100), STEP(GRAVAR_SPED_FISCAL_BLOCO0_0150),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0175), STEP(GRAVAR_SPED_FISCAL_BLOCO0_0190),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0200), STEP(GRAVAR_SPED_FISCAL_BLOCO0_0300),
        STEP(GRAVAR_SPED_FISCAL_NATUREZAOP),  STEP(GRAVAR_SPED_FISCAL_BLOCO0_0450),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0460), STEP(GRAVAR_SPED_FISCAL_BLOCO0_0500),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0600),
    };
#undef STEP
    return steps;
}

}  // namespace vel::sped
