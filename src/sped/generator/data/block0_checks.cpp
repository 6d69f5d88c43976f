// The checks of block 0's staged codes: each code with the texts the layout requires, and each
// other unit of an item with its one conversion factor.
#include <QStringList>
#include <vector>

#include "common/decimal.h"
#include "sped/generator/data/block0_staging.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/validation_refusal.h"

namespace vel::sped {

namespace {

// A code register of block 0 whose rows each need texts that the layout makes mandatory, and where
// the staging looked for them.
struct RequiredTexts {
    const char* record;
    const char* code;                 // the column of the code the refusal names
    std::vector<const char*> fields;  // the mandatory texts, in the order they are asked for
    const char* named;                // what a code is, as the refusal names it
    const char* sources;
};

const RequiredTexts kItemTexts{
    "0200", "COD_ITEM", {"TIPO_ITEM", "DESCR_ITEM"}, "O ITEM", "NO DOCUMENTO NEM NO CADASTRO DE PRODUTOS"};
const RequiredTexts kNatureTexts{
    "0400", "COD_NAT", {"DESCR_NAT"}, "A NATUREZA DE OPERAÇÃO", "NO CADASTRO DE NATUREZAS DE OPERAÇÃO"};
const RequiredTexts kUnitTexts{"0190", "UNID", {"DESCR"}, "A UNIDADE", "NO CADASTRO DE UNIDADES"};
const RequiredTexts kInformationTexts{
    "0450", "COD_INF", {"TXT"}, "A INFORMAÇÃO COMPLEMENTAR", "NO CADASTRO DE INFORMAÇÕES COMPLEMENTARES"};

// The first staged code of `r`, in the file's order, that lacks one of its mandatory texts in
// every source, refused by name; the rows the writer leaves out (no code) name nothing in the file.
Check textsPresent(db::Connection& sped, const RequiredTexts& r) {
    QStringList lacking, first;
    for (const char* f : r.fields) {
        const QString missing =
            SqlText("COALESCE(TRIM({field}), '') = ''").set("field", QLatin1String(f)).text();
        lacking << missing;
        first << SqlText("WHEN {missing} THEN '{field}'")
                     .set({{"missing", missing}, {"field", QLatin1String(f)}})
                     .text();
    }
    const QString record = QLatin1String(r.record);
    const db::RecordSet rs = sped.query(SqlText("SELECT {code} AS K, CASE {first} END AS F FROM "
                                                "sped_fiscal_bloco0_{record} WHERE TRIM({code}) <> "
                                                "'' AND ({lacking}) ORDER BY ID_SPED LIMIT 1")
                                            .set({{"code", QLatin1String(r.code)},
                                                  {"first", first.join(QLatin1Char(' '))},
                                                  {"record", record},
                                                  {"lacking", lacking.join(QStringLiteral(" OR "))}})
                                            .text());
    if (rs.empty()) return std::nullopt;
    const QString field = rs.text(0, QStringLiteral("F"));
    return validationRefusal(QStringLiteral("%1 %2 NÃO TEM %3 %4 (REGISTRO %5)")
                                 .arg(QString::fromUtf8(r.named), rs.text(0, QStringLiteral("K")), field,
                                      QString::fromUtf8(r.sources), record),
                             mandatoryRule(record, field));
}

}  // namespace

Check itemsDescribed(db::Connection& sped) {
    return textsPresent(sped, kItemTexts);
}

Check naturesDescribed(db::Connection& sped) {
    return textsPresent(sped, kNatureTexts);
}

Check informationDescribed(db::Connection& sped) {
    return textsPresent(sped, kInformationTexts);
}

Check unitsDescribed(db::Connection& sped) {
    return textsPresent(sped, kUnitTexts);
}

Check unitsConverted(db::Connection& sped) {
    // A unit the register converts by several factors: the first, in the file's order.
    const db::RecordSet several = sped.query(QStringLiteral(
        "SELECT I.COD_ITEM, I.UNID_INV, C.UNID_CONV, C.FAT_CONV FROM (SELECT CODPROD, UNID_CONV, "
        "MIN(ID_SPED) AS F FROM sped_fiscal_bloco0_0220 WHERE FAT_CONV IS NOT NULL GROUP BY CODPROD, "
        "UNID_CONV HAVING COUNT(DISTINCT FAT_CONV) > 1 ORDER BY F LIMIT 1) D JOIN sped_fiscal_bloco0_0220 C "
        "ON C.CODPROD = D.CODPROD AND C.UNID_CONV = D.UNID_CONV JOIN sped_fiscal_bloco0_0200 I ON "
        "I.CODPROD = C.CODPROD WHERE C.FAT_CONV IS NOT NULL ORDER BY I.ID_SPED, C.FAT_CONV"));
    if (!several.empty()) {
        QStringList factors;
        for (int r = 0; r < several.size(); ++r) {
            if (several.text(r, QStringLiteral("COD_ITEM")) != several.text(0, QStringLiteral("COD_ITEM")))
                break;
            factors
                << Decimal::fromFieldOrZero(several.field(r, QStringLiteral("FAT_CONV"))).toBrazilianPlain();
        }
        const QString other = several.text(0, QStringLiteral("UNID_CONV")),
                      stock = several.text(0, QStringLiteral("UNID_INV"));
        return validationRefusal(
            QStringLiteral("O ITEM %1 ESTÁ NOS DOCUMENTOS NA UNIDADE %2, E O CADASTRO DE CONVERSÕES DE "
                           "UNIDADES TEM %3 CONVERSÕES DE %2 PARA A SUA UNIDADE DE ESTOQUE %4, DE FATORES "
                           "DIFERENTES: %5 (REGISTRO 0220)")
                .arg(several.text(0, QStringLiteral("COD_ITEM")), other)
                .arg(factors.size())
                .arg(stock, factors.join(QStringLiteral(" E "))),
            QStringLiteral("REGISTRO 0220, CAMPO FAT_CONV: UM SÓ FATOR DE CONVERSÃO POR UNIDADE DO ITEM "
                           "(UNID_CONV) PARA A SUA UNIDADE DE ESTOQUE (REGISTRO 0200, CAMPO UNID_INV)"));
    }
    const db::RecordSet rs = sped.query(QStringLiteral(
        "SELECT I.COD_ITEM, I.UNID_INV, C.UNID_CONV FROM sped_fiscal_bloco0_0220 C JOIN "
        "sped_fiscal_bloco0_0200 "
        "I ON I.CODPROD = C.CODPROD WHERE C.FAT_CONV IS NULL ORDER BY C.ID_SPED, I.ID_SPED LIMIT 1"));
    if (rs.empty()) return std::nullopt;
    const QString item = rs.text(0, QStringLiteral("COD_ITEM")),
                  stock = rs.text(0, QStringLiteral("UNID_INV")),
                  other = rs.text(0, QStringLiteral("UNID_CONV"));
    return validationRefusal(
        QStringLiteral(
            "O ITEM %1 ESTÁ NOS DOCUMENTOS NA UNIDADE %2, E A SUA UNIDADE DE ESTOQUE (REGISTRO 0200) É "
            "%3: NÃO HÁ A CONVERSÃO DE %2 PARA %3 NO CADASTRO DE CONVERSÕES DE UNIDADES (REGISTRO 0220)")
            .arg(item, other, stock),
        QStringLiteral(
            "REGISTRO C170, CAMPO UNID: A UNIDADE DIFERENTE DO UNID_INV DO ITEM (REGISTRO 0200) EXIGE O "
            "SEU FATOR DE CONVERSÃO (REGISTRO 0220, CAMPOS UNID_CONV E FAT_CONV)"));
}

}  // namespace vel::sped
