#include "common/ui/qt_interaction.h"

#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include "common/ui/listed_message.h"
#include "common/ui/wait_window.h"

namespace vel {

QString withBreakOpportunities(const QString& text, int run) {
    const QChar zeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / run);
    int length = 0;
    for (QChar c : text) {
        if (c.isSpace() || c == zeroWidthSpace) {
            length = 0;
        } else if (length >= run && !c.isLowSurrogate()) {
            out += zeroWidthSpace;
            length = 0;
        }
        out += c;
        if (!c.isSpace() && c != zeroWidthSpace) ++length;
    }
    return out;
}

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, const QString& title, Icon icon,
                                            Buttons buttons) {
    auto box = std::make_unique<QMessageBox>();
    box->setTextFormat(Qt::PlainText);
    box->setText(withBreakOpportunities(text));
    box->setWindowTitle(title);
    switch (icon) {
        case Icon::Critical:
            box->setIcon(QMessageBox::Critical);
            break;
        case Icon::Exclamation:
            box->setIcon(QMessageBox::Warning);
            break;
        case Icon::Information:
            box->setIcon(QMessageBox::Information);
            break;
        case Icon::Question:
            box->setIcon(QMessageBox::Question);
            break;
        case Icon::None:
            box->setIcon(QMessageBox::NoIcon);
            break;
    }
    switch (buttons) {
        case Buttons::Ok:
            box->setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::OkCancel:
            box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
    }
    return box;
}

Answer QtInteraction::message(const QString& text, const QString& title, Icon icon, Buttons buttons) {
    const std::unique_ptr<QMessageBox> shown = makeMessageBox(text, title, icon, buttons);
    QMessageBox& box = *shown;
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return Answer::Ok;
    }
}

void QtInteraction::showList(const QString& message, const ItemList& list, const QString& title, Icon icon) {
    ListedMessage window(message, list, title, icon);
    window.exec();
}

void QtInteraction::openModal(QWidget* screen) {
    if (auto* dialog = qobject_cast<QDialog*>(screen)) {
        dialog->exec();
        return;
    }
    // A plain widget screen: modal to the application until it is closed or hidden.
    screen->setWindowModality(Qt::ApplicationModal);
    screen->setAttribute(Qt::WA_ShowModal, true);
    screen->show();
    QEventLoop loop;
    struct Watch : QObject {
        QEventLoop* loop;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop->quit();
            return false;
        }
    } watch;
    watch.loop = &loop;
    screen->installEventFilter(&watch);
    QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
    QPointer<QWidget> guard(screen);  // a screen closed with WA_DeleteOnClose is gone after the loop
    if (screen->isVisible()) loop.exec();
    if (guard) guard->removeEventFilter(&watch);
}

void QtInteraction::openModeless(QWidget* screen) {
    screen->show();
}

void QtInteraction::showWait(const QString& text, int percent) {
    FISCAL_FRMPROGRESSBAR window(text, percent, waitHoldMilliseconds());
    window.exec();
}

QString QtInteraction::chooseFolder(const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(nullptr, caption, start);
}

QString QtInteraction::chooseSaveFile(const QString& caption, const QString& start, const QString& filter) {
    return QFileDialog::getSaveFileName(nullptr, caption, start, filter);
}

bool QtInteraction::printerDialog(QPrinter* printer) {
    QPrintDialog dialog(printer);
    return dialog.exec() == QDialog::Accepted;
}

QStringList QtInteraction::installedPrinters() {
    return QPrinterInfo::availablePrinterNames();
}

QString QtInteraction::defaultPrinter() {
    return QPrinterInfo::defaultPrinterName();
}

void QtInteraction::usePrinter(QPrinter* printer, const QString& name) {
    printer->setOutputFileName(QString());
    printer->setOutputFormat(QPrinter::NativeFormat);
    printer->setPrinterName(name);
}

// The desktop's opener is started without asking whether any program takes the file: where none
// does, it fails after the caller was told that the file opened, and nothing on screen says where
// the file is. The desktop's own register of default programs answers first.
bool desktopOpensKindOf(const QString& path) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QMimeDatabase().mimeTypeForFile(path).name()});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(path);
    return true;
#endif
}

bool QtInteraction::openWithDesktop(const QString& path) {
    if (!desktopOpensKindOf(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace vel
