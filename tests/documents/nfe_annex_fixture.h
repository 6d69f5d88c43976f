#pragma once

namespace vel::test {

// The lookups of the item window and one item, 801 of document 7001, with every column filled:
// ICMS situation 00 (IDcstICMS 100) with FCP, IPI 00 (200), PIS 01 (301), COFINS 01 (401), traceable,
// no specific kind. The other situations the tests switch to: ICMS 110 ("10" with the sharing name),
// 111 ("10" with another), 120, 130, 140, 141, 151, 160 ("60"), 1101 ("101"), 199 ("X1"); IPI 250
// ("50"); PIS 303, 349; COFINS 403, 449. The item's motive 9 has a text; code 8 none.
// Item 802 is cancelled; 803 has no product row and no import row.
void seedAnnexItems();

// The transport records: 7001 (IDTransp 77) full, with two volumes and a carrier with CNPJ and CPF;
// 7002 (78) with codes absent from their lookups and no carrier nor volume; 7003 (79) with Null codes
// and a carrier with only a CNPJ; 7004 a cancelled record only.
void seedAnnexTransport();

// The registry's procedure of the item window (704) and the transport window (694).
void seedAnnexRegistry();

}  // namespace vel::test
