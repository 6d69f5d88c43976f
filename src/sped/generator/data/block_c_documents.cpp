// The block C documents: C100 with its complements C110 to C116 and C120.
#include <QHash>
#include <QSet>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "sped/generator/data/block_c_common.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/document_situation.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

using namespace blockc;

namespace {

// The documents, each with its NF-e number, date and key, its book amounts and its transport. A
// key belongs to its NF-e's row (IDdDFe), own or received: an NF-e and an NFC-e may share a number,
// each with a key of its own. A companion with several rows repeats the document; its first row in
// the order kFirstDocumentRow decides, a row with its key before one without. The documents' sources, and the
// look-up of each one's key, are kDocumentSources.
const QString kDocumentColumns = QStringLiteral(
    "A.NR_FISCAL, A.IDmDF, A.IDsitdf, A.IDF_EM, A.TLDF, A.tpNf, A.cPART, A.Serie, A.dSaiEnt, A.indPag, "
    "A.refnfe, A.vTotNF, A.vTotDesc, A.vTotProd, A.vTotFrete, A.vTotSeguro, A.vTotOutros, A.vTotBCICMS, "
    "A.vTotICMS, A.vTotBCIST, A.vTotIST, A.vTotIPI, A.vTotPIS, A.vTotCOFINS, A.vTotPisST, A.vTotCofinsST, "
    "NFP.NR_DF AS NFP_NR_DF, NFP.DT_DF AS NFP_DT_DF, KCP.CHAVE AS KCP_CHAVE, NFT.NR_DF AS NFT_NR_DF, "
    "NFT.DT_DF AS NFT_DT_DF, KCT.CHAVE AS KCT_CHAVE, B.VL_ABAT_NT, T.ModFrete, T.IDLColEntr");
const QString kFirstDocumentRow = QStringLiteral(
    "NFP.NR_DF, KCP.IDchave IS NULL, KCP.IDchave, NFT.NR_DF, KCT.CHAVE IS NULL, NFT.IDdDFe, T.IDTransp");
const char* const kDocumentSources = R"(
    {b}FISCAL_ARQLF A
    LEFT JOIN {b}fiscal_arqlf_nfe_proprio NFP ON NFP.NR_FISCAL = A.NR_FISCAL
    LEFT JOIN {b}fiscal_arqlf_nfe_proprio_chave KCP ON KCP.IDdDFe = NFP.IDdDFe
    LEFT JOIN {b}fiscal_arqlf_nfe_terceiro NFT ON NFT.NR_FISCAL = A.NR_FISCAL
    LEFT JOIN {b}fiscal_arqlf_nfe_terceiro_chave KCT ON KCT.IDdDFe = NFT.IDdDFe
    LEFT JOIN {b}fiscal_arqsf_spedf_c100 B ON B.NR_FISCAL = A.NR_FISCAL
    LEFT JOIN {b}fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL )";

// What one run of the C100 statements stages: the documents of `range` (the whole period, or one
// range of it), under the keys counted on from `nextDocument` and `nextC110` up to `lastC110`.
struct DocumentKeys {
    DocumentRange range;
    qint64 nextDocument = 0;
    qint64 nextC110 = 0;
    qint64 lastC110 = std::numeric_limits<qint64>::max();
};

// A range beside others stages its rows under the ID_SPED one session would give them, as the items
// do: the C100 and C110 rows from the keys counted for the range before it ran (`c100` the first
// C100 row's, `c110` added to an ID_C110 gives its row's). The few rows of C111 to C120 are not
// counted beforehand: `inTurn` runs their statements after those of every range before this one
// have ended, each table's next key in `next` as they left it.
struct GivenKeys {
    qint64 c100 = 0;
    qint64 c110 = 0;
    const InTurn* inTurn = nullptr;
    QHash<QString, qint64>* next = nullptr;
};

// Side by side, a range in which a companion repeats a document: the narrow statement gave it more
// rows than documents. The step then stages the period on one session, which takes them back.
struct RepeatedDocument {};

