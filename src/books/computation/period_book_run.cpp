#include "books/computation/period_book_run.h"

#include <QSet>
#include <exception>
#include <map>
#include <utility>

#include "books/computation/book_step.h"
#include "common/checks.h"
#include "common/db/retried_transaction.h"
#include "rules/tax_rules.h"

namespace vel::books {

namespace {

constexpr const char* kLinesCode = "T-0756-00049";
constexpr const char* kLinesRoutine = "GRAVAR_FISCAL_ARQSF_RELNOTA";

QString placeholders(std::size_t n) {
    return QStringList(static_cast<qsizetype>(n), QStringLiteral("?")).join(QLatin1Char(','));
}

// A document that is not booked keeps the labels it came with, as its own run leaves them.
EscritaFiscalResult untouched(const EscritaFiscalInput& in, RunOutcome outcome) {
    EscritaFiscalResult r;
    r.outcome = outcome;
    r.labels.LBLIDtRMERC = in.document.LBLIDtRMERC;
    r.labels.LBLTE = in.document.LBLTE;
    r.labels.LBLOFE = in.document.LBLOFE;
    r.labels.LBLCFOP = in.document.LBLCFOP;
    return r;
}

// What the run holds in memory from its first chunk to its last.
struct Lookups {
    std::map<qint64, BookSettings> settings;             // by installation
    std::map<qint64, Text> indApur;                      // by period
    std::map<std::pair<qint64, qint64>, qint64> regime;  // by party type and party

