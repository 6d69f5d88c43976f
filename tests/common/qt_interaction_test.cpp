// The real interaction's message box: long messages wrap inside the box, unbroken runs included.
#include "common/ui/qt_interaction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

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
