#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "common/db/connection.h"

namespace vel::documents {

// One NF-e header row: every column by its name (case-insensitive, as the server), Null kept apart
// from the empty text.
class NfeHeader {
  public:
    std::optional<QString> value(const QString& column) const;
    bool has(const QString& column) const { return values_.contains(column.toLower()); }
    void set(const QString& column, std::optional<QString> value) {
        values_.insert(column.toLower(), std::move(value));
    }

  private:
    QHash<QString, std::optional<QString>> values_;
};

// A header read from the first row of a statement; none without rows. Of two same-named columns
// the first is the one kept, as the screens read by name.
std::optional<NfeHeader> headerFromFirstRow(const db::RecordSet& rs);

// The header of a live (SIT_REG "E") own NF-e in one statement and one row; none when the key
// names no live document.
std::optional<NfeHeader> readOwnNfeHeader(db::Connection& c, qint64 NR_FISCAL);

// The party a document names, from the party table of its type.
struct PartyRow {
    std::optional<QString> RAZAO_SOCIAL;
    std::optional<QString> NOME_FILIAL;
    std::optional<QString> CADASTRO;
    std::optional<QString> TIPO_RS;
};

// The table of a party type: customers (1), suppliers (4), own companies (10) and foreign
// suppliers (28); none for any other type, which names no party table.
std::optional<QString> partyTable(qint64 IDtRS);

// The first party row of that code in the table of the type; none when the type names no table or
// the code no row.
std::optional<PartyRow> readParty(db::Connection& c, qint64 IDtRS, qint64 CRS);

// A party's registration as the "Emit" and "Dest" buttons show it: its name and registrations from
// its own row, its address from its postal code; a branch's name where the party is a branch.
struct PartyCard {
    QString RAZAO_SOCIAL, CNPJ, CPF, IE, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF, CEP, TELEFONE,
        EMAIL, NOME_FILIAL;
};
// The live party of that code in the table of the type; none as for readParty, or when the row is
// not live.
std::optional<PartyCard> readPartyCard(db::Connection& c, qint64 IDtRS, qint64 CRS);

}  // namespace vel::documents
