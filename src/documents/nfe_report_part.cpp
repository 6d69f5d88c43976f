#include "documents/nfe_report_part.h"

namespace vel::documents {

namespace {

// The 19-column shipping-protocol grid of the own outgoing screen.
constexpr ProductListColumns kShippingList{1, 7, 3, 4, 9, 8, -1, 13};
// The 8-column grid of a protocol of type 5 (items sold from stock): sale number, product, part
// number, serial and control; it has no item situation.
constexpr ProductListColumns kCommerceList{1, 5, 3, 4, 7, 6, -1, -1};

const char* const kFfdOwnTitle = "   FFD-FICHA FISCAL DOCUMENTO NFe PROPRIO  >>> ";
const char* const kFaefOwnTitle = "   FAEF-FICHA ESCRITURAÇÃO DOCUMENTO NFe PROPRIO  >>> ";

}  // namespace

const NfeReportPart& ownOutgoingReportPart() {
    static const NfeReportPart p{
        "T-0680-000027",
        "T-0680-000041",
        "T-0680-000046",
        nullptr,
        "T-0680-000028",
        "T-0680-000040",
        "T-0680-000045",
        "DOCIMPR_FFD_PROPRIO",
        "DOCIMPR_AEF_DETALHADO",
        "LBLdhEmi",
        "LBLAAMM",
        "LBLIDENTIFICA_EMITENTE",
        "LBLORDEMCOMPRA",
        "LBLFC_DT_HR_EM_RMX",
        nullptr,
        "LBLNFe_EMITIDAPOR",
        kShippingList,
        &kCommerceList,
        true,
        true,
        130,
        true,
        kFfdOwnTitle,
        "DPS-011-FFD-PROPRIO",
        ProtocolBlock::ShippingWhenExit,
        false,
        true,
        {0, 2, 3, 5, 9, 10, 11, 1},
        kFaefOwnTitle,
        false,
        false,
        "Emitido Por .:",
        "FarlfDet01",
    };
    return p;
}

const NfeReportPart& ownIncomingReportPart() {
    static const NfeReportPart p{
        "T-0545-000027",
        "T-0545-000041",
        "T-0545-000046",
        nullptr,
        "T-0545-000028",
        "T-0545-000040",
        "T-0545-000045",
        "DOCIMPR_FFD_PROPRIO",
        "DOCIMPR_AEF_DETALHADO",
        "LBLdhEmi",
        "AAMM_ATUAL",
        "LBLIDENTIFICAO_EMISSOR",
        "LBLOCF",
        "LBLFC_DT_HR_EM_RMR",
        "CFOP_ATUAL",
        "LBLNFe_EMITIDAPOR",
        {1, 5, 3, 4, 6, 7, -1, 16},
        nullptr,
        false,
        false,
        130,
        false,
        kFfdOwnTitle,
        "DPS-011-FFD-PROPRIO",
        ProtocolBlock::ReceiptWhenEntry,
        false,
        false,
        {0, 1, 2, 4, 8, 9, 11, 24},
        kFaefOwnTitle,
        false,
        false,
        "Emitido Por .:",
        "FarlfDet01",
    };
    return p;
}

const NfeReportPart& receivedReportPart() {
    static const NfeReportPart p{
        "T-0681-00512",
        "T-0681-00513",
        "T-0681-00516",
        "T-0681-00514",
        "T-0681-00908",
        "T-0681-00906",
        "T-0681-00907",
        "DOCIMPR_FFD_TERCEIRO",
        "DOCIMPR_AEF_DETALHADO ",
        "LBLDT_DF",
        "AAMM_ATUAL",
        "LBLIDENTIFICA_EMITENTE",
        nullptr,
        "LBLFC_DT_HR_EM_RMR",
        nullptr,
        "LBLFC_DT_HR_XML",
        {1, 3, 10, 8, 4, 5, 6, 7},
        nullptr,
        false,
        false,
        136,
        false,
        "   FFD-FICHA FISCAL DOCUMENTO NFe TERCEIRO  >>> ",
        "DPS-012-FFD-TERCEIRO",
        ProtocolBlock::ReceiptAlways,
        true,
        false,
        {0, 1, 2, 4, 8, 9, 11, 24},
        "   FAEF-FICHA ESCRITURAÇÃO DOCUMENTO NFe TERCEIRO  >>> ",
        true,
        true,
        "Entrada do Arquivo XML Por .:",
        "FarlfDet02",
    };
    return p;
}

}  // namespace vel::documents
