#pragma once

#include <QString>

namespace vel::documents {

// The caption shown beside a value control of the document detail screens: the one the screens'
// layouts give the field, otherwise the field's own name; none for the labels that are captions,
// bands or messages themselves.
QString fieldCaption(const QString& control);

// A control and the caption one screen's layout gives it where that screen names it otherwise than
// the other detail screens do.
struct OwnCaption {
    const char* control;
    const char* caption;
};

}  // namespace vel::documents
