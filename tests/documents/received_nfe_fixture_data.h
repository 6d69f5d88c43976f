#pragma once

namespace vel::test {

// Item lines for the order grid: document 8101 with three item lines (one product with three
// customer part numbers, one cancelled line, one product missing from the register), 8103 with one
// and 8102 with none.
void seedOrderGridItems();

// The incoming NF-e: 8101 received from supplier 15 (entry protocol 301 with its purchase, expense
// 501 and three duplicates, XML entry), 8103 own incoming of the supplier branch 16, and 8104 a
// second live own incoming NF-e with the same NF-e number 4711 in another series. The company of
// the installation is code 1.
void seedIncomingNfe();

}  // namespace vel::test
