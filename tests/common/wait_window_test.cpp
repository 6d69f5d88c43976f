#include "common/ui/wait_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <initializer_list>

#include "common/ui/painting_threads.h"
#include "common/ui/qt_interaction.h"
#include "support/thread_limit.h"

using namespace vel;

namespace {

// What each wait window showed at the moment it was shown.
struct Showing {
    QString caption, request, step;
    int value;
    bool modal;
};

class ShowingRecorder : public QObject {
  public:
    std::vector<Showing> showings;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<FISCAL_FRMPROGRESSBAR*>(o))
                showings.push_back({w->windowTitle(), w->LBLMSGAJUDA->text(), w->LBLMSG->text(),
                                    w->ProgressBar1->value(), w->isModal()});
        return false;
    }
};

}  // namespace

TEST(WaitWindow, ShowsItsTextsAndClosesItself) {
    FISCAL_FRMPROGRESSBAR w(QStringLiteral("10% - INICIANDO O BLOCO 0"), 10, 0);
    EXPECT_EQ(w.objectName(), "FISCAL_FRMPROGRESSBAR");
    EXPECT_EQ(w.windowTitle(), "BARRA DE TAREFA");
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("LBLMSGAJUDA"))->text(),
              "POR FAVOR AGUARDE O TERMINO DO PROCESSO");
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("LBLMSG"))->text(), "10% - INICIANDO O BLOCO 0");
    QProgressBar* bar = w.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.Timer1->interval(), 0);
    EXPECT_TRUE(w.Timer1->isSingleShot());
    EXPECT_FALSE(w.Timer1->isActive()) << "the hold counts from the showing";

    // With a zero hold the window closes itself as soon as it is shown.
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
}

TEST(WaitWindow, BothTextsAreShownWholeAndStandOut) {
    const QString longest =
        QStringLiteral("95% - FINALIZANDO O ARQUIVO DO SPED FISCAL E CONFERINDO OS TOTAIS");
    FISCAL_FRMPROGRESSBAR w(longest, 95, 60000);
    w.show();
    QApplication::processEvents();
    // The request on one line; the step on as many as it needs, every one of them shown.
    EXPECT_LE(w.LBLMSGAJUDA->fontMetrics().horizontalAdvance(w.LBLMSGAJUDA->text()),
              w.LBLMSGAJUDA->contentsRect().width());
    EXPECT_TRUE(w.LBLMSG->wordWrap());
    EXPECT_GE(w.LBLMSG->height(), w.LBLMSG->heightForWidth(w.LBLMSG->width()));
    for (QLabel* l : {w.LBLMSGAJUDA, w.LBLMSG}) {
        // Larger than the default text, so the request and the step read at a glance.
        EXPECT_GT(l->fontMetrics().height(), QFontMetrics(QApplication::font()).height())
            << qPrintable(l->objectName());
    }
    EXPECT_LE(w.width(), 800);
    w.reject();
}

// The first showing of a run has no step's text yet: the window still holds the request to wait
// and the bar whole, as it does with a step of one line or of several.
TEST(WaitWindow, ItHoldsTheRequestAndTheBarWithOrWithoutAStep) {
    for (const QString& step :
         {QString(), QStringLiteral("10% - INICIANDO O BLOCO 0"),
          QStringLiteral("95% - FINALIZANDO O ARQUIVO DO SPED FISCAL E CONFERINDO OS TOTAIS")}) {
        SCOPED_TRACE(step.toStdString());
        FISCAL_FRMPROGRESSBAR w(step, 0, 60000);
        w.show();
        QApplication::processEvents();
        for (QWidget* part : std::initializer_list<QWidget*>{w.LBLMSGAJUDA, w.ProgressBar1}) {
            EXPECT_TRUE(w.rect().contains(part->geometry())) << qPrintable(part->objectName());
            EXPECT_GE(part->height(), part->sizeHint().height()) << qPrintable(part->objectName());
        }
        w.reject();
    }
}

TEST(WaitWindow, EachShowingCarriesItsOwnStep) {
    ShowingRecorder recorder;
    qApp->installEventFilter(&recorder);
    QtInteraction real;
    const std::pair<const char*, int> steps[] = {
        {"10% - INICIANDO O BLOCO 0", 10}, {"20% - INICIANDO O BLOCO C", 20}, {"90% - FINALIZANDO ", 90}};
    for (const auto& [text, value] : steps) real.showWait(QString::fromLatin1(text), value);
    qApp->removeEventFilter(&recorder);

    ASSERT_EQ(recorder.showings.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(recorder.showings[i].caption, "BARRA DE TAREFA");
        EXPECT_EQ(recorder.showings[i].request, "POR FAVOR AGUARDE O TERMINO DO PROCESSO");
        EXPECT_EQ(recorder.showings[i].step, QString::fromLatin1(steps[i].first));
        EXPECT_EQ(recorder.showings[i].value, steps[i].second);
        EXPECT_TRUE(recorder.showings[i].modal);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "every window closed itself";
}

TEST(WaitWindow, HoldTimeIsASettingOfSixSecondsByDefault) {
    const QByteArray saved = qgetenv("VELDRANO_WAIT_HOLD_MS");
    qunsetenv("VELDRANO_WAIT_HOLD_MS");
    EXPECT_EQ(waitHoldMilliseconds(), 6000);
    qputenv("VELDRANO_WAIT_HOLD_MS", "250");
    EXPECT_EQ(waitHoldMilliseconds(), 250);
    qputenv("VELDRANO_WAIT_HOLD_MS", saved);
}

// With the system refusing every new thread (its limit reached while a run's threads work), the wait
// window is painted all the same, as a large translucent fill is: the painting's parts go to the
// threads kept since the start, and it never waits for one the system refused.
TEST(WaitWindow, IsPaintedWhileTheSystemRefusesThreads) {
    keepPaintingThreads();
    FISCAL_FRMPROGRESSBAR w(QStringLiteral("30% - BLOCO C -GERADO COM SUCESSO"), 30, 0);
    const test::Watchdog watch(60);
    const test::ThreadLimit limit;
    const QImage window = w.grab().toImage();
    QImage large(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::white);
    {
        QPainter painter(&large);
        painter.fillRect(large.rect(), QColor(0, 0, 255, 128));
    }
    EXPECT_EQ(window.size(), w.size()) << "the window was painted whole";
    EXPECT_NE(large.pixelColor(800, 600), QColor(Qt::white)) << "the fill was painted";
    EXPECT_EQ(limit.refused(), 0) << "the painting asked the system for threads";
}
