// The block C documents: C100 with its complements C110 to C116 and C120.
#include <QHash>
#include <QSet>
#include <condition_variable>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "sped/generator/data/block_c_common.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

using namespace blockc;

namespace {

// The documents, each with its NF-e number, date and key, its book amounts and its transport. A
// companion with several rows repeats the document; its first row in the order kFirstDocumentRow
// decides.
const QString kDocumentColumns = QStringLiteral(
    "A.NR_FISCAL, A.IDmDF, A.IDsitdf, A.IDF_EM, A.TLDF, A.tpNf, A.cPART, A.Serie, A.dSaiEnt, A.indPag, "
    "A.refnfe, A.vTotNF, A.vTotDesc, A.vTotProd, A.vTotFrete, A.vTotSeguro, A.vTotOutros, A.vTotBCICMS, "
    "A.vTotICMS, A.vTotBCIST, A.vTotIST, A.vTotIPI, A.vTotPIS, A.vTotCOFINS, A.vTotPisST, A.vTotCofinsST, "
    "NFP.NR_DF AS NFP_NR_DF, NFP.DT_DF AS NFP_DT_DF, KCP.CHAVE AS KCP_CHAVE, NFT.NR_DF AS NFT_NR_DF, "
    "NFT.DT_DF AS NFT_DT_DF, KCT.CHAVE AS KCT_CHAVE, B.VL_ABAT_NT, T.ModFrete, T.IDLColEntr");
const QString kFirstDocumentRow = QStringLiteral("NFP.NR_DF, KCP.IDchave, NFT.NR_DF, NFT.IDdDFe, T.IDTransp");

QString documentSources(const QString& prefix) {
    return QStringLiteral(
               "%1FISCAL_ARQLF A "
               "LEFT JOIN %1fiscal_arqlf_nfe_proprio NFP ON NFP.NR_FISCAL = A.NR_FISCAL "
               "LEFT JOIN %1fiscal_arqlf_nfe_proprio_chave KCP ON KCP.NR_DF = NFP.NR_DF "
               "LEFT JOIN %1fiscal_arqlf_nfe_terceiro NFT ON NFT.NR_FISCAL = A.NR_FISCAL "
               "LEFT JOIN %1fiscal_arqlf_nfe_terceiro_chave KCT ON KCT.IDdDFe = NFT.IDdDFe "
               "LEFT JOIN %1fiscal_arqsf_spedf_c100 B ON B.NR_FISCAL = A.NR_FISCAL "
               "LEFT JOIN %1fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL ")
        .arg(prefix);
}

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
    std::function<void(const std::function<void()>&)> inTurn;
    QHash<QString, qint64>* next = nullptr;
};

// Side by side, a range in which a companion repeats a document: the narrow statement gave it more
// rows than documents. The step then stages the period on one session, which takes them back.
struct RepeatedDocument {};

