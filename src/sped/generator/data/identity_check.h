#pragma once

#include "common/db/connection.h"
#include "common/refusal.h"
#include "common/run.h"
#include "sped/generator/data/generation_input.h"

namespace vel::sped {

// The identities the file will carry, as its receiver computes them (rules/identity_rules.h): the
// company's CNPJ, CPF and state registration (0000) and the accountant's CPF and CNPJ (0100), as the
// writer writes them from the input; the registrations as substitute taxpayer (0015); the CNPJ, CPF
// and state registration of each participant a record of the file names (0150, by the state of its
// town); and every access key of the staged records the writers print (C100, C113, C116, D100 ...):
// its 44 digits and check digit, the model, series and number of the record that carries it, and
// its issuer (the company for its own documents, the participant for a third party's). A document
// of an electronic model (NF-e 55, NFC-e 65; CT-e 57, BP-e 63, CT-e OS 67) that is not an unused
// number carries its key. A participant's registration loses its punctuation (points, commas,
// slashes, hyphens and colons) as the company's does: its digits are the registration the file
// carries. "ISENTO" in a participant's registration is no registration: it is staged empty, as the
// receiver accepts it; in the company's, which the layout requires, it is refused.
//
// Refuses listing every wrong value at once, each with its record, its code (the participant, the
// document's fiscal number, the state), its field and the value as stored.
Check checkIdentities(Run& run, db::Connection& sped, const GenerationInput& in);

}  // namespace vel::sped
