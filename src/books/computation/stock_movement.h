#pragma once

#include <QDate>
#include <QString>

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
};

// The number of the open period (the first live one in state 806), 0 when none, on `c`.
qint64 openPeriodNumber(db::Connection& c);

// The two writers for one document, on the caller's connection and inside its transaction: the
// header when the document has no live movement, then its items, booked stock and links. The
// document's row stays locked until the caller's transaction ends, so a second workstation waits
// and then finds the movement written. The open period is read on the same connection.
MovementResult writeStockMovement(db::Connection& c, const MovementInput& in);

// "MvEstq" for the document shown: the same in one transaction of its own on `c`, run again when
// the server undoes it to end a deadlock with another workstation. A failing writer throws a
// StepError with its code ("T-0756-00036" header, "T-0756-00037" items) after the rollback.
MovementResult recordStockMovement(db::Connection& c, const MovementInput& in);

// Takes the bookings of the period's live movements back out of the booked stock, inside the
// caller's transaction, before the period rebuild deletes those movements: their link rows go,
// and each booked-stock row is left as if they had never been booked (a row that only they had
// booked is deleted; the rebuild books it anew). So a rebuilt period books its items once.
// Answers the link rows deleted.
qint64 undoPeriodBookings(db::Connection& c, qint64 nAEF);

}  // namespace vel::books