// The record groups of the C100 step, staged in this order: the documents (C100), their
// complementary information (C110), its complements (C111 to C116) and the imports (C120), then the
// flags of the C110 rows that got complements.
struct DocumentGroups {
    DocumentGroups(BlockCSources& sources, db::Connection& sped, const GenerationInput& in,
                   const DocumentKeys& keys, const GivenKeys* given);

    void documents() const;
    void notes() const;
    // Side by side, after the ranges before this one (GivenKeys).
    void complements() const;
    void flags() const;

    qint64 run(SqlText sql, const db::Params& params) const {
        return sped.execute(sources.statement(std::move(sql)), params);
    }
    // Side by side, a statement gives its rows' ID_SPED ({id}, {givenId}), numbered in the order they
    // go in; `execute` runs it and keeps the table's next key.
    SqlText ids(SqlText sql, const QString& order) const {
        return sql.set({{"id", given ? QStringLiteral("ID_SPED, ") : QString()},
                        {"givenId", given ? QStringLiteral("? - 1 + ROW_NUMBER() OVER (ORDER BY ") + order +
                                                QStringLiteral("), ")
                                          : QString()}});
    }
    qint64 execute(const QString& table, SqlText sql, db::Params params) const {
        if (!given) return run(std::move(sql), params);
        qint64& next = (*given->next)[table];
        params.insert(params.begin(), next);
        const qint64 rows = run(std::move(sql), params);
        next += rows;
        return rows;
    }
    // The staged documents that get complements (kWithComplements, not keeping their identity
    // only), K with its source row A; {joins} may add to them, {condition} may name A.
    QString fromNotedDocuments(const QString& joins, const QString& condition) const {
        return SqlText(notedDocuments).set({{"joins", joins}, {"condition", condition}}).raw();
    }

    BlockCSources& sources;
    db::Connection& sped;
    const GenerationInput& in;
    const DocumentKeys& keys;
    const GivenKeys* given;
    const qint64 nextDocument, nextC110;
    const qint64 lastDocument;
    const SqlText notedDocuments;
};

DocumentGroups::DocumentGroups(BlockCSources& sources, db::Connection& sped, const GenerationInput& in,
                               const DocumentKeys& keys, const GivenKeys* given)
    : sources(sources),
      sped(sped),
      in(in),
      keys(keys),
      given(given),
      nextDocument(keys.nextDocument),
      nextC110(keys.nextC110),
      lastDocument(nextDocument + keys.range.documents - 1),
      notedDocuments(SqlText(R"(
        FROM sped_fiscal_blococ_c100 K FORCE INDEX (ix_nr_0spf)
        JOIN {b}FISCAL_ARQLF A ON A.NR_FISCAL = K.NR_FISCAL {joins}
        WHERE K.NR_0SPF BETWEEN ? AND ?{withComplements} AND NOT {identityOnly} AND {condition} )")
                         .set({{"withComplements", kWithComplements},
                               {"identityOnly", keepsIdentityOnly(QStringLiteral("A.IDsitdf"))}})
                         .raw()) {}

