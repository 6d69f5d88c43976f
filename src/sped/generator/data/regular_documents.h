#pragma once

#include <QString>
#include <utility>

#include "sped/generator/data/document_situation.h"

// What a regular document of block C must hold, which the content check asks of each document it
// reads (staged_content.cpp) and the suspect search of the server's aggregates (suspect_search.cpp).
namespace vel::sped {

// A cancelled, denied or unused document, as the C100 row `alias` says.
inline QString withdrawn(const char* alias) {
    return keepsIdentityOnly(QLatin1String(alias) + QStringLiteral(".COD_SIT"));
}
inline const QString kWithdrawn = withdrawn("D");

// The mandatory fields of a document (COD_PART not for a consumer's), of its items and of its
// analytic rows.
inline constexpr const char* const kDocumentFields[] = {"IND_OPER", "IND_EMIT", "COD_PART", "COD_MOD",
                                                        "COD_SIT",  "NUM_DOC",  "DT_DOC",   "VL_DOC",
                                                        "IND_PGTO", "IND_FRT"};
inline constexpr const char* const kItemFields[] = {"NUM_ITEM", "COD_ITEM", "QTD",      "UNID",
                                                    "VL_ITEM",  "IND_MOV",  "CST_ICMS", "CFOP"};
inline constexpr const char* const kAnalyticFields[] = {"CST_ICMS", "CFOP", "VL_OPR"};
// Each C190 amount and the C100 total it adds up to.
inline constexpr std::pair<const char*, const char*> kTotals[] = {
    {"VL_OPR", "VL_DOC"},         {"VL_BC_ICMS", "VL_BC_ICMS"},
    {"VL_ICMS", "VL_ICMS"},       {"VL_BC_ICMS_ST", "VL_BC_ICMS_ST"},
    {"VL_ICMS_ST", "VL_ICMS_ST"}, {"VL_IPI", "VL_IPI"}};
// VL_DOC's components, added (+1) or taken away (-1).
inline constexpr std::pair<int, const char*> kComponents[] = {
    {1, "VL_MERC"}, {-1, "VL_DESC"},  {-1, "VL_ABAT_NT"}, {1, "VL_FRT"},
    {1, "VL_SEG"},  {1, "VL_OUT_DA"}, {1, "VL_ICMS_ST"},  {1, "VL_IPI"}};

}  // namespace vel::sped
