#include "documents/document_search_data.h"

#include <QStringList>
#include <array>
#include <charconv>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/checks.h"
#include "common/db/installation.h"
#include "common/decimal.h"
#include "common/display_cells.h"

namespace vel::documents {

namespace {

void addEquals(QStringList& where, db::Params& p, const char* col, const std::optional<qint64>& v) {
    if (!v) return;
    where << QString::fromLatin1(col) + QStringLiteral(" = ?");
    p.emplace_back(*v);
}

// A name as a look-up row gives it; `null` for a row whose name is Null.
struct Name {
    QByteArrayView text;
    bool null = false;
};

// Names by the text of their code as the server sends it: a whole number has one text, so a
// document's code meets its look-up row exactly where the server's join would have met it. The
// views point into the results the names were read from, which the caller keeps.
using Names = std::unordered_map<std::string_view, Name>;

std::string_view view(QByteArrayView v) {
    return {v.data(), std::size_t(v.size())};
}

// The code look-ups of the result, all small tables, in one read: their names by code, each in its
// own map. The nature table may name one CNOP under several directions and purposes: one name per
// code, so that a document is listed once.
enum Lookup { TipoRs, Natureza, Prenota, Operacao, Destino, Situacao, Finalidade, Emissao, kLookups };

std::array<Names, kLookups> codeNames(const db::RecordSet& rs) {
    std::array<Names, kLookups> out;
    for (int r = 0; r < rs.size(); ++r) {
        if (rs.isNull(r, 1)) continue;  // a Null code never meets a document
        const int which = rs.bytes(r, 0).front() - '0';
        out[std::size_t(which)].emplace(view(rs.bytes(r, 1)), Name{rs.bytes(r, 2), rs.isNull(r, 2)});
    }
    return out;
}

const QString kCodeNamesSql = QStringLiteral(
    "SELECT 0 AS L, IDtRS AS K, TIPO_RS AS N FROM SIS_RS_IDTIPO "
    "UNION ALL SELECT 1, CNOP, MIN(NATUREZA_OPERACAO) FROM fiscalztr_natoperacao GROUP BY CNOP "
    "UNION ALL SELECT 2, PRNF, NOME_PRENOTA FROM ztr_prenota "
    "UNION ALL SELECT 3, OFE, OPERACAO_ESPECIFICA FROM fiscalztr_ofe "
    "UNION ALL SELECT 4, idDest, DESTINO_OPERACAO FROM fiscalztr_nfe_iddest "
    "UNION ALL SELECT 5, IDsitDF, SITUACAO FROM fiscalztr_sitdf "
    "UNION ALL SELECT 6, finNFe, NOME_FINNFe FROM fiscalztr_nfe_finalidade "
    "UNION ALL SELECT 7, tpEmis, TIPODE_EMISSAONFe FROM fiscalztr_nfe_tpemis");

// The names of the parties of one table that `keys` name, read by their keys in batches; the
// results are kept in `held` for the views of the map.
Names partyNames(db::Connection& c, const QString& table, const std::vector<std::string_view>& keys,
                 std::deque<db::RecordSet>& held) {
    constexpr std::size_t kKeysPerRead = 1000;
    Names out;
    for (std::size_t from = 0; from < keys.size(); from += kKeysPerRead) {
        const std::size_t to = std::min(keys.size(), from + kKeysPerRead);
        db::Params p;
        p.reserve(to - from);
        for (std::size_t i = from; i < to; ++i) {
            qint64 key = 0;
            std::from_chars(keys[i].data(), keys[i].data() + keys[i].size(), key);
            p.emplace_back(key);
        }
        const db::RecordSet& rs =
            held.emplace_back(c.query(QStringLiteral("SELECT CRS, RAZAO_SOCIAL FROM %1 WHERE CRS IN (%2)")
                                          .arg(table, db::placeholders(p.size())),
                                      p));
        for (int r = 0; r < rs.size(); ++r)
            out.emplace(view(rs.bytes(r, 0)), Name{rs.bytes(r, 1), rs.isNull(r, 1)});
    }
    return out;
}

// A month or less of the emission or NF-e date is a small part of the documents on file, yet the
// server's cost model, made for disks, reads the whole table for it once a month estimates at a
// sixth of the table (a year on file): the documents are then taken by the date's index, or by the
// index of a party or head office named beside it, never by a read of the whole table. The
// installation step adds those indexes where the other applications' table lacks them; until it
// has, the hint names only those the table has, and none when it has none (the search is then only
// slower).
bool shortDateRun(const SearchFilters& f) {
    if (f.dateColumn == DateColumn::None) return false;
    const auto days = f.date.days();
    return days && days->first.daysTo(days->second) < 31;
}
QString shortDateRunHint(db::Connection& c, const SearchFilters& f) {
    if (!shortDateRun(f)) return {};
    const QSet<QString> present = db::indexNamesOf(c, QStringLiteral("FISCAL_ARQLF"));
    const QString byDate = f.dateColumn == DateColumn::DT_EM ? QStringLiteral("ix_arqlf_dtem")
                                                             : QStringLiteral("ix_arqlf_dtnfe");
    if (!present.contains(byDate)) return {};
    QStringList named{byDate};
    for (const char* ix : {"ix_arqlf_crs", "ix_arqlf_cmz"})
        if (present.contains(QLatin1String(ix))) named << QLatin1String(ix);
    return QStringLiteral(" FORCE INDEX (%1)").arg(named.join(QStringLiteral(", ")));
}

}  // namespace

db::RecordSet searchDocuments(db::Connection& c, const SearchFilters& f) {
    const bool own = f.issuer == 0;
    const QString nfe =
        own ? QStringLiteral("fiscal_arqlf_nfe_proprio") : QStringLiteral("fiscal_arqlf_nfe_terceiro");
    // The documents with their NF-e companion are read as narrow rows of codes, in their order; the
    // names of the codes and parties are put in by the program from look-ups read once per search,
    // rather than by the server looking each of them up again for every row.
    QString sql = QStringLiteral(
                      "SELECT a.NR_FISCAL, a.DT_EM, a.IDtRS, a.CRS, n.NR_DF, n.DT_DF, a.CNOP, a.vTotProd, "
                      "a.vTotNF, a.PRNF, a.OFE, a.idDest, a.IDsitdf, a.FinNFe, a.tpEmis "
                      "FROM FISCAL_ARQLF a%2 LEFT JOIN %1 n ON n.NR_FISCAL = a.NR_FISCAL "
                      "LEFT JOIN %1_chave k ON k.IDdDFe = n.IDdDFe WHERE ")
                      .arg(nfe, shortDateRunHint(c, f));
    QStringList where{QStringLiteral("a.SIT_REG = 'E'"), QStringLiteral("a.IDF_EM = ?")};
    db::Params p{f.issuer};
    addEquals(where, p, "a.IDmDF", f.model);
    addEquals(where, p, "a.tpNf", f.tpNF);
    if (f.dateColumn != DateColumn::None)
        addDateCondition(
            where, p,
            f.dateColumn == DateColumn::DT_EM ? QStringLiteral("a.DT_EM") : QStringLiteral("a.DT_NFE"),
            f.date);
    addEquals(where, p, "a.IDtRS", f.IDtRS);
    addEquals(where, p, "a.CMZ", f.CMZ);
    addEquals(where, p, "a.CRS", f.CRS);
    addEquals(where, p, "a.IDsitdf", f.IDsitDF);
    addEquals(where, p, "a.CNOP", f.CNOP);
    addEquals(where, p, "a.tpEmis", f.tpEmis);
    addEquals(where, p, "a.idDest", f.idDest);
    addEquals(where, p, "n.NR_DF", f.NR_DF);
    addEquals(where, p, "a.PRNF", f.PRNF);
    addEquals(where, p, "a.OFE", f.OFE);
    addEquals(where, p, "a.SPS", f.SPS);
    if (!f.accessKey.isEmpty()) {
        where << QStringLiteral("k.CHAVE = ?");
        p.emplace_back(f.accessKey);
    }
    sql += where.join(QStringLiteral(" AND "));
    // Documents alike in the chosen order (several received NF-e of one number) come by their fiscal
    // number, whatever plan the server takes.
    switch (f.order) {
        case Order::NrFiscal:
            sql += QStringLiteral(" ORDER BY a.NR_FISCAL");
            break;
        case Order::Party:
            sql += QStringLiteral(" ORDER BY a.CRS, a.NR_FISCAL");
            break;
        case Order::NfDate:
            sql += QStringLiteral(" ORDER BY n.DT_DF, a.NR_FISCAL");
            break;
        case Order::NfNumber:
            sql += QStringLiteral(" ORDER BY n.NR_DF, a.NR_FISCAL");
            break;
        case Order::None:
            break;
    }
    const db::RecordSet docs = c.query(sql, p);

    // The read's columns, in the result's order; a code column gives its look-up's name instead.
    enum Column {
        NR_FISCAL,
        DT_EM,
        IDtRS,
        CRS,
        NR_DF,
        DT_DF,
        CNOP,
        vTotProd,
        vTotNF,
        PRNF,
        OFE,
        idDest,
        IDsitdf,
        FinNFe,
        tpEmis,
        kColumns
    };
    const db::RecordSet lookups = c.query(kCodeNamesSql);
    const std::array<Names, kLookups> names = codeNames(lookups);
    const Names* byColumn[kColumns] = {};
    byColumn[IDtRS] = &names[TipoRs];
    byColumn[CNOP] = &names[Natureza];
    byColumn[PRNF] = &names[Prenota];
    byColumn[OFE] = &names[Operacao];
    byColumn[idDest] = &names[Destino];
    byColumn[IDsitdf] = &names[Situacao];
    byColumn[FinNFe] = &names[Finalidade];
    byColumn[tpEmis] = &names[Emissao];

    // The party's name is looked up in the table of its type only: clients (1) and suppliers (4).
    constexpr std::string_view kClient = "1", kSupplier = "4";
    std::unordered_set<std::string_view> clientKeys, supplierKeys;
    for (int r = 0; r < docs.size(); ++r) {
        if (docs.isNull(r, CRS)) continue;
        const std::string_view type = view(docs.bytes(r, IDtRS));
        if (type == kClient)
            clientKeys.insert(view(docs.bytes(r, CRS)));
        else if (type == kSupplier)
            supplierKeys.insert(view(docs.bytes(r, CRS)));
    }
    std::deque<db::RecordSet> held;
    const Names clients =
        partyNames(c, QStringLiteral("sis_rs_cliente"), {clientKeys.begin(), clientKeys.end()}, held);
    const Names suppliers =
        partyNames(c, QStringLiteral("SIS_RS_FORNECEDOR"), {supplierKeys.begin(), supplierKeys.end()}, held);

    db::RecordSet out({QStringLiteral("NR_FISCAL"), QStringLiteral("DT_EM"), QStringLiteral("TIPO_RS"),
                       QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NR_DF"), QStringLiteral("DT_DF"),
                       QStringLiteral("NATUREZA_OPERACAO"), QStringLiteral("vTotProd"),
                       QStringLiteral("vTotNF"), QStringLiteral("NOME_PRENOTA"),
                       QStringLiteral("OPERACAO_ESPECIFICA"), QStringLiteral("DESTINO_OPERACAO"),
                       QStringLiteral("SITUACAO"), QStringLiteral("NOME_FINNFe"),
                       QStringLiteral("TIPODE_EMISSAONFe")});
    out.reserve(std::size_t(docs.size()));
    const auto appendName = [&out](const Name* name) {
        if (!name || name->null) return out.appendNull();
        out.appendCell(name->text.data(), std::size_t(name->text.size()));
    };
    const auto find = [](const Names& in, std::string_view code) -> const Name* {
        const auto it = in.find(code);
        return it == in.end() ? nullptr : &it->second;
    };
    // The rows mostly repeat a few codes: each code column keeps the last code it met and its name.
    struct Recent {
        std::string_view code;
        const Name* name = nullptr;
        bool met = false;
    };
    std::array<Recent, kColumns> recent;
    for (int r = 0; r < docs.size(); ++r) {
        for (int col = 0; col < kColumns; ++col) {
            if (col == CRS) {
                const std::string_view type = view(docs.bytes(r, IDtRS));
                const Names* in = type == kClient ? &clients : type == kSupplier ? &suppliers : nullptr;
                appendName(in && !docs.isNull(r, CRS) ? find(*in, view(docs.bytes(r, CRS))) : nullptr);
            } else if (byColumn[col]) {
                Recent& last = recent[std::size_t(col)];
                if (docs.isNull(r, col)) {
                    out.appendNull();
                    continue;
                }
                const std::string_view code = view(docs.bytes(r, col));
                if (!last.met || last.code != code) last = {code, find(*byColumn[col], code), true};
                appendName(last.name);
            } else {
                out.appendCellOf(docs, r, col);
            }
        }
        out.endRow();
    }
    return out;
}

db::RecordSet searchGridRows(const db::RecordSet& rs, bool nfeColumns) {
    static const QStringList shown = {QStringLiteral("NR_FISCAL"),
                                      QStringLiteral("DT_EM"),
                                      QStringLiteral("TIPO_RS"),
                                      QStringLiteral("RAZAO_SOCIAL"),
                                      QStringLiteral("NR_DF"),
                                      QStringLiteral("DT_DF"),
                                      QStringLiteral("NATUREZA_OPERACAO"),
                                      QStringLiteral("vTotProd"),
                                      QStringLiteral("vTotNF"),
                                      QStringLiteral("NOME_PRENOTA"),
                                      QStringLiteral("OPERACAO_ESPECIFICA"),
                                      QStringLiteral("DESTINO_OPERACAO"),
                                      QStringLiteral("SITUACAO"),
                                      QStringLiteral("NOME_FINNFe"),
                                      QStringLiteral("TIPODE_EMISSAONFe")};
    enum Kind { Text, Date, Party, Number, Amount, NfeText };
    static const Kind kinds[] = {Text,   Date, Text, Party, Number,  Date,    Text,   Amount,
                                 Amount, Text, Text, Text,  NfeText, NfeText, NfeText};
    std::vector<int> at;
    for (const QString& name : shown) {
        at.push_back(rs.columnIndex(name));
        if (at.back() < 0) throw db::DbError(("no column named " + name).toStdString());
    }
    static const QByteArray notFound = QStringLiteral("NÃO LOCALIZADO NO CADASTRO DE RAZAO").toUtf8();
    db::RecordSet out(shown);
    out.reserve(static_cast<std::size_t>(rs.size()));
    std::string cell;
    // The long way, for a text that is not in the server's plain form.
    const auto longWay = [&](Kind kind, int r, int c) {
        QString t;
        if (kind == Date)
            t = toDisplayDate(QDate::fromString(rs.text(r, c).left(10), QStringLiteral("yyyy-MM-dd")));
        else if (kind == Number)
            t = QStringLiteral("%1").arg(rs.integer(r, rs.columns()[c]), 9, 10, QLatin1Char('0'));
        else
            t = Decimal::fromField(rs.field(r, c))->toBrazilian(2, true);
        cell += t.toStdString();
    };
    for (int r = 0; r < rs.size(); ++r) {
        for (std::size_t k = 0; k < at.size(); ++k) {
            const int c = at[k];
            const Kind kind = kinds[k];
            cell.clear();
            if (rs.isNull(r, c)) {
                if (kind == Party) cell.assign(notFound.constData(), std::size_t(notFound.size()));
            } else if (kind != NfeText || nfeColumns) {
                const QByteArrayView v = rs.bytes(r, c);
                const bool plain = kind == Date     ? cells::appendDisplayDate(cell, v)
                                   : kind == Number ? cells::appendZeroPadded(cell, v, 9)
                                   : kind == Amount ? cells::appendAmount(cell, v)
                                                    : (cell.assign(v.data(), std::size_t(v.size())), true);
                if (!plain) longWay(kind, r, c);
            }
            out.appendCell(cell.data(), cell.size());
        }
        out.endRow();
    }
    return out;
}

std::optional<qint64> documentOfAccessKey(db::Connection& c, qint64 model, qint64 issuer,
                                          const QString& key) {
    const QString sql = issuer == 1 ? QStringLiteral(
                                          "SELECT a.NR_FISCAL FROM FISCAL_ARQLF a "
                                          "JOIN fiscal_arqlf_nfe_terceiro n ON n.NR_FISCAL = a.NR_FISCAL "
                                          "JOIN fiscal_arqlf_nfe_terceiro_chave k ON k.IDdDFe = n.IDdDFe "
                                          "WHERE a.SIT_REG = 'E' AND a.IDmDF = ? AND k.CHAVE = ? LIMIT 1")
                                    : QStringLiteral(
                                          "SELECT a.NR_FISCAL FROM FISCAL_ARQLF a "
                                          "JOIN fiscal_arqlf_nfe_proprio n ON n.NR_FISCAL = a.NR_FISCAL "
                                          "JOIN fiscal_arqlf_nfe_proprio_chave k ON k.IDdDFe = n.IDdDFe "
                                          "WHERE a.SIT_REG = 'E' AND a.IDmDF = ? AND k.CHAVE = ? LIMIT 1");
    const db::RecordSet rs = c.query(sql, {model, key});
    if (rs.empty()) return std::nullopt;
    return rs.integer(0, QStringLiteral("NR_FISCAL"));
}

namespace {

std::optional<qint64> firstKey(db::Connection& c, const QString& sql, qint64 nrFiscal,
                               const QString& column) {
    const db::RecordSet rs = c.query(sql, {nrFiscal});
    if (rs.empty() || rs.isNull(0, column)) return std::nullopt;
    return rs.integer(0, column);
}

}  // namespace

std::optional<qint64> preNoteOfDocument(db::Connection& c, qint64 nrFiscal) {
    return firstKey(
        c,
        QStringLiteral("SELECT PR_NFSe FROM fiscal_arqlf_nfse WHERE SIT_REG = 'E' AND NR_FISCAL = ? "
                       "ORDER BY PR_NFSe LIMIT 1"),
        nrFiscal, QStringLiteral("PR_NFSe"));
}

std::optional<qint64> launchOfDocument(db::Connection& c, qint64 nrFiscal) {
    return firstKey(c,
                    QStringLiteral("SELECT NR_LCDF FROM fiscal_arqlf_nfseter_terceiro WHERE SIT_REG = 'E' "
                                   "AND NR_FISCAL = ? ORDER BY NR_LCDF LIMIT 1"),
                    nrFiscal, QStringLiteral("NR_LCDF"));
}

}  // namespace vel::documents
