#pragma once

namespace vel::test {

// The NFS-e of the detail screens' tests:
// - own pre-note 801: NFS-e 4501, RPS 77 with its type and description, service nature, issuing
//   user; billing 901 (invoice number 123) of two fiscal billings, 11 and 12; fiscal billing 11
//   bills item 21 with two labour lines; receivable 9801 of customer 301 with a currency without
//   symbol, three instalments (the second by card), a discount and a change of 1234.5;
// - own pre-note 802 without billing;
// - own pre-note 803 whose billing has no live relation row and whose fiscal billing 13 no live item;
// - received launch 501: expense entry 601 with expense 701, a purchase order and three instalments;
// - received launch 502 without expense entry, its own expense number 702 without instalments.
void seedNfse();

}  // namespace vel::test
