#include "common/party_types.h"

#include <array>
#include <utility>

namespace vel {

namespace {

// Type code -> party table, as the installation's other applications keep them. The server
// compares table names without regard to case, so the spellings are kept as they are known.
constexpr std::array<std::pair<int, const char*>, 48> kPartyTables{{
    {1, "sis_rs_cliente"},        {2, "sis_rs_cliente"},
    {3, "SIS_RS_FUNCIONARIO"},    {4, "SIS_RS_FORNECEDOR"},
    {5, "sis_rs_orgaopublico"},   {6, "SIS_RS_TRANSPORTADORA"},
    {7, "SIS_RS_SOCIO"},          {8, "SIS_RS_INSTITUICAO_FINANCEIRA"},
    {9, "SIS_RS_ADMINISTRADORA"}, {10, "SIS_RS_EMPRESA"},
    {11, "SIS_RS_CONTABILIDADE"}, {12, "sis_rs_clienteAUTO"},
    {13, "SIS_RS_CONVIDADO"},     {14, "SIS_RS_AGENDA"},
    {15, "SIS_RS_CONDOMINIO"},    {16, "SIS_RS_ARMAZEM"},
    {17, "SIS_RS_PSPUBLICO"},     {18, "SIS_RS_CARTORIO"},
    {19, "SIS_RS_IGREJA"},        {20, "SIS_RS_CONSUMIDOR"},
    {21, "SIS_RS_FUNDACAO"},      {22, "SIS_RS_ONG"},
    {23, "SIS_RS_SEGURADORA"},    {24, "sis_rs_agimobiliario"},
    {25, "SIS_RS_SINDICATO"},     {26, "SIS_RS_PSSERVICO"},
    {27, "SIS_RS_FORDIADIA"},     {28, "SIS_RS_FORESTRANGEIRO"},
    {29, "SIS_RS_RENDA_GANHO"},   {30, "SIS_RS_DIADIA"},
    {31, "SIS_RS_ENTREGADOR"},    {32, "SIS_RS_FINTECH"},
    {33, "SIS_RS_COBRANÇA"},      {34, "SIS_RS_FOLHAPAGTO"},
    {35, "SIS_RS_TAGPAG"},        {36, "SIS_RS_FINANCEIRA"},
    {37, "SIS_RS_SAUDE"},         {38, "SIS_RS_HOSPEDAGEM"},
    {39, "SIS_RS_JURIDICO"},      {40, "SIS_RS_FAMILIA"},
    {41, "SIS_RS_DESPACHANTE"},   {42, "SIS_RS_IMPRENSA"},
    {43, "SIS_RS_AGREMIACAO"},    {44, "SIS_RS_LOCAL_EVENTO"},
    {45, "SIS_RS_EDUCACAO"},      {46, "SIS_RS_INDUSTRIA"},
    {47, "SIS_RS_FACTORYNG"},     {100, "sis_rs_fornecedorsemid"},
}};

}  // namespace

QString partyTable(int IDtRS) {
    for (const auto& [code, table] : kPartyTables)
        if (code == IDtRS) return QString::fromUtf8(table);
    return {};
}

}  // namespace vel
