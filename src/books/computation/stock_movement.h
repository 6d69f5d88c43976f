#pragma once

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

// The screen's hidden labels the writers read (for the period batch, the values of a list row).
struct MovementLabels {
    QString LBLNR_FISCAL;
    QString LBLIDtOFE;
    QString LBLOFE;
    QString LBLTLDF;
    QString LBLnAEF;
    QString LBLNUM_DOC;  // "000001234"
    QString LBLDT_DOC;   // dd/mm/yyyy
    QString LBLEMITENTE;
    QString LBLcPART;
    QString LBLCUS;          // the logged user, from the main window
    QString workingDateSql;  // DATA_SISTEMA_SQL
};

// The kind MvEstq (1 or 2) and the type IDtMvEstq (Null when no rule gives one) of a header.
qint64 movementKind(const MovementLabels& l);
Whole movementType(const MovementLabels& l);
// Quantities go to QTD_ENTROU when the document is booked as an entry: LBLTLDF read as a number
// is 0 (the empty label included).
bool bookedAsEntry(const QString& LBLTLDF);

struct MovementResult {
    bool found = true;           // false: no number, or no live document; nothing written
    bool headerWritten = false;  // false: the document already had a live movement
    qint64 nMvEstq = 0;          // nMvEstq_ATUAL when a header was written
    qint64 openPeriod = 0;       // LBLnAEF_ATUAL
    int items = 0;
    int bookedStockCreated = 0;
    // LBLnAEF differs from the open period as texts: the screen shows kMsgMvEstqOutroPeriodo.
    bool otherPeriod = false;
};

// The two writers for one document, on the caller's connection and inside its transaction: the
// header when the document has no live movement, then its items, booked stock and links. The open
// period is read on the same connection.
MovementResult writeStockMovement(db::Connection& c, const MovementLabels& l);

// "MvEstq" for the document shown: the same in one transaction of its own. A failing writer throws
// a StepError with its code ("T-0756-00036" header, "T-0756-00037" items) after the rollback.
MovementResult recordStockMovement(const MovementLabels& l);

}  // namespace vel::books