// C100: each document's first row.
void DocumentGroups::documents() const {
    const QString identityOnly = keepsIdentityOnly(QStringLiteral("D.IDsitdf"));
    QStringList values;
    for (const char* c : {"dSaiEnt", "vTotNF", "indPag", "vTotDesc", "VL_ABAT_NT", "vTotProd", "ModFrete",
                          "vTotFrete", "vTotSeguro", "vTotOutros", "vTotBCICMS", "vTotICMS"})
        values << QStringLiteral("IF(") + identityOnly + QStringLiteral(", NULL, D.") + QLatin1String(c) +
                      QLatin1Char(')');
    for (const char* c : kNotOfConsumerNote)
        values << QStringLiteral("IF(") + identityOnly + QStringLiteral(" OR D.IDmDF = 65, NULL, D.") +
                      QLatin1String(c) + QLatin1Char(')');
    const QString staged = kLive + kStaged + QStringLiteral(" AND A.NR_FISCAL BETWEEN ? AND ?");
    // D: each document's first row, numbered n in document order. Where no document has a companion
    // of several rows (the common case), the documents are numbered on their narrow list and their
    // rows joined to it; else the rows are numbered within their document first, which sorts the
    // wide rows. The narrow way is tried first: it stages more rows than there are documents only
    // when a companion repeats one, and those rows are taken back.
    const QString narrowFirstRows = SqlText(R"(
        SELECT {columns}, N.n
        FROM (SELECT A.NR_FISCAL AS doc, ROW_NUMBER() OVER (ORDER BY A.NR_FISCAL) AS n
              FROM {b}FISCAL_ARQLF A WHERE {staged}) N
        STRAIGHT_JOIN {sources}WHERE A.NR_FISCAL = N.doc)")
                                        .set({{"columns", kDocumentColumns},
                                              {"staged", staged},
                                              {"sources", QString::fromUtf8(kDocumentSources)}})
                                        .raw();
    const QString repeatedFirstRows = SqlText(R"(
        SELECT R.*, ROW_NUMBER() OVER (ORDER BY R.NR_FISCAL) AS n
        FROM (SELECT {columns}, ROW_NUMBER() OVER (PARTITION BY A.NR_FISCAL ORDER BY {first}) AS copy
              FROM {sources}WHERE {staged}) R
        WHERE R.copy = 1)")
                                          .set({{"columns", kDocumentColumns},
                                                {"first", kFirstDocumentRow},
                                                {"sources", QString::fromUtf8(kDocumentSources)},
                                                {"staged", staged}})
                                          .raw();
    const auto ofIssuer = [](const char* column) {
        return QStringLiteral("CASE D.IDF_EM WHEN 0 THEN D.NFP_") + QLatin1String(column) +
               QStringLiteral(" WHEN 1 THEN D.NFT_") + QLatin1String(column) + QStringLiteral(" END");
    };
    const auto stageFirstRows = [&](const QString& firstRows) {
        db::Params params{nextDocument, in.nAEF == 0 ? Param() : Param(in.nAEF), in.nAEF, keys.range.first,
                          keys.range.last};
        if (given) params.insert(params.begin(), given->c100);
        return run(SqlText(R"(
            INSERT INTO sped_fiscal_blococ_c100 ({id}REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER,
                NUM_DOC, CHV_NFE, DT_DOC, DT_E_S, VL_DOC, IND_PGTO, VL_DESC, VL_ABAT_NT, VL_MERC, IND_FRT,
                VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS,
                VL_COFINS, VL_PIS_ST, VL_COFINS_ST, NR_0SPF, NR_FISCAL, nAEF)
            SELECT {givenId}'C100', IF(D.IDF_EM = 1, '0', D.tpNf), D.IDF_EM,
                IF({identityOnly} OR D.IDmDF = 65, NULL, D.cPART), D.IDmDF, D.IDsitdf, D.Serie, {number},
                CASE WHEN D.IDsitdf = 5 THEN NULL WHEN D.IDF_EM = 0 THEN D.KCP_CHAVE
                     WHEN D.IDF_EM = 1 THEN D.KCT_CHAVE END,
                IF({identityOnly}, NULL, DATE_FORMAT({date}, '%d/%m/%Y')), {values}, ? - 1 + D.n,
                D.NR_FISCAL, ?
            FROM ({firstRows}) D ORDER BY D.n)")
                       .set({{"identityOnly", identityOnly},
                             {"number", ofIssuer("NR_DF")},
                             {"date", ofIssuer("DT_DF")},
                             {"values", values.join(QStringLiteral(", "))},
                             {"firstRows", firstRows},
                             {"id", given ? QStringLiteral("ID_SPED, ") : QString()},
                             // A document's number in the range gives its key, so that a document
                             // a companion repeats takes its own key twice, refused at once on this
                             // session, and never one of the keys the next range gives.
                             {"givenId", given ? QStringLiteral("? - 1 + D.n, ") : QString()}}),
                   params);
    };
    qint64 documents = 0;
    try {
        documents = stageFirstRows(narrowFirstRows);
    } catch (const db::DbError&) {
        // Side by side, a repeated document is refused by its key: the step then goes on one session.
        if (!given) throw;
        bool repeated = false;
        try {
            repeated = sped.query(sources.statement(SqlText("SELECT COUNT(*) AS N FROM ({firstRows}) D")
                                                        .set("firstRows", narrowFirstRows)),
                                  {in.nAEF, keys.range.first, keys.range.last})
                           .integer(0, QStringLiteral("N")) > keys.range.documents;
        } catch (const db::DbError&) {
            // The statement's own failure is the one to report.
        }
        if (repeated) throw RepeatedDocument();
        throw;
    }
    if (documents != keys.range.documents) {
        // Beside other ranges, keys counted for other rows than those staged would meet the next
        // range's keys.
        if (given && documents > keys.range.documents) throw RepeatedDocument();
        if (given) StagingRanges::expectCounted(documents, keys.range.documents, "documents");
        sped.execute(QStringLiteral("DELETE FROM sped_fiscal_blococ_c100 WHERE NR_0SPF >= ?"),
                     {nextDocument});
        stageFirstRows(repeatedFirstRows);
    }
}

