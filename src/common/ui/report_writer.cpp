#include "common/ui/report_writer.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vel {

namespace {

QPrinter* thePrinter = nullptr;
QString theChosenName;

QPrinter& makePrinter() {
    if (!thePrinter) {
        thePrinter = new QPrinter(QPrinter::HighResolution);
        // The reports are laid out on A4: the printer dialog proposes it until the user chooses.
        thePrinter->setPageSize(QPageSize(QPageSize::A4));
        // Printer engines must go before the application does.
        qAddPostRoutine([] {
            delete thePrinter;
            thePrinter = nullptr;
        });
    }
    return *thePrinter;
}

}  // namespace

QPrinter& programPrinter() {
    return makePrinter();
}

QString chosenPrinterName() {
    return theChosenName;
}

void choosePrinter(const QString& deviceName) {
    theChosenName = deviceName;
    programPrinter().setPrinterName(deviceName);
}

ReportWriter::ReportWriter(QPrinter& printer, Paper paper)
    : printer_(printer), font_(QStringLiteral("Arial"), 10) {
    if (paper == Paper::A4) printer_.setPageSize(QPageSize(QPageSize::A4));
}

ReportWriter::ReportWriter(const QString& pdfPath)
    : owned_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      printer_(*owned_),
      font_(QStringLiteral("Arial"), 10) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(pdfPath);
    printer_.setPageSize(QPageSize(QPageSize::A4));
}

ReportWriter::~ReportWriter() {
    if (painter_.isActive()) painter_.end();
}

void ReportWriter::setOrientation(QPageLayout::Orientation orientation) {
    printer_.setPageOrientation(orientation);
}

void ReportWriter::setFont(const QFont& font) {
    font_ = font;
    columnWidth_ = -1;
    if (painter_.isActive()) painter_.setFont(font_);
}

void ReportWriter::setFont(const QString& family, qreal pointSize, bool bold) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    setFont(f);
}

void ReportWriter::start() {
    if (pendingDocument_) {
        pendingDocument_ = false;
        if (!printer_.newPage()) throw std::runtime_error("the printer could not start a new page");
        painter_.setTransform(QTransform::fromScale(scale_, scale_));
        page_ = 1;
        linesOnPage_ = 0;
        return;
    }
    if (painter_.isActive()) return;
    if (!painter_.begin(&printer_)) throw std::runtime_error("the printer could not start the document");
    painter_.setFont(font_);
    painter_.setTransform(QTransform::fromScale(scale_, scale_));
    page_ = 1;
    linesOnPage_ = 0;
}

qreal ReportWriter::textWidth(const QString& text) const {
    return QFontMetricsF(font_, &printer_).horizontalAdvance(text);
}

qreal ReportWriter::baseline() const {
    return y_ + QFontMetricsF(font_, &printer_).ascent();
}

qreal ReportWriter::lineHeight() const {
    return QFontMetricsF(font_, &printer_).lineSpacing();
}

qreal ReportWriter::columnWidth() const {
    if (columnWidth_ >= 0) return columnWidth_;
    const QFontMetricsF m(font_, &printer_);
    if (columns_ == Columns::FontAverage) return columnWidth_ = m.averageCharWidth();
    // The frequencies of the letters a to z and the blank, per thousand characters of text.
    static const int weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                    56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    qreal sum = 0;
    for (int i = 0; i < 26; ++i) sum += weights[i] * m.horizontalAdvance(QChar(u'a' + i));
    sum += weights[26] * m.horizontalAdvance(QChar(u' '));
    return columnWidth_ = sum / 1000;
}

qreal ReportWriter::columnX(int column) const {
    return column <= 1 ? 0.0 : (column - 1) * columnWidth();
}

qreal ReportWriter::pageWidth() const {
    return printer_.pageRect(QPrinter::DevicePixel).width() / scale_;
}

qreal ReportWriter::pageHeight() const {
    return printer_.pageRect(QPrinter::DevicePixel).height() / scale_;
}

void ReportWriter::setScale(qreal factor) {
    scale_ = factor > 0 ? factor : 1;
    if (painter_.isActive()) painter_.setTransform(QTransform::fromScale(scale_, scale_));
}

void ReportWriter::printAt(int column, const QString& text) {
    const qreal x = columnX(column);
    if (x < x_) endLine();
    drawAt(x, text);
}

void ReportWriter::printAtOrAfter(int column, const QString& text) {
    const qreal after = x_ > 0 ? x_ + textWidth(QStringLiteral("  ")) : 0;
    drawAt(std::max(columnX(column), after), text);
}

void ReportWriter::print(const QString& text) {
    drawAt(x_, text);
}

void ReportWriter::drawAt(qreal x, const QString& text) {
    start();
    QString rest = text;
    const qreal width = pageWidth();
    while (true) {
        if (y_ + lineHeight() > pageHeight() && y_ > 0) newPage();
        const qreal w = textWidth(rest);
        if (x + w > width) {
            if (width - w >= x_) {
                x = width - w;  // pulled left to end at the edge, clear of what the line holds
            } else if (x_ > 0) {
                endLine();
                x = std::max<qreal>(0, std::min(x, width - w));
                continue;
            } else {
                // Wider than the page: what fits here, the rest on the next lines.
                int n = 1;
                while (n < rest.size() && textWidth(rest.left(n + 1)) <= width) ++n;
                painter_.drawText(QPointF(0, baseline()), rest.left(n));
                rest = rest.mid(n);
                x_ = 0;
                endLine();
                x = 0;
                if (rest.isEmpty()) return;
                continue;
            }
        }
        painter_.drawText(QPointF(x, baseline()), rest);
        x_ = x + w;
        return;
    }
}

void ReportWriter::printPastMargin(const QString& text) {
    start();
    if (y_ + lineHeight() > pageHeight() && y_ > 0) newPage();
    painter_.drawText(QPointF(x_, baseline()), text);
    x_ += textWidth(text);
}

void ReportWriter::endLine() {
    x_ = 0;
    y_ += lineHeight();
    ++linesOnPage_;
}

void ReportWriter::nextZone() {
    const qreal zone = 14 * columnWidth();
    const qreal next = (std::floor(x_ / zone) + 1) * zone;
    if (next >= pageWidth())
        endLine();
    else
        x_ = next;
}

void ReportWriter::newPage() {
    if (pendingDocument_) {
        start();  // the next document's first page is the new page
        return;
    }
    start();
    if (!printer_.newPage()) throw std::runtime_error("the printer could not start a new page");
    painter_.setTransform(QTransform::fromScale(scale_, scale_));
    ++page_;
    x_ = y_ = 0;
    linesOnPage_ = 0;
}

void ReportWriter::endDoc() {
    if (joined_) {
        pendingDocument_ = painter_.isActive();
        x_ = y_ = 0;
        return;
    }
    endJob();
}

void ReportWriter::endJob() {
    pendingDocument_ = false;
    if (painter_.isActive() && !painter_.end())
        throw std::runtime_error("the printer could not end the document");
    x_ = y_ = 0;
}

}  // namespace vel
