// The stock's items and participants with their registers, and the file's 1010.
#include <QHash>

#include "common/db/key_slices.h"
#include "sped/generator/data/block_k_staging.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staged_content.h"
#include "sped/generator/data/staged_refusals.h"
#include "sped/generator/data/staging_tables.h"
#include "sped/generator/data/validation_refusal.h"

namespace vel::sped {

namespace {

using Field = std::optional<QString>;

// The rows of the stock `k200` whose item is of a type the bookkept stock does not take, each with
// its item, date, quantity and type, the first few, then how many more. One statement, made as the
// rows are left out.
void noteTypesLeftOut(db::Connection& sped, const QString& k200, QStringList& notes) {
    // The window count is taken before LIMIT cuts the list, so each row returned carries the full
    // number of cases. COALESCE turns a Null type into a blank one: NOT IN on Null gives Null, and
    // such a row would go unlisted. The join reaches only items present in 0200, so the caller
    // stages the missing ones first.
    const db::RecordSet rs = sped.query(
        SqlText("SELECT K.COD_ITEM AS ITEM, K.DT_EST AS D, K.QTD AS Q, I.TIPO_ITEM AS T, COUNT(*) OVER () AS "
                "CASES FROM {k200} K JOIN sped_fiscal_bloco0_0200 I ON I.COD_ITEM = K.COD_ITEM WHERE "
                "COALESCE(I.TIPO_ITEM, '') NOT IN {types} ORDER BY K.COD_ITEM, K.ID_SPED LIMIT {most}")
            .set({{"k200", k200}, {"types", k200ItemTypes()}})
            .set("most", kListedStockCases)
            .text());
    for (int r = 0; r < rs.size(); ++r) {
        const Field& type = rs.field(r, QStringLiteral("T"));
        notes << QStringLiteral(
                     "K200: O ITEM %1 %2 (QUANTIDADE %3) FICOU FORA: %4; O REGISTRO K200 LEVA SÓ "
                     "OS TIPOS 00 A 06 E 10")
                     .arg(rs.text(r, QStringLiteral("ITEM")), stockDate(rs.field(r, QStringLiteral("D"))),
                          quantityText(rs.field(r, QStringLiteral("Q"))),
                          type && !type->trimmed().isEmpty() ? QStringLiteral("O ITEM É DO TIPO ") + *type
                                                             : QStringLiteral("O ITEM NÃO TEM TIPO"));
    }
    // An empty result has no row to read CASES from, hence the zero. With 25 cases and a limit of
    // 10, ten are listed and the closing note says 15 more.
    const qint64 cases = rs.empty() ? 0 : rs.integer(0, QStringLiteral("CASES"));
    if (cases > rs.size())
        notes << QStringLiteral("K200: E MAIS %1 LINHAS DE ITENS DE OUTROS TIPOS FICARAM FORA")
                     .arg(cases - rs.size());
}

// The stock's items and participants with their registers.
Check stock(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in, QStringList* notes) {
    const QString k200 = db::quoteIdentifier(stockStagingTable(in));
    sped.execute(
        SqlText("DELETE FROM {k200} WHERE COD_ITEM IS NULL OR TRIM(COD_ITEM) = ''").set("k200", k200).text());
    // Items of the stock that no document of the period staged.
    const db::RecordSet missing = sped.query(
        SqlText(
            "SELECT DISTINCT K.COD_ITEM FROM {k200} K WHERE K.COD_ITEM NOT IN "
            "(SELECT COD_ITEM FROM sped_fiscal_bloco0_0200 WHERE COD_ITEM IS NOT NULL) ORDER BY K.COD_ITEM")
            .set("k200", k200)
            .text());
    // The query above drops Null codes from its subquery because a single Null in a NOT IN list
    // keeps the condition from ever being true, and no item would be found missing.
    if (!missing.empty()) {
        db::Params codes;
        for (int r = 0; r < missing.size(); ++r) codes.push_back(missing.text(r, 0));
        // The codes in their order, a slice at a time: the stock may name more than one statement binds.
        const db::RecordSet products = db::readInSlices(codes, [&](const db::Params& slice) {
            // Left joins keep a product that has no unit or type, so the loop below can refuse it
            // for that instead of reporting it as unregistered.
            return veldrano.query(
                SqlText(
                    "SELECT P.CODPROD, P.CODIGO, P.NOME_PRODUTO, P.NCM, U.uTRIB, U.NOME_uTRIBUTARIA, T.TITEN "
                    "FROM SIS_PRODUTO P LEFT JOIN fiscalztr_unidade_tributaria U ON U.IduTrib = P.IDuTRIB "
                    "LEFT JOIN fiscalztr_sped_tipoitem T ON T.IdTITEN = P.IdTITEN WHERE P.CODIGO IN "
                    "({codes}) "
                    "ORDER BY P.CODIGO, P.CODPROD")
                    .set("codes", db::placeholders(slice.size()))
                    .text(),
                slice);
        });
        const db::RecordSet units =
            sped.query(QStringLiteral("SELECT UNID FROM sped_fiscal_bloco0_0190 WHERE UNID IS NOT NULL"));
        // stagedItems starts empty, as the products read are of codes 0200 lacks; it only has to
        // catch repeats among them. The units need their staged keys loaded, since 0190 may
        // already hold the same unit.
        StagedKeys stagedUnits, stagedItems;
        for (int r = 0; r < units.size(); ++r) stagedUnits.add(units.text(r, 0));
        StagedRows items(QStringLiteral("sped_fiscal_bloco0_0200"),
                         {"REG", "CODPROD", "COD_ITEM", "DESCR_ITEM", "UNID_INV", "TIPO_ITEM", "COD_NCM"});
        StagedRows newUnits(QStringLiteral("sped_fiscal_bloco0_0190"), {"REG", "UNID", "DESCR"});
        for (int r = 0; r < products.size(); ++r) {
            auto f = [&](const char* n) -> const Field& { return products.field(r, QString::fromLatin1(n)); };
            // Products sharing a code come ordered by CODPROD, so the lowest is staged: with 7 and
            // 12 both under A1, the row of 7 goes in and 12 is skipped, its unit and type
            // unchecked.
            if (!stagedItems.addIfNew(f("CODIGO"))) continue;
            // Refusing here adds nothing to 0200 or 0190, because the rows are only gathered in
            // memory until the transaction below.
            if (!f("uTRIB") || !f("TITEN"))
                return validationRefusal(
                    QStringLiteral("O ITEM %1 DO ESTOQUE (REGISTRO K200) NÃO TEM UNIDADE OU TIPO NO "
                                   "CADASTRO DE PRODUTOS")
                        .arg(*f("CODIGO")),
                    mandatoryRule(QStringLiteral("0200"), QStringLiteral("UNID_INV E TIPO_ITEM")));
            items.add(
                {"0200", f("CODPROD"), f("CODIGO"), f("NOME_PRODUTO"), f("uTRIB"), f("TITEN"), f("NCM")});
            if (stagedUnits.addIfNew(f("uTRIB"))) newUnits.add({"0190", f("uTRIB"), f("NOME_uTRIBUTARIA")});
        }
        // A code the register did not return is refused by name, the first in order. StagedKeys
        // ignores case and trailing blanks, so a stock code "a1 " still meets a product "A1".
        for (int r = 0; r < missing.size(); ++r)
            if (!stagedItems.contains(missing.text(r, 0)))
                return validationRefusal(
                    QStringLiteral("O ITEM %1 DO ESTOQUE (REGISTRO K200) NÃO ESTÁ NO CADASTRO DE PRODUTOS")
                        .arg(missing.text(r, 0)),
                    referenceRule(QStringLiteral("K200"), QStringLiteral("COD_ITEM"),
                                  QStringLiteral("0200")));
        db::Transaction tx(sped);
        items.insertInto(sped);
        newUnits.insertInto(sped);
        tx.commit();
    }
    // Only goods in stock belong to K200.
    if (notes) noteTypesLeftOut(sped, k200, *notes);
    // Runs after the insertion above, since the type is read from 0200 and a row whose item is
    // absent there would escape the join. The condition must stay the same as in noteTypesLeftOut,
    // or the notes would tell of other rows than those deleted. Deleting before the participants
    // are collected keeps those named only by the rows left out from being staged.
    sped.execute(SqlText("DELETE K FROM {k200} K JOIN sped_fiscal_bloco0_0200 I ON I.COD_ITEM = K.COD_ITEM "
                         "WHERE COALESCE(I.TIPO_ITEM, '') NOT IN {types}")
                     .set({{"k200", k200}, {"types", k200ItemTypes()}})
                     .text());
    // Participants of the stock that no document staged.
    const db::RecordSet parties = sped.query(
        SqlText(
            "SELECT DISTINCT K.COD_PART FROM {k200} K WHERE K.COD_PART IS NOT NULL AND K.COD_PART <> '' AND "
            "K.COD_PART NOT IN (SELECT COD_PART FROM sped_fiscal_bloco0_0150 WHERE COD_PART IS NOT NULL) "
            "ORDER BY K.COD_PART")
            .set("k200", k200)
            .text());
    if (parties.empty()) return std::nullopt;
    const QStringList columns = {"COD_PART", "NOME",    "COD_PAIS", "CNPJ", "CPF",   "IE",
                                 "COD_MUN",  "SUFRAMA", "END",      "NUM",  "COMPL", "BAIRRO"};
    StagedRows rows(QStringLiteral("sped_fiscal_bloco0_0150"), QStringList{"REG"} + columns);
    // One read of the register for all of them: a code's first row is its participant.
    db::Params codes;
    for (int r = 0; r < parties.size(); ++r) codes.emplace_back(parties.text(r, 0));
    // A slice of the codes at a time: each slice holds every row of its codes, in their order.
    const db::RecordSet found = db::readInSlices(codes, [&](const db::Params& slice) {
        // K is the code matched against the stock, kept apart from COD_PART, the value staged.
        // Ordering by IDpart makes the lowest IDpart the first row of a repeated code.
        return veldrano.query(
            SqlText(
                "SELECT cPart AS K, COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE, COD_MUN, SUFRAMA, `END`, NUM, "
                "COMPL, BAIRRO FROM sis_rs_participante WHERE cPart IN ({codes}) ORDER BY IDpart")
                .set("codes", db::placeholders(slice.size()))
                .text(),
            slice);
    });
    // Filled from the last row to the first, so an earlier row overwrites a later one: with code
    // P1 at rows 0 and 3, the entry is 3 and then 0.
    QHash<QString, int> first;
    // The server compares the codes without regard to case; so does the look-up.
    for (int r = found.size() - 1; r >= 0; --r) first[found.text(r, QStringLiteral("K")).toUpper()] = r;
    for (int r = 0; r < parties.size(); ++r) {
        const QString code = parties.text(r, 0);
        const auto at = first.constFind(code.toUpper());
        if (at == first.constEnd())
            return validationRefusal(
                QStringLiteral("O PARTICIPANTE %1 DO ESTOQUE (REGISTRO K200) NÃO ESTÁ NO CADASTRO").arg(code),
                referenceRule(QStringLiteral("K200"), QStringLiteral("COD_PART"), QStringLiteral("0150")));
        db::Params row{"0150"};
        for (const QString& c : columns) row.push_back(found.field(*at, c));
        rows.add(row);
    }
    // Opened only once every participant has been found, so a refusal in the loop adds nothing to
    // 0150.
    db::Transaction tx(sped);
    rows.insertInto(sped);
    tx.commit();
    return std::nullopt;
}

// 1010 belongs to every file; nothing applying, each of its indicators is "N".
void register1010(db::Connection& sped) {
    if (!sped.query(QStringLiteral("SELECT 1 FROM sped_fiscal_bloco1 LIMIT 1")).empty()) return;
    QStringList columns{"REG"};
    db::Params row{"1010"};
    // The indicator columns come from the table's own definition, so no list of them is kept here.
    // The escaped underscore is matched literally: IND_X is taken, INDX is not. Column and value
    // are appended together, as StagedRows::add throws on differing counts.
    const db::RecordSet indicators = sped.query(QStringLiteral(
        "SELECT COLUMN_NAME AS C FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
        "TABLE_NAME = 'sped_fiscal_bloco1' AND COLUMN_NAME LIKE 'IND\\_%' ORDER BY ORDINAL_POSITION"));
    for (int r = 0; r < indicators.size(); ++r) {
        columns << indicators.text(r, QStringLiteral("C"));
        row.push_back(QStringLiteral("N"));
    }
    StagedRows rows(QStringLiteral("sped_fiscal_bloco1"), columns);
    rows.add(row);
    rows.insertInto(sped);
}

}  // namespace

// Completes the staged stock, then adds 1010; a refusal from the stock returns before 1010 is
// looked at. The stock commits its own transactions, while register1010 has none and relies on the
// one opened here. Null `notes` only drops the messages: the rows of other types are deleted all
// the same.
Check conformStagedStock(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                         QStringList* notes) {
    if (Check refused = stock(veldrano, sped, in, notes)) return refused;
    db::Transaction tx(sped);
    register1010(sped);
    tx.commit();
    return std::nullopt;
}

}  // namespace vel::sped
