#pragma once

#include <QString>
#include <optional>

#include "common/db/connection.h"
#include "common/refusal.h"

// Look-ups that turn one kind of document number into another and tell whether a document exists.
// Each reads "VELDRANO" on the caller's connection with the numbers bound as parameters and writes
// nothing; a failing read throws to the calling screen's trap.
namespace vel {

// True when a document of that issuer, model, direction and number exists; false at once, with
// nothing to show, for an empty direction; the refusal "Documento Fiscal Não Localizado nos
// Arquivos Fiscais " for a missing document. Model 99 is an NFS-e (issuer "0" own, "1" others); any
// other model is looked up among the NF-e numbers of the issuer named by the texts of the document
// search.
Outcome<bool> VERIFICAR_DOCUMENTO_FISCAL(db::Connection& c, const QString& issuer, qint64 model,
                                         const QString& direction, qint64 number);

// NR_FISCAL of the live NF-e number (issuer flag 0 own, any other flag others); 0 when none. With a
// model, the document of that model: an NF-e and an NFC-e may carry one number.
qint64 OBTER_NR_FISCAL_NFE(db::Connection& c, qint64 issuerFlag, qint64 nrDf,
                           std::optional<qint64> model = std::nullopt);
// NR_DF of the live NF-e row of the document; 0 when none.
qint64 OBTER_NR_DF(db::Connection& c, qint64 issuerFlag, qint64 nrFiscal);
// NR_FISCAL of the live protocol link: kind "RMR" a goods receipt, any other kind a shipment.
qint64 OBTER_NR_FISCAL_PROTOCOLO(db::Connection& c, const QString& kind, qint64 protocol);
// NR_LCDF of a received service invoice by its NFS-e number (kind "NFSe") or expense
// (kind "DESPESA"); 0 when none or for another kind.
qint64 OBTER_LCDF_NFSE_TERCEIRO(db::Connection& c, const QString& kind, qint64 number);
// PR_NFSe of an own NFS-e by its number (kind "NFSe") or by the receivable of its pre-note
// (kind "RECEITA"); 0 when none or for another kind.
qint64 OBTER_PRNFSE_RECEITA(db::Connection& c, const QString& kind, qint64 number);
// How many documents of other issuers carry the number, cancelled rows left out: "I" none,
// "U" one, "V" more. Defined for the search's step 6270 with kind "NR NFE" or "NR NFSE"; any other
// call answers "I" without reading.
QString CONTAR_DOCUMENTO_TERCEIRO(db::Connection& c, qint64 action, const QString& kind, qint64 number);

}  // namespace vel
