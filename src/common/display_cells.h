#pragma once

#include <QByteArrayView>
#include <string>

// Display forms of the screens written straight from the server's texts into UTF-8, for grids of
// hundreds of thousands of cells. Each takes the server's plain form only (the form its columns
// send) and then writes exactly what the form built through QDate or Decimal gives; for any other
// text it writes nothing and answers false, and the caller takes the long way.
namespace vel::cells {

// A date "2026-03-05" (a time may follow) as "05/03/2026", the form of toDisplayDate.
bool appendDisplayDate(std::string& out, QByteArrayView serverDate);

// A whole number of digits alone with zeros before it up to `width` digits ("1234" -> "000001234"),
// as QString::arg(number, width, 10, '0') writes it.
bool appendZeroPadded(std::string& out, QByteArrayView serverInteger, int width);

// A decimal "-1234.5678" as an amount of two places rounded half away from zero, with a point
// between thousands and a comma before the places ("-1.234,57"), the form of
// Decimal::toBrazilian(2, true) and of the mask "##,###,##0.00".
bool appendAmount(std::string& out, QByteArrayView serverDecimal);

}  // namespace vel::cells
