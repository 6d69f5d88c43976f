#pragma once

// What the tests of the document screens share: the screens registered by name beside the
// stand-ins of the screens they open, a fresh shared state and scripted interaction, and, when a
// test ends, the search's request forgotten and the screens left open deleted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include "common/document_request.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "documents/document_screens.h"
#include "shell/stand_in_screen.h"
#include "support/screen_interaction.h"
#include "support/test_interaction.h"

namespace vel::test {

// As the document search opens a detail screen: the request in place, its tag left in OUTRO_FORM,
// the screen made, "INICIAR" written into it when `start` (the search's hand-over), shown modally.
template <class Screen>
Screen* openAsSearchDoes(const DocumentRequest& request, bool start = true) {
    placeDocumentRequest(request);
    state().OUTRO_FORM = request.OUTRO_FORM;
    QWidget* w = screens().create(request.target);
    if (HostedScreen* h = start ? handOver(w) : nullptr)
        h->setHandOverLabel(QStringLiteral("LBLPROCESSO"), QStringLiteral("INICIAR"));
    ui().openModal(w);
    w->show();
    auto* s = qobject_cast<Screen*>(w);
    EXPECT_NE(s, nullptr) << qPrintable(request.target);
    return s;
}

// Scrolls the pages that hold `w` until it shows, as a user does before clicking it.
inline void scrollTo(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w);
    QApplication::processEvents();
}

// The caption on a value's line, before it; empty when the value stands alone.
inline QString captionBeside(QWidget* value) {
    QLayout* line = value->parentWidget() ? value->parentWidget()->layout() : nullptr;
    const int at = line ? line->indexOf(value) : -1;
    if (at < 1) return QString();
    auto* caption = qobject_cast<QLabel*>(line->itemAt(at - 1)->widget());
    return caption && !caption->isHidden() ? caption->text() : QString();
}

// The value labels a user sees on `screen` that stand without a caption. The status text stands
// under its frame's caption; the item hint is a message, not a value.
inline QStringList uncaptionedValues(QWidget* screen) {
    QStringList bare;
    for (QLabel* l : screen->findChildren<QLabel*>()) {
        if (!l->objectName().startsWith(QLatin1String("LBL")) || !l->isVisible()) continue;
        if (l->objectName() == QLatin1String("LBLSTATUS_VELDRANO") ||
            l->objectName() == QLatin1String("LBLMSGPRODUTO"))
            continue;
        if (captionBeside(l).isEmpty()) bare << l->objectName();
    }
    return bare;
}

class DocumentScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state() = SharedState{};
        interaction().reset();
        registerStandInScreens(screens());
        registerDocumentScreens(screens());
    }
    void TearDown() override {
        forgetDocumentRequest();
        closeScreensLeft();
    }
};

}  // namespace vel::test
