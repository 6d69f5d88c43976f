#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "books/computation/book_line.h"
#include "books/computation/sped_records.h"
#include "common/db/connection.h"

// The "Escrita Fiscal" run of one document: its book header, book lines, C100, C170, C190 and
// C191 records, tax summary and book fields, in that order and in one transaction, so that a
// failure leaves the document's books as they were before the click.
namespace vel::books {

// Shown instead of running when the screen holds no period for the document: without one the
// book lines would not be written while the records after them were rebuilt from the old ones.
inline const QString kMsgEscritaSemPeriodo = QStringLiteral(
    "NÃO EXISTE PERIODO DE APURAÇÃO (AAMM) INFORMADO PARA ESTE DOCUMENTO ,A ESCRITA FISCAL NÃO FOI "
    "GERADA. INFORME O AAMM DA ESCRITA FISCAL E SALVE O AJUSTE ANTES DE GERAR A ESCRITA FISCAL");

// The tax summary of one document, as fiscal_arqsf_imposto and its totals keep it.
struct TaxSummary {
    Whole nAEF;
    qint64 NR_FISCAL = 0;
    Whole PSE;
    Whole CUS;
    QString DT_EM;
    QString HR_EM;
    SummaryKind kind = SummaryKind::None;
    qint64 kindCode = 0;
    SummaryTotals totals;
};

// What the screen knows when "Escrita Fiscal" is pressed, converted at its edge.
struct EscritaFiscalInput {
    BookDocument document;
    QString LBLIDmDF;  // the model as the screen shows it ("55")
    Whole IDtOFE;
    Whole PSE;  // the screen's process step
    DocumentTotals totals;
    Whole CUS;          // the logged user, from the main window
    qint64 cRSS = 0;    // the installation, from the main window
    QDate workingDate;  // the system's working date
};

// The screen's own writers, run on the run's connection inside its transaction.
struct EscritaFiscalSteps {
    // Step 1, GRAVAR_FISCAL_ARQSF: the document's book header.
    std::function<void(db::Connection&)> writeBookHeader;
    // Steps 7 and 8: CMBCFOP takes the book CFOP left in the labels, then GRAVAR_FISCAL_ARQLF.
    std::function<void(db::Connection&, const BookLabels&)> writeBookFields;
};

enum class RunOutcome {
    Written,
    NoPeriod,    // LBLnAEF empty: nothing written; the screen shows kMsgEscritaSemPeriodo
    NoDocument,  // no number, or no live FISCAL_ARQLF row: nothing written
};

struct EscritaFiscalResult {
    RunOutcome outcome = RunOutcome::NoDocument;
    BookLabels labels;  // for the screen's hidden labels (unchanged unless Written)
    qint64 nLFI = 0;    // nLFI_ATUAL
    qint64 bookLines = 0;
    qint64 c170Rows = 0;
    qint64 c190Rows = 0;
};

// The installation's settings of the computation, read on the connection of CONFVEL before the
// run's transaction begins.
BookSettings readBookSettings(db::Connection& confvel, qint64 cRSS);

// Steps 1 to 8 for one document, in one transaction on `c` (the connection of VELDRANO); every read
// of the run goes through it, but the installation's settings, read first on `confvel`. A failing step throws
// a StepError with the step's location code and name after the transaction has rolled back; run it inside
// trapSteps with the run's own code.
EscritaFiscalResult runEscritaFiscal(db::Connection& c, db::Connection& confvel, const EscritaFiscalInput& in,
                                     const EscritaFiscalSteps& steps);

// ---- What the run of one document and the run of a period share: the reads, the computation in
// memory and the writers, which take every document of a chunk at once (one, for one document). ----

// What the run reads of one document: the live row, its items in item order with their products
// and tax codes, and the IND_APUR of the screen's period.
struct DocumentItems {
    bool found = false;
    StoredDocument doc;
    Text indApur;
    std::vector<BookItem> items;
    std::vector<ItemDescription> descriptions;
};

// The live documents of those numbers with their items, in one statement; a number without a live
// row is absent. IND_APUR is left for the caller, who reads it once per period.
std::map<qint64, DocumentItems> readDocumentsItems(db::Connection& c, const std::vector<qint64>& nrs);

// The issuer's regime: the installation's for an own document, else what `partyRegime` answers
// for the document's party type and party.
qint64 issuerRegime(const BookDocument& doc, const BookSettings& settings,
                    const std::function<qint64(qint64 IDtRS, qint64 cRS)>& partyRegime);

// Every row that the run writes for one document, computed in memory from what was read.
struct DocumentBooks {
    BookComputation comp;
    std::optional<C100Row> c100;  // none: the model takes no C100 (its old one is still deleted)
    std::vector<C170Row> c170;
    C190Records c190;
    TaxSummary summary;
};
// The document must have a number and a period; `date` and `time` stamp its C100 and summary.
DocumentBooks computeDocumentBooks(const EscritaFiscalInput& in, const BookSettings& settings, qint64 regime,
                                   const DocumentItems& d, const QString& date, const QString& time);

// ---- The writers, each on the caller's connection and inside its transaction. Each deletes the
// rows of the documents `nrs` and writes the rows given (which belong to those documents). ----

void replaceBookLines(db::Connection& c, const std::vector<qint64>& nrs, const std::vector<BookLine>& lines);
void replaceC100(db::Connection& c, const std::vector<qint64>& nrs, const std::vector<C100Row>& rows);
void replaceC170(db::Connection& c, const std::vector<qint64>& nrs, const std::vector<C170Row>& rows);
void replaceC190C191(db::Connection& c, const std::vector<qint64>& nrs,
                     const std::vector<C190Records>& records);
// Deletes every summary of the documents with its totals and writes the new ones, one per
// document (each document at most once); answers their keys in the order given.
std::vector<qint64> replaceTaxSummaries(db::Connection& c, const std::vector<TaxSummary>& summaries);

// The same for one document.
void replaceBookLines(db::Connection& c, qint64 nrFiscal, const std::vector<BookLine>& lines);
// Deletes the document's C100 row; writes the new one when there is one.
void replaceC100(db::Connection& c, qint64 nrFiscal, const C100Row* row);
void replaceC170(db::Connection& c, qint64 nrFiscal, const std::vector<C170Row>& rows);
void replaceC190C191(db::Connection& c, qint64 nrFiscal, const C190Records& records);
// Deletes every summary of the document with its totals, writes the new one and answers its key.
qint64 replaceTaxSummary(db::Connection& c, const TaxSummary& s);

}  // namespace vel::books
