// The ticket screen on the display users have (an X display of 800 x 600 with the desktop's fonts):
// the request's whole cascade and a consulted ticket scroll inside the window, which keeps the
// size it opened with and its buttons on the screen.
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "support/screen_fit.h"
#include "support_fixture.h"
#include "system/ticket_screen.h"

using namespace vel;
using namespace vel::test;

namespace {

class TicketFitTest : public SupportTest {
  protected:
    void SetUp() override {
        SupportTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "measured on a real display";
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));
    }
    // The screen in its present state, on every tab it shows, keeps its size and fits the screen.
    static void expectFits(SIS_FRMRCFI* s, QSize opened, const QString& state) {
        QApplication::processEvents();
        const QString where = QStringLiteral("SIS_FRMRCFI, ") + state;
        SCOPED_TRACE(where.toStdString());
        EXPECT_EQ(s->size(), opened) << "the window grew";
        expectPlacedOnScreen(s, where);
        const int was = s->TABGERAL->currentIndex();
        for (int t = 0; t < s->TABGERAL->count(); ++t) {
            if (!s->TABGERAL->isTabVisible(t)) continue;
            s->TABGERAL->setCurrentIndex(t);
            QApplication::processEvents();
            expectFitsScreen(s, where + QStringLiteral(", tab ") + s->TABGERAL->tabText(t));
            EXPECT_EQ(s->size(), opened) << "the window grew on tab " << qPrintable(s->TABGERAL->tabText(t));
        }
        s->TABGERAL->setCurrentIndex(was);
        QApplication::processEvents();
    }
};

TEST_F(TicketFitTest, TheRequestsWholeCascadeScrollsAndTheWindowKeepsItsSize) {
    auto* s = open<SIS_FRMRCFI>("SIS_FRMRCFI");
    QApplication::processEvents();
    const QSize opened = s->size();
    expectFits(s, opened, QStringLiteral("as it opens"));
    QTest::mouseClick(s->BTSOLICITAR, Qt::LeftButton);
    expectFits(s, opened, QStringLiteral("request"));
    const std::pair<QComboBox*, const char*> cascade[] = {
        {s->CMBTIPO_RCFI, "CORRIGIR"},   {s->CMBDOC_AST, "SPED"},
        {s->CMBDOC_TOPICO, "CADASTROS"}, {s->CMBDOC_PROCEDIMENTO, "CADASTRO GERAL"},
        {s->CMBPROCESSOS, "INCLUIR"},
    };
    for (const auto& [box, choice] : cascade) {
        pick(box, QString::fromLatin1(choice));
        expectFits(s, opened, QStringLiteral("%1 chosen").arg(QString::fromLatin1(choice)));
    }
    // The whole cascade stands on its tab at once: its page needs no scrolling.
    s->TABGERAL->setCurrentIndex(SIS_FRMRCFI::kRcfi);
    QApplication::processEvents();
    for (QWidget* level : {static_cast<QWidget*>(s->FRAASSUNTO), static_cast<QWidget*>(s->FRATOPICO),
                           static_cast<QWidget*>(s->FRAPROCEDIMENTO), static_cast<QWidget*>(s->FRAPROCESSOS)})
        EXPECT_TRUE(level->isVisible()) << qPrintable(level->objectName());
    auto* page = qobject_cast<QScrollArea*>(s->TABGERAL->currentWidget());
    ASSERT_NE(page, nullptr) << "the tab's page scrolls when it must";
    EXPECT_EQ(page->verticalScrollBar()->maximum(), 0) << "the cascade needs scrolling";
    s->close();
}

TEST_F(TicketFitTest, AConsultedTicketScrollsAndTheWindowKeepsItsSize) {
    sql(QStringLiteral(
            "INSERT INTO VELDRANO_RCFI (IDtRCFI, CMS, CFS, PSE, PRI, TITULO_RCFI, DETALHE_RCFI, CUS, "
            "DT_EM, HR_EM, SPS, SIT_REG) VALUES (1, 12, 224, 4901, 'ALTA', 'TITULO', 'DETALHE', ?, "
            "'2025-02-03', '14:05:33', 970, 'E')"),
        {cus});
    const qint64 number = sql.number(QStringLiteral("SELECT MAX(RCFI) FROM VELDRANO_RCFI"));
    auto* s = open<SIS_FRMRCFI>("SIS_FRMRCFI");
    QApplication::processEvents();
    const QSize opened = s->size();
    QTest::mouseClick(s->BTCSTA, Qt::LeftButton);
    expectFits(s, opened, QStringLiteral("Csta"));
    s->TXTNUMERO->setText(QString::number(number));
    QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    ASSERT_EQ(s->LBLPROCESSO, QStringLiteral("SEL"));
    expectFits(s, opened, QStringLiteral("Csta with a ticket open"));
    s->close();
}

}  // namespace
