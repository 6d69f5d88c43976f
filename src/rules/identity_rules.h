#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The check digits of the identities the tax authority's receivers compute: CNPJ and CPF (Receita
// Federal), each state's registration (inscrição estadual, by the routine the state publishes
// through SINTEGRA) and the access key of an electronic fiscal document (NF-e, NFC-e, CT-e, CT-e OS,
// MDF-e, CF-e SAT: 44 characters, a modulo 11 check digit). Each takes the text as a file carries
// it: an identity with punctuation, blanks or any character its rule does not name fails.
namespace vel::identity {

// A CNPJ: 14 characters, the first 12 digits or capital letters (the alphanumeric CNPJ issued from
// July 2026; each character counts as its code less 48, a digit as itself), then two check digits,
// modulo 11 with the weights 2 to 9 from the right. Fourteen zeros is no CNPJ.
bool cnpjValid(const QString& cnpj);

// A CPF: 11 digits, the last two its check digits (modulo 11, weights 2 to 10 and 2 to 11 from the
// right); eleven equal digits are no CPF.
bool cpfValid(const QString& cpf);

// An identity of one digit repeated throughout (11111111111): no CPF or CNPJ, though the check
// digits of some (00000000000, 11111111111) pass.
bool oneRepeatedDigit(const QString& id);

// A registration as the file carries it: the points, commas, slashes, hyphens, colons and blanks
// typed between its digits removed, as the company's and the participants' alike.
QString registrationDigits(const QString& ie);

// A CPF or CNPJ as the file carries it: the punctuation and blanks typed between its characters
// removed, as a registration's, and the letters of an alphanumeric CNPJ in capitals, which its check
// digits are computed on.
QString federalDigits(const QString& id);

// The first character of a CPF or CNPJ that its rule names nowhere: for a CNPJ (`letters`) neither
// a digit nor a capital letter, for a CPF not a digit; nullopt where there is none.
std::optional<QChar> foreignCharacter(const QString& id, bool letters);

// The registration that stands for "no registration" in the documents' records.
bool isExempt(const QString& ie);

// A state registration by its state's rule: the unit's code (UF, "SP"), then the registration as the
// file writes it. Nullopt for a code that is none of the 27 units (a foreign party's "EX"), which no
// rule describes; "ISENTO" is no registration of any state.
std::optional<bool> stateRegistrationValid(const QString& uf, const QString& ie);

// The 27 units' codes, in the order of their IBGE codes.
const QStringList& stateCodes();

// The unit of an IBGE town code: its first two digits name the state (35 is SP). Empty for a code
// that names none.
QString stateOfTown(const QString& townCode);
// The IBGE code of a unit (SP is 35), the first two digits of its towns' codes and of the access keys
// its issuers' documents carry. Empty for a code that is none of the 27 units.
QString codeOfState(const QString& uf);

// The parts of an access key: the issuer's state (IBGE code), year and month, the issuer's CNPJ (or
// "000" and its CPF), the model, series, number, form of issue, numeric code and check digit. The
// CF-e SAT (model 59) places its parts otherwise and shares only the state, date, issuer and model.
struct AccessKeyParts {
    QString state, yearMonth, issuer, model, series, number, emission, code, digit;
};
// Nullopt for a text that is no key: not 44 characters, digits everywhere but the issuer's 14, which
// may hold an alphanumeric CNPJ.
std::optional<AccessKeyParts> accessKeyParts(const QString& key);
// A key whose check digit is the modulo 11 of its first 43 characters, weights 2 to 9 from the right
// (a remainder of 0 or 1 gives 0).
bool accessKeyValid(const QString& key);
// The check digit of a text that accessKeyParts() accepted, which is not cut again: accessKeyValid()
// for a key already cut into its parts.
bool accessKeyDigitHolds(const QString& key);

// What the record that carries a key says of its document, to be read against the key's parts.
// A part the record does not name (nullopt) is not compared.
struct KeyedDocument {
    std::optional<QString> model = std::nullopt;   // COD_MOD
    std::optional<QString> series = std::nullopt;  // SER: a number; empty is series 0
    std::optional<QString> number = std::nullopt;  // NUM_DOC
    std::optional<QString> issuer = std::nullopt;  // the issuer's CNPJ, or its CPF
    std::optional<QString> state = std::nullopt;   // the IBGE code of the issuer's state
    std::optional<QString> date = std::nullopt;    // DT_DOC, the date of issue (ddmmyyyy or dd/mm/yyyy)
};
// The parts of a valid key that disagree with its document, each named as the messages name it
// ("MODELO", "SÉRIE", "NÚMERO", "EMITENTE", "UF", "ANO E MÊS"), in that order. A date that is no
// date is not compared.
QStringList keyDisagreements(const QString& key, const KeyedDocument& document);
// The same for a key already cut into its parts.
QStringList keyDisagreements(const AccessKeyParts& parts, const KeyedDocument& document);

}  // namespace vel::identity
