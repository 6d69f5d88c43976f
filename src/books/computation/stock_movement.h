#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

#include "books/computation/book_values.h"
#include "common/db/connection.h"

// The stock movement of a document (GRAVAR_FISCAL_ARQSF_MVESTQ and
// GRAVAR_FISCAL_ARQSF_ESTOQUE_ESCRITURADO): its header, one row per item, and, for a document of
// the open period, the booked stock of each item code with the link of each booking.
namespace vel::books {

// Shown after a movement when the document's period is not the open one.
inline const QString kMsgMvEstqOutroPeriodo = QStringLiteral(
    "HOUVE UMA ATUALIZAÇÃO DO REGISTRO DE MvEstq, esta alteração ,Repercute no INVENTARIO BLOCO H e no "
    "Estoque "
    "Escriturado ,utilizado na emissao do BLOCO K. O SISTEMA TEM PROCESSOS QUE PERMITE O AJUSTE DO ESTOQUE "
    "ESCRITURADO E INVENTARIO ,UTILIZE O FORMULARIO CTRLE MvEstq");

// Shown instead of "MvEstq" while another workstation rebuilds the movements of the document's
// period ("Ajustar AEF"): the rebuild holds the period's documents until it ends.
inline const QString kMsgMvEstqPeriodoEmAjuste = QStringLiteral(
    "O PERIODO DE APURAÇÃO DESTE DOCUMENTO ESTÁ SENDO RECALCULADO (AJUSTAR AEF) EM OUTRA ESTAÇÃO ,O MvEstq "
    "NÃO FOI GRAVADO. AGUARDE O TÉRMINO DO AJUSTE E TENTE NOVAMENTE");

// The document a movement is written for, as the screen (or a row of the period list) gives it.
struct MovementInput {
    Whole NR_FISCAL;
    Whole IDtOFE;
    Whole OFE;
    Whole TLDF;
    Whole nAEF;
    Whole NUM_DOC;
    QDate DT_DOC;
    QString EMITENTE;
    QString cPART;
    Whole CUS;          // the logged user
    QDate workingDate;  // the system's working date
};

// The kind MvEstq (1 or 2) and the type IDtMvEstq (Null when no rule gives one) of a header.
qint64 movementKind(const MovementInput& in);
Whole movementType(const MovementInput& in);
// Quantities go to QTD_ENTROU when the document is booked as an entry: a launch type of 0, or none.
bool bookedAsEntry(const Whole& TLDF);

struct MovementResult {
    bool found = true;           // false: no number, or no live document; nothing written
    bool headerWritten = false;  // false: the document already had a live movement
    qint64 nMvEstq = 0;          // nMvEstq_ATUAL when a header was written
    qint64 openPeriod = 0;       // LBLnAEF_ATUAL
    qint64 items = 0;
    qint64 bookedStockCreated = 0;
    // The document's period is not the open one: the screen shows kMsgMvEstqOutroPeriodo.
    bool otherPeriod = false;
    // Another workstation rebuilds the document's period: nothing written; the screen shows
    // kMsgMvEstqPeriodoEmAjuste.
    bool periodBeingRebuilt = false;
};

// The number of the open period (the first live one in state 806), 0 when none, on `c`.
qint64 openPeriodNumber(db::Connection& c);

// The documents of a writing by many, in their order: how many, and the one at a place, made when
// asked, so that a period's list is never copied whole. A document without number is passed over.
struct DocumentList {
    std::size_t size = 0;
    std::function<MovementInput(std::size_t)> at;
};
// The list of `documents`, which must outlive it.
DocumentList documentList(const std::vector<MovementInput>& documents);

// The live documents of a list, as lockLiveDocuments found them.
class LiveDocuments {
  public:
    bool contains(qint64 NR_FISCAL) const;

