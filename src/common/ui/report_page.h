#pragma once

#include <QString>
#include <optional>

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

// Readies the program's printer for a printout without the printer dialog. It goes to a printer,
// never to a file that an earlier dialog printout pointed the program's printer at (it would
// replace that file unseen): the workstation's printer for the kind where the printout asks for
// one (`configured`, as OBTER_IMPRESSORA answered), otherwise the printer chosen by name in this
// run, else the system's default printer. When there is none of these installed, it says so and
// asks with the printer dialog, as the dialog printouts do. Answers where the printout goes ("NA
// IMPRESSORA name", or "NO ARQUIVO path" for a file the user chose in that dialog), for the
// message of success to say; nothing when the user cancelled, and then nothing is to be printed.
std::optional<QString> printerWithoutDialog(const std::optional<QString>& configured = std::nullopt);

// The message of success of such a printout, saying where it went.
QString printedAt(const QString& done, const QString& where);

}  // namespace vel