    // The regimes of the parties not yet held, in one statement per party table.
    void readRegimes(db::Connection& c, const std::vector<std::pair<qint64, qint64>>& parties) {
        std::map<QString, std::pair<std::vector<qint64>, std::vector<qint64>>> byTable;  // types, parties
        for (const auto& p : parties) {
            if (regime.count(p)) continue;
            const QString table = partyRegimeTable(p.first);
            if (table.isEmpty()) {
                regime[p] = 0;
                continue;
            }
            auto& [types, codes] = byTable[table];
            types.push_back(p.first);
            codes.push_back(p.second);
        }
        for (const auto& [table, wanted] : byTable) {
            QSet<qint64> distinct(wanted.second.begin(), wanted.second.end());
            db::Params keys;
            for (qint64 k : distinct) keys.emplace_back(k);
            const db::RecordSet rs =
                c.query(QStringLiteral(
                            "SELECT cRS AS PARTY, cRT AS REGIME FROM %1 WHERE SIT_REG = 'E' AND cRS IN (%2)")
                            .arg(db::quoteIdentifier(table), placeholders(keys.size())),
                        keys);
            // The first live row of a party gives its regime, as the read of one party takes it.
            std::map<qint64, qint64> found;
            for (int r = 0; r < rs.size(); ++r) {
                const qint64 party = rs.integer(r, "PARTY");
                if (!found.count(party)) found[party] = rs.isNull(r, "REGIME") ? 0 : rs.integer(r, "REGIME");
            }
            for (std::size_t i = 0; i < wanted.first.size(); ++i) {
                auto f = found.find(wanted.second[i]);
                regime[{wanted.first[i], wanted.second[i]}] = f == found.end() ? 0 : f->second;
            }
        }
    }
};

Lookups readRunLookups(db::Connection& c, db::Connection& confvel,
                       const std::vector<EscritaFiscalInput>& docs) {
    Lookups l;
    QSet<qint64> periods;
    for (const EscritaFiscalInput& in : docs) {
        if (!in.document.NR_FISCAL || !in.document.nAEF) continue;
        if (!l.settings.count(in.cRSS)) l.settings[in.cRSS] = readBookSettings(confvel, in.cRSS);
        periods.insert(*in.document.nAEF);
    }
    if (periods.isEmpty()) return l;
    db::Params keys;
    for (qint64 p : periods) {
        keys.emplace_back(p);
        l.indApur[p] = std::nullopt;  // a period without a row has no IND_APUR
    }
    const db::RecordSet rs =
        c.query(QStringLiteral("SELECT nAEF, IND_APUR FROM fiscal_arqsf_aef WHERE nAEF IN (%1)")
                    .arg(placeholders(keys.size())),
                keys);
    QSet<qint64> seen;
    for (int r = 0; r < rs.size(); ++r) {
        const qint64 p = rs.integer(r, "nAEF");
        if (seen.contains(p)) continue;
        seen.insert(p);
        l.indApur[p] = textField(rs, r, "IND_APUR");
    }
    return l;
}

// The documents of one chunk, by their index in the input: consecutive documents, a document
// number at most once (a repeated one starts the next chunk, so that it is booked after the first).
std::vector<std::vector<std::size_t>> chunksOf(const std::vector<EscritaFiscalInput>& docs, int size) {
    std::vector<std::vector<std::size_t>> out;
    QSet<qint64> numbers;
    const std::size_t limit = static_cast<std::size_t>(std::max(size, 1));
    for (std::size_t i = 0; i < docs.size(); ++i) {
        const Whole& nr = docs[i].document.NR_FISCAL;
        if (out.empty() || out.back().size() >= limit || (nr && numbers.contains(*nr))) {
            out.emplace_back();
            numbers.clear();
        }
        out.back().push_back(i);
        if (nr) numbers.insert(*nr);
    }
    return out;
}

// One chunk in one transaction; answers the results of its documents by index.
std::map<std::size_t, EscritaFiscalResult> bookChunk(db::Connection& c, const PeriodEscritaFiscalInput& in,
                                                     const std::vector<std::size_t>& chunk, Lookups& lookups,
                                                     const PeriodEscritaFiscalSteps& steps) {
    std::map<std::size_t, EscritaFiscalResult> results;
    std::vector<std::size_t> bookable;
    std::vector<qint64> numbers;
    for (std::size_t i : chunk) {
        const BookDocument& d = in.documents[i].document;
        if (!d.NR_FISCAL)
            results[i] = untouched(in.documents[i], RunOutcome::NoDocument);
        else if (!d.nAEF)
            results[i] = untouched(in.documents[i], RunOutcome::NoPeriod);
        else {
            bookable.push_back(i);
            numbers.push_back(*d.NR_FISCAL);
        }
    }
    if (bookable.empty()) return results;

    // Run again from here when the server undoes it to end a deadlock with another workstation,
    // each run from the results settled before it.
    const std::map<std::size_t, EscritaFiscalResult> settled = results;
    return db::retryingDeadlocks(c, [&](db::Transaction& tx) -> std::map<std::size_t, EscritaFiscalResult> {
        results = settled;
        std::map<qint64, DocumentItems> read = readDocumentsItems(c, numbers);

        std::vector<std::size_t> booked;
        std::vector<std::pair<qint64, qint64>> parties;
        for (std::size_t i : bookable) {
            const EscritaFiscalInput& doc = in.documents[i];
            if (!read.count(*doc.document.NR_FISCAL)) {
                results[i] = untouched(doc, RunOutcome::NoDocument);
                continue;
            }
            booked.push_back(i);
            if (!isOwnIssue(doc.document))
                parties.emplace_back(doc.document.IDtRS.value_or(0), doc.document.cRS.value_or(0));
        }
        if (booked.empty()) return results;  // rolled back: nothing was written
        lookups.readRegimes(c, parties);

        const QString time = clockNow();
        std::vector<DocumentBooks> books;
        books.reserve(booked.size());
        std::vector<qint64> nrs;
        std::vector<const EscritaFiscalInput*> inputs;
        for (std::size_t i : booked) {
            const EscritaFiscalInput& doc = in.documents[i];
            const qint64 nr = *doc.document.NR_FISCAL;
            DocumentItems& d = read.at(nr);
            d.indApur = lookups.indApur.at(*doc.document.nAEF);
            const BookSettings& settings = lookups.settings.at(doc.cRSS);
            const qint64 regime = issuerRegime(doc.document, settings, [&](qint64 IDtRS, qint64 cRS) {
                return lookups.regime.at({IDtRS, cRS});
            });
            books.push_back(computeDocumentBooks(doc, settings, regime, d, toSqlDate(doc.workingDate), time));
            nrs.push_back(nr);
            inputs.push_back(&doc);
        }

        if (steps.writeBookHeaders) steps.writeBookHeaders(c, inputs);

        std::vector<BookLine> lines;
        std::vector<C100Row> c100;
        std::vector<C170Row> c170;
        std::vector<C190Records> c190;
        std::vector<TaxSummary> summaries;
        c190.reserve(books.size());
        summaries.reserve(books.size());
        for (const DocumentBooks& b : books) {
            lines.insert(lines.end(), b.comp.lines.begin(), b.comp.lines.end());
            if (b.c100) c100.push_back(*b.c100);
            c170.insert(c170.end(), b.c170.begin(), b.c170.end());
            c190.push_back(b.c190);
            summaries.push_back(b.summary);
        }
        replaceBookLines(c, nrs, lines);
        replaceC100(c, nrs, c100);
        replaceC170(c, nrs, c170);
        replaceC190C191(c, nrs, c190);
        const std::vector<qint64> keys = replaceTaxSummaries(c, summaries);

        if (steps.writeBookFields) {
            std::vector<ChunkDocument> fields;
            fields.reserve(books.size());
            for (std::size_t k = 0; k < books.size(); ++k)
                fields.push_back({inputs[k], books[k].comp.labels});
            steps.writeBookFields(c, fields);
        }
        tx.commit();

        for (std::size_t k = 0; k < booked.size(); ++k) {
            EscritaFiscalResult& r = results[booked[k]];
            const DocumentBooks& b = books[k];
            r.outcome = RunOutcome::Written;
            r.labels = b.comp.labels;
            r.nLFI = keys[k];
            r.bookLines = static_cast<qint64>(b.comp.lines.size());
            r.c170Rows = static_cast<qint64>(b.c170.size());
            r.c190Rows = static_cast<qint64>(b.c190.c190.size());
        }
        return results;
    });
}

}  // namespace

PeriodEscritaFiscalResult runPeriodEscritaFiscal(db::Connection& c, db::Connection& confvel,
                                                 const PeriodEscritaFiscalInput& in,
                                                 const PeriodEscritaFiscalSteps& steps) {
    PeriodEscritaFiscalResult out;
    out.documents.resize(in.documents.size());
    // Read where the run of one document reads them, and failing under its step.
    Lookups lookups =
        step(kLinesCode, kLinesRoutine, [&] { return readRunLookups(c, confvel, in.documents); });

    // The first failure of a document; the run goes on while documents still get booked, so a
    // faulty document costs the others nothing, and it ends the run once the others are done.
    std::exception_ptr failure;
    for (const std::vector<std::size_t>& chunk : chunksOf(in.documents, in.chunkDocuments)) {
        ++out.chunks;
        std::map<std::size_t, EscritaFiscalResult> results;
        try {
            results = bookChunk(c, in, chunk, lookups, steps);
        } catch (const std::exception&) {
            // The chunk was rolled back whole: each of its documents runs on its own.
            ++out.chunksRunAgain;
            bool booked = false;
            bool failed = false;
            for (std::size_t i : chunk) {
                const EscritaFiscalInput& doc = in.documents[i];
                try {
                    results[i] = runEscritaFiscal(c, confvel, doc,
                                                  steps.single ? steps.single(doc) : EscritaFiscalSteps{});
                    booked = booked || results[i].outcome == RunOutcome::Written;
                } catch (const std::exception&) {
                    failed = true;
                    if (!failure) failure = std::current_exception();
                }
            }
            // Nothing booked and something failed: the fault is not one document's (the server
            // is gone, a table refuses every row), and running on would only repeat it.
            if (failed && !booked) std::rethrow_exception(failure);
        }
        for (auto& [i, r] : results) {
            if (r.outcome == RunOutcome::Written) ++out.written;
            out.documents[i] = std::move(r);
        }
    }
    if (failure) std::rethrow_exception(failure);
    return out;
}

}  // namespace vel::books
