#pragma once

#include <QString>

namespace vel::test {

// The small fiscal file of the document search's tests, written on the test databases:
//   own NF-e (model 55, issuer 0), exits unless said:
//     1001 NR_DF 5001  client 201 MERCADO BOA ESPERANCA   10/03/2026  key K1001, RMX 6600, 1.234,50
//     / 1.500,75 1002 NR_DF 5002  client 201, entry                   15/04/2026  key K1002, RMR 4400 1003
//     NR_DF 5003  branch 211 of head office 210        20/04/2026  (CMZ 210) 1004 NR_DF 5004  head office 210
//     02/05/2026  (CMZ 210) 1005 NR_DF 5005  branch 212 of head office 210        03/05/2026  (CMZ 210) 1006
//     NR_DF 4999  client 221 CLIENTE DUPLICADO         01/06/2026 1007 NR_DF 5007  client 220 CLIENTE
//     DUPLICADO         02/06/2026  situation 2, destination 2 1008 NR_DF 5008  client 201, emission type 2
//     03/06/2026
//   received NF-e (issuer 1): 2001 and 2002 both NR_DF 7001 (suppliers 301, 302), 2003 NR_DF 7002;
//     2001 has key K2001
//   own NFS-e (model 99): 3001 pre-note 81 (NFS-e 9001, revenue 123), 3003 without a pre-note
//   received NFS-e: 3002 launch 91 (NFS-e 9501, expense 44), provider 601 (type 26)
//   a model-65 document 4001.
// The head office 210 REDE NORTE SUPERMERCADOS has no CMZ of its own; its branches are
// "REDE NORTE - FILIAL CENTRO" (211) and "REDE NORTE - FILIAL SUL" (212).
void seedDocumentFiles();

// The 44-digit access keys of the fixture.
inline const QString K1001 = QStringLiteral("35260311222333000181550010000050011000050010");
inline const QString K1002 = QStringLiteral("35260411222333000181550010000050021000050020");
inline const QString K2001 = QStringLiteral("31260333444555000110550010000070011000070010");

}  // namespace vel::test