// The C100 step on one server, as the program's side below stages it: every statement an
// INSERT ... SELECT of the documents of `keys`, inserted on the caller's transaction (`given`: side
// by side, see GivenKeys). The processes and collection documents go in before C110, so that its
// flags say which of them it has; the references after it, then flag it.
void stageDocumentsOnServer(db::Connection& sped, const QString& prefix, const GenerationInput& in,
                            const DocumentKeys& keys, const GivenKeys* given) {
    const qint64 nextDocument = keys.nextDocument, nextC110 = keys.nextC110;
    const qint64 lastDocument = nextDocument + keys.range.documents - 1;
    // A cancelled, denied or unused document (situations 02 to 05) keeps its identity only.
    const QString emptied = QStringLiteral("D.IDsitdf BETWEEN 2 AND 5");
    QStringList values;
    for (const char* c : {"dSaiEnt", "vTotNF", "indPag", "vTotDesc", "VL_ABAT_NT", "vTotProd", "ModFrete",
                          "vTotFrete", "vTotSeguro", "vTotOutros", "vTotBCICMS", "vTotICMS"})
        values << QStringLiteral("IF(%1, NULL, D.%2)").arg(emptied, QLatin1String(c));
    for (const char* c : kNotOfConsumerNote)
        values << QStringLiteral("IF(%1 OR D.IDmDF = 65, NULL, D.%2)").arg(emptied, QLatin1String(c));
    const QString ofIssuer = QStringLiteral("CASE D.IDF_EM WHEN 0 THEN D.NFP_%1 WHEN 1 THEN D.NFT_%1 END");
    const QString staged = kLive + kStaged + QStringLiteral(" AND A.NR_FISCAL BETWEEN ? AND ?");
    const QString sources = documentSources(prefix);
    // D: each document's first row, numbered n in document order. Where no document has a companion
    // of several rows (the common case), the documents are numbered on their narrow list and their
    // rows joined to it; else the rows are numbered within their document first, which sorts the
    // wide rows. The narrow way is tried first: it stages more rows than there are documents only
    // when a companion repeats one, and those rows are taken back.
    const QString narrowFirstRows =
        QStringLiteral(
            "SELECT %1, N.n FROM (SELECT A.NR_FISCAL AS doc, ROW_NUMBER() OVER (ORDER "
            "BY A.NR_FISCAL) AS n FROM %2FISCAL_ARQLF A WHERE %3) N STRAIGHT_JOIN %4WHERE "
            "A.NR_FISCAL = N.doc")
            .arg(kDocumentColumns, prefix, staged, sources);
    const QString repeatedFirstRows =
        QStringLiteral(
            "SELECT R.*, ROW_NUMBER() OVER (ORDER BY R.NR_FISCAL) AS n FROM (SELECT %1, "
            "ROW_NUMBER() OVER (PARTITION BY A.NR_FISCAL ORDER BY %2) AS copy FROM %3WHERE "
            "%4) R WHERE R.copy = 1")
            .arg(kDocumentColumns, kFirstDocumentRow, sources, staged);
    const auto stageDocuments = [&](const QString& firstRows) {
        db::Params params{nextDocument, in.nAEF == 0 ? Param() : Param(in.nAEF), in.nAEF, keys.range.first,
                          keys.range.last};
        if (given) params.insert(params.begin(), given->c100);
        return sped.execute(
            QStringLiteral(
                "INSERT INTO sped_fiscal_blococ_c100 (%6REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, "
                "SER, NUM_DOC, CHV_NFE, DT_DOC, DT_E_S, VL_DOC, IND_PGTO, VL_DESC, VL_ABAT_NT, VL_MERC, "
                "IND_FRT, VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, "
                "VL_PIS, VL_COFINS, VL_PIS_ST, VL_COFINS_ST, NR_0SPF, NR_FISCAL, nAEF) "
                "SELECT %7'C100', IF(D.IDF_EM = 1, '0', D.tpNf), D.IDF_EM, IF(%1 OR D.IDmDF = 65, NULL, "
                "D.cPART), D.IDmDF, "
                "D.IDsitdf, D.Serie, %2, CASE WHEN D.IDsitdf = 5 THEN NULL WHEN D.IDF_EM = 0 THEN "
                "D.KCP_CHAVE WHEN D.IDF_EM = 1 THEN D.KCT_CHAVE END, IF(%1, NULL, DATE_FORMAT(%3, "
                "'%d/%m/%Y')), %4, ? - 1 + D.n, D.NR_FISCAL, ? FROM (%5) D ORDER BY D.n")
                .arg(emptied, ofIssuer.arg(QStringLiteral("NR_DF")), ofIssuer.arg(QStringLiteral("DT_DF")),
                     values.join(QStringLiteral(", ")), firstRows,
                     given ? QStringLiteral("ID_SPED, ") : QString(),
                     given ? QStringLiteral("? - 1 + ROW_NUMBER() OVER (ORDER BY D.n), ") : QString()),
            params);
    };
    const qint64 documents = stageDocuments(narrowFirstRows);
    if (documents != keys.range.documents) {
        // Beside other ranges, keys counted for other rows than those staged would meet the next
        // range's keys.
        if (given && documents > keys.range.documents) throw RepeatedDocument();
        if (given) StagingRanges::expectCounted(documents, keys.range.documents, "documents");
        sped.execute(QStringLiteral("DELETE FROM sped_fiscal_blococ_c100 WHERE NR_0SPF >= ?"),
                     {nextDocument});
        stageDocuments(repeatedFirstRows);
    }

    // Side by side, a statement gives its rows' ID_SPED, numbered in the order they go in; `execute`
    // runs it and keeps the table's next key.
    const auto givenId = [&](const QString& order) {
        return given ? QStringLiteral("? - 1 + ROW_NUMBER() OVER (ORDER BY %1), ").arg(order) : QString();
    };
    const QString idColumn = given ? QStringLiteral("ID_SPED, ") : QString();
    const auto execute = [&](const QString& table, const QString& statement, db::Params params) {
        if (!given) return sped.execute(statement, params);
        qint64& next = (*given->next)[table];
        params.insert(params.begin(), next);
        const qint64 rows = sped.execute(statement, params);
        next += rows;
        return rows;
    };

    // The staged documents that get complements (models 1, 3, 4 and 55, not emptied), K with its
    // source row A; `joins` may add to them, `condition` may name A.
    const auto fromNotedDocuments = [&](const QString& joins, const QString& condition) {
        return QStringLiteral(
                   "FROM sped_fiscal_blococ_c100 K FORCE INDEX (ix_nr_0spf) JOIN %1FISCAL_ARQLF A ON "
                   "A.NR_FISCAL = "
                   "K.NR_FISCAL %2WHERE K.NR_0SPF BETWEEN ? AND ? AND A.IDmDF IN (1, 3, 4, 55) AND "
                   "(A.IDsitdf IS NULL OR A.IDsitdf NOT BETWEEN 2 AND 5) AND %3 ")
            .arg(prefix, joins, condition);
    };
    // C110: one row per additional-data row of those documents, or one without values, numbered in
    // the program's order. The period's additional data is numbered here alone: the processes and
    // collection documents below take their row's key from what this staged.
    db::Params notesParams{nextC110, nextDocument, lastDocument};
    if (given) notesParams.insert(notesParams.begin(), given->c110);
    const qint64 notes = sped.execute(
        QStringLiteral(
            "INSERT INTO sped_fiscal_blococ_c110 (%3REG, COD_INF, TXT_COMPL, NR_0SPF, ID_C110) SELECT "
            "%4'C110', D.cDAF, D.infAdFisco, N.NR_0SPF, N.ID_C110 FROM (SELECT K.NR_0SPF, D.IDdad, ? - 1 + "
            "ROW_NUMBER() OVER (ORDER BY K.NR_0SPF, D.IDdad) AS ID_C110 %1) N LEFT JOIN "
            "%2fiscal_arqlf_dadosad D ON D.IDdad = N.IDdad ORDER BY N.ID_C110")
            .arg(fromNotedDocuments(
                     QStringLiteral("LEFT JOIN %1fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL ")
                         .arg(prefix),
                     QStringLiteral("TRUE")),
                 prefix, idColumn, given ? QStringLiteral("? + N.ID_C110, ") : QString()),
        notesParams);
    if (given) StagingRanges::expectCounted(notes, keys.lastC110 - nextC110 + 1, "documents");
    // A document's C110 rows took consecutive keys in the order of its additional data, so the row
    // of its additional-data row D is its first plus the rows before D: only the documents with a
    // process or a collection document are read again, not the whole period numbered once more.
    const QString firstNote = QStringLiteral(
        "(SELECT MIN(C.ID_C110) FROM sped_fiscal_blococ_c110 C FORCE INDEX (ix_nr_0spf) WHERE "
        "C.NR_0SPF = K.NR_0SPF)");
    const QString noteOfRow =
        firstNote + QStringLiteral(
                        " + (SELECT COUNT(*) FROM %1fiscal_arqlf_dadosad E WHERE E.NR_FISCAL = "
                        "D.NR_FISCAL AND E.IDdad < D.IDdad)")
                        .arg(prefix);
    // Side by side, after the ranges before this one (GivenKeys).
    const auto complements = [&] {
        // Processes and collection documents: each once per document, under the row it first comes from.
        auto onceUnder = [&](const QString& table, const QString& columns, const QString& source,
                             const QString& condition, const QString& id, const QString& values) {
            const QString order = QStringLiteral("X.NR_0SPF, X.IDdad, X.%1").arg(id);
            execute(table,
                    QStringLiteral(
                        "INSERT INTO %1 (%7REG, %2, NR_0SPF, ID_C110) SELECT %8?, %3, X.NR_0SPF, X.ID_C110 "
                        "FROM (SELECT K.NR_0SPF, D.IDdad, %4 AS ID_C110, S.*, ROW_NUMBER() OVER "
                        "(PARTITION BY K.NR_0SPF, S.%5 ORDER BY D.IDdad) AS copy %6) X WHERE X.copy = 1 "
                        "ORDER BY %9")
                        .arg(table, columns, values, noteOfRow, id,
                             fromNotedDocuments(
                                 QStringLiteral("JOIN %1fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL ")
                                         .arg(prefix) +
                                     source,
                                 condition),
                             idColumn, givenId(order), order),
                    {table.right(4).toUpper(), nextDocument, lastDocument});
        };
        onceUnder(QStringLiteral("sped_fiscal_blococ_c111"), QStringLiteral("NUM_PROC, IND_PROC"),
                  QStringLiteral("JOIN %1fiscal_rf_dadosad_fisco F ON F.cDAF = D.cDAF JOIN "
                                 "%1fiscal_rf_dadosad_fisco_ref_prc S ON S.nPRC_FISCAL = F.nPRC_FISCAL ")
                      .arg(prefix),
                  QStringLiteral("F.nPRC_FISCAL <> 0"), QStringLiteral("IDprc"),
                  QStringLiteral("X.NUM_PRC, X.IND_PRC"));
        onceUnder(QStringLiteral("sped_fiscal_blococ_c112"),
                  QStringLiteral("COD_DA, UF, NUM_DA, COD_AUT, VL_DA, DT_VCTO, DT_PGTO"),
                  QStringLiteral("JOIN %1fiscal_arqlf_dadosad_doc_arrecadacao S ON S.nDarRef = D.nDarRef ")
                      .arg(prefix),
                  QStringLiteral("D.nDarRef <> 0"), QStringLiteral("IDda"),
                  QStringLiteral("X.COD_DA, X.UF, X.NUM_DA, X.COD_AUT, X.VL_DA, DATE_FORMAT(X.DT_VCTO, "
                                 "'%d/%m/%Y'), DATE_FORMAT(X.DT_PGTO, '%d/%m/%Y')"));

        // The rest hang on a document's first C110 row alone, so they join their few source rows to the
        // staged documents and take that row's key from the staged C110 rows. References and places: the
        // kinds compared as exact text.
        auto underFirst = [&](const QString& table, const QString& columns, const QString& values,
                              const QString& joins, const QString& condition, const QString& order) {
            const QString sorted = QStringLiteral("K.NR_0SPF, ") + order;
            execute(
                table,
                QStringLiteral("INSERT INTO %1 (%6REG, %2, NR_0SPF, ID_C110) SELECT %7?, %3, K.NR_0SPF, %4 "
                               "%5ORDER BY %8")
                    .arg(table, columns, values, firstNote, fromNotedDocuments(joins, condition), idColumn,
                         givenId(sorted), sorted),
                {table.right(4).toUpper(), nextDocument, lastDocument});
        };
        const QString references =
            QStringLiteral("JOIN %1fiscal_arqlf_referencia R ON R.NR_FISCAL = A.NR_FISCAL ").arg(prefix);
        const QString referenceKind = QStringLiteral("A.refnfe = 'S' AND CAST(R.Tipo_RefDF AS BINARY) ");
        underFirst(
            QStringLiteral("sped_fiscal_blococ_c113"),
            QStringLiteral("IND_OPER, IND_EMIT, COD_PART, COD_MOD, SER, SUB, NUM_DOC, DT_DOC, CHV_DOCe"),
            QStringLiteral("R.IDoper, R.IDF_EM, R.cPART, R.mDF, R.serie, R.SubSerie, R.NUM_DOC, "
                           "DATE_FORMAT(R.DT_DOC, '%d/%m/%Y'), R.CHAVE"),
            references, referenceKind + QStringLiteral("IN ('refNFe', 'refNF', 'refNFP', 'refCTe')"),
            QStringLiteral("R.IDref"));
        underFirst(
            QStringLiteral("sped_fiscal_blococ_c114"),
            QStringLiteral("COD_MOD, ECF_FAB, ECF_CX, NUM_DOC, DT_DOC"),
            QStringLiteral("R.mDF, R.ECF_FAB, R.nECF, R.%1, DATE_FORMAT(R.DT_DOC, '%d/%m/%Y')")
                .arg(in.block0.c114Number == Block0Options::C114Number::NUM_DOC ? QStringLiteral("NUM_DOC")
                                                                                : QStringLiteral("nCOO")),
            references, referenceKind + QStringLiteral("= 'refECF' AND A.IDF_EM = 0"),
            QStringLiteral("R.IDref"));
        underFirst(QStringLiteral("sped_fiscal_blococ_c116"),
                   QStringLiteral("COD_MOD, NR_SAT, CHV_CFE, NUM_CFE, DT_DOC"),
                   QStringLiteral("R.mDF, R.NR_SAT, R.CHAVE, R.nCFe, DATE_FORMAT(R.DT_DOC, '%d/%m/%Y')"),
                   references, referenceKind + QStringLiteral("= 'refSat' AND A.IDF_EM = 0 AND A.TLDF = 1"),
                   QStringLiteral("R.IDref"));
        // The places of a model 1, 3 or 4 document whose first transport row says it has them.
        underFirst(
            QStringLiteral("sped_fiscal_blococ_c115"),
            QStringLiteral("IND_CARGA, CNPJ_COL, IE_COL, CPF_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, CPF_ENTG, "
                           "COD_MUN_ENTG"),
            QStringLiteral("L.cMTransp, L.CNPJ_COL, L.IE_COL, L.CPF_COL, L.cMUN_COL, L.CNPJ_ENTG, L.IE_ENTG, "
                           "L.CPF_ENTG, L.cMUN_ENTG"),
            QStringLiteral("JOIN %1fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL JOIN "
                           "%1fiscal_arqlf_transp_outroslocais L ON L.IDTransp = T.IDTransp ")
                .arg(prefix),
            QStringLiteral("A.IDmDF IN (1, 3, 4) AND (SELECT F.IDLColEntr FROM %1fiscal_arqlf_transp F WHERE "
                           "F.NR_FISCAL = A.NR_FISCAL ORDER BY F.IDTransp LIMIT 1) = 1")
                .arg(prefix),
            QStringLiteral("T.IDTransp, L.IDlocal"));
        // The imports of own entries, read from their few rows in the range's documents, each then
        // looked up in the books and the staged documents, rather than every staged document joined
        // to its imports.
        const QString imports = QStringLiteral("K.NR_0SPF, I.IDimport");
        execute(
            QStringLiteral("sped_fiscal_blococ_c120"),
            QStringLiteral(
                "INSERT INTO sped_fiscal_blococ_c120 (%2REG, COD_DOC_IMP, NUM_DOC_IMP, PIS_IMP, COFINS_IMP, "
                "NUM_ACDRAW, NR_0SPF) SELECT %3'C120', I.cDImport, I.nDimport, I.vPis_Import, "
                "I.vCofins_Import, I.nDraw, K.NR_0SPF FROM %1fiscal_arqlf_import I STRAIGHT_JOIN "
                "%1FISCAL_ARQLF A ON A.NR_FISCAL = I.NR_FISCAL STRAIGHT_JOIN sped_fiscal_blococ_c100 K "
                "FORCE INDEX (ix_nr_fiscal) ON K.NR_FISCAL = A.NR_FISCAL WHERE I.NR_FISCAL BETWEEN ? AND "
                "? AND K.NR_0SPF BETWEEN ? AND ? AND A.TLDF = 0 AND A.IDF_EM = 0 AND A.IDmDF IN (1, 55) "
                "AND (A.IDsitdf IS NULL OR A.IDsitdf NOT BETWEEN 2 AND 5) ORDER BY %4")
                .arg(prefix, idColumn, givenId(imports), imports),
            {keys.range.first, keys.range.last, nextDocument, lastDocument});
    };
    if (given)
        given->inTurn(complements);
    else
        complements();

    // The flags of the C110 rows that got processes, collection documents or references.
    for (const auto& [child, column] : {std::pair{"c111", "PROC_REF"}, std::pair{"c112", "DOCAR_REF"},
                                        std::pair{"c113", "DOCF_REF"}, std::pair{"c114", "CF_REF"}}) {
        if (!given) {
            sped.execute(
                QStringLiteral("UPDATE sped_fiscal_blococ_c110 C JOIN (SELECT DISTINCT X.ID_C110 FROM "
                               "sped_fiscal_blococ_%1 X WHERE X.ID_C110 BETWEEN ? AND ?) X ON X.ID_C110 = "
                               "C.ID_C110 SET C.%2 = 'S'")
                    .arg(QLatin1String(child), QLatin1String(column)),
                {nextC110, keys.lastC110});
            continue;
        }
        // Beside other ranges, the rows are named by their ID_SPED: an update that found them through
        // another index, or joined them, would lock rows of the ranges beside, which hold their locks
        // until every range has ended.
        const db::RecordSet flagged = sped.query(
            QStringLiteral("SELECT DISTINCT ID_C110 FROM sped_fiscal_blococ_%1 WHERE ID_C110 BETWEEN ? AND ? "
                           "ORDER BY ID_C110")
                .arg(QLatin1String(child)),
            {nextC110, keys.lastC110});
        constexpr int kPerUpdate = 500;
        for (int from = 0; from < flagged.size(); from += kPerUpdate) {
            const int to = std::min(from + kPerUpdate, flagged.size());
            db::Params ids;
            for (int r = from; r < to; ++r)
                ids.push_back(given->c110 + flagged.integer(r, QStringLiteral("ID_C110")));
            sped.execute(QStringLiteral("UPDATE sped_fiscal_blococ_c110 SET %1 = 'S' WHERE ID_SPED IN (%2)")
                             .arg(QLatin1String(column), db::placeholders(ids.size())),
                         ids);
        }
    }
}

