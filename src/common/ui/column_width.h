#pragma once

#include <QString>

#include "common/file_name_rule.h"

class QLineEdit;

namespace vel {

// Limits a box to the width of the column it is stored in. A column's width counts characters,
// while the box's own limit counts UTF-16 units: a character outside the basic plane (an emoji)
// takes two, so the box's limit alone would take too few of them, or keep half of one where a
// paste is cut. The box takes at most `characters` whole characters, and, where `allowed` is
// given, only text that pattern matches whole (as a pattern validator would; it replaces one).
void limitToColumnWidth(QLineEdit* box, int characters, const QString& allowed = {});

// Limits a file-name box to the characters a name of that form may have.
void limitToFileName(QLineEdit* box, const FileNameForm& form = kPartialTextFile);

// The first `characters` whole characters of a text, without a lone half of a surrogate pair.
QString wholeCharacters(const QString& text, int characters);

}  // namespace vel
