#pragma once

// What the consultation screen's tests do with it: open it in a mode, find its controls by name,
// choose in its boxes as the user does (the choice activated) and click its shown buttons.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <memory>

#include "common/shared_state.h"
#include "sped/consult/consultation_profile.h"
#include "sped/consult/consultation_screen.h"
#include "support/test_interaction.h"

namespace vel::test::consult {

class ConsultScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { interaction().reset(); }

    // The screen of a member, entered in a mode ("CSTA", "REL", "EST") and shown.
    static std::unique_ptr<sped::consult::ConsultationScreen> open(
        const sped::consult::ConsultationProfile& p, const char* mode) {
        state().OUTRO_FORM = QString::fromLatin1(mode);
        auto s = std::make_unique<sped::consult::ConsultationScreen>(p);
        s->show();
        return s;
    }
    template <class W = QWidget>
    static W* find(QWidget& s, const char* name) {
        W* w = s.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    static void choose(QComboBox* c, const QString& text) {
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString() << " in " << c->objectName().toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static void choose(QWidget& s, const char* box, const QString& text) {
        choose(find<QComboBox>(s, box), text);
    }
    static void click(QWidget& s, const char* name) {
        auto* b = find<QPushButton>(s, name);
        ASSERT_TRUE(b->isVisible()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

}  // namespace vel::test::consult