// Hands the ranges side by side their turns in order: range p runs its work once range p - 1's has
// ended. After a failure no range runs it any more, and every range waiting for its turn throws that
// failure, so that the step reports the failure, whichever range is waited for first.
class Turns {
  public:
    void run(int part, const std::function<void()>& work) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return failure_ || next_ == part; });
            if (failure_) std::rethrow_exception(failure_);
        }
        work();
        std::lock_guard<std::mutex> lock(mutex_);
        ++next_;
        changed_.notify_all();
    }
    void fail(std::exception_ptr failure) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!failure_) failure_ = std::move(failure);
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int next_ = 0;
    std::exception_ptr failure_;
};

// The C100 step on one server by ranges side by side, each range's rows under the keys one session
// would give them: the C100 rows one per document, the C110 rows counted per range beforehand.
void stageDocumentsSideBySide(db::Connection& sped, const QString& prefix, const GenerationInput& in,
                              StagingRanges& ranges, qint64 nextDocument, qint64 nextC110) {
    // One C110 row per additional-data row of a document that gets complements, or one without.
    const QString countNotes =
        QStringLiteral(
            "SELECT COUNT(*) AS N FROM %1FISCAL_ARQLF A LEFT JOIN %1fiscal_arqlf_dadosad D ON "
            "D.NR_FISCAL = A.NR_FISCAL WHERE ")
            .arg(prefix) +
        kLive + kStaged + kWithComplements +
        QStringLiteral(
            " AND (A.IDsitdf IS NULL OR A.IDsitdf NOT BETWEEN 2 AND 5) AND A.NR_FISCAL BETWEEN ? AND ?");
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
    Turns turns;
    ranges.run([&](db::Connection& s, int p) {
        try {
            const std::size_t at = static_cast<std::size_t>(p);
            const DocumentKeys keys{ranges.ranges[at], documentKeys[at], noteKeys[at],
                                    noteKeys[at] + notes[at] - 1};
            const GivenKeys given{firstDocumentId + (documentKeys[at] - nextDocument), noteIds,
                                  [&](const std::function<void()>& work) { turns.run(p, work); }, &nextIds};
            stageDocumentsOnServer(s, prefix, in, keys, &given);
        } catch (...) {
            turns.fail(std::current_exception());
            throw;
        }
    });
}