  private:
    friend LiveDocuments lockLiveDocuments(db::Connection& c, const DocumentList& documents);
    std::vector<qint64> numbers_;  // ascending
};

// The live documents among `documents`, their rows locked in the order of their numbers until the
// caller's transaction ends, a bounded number of them per statement.
LiveDocuments lockLiveDocuments(db::Connection& c, const DocumentList& documents);

// The two writers for many documents, on the caller's connection and inside its transaction, with
// the rows and the booked stock that the documents give one after another in their order: for each
// document the header when it has no live movement (a document met again finds the first's), then
// its items, booked stock and links. The documents are written in passes of a bounded number, in
// their order, and each table is read and written a bounded number of rows per statement: what is
// held from one pass to the next is the booked stock of each code, so the memory a writing takes
// does not grow with the number of documents. Item codes are taken as one where the server's
// comparison of the booked stock's COD_ITEM takes them as one. The booked stock of every code the
// documents book is locked before the first pass, in one ascending order of the codes. The
// documents' rows stay locked until the caller's transaction ends, so a second workstation waits
// and then finds the movements written. The open period is read on the same connection. Answers
// one result per document, in their order.
std::vector<MovementResult> writeStockMovements(db::Connection& c,
                                                const std::vector<MovementInput>& documents);
// The documents written in one pass of the writers at most.
constexpr std::size_t kDocumentsPerPass = 4000;
// The same for the documents of a list whose rows the caller's transaction has locked (`live`, by
// lockLiveDocuments), passes of `perPass` documents at most. Answers the number of headers written.
qint64 writeStockMovementsInPasses(db::Connection& c, const DocumentList& documents,
                                   const LiveDocuments& live, std::size_t perPass = kDocumentsPerPass);
// The same for one document.
MovementResult writeStockMovement(db::Connection& c, const MovementInput& in);

// The program's named lock of the server under which the period `nAEF` of this connection's
// database is rebuilt, and whether another session holds it.
QString periodRebuildLockName(const db::Connection& c, qint64 nAEF);
bool periodBeingRebuilt(db::Connection& c, qint64 nAEF);

// "MvEstq" for the document shown: the same in one transaction of its own on `c`, run again when
// the server undoes it to end a deadlock with another workstation; nothing while another
// workstation rebuilds the document's period. A failing writer throws a
// StepError with its code ("T-0756-00036" header, "T-0756-00037" items) after the rollback.
MovementResult recordStockMovement(db::Connection& c, const MovementInput& in);

// What a booking did to its booked-stock row, as its link keeps it (IND_LANC_ESTQ), so that the
// booking can be taken back out exactly. The values are stored; the statements of the rebuild
// name them.
enum class StockBooking : int {
    None = 0,           // nothing booked: the document is not of the open period (IDpEstq 0)
    Created = 1,        // created the row: QTD_ENTROU and QTD_ATUAL its quantity, QTD_SAIU 0
    WentOut = 2,        // added its quantity to QTD_SAIU and took it from QTD_ATUAL
    WentOutOfNone = 3,  // the same, on a row whose QTD_ATUAL was Null: QTD_ATUAL became its quantity
};

struct PeriodUndo {
    // A booking to undo was written without what it did to its row (an older version of the
    // program or another application): nothing was changed, and the rebuild must not go on.
    bool unknown = false;
    qint64 rowsDeleted = 0;
    qint64 linksDeleted = 0;
};

// Takes the bookings of the open period's live movements back out of the booked stock, inside the
// caller's transaction, before the period rebuild deletes those movements, so that the rebuild
// books them once: each booked row gives back exactly what each booking did to it, as its link
// records, and the links go. A row that one of them created is deleted only when no other booking
// points at it and nothing else is left in it; a row that held anything before stays.
PeriodUndo undoPeriodBookings(db::Connection& c, qint64 nAEF);

// The links of the period's live movements that booked nothing (IDpEstq 0), before the rebuild of
// a period that is not the open one deletes those movements. The links of bookings made while the
// period was open stay with the booked stock they moved, which such a rebuild leaves alone.
qint64 deleteUnbookedLinks(db::Connection& c, qint64 nAEF);

// A live movement of the period whose links booked stock while the period was open, with its
// document. The rebuild of a period that is not the open one keeps those bookings as they are, so
// their links must go on naming a live movement of the document: the one the rebuild writes for
// it, or this one, kept, when the rebuild writes none.
struct KeptBookings {
    qint64 nMvEstq = 0;
    Whole NR_FISCAL;
};
std::vector<KeptBookings> keptBookings(db::Connection& c, qint64 nAEF);

// After the rebuild wrote the period's movements: the links of each kept movement that was
// deleted now name the live movement of the period its document has. Answers the links moved.
qint64 moveKeptBookings(db::Connection& c, qint64 nAEF, const std::vector<KeptBookings>& kept);

}  // namespace vel::books
