#pragma once

#include <QStringList>
#include <memory>

#include "common/db/connection.h"
#include "common/refusal.h"
#include "sped/generator/data/generation_input.h"
#include "sped/generator/data/suspect_search.h"
#include "sped/generator/data/validation_refusal.h"

// The staging steps that end "&Salvar"'s blocks: the staged rows made into what the file's
// receiver accepts, or the refusal that names the document or record the file cannot describe.
namespace vel::sped {

// The documents, after block C has staged and before block E totals them, compared as the file
// writes their amounts (two places):
// - a cancelled, denied or unused document (COD_SIT 02 to 05) keeps no record below it;
// - a mandatory amount the books leave empty where 0 is its true value becomes 0 (the C190 bases,
//   taxes, reduction and IPI), and a document without transport record takes IND_FRT "9";
// - a 0460 without text is left out; a regular document's adjustments (C197) that have no
//   observation to stand under get one (a C195 and its 0460 staged for them); an observation code
//   that any staged record (C190, C195, D190 ...) names without its 0460 refuses the run;
// - each regular document must be complete: its mandatory fields (C100 and C170; DT_E_S for an
//   entry), at least one C190, C170 VL_ITEM adding up to VL_MERC, C190 adding up to the C100
//   totals, each C170 key with its C190; the first that is not refuses the run, naming the
//   document, the amounts that differ and the published rule. VL_DOC against the sum of its
//   components, which no published rule makes an error, adds a line to `warnings` (where given).
// The server picks the documents to read in ranges of at most `documentsPerRange` documents by
// NR_0SPF, side by side when there are several.
Check conformStagedDocuments(Run& run, db::Connection& sped, int documentsPerRange = 5000,
                             QStringList* warnings = nullptr);
// The same, with the search for the documents it must read begun earlier (beginSuspectSearch()).
Check conformStagedDocuments(Run& run, db::Connection& sped, SuspectSearch& suspects,
                             QStringList* warnings = nullptr);

// The complementary information of the documents (C110), after conformStagedDocuments(): a C110
// without the code of its information gets the code of a 0450 staged for the document's additional
// data (the additional-data row the C110 came from: its infAdCpl, else its infAdFisco), one code
// per text (noteInformationCode(): "DA1" ... "DA9999", "D10000" ... "D99999", then "E00000" ...,
// past the codes the 0450 rows hold), when its row has a text, so that each text of a document is a
// C110 of its own in the file, or when the file writes it whatever its text (a text or lines of its
// own: processes, collection documents, referenced documents, places, coupons); such a C110 whose
// additional data has no text refuses the run, naming its document by its model, series and number.
Check conformStagedNotes(db::Connection& veldrano, db::Connection& sped);

// The code of the n-th information staged for the documents' additional data (n from 1 to
// kMostNoteInformationCodes), six characters at most, each n its own.
QString noteInformationCode(qint64 n);
inline constexpr qint64 kMostNoteInformationCodes = 99999 + 22LL * 36 * 36 * 36 * 36 * 36;

// Every account that a staged record of the file names (COD_CTA of C170, H010, 0300, D100 ...)
// with its 0500: an account that 0500 lacks is staged from the chart of accounts (the first of its
// live rows in contab_plano_contas: the chart may have gained it since "&Salvar", or the block H
// screen staged an inventory since); the accounts the chart does not hold refuse, all of them named,
// each with the first record that names it, and nothing is staged. `refuse` words the refusal (the
// staging run's by default). Run at the end of "&Salvar" and before "Gerar TXT" writes.
Check conformStagedAccounts(Run& run, db::Connection& veldrano, db::Connection& sped,
                            const GenerationInput& in,
                            Refusal (*refuse)(const QString& what, const QString& rule) = validationRefusal);

// The stock and the closing registers, after every block has staged:
// - the stock (K200) leaves out a row without item code and the items of a type outside 00 to 06
//   and 10, and its items and participants get their 0200 (with its 0190) and 0150 from the
//   product and participant records; one that has none refuses the run;
// - the file's 1010 is staged with every indicator "N" when nothing staged it.
// Each stock row of an item left out for its type is named in `notes` (when given), with its item,
// date, quantity and type, the first few, then how many more.
Check conformStagedStock(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                         QStringList* notes = nullptr);

}  // namespace vel::sped