void DocumentGroups::notes() const {
    // C110: one row per additional-data row of those documents, or one without values, numbered in
    // the program's order. The period's additional data is numbered here alone: the processes and
    // collection documents below take their row's key from what this staged.
    db::Params notesParams{nextC110, nextDocument, lastDocument};
    if (given) notesParams.insert(notesParams.begin(), given->c110);
    const qint64 notes = run(
        SqlText(R"(
            INSERT INTO sped_fiscal_blococ_c110 ({id}REG, COD_INF, TXT_COMPL, NR_0SPF, ID_C110)
            SELECT {givenId}'C110', D.cDAF, D.infAdFisco, N.NR_0SPF, N.ID_C110
            FROM (SELECT K.NR_0SPF, D.IDdad, ? - 1 + ROW_NUMBER() OVER (ORDER BY K.NR_0SPF, D.IDdad) AS ID_C110
                  {documents}) N
            LEFT JOIN {b}fiscal_arqlf_dadosad D ON D.IDdad = N.IDdad ORDER BY N.ID_C110)")
            .set({{"documents",
                   fromNotedDocuments(
                       QStringLiteral("LEFT JOIN {b}fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL "),
                       QStringLiteral("TRUE"))},
                  {"id", given ? QStringLiteral("ID_SPED, ") : QString()},
                  {"givenId", given ? QStringLiteral("? + N.ID_C110, ") : QString()}}),
        notesParams);
    if (given) StagingRanges::expectCounted(notes, keys.lastC110 - nextC110 + 1, "documents");
}

