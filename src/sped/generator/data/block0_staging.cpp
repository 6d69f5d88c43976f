#include "sped/generator/data/block0_staging.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

#include "common/checks.h"
#include "common/db/key_slices.h"
#include "common/decimal.h"
#include "rules/identity_rules.h"
#include "sped/generator/data/document_kinds.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staging_sources.h"
#include "sped/generator/data/staging_tables.h"
#include "sped/generator/data/validation_refusal.h"

namespace vel::sped {

namespace {

using db::Param;
using Field = std::optional<QString>;

// The live documents whose items the file lists (C170), as block C stages them: the regular
// documents of its models with items.
const QString kListedDocuments = QStringLiteral("A.IDmDF IN ") + kModelsWithItems + QStringLiteral(" AND ") +
                                 keepsMoreThanIdentity(QStringLiteral("A.IDsitdf"));

Param label(const QString& text) {
    return db::textOrNull(text);
}

// An empty label gives Null; any other loses its punctuation (and may become an empty text).
Param stripped(const QString& text) {
    return text.isEmpty() ? Param() : Param(REMOVER_PONTUACAO(text));
}

// A CPF or CNPJ: its punctuation and blanks removed, and an alphanumeric CNPJ's letters in capitals,
// as the identities' check reads it.
Param federal(const QString& text) {
    return text.isEmpty() ? Param() : Param(identity::federalDigits(text));
}

Param registration(const QString& text) {
    return text.isEmpty() ? Param() : Param(identity::registrationDigits(text));
}

Param displayDate(const QDate& d) {
    return d.isValid() ? Param(FORMATAR_DATA(d)) : Param();
}

void insertAll(db::Connection& sped, std::initializer_list<const StagedRows*> tables) {
    StepTransaction tx(sped);
    for (const StagedRows* t : tables) t->insertInto(sped);
    tx.commit();
}

// A step whose rows one selection gives (see StagingSources::stage()), in a transaction of its own.
void stageSelection(db::Connection& veldrano, db::Connection& sped, const QString& table,
                    const QStringList& columns, const QString& select, const db::Params& params = {}) {
    StepTransaction tx(sped);
    StagingSources(veldrano, sped).stage(table, columns, select, params);
    tx.commit();
}

// The rows without key (`key` Null) that a generator stages each time, as a condition to add to
// "first of its key": none when it leaves them out.
QString orWithoutKey(const Block0Options& options, const QString& key) {
    return options.leaveOutRowsWithoutKey ? QString()
                                          : QStringLiteral(" OR ") + key + QStringLiteral(" IS NULL");
}

// The period's item lines that can stage a row, as F (NR_FISCAL, IDpRnf): the first line of each
// `key` (columns of the items, compared as the server compares them) in the run's order (document,
// item number, item key), and every line that `keepLine` (a condition on R) or `keepKey` (a
// condition on the key's values G.k0, G.k1, ...) names, with the documents without items (IDpRnf
// Null), whose R is all Null. Only the lines that pass `where` (a condition on R) count.
// `keepLine` and `where` look at the key's columns alone, so that a key's lines are all kept or all
// grouped, and all count or none. `where` holds for no document without items: it leaves the
// grouped read an inner join, which still reads the documents first, as the outer one must. Left
// free, the server may read the items first (every item of every period) whenever its estimates of
// the two orders come close, as they do on a table that holds one period.
//
// One grouped read of the period's items, in the order of their index by document, gives each key
// its first document and each line `keepLine` keeps a group of its own; only that document's few
// items are then read again to find the key's first. Numbering every item of the period to keep a
// few would sort them all into a temporary table. `keepKey` is asked once per key of the grouped
// read, not of each of its lines; the lines of a key it keeps are read again by their key alone, so
// the selection then takes the period twice: for the grouped read and for those lines.
QString firstItems(const QStringList& key, const QString& keepLine, const QString& where,
                   const QString& keepKey = QString()) {
    QStringList columns, names, groups, sameKey, sameKeyOfLine;
    for (int i = 0; i < key.size(); ++i) {
        const QString g = QStringLiteral("k") + QString::number(i);
        const auto keyed = [&](const char* form) {
            return SqlText(form).set({{"c", key[i]}, {"g", g}}).text();
        };
        columns << keyed("R.{c} AS {g}");
        names << g;
        groups << QStringLiteral("G.") + g;
        sameKey << keyed("R.{c} <=> G.{g}");
        sameKeyOfLine << keyed("E.{c} <=> G.{g}");
    }
    const QString grouped =
        SqlText(
            "(SELECT {columns}, CASE WHEN {keepLine} THEN A.NR_FISCAL END AS dn, CASE WHEN {keepLine} THEN "
            "R.IDpRnf END AS i, MIN(A.NR_FISCAL) AS d FROM {b}FISCAL_ARQLF A {join} "
            "{b}fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL WHERE {live}{where} GROUP BY {names}, "
            "dn, i) G ")
            .set({{"columns", columns.join(QStringLiteral(", "))},
                  {"keepLine", keepLine},
                  {"join", where.isEmpty() ? QStringLiteral("LEFT JOIN") : QStringLiteral("STRAIGHT_JOIN")},
                  {"live", kLive},
                  {"where", where},
                  {"names", names.join(QStringLiteral(", "))}})
            .raw();
    const QString firstOfKey = SqlText("R.NR_FISCAL = G.d AND (G.dn IS NULL AND {sameKey} OR R.IDpRnf = G.i)")
                                   .set("sameKey", sameKey.join(QStringLiteral(" AND ")))
                                   .text();
    if (keepKey.isEmpty())
        return SqlText(
                   "(SELECT H.NR_FISCAL, H.IDpRnf FROM (SELECT G.d AS NR_FISCAL, R.IDpRnf, ROW_NUMBER() OVER "
                   "(PARTITION BY {groups}, G.dn, G.i ORDER BY R.ITEM, R.IDpRnf) AS k FROM {grouped}"
                   "LEFT JOIN {b}fiscal_arqlf_relnota R ON {firstOfKey}) H WHERE H.k = 1) F ")
            .set({{"groups", groups.join(QStringLiteral(", "))},
                  {"grouped", grouped},
                  {"firstOfKey", firstOfKey}})
            .raw();
    // A kept key's lines (E, of its live documents EA) each make a row of their own; the server asks
    // the join's condition on G before it reads them, so the other keys read none.
    const QString keptKey = SqlText("G.dn IS NULL AND ({keepKey})").set("keepKey", keepKey).raw();
    return SqlText(
               "(SELECT H.NR_FISCAL, H.IDpRnf FROM (SELECT COALESCE(EA.NR_FISCAL, G.d) AS NR_FISCAL, "
               "COALESCE(E.IDpRnf, R.IDpRnf) AS IDpRnf, ROW_NUMBER() OVER (PARTITION BY {groups}, G.dn, G.i, "
               "E.IDpRnf ORDER BY R.ITEM, R.IDpRnf) AS k FROM {grouped}LEFT JOIN {b}fiscal_arqlf_relnota R "
               "ON NOT ({keptKey}) AND {firstOfKey} LEFT JOIN ({b}fiscal_arqlf_relnota E JOIN "
               "{b}FISCAL_ARQLF EA ON EA.NR_FISCAL = E.NR_FISCAL AND {liveLine}) ON {keptKey} AND "
               "{sameKeyOfLine}) H WHERE H.k = 1) F ")
        .set({{"groups", groups.join(QStringLiteral(", "))},
              {"grouped", grouped},
              {"keptKey", keptKey},
              {"firstOfKey", firstOfKey},
              {"liveLine", liveRow("EA")},
              {"sameKeyOfLine", sameKeyOfLine.join(QStringLiteral(" AND "))}})
        .raw();
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCO0_0000(db::Connection&, db::Connection& sped, const GenerationInput& in) {
    const EntityLabels& e = in.entity;
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0000"),
                    {"REG", "COD_VER", "COD_FIN", "DT_INI", "DT_FIN", "NOME", "CNPJ", "CPF", "UF", "IE",
                     "COD_MUN", "IM", "SUFRAMA", "IND_PERFIL", "IND_ATIV"});
    rows.add({"0000", label(in.LBLVERSAO), label(in.LBLFINALIDADE), displayDate(in.DT_INI),
              displayDate(in.DT_FIN), label(e.LBLRAZAOSOCIAL), federal(e.LBLCNPJ), federal(e.LBLCPF),
              label(e.LBLUF), registration(e.LBLIE), label(e.LBLCMUN), label(e.LBLINSCRMUNICIPAL),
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
    const db::RecordSet src =
        StagingSources(veldrano, sped)
            .read(QStringLiteral(
                      "SELECT UF_ST, IE_ST FROM {b}sis_rs_empresa_fiscal_st WHERE SIT_REG = 'E' AND cRS = ? "
                      "ORDER BY UF_ST, IE_ST, IDst"),
                  {in.companyCode});
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0015"), {"REG", "UF_ST", "IE_ST"});
    for (int r = 0; r < src.size(); ++r) {
        const Field& ie = src.field(r, QStringLiteral("IE_ST"));
        rows.add({"0015", src.field(r, QStringLiteral("UF_ST")),
                  ie ? Param(identity::registrationDigits(*ie)) : Param()});
    }
    insertAll(sped, {&rows});
}

void GRAVAR_SPED_FISCAL_BLOCO0_0100(db::Connection&, db::Connection& sped, const GenerationInput& in) {
    const AccountantLabels& a = in.accountant;
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0100"),
                    {"REG", "NOME", "CPF", "CRC", "CNPJ", "CEP", "END", "NUM", "COMPL", "BAIRRO", "FONE",
                     "FAX", "EMAIL", "COD_MUN"});
    rows.add({"0100", label(a.LBLCONTABILISTA), federal(a.LBLCPF_CONTADOR), label(a.LBLCRC),
              federal(a.LBLCNPJ_CONTABILIDADE), stripped(a.LBLCEP_CONTADOR), label(a.LBLENDERECO_CONTADOR),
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
    QStringList fields;
    for (const QString& c : columns) fields << QStringLiteral("B.") + db::quoteIdentifier(c);
    // The document's participant code is looked up among the staged participant records' codes,
    // so a participant whose record is missing (or carries another code) is staged once per
    // document; the writer leaves out a row without a code.
    //
    // The server decides it when no record stands between two codes: a row is staged unless an
    // earlier row's record carries its document's code (that earlier row is then staged itself).
    // A record carrying another participant's code, on a row left out, could hide that code
    // where the run would not: such a period takes the look-up in order, in the program.
    //
    // Both are asked of grouped reads, not of every document numbered in order: the period's
    // documents by participant code (D: the first and last document of each code, as the server
    // compares codes), and from them the first row (document fa, then record fb) whose record
    // carries each code (M).
    const QString codes = QStringLiteral(
                              "(SELECT A.cPART AS p, MIN(A.NR_FISCAL) AS fa, MAX(A.NR_FISCAL) AS la FROM "
                              "{b}FISCAL_ARQLF A WHERE A.cPART IS NOT NULL AND ") +
                          kLive + QStringLiteral(" GROUP BY A.cPART) D ");
    const QString firstOfCode =
        QStringLiteral(
            "(SELECT M1.c, M1.fa, MIN(B.IDpart) AS fb FROM (SELECT B.COD_PART AS c, MIN(D.fa) AS fa "
            "FROM ") +
        codes +
        QStringLiteral(
            "JOIN {b}sis_rs_participante B ON B.cPart = D.p WHERE B.COD_PART IS NOT NULL GROUP BY "
            "B.COD_PART) M1 JOIN {b}FISCAL_ARQLF A ON A.NR_FISCAL = M1.fa JOIN "
            "{b}sis_rs_participante B ON B.cPart = A.cPART AND B.COD_PART = M1.c GROUP BY M1.c, "
            "M1.fa) M ");
    const db::Params twice{in.nAEF, in.nAEF};
    StagingSources sources(veldrano, sped);
    // A record whose code is not its participant's, on a row left out: one of its participant's
    // documents comes after that code's first row.
    if (sources
            .read(QStringLiteral("SELECT 1 FROM {b}sis_rs_participante B JOIN ") + codes +
                      QStringLiteral("ON D.p = B.cPart JOIN ") + firstOfCode +
                      QStringLiteral("ON M.c = B.cPart WHERE B.COD_PART <> B.cPart AND (D.la > M.fa OR "
                                     "D.la = M.fa AND B.IDpart > M.fb) LIMIT 1"),
                  twice)
            .empty()) {
        // The row's document against its code's first row is asked before its records are read.
        stageSelection(
            veldrano, sped, QStringLiteral("sped_fiscal_bloco0_0150"), QStringList{"REG"} + columns,
            QStringLiteral("SELECT '0150', ") + fields.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM {b}FISCAL_ARQLF A LEFT JOIN ") + firstOfCode +
                QStringLiteral("ON M.c = A.cPART LEFT JOIN {b}sis_rs_participante B ON B.cPart = A.cPART "
                               "WHERE ") +
                kLive +
                (options.leaveOutRowsWithoutKey ? QStringLiteral(" AND A.cPART IS NOT NULL") : QString()) +
                QStringLiteral(" AND (M.c IS NULL OR A.NR_FISCAL <= M.fa) AND (M.c IS NULL OR A.NR_FISCAL < "
                               "M.fa OR B.IDpart <= M.fb) ORDER BY A.NR_FISCAL, B.IDpart"),
            twice);
        return;
    }
    const db::RecordSet src = sources.read(
        SqlText("SELECT A.cPART, {fields} FROM {b}FISCAL_ARQLF A LEFT JOIN {b}sis_rs_participante B "
                "ON B.cPart = A.cPART WHERE {live} ORDER BY A.NR_FISCAL, B.IDpart")
            .set({{"fields", fields.join(QStringLiteral(", "))}, {"live", kLive}})
            .raw(),
        {in.nAEF});
    StagedRows rows0150(QStringLiteral("sped_fiscal_bloco0_0150"), QStringList{"REG"} + columns);
    StagedKeys stagedCodes;
    for (int r = 0; r < src.size(); ++r) {
        const Field& part = src.field(r, QStringLiteral("cPART"));
        if ((!part && options.leaveOutRowsWithoutKey) || stagedCodes.contains(part)) continue;
        db::Params row{"0150"};
        for (const QString& c : columns) row.push_back(src.field(r, c));
        rows0150.add(row);
        stagedCodes.add(src.field(r, QStringLiteral("COD_PART")));
    }
    insertAll(sped, {&rows0150});
}

void GRAVAR_SPED_FISCAL_BLOCO0_0175(db::Connection& veldrano, db::Connection& sped, const GenerationInput&) {
    // A change without a participant code belongs to no participant line: it is not staged.
    stageSelection(
        veldrano, sped, QStringLiteral("sped_fiscal_bloco0_0175"),
        {"REG", "COD_PART", "DT_ALT", "NR_CAMPO", "CONT_ANT"},
        QStringLiteral("SELECT '0175', X.cPart, X.DT_ALT, X.NR_CAMPO, X.CONT_ANT FROM (SELECT cPart, "
                       "DT_ALT, NR_CAMPO, CONT_ANT, IDalt, ROW_NUMBER() OVER (PARTITION BY cPart ORDER "
                       "BY DT_ALT, IDalt) AS k FROM {b}sis_rs_participante_alterado WHERE SIT_REG = 'E' "
                       "AND cPart IS NOT NULL) X WHERE X.k = 1 ORDER BY X.cPart, X.DT_ALT, X.IDalt"));
}

void GRAVAR_SPED_FISCAL_BLOCO0_0190(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    // The first item of each unit, and each item without unit. Each unit is described by its own
    // register row (the first of its code that has a name, the item's product's own first): a line
    // in boxes of a product kept in units is a box, not a unit.
    const QString withUnit =
        in.block0.leaveOutRowsWithoutKey ? QStringLiteral(" AND R.uTRIB IS NOT NULL") : QString();
    StepTransaction tx(sped);
    const StagingSources sources(veldrano, sped);
    const QStringList columns{"REG", "UNID", "DESCR"};
    sources.stage(
        QStringLiteral("sped_fiscal_bloco0_0190"), columns,
        QStringLiteral(
            "SELECT '0190', R.uTRIB, (SELECT T.NOME_uTRIBUTARIA FROM {b}fiscalztr_unidade_tributaria T "
            "WHERE T.uTRIB = R.uTRIB AND TRIM(T.NOME_uTRIBUTARIA) <> '' ORDER BY COALESCE(T.IduTrib "
            "<> P.IDuTRIB, 1), T.IduTrib LIMIT 1) FROM ") +
            firstItems({QStringLiteral("uTRIB")}, QStringLiteral("R.uTRIB IS NULL"), withUnit) +
            QStringLiteral("LEFT JOIN {b}fiscal_arqlf_relnota R ON R.IDpRnf = F.IDpRnf "
                           "LEFT JOIN {b}SIS_PRODUTO P ON P.CODPROD = R.CODPROD "
                           "ORDER BY F.NR_FISCAL, R.ITEM, R.IDpRnf"),
        {in.nAEF});
    // The stock unit of an item (0200 UNID_INV) is its product's registered unit, which its lines
    // may all leave out (a product kept in units, bought and sold in boxes): those units follow, each
    // once, in the order of their codes.
    sources.stage(
        QStringLiteral("sped_fiscal_bloco0_0190"), columns,
        QStringLiteral(
            "SELECT '0190', Y.uTRIB, Y.NOME_uTRIBUTARIA FROM (SELECT U.uTRIB, U.NOME_uTRIBUTARIA, U.IduTrib, "
            "ROW_NUMBER() OVER (PARTITION BY U.uTRIB ORDER BY TRIM(U.NOME_uTRIBUTARIA) <> '' DESC, "
            "U.IduTrib) AS k FROM (SELECT DISTINCT P.IDuTRIB FROM {b}FISCAL_ARQLF A JOIN "
            "{b}fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL JOIN {b}SIS_PRODUTO P ON P.CODPROD = "
            "R.CODPROD WHERE P.IDuTRIB IS NOT NULL AND ") +
            kLive +
            QStringLiteral(
                ") X JOIN {b}fiscalztr_unidade_tributaria U ON U.IduTrib = X.IDuTRIB WHERE "
                "TRIM(U.uTRIB) <> '' AND NOT EXISTS (SELECT 1 FROM {b}FISCAL_ARQLF A JOIN "
                "{b}fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL WHERE R.uTRIB = U.uTRIB AND ") +
            kLive + QStringLiteral(")) Y WHERE Y.k = 1 ORDER BY Y.uTRIB, Y.IduTrib"),
        {in.nAEF, in.nAEF});
    tx.commit();
}

namespace {

bool addIfNew(QSet<QString>& keys, const QString& key) {
    if (keys.contains(key)) return false;
    keys.insert(key);
    return true;
}

// 0220: for each item the file names, the units other than its stock unit (0200 UNID_INV) in
// which the lines the file lists (C170: the regular documents of models 1, 3, 4 and 55) carry it,
// each once, with the factor of the conversion register (fiscalztr_unidade_conversao: FCUN of
// UNID_CONV in the stock unit IDuTRIB, of its live rows) and the least of the bar codes its lines
// give in that unit (COD_BARRA). A unit without a conversion is staged without factor, and one whose
// live conversions give several factors once with each: the step's check refuses either by name.
// The items are read as this step staged them, on its own transaction.
void stageConversions(const StagingSources& sources, db::Connection& sped, const GenerationInput& in) {
    const db::RecordSet items =
        sped.query(QStringLiteral("SELECT CODPROD, COD_ITEM, UNID_INV FROM sped_fiscal_bloco0_0200 WHERE "
                                  "TRIM(COD_ITEM) <> '' AND TRIM(UNID_INV) <> '' ORDER BY ID_SPED"));
    if (items.empty()) return;
    const bool byCode = in.block0.itemKey == Block0Options::ItemKey::COD_ITEM;
    QHash<QString, int> itemOf;
    for (int r = 0; r < items.size(); ++r) {
        const Field& key = items.field(r, byCode ? QStringLiteral("COD_ITEM") : QStringLiteral("CODPROD"));
        if (key && !itemOf.contains(comparableKey(*key))) itemOf.insert(comparableKey(*key), r);
    }
    // Only the lines in a unit other than their product's registered unit (or of a product without
    // one) can differ from their item's stock unit. The period's lines are grouped by product and
    // unit from the items' index alone, and only a group in another unit reads its lines' bar codes:
    // looking up every line's row for them held block 0 back for seconds in a large period.
    const QString listed = kListedDocuments + QStringLiteral(" AND ") + kLive;
    const db::RecordSet lines = sources.read(
        QStringLiteral(
            "SELECT G.CODPROD, P.CODIGO, G.UNID, (SELECT MIN(CASE WHEN R.cEANTrib REGEXP '^[0-9]+$' THEN "
            "R.cEANTrib END) FROM {b}FISCAL_ARQLF A JOIN {b}fiscal_arqlf_relnota R ON R.NR_FISCAL = "
            "A.NR_FISCAL WHERE R.CODPROD = G.CODPROD AND R.uTRIB = G.UNID AND ") +
            listed +
            QStringLiteral(
                ") AS BARRA, G.D FROM (SELECT R.CODPROD, MIN(R.uTRIB) AS UNID, MIN(A.NR_FISCAL) AS D FROM "
                "{b}FISCAL_ARQLF A JOIN {b}fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL WHERE "
                "TRIM(R.uTRIB) <> '' AND ") +
            listed +
            QStringLiteral(
                " GROUP BY R.CODPROD, R.uTRIB) G JOIN {b}SIS_PRODUTO P ON P.CODPROD = G.CODPROD LEFT JOIN "
                "{b}fiscalztr_unidade_tributaria U ON U.IduTrib = P.IDuTRIB WHERE NOT (G.UNID <=> U.uTRIB) "
                "ORDER BY G.D, G.CODPROD, G.UNID"),
        {in.nAEF, in.nAEF});
    struct Conversion {
        int item;
        QString unit;
        Field barCode;
    };
    std::vector<Conversion> needed;
    QSet<QString> seen;
    db::Params units;
    QSet<QString> unitSeen;
    for (int r = 0; r < lines.size(); ++r) {
        const Field& key = lines.field(r, byCode ? QStringLiteral("CODIGO") : QStringLiteral("CODPROD"));
        if (!key) continue;
        const auto item = itemOf.constFind(comparableKey(*key));
        if (item == itemOf.constEnd()) continue;
        const QString unit = lines.text(r, QStringLiteral("UNID"));
        const QString unitKey = comparableKey(unit);
        if (unitKey == comparableKey(items.text(*item, QStringLiteral("UNID_INV")))) continue;
        if (!addIfNew(seen, QString::number(*item) + QLatin1Char('|') + unitKey)) continue;
        needed.push_back({*item, unit, lines.field(r, QStringLiteral("BARRA"))});
        if (addIfNew(unitSeen, unitKey)) units.emplace_back(unit);
    }
    if (needed.empty()) return;
    // A slice of the units at a time: each slice holds every factor of its units, in their order.
    const db::RecordSet conversions = db::readInSlices(units, [&](const db::Params& slice) {
        return sources.read(
            SqlText(
                "SELECT U.uTRIB AS UNID_INV, C.UNID_CONV, C.FCUN FROM {b}fiscalztr_unidade_conversao C "
                "JOIN {b}fiscalztr_unidade_tributaria U ON U.IduTrib = C.IDuTRIB WHERE C.SIT_REG = 'E' AND "
                "C.FCUN > 0 AND C.UNID_CONV IN ({units}) ORDER BY C.IDuTRIB, C.FCUN")
                .set("units", db::placeholders(slice.size()))
                .raw(),
            slice);
    });
    // The factors of each pair of units, each once (the column's exact text), in the order read.
    QHash<QString, std::vector<QString>> factorsOf;
    for (int r = 0; r < conversions.size(); ++r) {
        const QString pair = comparableKey(conversions.text(r, QStringLiteral("UNID_INV"))) +
                             QLatin1Char('|') +
                             comparableKey(conversions.text(r, QStringLiteral("UNID_CONV")));
        const QString factor = conversions.text(r, QStringLiteral("FCUN"));
        std::vector<QString>& factors = factorsOf[pair];
        if (std::find(factors.begin(), factors.end(), factor) == factors.end()) factors.push_back(factor);
    }
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0220"),
                    {"REG", "CODPROD", "UNID_CONV", "FAT_CONV", "COD_BARRA"});
    for (const Conversion& c : needed) {
        const QString pair = comparableKey(items.text(c.item, QStringLiteral("UNID_INV"))) +
                             QLatin1Char('|') + comparableKey(c.unit);
        const std::vector<QString> factors = factorsOf.value(pair);
        if (factors.empty())
            rows.add({"0220", items.field(c.item, QStringLiteral("CODPROD")), c.unit, Param(), c.barCode});
        for (const QString& factor : factors)
            rows.add({"0220", items.field(c.item, QStringLiteral("CODPROD")), c.unit, Param::decimal(factor),
                      c.barCode});
    }
    rows.insertInto(sped);
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCO0_0200(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    const Block0Options& options = in.block0;
    // The item lines that can stage a row, in the run's order (n), each with its product's former
    // codes, specific consumptions and services: the first item of a product and item type (the
    // first of a product, for the item and its former code and fuel code, is among them), and the
    // items without product or product code. A detail reads only the items of the products that
    // have one (`products`: a condition on R), which leaves every product's first item and the
    // order among them as they are. Real item lines seldom carry the SPED item type, and may lack
    // the description or the NCM: the product register completes each one the line lacks. The unit
    // of the stock (UNID_INV) is the product's registered unit, the line's only for a product
    // without one: a first purchase in boxes does not make boxes the stock unit, nor the box's bar
    // code the item's (the product's then, the line's stands for its own unit in 0220). ALIQ_ICMS
    // is the item's rate in internal operations, the product's own: the first line's rate may be an
    // interstate purchase's, and serves only for a product without one.
    auto itemLines = [](const QString& products = QString()) {
        return QStringLiteral(
                   "(SELECT R.CODPROD, CASE WHEN TRIM(R.xProd) <> '' THEN R.xProd ELSE P.NOME_PRODUTO END "
                   "AS xProd, CASE WHEN TRIM(PU.uTRIB) <> '' AND NOT (R.uTRIB <=> PU.uTRIB) THEN "
                   "P.cEanTrib ELSE R.cEANTrib END AS cEANTrib, CASE WHEN TRIM(PU.uTRIB) <> '' THEN PU.uTRIB "
                   "ELSE R.uTRIB END AS uTRIB, CASE WHEN TRIM(R.NCM) <> '' THEN R.NCM ELSE P.NCM END AS "
                   "NCM, R.EXTIPI, R.GENERO, COALESCE(P.ALIQ_ICMS, R.pICMS) AS pICMS, "
                   "COALESCE(R.CEST, P.CEST) AS CEST, P.CODIGO, P1.COD_ANT_ITEM, P1.DESCR_ANT_ITEM, "
                   "P1.DT_INI, "
                   "P1.DT_FIN, P2.QTD_COMP, P2.pPERDA, PS.COD_LST, CASE WHEN TRIM(R1.TITEN) <> '' THEN "
                   "R1.TITEN ELSE R2.TITEN END AS TITEN, ROW_NUMBER() OVER (ORDER BY "
                   "F.NR_FISCAL, R.ITEM, R.IDpRnf, P1.DT_INI, P1.IDalt, P2.IDcsmo, PS.IDserv) AS n FROM ") +
               firstItems({QStringLiteral("CODPROD"), QStringLiteral("IdTiten")},
                          QStringLiteral("R.CODPROD IS NULL"), products,
                          QStringLiteral("G.k0 NOT IN (SELECT CODPROD FROM {b}SIS_PRODUTO WHERE CODIGO IS "
                                         "NOT NULL)")) +
               QStringLiteral(
                   "LEFT JOIN {b}fiscal_arqlf_relnota R ON R.IDpRnf = F.IDpRnf "
                   "LEFT JOIN {b}SIS_PRODUTO P ON P.CODPROD = R.CODPROD "
                   "LEFT JOIN {b}fiscalztr_unidade_tributaria PU ON PU.IduTrib = P.IDuTRIB "
                   "LEFT JOIN {b}sis_produto_altcodigo P1 ON P1.CODPROD = R.CODPROD "
                   "LEFT JOIN {b}sis_produto_estoque_csmoespecifico P2 ON P2.CODPROD = R.CODPROD "
                   "LEFT JOIN {b}sis_produto_servico PS ON PS.CODPROD = R.CODPROD "
                   "LEFT JOIN {b}fiscalztr_sped_tipoitem R1 ON R1.IdTITEN = R.IdTiten "
                   "LEFT JOIN {b}fiscalztr_sped_tipoitem R2 ON R2.IdTITEN = P.IdTITEN) X ");
    };
    // The rows of `items` that pass `where`, each the first of its `key` (a Null key matching
    // nothing), in the run's order.
    auto firstOf = [](const QString& items, const QString& key, const QString& where = QString()) {
        return SqlText(
                   "(SELECT X.*, ROW_NUMBER() OVER (PARTITION BY {key} ORDER BY X.n) AS k FROM "
                   "{items}{where}) Y ")
            .set({{"key", key},
                  {"items", items},
                  {"where", where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where}})
            .raw();
    };
    const db::Params period{in.nAEF, in.nAEF};
    const QString itemKey = options.itemKey == Block0Options::ItemKey::COD_ITEM ? QStringLiteral("CODIGO")
                                                                                : QStringLiteral("CODPROD");
    const bool fuelCodesStaged = options.fuelCodes && in.segments.combustivel;

    StepTransaction tx(sped);
    const StagingSources sources(veldrano, sped);
    sources.stage(
        QStringLiteral("sped_fiscal_bloco0_0200"),
        {"REG", "IDpMerc", "CODPROD", "COD_ITEM", "DESCR_ITEM", "COD_BARRA", "COD_ANT_ITEM", "UNID_INV",
         "TIPO_ITEM", "COD_NCM", "EX_IPI", "COD_GEN", "COD_LST", "ALIQ_ICMS", "CEST"},
        QStringLiteral("SELECT '0200', ROW_NUMBER() OVER (ORDER BY Y.n), Y.CODPROD, Y.CODIGO, Y.xProd, "
                       "Y.cEANTrib, Y.COD_ANT_ITEM, Y.uTRIB, Y.TITEN, Y.NCM, Y.EXTIPI, Y.GENERO, "
                       "Y.COD_LST, Y.pICMS, Y.CEST FROM ") +
            firstOf(itemLines(), QStringLiteral("X.") + itemKey) + QStringLiteral("WHERE (Y.") + itemKey +
            QStringLiteral(" IS NOT NULL AND Y.k = 1") +
            orWithoutKey(options, QStringLiteral("Y.") + itemKey) + QStringLiteral(") ORDER BY Y.n"),
        period);
    // The details are procedures of their own, each under its own handler.
    callProcedure(in, "GRAVAR_SPED_FISCAL_BLOCO0_0205", [&] {
        sources.stage(
            QStringLiteral("sped_fiscal_bloco0_0205"),
            {"REG", "CODPROD", "DESCR_ANT_ITEM", "DT_INI", "DT_FIN", "COD_ANT_ITEM"},
            QStringLiteral("SELECT '0205', Y.CODPROD, Y.DESCR_ANT_ITEM, DATE_FORMAT(Y.DT_INI, "
                           "'%d/%m/%Y'), DATE_FORMAT(Y.DT_FIN, '%d/%m/%Y'), Y.COD_ANT_ITEM FROM ") +
                firstOf(itemLines(
                            QStringLiteral(" AND R.CODPROD IN (SELECT CODPROD FROM {b}sis_produto_altcodigo "
                                           "WHERE COD_ANT_ITEM IS NOT NULL AND DESCR_ANT_ITEM IS NOT NULL "
                                           "AND DT_INI IS NOT NULL AND DT_FIN IS NOT NULL)")),
                        QStringLiteral("X.CODPROD"),
                        QStringLiteral("X.COD_ANT_ITEM IS NOT NULL AND X.DESCR_ANT_ITEM IS NOT NULL AND "
                                       "X.DT_INI IS NOT NULL AND X.DT_FIN IS NOT NULL")) +
                QStringLiteral("WHERE Y.k = 1 OR Y.CODPROD IS NULL ORDER BY Y.n"),
            period);
    });
    // The fuel code of the first live row of the item code; each fuel code once.
    if (fuelCodesStaged)
        callProcedure(in, "GRAVAR_SPED_FISCAL_BLOCO0_0206", [&] {
            sources.stage(
                QStringLiteral("sped_fiscal_bloco0_0206"), {"REG", "CODPROD", "COD_COMB"},
                QStringLiteral(
                    "SELECT '0206', Z.CODPROD, Z.COD_COMB FROM (SELECT X.CODPROD, X.n, C.COD_COMB, "
                    "ROW_NUMBER() OVER (PARTITION BY C.COD_COMB ORDER BY X.n) AS c FROM ") +
                    itemLines(QStringLiteral(" AND R.CODPROD IN (SELECT P.CODPROD FROM {b}SIS_PRODUTO P JOIN "
                                             "{b}sis_produto_codcombustivel C ON C.COD_ITEM = P.CODIGO WHERE "
                                             "C.SIT_REG = 'E' AND C.COD_COMB IS NOT NULL)")) +
                    QStringLiteral(
                        "JOIN (SELECT F.COD_ITEM, F.COD_COMB FROM (SELECT COD_ITEM, COD_COMB, "
                        "ROW_NUMBER() OVER (PARTITION BY COD_ITEM ORDER BY IDcomb) AS k FROM "
                        "{b}sis_produto_codcombustivel WHERE SIT_REG = 'E' AND COD_ITEM IS NOT NULL "
                        "AND COD_COMB IS NOT NULL) F WHERE F.k = 1) C ON C.COD_ITEM = X.CODIGO) Z "
                        "WHERE Z.c = 1 ORDER BY Z.n"),
                period);
        });
    // The specific consumption of item types "01" and "10" (as exact text).
    callProcedure(in, "GRAVAR_SPED_FISCAL_BLOCO0_0210", [&] {
        sources.stage(
            QStringLiteral("sped_fiscal_bloco0_0210"),
            {"REG", "CODPROD", "COD_ITEM_COMP", "QTD_COMP", "PERDA"},
            QStringLiteral("SELECT '0210', Y.CODPROD, CASE WHEN CHAR_LENGTH(Y.CODIGO) > 0 THEN Y.CODIGO "
                           "END, Y.QTD_COMP, Y.pPERDA FROM ") +
                firstOf(
                    itemLines(QStringLiteral(
                        " AND R.CODPROD IN (SELECT CODPROD FROM {b}sis_produto_estoque_csmoespecifico WHERE "
                        "QTD_COMP IS NOT NULL AND pPERDA IS NOT NULL) AND R.IdTiten IN (SELECT IdTITEN FROM "
                        "{b}fiscalztr_sped_tipoitem WHERE CAST(TITEN AS BINARY) IN ('01', '10'))")),
                    QStringLiteral("X.CODPROD"),
                    QStringLiteral("CAST(X.TITEN AS BINARY) IN ('01', '10') AND X.QTD_COMP IS NOT "
                                   "NULL AND X.pPERDA IS NOT NULL")) +
                QStringLiteral("WHERE Y.k = 1 OR Y.CODPROD IS NULL ORDER BY Y.n"),
            period);
    });
    // The conversions of the other units the items' lines carry.
    callProcedure(in, "GRAVAR_SPED_FISCAL_BLOCO0_0220", [&] { stageConversions(sources, sped, in); });
    tx.commit();
}

void GRAVAR_SPED_FISCAL_BLOCO0_0300(db::Connection&, db::Connection&, const GenerationInput&) {}

namespace {

// A document-based code register: one row per key of the period's live documents, the first row
// of each key (in the order `order` of the documents' rows) deciding its text.
void stageDocumentCodes(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                        const QString& table, const QStringList& columns, const QString& reg,
                        const QString& key, const QString& text, const QString& from, const QString& order) {
    stageSelection(
        veldrano, sped, table, QStringList{"REG"} + columns,
        SqlText(
            "SELECT '{reg}', Y.k1, Y.t FROM (SELECT {key} AS k1, {text} AS t, A.NR_FISCAL AS o1, {order} AS "
            "o2, ROW_NUMBER() OVER (PARTITION BY {key} ORDER BY A.NR_FISCAL, {order}) AS k FROM {from} "
            "WHERE {key} IS NOT NULL AND {live}) Y WHERE Y.k = 1 ORDER BY Y.o1, Y.o2")
            .set({{"reg", reg},
                  {"key", key},
                  {"text", text},
                  {"order", order},
                  {"from", from},
                  {"live", kLive}})
            .raw(),
        {in.nAEF});
}

}  // namespace

void GRAVAR_SPED_FISCAL_NATUREZAOP(db::Connection& veldrano, db::Connection& sped,
                                   const GenerationInput& in) {
    // The code is the document's own: each code's first document comes of a grouped read of the
    // documents alone, and its first nature with a description of the code's few natures. Only
    // the documents whose items the file lists name a nature (C170): the regular documents of
    // block C's models that have items; an NFC-e lists none.
    stageSelection(
        veldrano, sped, QStringLiteral("sped_fiscal_bloco0_0400"), {"REG", "COD_NAT", "DESCR_NAT"},
        QStringLiteral("SELECT '0400', D.CNOP, B.NATUREZA_OPERACAO FROM (SELECT A.CNOP, "
                       "MIN(A.NR_FISCAL) AS fa FROM {b}FISCAL_ARQLF A WHERE A.CNOP IS NOT NULL AND ") +
            kListedDocuments +
            QStringLiteral(" AND EXISTS (SELECT 1 FROM {b}fiscal_arqlf_relnota R WHERE R.NR_FISCAL = "
                           "A.NR_FISCAL) AND ") +
            kLive +
            QStringLiteral(" GROUP BY A.CNOP) D LEFT JOIN {b}fiscalztr_natoperacao B ON B.IDNATOP = "
                           "(SELECT MIN(N.IDNATOP) FROM {b}fiscalztr_natoperacao N WHERE N.CNOP = "
                           "D.CNOP AND TRIM(N.NATUREZA_OPERACAO) <> '') ORDER BY D.fa"),
        {in.nAEF});
}

namespace {

// The items of 0200 described, then their other units converted.
Check itemsComplete(db::Connection& sped) {
    if (Check refused = itemsDescribed(sped)) return refused;
    return unitsConverted(sped);
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCO0_0450(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    stageDocumentCodes(
        veldrano, sped, in, QStringLiteral("sped_fiscal_bloco0_0450"), {"COD_INF", "TXT"},
        QStringLiteral("0450"), QStringLiteral("B.cDAF"), QStringLiteral("C.DADOS_ADFISCO"),
        QStringLiteral("{b}FISCAL_ARQLF A LEFT JOIN {b}fiscal_arqlf_dadosad B ON B.NR_FISCAL = "
                       "A.NR_FISCAL LEFT JOIN {b}fiscal_rf_dadosad_fisco C ON C.cDAF = B.cDAF"),
        QStringLiteral("B.IDdad"));
}

void GRAVAR_SPED_FISCAL_BLOCO0_0460(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    // Every document is a code of its own: its first additional data is the least key among its
    // rows, read in the order of the documents' key, without numbering them.
    stageSelection(
        veldrano, sped, QStringLiteral("sped_fiscal_bloco0_0460"), {"REG", "COD_OBS", "TXT"},
        QStringLiteral("SELECT '0460', X.NR_FISCAL, B.infAdCpl FROM (SELECT A.NR_FISCAL, "
                       "MIN(D.IDdad) AS m FROM {b}FISCAL_ARQLF A LEFT JOIN {b}fiscal_arqlf_dadosad D "
                       "ON D.NR_FISCAL = A.NR_FISCAL WHERE ") +
            kLive +
            QStringLiteral(" GROUP BY A.NR_FISCAL) X LEFT JOIN {b}fiscal_arqlf_dadosad B ON B.IDdad "
                           "= X.m ORDER BY X.NR_FISCAL"),
        {in.nAEF});
}

namespace {

void stageAll(db::Connection& veldrano, db::Connection& sped, const QString& table,
              const QStringList& columns, const QString& source, const QString& order, const QString& reg) {
    QStringList fields;
    for (const QString& c : columns) fields << db::quoteIdentifier(c);
    stageSelection(veldrano, sped, table, QStringList{"REG"} + columns,
                   SqlText("SELECT '{reg}', {fields} FROM {b}{source} WHERE SIT_REG = 'E' ORDER BY {order}")
                       .set({{"reg", reg},
                             {"fields", fields.join(QStringLiteral(", "))},
                             {"source", source},
                             {"order", order}})
                       .raw());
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
#define STEP(routine)                   \
    StagingStep {                       \
#routine, withoutRun < routine> \
    }
#define CHECKED_STEP(routine, check)                    \
    StagingStep {                                       \
#routine, withoutRun < routine>, nullptr, check \
    }
    static const std::vector<StagingStep> steps = {
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0000),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0001),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0005),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0015),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0100),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0150),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0175),
        CHECKED_STEP(GRAVAR_SPED_FISCAL_BLOCO0_0190, unitsDescribed),
        CHECKED_STEP(GRAVAR_SPED_FISCAL_BLOCO0_0200, itemsComplete),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0300),
        CHECKED_STEP(GRAVAR_SPED_FISCAL_NATUREZAOP, naturesDescribed),
        CHECKED_STEP(GRAVAR_SPED_FISCAL_BLOCO0_0450, informationDescribed),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0460),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0500),
        STEP(GRAVAR_SPED_FISCAL_BLOCO0_0600),
    };
#undef CHECKED_STEP
#undef STEP
    return steps;
}

}  // namespace vel::sped
