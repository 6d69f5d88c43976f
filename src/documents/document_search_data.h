#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "common/date_rule.h"
#include "common/db/connection.h"
#include "common/parties.h"

// The reads of the fiscal document search: the result list of its filters, the document of an
// NF-e access key, the service keys of a fiscal row, and the parties of a type. All read
// "VELDRANO" on the caller's connection with every value bound, and write nothing.
namespace vel::documents {

// Which date of the document the date panel filters: the emission date, the NF-e date, or none.
enum class DateColumn { None, DT_EM, DT_NFE };

using vel::DateRule;

enum class Order { None, NrFiscal, Party, NfDate, NfNumber };

struct SearchFilters {
    qint64 issuer = 0;            // IDF_EM: 0 own (own NF-e tables), 1 others
    std::optional<qint64> model;  // IDmDF
    std::optional<qint64> tpNF;
    DateColumn dateColumn = DateColumn::None;
    DateRule date;
    // The chosen party: its type, and either its code or, for a head office with its branches,
    // the head office's code.
    std::optional<qint64> IDtRS;
    std::optional<qint64> CRS;
    std::optional<qint64> CMZ;
    QString accessKey;  // "" for none
    std::optional<qint64> IDsitDF, CNOP, tpEmis, idDest, NR_DF, PRNF, OFE, SPS;
    Order order = Order::NfNumber;
};

// The documents the filters give, one row each, in the chosen order. Columns: NR_FISCAL, DT_EM,
// TIPO_RS, RAZAO_SOCIAL (Null for a party type other than client and supplier, or a missing
// party), NR_DF, DT_DF, NATUREZA_OPERACAO, vTotProd, vTotNF, NOME_PRENOTA, OPERACAO_ESPECIFICA,
// DESTINO_OPERACAO, SITUACAO, NOME_FINNFe, TIPODE_EMISSAONFe.
db::RecordSet searchDocuments(db::Connection& c, const SearchFilters& f);

// The rows of a result of searchDocuments as the result grid shows them, its fifteen columns in
// order: dates as day/month/year, the NF number of nine digits, the two amounts with two decimals
// and thousands grouping in Brazilian form, "NÃO LOCALIZADO NO CADASTRO DE RAZAO" for a party not
// found, a Null as the empty text; the last three columns only for model 55 (`nfeColumns`), empty
// otherwise.
db::RecordSet searchGridRows(const db::RecordSet& rs, bool nfeColumns);

// NR_FISCAL of the live document of that model whose NF-e of that issuer carries the access key.
std::optional<qint64> documentOfAccessKey(db::Connection& c, qint64 model, qint64 issuer, const QString& key);

// The service keys of a fiscal row: the own service pre-note (PR_NFSe) or the received service
// launch (NR_LCDF) linked to it; none where no link exists.
std::optional<qint64> preNoteOfDocument(db::Connection& c, qint64 nrFiscal);
std::optional<qint64> launchOfDocument(db::Connection& c, qint64 nrFiscal);

// The parties of a type, read as the party pickers read them.
using vel::partiesOfType;
using vel::Party;
using vel::PartyEntry;
using vel::partyOfType;

}  // namespace vel::documents