void DocumentGroups::complements() const {
    // A document's C110 rows took consecutive keys in the order of its additional data, so the row
    // of its additional-data row D is its first plus the rows before D: only the documents with a
    // process or a collection document are read again, not the whole period numbered once more.
    const QString firstNote = QStringLiteral(
        "(SELECT MIN(C.ID_C110) FROM sped_fiscal_blococ_c110 C FORCE INDEX (ix_nr_0spf) "
        "WHERE C.NR_0SPF = K.NR_0SPF)");
    const QString noteOfRow = firstNote + QStringLiteral(
                                              " + (SELECT COUNT(*) FROM {b}fiscal_arqlf_dadosad E "
                                              "WHERE E.NR_FISCAL = D.NR_FISCAL AND E.IDdad < D.IDdad)");
    // A complement's rows under their C110 rows ({note}), from the staged documents with their
    // sources ({documents}), in the order {order}.
    const auto stageComplement = [&](const char* record, const QString& sql, const QString& columns,
                                     const QString& values, const QString& note, const QString& documents,
                                     const QString& order) {
        const QString table = QStringLiteral("sped_fiscal_blococ_") + QString::fromLatin1(record).toLower();
        execute(table,
                ids(SqlText(sql).set({{"table", table},
                                      {"columns", columns},
                                      {"values", values},
                                      {"note", note},
                                      {"documents", documents},
                                      {"order", order}}),
                    order),
                {QString::fromLatin1(record), nextDocument, lastDocument});
    };
    // Processes and collection documents: each once per document, under the row it first comes from.
    auto onceUnder = [&](const char* record, const QString& columns, const QString& source,
                         const QString& condition, const QString& id, const QString& values) {
        stageComplement(
            record,
            SqlText(R"(
                        INSERT INTO {table} ({id}REG, {columns}, NR_0SPF, ID_C110)
                        SELECT {givenId}?, {values}, X.NR_0SPF, X.ID_C110
                        FROM (SELECT K.NR_0SPF, D.IDdad, {note} AS ID_C110, S.*,
                                  ROW_NUMBER() OVER (PARTITION BY K.NR_0SPF, S.{source} ORDER BY D.IDdad) AS copy
                              {documents}) X
                        WHERE X.copy = 1 ORDER BY {order})")
                .set("source", id)
                .raw(),
            columns, values, noteOfRow,
            fromNotedDocuments(
                QStringLiteral("JOIN {b}fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL ") + source,
                condition),
            QStringLiteral("X.NR_0SPF, X.IDdad, X.") + id);
    };
    onceUnder("C111", QStringLiteral("NUM_PROC, IND_PROC"),
              QStringLiteral("JOIN {b}fiscal_rf_dadosad_fisco F ON F.cDAF = D.cDAF "
                             "JOIN {b}fiscal_rf_dadosad_fisco_ref_prc S ON S.nPRC_FISCAL = F.nPRC_FISCAL "),
              QStringLiteral("F.nPRC_FISCAL <> 0"), QStringLiteral("IDprc"),
              QStringLiteral("X.NUM_PRC, X.IND_PRC"));
    onceUnder("C112", QStringLiteral("COD_DA, UF, NUM_DA, COD_AUT, VL_DA, DT_VCTO, DT_PGTO"),
              QStringLiteral("JOIN {b}fiscal_arqlf_dadosad_doc_arrecadacao S ON S.nDarRef = D.nDarRef "),
              QStringLiteral("D.nDarRef <> 0"), QStringLiteral("IDda"),
              QStringLiteral("X.COD_DA, X.UF, X.NUM_DA, X.COD_AUT, X.VL_DA, "
                             "DATE_FORMAT(X.DT_VCTO, '%d/%m/%Y'), DATE_FORMAT(X.DT_PGTO, '%d/%m/%Y')"));

    // The rest hang on a document's first C110 row alone, so they join their few source rows to the
    // staged documents and take that row's key from the staged C110 rows. References and places: the
    // kinds compared as exact text.
    auto underFirst = [&](const char* record, const QString& columns, const QString& values,
                          const QString& joins, const QString& condition, const QString& order) {
        stageComplement(record, QStringLiteral(R"(
                        INSERT INTO {table} ({id}REG, {columns}, NR_0SPF, ID_C110)
                        SELECT {givenId}?, {values}, K.NR_0SPF, {note} {documents}ORDER BY {order})"),
                        columns, values, firstNote, fromNotedDocuments(joins, condition),
                        QStringLiteral("K.NR_0SPF, ") + order);
    };
    const QString references =
        QStringLiteral("JOIN {b}fiscal_arqlf_referencia R ON R.NR_FISCAL = A.NR_FISCAL ");
    const QString referenceKind = QStringLiteral("A.refnfe = 'S' AND CAST(R.Tipo_RefDF AS BINARY) ");
    underFirst("C113",
               QStringLiteral("IND_OPER, IND_EMIT, COD_PART, COD_MOD, SER, SUB, NUM_DOC, DT_DOC, CHV_DOCe"),
               QStringLiteral("R.IDoper, R.IDF_EM, R.cPART, R.mDF, R.serie, R.SubSerie, R.NUM_DOC, "
                              "DATE_FORMAT(R.DT_DOC, '%d/%m/%Y'), R.CHAVE"),
               references, referenceKind + QStringLiteral("IN ('refNFe', 'refNF', 'refNFP', 'refCTe')"),
               QStringLiteral("R.IDref"));
    underFirst("C114", QStringLiteral("COD_MOD, ECF_FAB, ECF_CX, NUM_DOC, DT_DOC"),
               QStringLiteral("R.mDF, R.ECF_FAB, R.nECF, R.") +
                   (in.block0.c114Number == Block0Options::C114Number::NUM_DOC ? QStringLiteral("NUM_DOC")
                                                                               : QStringLiteral("nCOO")) +
                   QStringLiteral(", DATE_FORMAT(R.DT_DOC, '%d/%m/%Y')"),
               references, referenceKind + QStringLiteral("= 'refECF' AND A.IDF_EM = 0"),
               QStringLiteral("R.IDref"));
    underFirst("C116", QStringLiteral("COD_MOD, NR_SAT, CHV_CFE, NUM_CFE, DT_DOC"),
               QStringLiteral("R.mDF, R.NR_SAT, R.CHAVE, R.nCFe, DATE_FORMAT(R.DT_DOC, '%d/%m/%Y')"),
               references, referenceKind + QStringLiteral("= 'refSat' AND A.IDF_EM = 0 AND A.TLDF = 1"),
               QStringLiteral("R.IDref"));
    // The places of a model 1, 3 or 4 document whose first transport row says it has them.
    underFirst(
        "C115",
        QStringLiteral("IND_CARGA, CNPJ_COL, IE_COL, CPF_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, CPF_ENTG, "
                       "COD_MUN_ENTG"),
        QStringLiteral("L.cMTransp, L.CNPJ_COL, L.IE_COL, L.CPF_COL, L.cMUN_COL, L.CNPJ_ENTG, L.IE_ENTG, "
                       "L.CPF_ENTG, L.cMUN_ENTG"),
        QStringLiteral("JOIN {b}fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL "
                       "JOIN {b}fiscal_arqlf_transp_outroslocais L ON L.IDTransp = T.IDTransp "),
        QStringLiteral("A.IDmDF IN ") + kModelsWithPlaces +
            QStringLiteral(" AND (SELECT F.IDLColEntr FROM {b}fiscal_arqlf_transp F "
                           "WHERE F.NR_FISCAL = A.NR_FISCAL ORDER BY F.IDTransp LIMIT 1) = 1"),
        QStringLiteral("T.IDTransp, L.IDlocal"));
    // The imports of own entries, read from their few rows in the range's documents, each then
    // looked up in the books and the staged documents, rather than every staged document joined
    // to its imports.
    const QString imports = QStringLiteral("K.NR_0SPF, I.IDimport");
    execute(QStringLiteral("sped_fiscal_blococ_c120"),
            ids(SqlText(R"(
                    INSERT INTO sped_fiscal_blococ_c120 ({id}REG, COD_DOC_IMP, NUM_DOC_IMP, PIS_IMP, COFINS_IMP,
                        NUM_ACDRAW, NR_0SPF)
                    SELECT {givenId}'C120', I.cDImport, I.nDimport, I.vPis_Import, I.vCofins_Import, I.nDraw,
                        K.NR_0SPF
                    FROM {b}fiscal_arqlf_import I
                    STRAIGHT_JOIN {b}FISCAL_ARQLF A ON A.NR_FISCAL = I.NR_FISCAL
                    STRAIGHT_JOIN sped_fiscal_blococ_c100 K FORCE INDEX (ix_nr_fiscal) ON K.NR_FISCAL = A.NR_FISCAL
                    WHERE I.NR_FISCAL BETWEEN ? AND ? AND K.NR_0SPF BETWEEN ? AND ? AND A.TLDF = 0
                        AND A.IDF_EM = 0 AND A.IDmDF IN {ownEntryModels} AND NOT {identityOnly}
                    ORDER BY {order})")
                    .set({{"ownEntryModels", kOwnEntryModels},
                          {"identityOnly", keepsIdentityOnly(QStringLiteral("A.IDsitdf"))},
                          {"order", imports}}),
                imports),
            {keys.range.first, keys.range.last, nextDocument, lastDocument});
}

