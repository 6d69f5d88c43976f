#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "books/computation/stock_movement.h"
#include "common/db/connection.h"

// The period mode of the adjustment screen (steps 1243 to 1245): the choice of the period, the
// list of its stock-relevant documents and the batch of "Ajustar AEF".
namespace vel::books {

// ---- The period choice (CMBAAMM_SEL) ----

// One entry of the box: its text and the period it stands for, so that two periods opened in the
// same month are never taken one for the other.
struct PeriodChoice {
    QString AAMM;
    qint64 nAEF = 0;
};
// The live periods, ordered by AAMM (then by number).
std::vector<PeriodChoice> periodChoices(db::Connection& c);

// ---- The list GRIDAJUSTE ----

// The name RAZAO_SOCIAL of a document's party, from the table that its party type selects, for a
// statement over the documents aliased `d`: the optional joins and the expression of the name
// (Null for a type without a table). The book-line grid shows the same name.
struct PartyNameSql {
    QString joins;
    QString name;
};
const PartyNameSql& partyNameSql();

struct PeriodListColumn {
    const char* heading;
    int widthTwips;
    bool centred;  // else left; every column is centred vertically
};
constexpr int kPeriodListColumnCount = 24;
extern const std::array<PeriodListColumn, kPeriodListColumnCount> kPeriodListColumns;

// Column indexes the batch reads.
enum PeriodListColumnIndex {
    kColAjustar = 0,
    kColTldf = 1,
    kColNrFiscal = 6,
    kColNotaFiscal = 7,
    kColDataNf = 8,
    kColRazaoSocial = 12,
    kColOfe = 13,
    kColIdtOfe = 23,
};

inline const QString kMarked = QStringLiteral("SIM");

// One listed document: the 24 cell texts as the grid shows them (column 0 empty) and the
// document as its stock movement needs it, read with the row, never parsed back from the cells.
struct PeriodListRow {
    QStringList cells;
    MovementInput document;  // without the user and the working date, which the batch adds
};

// The stock-relevant documents of the period `nAEF` (of every period when none), in one
// statement, in the server's order.
std::vector<PeriodListRow> periodAdjustmentList(db::Connection& c, const Whole& nAEF);

// Row colours: light green for an entry ("0-DOCUMENTO DE ENTRADA" exactly), light red otherwise.
struct Rgb {
    int r, g, b;
};
constexpr Rgb kEntryRowColour{192, 255, 192};
constexpr Rgb kOtherRowColour{255, 192, 192};
Rgb periodRowColour(const QString& tldfCell);

// ---- The batch "Ajustar AEF" ----

// Shown instead of a batch when the period was cleared ("AAMM") after the list was loaded: the
// deletion, the supplier defaults and the writers are all keyed by the period.
inline const QString kMsgAjusteSemPeriodo = QStringLiteral(
    "NÃO EXISTE PERIODO DE APURAÇÃO (AAMM) SELECIONADO ,O AJUSTE NÃO FOI EFETUADO. SELECIONE O AAMM E "
    "BUSQUE OS ARQUIVOS NOVAMENTE");

// Shown instead of a batch of step 1243 or 1244 while another workstation rebuilds the period.
inline const QString kMsgAjustePeriodoEmAjuste = QStringLiteral(
    "O PERIODO DE APURAÇÃO ESTÁ SENDO RECALCULADO (AJUSTAR AEF) EM OUTRA ESTAÇÃO ,O AJUSTE NÃO FOI EFETUADO. "
    "AGUARDE O TÉRMINO DO AJUSTE E TENTE NOVAMENTE");

// The wait window's steps of a rebuild (1244).
inline const QString kWaitAjusteExcluindo = QStringLiteral("10% - EXCLUINDO OS MvEstq DO PERIODO");
inline const QString kWaitAjusteGravando =
    QStringLiteral("40% - GRAVANDO OS MvEstq DOS DOCUMENTOS DO PERIODO");
inline const QString kWaitAjusteConcluindo = QStringLiteral("90% - CONCLUINDO O AJUSTE DO PERIODO");

struct PeriodBatchInput {
    qint64 step = 0;                                   // 1243, 1244 or 1245
    Whole nAEF;                                        // the chosen period
    const std::vector<PeriodListRow>* rows = nullptr;  // the list as loaded
    std::vector<bool> marked;                          // column 0 reads "SIM", row by row
    Whole CUS;                                         // the logged user
    QDate workingDate;
    // The wait window, shown at each step of a rebuild; none when empty.
    std::function<void(const QString& text, int percent)> showWait;
};

// Shown instead of a rebuild (1244) of the open period when a booking of its movements was written
// without the record of what it did to its booked-stock row: taken back out by a guess, the booked
// stock could end wrong.
inline const QString kMsgAjusteLancamentoSemRegistro = QStringLiteral(
    "O ESTOQUE ESCRITURADO TEM LANÇAMENTOS DE MvEstq DESTE PERIODO GRAVADOS SEM O REGISTRO DE COMO FORAM "
    "LANÇADOS (POR UMA VERSÃO ANTERIOR DO SISTEMA OU POR OUTRO APLICATIVO) ,O SISTEMA NÃO PODE DESFAZE-LOS "
    "COM EXATIDÃO E O AJUSTE NÃO FOI EFETUADO. UTILIZE A OPÇÃO MvEstq DO PERIODO");

enum class BatchOutcome {
    Done,
    NoPeriod,  // LBLnAEF empty: nothing done; the screen shows kMsgAjusteSemPeriodo
    NoStep,    // any other step: nothing done
    // 1244 of the open period: a booking to take back out has no record of what it did; nothing
    // done; the screen shows kMsgAjusteLancamentoSemRegistro.
    UnrecordedBooking,
    // Steps 1243 and 1244: another workstation rebuilds the period; nothing done by a rebuild,
    // 1243 stops before the document it met it at; the screen shows kMsgAjustePeriodoEmAjuste.
    PeriodBeingRebuilt,
};

struct PeriodBatchResult {
    BatchOutcome outcome = BatchOutcome::NoStep;
    qint64 movementsWritten = 0;
    qint64 headersDeleted = 0;
    qint64 openPeriod = 0;  // LBLnAEF_ATUAL after the walk
    // Steps 1243 and 1244: LBLnAEF is not the open period; the screen shows kMsgMvEstqOutroPeriodo.
    bool showPeriodMessage = false;
    // Step 1245: the counts and their message.
    qint64 verified = 0;
    qint64 updated = 0;
    QString countMessage;
};

// The document of a list row for the movement writers, with the batch's period, user and date.
MovementInput handOver(const PeriodListRow& row, const PeriodBatchInput& in);

// The batch of one step, on `c`. 1243 writes each marked document's movement in a transaction of its own;
// 1244 deletes the period's movements and writes them anew in one transaction, by sets, under the
// period's named lock; 1245 sets the
// supplier defaults in one transaction. Failures throw StepError after the rollback: "T-0756-00045"
// the deletion, "T-0756-00048" the defaults, the writers' own codes for a movement.
PeriodBatchResult runPeriodAdjustment(db::Connection& c, const PeriodBatchInput& in);

// DELETAR_MVESTQ_AEF on the caller's connection: for the open period (`openPeriod`) the bookings of
// its live movements taken back out of the booked stock first, for any other period only the links
// that booked nothing; then the item rows of the period's live headers and every header of the
// period but those in `keep`. A period that is not the open one keeps its booked stock: its
// movements book nothing when they are written again, and the links of its bookings stay on a
// movement kept or written for their document (keptBookings, moveKeptBookings).
struct PeriodDeletion {
    bool unrecordedBooking = false;  // nothing deleted (undoPeriodBookings)
    qint64 headers = 0;
};
PeriodDeletion deletePeriodMovements(db::Connection& c, qint64 nAEF, qint64 openPeriod,
                                     const std::vector<qint64>& keep = {});

// "Foram Verificados >> 3 Fornecedores , Items, Destes Foram Atualizados - 1"
QString supplierDefaultsMessage(qint64 verified, qint64 updated);

}  // namespace vel::books
