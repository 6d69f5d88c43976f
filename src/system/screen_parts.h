#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QString>

#include "common/ui/named.h"

namespace vel::parts {

// Small builders the help, manual and ticket screens share: every control carries its name.
inline QGroupBox* frame(QWidget* parent, const char* name, const QString& title = {}) {
    return named(new QGroupBox(title, parent), name);
}

inline QLabel* label(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = named(new QLabel(text, parent), name);
    l->setWordWrap(true);
    return l;
}

inline QLabel* caption(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// A box that takes digits only (Backspace and Enter still work).
inline QLineEdit* digitsBox(QWidget* parent, const char* name) {
    auto* e = named(new QLineEdit(parent), name);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

}  // namespace vel::parts