void DocumentGroups::flags() const {
    // The flags of the C110 rows that got processes, collection documents or references.
    for (const auto& [child, flag] : {std::pair{"c111", "PROC_REF"}, std::pair{"c112", "DOCAR_REF"},
                                      std::pair{"c113", "DOCF_REF"}, std::pair{"c114", "CF_REF"}}) {
        const QString table = QStringLiteral("sped_fiscal_blococ_") + QLatin1String(child);
        if (!given) {
            run(SqlText(R"(
                UPDATE sped_fiscal_blococ_c110 C
                JOIN (SELECT DISTINCT X.ID_C110 FROM {table} X WHERE X.ID_C110 BETWEEN ? AND ?) X
                    ON X.ID_C110 = C.ID_C110
                SET C.{flag} = 'S')")
                    .set({{"table", table}, {"flag", QLatin1String(flag)}}),
                {nextC110, keys.lastC110});
            continue;
        }
        // Beside other ranges, the rows are named by their ID_SPED: an update that found them through
        // another index, or joined them, would lock rows of the ranges beside, which hold their locks
        // until every range has ended.
        const db::RecordSet flagged = sped.query(
            SqlText("SELECT DISTINCT ID_C110 FROM {table} WHERE ID_C110 BETWEEN ? AND ? ORDER BY ID_C110")
                .set("table", table)
                .text(),
            {nextC110, keys.lastC110});
        constexpr int kPerUpdate = 500;
        for (int from = 0; from < flagged.size(); from += kPerUpdate) {
            const int to = std::min(from + kPerUpdate, flagged.size());
            db::Params rows;
            for (int r = from; r < to; ++r)
                rows.push_back(given->c110 + flagged.integer(r, QStringLiteral("ID_C110")));
            sped.execute(SqlText("UPDATE sped_fiscal_blococ_c110 SET {flag} = 'S' WHERE ID_SPED IN ({rows})")
                             .set({{"flag", QLatin1String(flag)}, {"rows", db::placeholders(rows.size())}})
                             .text(),
                         rows);
        }
    }
}

