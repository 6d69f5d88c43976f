#pragma once

#include <QByteArray>
#include <QStringList>

namespace vel::test {

// The content check of an EFD ICMS/IPI file, written from the published layout (the register
// table with each field's required flag, read by the file's own COD_VER) and the practical guide's
// validation rules for each register. Each line's fields are read by name; a record that carries
// fewer fields than its layout reads the missing ones as empty (the structural check reports the
// count). Each problem starts with its rule's name, then the line number and the record:
//   COD_VER      COD_VER of 0000 is the layout code in force at the period's end date
//   OBRIGATORIO  a mandatory field (by the register, or by the document's direction) is empty
//   SITUACAO     a cancelled, denied or unused document (COD_SIT 02 to 05) carries more than
//                its allowed fields, or records below it
//   REFERENCIA   a code without its register (0150, 0190, 0200, 0400, 0450, 0500; 0460 for every
//                register that names an observation)
//   DIGITO       a CNPJ or CPF (0000, 0100, 0150) failing its check digits, or an IE (0000, 0015,
//                0150) failing the routine its state publishes (each of the 27 units)
//   COD_MUN      0000's town outside its UF
//   CHAVE        an access key (C100 CHV_NFE, D100 CHV_CTE, C113 CHV_DOCe) failing its check digit,
//                or whose model, series, number or issuer's CNPJ disagrees with the record; a C100
//                of models 55 and 65, or a D100 of 57, 63 and 67, without its key (but an unused
//                number, COD_SIT 05)
//   UNIDADE      a C170 UNID other than its item's 0200 UNID_INV without the item's 0220 of that
//                unit, or a 0220 of the stock unit itself or of one unit twice
//   DUPLICADO    a key twice in block 0
//   SEM_REFERENCIA a code of 0150, 0190, 0200, 0400, 0450 or 0460 that no other record names
//   IND_EMIT     a third party's document written as an exit
//   CFOP         a CFOP of the other direction (entries 1, 2, 3; exits 5, 6, 7)
//   SOMA_C170    the C170 VL_ITEM of a document against its C100 VL_MERC, and its C170 VL_PIS and
//                VL_COFINS against the C100's where every item carries them
//   CONTRIBUICAO a C170 PIS or COFINS group filled without its CST, with a base by value and one by
//                quantity, a rate (in percent, or per unit: ALIQ_PIS_QUANT, ALIQ_COFINS_QUANT)
//                without its base, or a value other than its base times its rate (to the cent)
//   C190         a regular document without C190, a C190 key twice under one C100, or a C170
//                key without its C190 or disagreeing with its bases and ICMS
//   SOMA_C190    the C190 amounts of a document against its C100 totals
//   D190         a regular transport document (D100) without D190
//   SOMA_D190    the D190 VL_OPR, VL_BC_ICMS and VL_ICMS of a D100 against its VL_DOC, VL_BC_ICMS
//                and VL_ICMS
//   E110         E110 missing, its derived amounts against the published formulas, its totals
//                against the ICMS of the analytic records (by CFOP, 1605 and 5605 swapped, a
//                document of COD_SIT 01 to 05 or 07 left out) and its adjustment records (E111 by
//                the code's fourth character, C197 and D197 by its third)
//   E116         E116 against E110's ICMS due
//   NFCE         an NFC-e (COD_MOD 65) with a participant, an ST, IPI, PIS or COFINS amount, or a
//                record below it other than C185, C190 (with C191), C195 and C197
//   K200         a K200 dated other than its K100's end, for an item of a type outside 00-06
//                and 10, or whose key (DT_EST, COD_ITEM, IND_EST, COD_PART) repeats
//   H005         H005's VL_INV against its H010 items
//   1010         the file without its 1010
// Answers the problems found, empty for a file its receiver accepts.
QStringList checkEfdContent(const QByteArray& file);

}  // namespace vel::test
