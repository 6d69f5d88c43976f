#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QString>
#include <memory>

class QPrinter;

namespace vel {

// The program's printer: the one the reports print on unless a caller hands the writer another.
// Choosing a printer by name (OBTER_IMPRESSORA / SELECIONAR_IMPRESSORA) and the printer dialog
// both act on it, so the choice lasts until the next one.
QPrinter& programPrinter();
// The device name last chosen by name for the program's printer ("" until a choice was made).
QString chosenPrinterName();
void choosePrinter(const QString& deviceName);

// Draws a report line by line on a printer, as the classic printer object did: A4 paper (or the
// paper chosen for the printer, where the caller keeps it), an orientation and a font set by the caller
// (Arial 10 unless told otherwise), text printed at tab columns or at the current position, a current
// position the caller may move, lines ended by the caller, new pages and the end of the document. Positions
// are in the printer's device pixels, measured from the top-left corner of the printable area.
//
// Tab columns: column n begins n - 1 average character widths of the current font from the left
// edge; columns 0 and 1 are both the left edge. Printing at a column that the line has already
// passed continues on the next line.
//
// Nothing is ever drawn past the printable area: a text that would cross the right edge is moved
// left to end at it when the line still has room there, and otherwise goes to the next line;
// a line that would cross the bottom edge starts a new page.
class ReportWriter {
  public:
    // Which paper a writer on a printer prints on: A4, or the one the printer holds (the paper the
    // user chose in the printer dialog, or the printer's own).
    enum class Paper { A4, Printers };
    // Prints on `printer` (the program's printer by default), which must outlive the writer.
    explicit ReportWriter(QPrinter& printer = programPrinter(), Paper paper = Paper::A4);
    // Prints to a PDF file at `path`.
    explicit ReportWriter(const QString& pdfPath);
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    // Before the first text; later changes apply from the next page on.
    void setOrientation(QPageLayout::Orientation orientation);
    void setFont(const QFont& font);
    void setFont(const QString& family, qreal pointSize, bool bold = false);
    QFont font() const { return font_; }

    // The width of one tab column. FontAverage: the average width the font states. Classic: the
    // average width of the lower-case letters and the blank, weighted by their frequency in text,
    // which is what the classic printer measured its columns by; layouts drawn for it keep their
    // proportions with any font of the same widths, whatever average that font states for itself.
    enum class Columns { FontAverage, Classic };
    void setColumns(Columns columns) {
        columns_ = columns;
        columnWidth_ = -1;
    }
    qreal columnWidth() const;

    // Prints at tab column `column`, leaving the line open.
    void printAt(int column, const QString& text);
    // The same, but the text keeps two blanks from what the line holds, further right than the
    // column where the line has come near it or passed it: the line stays one readable line.
    void printAtOrAfter(int column, const QString& text);
    // Draws everything scaled by `factor`, as on a page 1/factor times as large: a layout whose
    // lines are wider than the paper keeps each line whole, and one narrower than a large paper
    // fills it with larger type. Before the first text.
    void setScale(qreal factor);
    // Prints at the current position, leaving the line open.
    void print(const QString& text);
    // The same, on this line whatever its length: what passes the right margin is lost, as a rule
    // printed whole on a narrower page.
    void printPastMargin(const QString& text);
    // Ends the current line: the position moves to the left edge of the next one.
    void endLine();
    // The third ending of a statement: the position moves on to the start of the next print zone
    // of the line (zones of 14 columns of the current font); past the last zone the line ends.
    void nextZone();
    void newPage();
    // Ends the document; the writer prints nothing more. Also done on destruction.
    void endDoc();
    // From here on endDoc() closes a document but not the print job: the next document begins on a
    // new page of the same job. Several copies reach one PDF file this way, one after another,
    // where separate jobs would each overwrite the file. endJob() ends the job.
    void joinDocuments() { joined_ = true; }
    void endJob();

    qreal currentX() const { return x_; }
    qreal currentY() const { return y_; }
    void setCurrentX(qreal x) { x_ = x; }
    void setCurrentY(qreal y) { y_ = y; }
    qreal textWidth(const QString& text) const;
    qreal lineHeight() const;
    qreal columnX(int column) const;
    qreal pageWidth() const;                          // of the printable area
    qreal pageHeight() const;                         // of the printable area
    int page() const { return page_; }                // 1 for the first page
    int linesOnPage() const { return linesOnPage_; }  // lines ended on the current page
    bool started() const { return painter_.isActive(); }

  private:
    void start();
    void drawAt(qreal x, const QString& text);
    qreal baseline() const;
    std::unique_ptr<QPrinter> owned_;  // the PDF printer, when the writer made its own
    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    qreal x_ = 0;
    qreal y_ = 0;
    int page_ = 1;
    int linesOnPage_ = 0;
    Columns columns_ = Columns::FontAverage;
    mutable qreal columnWidth_ = -1;  // of the current font; -1 until measured
    qreal scale_ = 1;
    bool joined_ = false;
    bool pendingDocument_ = false;  // joined: the next text begins the next document's first page
};

}  // namespace vel
