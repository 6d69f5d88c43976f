#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <variant>

#include "common/db/connection.h"
#include "common/decimal.h"

namespace vel::documents {

// One column of an item as its type holds it: a text column as text, a numeric one as an exact
// number.
using ItemValue = std::variant<QString, Decimal>;

// An NF-e item as its item window reads it: its own columns, its first import row and the texts of
// its codes, each by its name (case-insensitive, as the server). A Null column is absent.
class NfeItemRecord {
  public:
    std::optional<ItemValue> value(const QString& column) const;
    // A text column's value; none when Null. A numeric column answers its Brazilian plain form.
    std::optional<QString> text(const QString& column) const;
    void set(const QString& column, ItemValue v) { values_.insert(column.toLower(), std::move(v)); }

  private:
    QHash<QString, ItemValue> values_;
};

// The live item (SIT_REG 'E') of that key in one statement; none when the key names no live item.
std::optional<NfeItemRecord> readNfeItem(db::Connection& c, qint64 IDpRnf);

// The seven item flags the window's show step reads.
struct NfeItemFlags {
    QString FLAG_ICMS;
    QString FLAG_IPI;
    QString FLAG_PIS;
    QString FLAG_COFINS;
    QString FLAG_FCP;
    QString FLAG_RASTRO;
    QString TIPO_ESPECIFICO;
    bool operator==(const NfeItemFlags&) const = default;
};

// The flags of an item: a Null column gives "N" ("NAO" for the traceability and the specific kind);
// the IPI flag is "N" also when the item has no IPI situation.
NfeItemFlags itemFlags(const NfeItemRecord& item);

// A code with the text of its lookup table.
struct CodedText {
    std::optional<qint64> code;
    std::optional<QString> text;
    bool operator==(const CodedText&) const = default;
};

// The transport group of an NF-e as its transport window shows it: the transport record, its first
// carrier and its first volume, and the texts of its three codes.
struct NfeTransportRecord {
    qint64 IDtransp = 0;
    CodedText modFrete;
    CodedText frete;
    CodedText modal;
    std::optional<QString> CNPJ;
    std::optional<QString> CPF;
    std::optional<QString> Transportador;
    std::optional<QString> IE;
    std::optional<QString> ENDERECO;
    std::optional<QString> UF;
    std::optional<Decimal> vTotServ;
    std::optional<Decimal> vTotBC_RetIcms;
    std::optional<Decimal> pIcmsRet;
    std::optional<Decimal> vICMSRet;
    std::optional<QString> CFOP;
    std::optional<QString> UF_Ret;
    std::optional<QString> cMunFG;
    std::optional<QString> Placa;
    std::optional<QString> UF_Placa;
    std::optional<QString> RNTC;
    std::optional<QString> Vagao;
    std::optional<QString> balsa;
    std::optional<Decimal> QTD_VOL;
    std::optional<QString> ESPECIE_VOL;
    std::optional<QString> Marca;
    std::optional<QString> nVOL;
    std::optional<Decimal> PESO_LIQUIDO;
    std::optional<Decimal> PESO_BRUTO;
};

// The live transport record of a document in one statement; none when it has none. Where a record
// has several carriers or volumes, the first by their keys.
std::optional<NfeTransportRecord> readNfeTransport(db::Connection& c, qint64 NR_FISCAL);

}  // namespace vel::documents
