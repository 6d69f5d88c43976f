#pragma once

#include <QString>

#include "common/db/connection.h"
#include "common/ui/report_writer.h"

namespace vel {

// The answer of OBTER_IMPRESSORA when the workstation has no printer for the kind asked.
inline const QString INDISPONIVEL = QStringLiteral("INDISPONIVEL");

// The heading line of a page: the title at the left edge, "VELDRANO18" and today's date and time
// further right (SPED reports at columns 135 and 150, document reports at 80 and 98). The line is
// left open for the caller to end.
void IMPRIMIR_CABECALHO_RELATORIO(ReportWriter& w, const QString& title);
void IMPRIMIR_CABECALHO_DOCUMENTO(ReportWriter& w, const QString& title);

// Prints `text` again and again from the left edge of the current line while one more copy fits
// within the printable width. The line is left open.
void IMPRIMIR_LINHA(ReportWriter& w, const QString& text);

// The page trailer: a rule line, an empty line, then the report identification, the version, the
// reprint mark for the reprint flags of the layout, and the page number.
void IMPRIMIR_RODAPE_RELATORIO(ReportWriter& w, const QString& report, const QString& version,
                               const QString& flag, qint64 page);
void IMPRIMIR_RODAPE_DOCUMENTO(ReportWriter& w, const QString& report, const QString& version,
                               const QString& flag, qint64 page);

// The device name of the workstation's printer for a kind of output ("ETIQUETA", "RELATORIO",
// "CUPOM", "DANFE"), or INDISPONIVEL when there is no live row, the kind is another text or the
// column is empty (Null). Reads on the caller's "VELDRANO" connection; failures reach the caller.
QString OBTER_IMPRESSORA(db::Connection& c, const QString& kind, qint64 workstation);

// Makes the first installed printer whose name equals `deviceName`, without regard to case, the
// program's printer; when none does, the printer stays as it was.
void SELECIONAR_IMPRESSORA(const QString& deviceName);

}  // namespace vel
