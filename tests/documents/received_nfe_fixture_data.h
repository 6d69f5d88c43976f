#pragma once

namespace vel::test {

// Item lines for the order grid: document 8101 with three item lines (one product with three
// customer part numbers, one cancelled line, one product missing from the register) and
// document 8102 with none.
void seedOrderGridItems();

}  // namespace vel::test