// The C100 step: every statement an INSERT ... SELECT of the documents of `keys`, run on `sped`
// (the step's session, or a range's beside it) on the caller's transaction (`given`: side by side,
// see GivenKeys). The processes and collection documents go in before C110, so that its flags say
// which of them it has; the references after it, then flag it.
void stageDocuments(BlockCSources& sources, db::Connection& sped, const GenerationInput& in,
                    const DocumentKeys& keys, const GivenKeys* given) {
    const DocumentGroups groups(sources, sped, in, keys, given);
    groups.documents();
    groups.notes();
    if (given)
        (*given->inTurn)([&] { groups.complements(); });
    else
        groups.complements();
    groups.flags();
}

// The C100 step on one server by ranges side by side, each range's rows under the keys one session
// would give them: the C100 rows one per document, the C110 rows counted per range beforehand.
void stageDocumentsSideBySide(BlockCSources& sources, db::Connection& sped, const GenerationInput& in,
                              StagingRanges& ranges, qint64 nextDocument, qint64 nextC110) {
    // One C110 row per additional-data row of a document that gets complements, or one without.
    const QString countNotes =
        sources.statement(SqlText(R"(
        SELECT COUNT(*) AS N FROM {b}FISCAL_ARQLF A LEFT JOIN {b}fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL
        WHERE {live}{staged}{withComplements} AND NOT {identityOnly} AND A.NR_FISCAL BETWEEN ? AND ?)")
                              .set({{"live", kLive},
                                    {"staged", kStaged},
                                    {"withComplements", kWithComplements},
                                    {"identityOnly", keepsIdentityOnly(QStringLiteral("A.IDsitdf"))}}));
    const std::vector<qint64> notes =
        ranges.countRows([&](db::Connection& s, const DocumentRange& r, std::size_t) {
            return s.query(countNotes, {in.nAEF, r.first, r.last}).integer(0, QStringLiteral("N"));
        });
    std::vector<qint64> documents;
    for (const DocumentRange& r : ranges.ranges) documents.push_back(r.documents);
    qint64 next = nextDocument;
    const std::vector<qint64> documentKeys = StagingRanges::firstKeys(documents, next);
    next = nextC110;
    const std::vector<qint64> noteKeys = StagingRanges::firstKeys(notes, next);

    const qint64 firstDocumentId = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c100"));
    const qint64 noteIds = firstFreeStagingKey(sped, QStringLiteral("sped_fiscal_blococ_c110")) - nextC110;
    QHash<QString, qint64> nextIds;
    for (const char* table : {"c111", "c112", "c113", "c114", "c115", "c116", "c120"}) {
        const QString name = QStringLiteral("sped_fiscal_blococ_") + QLatin1String(table);
        nextIds.insert(name, firstFreeStagingKey(sped, name));
    }
    ranges.runInTurns([&](db::Connection& s, int p, const InTurn& inTurn) {
        const std::size_t at = static_cast<std::size_t>(p);
        const DocumentKeys keys{ranges.ranges[at], documentKeys[at], noteKeys[at],
                                noteKeys[at] + notes[at] - 1};
        const GivenKeys given{firstDocumentId + (documentKeys[at] - nextDocument), noteIds, &inTurn,
                              &nextIds};
        stageDocuments(sources, s, in, keys, &given);
    });
}

