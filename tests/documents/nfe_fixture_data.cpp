/*
 * Resets a fixed set of tables in the test database and fills them with one connected data set of
 * outgoing fiscal documents. Three documents carry it: 7001 has most of its links filled, 7002 has
 * many nulls and lookups that find no row, and 7003 adds the billing, receivable and carrier
 * chain. Around them stand products, shipping protocols, service orders, instalments, references
 * and production records, tied together by literal key values. Some rows are cancelled,
 * duplicated, or point at keys that have no row, so that joins and filters have something to get
 * wrong. Later statements update rows that earlier ones inserted, so the order of the statements
 * matters.
 */
#include "documents/nfe_fixture_data.h"

#include "support/sql.h"
#include "support/test_db.h"

namespace vel::test {

// Takes no arguments and returns nothing: callers find the data through the literal keys used
// below. Each run empties the tables first, so it can be repeated in one test run without the
// fixed keys piling up, but rows a test added to these tables beforehand are lost. Add a test's
// own rows after this call.
void seedOutgoingNfe() {
    // Every table that receives a row below is named in this list. A new INSERT into another table
    // needs its name here too; otherwise its rows survive into the next seeding and appear twice
    // or collide on their key.
    testDb().truncate(QStringLiteral("VELDRANO"), {"FISCAL_ARQLF",
                                                   "fiscal_arqlf_nfe_proprio",
                                                   "fiscal_arqlf_nfe_proprio_chave",
                                                   "fiscal_arqlf_relnota",
                                                   "fiscal_arqlf_relnota_import",
                                                   "fiscal_arqsf_relnota",
                                                   "SIS_PRODUTO",
                                                   "SIS_PRODUTO_PNCLIENTE",
                                                   "fiscalztr_sped_tipoitem",
                                                   "SIS_SRS_USUARIO",
                                                   "sis_rs_cliente",
                                                   "SIS_RS_IDTIPO",
                                                   "SIS_RS_IDCADASTRO",
                                                   "fiscalztr_modelodocfiscal",
                                                   "ztr_status",
                                                   "fiscal_arqlf_transp",
                                                   "fiscal_arqlf_transp_vol",
                                                   "fiscal_arqlf_transp_vol_lacres",
                                                   "DEREC_RMX_RELDADOS",
                                                   "OS",
                                                   "fiscal_arqlf_dadosad",
                                                   "fiscal_arqlf_arqsaida",
                                                   "derec_rmx",
                                                   "fiscalztr_nfe_tpemis",
                                                   "fin_receita_fatura",
                                                   "finztr_opfi",
                                                   "finztr_opfi_forma",
                                                   "fin_opfi_receita_crpc",
                                                   "fin_opfi_receita_crpc_cadastro_cartao",
                                                   "fiscal_lfrelestqvda",
                                                   "fin_receita",
                                                   "fatlog_faturamento",
                                                   "fatlog_fatfiscal_relfat",
                                                   "fatlog_arqrelfat",
                                                   "fatlog_arqrelfat_serv",
                                                   "fiscal_lfrelretorno",
                                                   "FIN_OCC",
                                                   "sis_rs_empresa_diretoria_depto_setor",
                                                   "derec_ctrls_arqpedido",
                                                   "derec_ctrls",
                                                   "derec_ctrls_idtipo",
                                                   "derec_ctrls_protocolo",
                                                   "fiscal_arqlf_referencia",
                                                   "ind_insumos",
                                                   "ind_insumos_arqpedido",
                                                   "ind_op",
                                                   "ind_maodeobra",
                                                   "fatlog_fatfiscal",
                                                   "fatlog_fatfiscal_idtipo",
                                                   "fatlog_faturamento_relfat",
                                                   "fin_moeda",
                                                   "finztr_opfi_tipo",
                                                   "finztr_opfi_prazo_fatura",
                                                   "fiscal_arqlf_ref_prnf",
                                                   "sis_rs_transportadora",
                                                   "sis_transporte_frete",
                                                   "sis_transporte_modfrete",
                                                   "derec_embalagem_idtipo",
                                                   "fiscal_arqlf_transp_ctrls",
                                                   "derec_ctrls_ttcm",
                                                   "fiscal_arqlf_import",
                                                   "derec_rmx_idtipo",
                                                   "ztr_protocolo_idtipo",
                                                   "fiscalztr_nfe_indpres",
                                                   "fiscalztr_nfe_danfe",
                                                   "ztr_prenota_idtipo"});
    // Document 7001 uses both users: 5 as CUS and CF_RNF, 6 as CF_LNF. Two different names let a
    // test notice when a query joins the wrong user column.
    sql("INSERT INTO SIS_SRS_USUARIO (CUS, NOME) VALUES (5, 'FISCAL1'), (6, 'GERENTE2')");
    // Type 5, used by carrier 401 further down, has no row here, so an inner join from the carrier
    // to this table drops it.
    sql("INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (1, 'CLIENTE'), (4, 'FORNECEDOR')");
    sql("INSERT INTO SIS_RS_IDCADASTRO (IDcRS, CADASTRO) VALUES (1, 'MATRIZ'), (4, 'FILIAL')");
    // 301 has no branch name and 302 has one, which covers both ways of building a display name.
    // Only 301 is used by the documents; 302 is there for lookups of the customer itself.
    sql("INSERT INTO sis_rs_cliente (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, NOME_FILIAL) VALUES "
        "(301, 1, 1, 'CLIENTE NFE LTDA', NULL), (302, 1, 4, 'REDE SUL LTDA', 'REDE SUL - FILIAL PORTO')");
    // Only model 55 exists. Document 7002 carries model 56, so its model text comes back null
    // through an outer join, and an inner join would lose the whole document.
    sql("INSERT INTO fiscalztr_modelodocfiscal (IDmDF, mDF, MODELO_FISCAL, SEL) VALUES "
        "(55, '55', 'Nota Fiscal Eletrônica-Nfe', 'S')");
    sql("INSERT INTO fiscalztr_nfe_tpemis (tpEmis, TIPODE_EMISSAONFe) VALUES (1, '1-Emissão normal')");
    // Covers the statuses of the three documents. Instalment 11 further down carries status 999,
    // which has no row here.
    sql("INSERT INTO ztr_status (SPS, STATUS) VALUES (572, 'NF LIBERADA'), (699, 'NF CANCELADA')");
    // 7001 has its customer, user, time and total set, while 7002 leaves them null, so each of
    // those columns is seen both filled and empty. In 7002 the value nAEF 12 also matters: its
    // book lines in fiscal_arqsf_relnota repeat it, so the two must change together. Its PRNF is 7
    // where 7001 has 1.
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, SPS, DT_EM, HR_EM, "
        "CUS, "
        "tpAmb, procEmi, indFinal, tpEmis, refnfe, PRNF, nAEF, vTotNF, vTotDesc) VALUES "
        "(7001, '1', 0, 1, 55, 1, 301, 572, '2024-03-05', '14:07:09', 5, 1, 0, 1, 1, NULL, 1, NULL, 1234.5, "
        "NULL), "
        "(7002, '2', 0, 1, 56, NULL, NULL, 699, '2024-03-06', NULL, NULL, 2, NULL, 0, NULL, 'S', 7, 12, "
        "NULL, "
        "NULL)");
    // The document numbers differ in length, 123 against 1234567, which shows up any padding or
    // digit grouping. The user, date and time columns are filled unevenly on purpose of coverage:
    // on 7001 user 6 has neither date nor time, while user 5 has a date but no time. IDdDFe
    // repeats NR_FISCAL here and is the link to the key table.
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, HR_EM, CUS, CF_LNF, DT_LNF, HR_LNF, "
        "CF_RNF, DT_RNF, HR_RNF, IDdDFe) VALUES "
        "(7001, 123, '2024-03-05', '14:07:09', 5, 6, NULL, NULL, 5, '2024-03-05', NULL, 7001), "
        "(7002, 1234567, '2024-03-06', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 7002)");
    // 7002 has no key row, so reading its key must go through an outer join. The same key text
    // appears again as item 1 in the references of 7002; keep both in step if it changes.
    sql("INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES "
        "(7001, 123, '35240311222333000181550010000001231000001230')");
    sql("INSERT INTO fiscalztr_sped_tipoitem (IdTITEN, TITEN) VALUES (1, '00')");
    sql("INSERT INTO SIS_PRODUTO (CODPROD, IdTITEN, CODIGO, NOME_PRODUTO, COD_ITEM) VALUES "
        "(11, 1, 'P-011', 'PARAFUSO', 'IT-11'), (12, 1, '01.002', 'PORCA', 'IT-12')");
    // Two customer part numbers of one product: its item must still be listed once.
    sql("INSERT INTO SIS_PRODUTO_PNCLIENTE (CODPROD, PN_CLIENTE) VALUES (11, 'PN-A'), (11, 'PN-B')");
    // Item 902's product code "01.002" and CFOP "5.102" are texts that read like numbers.
    sql("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, qCom, vProd, vUnCom, cEAN, vNF, "
        "cProd, CFOP) VALUES "
        "(901, 7001, 1, 11, 2.5, 12000.5, 4800.2, NULL, 12000.5, NULL, NULL), "
        "(902, 7001, 2, 12, 3.75, 0, 0, '7891234567890', NULL, '01.002', '5.102'), "
        "(903, 7001, 3, 99, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    // A cancelled item line: the screens' grids, counts and item sheet list it as every other line.
    sql("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, qCom, vProd, SIT_REG) VALUES "
        "(906, 7001, 6, 11, 9, 9, 'X')");
    // Two import rows of item 902: the item grid shows it once per import row.
    sql("INSERT INTO fiscal_arqlf_relnota_import (IDpRNF, vBC_IImport, vIOF) VALUES (902, 100, 1.5), (902, "
        "200, "
        "-3.456)");
    // Book lines of 7002: one of a known item, one whose item is missing, one cancelled.
    sql("INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, nAEF, IDpRnf, CFOP_E, vCONTABIL, vBC_DEB_ICMS, "
        "vBC_CRED_ICMS, "
        "vDEB_ICMS, vCRED_ICMS, pICMS, vDEB_PIS, vCRED_PIS, vDEB_COFINS, vCRED_COFINS, SIT_REG) VALUES "
        "(7002, 12, 901, '5102', 1234.5, 1000, 10, 180, 1.8, 18, NULL, 5, 76, 7.6, 'E'), "
        "(7002, 12, 999, '5102', 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'E'), "
        "(7002, 12, 902, '5102', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 'C')");
    // Neither freight mode finds a text: 77 has null, and 78 has 9 while the mode table below
    // holds only 0. Transport 79 is the one that resolves.
    sql("INSERT INTO fiscal_arqlf_transp (IDTransp, NR_FISCAL, ModFrete) VALUES (77, 7001, NULL), (78, 7002, "
        "9)");
    // Packaging type 2 has no row in derec_embalagem_idtipo, so both volumes lack a type name.
    // Their quantities add up to 4 + 1 = 5 for document 7001, but joining the seals of volume 1
    // first would count its 4 once per seal.
    sql("INSERT INTO fiscal_arqlf_transp_vol (IDTransp, IDvolume, IDtEMB, QTD_VOL) VALUES (77, 1, 2, 4), "
        "(77, 2, 2, 1)");
    // Volume 1 has two live seals and a cancelled one; volume 2 none.
    sql("INSERT INTO fiscal_arqlf_transp_vol_lacres (IDvolume, QTD_VOL, MARCA, VOL_TOTAL, VOL_NF, NR_LACRE, "
        "SIT_REG) "
        "VALUES (1, 4, 'ACME', 7, 12, 'L-1', 'E'), (1, 4, 'ACME', 7, 12, 'L-2', 'E'), (1, 4, 'ACME', 7, 12, "
        "'L-X', "
        "'C')");
    // The live row has a null VOL_TOTAL and a QTD_VOL of 3, the cancelled one has 1 in both. A sum
    // that forgets SIT_REG therefore gives 4 pieces instead of 3, and a volume total of 1 instead
    // of null.
    sql("INSERT INTO DEREC_RMX_RELDADOS (RMX, CODPROD, nVDA, QTD_VOL, VOL_TOTAL, ITEM, SUBITEM, OS_ADECLI, "
        "DT_NFE, "
        "vNFE, SIT_REG) VALUES (55, 11, 9001, 3, NULL, 2, 1, 4001, '2020-11-05', 1234.5, 'E'), "
        "(55, 12, 9002, 1, 1, NULL, NULL, NULL, NULL, NULL, 'C')");
    // Order 4002 is billed and returned below but has no row here, so its serial and control
    // columns can only come back null. The serial, control number and CCSP of 4001 are repeated in
    // its return row.
    sql("INSERT INTO OS (NR_OS, SERIE_PECA, CTRL_INTERNO, CCSP) VALUES (4001, 'S-1', 'CI-9', 'CC1')");
    // 7001 leaves by the shipping protocol 55 (type 1); protocol 56 has no item.
    sql("INSERT INTO derec_rmx (RMX, IDtRMX) VALUES (55, 1), (56, 1), (57, 5)");
    // Protocol 57 (type 5) ships sale 8001 twice (items 1 and 2) and sale 8002 once (item 3); it is
    // linked to two documents. Sale 8001 took three pieces from stock, 8002 one.
    sql("INSERT INTO DEREC_RMX_RELDADOS (RMX, CODPROD, nVDA, ITEM, SUBITEM, PN_CLIENTE) VALUES "
        "(57, 12, 8001, 2, 1, NULL), (57, 11, 8001, 1, 1, 'PN-X'), (57, 99, 8002, 3, 1, 'PN-Z')");
    // Joining protocol 57 to these rows on nVDA alone pairs both lines of sale 8001 with all three
    // pieces, 2 x 3 = 6 rows. Adding CODPROD leaves 3, because only the line of product 11
    // matches. Row 605 belongs to sale 8003, which no protocol ships, so it must not appear in a
    // protocol's list.
    sql("INSERT INTO fiscal_lfrelestqvda (IDPROD, nVDA, CODPROD, SERIE_PECA, CTRL_INTERNO) VALUES "
        "(601, 8001, 11, 'S-A', 'C-1'), (602, 8001, 11, 'S-B', 'C-2'), (603, 8001, 11, 'S-C', 'C-3'), "
        "(604, 8002, 99, NULL, NULL), (605, 8003, 11, 'S-OTHER', 'C-9')");
    // Documents 7101 and 7102 exist only as links: neither has a row in FISCAL_ARQLF. A query that
    // starts from protocol 57 finds two document numbers, but one that joins the document table
    // finds none.
    sql("INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX) VALUES (7001, 55), (7101, 57), (7102, 57)");
    sql("INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, infAdFisco, infAdCpl) VALUES (7001, 'FISCO', "
        "'CONTRIBUINTE')");
    // Receivable 501: instalment 11 without operation or form rows, 12 in cash, 13 cancelled, 14 paid
    // by two card payments.
    sql("INSERT INTO finztr_opfi (OPFI, OPERACAO_FINANCEIRA, tPag) VALUES (1, 'DINHEIRO', '01'), (3, "
        "'CARTAO CREDITO', '03')");
    // tOPFI leads on to finztr_opfi_tipo, filled near the end. Receivable 501 uses form 2 and so
    // reaches type 2, 'PARCELADO'.
    sql("INSERT INTO finztr_opfi_forma (fOPFI, tOPFI, FORMA_OPFI, indPag) VALUES (1, 1, 'A VISTA', '0'), "
        "(2, 2, 'A PRAZO', '1')");
    // The keys and the instalment numbers run in different orders: by NR_FATURA the live rows are
    // 11, 12, 14, by NR_PAR they are 12, 14, 11. A list sorted by the wrong column is therefore
    // visible. Row 11 also has null amounts, which a sum skips.
    sql("INSERT INTO fin_receita_fatura (NR_FATURA, NR_RECEITA, NR_PAR, DUPLICATA, DT_VCTO, vFATURA, vPAG, "
        "vTroco, OPFI, fOPFI, SPS, SIT_REG) VALUES "
        "(12, 501, 1, 'D-12', '2020-11-30', 1234.5, 12000.5, 0, 1, 1, 572, 'E'), "
        "(11, 501, 3, NULL, NULL, NULL, NULL, NULL, 99, 99, 999, 'E'), "
        "(13, 501, 4, 'D-13', NULL, 1, 1, 1, 1, 1, NULL, 'C'), "
        "(14, 501, 2, 'D-14', '2020-12-30', 50, 50, 2.5, 3, 2, NULL, 'E')");
    // Two rows for one instalment: joining them to fin_receita_fatura repeats instalment 14, so
    // summing vFATURA after the join counts 50 twice and gives 100. NR_RCCD then picks the card
    // details.
    sql("INSERT INTO fin_opfi_receita_crpc (NR_FATURA, NR_RCCD, cAut) VALUES (14, 1, 'AUT-1'), (14, 2, "
        "'AUT-2')");
    sql("INSERT INTO fin_opfi_receita_crpc_cadastro_cartao (NR_RCCD, tpIntegra, CNPJ, tBand) VALUES "
        "(1, '1', '11222333000181', '01'), (2, '2', '44555666000199', '02')");
    // The receivable points at billing 3001 here, and the billing gets its pointer back to 501
    // only in an UPDATE further down. Queries may walk the link from either side, so both values
    // have to agree.
    sql("INSERT INTO fin_receita (NR_RECEITA, nFAT) VALUES (501, 3001)");
    sql("INSERT INTO fatlog_faturamento (nFAT, NR_NFFat, DT_NFFat) VALUES (3001, 1234, '2020-11-05')");

    // Fiscal billing 70: record 801 bills service orders 4001 and 4002; record 802 is cancelled; 803
    // has no record. Product 11 of order 4001 has two customer part numbers.
    sql("UPDATE SIS_PRODUTO SET cSetor = 7, NCM = '73181500', cEan = '789100' WHERE CODPROD = 11");
    // Only product 11 received a cSetor in the UPDATE just before, so product 12 has no sector
    // name to show.
    sql("INSERT INTO sis_rs_empresa_diretoria_depto_setor (SETOR, cSetor, NOME_SETOR) VALUES (1, 7, "
        "'USINAGEM')");
    // Of the three links only 801 leads to a live record. An inner join drops 803, and only a
    // filter on SIT_REG drops 802.
    sql("INSERT INTO fatlog_fatfiscal_relfat (IDfatrel, NR_FAT, IDFat) VALUES (1, 70, 801), (2, 70, 802), "
        "(3, 70, 803)");
    sql("INSERT INTO fatlog_arqrelfat (IDFat, vRECEITA, DT_EM, SPS, SIT_REG) VALUES "
        "(801, 1234.5, '2024-03-05', 572, 'E'), (802, 1, '2024-03-05', 572, 'C')");
    // Order 4001 hangs on the live record 801 and on the cancelled 802. Without the filter on the
    // record's state, billing 70 lists it twice.
    sql("INSERT INTO fatlog_arqrelfat_serv (IDserv, IDFat, NR_OS) VALUES (1, 801, 4001), (2, 801, 4002), "
        "(3, 802, 4001)");
    // Row 1 resolves in every direction: order 4001, product 11, customer 301, purchase order 5
    // and document 7001. Row 2 has mostly nulls and an order without a row, so it survives only
    // outer joins.
    sql("INSERT INTO fiscal_lfrelretorno (IDretorno, NR_OS, CODPROD, SERIE_PECA, CTRL_INTERNO, RMR, NR_NFE, "
        "DT_NFE, cRS, CCSP, SIT_ITEM, NR_OCC, NR_FISCAL, DM) VALUES "
        "(1, 4001, 11, 'S-1', 'CI-9', 31, 1234, '2020-11-05', 301, 'CC1', 'OK', 5, 7001, 'D'), "
        "(2, 4002, 12, NULL, NULL, NULL, NULL, '2020-11-06', NULL, NULL, NULL, NULL, 7002, NULL)");
    // Needs the OS row inserted earlier. An UPDATE that matches no row changes nothing and raises
    // no SQL error, so moving it above that INSERT would silently leave the date unset.
    sql("UPDATE OS SET DT_EM = '2024-01-02' WHERE NR_OS = 4001");
    sql("INSERT INTO FIN_OCC (NR_OCC, OCC) VALUES (5, 'OC-77')");
    // Starts the chain 7001 to control 91 to protocol 92, whose finishing date and time come from
    // derec_ctrls_protocolo. Document 7003 is linked to the same control below, so changing 91 or
    // 92 affects both.
    sql("INSERT INTO derec_ctrls_arqpedido (NR_FISCAL, NR_CTRLS) VALUES (7001, 91)");
    sql("INSERT INTO derec_ctrls (NR_CTRLS, IDtCTRLS, NR_ERM) VALUES (91, 2, 92)");
    sql("INSERT INTO derec_ctrls_idtipo (IDtCTRLS, TIPO_CTRLS) VALUES (2, 'SAIDA'), (3, 'COLETA')");
    sql("INSERT INTO derec_ctrls_protocolo (NR_ERM, DT_FIN, HR_FIN, DT_EM, HR_EM, CUS) VALUES "
        "(92, '2024-03-06', '10:00:00', '2024-03-06', '09:30:00', 5)");

    // The references of 7002, in every state; kinds differing from "refECF" by a blank or by case are
    // other kinds.
    sql("INSERT INTO fiscal_arqlf_referencia (NR_FISCAL, ITEM, Tipo_RefDF, CHAVE, cUF, AAMM, CNPJ, mDF, "
        "serie, nNF, NUM_DOC, nECF, nCOO, IE, CPF, SIT_REG) VALUES "
        "(7002, 3, 'refECF', NULL, NULL, NULL, NULL, '2D', NULL, 9, 8, 12, 3456, NULL, NULL, 'E'), "
        "(7002, 1, 'NFe', '35240311222333000181550010000001231000001230', 35, '2403', '11222333000181', "
        "'55', '1', 9, 555, NULL, NULL, '123456', NULL, 'C'), "
        "(7002, 2, 'refecf', NULL, NULL, NULL, NULL, NULL, NULL, 77, 8, 5, 6, NULL, NULL, 'E'), "
        "(7002, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 9, 8, NULL, NULL, NULL, '12345678901', 'E'), "
        "(7002, 5, 'refECF', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 13, NULL, NULL, NULL, 'E'), "
        "(7002, 6, 'NFe', NULL, NULL, NULL, NULL, NULL, NULL, 9, NULL, NULL, NULL, NULL, NULL, 'E'), "
        "(7002, 7, 'refECF ', NULL, NULL, NULL, NULL, NULL, NULL, 78, NULL, 14, 7, NULL, NULL, 'E'), "
        "(7001, 1, 'NFe', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, 'E')");

    // Industrial 7002: input records 41 and 42 with lines, 43 without; 44 belongs to 7001.
    sql("INSERT INTO ind_insumos (NR_INS, NR_FISCAL) VALUES (41, 7002), (42, 7002), (43, 7002), (44, 7001)");
    sql("INSERT INTO ind_insumos_arqpedido (NR_INS, ITEM, CODPROD, IdTITEN, xProd, qCom, uCOM, vUnCom, "
        "vProd, "
        "pICMS, CFOP, vNF, SIT_REG) VALUES "
        "(41, 2, 11, 1, 'PARAFUSO M8', 2.5, 'UN', 2.5, 1234.5, NULL, '5101', 1234.5, 'E'), "
        "(42, 1, 99, 9, 'SEM CADASTRO', 1, 'KG', NULL, NULL, 18, NULL, NULL, 'C'), "
        "(41, 3, 12, 1, 'PORCA M8', 10, 'UN', 0.1, 1, 18, '5101', 1, 'E'), "
        "(44, 1, 12, 1, 'OUTRA NOTA', 1, 'UN', 1, 1, 1, '5101', 1, 'E')");
    // Labour of 7002: order 61 with its product, 62 whose product is missing, 999 missing altogether.
    sql("INSERT INTO ind_op (NR_OP, CODPROD, PN_CLIENTE) VALUES (61, 11, 'PN-OP'), (62, 99, 'PN-62')");
    // The three rows of 7002 add up to 1234.57 + 10 + 1 = 1245.57 in vTotProd, or 1244.57 without
    // the cancelled row 53. Row 54 shares order 61 with row 51 but belongs to 7001, so selecting
    // by order instead of by document brings in a foreign row.
    sql("INSERT INTO ind_maodeobra (NR_IMO, NR_FISCAL, NR_OP, qCom, uCOM, vUnCom, vTotProd, vTotDesc, "
        "vTotNF, "
        "IDcstIPI, vTotBC_ICMS, pICMS, vTotICMS, SIT_REG) VALUES "
        "(51, 7002, 61, 2.5, 'H', 2.5, 1234.57, NULL, 1234.57, 53, 1000, 18, 180, 'E'), "
        "(52, 7002, 62, 1, 'H', 10, 10, 1, 10, NULL, NULL, NULL, NULL, 'E'), "
        "(53, 7002, 999, 1, 'H', 1, 1, NULL, 1, NULL, NULL, NULL, NULL, 'C'), "
        "(54, 7001, 61, 1, 'H', 1, 1, NULL, 1, NULL, NULL, NULL, NULL, 'E')");

    // 7003: billed (fiscal billing 70, invoice 3001, receivable 501 in instalments), with a purchase
    // order, a carrier and an exit control of type 2.
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, SPS, DT_EM, PRNF, "
        "vTotNF, vTotFCPUF_Dest, vTotICMSUF_Dest, vTotIPI) VALUES "
        "(7003, '1', 0, 1, 55, 1, 301, 572, '2024-03-07', 1, 1500, 10, 20, NULL)");
    // IDdDFe is not given here, unlike for the other two documents, and no key row is added for
    // 7003.
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM) VALUES (7003, 125, '2024-03-07')");
    sql("INSERT INTO fatlog_fatfiscal (NR_FAT, NR_FISCAL, IDtFAT) VALUES (70, 7003, 1)");
    sql("INSERT INTO fatlog_fatfiscal_idtipo (IDtFAT, TIPO_FATURAMENTO) VALUES (1, 'VENDA')");
    sql("INSERT INTO fatlog_faturamento_relfat (NR_FAT, nFat) VALUES (70, 3001)");
    // Completes the billing row inserted earlier. The amounts 1234.5 and 10 add up to 1244.5, not
    // to the document total of 1500, so the two sources can be told apart on screen.
    sql("UPDATE fatlog_faturamento SET NR_RECEITA = 501, vTotSERV = 1234.5, vTotVDA = 10 WHERE nFAT = 3001");
    // Tpar 3 agrees with the three live instalments of 501; the cancelled one is the fourth row.
    // The due date of the receivable, 2024-04-07, differs from those of its instalments, which
    // shows which table a date was read from.
    sql("UPDATE fin_receita SET vRECEITA = 1234.5, fOpfi = 2, cMO = 1, CFMO = 5.25, DT_VCTO = '2024-04-07', "
        "Tpar = 3, OPFI = 3, pOpfi = 1, DOCUMENTO = 'DOC-1' WHERE NR_RECEITA = 501");
    sql("INSERT INTO finztr_opfi_tipo (tOPFI, TIPO_OPFI) VALUES (1, 'A VISTA'), (2, 'PARCELADO')");
    sql("INSERT INTO fin_moeda (cMO, MOEDA_ORIGINAL, SIGLA) VALUES (1, 'REAL', 'R$')");
    sql("INSERT INTO finztr_opfi_prazo_fatura (pOPFI, PRAZO_OPFI) VALUES (1, '30/60/90')");
    sql("INSERT INTO fiscal_arqlf_ref_prnf (NR_FISCAL, ORDEM_COMPRA, ITEM) VALUES (7003, '4512', 7)");
    // The carrier lives in its own table and 401 has no row in sis_rs_cliente, so cTP of transport
    // 79 has to be resolved here.
    sql("INSERT INTO sis_rs_transportadora (CRS, IDtRS, RAZAO_SOCIAL) VALUES (401, 5, 'TRANSPORTES RAPIDO')");
    sql("INSERT INTO sis_transporte_frete (cFRETE, NOME_FRETE) VALUES (1, 'CONTA DO EMITENTE')");
    // Mode 0 is a real key with a text, used by transport 79. Code that treats 0 like null would
    // lose it.
    sql("INSERT INTO sis_transporte_modfrete (ModFrete, MODALIDADE_FRETE) VALUES (0, 'POR CONTA DO "
        "REMETENTE')");
    sql("INSERT INTO derec_embalagem_idtipo (IDtEMB, TIPO_EMB) VALUES (1, 'CAIXA')");
    // The only transport whose freight mode, freight account and carrier all find a row. Its
    // volume, inserted next, uses packaging type 1, which also has a name.
    sql("INSERT INTO fiscal_arqlf_transp (IDTransp, NR_FISCAL, ModFrete, cFRETE, cTP) VALUES (79, 7003, 0, "
        "1, "
        "401)");
    sql("INSERT INTO fiscal_arqlf_transp_vol (IDTransp, IDvolume, IDtEMB, QTD_VOL) VALUES (79, 3, 1, 2)");
    sql("INSERT INTO fiscal_arqlf_transp_ctrls (IDTransp, IDtCTRLS, TTCM) VALUES (79, 2, 1)");
    sql("INSERT INTO derec_ctrls_ttcm (TTCM, TIPO_COLETA) VALUES (1, 'COLETA PROGRAMADA')");
    // Makes control 91 serve two documents. Looking up documents by control gives 7001 and 7003,
    // so a query that expects one row per control would fail here.
    sql("INSERT INTO derec_ctrls_arqpedido (NR_FISCAL, NR_CTRLS) VALUES (7003, 91)");
    sql("INSERT INTO fiscal_arqlf_import (NR_FISCAL, vTotIImport) VALUES (7003, 10.5)");
    // Type 1 covers protocols 55 and 56, type 5 covers 57.
    sql("INSERT INTO derec_rmx_idtipo (IDtRMX, TIPO_RMX) VALUES (1, 'REMESSA'), (5, 'COMERCIO')");
    sql("INSERT INTO ztr_protocolo_idtipo (IDtPSS, TIPO_PROTOCOLO) VALUES (2, 'PROTOCOLO DE SAIDA')");
    // No document row above sets indPres, and the same goes for tpImp and IDtPRNF in the next two
    // tables. A test that wants these texts on a document has to set the column itself.
    sql("INSERT INTO fiscalztr_nfe_indpres (indPres, INDICADOR_PRESENCA) VALUES (1, '1-OPERACAO "
        "PRESENCIAL')");
    sql("INSERT INTO fiscalztr_nfe_danfe (tpImp, TIPO_IMPRESSAO) VALUES (1, '1-DANFE RETRATO')");
    sql("INSERT INTO ztr_prenota_idtipo (IDtPRNF, TIPO_PRENOTA) VALUES (3, 'VENDA')");
}

}  // namespace vel::test
