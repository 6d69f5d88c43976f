// The real interaction's message box: long messages wrap inside the box, unbroken runs included.
#include "common/ui/qt_interaction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>

using namespace vel;

namespace {

// The error logger's first message as it is built: long rows of "#", "!" and "?" without a blank.
QString errorLoggerFirstMessage() {
    return QStringLiteral("ERRO DE SISTEMA ATENÇÃO !! ANOTE O ERRO -NR >> 12 - Y468003-BTOK_Click") +
           QString(51, QLatin1Char('#')) + QStringLiteral(" ERRO DE SISTEMA ") +
           QString(46, QLatin1Char('#')) + QString(10, QLatin1Char('!')) + QString(39, QLatin1Char('?')) +
           QLatin1Char('!');
}

QString withoutBreaks(QString text) {
    return text.remove(QChar(0x200B));
}

TEST(MessageBox, LongUnbrokenRunsWrapInsideTheBox) {
    const QString text = errorLoggerFirstMessage();
    const std::unique_ptr<QMessageBox> box = makeMessageBox(
        text, QStringLiteral("CIS->9999<- ATENÇÃO-ERRO DE SISTEMA VELDRANO"), Icon::Critical, Buttons::Ok);
    box->show();
    QApplication::processEvents();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(withoutBreaks(label->text()), text);  // the same words, nothing dropped
    EXPECT_LE(box->width(), 800);
    // Every line of the wrapped text fits the label: the least width it needs is within its width.
    EXPECT_LE(label->minimumSizeHint().width(), label->width());
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    box->hide();
}

TEST(MessageBox, BreakOpportunitiesOnlyInsideLongRuns) {
    struct Case {
        QString text;
        int breaks;
    } cases[] = {
        {QStringLiteral("ACESSO NEGADO!!!!!!. CERTIFIQUE SE"), 0},
        {QString(16, QLatin1Char('#')), 0},
        {QString(17, QLatin1Char('#')), 1},
        {QString(48, QLatin1Char('?')) + QLatin1Char(' ') + QString(20, QLatin1Char('x')), 2 + 1},
        {QStringLiteral("C:\\QUELB\\ATUALIZA\\VELDRANO18.EXE"), 1},
    };
    for (const Case& c : cases) {
        const QString out = withBreakOpportunities(c.text);
        EXPECT_EQ(withoutBreaks(out), c.text);
        EXPECT_EQ(out.count(QChar(0x200B)), c.breaks) << qPrintable(c.text);
    }
}

}  // namespace

// Where the desktop names no program for spreadsheets, the export is told the file did not open
// (and says where it lies) instead of starting an opener that fails out of sight.
TEST(DesktopOpener, AFileKindWithoutADefaultProgramDoesNotOpen) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray savedPath = qgetenv("PATH");
    const auto answering = [&](const char* script) {
        QFile f(bin.filePath(QStringLiteral("xdg-mime")));
        if (!script) {
            f.remove();
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(script);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    qputenv("PATH", bin.path().toLocal8Bit());
    const QString sheet = bin.filePath(QStringLiteral("BLOCO0_0200.xlsx"));
    const struct {
        const char* script;  // the desktop's answer; none: no register at all
        bool opens;
    } cases[] = {
        {"#!/bin/sh\nexit 0\n", false},
        {"#!/bin/sh\necho calc.desktop\n", true},
        {"#!/bin/sh\nexit 4\n", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script ? c.script : "no register");
        answering(c.script);
        EXPECT_EQ(vel::desktopOpensKindOf(sheet), c.opens);
    }
    qputenv("PATH", savedPath);
}
