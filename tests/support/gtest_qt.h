#pragma once
// Included into every test program, so that a failing comparison of Qt texts prints readable
// text instead of raw bytes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
