#pragma once

#include <QtGlobal>

namespace vel::test {

// The documents of the CT-e, CC-e and NFC-e screens:
// - own CT-e 9001 (NF-e number 42, exit, customer 301 registered as a branch, three item lines with
//   quantities 2, 1.5 and none, protocol 61 of type 1 with two items, one of them naming service
//   order 4001), 9002 (number 43, protocol 62 of type 2) and 9003 (number 44, protocol 63 of type 5
//   with stock-sale lines), 9004 (number 45, protocol 64 of type 1 without items);
// - received CT-e 9101 (received number 42 as well, supplier 401, entry, protocol 62);
// - own NFC-e 9201 (number 4201, exit, customer 301, protocol 61) and received NFC-e 9301
//   (received number 4301, supplier 401);
// - the own company 1, and the registry rows of the five forms (688 with its steps).
void seedCteNfceDocuments();

// Replaces the items of protocol `rmx` by `rows` service items: item i has SUBITEM i, except every
// tenth item, whose SUBITEM is Null. Protocol 70 is own document 9005's (number 46), 62 received
// document 9101's, 61 own NF-e 9201's.
void seedReportProtocol(qint64 rmx, int rows);

}  // namespace vel::test