// The C100 step for the documents of one range (`range`: the period, the first and the last
// document number), its keys counted on from `nextDocument` and `nextC110`; inserted on the caller's
// transaction.
void stageDocumentRange(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                        const db::Params& range, qint64& nextDocument, qint64& nextC110) {
    const QString inRange = QStringLiteral(" AND A.NR_FISCAL BETWEEN ? AND ?");
    const db::RecordSet docs = veldrano.query(
        QStringLiteral("SELECT %1 FROM %2WHERE ").arg(kDocumentColumns, documentSources(QString())) + kLive +
            kStaged + inRange + QStringLiteral(" ORDER BY A.NR_FISCAL, ") + kFirstDocumentRow,
        range);
    if (docs.empty()) return;

    // The companions, one statement each, merged by document in memory.
    const QString fromDocs = QStringLiteral(" FROM FISCAL_ARQLF A ");
    const QString whereDocs = QStringLiteral(" WHERE ") + kLive + kWithComplements + inRange;
    const db::RecordSet additional =
        veldrano.query(QStringLiteral("SELECT D.NR_FISCAL, D.IDdad, D.cDAF, D.infAdFisco") + fromDocs +
                           QStringLiteral("JOIN fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL") +
                           whereDocs + QStringLiteral(" ORDER BY D.NR_FISCAL, D.IDdad"),
                       range);
    const db::RecordSet processes = veldrano.query(
        QStringLiteral("SELECT D.NR_FISCAL, D.IDdad, P.IDprc, P.NUM_PRC, P.IND_PRC") + fromDocs +
            QStringLiteral("JOIN fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL "
                           "JOIN fiscal_rf_dadosad_fisco F ON F.cDAF = D.cDAF "
                           "JOIN fiscal_rf_dadosad_fisco_ref_prc P ON P.nPRC_FISCAL = F.nPRC_FISCAL") +
            whereDocs + QStringLiteral(" AND F.nPRC_FISCAL <> 0 ORDER BY D.NR_FISCAL, D.IDdad, P.IDprc"),
        range);
    const db::RecordSet collections = veldrano.query(
        QStringLiteral("SELECT D.NR_FISCAL, D.IDdad, G.IDda, G.COD_DA, G.UF, G.NUM_DA, G.COD_AUT, G.VL_DA, "
                       "G.DT_VCTO, G.DT_PGTO") +
            fromDocs +
            QStringLiteral("JOIN fiscal_arqlf_dadosad D ON D.NR_FISCAL = A.NR_FISCAL "
                           "JOIN fiscal_arqlf_dadosad_doc_arrecadacao G ON G.nDarRef = D.nDarRef") +
            whereDocs + QStringLiteral(" AND D.nDarRef <> 0 ORDER BY D.NR_FISCAL, D.IDdad, G.IDda"),
        range);
    const db::RecordSet references = veldrano.query(
        QStringLiteral(
            "SELECT R.NR_FISCAL, R.Tipo_RefDF, R.IDoper, R.IDF_EM, R.cPART, R.mDF, R.serie, "
            "R.SubSerie, R.NUM_DOC, R.DT_DOC, R.CHAVE, R.ECF_FAB, R.nECF, R.nCOO, R.NR_SAT, R.nCFe") +
            fromDocs + QStringLiteral("JOIN fiscal_arqlf_referencia R ON R.NR_FISCAL = A.NR_FISCAL") +
            whereDocs + QStringLiteral(" AND A.refnfe = 'S' ORDER BY R.NR_FISCAL, R.IDref"),
        range);
    const db::RecordSet places = veldrano.query(
        QStringLiteral("SELECT T.NR_FISCAL, L.cMTransp, L.CNPJ_COL, L.IE_COL, L.CPF_COL, L.cMUN_COL, "
                       "L.CNPJ_ENTG, L.IE_ENTG, L.CPF_ENTG, L.cMUN_ENTG") +
            fromDocs +
            QStringLiteral("JOIN fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL "
                           "JOIN fiscal_arqlf_transp_outroslocais L ON L.IDTransp = T.IDTransp WHERE ") +
            kLive + inRange +
            QStringLiteral(" AND A.IDmDF IN (1, 3, 4) ORDER BY T.NR_FISCAL, T.IDTransp, L.IDlocal"),
        range);
    const db::RecordSet imports = veldrano.query(
        QStringLiteral(
            "SELECT I.NR_FISCAL, I.cDImport, I.nDimport, I.vPis_Import, I.vCofins_Import, I.nDraw") +
            fromDocs + QStringLiteral("JOIN fiscal_arqlf_import I ON I.NR_FISCAL = A.NR_FISCAL WHERE ") +
            kLive + inRange +
            QStringLiteral(" AND A.TLDF = 0 AND A.IDF_EM = 0 AND A.IDmDF IN (1, 55) ORDER BY I.NR_FISCAL, "
                           "I.IDimport"),
        range);
    const auto additionalOf = byDocument(additional);
    const auto processesOf = byDocument(processes);
    const auto collectionsOf = byDocument(collections);
    const auto referencesOf = byDocument(references);
    const auto placesOf = byDocument(places);
    const auto importsOf = byDocument(imports);

    Rows c100(
        QStringLiteral("sped_fiscal_blococ_c100"),
        {"REG",          "IND_OPER",      "IND_EMIT",   "COD_PART", "COD_MOD", "COD_SIT",   "SER",
         "NUM_DOC",      "CHV_NFE",       "DT_DOC",     "DT_E_S",   "VL_DOC",  "IND_PGTO",  "VL_DESC",
         "VL_ABAT_NT",   "VL_MERC",       "IND_FRT",    "VL_FRT",   "VL_SEG",  "VL_OUT_DA", "VL_BC_ICMS",
         "VL_ICMS",      "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_IPI",   "VL_PIS",  "VL_COFINS", "VL_PIS_ST",
         "VL_COFINS_ST", "NR_0SPF",       "NR_FISCAL",  "nAEF"});
    Rows c110(QStringLiteral("sped_fiscal_blococ_c110"), {"REG", "COD_INF", "TXT_COMPL", "NR_0SPF", "ID_C110",
                                                          "PROC_REF", "DOCAR_REF", "DOCF_REF", "CF_REF"});
    Rows c111(QStringLiteral("sped_fiscal_blococ_c111"),
              {"REG", "NUM_PROC", "IND_PROC", "NR_0SPF", "ID_C110"});
    Rows c112(QStringLiteral("sped_fiscal_blococ_c112"), {"REG", "COD_DA", "UF", "NUM_DA", "COD_AUT", "VL_DA",
                                                          "DT_VCTO", "DT_PGTO", "NR_0SPF", "ID_C110"});
    Rows c113(QStringLiteral("sped_fiscal_blococ_c113"),
              {"REG", "IND_OPER", "IND_EMIT", "COD_PART", "COD_MOD", "SER", "SUB", "NUM_DOC", "DT_DOC",
               "CHV_DOCe", "NR_0SPF", "ID_C110"});
    Rows c114(QStringLiteral("sped_fiscal_blococ_c114"),
              {"REG", "COD_MOD", "ECF_FAB", "ECF_CX", "NUM_DOC", "DT_DOC", "NR_0SPF", "ID_C110"});
    Rows c115(QStringLiteral("sped_fiscal_blococ_c115"),
              {"REG", "IND_CARGA", "CNPJ_COL", "IE_COL", "CPF_COL", "COD_MUN_COL", "CNPJ_ENTG", "IE_ENTG",
               "CPF_ENTG", "COD_MUN_ENTG", "NR_0SPF", "ID_C110"});
    Rows c116(QStringLiteral("sped_fiscal_blococ_c116"),
              {"REG", "COD_MOD", "NR_SAT", "CHV_CFE", "NUM_CFE", "DT_DOC", "NR_0SPF", "ID_C110"});
    Rows c120(QStringLiteral("sped_fiscal_blococ_c120"),
              {"REG", "COD_DOC_IMP", "NUM_DOC_IMP", "PIS_IMP", "COFINS_IMP", "NUM_ACDRAW", "NR_0SPF"});

    const Param period = in.nAEF == 0 ? Param() : Param(in.nAEF);
    const int col = 0;  // documents and companions carry NR_FISCAL first
    std::optional<qint64> previous;
    for (int r = 0; r < docs.size(); ++r) {
        auto f = [&](const char* name) -> const Field& { return docs.field(r, QString::fromLatin1(name)); };
        const std::optional<qint64> doc = number(docs.field(r, col));
        if (!doc || doc == previous) continue;  // the document's first row decides
        previous = doc;
        const qint64 key = nextDocument++;
        const Field& issuer = f("IDF_EM");
        const bool own = is(issuer, "0");
        const bool others = is(issuer, "1");
        const std::optional<qint64> situation = number(f("IDsitdf"));
        // A cancelled, denied or unused document (situations 02 to 05) keeps its identity only:
        // its direction, issuer, model, situation, series, number and key, and nothing below it.
        const bool emptied = situation && *situation >= 2 && *situation <= 5;
        const Field none;
        auto value = [&](const Field& v) -> Param { return emptied ? Param() : Param(v); };
        const std::optional<qint64> model = number(f("IDmDF"));
        auto unlessNfce = [&](const Field& v) -> Param { return model == 65 ? Param() : value(v); };
        const Field& number_ = own ? f("NFP_NR_DF") : others ? f("NFT_NR_DF") : none;
        // An unused number (05) has no access key.
        const Field& keyText = situation == 5 ? none : own ? f("KCP_CHAVE") : others ? f("KCT_CHAVE") : none;
        const Field& date = own ? f("NFP_DT_DF") : others ? f("NFT_DT_DF") : none;
        // A third party's document in our books is an entry, whatever its own direction.
        c100.add({"C100",
                  others ? Param(QStringLiteral("0")) : Param(f("tpNf")),
                  issuer,
                  unlessNfce(f("cPART")),
                  f("IDmDF"),
                  f("IDsitdf"),
                  f("Serie"),
                  number_,
                  keyText,
                  emptied ? Param() : displayDate(date),
                  value(f("dSaiEnt")),
                  value(f("vTotNF")),
                  value(f("indPag")),
                  value(f("vTotDesc")),
                  value(f("VL_ABAT_NT")),
                  value(f("vTotProd")),
                  value(f("ModFrete")),
                  value(f("vTotFrete")),
                  value(f("vTotSeguro")),
                  value(f("vTotOutros")),
                  value(f("vTotBCICMS")),
                  value(f("vTotICMS")),
                  unlessNfce(f("vTotBCIST")),
                  unlessNfce(f("vTotIST")),
                  unlessNfce(f("vTotIPI")),
                  unlessNfce(f("vTotPIS")),
                  unlessNfce(f("vTotCOFINS")),
                  unlessNfce(f("vTotPisST")),
                  unlessNfce(f("vTotCofinsST")),
                  key,
                  *doc,
                  period});

        if (model == 65 || emptied) continue;  // an own NFC-e gets no complement

        // C110: one per additional-data row, or one without values; processes and collection
        // documents under the row they come from, each once per document.
        struct C110Row {
            qint64 id;
            Field code, text;
            bool process = false, collection = false, references = false, registers = false;
        };
        std::vector<C110Row> notes;
        QHash<qint64, std::size_t> noteOfRow;  // IDdad -> position in notes
        for (int a : rowsOf(additionalOf, *doc)) {
            noteOfRow.insert(additional.integer(a, QStringLiteral("IDdad")), notes.size());
            notes.push_back({nextC110++, additional.field(a, QStringLiteral("cDAF")),
                             additional.field(a, QStringLiteral("infAdFisco"))});
        }
        if (notes.empty()) notes.push_back({nextC110++, Field(), Field()});
        QSet<qint64> seen;
        for (int p : rowsOf(processesOf, *doc)) {
            const qint64 id = processes.integer(p, QStringLiteral("IDprc"));
            if (seen.contains(id)) continue;
            seen.insert(id);
            C110Row& note = notes[noteOfRow.value(processes.integer(p, QStringLiteral("IDdad")))];
            note.process = true;
            c111.add({"C111", processes.field(p, QStringLiteral("NUM_PRC")),
                      processes.field(p, QStringLiteral("IND_PRC")), key, note.id});
        }
        seen.clear();
        for (int g : rowsOf(collectionsOf, *doc)) {
            const qint64 id = collections.integer(g, QStringLiteral("IDda"));
            if (seen.contains(id)) continue;
            seen.insert(id);
            C110Row& note = notes[noteOfRow.value(collections.integer(g, QStringLiteral("IDdad")))];
            note.collection = true;
            auto v = [&](const char* n) -> const Field& {
                return collections.field(g, QString::fromLatin1(n));
            };
            c112.add({"C112", v("COD_DA"), v("UF"), v("NUM_DA"), v("COD_AUT"), v("VL_DA"),
                      displayDate(v("DT_VCTO")), displayDate(v("DT_PGTO")), key, note.id});
        }
        // References, places: under the document's first C110 row. The register's document number
        // of C114 as this generator reads it.
        const char* c114Number =
            in.block0.c114Number == Block0Options::C114Number::NUM_DOC ? "NUM_DOC" : "nCOO";
        C110Row& first = notes.front();
        for (int x : rowsOf(referencesOf, *doc)) {
            auto v = [&](const char* n) -> const Field& {
                return references.field(x, QString::fromLatin1(n));
            };
            const QString kind = v("Tipo_RefDF").value_or(QString());
            if (kind == QLatin1String("refNFe") || kind == QLatin1String("refNF") ||
                kind == QLatin1String("refNFP") || kind == QLatin1String("refCTe")) {
                c113.add({"C113", v("IDoper"), v("IDF_EM"), v("cPART"), v("mDF"), v("serie"), v("SubSerie"),
                          v("NUM_DOC"), displayDate(v("DT_DOC")), v("CHAVE"), key, first.id});
                first.references = true;
            } else if (kind == QLatin1String("refECF") && own) {
                c114.add({"C114", v("mDF"), v("ECF_FAB"), v("nECF"), v(c114Number), displayDate(v("DT_DOC")),
                          key, first.id});
                first.registers = true;
            } else if (kind == QLatin1String("refSat") && own && is(f("TLDF"), "1")) {
                c116.add({"C116", v("mDF"), v("NR_SAT"), v("CHAVE"), v("nCFe"), displayDate(v("DT_DOC")), key,
                          first.id});
            }
        }
        if (is(f("IDLColEntr"), "1")) {
            for (int l : rowsOf(placesOf, *doc)) {
                db::Params row{"C115"};
                for (int c = 1; c < places.columns().size(); ++c) row.push_back(places.field(l, c));
                row.push_back(key);
                row.push_back(first.id);
                c115.add(std::move(row));
            }
        }
        for (int i : rowsOf(importsOf, *doc)) {
            db::Params row{"C120"};
            for (int c = 1; c < imports.columns().size(); ++c) row.push_back(imports.field(i, c));
            row.push_back(key);
            c120.add(std::move(row));
        }
        const Param yes(QStringLiteral("S"));
        for (const C110Row& n : notes)
            c110.add({"C110", n.code, n.text, key, n.id, n.process ? yes : Param(),
                      n.collection ? yes : Param(), n.references ? yes : Param(),
                      n.registers ? yes : Param()});
    }
    for (const Rows* t : {&c100, &c110, &c111, &c112, &c113, &c114, &c115, &c116, &c120}) t->insertInto(sped);
}