void stagePeriodDocuments(Run& run, db::Connection& veldrano, db::Connection& sped,
                          const GenerationInput& in) {
    BlockCSources sources(run, veldrano, sped, in);
    const db::RecordSet documents = sources.query(
        SqlText("SELECT A.NR_FISCAL FROM {b}FISCAL_ARQLF A WHERE {live}{staged} ORDER BY A.NR_FISCAL")
            .set({{"live", kLive}, {"staged", kStaged}}),
        {in.nAEF});
    if (documents.empty()) return;
    const qint64 nextDocument =
        firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c100"), QStringLiteral("NR_0SPF"));
    const qint64 nextC110 =
        firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c110"), QStringLiteral("ID_C110"));
    // Its later statements read the documents the range has just staged.
    StagingRanges ranges = stagingRanges(sources, documents, true);
    if (ranges.sideBySide()) {
        try {
            stageDocumentsSideBySide(sources, sped, in, ranges, nextDocument, nextC110);
            return;
        } catch (const RepeatedDocument&) {
            // Every range was undone; the period goes on one session.
        }
    }
    const DocumentKeys whole{
        {documents.integer(0, QStringLiteral("NR_FISCAL")),
         documents.integer(documents.size() - 1, QStringLiteral("NR_FISCAL")), documents.size()},
        nextDocument,
        nextC110};
    StepTransaction tx(sped);
    stageDocuments(sources, sped, in, whole, nullptr);
    tx.commit();
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCOC_C100(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    stagePeriodDocuments(run, veldrano, sped, in);
    if (documentsReadForTest) documentsReadForTest();
}

}  // namespace vel::sped
