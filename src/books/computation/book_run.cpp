/*
 * Rebuilds the fiscal book rows of documents by deleting the old rows and inserting a freshly
 * computed set. Data flows one way: the read functions gather a document with its items,
 * computeDocumentBooks derives the rows in memory, and the replace functions write them.
 * runEscritaFiscal strings these together for one document inside a transaction that starts over
 * after a deadlock, while the list forms serve many documents at once. The replace functions
 * neither begin nor commit a transaction, so a delete and the insert after it stand or fall
 * together only within the caller's.
 */
#include "books/computation/book_run.h"

#include <stdexcept>

#include "books/computation/book_step.h"
#include "common/checks.h"
#include "common/db/retried_transaction.h"
#include "rules/tax_rules.h"

namespace vel::books {

namespace {

// The insert head of a table's listed columns, for Connection::insertRows.
QString insertHead(const char* table, const QStringList& columns) {
    // For table "t" and columns a and b this gives "INSERT INTO t (a,b) VALUES". The names enter
    // the text unquoted, so they must be constants of the code and never data.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES")
        .arg(QLatin1String(table), columns.join(QLatin1Char(',')));
}

// Rows per insert statement: measured, a hundred rows cost less per row than the largest
// statements the placeholders allow, and far less than a statement per row.
constexpr int kRowsPerStatement = 100;

// `values` must answer exactly one value per listed column, in the order of `columns`: the rows
// are laid end to end in one flat list, so one value too many or too few would shift every row
// after it.
template <class Row, class Values>
void insertAll(db::Connection& c, const char* table, const QStringList& columns, const std::vector<Row>& rows,
               Values values) {
    // No rows is an ordinary case: after a delete it leaves the document with none in that table.
    if (rows.empty()) return;
    db::Params flat;
    flat.reserve(rows.size() * static_cast<std::size_t>(columns.size()));
    for (const Row& r : rows) {
        db::Params v = values(r);
        flat.insert(flat.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    }
    c.insertRows(insertHead(table, columns), static_cast<int>(columns.size()), flat, kRowsPerStatement);
}

// The columns the run reads of a document and its items, in document and item order.
const QString kDocumentItemsColumns = QStringLiteral(
    "SELECT d.NR_FISCAL AS DOC_NR_FISCAL, d.IDmDF, d.TLDF, d.IDF_EM, d.CNOP, d.OFE, "
    "i.IDpRnf, i.ITEM, i.CFOP, i.vProd, i.pCredSN, i.vBC_ICMS, i.pICMS, i.pRedBC_ICMS, i.vICMS, i.OP_IST, "
    "i.vBC_ISTRet, i.pIST, i.vISTRet, i.vBC_IPI, i.pIPI, i.vIPI, i.cEnq, i.vUnid, i.qUnid, i.vBC_PIS, "
    "i.pPIS, "
    "i.vPIS, i.qBCProd_PIS, i.vBC_PISST, i.vPISST, i.vBC_COFINS, i.pCOFINS, i.vCOFINS, i.qBCProd_COFINS, "
    "i.vBC_COFINSST, i.vCOFINSST, i.vAbtNTrib, i.infAdProd, i.qTrib, i.uTrib, i.vUnTrib, i.vDesc, "
    "p.CODIGO, ci.CST_ICMS, cp.CST_IPI, cs.CST_PIS, cc.CST_COFINS%1 "
    "FROM FISCAL_ARQLF d "
    "LEFT JOIN fiscal_arqlf_relnota i ON i.NR_FISCAL = d.NR_FISCAL "
    "LEFT JOIN sis_produto p ON p.CODPROD = i.CODPROD "
    "LEFT JOIN fiscalztr_cst_icms ci ON ci.IDcstICMS = i.IDcstICMS "
    "LEFT JOIN fiscalztr_cst_ipi cp ON cp.IDcstIPI = i.IDcstIPI "
    "LEFT JOIN fiscalztr_cst_pis cs ON cs.IDcstPIS = i.IDcstPIS "
    "LEFT JOIN fiscalztr_cst_cofins cc ON cc.IDcstCOFINS = i.IDcstCOFINS "
    "WHERE d.NR_FISCAL %2 AND d.SIT_REG = 'E' "
    "ORDER BY d.NR_FISCAL, i.ITEM, i.IDpRnf");

// Three keys give "?,?,?". Zero gives an empty text, and "IN ()" is not valid SQL, so callers turn
// an empty list away before they build the statement.
QString placeholders(std::size_t n) {
    return QStringList(static_cast<qsizetype>(n), QStringLiteral("?")).join(QLatin1Char(','));
}

// Goes with placeholders() over the same list, so that the marks and the values agree in number.
db::Params keyParams(const std::vector<qint64>& keys) {
    db::Params p;
    p.reserve(keys.size());
    for (qint64 k : keys) p.emplace_back(k);
    return p;
}

// The fields of a result set by column name, each name looked up once per result set: a chunk
// reads some fifty fields of thousands of rows.
class Fields {
  public:
    // Keeps a reference, so the result set must outlive this object.
    explicit Fields(const db::RecordSet& rs) : rs_(rs) {}
    const db::RecordSet::Field& at(int row, const char* column) { return rs_.field(row, indexOf(column)); }
    // An amount read from the server's text as it came, with no string made for it: Null is none,
    // and a text that is no number throws, as Decimal::fromField does.
    std::optional<Decimal> amount(int row, const char* column) {
        const int index = indexOf(column);
        if (rs_.isNull(row, index)) return std::nullopt;
        const QByteArrayView bytes = rs_.bytes(row, index);
        const std::optional<Decimal> d = Decimal::parse(QLatin1StringView(bytes.data(), bytes.size()));
        if (!d) throw std::invalid_argument("decimal: not a number: " + bytes.toByteArray().toStdString());
        return d;
    }

  private:
    int indexOf(const char* column) {
        // Compares the addresses of the names, not their letters. Callers must therefore pass
        // string literals: a reused buffer holding another name would answer the earlier column's
        // index. The same name at another address only costs one more lookup and a second entry.
        for (const auto& [name, index] : seen_)
            if (name == column) return index;
        const int index = rs_.columnIndex(QLatin1String(column));
        // A column absent from the select list stops the run here instead of passing for a Null
        // value.
        if (index < 0) throw db::DbError(std::string("no column ") + column + " in the result");
        seen_.emplace_back(column, index);
        return index;
    }

    const db::RecordSet& rs_;
    std::vector<std::pair<const char*, int>> seen_;
};

// The rows of one document's items (rows `from` to `to` of `rs`, all of that document).
DocumentItems documentItems(const db::RecordSet& rs, Fields& f, int from, int to) {
    DocumentItems out;
    // True even when the document has no items. Only a document without a live row stays not
    // found, and runEscritaFiscal stops on that difference.
    out.found = true;
    // The join repeats the document's columns on each item row, so the first row is enough. The
    // range must hold at least one row, which byDocument ensures.
    out.doc.IDmDF = wholeField(rs, from, "IDmDF");
    out.doc.TLDF = wholeField(rs, from, "TLDF");
    out.doc.IDF_EM = wholeField(rs, from, "IDF_EM");
    out.doc.CNOP = wholeField(rs, from, "CNOP");
    const Text ofe = f.at(from, "OFE");
    for (int r = from; r < to; ++r) {
        if (!f.at(r, "IDpRnf")) continue;  // the document alone: it has no items
        auto a = [&](const char* col) { return f.amount(r, col); };
        auto t = [&](const char* col) { return f.at(r, col); };
        BookItem it;
        it.IDpRnf = rs.integer(r, "IDpRnf");
        it.ITEM = wholeField(rs, r, "ITEM");
        it.CFOP = t("CFOP");
        it.vProd = a("vProd");
        it.pCredSN = a("pCredSN");
        it.vBC_ICMS = a("vBC_ICMS");
        it.pICMS = a("pICMS");
        it.pRedBC_ICMS = a("pRedBC_ICMS");
        it.vICMS = a("vICMS");
        it.OP_IST = t("OP_IST");
        it.vBC_ISTRet = a("vBC_ISTRet");
        it.pIST = a("pIST");
        it.vISTRet = a("vISTRet");
        it.vBC_IPI = a("vBC_IPI");
        it.pIPI = a("pIPI");
        it.vIPI = a("vIPI");
        it.cEnq = t("cEnq");
        it.vUnid = a("vUnid");
        it.qUnid = a("qUnid");
        it.vBC_PIS = a("vBC_PIS");
        it.pPIS = a("pPIS");
        it.vPIS = a("vPIS");
        it.qBCProd_PIS = a("qBCProd_PIS");
        it.vBC_PISST = a("vBC_PISST");
        it.vPISST = a("vPISST");
        it.vBC_COFINS = a("vBC_COFINS");
        it.pCOFINS = a("pCOFINS");
        it.vCOFINS = a("vCOFINS");
        it.qBCProd_COFINS = a("qBCProd_COFINS");
        it.vBC_COFINSST = a("vBC_COFINSST");
        it.vCOFINSST = a("vCOFINSST");
        it.vAbtNTrib = a("vAbtNTrib");
        // TLDF and OFE belong to the document, not the item; each item carries its own copy.
        it.TLDF = out.doc.TLDF;
        it.OFE = ofe;
        it.CST_ICMS = t("CST_ICMS");
        it.CST_IPI = t("CST_IPI");
        it.CST_PIS = t("CST_PIS");
        it.CST_COFINS = t("CST_COFINS");

        // A description is added for each item in the same pass, so the two lists have equal
        // length and the same position in both means the same item.
        ItemDescription d;
        d.ITEM = it.ITEM;
        d.CODIGO = t("CODIGO");
        d.infAdProd = t("infAdProd");
        d.qTrib = a("qTrib");
        d.uTrib = t("uTrib");
        d.vUnTrib = a("vUnTrib");
        d.vDesc = a("vDesc");
        d.cEnq = it.cEnq;
        d.CST_ICMS = it.CST_ICMS;
        d.CST_IPI = it.CST_IPI;
        d.CST_PIS = it.CST_PIS;
        d.CST_COFINS = it.CST_COFINS;
        // The item is moved away only here, because the description above still copies ITEM, cEnq
        // and the CST codes from it.
        out.items.push_back(std::move(it));
        out.descriptions.push_back(std::move(d));
    }
    return out;
}

// Splits a result set ordered by document into the documents' item lists.
std::map<qint64, DocumentItems> byDocument(const db::RecordSet& rs) {
    // Relies on the statement's ORDER BY: a document's rows must be adjacent. If a number came
    // back in a second group, emplace would keep the first group and drop the later items.
    std::map<qint64, DocumentItems> out;
    Fields f(rs);
    // Only the one-document statement selects this column. Asking first matters because Fields
    // throws on a column that is not there.
    const bool withPeriod = rs.hasColumn(QStringLiteral("IND_APUR_AEF"));
    int from = 0;
    while (from < rs.size()) {
        const qint64 nr = rs.integer(from, "DOC_NR_FISCAL");
        // `to` ends one past the document's last row. For the numbers 7, 7, 9 the ranges are 0 to
        // 2 and then 2 to 3.
        int to = from + 1;
        while (to < rs.size() && f.at(to, "DOC_NR_FISCAL") == f.at(from, "DOC_NR_FISCAL")) ++to;
        DocumentItems d = documentItems(rs, f, from, to);
        if (withPeriod) d.indApur = f.at(from, "IND_APUR_AEF");
        out.emplace(nr, std::move(d));
        from = to;
    }
    return out;
}

// One document with the IND_APUR of the screen's period, in one statement.
DocumentItems readDocumentItems(db::Connection& c, qint64 nrFiscal, qint64 nAEF) {
    // The values follow the order of the marks in the finished text: the period's mark stands in
    // the select list, ahead of the document's in the WHERE.
    const db::RecordSet rs =
        c.query(kDocumentItemsColumns.arg(
                    QStringLiteral(", (SELECT a.IND_APUR FROM fiscal_arqsf_aef a WHERE a.nAEF = ? LIMIT 1) "
                                   "AS IND_APUR_AEF"),
                    QStringLiteral("= ?")),
                {nAEF, nrFiscal});
    std::map<qint64, DocumentItems> docs = byDocument(rs);
    auto found = docs.find(nrFiscal);
    // The empty DocumentItems has `found` false, which is how the caller learns that there is no
    // live row.
    return found == docs.end() ? DocumentItems{} : std::move(found->second);
}

// The values of a summary row in the order of kSummaryInsert.
const QString kSummaryInsert = QStringLiteral(
    "INSERT INTO fiscal_arqsf_imposto (nAEF, NR_FISCAL, PR_NFSe, PSE, CUS, DT_EM, HR_EM, SPS, SIT_REG) "
    "VALUES");
// Must equal both the columns named in kSummaryInsert and the values that summaryValues answers,
// since it tells where one row ends in the flat list.
constexpr int kSummaryColumns = 9;
// An empty date is stored as Null; the time is passed as it stands.
db::Params summaryValues(const TaxSummary& s) {
    return {param(s.nAEF), s.NR_FISCAL,  qint64(0),
            param(s.PSE),  param(s.CUS), s.DT_EM.isEmpty() ? db::Param() : db::Param(s.DT_EM),
            s.HR_EM,       qint64(663),  QStringLiteral("E")};
}

// Serves both totals tables, so entryTotalsColumns() and exitTotalsColumns() must follow this one
// order. Any kind but Entry is treated as an exit here, so callers leave out summaries of kind
// None beforehand.
db::Params totalsValues(qint64 nLFI, const TaxSummary& s) {
    const bool entry = s.kind == SummaryKind::Entry;
    const SummaryTotals& t = s.totals;
    return {nLFI,
            entry ? kEntryKindCode : s.kindCode,
            param(t.contabil),
            param(t.bcIcms),
            param(t.icms),
            param(t.icmsOp),
            param(t.icmsSn),
            param(t.bcIpi),
            param(t.ipi),
            param(t.bcPis),
            param(t.pis),
            param(t.bcCofins),
            param(t.cofins),
            QStringLiteral("E")};
}

// Heads and totals go in one statement because the totals are found only through the head's nLFI;
// with the heads deleted first, that link would be lost. The LEFT JOINs let a head go even when it
// has totals in one table or in neither. The list must not be empty.
void deleteSummaries(db::Connection& c, const std::vector<qint64>& nrs) {
    c.execute(QStringLiteral("DELETE i, e, s FROM fiscal_arqsf_imposto i "
                             "LEFT JOIN fiscal_arqsf_imposto_entrada e ON e.nLFI = i.nLFI "
                             "LEFT JOIN fiscal_arqsf_imposto_saida s ON s.nLFI = i.nLFI "
                             "WHERE i.NR_FISCAL IN (%1)")
                  .arg(placeholders(nrs.size())),
              keyParams(nrs));
}

// Deletes the rows of the documents from one table.
void deleteOf(db::Connection& c, const char* table, const std::vector<qint64>& nrs) {
    // An empty list would build "IN ()", which the server rejects.
    if (nrs.empty()) return;
    c.execute(QStringLiteral("DELETE FROM %1 WHERE NR_FISCAL IN (%2)")
                  .arg(QLatin1String(table), placeholders(nrs.size())),
              keyParams(nrs));
}

}  // namespace

BookSettings readBookSettings(db::Connection& confvel, qint64 cRSS) {
    BookSettings s;
    const db::RecordSet fiscal = confvel.query(
        QStringLiteral("SELECT CRT, cTF, PSCM FROM confvel_fiscal WHERE cRSS = ? AND SIT_REG = 'E' LIMIT 1"),
        {cRSS});
    // A missing or Null setting reads as 0, or as "N" for a yes-or-no one.
    auto flag = [](const db::RecordSet& rs, const char* column) {
        // The row count is tested first, so no field is asked of a result without rows.
        return rs.empty() || rs.isNull(0, column) ? QStringLiteral("N") : rs.text(0, column);
    };
    // Without a row, CRT and cTF keep the values that BookSettings starts with.
    if (!fiscal.empty()) {
        s.CRT = fiscal.integer(0, "CRT");
        s.cTF = fiscal.integer(0, "cTF");
    }
    s.PSCM = flag(fiscal, "PSCM");
    const db::RecordSet books = confvel.query(
        QStringLiteral(
            "SELECT Cont_IPI FROM confvel_fiscal_escrita_fiscal WHERE cRSS = ? AND SIT_REG = 'E' LIMIT 1"),
        {cRSS});
    s.Cont_IPI = flag(books, "Cont_IPI");
    // The books keep no analytic account yet: it is always 0, found in a step of its own.
    s.cCAC = step("T-0756-00050", "OBTER_CTA_ANALITICA_CONTABIL", [] { return qint64{0}; });
    return s;
}

std::map<qint64, DocumentItems> readDocumentsItems(db::Connection& c, const std::vector<qint64>& nrs) {
    // No keys means no statement at all. A number given twice does no harm, as IN matches each row
    // once.
    if (nrs.empty()) return {};
    return byDocument(
        c.query(kDocumentItemsColumns.arg(QString(), QStringLiteral("IN (%1)").arg(placeholders(nrs.size()))),
                keyParams(nrs)));
}

qint64 issuerRegime(const BookDocument& doc, const BookSettings& settings,
                    const std::function<qint64(qint64, qint64)>& partyRegime) {
    // For an own document partyRegime is not called, so no party lookup is made. Otherwise a
    // missing party type or party is passed on as 0.
    if (isOwnIssue(doc)) return settings.CRT;
    return partyRegime(doc.IDtRS.value_or(0), doc.cRS.value_or(0));
}

// The order of the steps matters: C100, C170 and the totals are built from the computed lines, and
// C190 is grouped from the finished C170 rows. Nothing here reads or writes the database.
DocumentBooks computeDocumentBooks(const EscritaFiscalInput& in, const BookSettings& settings, qint64 regime,
                                   const DocumentItems& d, const QString& date, const QString& time) {
    const BookDocument& doc = in.document;
    const Whole nr = doc.NR_FISCAL;
    const Whole nAEF = doc.nAEF;
    DocumentBooks b;
    b.comp = computeBookLines(doc, settings, regime, d.items);
    if (c100ModelWritten(in.LBLIDmDF, d.doc))
        b.c100 = buildC100(nr, in.totals, b.comp.lines, in.CUS, date, time);
    b.c170 = buildC170(nr, nAEF, d.indApur, d.doc, d.descriptions, b.comp.lines);
    b.c190 = groupC190(b.c170, nAEF, in.LBLIDmDF);
    TaxSummary& s = b.summary;
    s.nAEF = nAEF;
    // The 0 only satisfies the type: the writers delete and look up summaries by this number,
    // hence the rule that the document must have one.
    s.NR_FISCAL = nr.value_or(0);
    s.PSE = in.PSE;
    s.CUS = in.CUS;
    s.DT_EM = date;
    s.HR_EM = time;
    // The kind picks the totals table later and is also an input to sumTotals, so it is set before
    // the totals. The exit code is filled in for entries too, but totalsValues ignores it there.
    s.kind = summaryKind(doc.LBLTLDF);
    s.kindCode = exitKindCode(in.IDtOFE);
    s.totals = sumTotals(b.comp.lines, s.kind);
    return b;
}

// `nrs` decides what is deleted and `lines` what is written, so a document listed without lines
// ends with none. Deleting first is what lets a second run replace the rows instead of doubling
// them.
void replaceBookLines(db::Connection& c, const std::vector<qint64>& nrs, const std::vector<BookLine>& lines) {
    deleteOf(c, "fiscal_arqsf_relnota", nrs);
    insertAll(c, "fiscal_arqsf_relnota", bookLineColumns(), lines, bookLineValues);
}

// `rows` may cover fewer documents than `nrs`: one whose model takes no C100 still loses its old
// row.
void replaceC100(db::Connection& c, const std::vector<qint64>& nrs, const std::vector<C100Row>& rows) {
    deleteOf(c, "fiscal_arqsf_spedf_c100", nrs);
    insertAll(c, "fiscal_arqsf_spedf_c100", c100Columns(), rows, c100Values);
}

void replaceC170(db::Connection& c, const std::vector<qint64>& nrs, const std::vector<C170Row>& rows) {
    deleteOf(c, "fiscal_arqsf_relnota_spedf_c170", nrs);
    insertAll(c, "fiscal_arqsf_relnota_spedf_c170", c170Columns(), rows, c170Values);
}

void replaceC190C191(db::Connection& c, const std::vector<qint64>& nrs,
                     const std::vector<C190Records>& records) {
    // Both tables are cleared even when the new records fill only one of them, so no old C191 row
    // outlives its C190.
    deleteOf(c, "fiscal_arqsf_relnota_spedf_c190", nrs);
    deleteOf(c, "fiscal_arqsf_relnota_spedf_c191", nrs);
    std::vector<C190Row> c190;
    std::vector<C191Row> c191;
    // The documents' records are joined before writing, so that statements fill up across
    // documents: three documents of 40 C190 rows make 120 rows, sent as 100 and 20.
    for (const C190Records& r : records) {
        c190.insert(c190.end(), r.c190.begin(), r.c190.end());
        c191.insert(c191.end(), r.c191.begin(), r.c191.end());
    }
    insertAll(c, "fiscal_arqsf_relnota_spedf_c190", c190Columns(), c190, c190Values);
    insertAll(c, "fiscal_arqsf_relnota_spedf_c191", c191Columns(), c191, c191Values);
}

// Works in two passes, because the totals rows need the nLFI that the server assigns to the heads:
// all heads are written, their keys are read back, then the totals follow.
std::vector<qint64> replaceTaxSummaries(db::Connection& c, const std::vector<TaxSummary>& summaries) {
    if (summaries.empty()) return {};
    std::vector<qint64> nrs;
    nrs.reserve(summaries.size());
    db::Params heads;
    for (const TaxSummary& s : summaries) {
        nrs.push_back(s.NR_FISCAL);
        db::Params v = summaryValues(s);
        heads.insert(heads.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    }
    // Every summary of the documents goes with its totals, so none is left without its head.
    deleteSummaries(c, nrs);
    c.insertRows(kSummaryInsert, kSummaryColumns, heads, kRowsPerStatement);
    // The keys the server gave, read back by document: the only summaries of these documents now
    // are the ones just written.
    const db::RecordSet keys =
        c.query(QStringLiteral("SELECT nLFI, NR_FISCAL FROM fiscal_arqsf_imposto WHERE NR_FISCAL IN (%1)")
                    .arg(placeholders(nrs.size())),
                keyParams(nrs));
    std::map<qint64, qint64> keyOf;
    for (int r = 0; r < keys.size(); ++r) keyOf[keys.integer(r, "NR_FISCAL")] = keys.integer(r, "nLFI");
    // Both counts are needed. Three summaries with one number given twice read back three rows but
    // only two distinct documents; a document with an extra head reads back four rows. Either way
    // the throw leaves it to the caller's transaction to undo the rows already written.
    if (keyOf.size() != summaries.size() || static_cast<std::size_t>(keys.size()) != summaries.size())
        throw std::runtime_error("the summaries written do not answer one key per document");
    std::vector<qint64> out;
    out.reserve(summaries.size());
    db::Params entries;
    db::Params exits;
    for (const TaxSummary& s : summaries) {
        const qint64 nLFI = keyOf.at(s.NR_FISCAL);
        // Added before the kind is looked at, so the answer has one key per summary, in their
        // order, even for those without totals.
        out.push_back(nLFI);
        if (s.kind == SummaryKind::None) continue;
        db::Params v = totalsValues(nLFI, s);
        // Entries and exits collect in separate lists, so each table is written once for the whole
        // set.
        db::Params& to = s.kind == SummaryKind::Entry ? entries : exits;
        to.insert(to.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    }
    auto write = [&](const char* table, const QStringList& columns, const db::Params& rows) {
        if (!rows.empty())
            c.insertRows(insertHead(table, columns), static_cast<int>(columns.size()), rows,
                         kRowsPerStatement);
    };
    write("fiscal_arqsf_imposto_entrada", entryTotalsColumns(), entries);
    write("fiscal_arqsf_imposto_saida", exitTotalsColumns(), exits);
    return out;
}

void replaceBookLines(db::Connection& c, qint64 nrFiscal, const std::vector<BookLine>& lines) {
    replaceBookLines(c, std::vector<qint64>{nrFiscal}, lines);
}

void replaceC100(db::Connection& c, qint64 nrFiscal, const C100Row* row) {
    // A null row becomes an empty list, which deletes without inserting.
    replaceC100(c, std::vector<qint64>{nrFiscal}, row ? std::vector<C100Row>{*row} : std::vector<C100Row>{});
}

void replaceC170(db::Connection& c, qint64 nrFiscal, const std::vector<C170Row>& rows) {
    replaceC170(c, std::vector<qint64>{nrFiscal}, rows);
}

void replaceC190C191(db::Connection& c, qint64 nrFiscal, const C190Records& records) {
    replaceC190C191(c, std::vector<qint64>{nrFiscal}, std::vector<C190Records>{records});
}

// Writes a single head, so its key comes from lastInsertId instead of being read back by document.
// Each write runs in a step of its own, so that a failure names the table concerned.
qint64 replaceTaxSummary(db::Connection& c, const TaxSummary& s) {
    step("T-0756-00058", "GRAVAR_FISCAL_ARQSF_IMPOSTO", [&] {
        deleteSummaries(c, {s.NR_FISCAL});
        c.insertRows(kSummaryInsert, kSummaryColumns, summaryValues(s));
    });
    // Must come right after the head's insert on the same connection: another insert in between
    // could change the answer.
    const qint64 nLFI = step("T-0756-00058", "GRAVAR_FISCAL_ARQSF_IMPOSTO", [&] { return c.lastInsertId(); });
    // A summary of no kind has a head and no totals row.
    if (s.kind == SummaryKind::None) return nLFI;
    const bool entry = s.kind == SummaryKind::Entry;
    auto write = [&] {
        const QStringList& columns = entry ? entryTotalsColumns() : exitTotalsColumns();
        c.insertRows(
            insertHead(entry ? "fiscal_arqsf_imposto_entrada" : "fiscal_arqsf_imposto_saida", columns),
            static_cast<int>(columns.size()), totalsValues(nLFI, s));
    };
    if (entry)
        step("T-0756-00059", "GRAVAR_FISCAL_ARQSF_IMPOSTO_ENTRADA", write);
    else
        step("T-0756-00060", "GRAVAR_FISCAL_ARQSF_IMPOSTO_SAIDA", write);
    return nLFI;
}

EscritaFiscalResult runEscritaFiscal(db::Connection& c, db::Connection& confvel, const EscritaFiscalInput& in,
                                     const EscritaFiscalSteps& steps) {
    static constexpr const char* kRunCode = "T-0756-00054";
    static constexpr const char* kRunRoutine = "BTESCRITAFISCAL_Click";
    static constexpr const char* kLinesCode = "T-0756-00049";
    static constexpr const char* kLinesRoutine = "GRAVAR_FISCAL_ARQSF_RELNOTA";

    const BookDocument& doc = in.document;
    EscritaFiscalResult result;
    // Filled from the document beforehand, so that an early return hands the screen back the
    // labels it already had.
    result.labels.LBLIDtRMERC = doc.LBLIDtRMERC;
    result.labels.LBLTE = doc.LBLTE;
    result.labels.LBLOFE = doc.LBLOFE;
    result.labels.LBLCFOP = doc.LBLCFOP;

    // Both keys are checked before anything is read or written: every step deletes by them.
    const Whole nr = doc.NR_FISCAL;
    // The outcome is still NoDocument here, so a document lacking both number and period is
    // reported as that and not as NoPeriod.
    if (!nr) return result;
    const Whole nAEF = doc.nAEF;
    if (!nAEF) {
        result.outcome = RunOutcome::NoPeriod;
        return result;
    }

    // The settings live in another database: they are read before the transaction begins.
    const BookSettings settings =
        step(kLinesCode, kLinesRoutine, [&] { return readBookSettings(confvel, in.cRSS); });

    // Run again from here when the server undoes it to end a deadlock with another workstation.
    return db::retryingDeadlocks(c, [&](db::Transaction& tx) -> EscritaFiscalResult {
        // Everything from here to the commit may run more than once. Each attempt reads the items
        // and the regime again, while the settings read above are kept.
        const DocumentItems d =
            step(kLinesCode, kLinesRoutine, [&] { return readDocumentItems(c, *nr, *nAEF); });
        if (!d.found) return result;  // rolled back: nothing was written

        // The party's regime is read on this same connection, so it sees what the transaction sees.
        const qint64 regime = step(kLinesCode, kLinesRoutine, [&]() -> qint64 {
            return issuerRegime(doc, settings, [&](qint64 IDtRS, qint64 cRS) {
                return OBTER_REGIME_TRIBUTARIO(c, IDtRS, cRS);
            });
        });

        step(kRunCode, kRunRoutine, [&] {
            // An unset writer is skipped. One that is set runs again on each new attempt, so it
            // must bear being called more than once.
            if (steps.writeBookHeader) steps.writeBookHeader(c);
        });

        // Date and time are taken once per attempt and shared, so the C100 and the summary of one
        // run carry the same stamp.
        const DocumentBooks b =
            computeDocumentBooks(in, settings, regime, d, toSqlDate(in.workingDate), clockNow());
        const BookComputation& comp = b.comp;
        step(kLinesCode, kLinesRoutine, [&] { replaceBookLines(c, *nr, comp.lines); });
        // The pointer reaches into `b`, which outlives the call; null stands for a model without
        // C100.
        step("T-0756-00057", "GRAVAR_FISCAL_ARQSF_SPEDF_C100",
             [&] { replaceC100(c, *nr, b.c100 ? &*b.c100 : nullptr); });
        step("T-0756-00055", "GRAVAR_FISCAL_ARQSF_RELNOTA_SPEDF_C170 ", [&] { replaceC170(c, *nr, b.c170); });
        step("T-0756-00056", "GRAVAR_FISCAL_ARQSF_RELNOTA_SPEDF_C190_C191",
             [&] { replaceC190C191(c, *nr, b.c190); });
        const qint64 nLFI = replaceTaxSummary(c, b.summary);

        // The commit comes after the last writer and inside its step, so a failing commit is
        // reported under the run's own code and nothing written earlier is kept without the book
        // fields.
        step(kRunCode, kRunRoutine, [&] {
            if (steps.writeBookFields) steps.writeBookFields(c, comp.labels);
            tx.commit();
        });

        // The shared result is changed only after the commit, so an attempt that was undone leaves
        // no trace in it.
        result.outcome = RunOutcome::Written;
        result.labels = comp.labels;
        result.nLFI = nLFI;
        result.bookLines = static_cast<qint64>(comp.lines.size());
        result.c170Rows = static_cast<qint64>(b.c170.size());
        // Counts the C190 rows alone; the C191 rows are not included.
        result.c190Rows = static_cast<qint64>(b.c190.c190.size());
        return result;
    });
}

}  // namespace vel::books