void stagePeriodDocuments(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in) {
    if (const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped)) {
        const QString prefix = businessPrefix(business);
        const db::RecordSet documents =
            sped.query(QStringLiteral("SELECT A.NR_FISCAL FROM %1FISCAL_ARQLF A WHERE ").arg(prefix) + kLive +
                           kStaged + QStringLiteral(" ORDER BY A.NR_FISCAL"),
                       {in.nAEF});
        if (documents.empty()) return;
        const qint64 nextDocument =
            firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c100"), QStringLiteral("NR_0SPF"));
        const qint64 nextC110 =
            firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c110"), QStringLiteral("ID_C110"));
        // Its later statements read the documents the range has just staged.
        StagingRanges ranges = stagingRanges(&sped, documents, true);
        if (ranges.sideBySide()) {
            try {
                stageDocumentsSideBySide(sped, prefix, in, ranges, nextDocument, nextC110);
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
        stageDocumentsOnServer(sped, prefix, in, whole, nullptr);
        tx.commit();
        return;
    }
    // The period's documents are staged in ranges, so that a large period's documents never stand
    // in memory all at once; all ranges go into the staging tables in one transaction.
    const db::RecordSet numbers =
        veldrano.query(QStringLiteral("SELECT A.NR_FISCAL FROM FISCAL_ARQLF A WHERE ") + kLive + kStaged +
                           QStringLiteral(" ORDER BY A.NR_FISCAL"),
                       {in.nAEF});
    if (numbers.empty()) return;
    qint64 nextDocument =
        firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c100"), QStringLiteral("NR_0SPF"));
    qint64 nextC110 =
        firstFreeKey(sped, QStringLiteral("sped_fiscal_blococ_c110"), QStringLiteral("ID_C110"));
    db::Transaction tx(sped);
    for (int from = 0; from < numbers.size(); from += kDocumentsPerRead) {
        const int last = std::min(from + kDocumentsPerRead, numbers.size()) - 1;
        stageDocumentRange(veldrano, sped, in,
                           {in.nAEF, numbers.integer(from, QStringLiteral("NR_FISCAL")),
                            numbers.integer(last, QStringLiteral("NR_FISCAL"))},
                           nextDocument, nextC110);
    }
    tx.commit();
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCOC_C100(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    stagePeriodDocuments(veldrano, sped, in);
    if (documentsReadForTest) documentsReadForTest();
}

}  // namespace vel::sped
