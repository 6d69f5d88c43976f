-- The demo company: one installation (cRSS 1), its company record, one user. The user's password
-- and the workstation of the demo machine are set by scripts/demo-user.

INSERT INTO ZTR_PAIS (cPAIS, PAIS) VALUES (1058, 'BRASIL');
INSERT INTO ZTR_MOEDA (cMOEDA, MOEDA) VALUES (1, 'REAL');
INSERT INTO ZTR_IDIOMA (cIDIOMA, IDIOMA) VALUES (1, 'PORTUGUES');

INSERT INTO SIS_RS_EMPRESA (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, FANTASIA, CNPJ, IE, IM, CCM, CNAE, ENDERECO, NUMERO,
                            BAIRRO, CIDADE, cMUN, UF, CEP, cPAIS, FONE, EMAIL, cRT, EaSis)
VALUES (1, 10, 3, 'COMERCIAL VELDRA DEMONSTRACAO LTDA', 'VELDRA DEMO', '11.222.333/0001-81', '110.042.490.114',
        '1234567', '1234567', '4649499', 'RUA DAS PALMEIRAS', '100', 'CENTRO', 'SAO PAULO', 3550308, 'SP',
        '01001-000', 1058, '(11) 3000-0000', 'fiscal@veldra-demo.example', 3, 'S');

INSERT INTO VELDRANO_REGCLI (cRSS, EMPRESA, SUPERVISOR, cPAIS, cMO, cIDIOMA)
VALUES (1, 'COMERCIAL VELDRA DEMONSTRACAO LTDA', 'SUPERVISOR DEMONSTRACAO', 1058, 1, 1);
INSERT INTO VELDRANO_INFOSISTEMA (cRSS, CE, MS, REDE, MENSAGER, SIT_MESGER) VALUES (1, 1, 'N', 'N', NULL, 'N');

INSERT INTO ztr_status (SPS, STATUS) VALUES
  (856, 'SENHA ATUALIZADA'), (858, 'SENHA VENCIDA'), (970, 'RCFI ABERTA'), (975, 'ERRO REGISTRADO');

INSERT INTO SIS_SRS_USUARIO (CUS, NOME, cRS, IDtRS, SPS) VALUES (1, 'USUARIO DE DEMONSTRACAO', NULL, NULL, 856);
INSERT INTO SISINI_ACESSO (CUS, USUARIO, ACESSO, P_SPED, NA_SHA, DT_ATUA) VALUES (1, 'DEMO', NULL, 'S', 3, NULL);

INSERT INTO veldrano_computador_idtipo (IDtCUVEL, TIPO_USO) VALUES
  (0, 'LIVRE'), (1, 'USUARIO'), (2, 'DEPARTAMENTO'), (3, 'SETOR'), (4, 'LIVRE');

INSERT INTO veldrano_rcfi_idtipo (IDtRCFI, TIPO_RCFI, SEL_USER) VALUES
  (1, 'CORRIGIR', 'S'), (2, 'IMPLANTAR', 'S'), (3, 'ORIENTAR', 'S'), (4, 'LOG ABERTO', 'N');

-- The fiscal books: the years the date boxes accept, the code tables of the book fields, a few
-- parties, one closed and one open assessment period, and documents of each kind for the period
-- and adjustment screens. 5001 is an own sale with two items, 5002 an own entry from a supplier's
-- branch with its goods receipt, 5003 a document of another issuer and 5004 a reversed sale (the
-- last two are refused by the adjustment screen, each with its own message), 5005 a sale at 20 %
-- (its item's rate is set with the EFD file's data below).
INSERT INTO VELDRANO_ANOS (ANO) VALUES ('2024'), ('2025'), ('2026'), ('2027'), ('2028'), ('2029'), ('2030');
INSERT INTO ztr_status (SPS, STATUS) VALUES
  (300, 'NF EMITIDA'), (806, 'APURACAO ABERTA'), (999, 'APURACAO ENCERRADA');
INSERT INTO fiscalztr_nfe_tpnf (tpNF, Tipo_NF) VALUES (0, '0-Entrada'), (1, '1-Saida');
INSERT INTO fiscalztr_tldf (TLDF, LDF) VALUES (0, '0-ENTRADA'), (1, '1-SAIDA');
INSERT INTO fiscalztr_tlf_idtipo (IDtTLF, Tipo_TLF, TLDF) VALUES
  (1, '1-COMPRA PARA REVENDA', 0), (2, '2-COMPRA PARA USO E CONSUMO', 0), (3, '3-VENDA DE MERCADORIA', 1),
  (4, '4-DEVOLUCAO DE COMPRA', 1);
INSERT INTO fiscalztr_ofe_idtipo (IDtOFE, TIPO_OFE) VALUES
  (1, '1-MERCADORIA'), (2, '2-USO E CONSUMO'), (90, '90-SERVICO');
INSERT INTO fiscalztr_ofe (OFE, IDtOFE, OPERACAO_ESPECIFICA) VALUES
  (10, 1, 'VENDA DE MERCADORIA'), (11, 1, 'COMPRA PARA REVENDA'), (20, 2, 'MATERIAL DE USO E CONSUMO'),
  (90, 90, 'PRESTACAO DE SERVICO');
INSERT INTO fiscalztr_modelodocfiscal (IDmDF, mDF, MODELO_FISCAL) VALUES
  (55, '55', 'NOTA FISCAL ELETRONICA'), (65, '65', 'NOTA FISCAL DE CONSUMIDOR ELETRONICA');
INSERT INTO fiscalztr_sitdf (IDsitDF, SITUACAO) VALUES
  (0, '00-DOCUMENTO REGULAR'), (2, '02-DOCUMENTO CANCELADO'), (6, '06-DOCUMENTO COMPLEMENTAR');
INSERT INTO fiscalztr_natoperacao (NATUREZA_OPERACAO, CNOP, tpNF, finNFe) VALUES
  ('VENDA DE MERCADORIA', 5102, 1, 1), ('COMPRA PARA COMERCIALIZACAO', 1102, 0, 1);
INSERT INTO fiscalztr_cst_icms (IDcstICMS, CST_ICMS) VALUES (1, '00'), (2, '20'), (3, '60');
INSERT INTO fiscalztr_cst_ipi (IDcstIPI, CST_IPI) VALUES (1, '50'), (2, '53');
INSERT INTO fiscalztr_cst_pis (IDcstPIS, CST_PIS) VALUES (1, '01'), (2, '50');
INSERT INTO fiscalztr_cst_cofins (IDcstCOFINS, CST_COFINS) VALUES (1, '01'), (2, '50');
INSERT INTO fiscalztr_sped_tipoitem (IdTITEN, TITEN) VALUES (1, '00'), (2, '07');
INSERT INTO SIS_PRODUTO (CODPROD, IdTITEN) VALUES (7001, 1), (7002, 1), (7003, 2);
INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (1, 'CLIENTE'), (4, 'FORNECEDOR'), (10, 'EMPRESA');
INSERT INTO SIS_RS_IDCADASTRO (IDcRS, CADASTRO) VALUES (3, 'MATRIZ'), (4, 'FILIAL');
INSERT INTO sis_rs_cliente (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, CNPJ, UF) VALUES
  (201, 1, 3, 'MERCADO BOA ESPERANCA LTDA', '22.333.444/0001-81', 'SP');
INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, NOME_FILIAL, CNPJ, UF) VALUES
  (301, 4, 3, 'DISTRIBUIDORA ALVORADA LTDA', NULL, '33.444.555/0001-81', 'MG'),
  (302, 4, 4, 'INDUSTRIA SERRA AZUL SA', 'INDUSTRIA SERRA AZUL - FILIAL CAMPINAS', '44.555.666/0002-62', 'SP');
INSERT INTO sis_rs_fornecedor_fiscal (cRS, cRT, TFA_SN) VALUES (301, 1, 3), (302, 3, NULL);

INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, IND_APUR, UF, DT_INI, DT_FIN, CUS, DT_EM, HR_EM, SPS, CF_FAE, DT_FAE,
                              HR_FAE) VALUES
  (1, '2610', '0', 'SP', '2026-10-01', '2026-10-31', 1, '2026-10-01', '08:00:00', 999, 1, '2026-11-03', '17:40:00'),
  (2, '2611', '0', 'SP', '2026-11-01', '2026-11-30', 1, '2026-11-03', '17:45:00', 806, NULL, NULL, NULL);

INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, cPART, SPS, DT_EM, TLDF, OFE, CFOP, CNOP,
                          nAEF, IDsitdf, DT_LDF, DT_VDF, dSaiEnt, hSaiEnt, vTotProd, vTotBCICMS, vTotICMS, vTotIPI,
                          vTotNF, vTotBCPIS, vTotPIS, vTotBCCOFINS, vTotCOFINS, SIT_REG) VALUES
  (5001, '1', 0, 1, 55, 1, 201, 'C201', 300, '2026-11-10', 1, 10, '5102', 5102, 2, 0, '2026-11-10', '2031-11-15',
   '2026-11-10', '09:15:00', 1850.00, 1850.00, 333.00, NULL, 1850.00, 1850.00, 30.53, 1850.00, 140.60,
   'E'),
  (5002, '1', 0, 0, 55, 4, 302, 'F302', 300, '2026-11-12', 0, 11, '1102', 1102, 2, 0, NULL, NULL, '2026-11-12',
   '14:00:00', 960.00, 960.00, 115.20, NULL, 960.00, NULL, NULL, NULL, NULL, 'E'),
  (5003, '3', 1, 1, 55, 4, 301, 'F301', 300, '2026-11-14', 0, 11, '1102', 1102, 2, 0, NULL, NULL, NULL, NULL, 500.00,
   NULL, NULL, NULL, 500.00, NULL, NULL, NULL, NULL, 'E'),
  (5004, '1', 0, 1, 55, 1, 201, 'C201', 300, '2026-11-16', 1, 10, '5102', 5102, 2, 0, NULL, NULL, NULL, NULL, 300.00,
   NULL, NULL, NULL, 300.00, NULL, NULL, NULL, NULL, 'Z'),
  (5005, '1', 0, 1, 55, 1, 201, 'C201', 300, '2026-11-18', 1, 10, '5102', 5102, 2, 0, NULL, NULL, NULL, NULL, 1000.00,
   1000.00, 200.00, NULL, 1000.00, NULL, NULL, NULL, NULL, 'E');
INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX) VALUES (5001, 9001), (5004, 9004), (5005, 9005);
INSERT INTO DEREC_RMR (RMR, IDtRMERC, SPS, DT_EM) VALUES (8002, 1, 300, '2026-11-12');
INSERT INTO COMPRA (RMR, TE) VALUES (8002, 1);
INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (5002, 8002);
-- The ICMS assessment of November and the stock at its end: sales units, one unit received for
-- repair and two boxes of packaging stock from the purchase 5002.
INSERT INTO fiscal_arqlf_sped_e110 (nAEF, VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED,
                                    VL_TOT_CREDITOS, VL_AJ_CREDITOS, VL_TOT_AJ_CREDITOS) VALUES
  (2, 533.00, 0, 0, 0, 115.20, 0, 0);
UPDATE SIS_PRODUTO SET cPosse = '0' WHERE CODPROD IN (7002, 7003);
-- The coffee is held in the company's own possession (code 1): the consultation's detailed inventory
-- ("185") weighs the products of that code against their inventory row.
UPDATE SIS_PRODUTO SET cPosse = '1' WHERE CODPROD = 7001;
INSERT INTO sped_estoque_VDA (CODIGO, cPosse) VALUES ('CAF-500', '0'), ('CAF-500', '0'), ('CAF-500', '0'),
  ('ACU-1K', '0'), ('ACU-1K', '0');
INSERT INTO fiscal_lfrelestqserv (RMR, CODPROD) VALUES (8002, 7002);
INSERT INTO fiscal_lfrelestqembalagem (RMR, CODPROD) VALUES (8002, 7003), (8002, 7003);
INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, NUM_DOC, DT_DOC, CHV_NFE, IDtAFI, CUS, DT_EM, HR_EM) VALUES
  (5001, 3, '000001234', '10112026', '35261111222333000181550010000012341000012345', 2, 1, '2026-11-10', '09:20:00');
INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, cProd, xProd, NCM, CFOP, uCOM, qCom, vUnCom, uTRIB, qTrib,
                                  vUnTrib, vProd, cEAN, cEANTrib, orig, IDcstICMS, OP_ICMS, vBC_ICMS, pICMS, vICMS,
                                  IDcstPIS, vBC_PIS, pPIS, vPis, IDcstCOFINS, vBC_COFINS, pCOFINS, vCOFINS, vNF,
                                  SIT_REG) VALUES
  (5001, 1, 7001, 'CAF-500', 'CAFE TORRADO 500 G', '09012100', '5102', 'UN', 100, 12.5, 'UN', 100, 12.5, 1250.00,
   '7891000100011', '7891000100011', 0, 1, 'S', 1250.00, 18, 225.00, 1, 1250.00, 1.65, 20.63, 1, 1250.00, 7.6, 95.00,
   1250.00, 'E'),
  (5001, 2, 7002, 'ACU-1K', 'ACUCAR REFINADO 1 KG', '17019900', '5102', 'KG', 150.5, 3.9867, 'KG', 150.5, 3.9867,
   600.00, NULL, NULL, 0, 1, 'S', 600.00, 18, 108.00, 1, 600.00, 1.65, 9.90, 1, 600.00, 7.6, 45.60, 600.00, 'E'),
  (5002, 1, 7003, 'EMB-CX', 'CAIXA DE PAPELAO', '48191000', '1102', 'UN', 400, 2.4, 'UN', 400, 2.4, 960.00,
   '7891000100028', '7891000100028', 0, 1, 'S', 960.00, 12, 115.20, 2, NULL, NULL, NULL, 2, NULL, NULL, NULL, 960.00,
   'E'),
  (5005, 1, 7001, 'CAF-500', 'CAFE TORRADO 500 G', '09012100', '5102', 'UN', 80, 12.5, 'UN', 80, 12.5, 1000.00,
   '7891000100011', '7891000100011', 0, 1, 'S', 1000.00, 18, 180.00, 1, NULL, NULL, NULL, 1, NULL, NULL, NULL, 1000.00,
   'E');

-- What "Escrita Fiscal" and "MvEstq" need of the demo books: the launch and book-entry types that
-- move stock, the product codes the booked stock is kept by, the texts of the book-line grid, the
-- entry's book header and the sale's own NF-e. Step 1246 books 5001 or 5002; steps 1242 and 1243
-- write their stock movements in the open period 2611.
UPDATE fiscalztr_tldf SET LDF = '0-DOCUMENTO DE ENTRADA', Estq_E = 'S' WHERE TLDF = 0;
UPDATE fiscalztr_tldf SET LDF = '1-DOCUMENTO DE SAIDA', Estq_E = 'S' WHERE TLDF = 1;
UPDATE fiscalztr_tlf_idtipo SET Estq_E = 'S' WHERE IDtTLF IN (1, 3);
UPDATE SIS_PRODUTO SET CODIGO = 'CAF-500', NOME_PRODUTO = 'CAFE TORRADO 500 G' WHERE CODPROD = 7001;
UPDATE SIS_PRODUTO SET CODIGO = 'ACU-1K', NOME_PRODUTO = 'ACUCAR REFINADO 1 KG' WHERE CODPROD = 7002;
UPDATE SIS_PRODUTO SET CODIGO = 'EMB-CX', NOME_PRODUTO = 'CAIXA DE PAPELAO' WHERE CODPROD = 7003;
INSERT INTO fiscalztr_tpnf (tpNF, TIPO_NF) VALUES (0, '0-ENTRADA'), (1, '1-SAIDA');
INSERT INTO fiscalztr_idf_em (IDF_EM, IDENTIFICAO_EMISSOR) VALUES (0, '0-EMISSAO PROPRIA'), (1, '1-TERCEIROS');
INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, NUM_DOC, DT_DOC, IDtAFI, CUS, DT_EM, HR_EM) VALUES (5002, 1, '000001235', '12112026', 1, 1, '2026-11-12', '14:10:00');
-- The other documents of the coffee booked as the book writers book them (entry type, number and
-- date of the document, key, direction), so that every line of the product carries its book entry:
-- the received NF-e 877 (5003) and the sale 1236 (5005) of period 2611, and the counter NFC-e 7201
-- (5303), booked at its issue in December, before that month has an assessment period.
INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, NUM_DOC, DT_DOC, CHV_NFE, IDtAFI, CUS, DT_EM, HR_EM) VALUES
  (5003, 1, '000000877', '14112026', '31261133444555000181550030000008771000008770', 1, 1, '2026-11-14', '11:30:00'),
  (5005, 3, '000001236', '18112026', '35261111222333000181550010000012361000012366', 2, 1, '2026-11-18', '16:05:00'),
  (5303, 3, '000007201', '04122026', '35261211222333000181650030000072011000072017', 2, 1, '2026-12-04', '15:10:00');
INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF) VALUES (5001, 1234, '2026-11-10', '2026-11-10');

-- Block 0 of the demo period's EFD file: the documents' participants and a change of one, the
-- company's substitute-taxpayer registration, the products' taxable units, SPED item types and a
-- former code, the sale's additional data, the chart of accounts and a cost centre.
INSERT INTO sis_rs_participante (cPart, COD_PART, NOME, COD_PAIS, CNPJ, IE, COD_MUN, `END`, NUM, BAIRRO) VALUES
  ('C201', 'C201', 'MERCADO BOA ESPERANCA LTDA', '1058', '22333444000181', '111222330446', '3550308',
   'AVENIDA PAULISTA', '1000', 'BELA VISTA'),
  ('F301', 'F301', 'DISTRIBUIDORA ALVORADA LTDA', '1058', '33444555000181', '0012345670053', '3106200',
   'RUA DA BAHIA', '50', 'CENTRO'),
  ('F302', 'F302', 'INDUSTRIA SERRA AZUL SA', '1058', '44555666000262', '244555668770', '3509502',
   'RODOVIA DOM PEDRO I', 'KM 140', 'JARDIM SANTA CANDIDA');
INSERT INTO sis_rs_participante_alterado (cPart, DT_ALT, NR_CAMPO, CONT_ANT) VALUES
  ('F301', '2026-11-05', '03', 'ALVORADA DISTRIBUICAO LTDA');
INSERT INTO sis_rs_empresa_fiscal_st (cRS, UF_ST, IE_ST) VALUES (1, 'RJ', '12.345.674');
INSERT INTO fiscalztr_unidade_tributaria (IduTrib, uTRIB, NOME_uTRIBUTARIA) VALUES
  (1, 'UN', 'UNIDADE'), (2, 'KG', 'QUILOGRAMA');
UPDATE SIS_PRODUTO SET IDuTRIB = 1 WHERE CODPROD IN (7001, 7003);
UPDATE SIS_PRODUTO SET IDuTRIB = 2 WHERE CODPROD = 7002;
UPDATE fiscal_arqlf_relnota R JOIN SIS_PRODUTO P ON P.CODPROD = R.CODPROD SET R.IdTiten = P.IdTITEN;
INSERT INTO sis_produto_altcodigo (CODPROD, COD_ANT_ITEM, DESCR_ANT_ITEM, DT_INI, DT_FIN) VALUES
  (7001, 'CAF-250', 'CAFE TORRADO 250 G', '2025-01-01', '2026-06-30');
INSERT INTO fiscal_rf_dadosad_fisco (cDAF, DADOS_ADFISCO) VALUES ('INF01', 'PEDIDO DO CLIENTE');
INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, cDAF, infAdCpl) VALUES (5001, 'INF01', 'PEDIDO 4521 - ENTREGA IMEDIATA');
INSERT INTO contab_plano_contas (DT_ALT, COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA) VALUES
  ('2026-01-01', '01', 'S', 1, '1', 'ATIVO'),
  ('2026-01-01', '01', 'A', 4, '1.1.03.001', 'ESTOQUE DE MERCADORIAS PARA REVENDA');
INSERT INTO contab_plano_contas_cc (DT_ALT, COD_CCUS, CCUS) VALUES ('2026-01-01', 'CC01', 'COMERCIAL');

-- The EFD ICMS/IPI generator: the demo company's address and class, and its accounting firm
-- (code 1 of SIS_RS_CONTABILIDADE), so that the company and accountant panels show their records.
INSERT INTO ZTR_UF (cUF, UF, ESTADO, cPAIS) VALUES (35, 'SP', 'SAO PAULO', 1058);
INSERT INTO ZTR_CIDADE (cMun, CIDADE, cUF) VALUES (3550308, 'SAO PAULO', 35);
INSERT INTO ztr_cidade_ddd (cMun, DDD) VALUES (3550308, '11');
INSERT INTO ZTR_BAIRRO (cBAIRRO, BAIRRO, cMun) VALUES (1, 'CENTRO', 3550308), (2, 'BELA VISTA', 3550308);
INSERT INTO ZTR_CEP (IDcep, CEP, ENDERECO, cBAIRRO) VALUES
  (1, '01001-000', 'RUA DAS PALMEIRAS', 1), (2, '01310-100', 'AVENIDA PAULISTA', 2);
-- The Campinas branch of INDUSTRIA SERRA AZUL registered as its participant F302 stands in 0150.
INSERT INTO ZTR_CIDADE (cMun, CIDADE, cUF) VALUES (3509502, 'CAMPINAS', 35);
INSERT INTO ztr_cidade_ddd (cMun, DDD) VALUES (3509502, '19');
INSERT INTO ZTR_BAIRRO (cBAIRRO, BAIRRO, cMun) VALUES (3, 'JARDIM SANTA CANDIDA', 3509502);
INSERT INTO ZTR_CEP (IDcep, CEP, ENDERECO, cBAIRRO) VALUES (3, '13087-000', 'RODOVIA DOM PEDRO I', 3);
UPDATE SIS_RS_FORNECEDOR SET IE = '244.555.668.770', IDcep = 3, NUMERO = 'KM 140', TELEFONE = '(19) 3250-4000'
  WHERE CRS = 302;
INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (11, 'CONTABILIDADE');
UPDATE SIS_RS_EMPRESA SET CLASSE = 'J', IDcep = 1, TELEFONE = '(11) 3000-0000', COMPLEMENTO = 'LOJA 1' WHERE CRS = 1;
INSERT INTO SIS_RS_CONTABILIDADE (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, NOME_CONTADOR, CPF, CNPJ, CRC, NUMERO, IDcep,
                                  CLASSE, TELEFONE, EMAIL) VALUES
  (1, 11, 3, 'ESCRITORIO CONTABIL ALFA LTDA', 'ANA PAULA CONTADORA', '123.456.789-09', '55.666.777/0001-81',
   '1SP123456O7', '2000', 2, 'J', '(11) 3222-1000', 'ana@contabil-alfa.example');

-- The product consultation: the search kinds it offers, the stock type it searches, the product
-- classifications and a small product master with stock, quantities and part numbers. The customer
-- head office 210 has three branches, for the head-office and branch choice.
INSERT INTO estoqueztr_tipo (TE, NOME_ESTOQUE) VALUES (1, 'ESTOQUE DE VENDA'), (2, 'ESTOQUE DE CONSERTO'),
  (3, 'ESTOQUE DE EMBALAGEM');
INSERT INTO ESTOQUEZTR_CONSULTA (NOME_CONSULTA, P_SIS) VALUES
  ('DIRETO GRID', 'S'), ('CODIGO', 'S'), ('CODPROD', 'S'), ('PARTNUMBER', 'S'), ('PN CLIENTE', 'S'),
  ('PN FORNECEDOR', 'S'), ('GRUPO', 'S'), ('CATEGORIA', 'S'), ('FABRICANTE', 'S'), ('MARCA', 'S'), ('MODELO', 'S'),
  ('TITULO', 'S'), ('DG-MARCA', 'S'), ('DG-GRUPO', 'S'), ('DG-TITULO', 'S'), ('DG-MODELO', 'S'), ('DG-FABRICANTE', 'S');
INSERT INTO SIS_PRODUTO_ESTOQUEZTR_PRODUCAO (CPE, NOME_PRODUCAO) VALUES (1, 'TORREFACAO'), (2, 'EMBALAGEM');
INSERT INTO SIS_PRODUTO_ESTOQUE_CAD_GRUPO (cGRP, NOME_GRUPO) VALUES (1, 'ALIMENTOS'), (2, 'EMBALAGENS');
INSERT INTO sis_produto_estoque_cad_categoria (cCATEG, CATEGORIA) VALUES (1, 'MERCEARIA'), (2, 'MATERIAL DE CONSUMO');
INSERT INTO SIS_PRODUTO_ESTOQUE_CAD_TITULO (cTIT, NOME_TITULO) VALUES (1, 'LINHA TRADICIONAL'), (2, 'LINHA GOURMET');
INSERT INTO SIS_PRODUTO_FABR (cFABR, FABRICANTE) VALUES (1, 'TORREFACAO SERRA VERDE'), (2, 'USINA SANTA CLARA'),
  (3, 'PAPELAO PAULISTA');
INSERT INTO SIS_PRODUTO_FABR_MARCA (cMAR, MARCA) VALUES (1, 'SERRA VERDE'), (2, 'DOCE CLARA'), (3, 'CAIXA FORTE');
INSERT INTO SIS_PRODUTO_FABR_MARCA_MODE (cMODE, NOME_MODELO) VALUES (1, 'PACOTE'), (2, 'CAIXA');
INSERT INTO sis_produto_servico_modelo (cMODE, NOME_MODELO) VALUES (1, 'PACOTE'), (2, 'CAIXA');
INSERT INTO SIS_PRODUTO_ESTOQUEZTR_SPE (SPE, SITUACAO) VALUES (1, 'ATIVO'), (2, 'FORA DE LINHA');
INSERT INTO fiscalztr_unidade_comercial (IduCOM, uCOM, NOME_uCOMERCIAL) VALUES (1, 'UN', 'UNIDADE'), (2, 'KG', 'QUILO'),
  (3, 'CX', 'CAIXA');
UPDATE SIS_PRODUTO SET TC = 'E', cFABR = 1, cMAR = 1, cMODE = 1, NCM = '09012100', IduCOM = 1
 WHERE CODPROD = 7001;
UPDATE SIS_PRODUTO SET TC = 'E', cFABR = 2, cMAR = 2, cMODE = 1, NCM = '17019900', IduCOM = 2
 WHERE CODPROD = 7002;
UPDATE SIS_PRODUTO SET TC = 'E', cFABR = 3, cMAR = 3, cMODE = 2, NCM = '48191000', IduCOM = 3
 WHERE CODPROD = 7003;
INSERT INTO SIS_PRODUTO (CODPROD, IdTITEN, CODIGO, NOME_PRODUTO, TC, cFABR, cMAR, cMODE, NCM, IduCOM, IduTrib) VALUES
  (7004, 1, 'CAF-250', 'CAFE TORRADO E MOIDO GOURMET 250 G', 'E', 1, 1, 1, '09012100', 1, 2),
  (7005, 1, 'ACU-5K', 'ACUCAR CRISTAL 5 KG', 'E', 2, 2, 1, '17011400', 1, 2),
  (7006, 2, 'EMB-FT', 'FITA ADESIVA PARA CAIXAS', 'E', 3, 3, 2, '39191010', 1, 1);
INSERT INTO SIS_PRODUTO_ESTOQUE (CODPROD, EV, CPE, CTIT, cGRP, cCATEG, PARTNUMBER, SPE) VALUES
  (7001, 'S', 1, 1, 1, 1, 'SV-500', 1), (7002, 'S', 2, 1, 1, 1, 'DC-1000', 1), (7003, 'S', 2, NULL, 2, 2, 'CF-CX', 1),
  (7004, 'S', 1, 2, 1, 1, 'SV-250G', 1), (7005, 'S', 2, 1, 1, 1, 'DC-5000', 2), (7006, 'S', 2, NULL, 2, 2, NULL, 1);
INSERT INTO SIS_PRODUTO_ESTOQUE_QTDE (CODPROD, QTD_EV, QTD_ATUAL) VALUES
  (7001, 240, 240), (7002, 180.5, 180.5), (7003, 0, 0), (7004, 60, 60), (7006, 35, 35);
INSERT INTO SIS_PRODUTO_PARTN (cPARTN, PARTN, IDtRS) VALUES (1, 'MERCADO BOA ESPERANCA', 1),
  (2, 'REDE HORIZONTE', 1), (3, 'DISTRIBUIDORA ALVORADA', 4);
INSERT INTO SIS_PRODUTO_PNCLIENTE (CODPROD, PN_CLIENTE, NOME_PNCLIENTE, cPARTN) VALUES
  (7001, 'MBE-0001', 'CAFE SERRA VERDE 500G', 1), (7001, 'RH-CAF500', 'CAFE 500G REDE', 2),
  (7002, 'MBE-0002', 'ACUCAR REFINADO 1KG', 1);
INSERT INTO sis_produto_pnfornecedor (CODPROD, PN_FORN, cPARTN) VALUES (7003, 'ALV-CX-40', 3);

INSERT INTO sis_rs_cliente (CRS, IDtRS, IDcRS, CMZ, RAZAO_SOCIAL, NOME_FILIAL, CNPJ, UF) VALUES
  (210, 1, 3, 210, 'REDE HORIZONTE SUPERMERCADOS LTDA', NULL, '55.666.777/0003-43', 'SP'),
  (211, 1, 4, 210, 'REDE HORIZONTE SUPERMERCADOS LTDA', 'HORIZONTE - LOJA CAMPINAS', '55.666.777/0002-11', 'SP'),
  (212, 1, 4, 210, 'REDE HORIZONTE SUPERMERCADOS LTDA', 'HORIZONTE - LOJA SANTOS', '55.666.777/0003-00', 'SP'),
  (213, 1, 4, 210, 'REDE HORIZONTE SUPERMERCADOS LTDA', 'HORIZONTE - LOJA JUNDIAI', '55.666.777/0004-83', 'SP');

-- Help and support tickets: status types and details for the help's look-up, the statuses the
-- ticket search offers, the support team's answers and a few tickets of the demonstration user.
INSERT INTO ztr_status (SPS, STATUS) VALUES (971, 'RCFI EM DESENVOLVIMENTO'), (972, 'RCFI RECUSADA');
INSERT INTO ztr_status_IDTIPO (IDsps, NOME_TIPO) VALUES (11, 'FISCAL'), (14, 'SISTEMA');
UPDATE ztr_status SET IDsps = 14, DETALHE = 'SOLICITAÇÃO DE SUPORTE AGUARDANDO A EQUIPE TECNICA', OUT_PSE = 2022
  WHERE SPS = 970;
UPDATE ztr_status SET IDsps = 14, DETALHE = 'SENHA DO USUARIO ATUALIZADA', OUT_PSE = 2033 WHERE SPS = 856;
UPDATE ztr_status SET IDsps = 11, DETALHE = 'PERIODO DE APURAÇÃO ABERTO PARA LANÇAMENTOS', OUT_PSE = 261
  WHERE SPS = 806;
INSERT INTO ztr_status_relderec (SPS, STATUS) VALUES
  (970, 'RCFI ABERTA'), (971, 'RCFI EM DESENVOLVIMENTO'), (972, 'RCFI RECUSADA'), (999, 'APURACAO ENCERRADA');
INSERT INTO veldrano_rcfi_postecsis (pTecSis, POSICAO_TECNICA) VALUES
  (1, 'ATENDIDO'), (2, 'EM DESENVOLVIMENTO'), (3, 'RECUSADO');
INSERT INTO veldrano_rcfi_soltecsis (sTecSis, SOLUCAO_TECNICA, pTecSis) VALUES
  (10, 'CORRIGIDO NA VERSAO', 1), (11, 'ORIENTAÇÃO ENVIADA', 1), (20, 'EM ANALISE', 2), (30, 'NAO PROCEDE', 3);
INSERT INTO veldrano_rcfi_justificativa (jRCFI, JUSTIFICATIVA_RCFI, sTecSis) VALUES
  (100, 'ERRO CORRIGIDO', 10), (110, 'USUARIO ORIENTADO', 11), (200, 'AGUARDA NOVA VERSAO', 20),
  (300, 'FUNCIONAMENTO CORRETO', 30);
INSERT INTO VELDRANO_RCFI (IDtRCFI, CMS, CFS, PSE, PRI, TITULO_RCFI, DETALHE_RCFI, CUS, DT_EM, HR_EM, SPS) VALUES
  (1, 12, 224, 3600, 'ALTA', 'APURAÇÃO NAO FECHA', 'O TOTAL DO PERIODO NAO CONFERE COM OS DOCUMENTOS', 1,
   '2025-02-03', '14:05:33', 970),
  (3, 12, 224, 2033, 'BAIXA', 'TROCA DE SENHA', 'COMO TROCAR A SENHA ANTES DO VENCIMENTO', 1,
   '2025-03-10', '09:12:00', 970),
  (2, 12, 224, 3640, 'MEDIA', 'NOVO EVENTO REINF', 'INCLUIR O EVENTO R-4020 NA CONSULTA', 1,
   '2025-01-20', '16:40:10', 971);

-- The fiscal document search: its lists, and documents of each kind it finds: own NF-e of both
-- directions with their access keys and protocols, a received NF-e number that two suppliers
-- share, sales to the branches of the REDE HORIZONTE head office, and own and received NFS-e. The
-- sales 1243 to 1245 and the second supplier's 877 are of December, which has no assessment period
-- yet: no file carries them.
UPDATE fiscalztr_modelodocfiscal SET SEL = 'S', MODELO_FISCAL = 'Nota Fiscal Eletrônica-Nfe' WHERE IDmDF = 55;
INSERT INTO fiscalztr_modelodocfiscal (IDmDF, mDF, MODELO_FISCAL, SEL) VALUES
  (99, '99', 'Nota Fiscal de Serviço Eletrônica', 'S');
UPDATE fiscalztr_idf_em SET IDENTIFICAO_EMISSOR = '0-Emissão Propria' WHERE IDF_EM = 0;
UPDATE fiscalztr_idf_em SET IDENTIFICAO_EMISSOR = '1-Emissão de Terceiros' WHERE IDF_EM = 1;
UPDATE fiscalztr_tpnf SET TIPO_NF = '0-Entrada' WHERE tpNF = 0;
UPDATE fiscalztr_tpnf SET TIPO_NF = '1-Saida' WHERE tpNF = 1;
INSERT INTO fiscalztr_nfe_tpemis (tpEmis, TIPODE_EMISSAONFe) VALUES (1, '1-Emissão normal'),
  (2, '2-Contingência FS-IA');
INSERT INTO fiscalztr_nfe_iddest (idDest, DESTINO_OPERACAO) VALUES (1, '1-Operação interna'),
  (2, '2-Operação interestadual'), (3, '3-Operação com exterior');
INSERT INTO fiscalztr_nfe_finalidade (finNFe, NOME_FINNFe) VALUES (1, '1-NF-e normal'), (4, '4-Devolução de mercadoria');
INSERT INTO ztr_prenota (PRNF, NOME_PRENOTA) VALUES (1, 'PRENOTA DE VENDA'), (2, 'PRENOTA DE COMPRA');
INSERT INTO ztr_status_fiscal (SPS, STATUS) VALUES (300, 'NF EMITIDA');
INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (3, 'FUNCIONARIO'), (26, 'PRESTADOR SERVICO');
INSERT INTO SIS_RS_PSSERVICO (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, CNPJ, UF) VALUES
  (401, 26, 1, 'ASSESSORIA CONTABIL PRIMUS LTDA', '66.777.888/0001-40', 'SP');
UPDATE FISCAL_ARQLF SET tpEmis = 1, idDest = 1, FinNFe = 1, DT_NFE = DT_EM,
  PRNF = CASE WHEN tpNf = 1 THEN 1 ELSE 2 END WHERE NR_FISCAL BETWEEN 5001 AND 5005;
INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, CMZ, SPS, DT_EM, DT_NFE, OFE, CNOP,
                          IDsitdf, FinNFe, tpEmis, idDest, PRNF, vTotProd, vTotNF) VALUES
  (5101, '1', 0, 1, 55, 1, 211, 210, 300, '2026-12-07', '2026-12-07', 10, 5102, 0, 1, 1, 1, 1, 2480.00, 2480.00),
  (5102, '1', 0, 1, 55, 1, 212, 210, 300, '2026-12-08', '2026-12-08', 10, 5102, 0, 1, 1, 1, 1, 1320.50, 1320.50),
  (5103, '1', 0, 1, 55, 1, 210, 210, 300, '2026-12-09', '2026-12-09', 10, 5102, 0, 1, 1, 1, 1, 5100.00, 5100.00),
  (5104, '3', 1, 1, 55, 4, 302, NULL, 300, '2026-12-10', '2026-12-10', 11, 1102, 0, 1, 1, 1, 2, 745.90, 745.90),
  (5105, '1', 0, 1, 99, 1, 201, NULL, 300, '2026-11-23', NULL, 90, NULL, 0, NULL, 1, 1, NULL, 1500.00, 1500.00),
  (5106, '1', 1, 1, 99, 26, 401, NULL, 300, '2026-11-24', NULL, 90, NULL, 0, NULL, 1, 1, NULL, 850.00, 850.00);
INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, IDdDFe) VALUES
  (5002, 1235, '2026-11-12', '2026-11-12', 2), (5005, 1236, '2026-11-18', '2026-11-18', 5),
  (5101, 1243, '2026-12-07', '2026-12-07', 101), (5102, 1244, '2026-12-08', '2026-12-08', 102),
  (5103, 1245, '2026-12-09', '2026-12-09', 103);
UPDATE fiscal_arqlf_nfe_proprio SET IDdDFe = 1 WHERE NR_FISCAL = 5001;
INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES
  (1, 1234, '35261111222333000181550010000012341000012345'),
  (2, 1235, '35261111222333000181550010000012351000012350');
INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES
  (5003, 877, '2026-11-14', 201), (5104, 877, '2026-12-10', 202);
INSERT INTO fiscal_arqlf_nfe_terceiro_chave (IDdDFe, CHAVE) VALUES
  (201, '31261133444555000181550030000008771000008770');
INSERT INTO fiscal_arqlf_nfse (PR_NFSe, nFAT, IDF_EM, SPS, NR_FISCAL) VALUES (301, 7301, 0, 300, 5105);
INSERT INTO fiscal_arqlf_nfse_proprio (PR_NFSe, NR_NFSe, DT_NFSe) VALUES (301, 2026001, '2026-11-23');
INSERT INTO fin_receita (NR_RECEITA, nFAT) VALUES (9301, 7301);
INSERT INTO fiscal_arqlf_nfseter_terceiro (NR_LCDF, NR_NFSe, NR_DESPESA, IDF_EM, SPS, NR_FISCAL) VALUES
  (401, 3150, 6401, 1, 300, 5106);
INSERT INTO fiscal_arqlf_nfse_terceiro (NR_NFSe, DT_NFSe, NR_DF) VALUES (3150, '2026-11-24', 3150);
INSERT INTO DEREC_RMX (RMX, IDtRMX, SPS, DT_EM) VALUES (9001, 1, 300, '2026-11-10');

-- Block C of the demo period's EFD file: the NF-e keys and the payment indicators of the
-- documents, the items' SPED data, the books' analytic rows, an invoice with its instalments, an
-- observation, and 5006, an own sale cancelled (situation 3), whose C100 keeps its key fields only.
-- The sale 5001 is paid in two instalments, 30 and 60 days after its issue (10/12/2026 and
-- 09/01/2027), as its receivable and its invoice (C140, C141) give them: a sale on credit.
UPDATE FISCAL_ARQLF SET indPag = 0, refnfe = 'N' WHERE NR_FISCAL IN (5002, 5003, 5005);
UPDATE FISCAL_ARQLF SET indPag = 1, refnfe = 'N' WHERE NR_FISCAL = 5001;
INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, cPART, SPS, DT_EM, TLDF, OFE, CFOP, CNOP,
                          nAEF, IDsitdf, dSaiEnt, vTotProd, vTotNF, indPag, SIT_REG) VALUES
  (5006, '1', 0, 1, 55, 1, 201, 'C201', 300, '2026-11-20', 1, 10, '5102', 5102, 2, 3, '2026-11-20', 250.00, 250.00,
   0, 'E');
INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, IDdDFe) VALUES
  (5002, 1235, '2026-11-12', '2026-11-12', 2), (5005, 1236, '2026-11-18', '2026-11-18', 5),
  (5006, 1237, '2026-11-20', '2026-11-20', 6);
INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES
  (1, 1234, '35261111222333000181550010000012341000012345'), (2, 1235, '35261111222333000181550010000012351000012350'),
  (5, 1236, '35261111222333000181550010000012361000012366'), (6, 1237, '35261111222333000181550010000012371000012371');
INSERT INTO fiscal_arqlf_relnota_sped_itens (IDpRnf, IND_APUR, CFOP_E, pAlqICMS, IND_MOV)
  SELECT IDpRnf, '0', CFOP, pICMS, 0 FROM fiscal_arqlf_relnota WHERE NR_FISCAL IN (5001, 5002, 5005);
INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, nAEF, IDmDF, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR,
                                                      VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI)
  VALUES (5001, 2, '55', '000', '5102', 18, 1850.00, 1850.00, 333.00, 0, 0, 0, 0),
         (5002, 2, '55', '000', '1102', 12, 960.00, 960.00, 115.20, 0, 0, 0, 0);
INSERT INTO fiscal_arqlf_relnota_sped_c140 (NR_FISCAL, nAEF, IND_EMIT, IND_TIT, NUM_TIT, QTD_PARC, VL_TIT) VALUES
  (5001, 2, '0', '00', '1234', 2, 1850.00);
INSERT INTO fiscal_arqlf_relnota_sped_c141 (NR_FISCAL, nAEF, NUM_PARC, DT_VCTO, VL_PARC) VALUES
  (5001, 2, 1, '2026-12-10', 925.00), (5001, 2, 2, '2027-01-09', 925.00);
INSERT INTO fiscal_arqlf_sped_c195 (NR_FISCAL, COD_OBS, TXT_COMPL) VALUES (5001, 'INF01', 'PEDIDO 4521');

-- The SPED block screens: the kinds and types of stock movement, the movements of period 2611
-- with their items, the item codes of register 0200, the period's listed bookkept-stock table
-- (other applications fill such tables; the demo brings one), and the inventory of 2025.
INSERT INTO fiscal_arqsf_mvestq_pse (MvEstq, MOVIMENTACAO_ESTQ) VALUES
  (0, 'ESTOQUE INICIAL'), (1, 'ENTRADA'), (2, 'SAIDA'), (3, 'TRANSFERENCIA');
INSERT INTO fiscal_arqsf_mvestq_idtipo (IDtMvEstq, MvEstq, TIPO_MOVE) VALUES
  (11, 1, 'COMPRA PARA REVENDA'), (21, 2, 'VENDA DE MERCADORIA'), (31, 3, 'TRANSFERENCIA ENTRE FILIAIS');
-- The movements of the sale 5001 (NF-e 1234) and of the purchase 5002 (NF-e 1235) carry their
-- documents' numbers, dates, parties and items with their taxable quantities, as the books' stock
-- movement writes them; the transfer between branches has no document of its own.
INSERT INTO fiscal_arqsf_mvestq (nMvEstq, MvEstq, IDtMvEstq, nAEF, NR_FISCAL, NR_DF, DT_DF, DT_LDF, PARTICIPANTE,
                                 SIT_REG) VALUES
  (1, 2, 21, 2, 5001, 1234, '2026-11-10', '2026-11-10', 'MERCADO BOA ESPERANCA LTDA', 'E'),
  (2, 1, 11, 2, 5002, 1235, '2026-11-12', '2026-11-12', 'INDUSTRIA SERRA AZUL SA', 'E'),
  (3, 3, 31, 2, NULL, 15, '2026-11-20', '2026-11-20', NULL, 'E');
INSERT INTO fiscal_arqsf_mvestq_arqpedido (nMvEstq, IDpRNF, CODPROD, QTDE, IDpEstq, QTD_ENTROU, QTD_SAIU)
  SELECT IF(NR_FISCAL = 5001, 1, 2), IDpRnf, CODPROD, qTrib, 0, IF(NR_FISCAL = 5002, qTrib, 0),
         IF(NR_FISCAL = 5001, qTrib, 0)
  FROM fiscal_arqlf_relnota WHERE NR_FISCAL IN (5001, 5002) ORDER BY IDpRnf;
INSERT INTO fiscal_arqsf_mvestq_arqpedido (nMvEstq, CODPROD, QTDE, IDpEstq, QTD_ENTROU, QTD_SAIU) VALUES
  (3, 7003, 50, 0, 0, 0);
-- The genre of each item is the chapter of its NCM (the coffee 09, the sugar 17, the boxes 48).
UPDATE SIS_PRODUTO SET COD_ITEM = CODIGO, GENERO = LEFT(NCM, 2), ALIQ_ICMS = 18.00 WHERE CODPROD IN (7001, 7002, 7003);

CREATE TABLE estq_escriturado_2611 (
  idEstq    BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DT_EST    DATE,
  COD_ITEM  VARCHAR(60),
  QTD       DECIMAL(19,4),
  IND_EST   VARCHAR(1),
  COD_PART  VARCHAR(60),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO estq_escriturado_2611 (DT_EST, COD_ITEM, QTD, IND_EST, COD_PART) VALUES
  ('2026-11-30', 'CAF-500', 110, '0', NULL), ('2026-11-30', 'ACU-1K', 76, '0', NULL),
  ('2026-11-30', 'EMB-CX', 450.5, '0', NULL);
INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR) VALUES (2, 'estq_escriturado_2611');
INSERT INTO ztr_spedf_blocok (PROCESSO_OBTER, pOEScrit, DETALHE_PSE) VALUES
  ('ESTOQUE ESCRITURADO DO PERIODO', '1',
   'Copia a tabela de estoque escriturado da apuração escolhida para o registro K200'),
  ('ESTOQUE INFORMADO PELO CONTRIBUINTE', '2', 'O estoque é informado fora do sistema');

CREATE TABLE inventario_2025 (
  idIvt       BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  REG         VARCHAR(4),
  COD_ITEM    VARCHAR(60),
  UNID        VARCHAR(6),
  QTD         DECIMAL(19,3),
  VL_UNIT     DECIMAL(19,6),
  VL_ITEM     DECIMAL(19,2),
  IND_PROP    CHAR(1),
  COD_PART    VARCHAR(60),
  TXT_COMPL   VARCHAR(255),
  COD_CTA     VARCHAR(60),
  VL_ITEM_IR  DECIMAL(19,2),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO inventario_2025 (REG, COD_ITEM, UNID, QTD, VL_UNIT, VL_ITEM, IND_PROP, COD_CTA) VALUES
  ('H010', 'CAF-500', 'UN', 100, 12.345678, 1234.57, '0', '1.1.03.001'),
  ('H010', 'ACU-1K', 'KG', 80, 4.5, 360.00, '0', '1.1.03.001'),
  ('H010', 'EMB-CX', 'UN', 500, 0.8125, 406.25, '0', '1.1.03.001');
INSERT INTO fiscal_arqsf_arqivtario (ANO, MES, NOMETAB_IVTARIO) VALUES ('25', '12', 'inventario_2025');
INSERT INTO ZTR_ANO (ANO_NR) VALUES ('2025'), ('2026');
UPDATE fiscalztr_tlf_idtipo SET IDF_EM = 1, tpNF = 0 WHERE IDtTLF IN (1, 2);
UPDATE fiscalztr_tlf_idtipo SET IDF_EM = 0, tpNF = 1 WHERE IDtTLF IN (3, 4);

-- The consultation form reads the product of each bookkept-stock and inventory row.
ALTER TABLE estq_escriturado_2611 ADD COLUMN CODPROD INT;
ALTER TABLE inventario_2025 ADD COLUMN CODPROD INT;
UPDATE estq_escriturado_2611 e JOIN SIS_PRODUTO p ON p.COD_ITEM = e.COD_ITEM SET e.CODPROD = p.CODPROD;
UPDATE inventario_2025 i JOIN SIS_PRODUTO p ON p.COD_ITEM = i.COD_ITEM SET i.CODPROD = p.CODPROD,
  i.VL_ITEM_IR = i.VL_ITEM;

-- The sale 5001 as its NF-e detail screen shows it: issue data, issuing user and its transport.
UPDATE FISCAL_ARQLF SET tpAmb = 1, procEmi = 0, indFinal = 0, tpEmis = 1, Versao = '4.00', CUS = 1,
  HR_EM = '09:15:00' WHERE NR_FISCAL = 5001;
UPDATE fiscal_arqlf_nfe_proprio SET HR_EM = '09:15:00', CUS = 1 WHERE NR_FISCAL = 5001;
INSERT INTO fiscal_arqlf_transp (NR_FISCAL, ModFrete) VALUES (5001, 0);
INSERT INTO fiscal_arqlf_transp_vol (IDTransp, IDtEMB, QTD_VOL)
  SELECT IDTransp, 2, 6 FROM fiscal_arqlf_transp WHERE NR_FISCAL = 5001;

-- The sale 5001 billed and carried: its fiscal billing with one billing record, the invoice and its
-- receivable in two instalments by bank slip, the carrier and its freight account, and the exit
-- control of type 2 with its protocol.
INSERT INTO fatlog_fatfiscal_idtipo (IDtFAT, TIPO_FATURAMENTO) VALUES (1, 'VENDA DE MERCADORIA');
INSERT INTO fatlog_fatfiscal (NR_FAT, NR_FISCAL, IDtFAT) VALUES (7501, 5001, 1);
INSERT INTO fatlog_faturamento_relfat (NR_FAT, nFat) VALUES (7501, 7401);
INSERT INTO fatlog_fatfiscal_relfat (NR_FAT, IDFat) VALUES (7501, 7601);
INSERT INTO fatlog_arqrelfat (IDFat, vRECEITA, DT_EM, SPS) VALUES (7601, 1850.00, '2026-11-10', 300);
INSERT INTO fatlog_faturamento (nFAT, NR_NFFat, DT_NFFat, IDbxOCC, vTotSERV, vTotFat, vTotVDA, NR_RECEITA) VALUES
  (7401, 1234, '2026-11-10', 1, 0, 1850.00, 1850.00, 9401);
INSERT INTO fin_moeda (cMO, MOEDA_ORIGINAL, SIGLA) VALUES (1, 'REAL', 'R$');
INSERT INTO finztr_opfi (OPFI, OPERACAO_FINANCEIRA, tPag) VALUES (1, 'DINHEIRO', '01'), (15, 'BOLETO BANCARIO', '15');
INSERT INTO finztr_opfi_tipo (tOPFI, TIPO_OPFI) VALUES (1, 'A VISTA'), (2, 'PARCELADO');
INSERT INTO finztr_opfi_forma (fOPFI, tOPFI, FORMA_OPFI, indPag) VALUES (1, 1, 'A VISTA', '0'), (2, 2, 'A PRAZO', '1');
INSERT INTO finztr_opfi_prazo_fatura (pOPFI, PRAZO_OPFI) VALUES (1, '30/60 DIAS');
INSERT INTO fin_receita (NR_RECEITA, nFAT, vRECEITA, fOpfi, cMO, CFMO, DT_VCTO, Tpar, OPFI, pOpfi, vOrig, vDesc,
                         vPag, vTroco, DOCUMENTO) VALUES
  (9401, 7401, 1850.00, 2, 1, 1, '2026-12-10', 2, 15, 1, 1850.00, 0, NULL, NULL, 'NF 001234');
INSERT INTO fin_receita_fatura (NR_RECEITA, NR_PAR, DUPLICATA, DT_VCTO, vFATURA, vPAG, vTroco, OPFI, fOPFI, SPS)
VALUES
  (9401, 1, '001234-1', '2026-12-10', 925.00, 925.00, 0, 15, 2, 300),
  (9401, 2, '001234-2', '2027-01-09', 925.00, 925.00, 0, 15, 2, 300);
INSERT INTO fiscal_arqlf_ref_prnf (NR_FISCAL, ORDEM_COMPRA, ITEM) VALUES (5001, '4521', 1);
INSERT INTO SIS_RS_TRANSPORTADORA (CRS, IDtRS, RAZAO_SOCIAL, CNPJ, UF) VALUES
  (501, 5, 'TRANSPORTADORA RODOVIA SUL LTDA', '55666777000343', 'SP');
INSERT INTO sis_transporte_modfrete (ModFrete, MODALIDADE_FRETE) VALUES
  (0, '0-POR CONTA DO REMETENTE'), (1, '1-POR CONTA DO DESTINATARIO'), (9, '9-SEM OCORRENCIA DE TRANSPORTE');
INSERT INTO sis_transporte_frete (cFRETE, NOME_FRETE) VALUES (1, 'FRETE CIF CONTRATADO');
INSERT INTO derec_embalagem_idtipo (IDtEMB, TIPO_EMB) VALUES (1, 'A GRANEL'), (2, 'CAIXA');
UPDATE fiscal_arqlf_transp SET cFRETE = 1, cTP = 501 WHERE NR_FISCAL = 5001;
INSERT INTO derec_ctrls_idtipo (IDtCTRLS, TIPO_CTRLS) VALUES (1, 'ENTRADA'), (2, 'SAIDA'), (3, 'COLETA');
INSERT INTO fiscal_arqlf_transp_ctrls (IDTransp, IDtCTRLS)
  SELECT IDTransp, 2 FROM fiscal_arqlf_transp WHERE NR_FISCAL = 5001;
INSERT INTO derec_ctrls_protocolo (NR_ERM, DT_FIN, HR_FIN, DT_EM, HR_EM, CUS) VALUES
  (7701, '2026-11-10', '16:40:00', '2026-11-10', '16:30:00', 1);
INSERT INTO derec_ctrls (NR_CTRLS, IDtCTRLS, NR_ERM) VALUES (7801, 2, 7701);
INSERT INTO derec_ctrls_arqpedido (NR_FISCAL, NR_CTRLS) VALUES (5001, 7801);
-- What the NF-e item and transport windows show of the demo's documents: the names of the tax
-- situations, the texts of the items' codes, the items' tax flags, and the carrier, vehicle and
-- volume of the sale 5001 and of the own purchase 5002.
UPDATE fiscalztr_cst_icms SET NOME_CSTICMS = '00-TRIBUTADA INTEGRALMENTE' WHERE IDcstICMS = 1;
UPDATE fiscalztr_cst_icms SET NOME_CSTICMS = '20-COM REDUÇÃO DE BASE DE CALCULO' WHERE IDcstICMS = 2;
UPDATE fiscalztr_cst_icms SET NOME_CSTICMS = '60-ICMS COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTARIA'
  WHERE IDcstICMS = 3;
UPDATE fiscalztr_cst_ipi SET NOME_CSTIPI = '50-SAIDA TRIBUTADA' WHERE IDcstIPI = 1;
UPDATE fiscalztr_cst_ipi SET NOME_CSTIPI = '53-SAIDA NÃO TRIBUTADA' WHERE IDcstIPI = 2;
UPDATE fiscalztr_cst_pis SET NOME_CSTPIS = '01-OPERAÇÃO TRIBUTAVEL COM ALIQUOTA BASICA' WHERE IDcstPIS = 1;
UPDATE fiscalztr_cst_pis SET NOME_CSTPIS = '50-OPERAÇÃO COM DIREITO A CREDITO' WHERE IDcstPIS = 2;
UPDATE fiscalztr_cst_cofins SET NOME_CSTCOFINS = '01-OPERAÇÃO TRIBUTAVEL COM ALIQUOTA BASICA' WHERE IDcstCOFINS = 1;
UPDATE fiscalztr_cst_cofins SET NOME_CSTCOFINS = '50-OPERAÇÃO COM DIREITO A CREDITO' WHERE IDcstCOFINS = 2;
INSERT INTO fiscalztr_origem (orig, ORIGEM_MERCADORIA) VALUES
  (0, '0-NACIONAL'), (1, '1-ESTRANGEIRA - IMPORTAÇÃO DIRETA'), (2, '2-ESTRANGEIRA - ADQUIRIDA NO MERCADO INTERNO');
INSERT INTO fiscalztr_cst_icms_modbc (modBC_ICMS, MODALIDADE_BC) VALUES
  (0, '0-MARGEM VALOR AGREGADO'), (1, '1-PAUTA'), (2, '2-PREÇO TABELADO MAXIMO'), (3, '3-VALOR DA OPERAÇÃO');
INSERT INTO fiscalztr_cst_icms_modbcst (modBC_IST, MODALIDADE_BCST) VALUES
  (0, '0-PREÇO TABELADO OU MAXIMO SUGERIDO'), (4, '4-MARGEM VALOR AGREGADO'), (5, '5-PAUTA');
INSERT INTO fiscalztr_cst_icms_motdesicms (motDesonICMS, MOTIVO_DesonICMS) VALUES
  (3, '3-PRODUTOR AGROPECUARIO'), (9, '9-OUTROS');
INSERT INTO fiscalztr_cst_pis_modbc (modBC_Pis, CALC_PIS) VALUES (1, 'PERCENTUAL'), (2, 'EM VALOR');
INSERT INTO fiscalztr_cst_pis_modbcst (modBC_PisST, CALC_PisST) VALUES (1, 'PERCENTUAL'), (2, 'EM VALOR');
INSERT INTO fiscalztr_cst_cofins_modbc (modBC_Cofins, CALC_COFINS) VALUES (1, 'PERCENTUAL'), (2, 'EM VALOR');
INSERT INTO fiscalztr_cst_cofins_modbcst (modBC_CofinsST, CALC_COFINSST) VALUES (1, 'PERCENTUAL'), (2, 'EM VALOR');
UPDATE fiscal_arqlf_relnota SET modBC_ICMS = 3, OP_PIS = 'S', OP_COFINS = 'S', modBC_Pis = 1, modBC_Cofins = 1,
  OP_IPI = 'N', FCP = 'N', Rastro = 'N', INDTOT = 1, uCOM = COALESCE(uCOM, 'UN')
  WHERE NR_FISCAL IN (5001, 5002, 5005);
UPDATE fiscal_arqlf_relnota SET vTrib = ROUND(vICMS + COALESCE(vPis, 0) + COALESCE(vCOFINS, 0), 2),
  infAdProd = 'VALIDADE 12 MESES' WHERE NR_FISCAL = 5001;
INSERT INTO sis_transporte_modfrete (ModFrete, MODALIDADE_FRETE) VALUES (2, '2-POR CONTA DE TERCEIROS');
INSERT INTO sis_transporte_frete (cFRETE, NOME_FRETE) VALUES (2, 'FRETE FOB');
INSERT INTO sis_transporte_modal (cMTransp, MODAL_TRANSPORTE) VALUES
  (1, 'RODOVIARIO'), (2, 'AQUAVIARIO'), (3, 'FERROVIARIO');
UPDATE fiscal_arqlf_transp SET cfrete = 1, cMTransp = 1, Placa = 'FRT2B34', UF_Placa = 'SP', RNTC = '45871236'
  WHERE NR_FISCAL = 5001;
INSERT INTO fiscal_arqlf_transp_portador (IDTransp, CNPJ, Transportador, IE, ENDERECO, UF)
  SELECT IDTransp, '55.666.777/0001-81', 'TRANSPORTADORA ESTRADA REAL LTDA', '555666777888',
         'RODOVIA ANHANGUERA KM 20', 'SP' FROM fiscal_arqlf_transp WHERE NR_FISCAL = 5001;
UPDATE fiscal_arqlf_transp_vol V JOIN fiscal_arqlf_transp T ON T.IDTransp = V.IDTransp
  SET V.ESPECIE_VOL = 'CAIXA', V.Marca = 'BOA ESPERANCA', V.nVOL = '1-6', V.PESO_LIQUIDO = 195.75,
      V.PESO_BRUTO = 210.5 WHERE T.NR_FISCAL = 5001;
INSERT INTO fiscal_arqlf_transp (NR_FISCAL, ModFrete, cfrete, cMTransp, Placa, UF_Placa) VALUES
  (5002, 1, 2, 1, 'MGS4C56', 'SP');
INSERT INTO fiscal_arqlf_transp_portador (IDTransp, CPF, Transportador, ENDERECO, UF)
  SELECT IDTransp, '123.456.789-09', 'JOSE CARLOS FRETES', 'RUA DAS PALMEIRAS 45', 'SP'
  FROM fiscal_arqlf_transp WHERE NR_FISCAL = 5002;
-- The sale 5001 booked in period 2611 as its items carry it, so that its bookkeeping sheet and its
-- book-line grid show the ICMS, PIS and COFINS of the document.
INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, nAEF, IDpRnf, CFOP_E, vCONTABIL, VL_BC_ICMS, AlIQ_ICMS, VL_ICMS,
                                  VL_BC_PIS, ALIQ_PIS, VL_PIS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS, SIT_REG)
  SELECT NR_FISCAL, 2, IDpRnf, CFOP, vProd, vBC_ICMS, pICMS, vICMS, vBC_PIS, pPIS, vPis, vBC_COFINS, pCOFINS,
         vCOFINS, 'E'
  FROM fiscal_arqlf_relnota WHERE NR_FISCAL = 5001;
-- The sale 5005 as the bookkeeping sheet prints it: its totals and the book line of its item.
UPDATE FISCAL_ARQLF SET vTotFrete = 0, vTotTrib = 180.00, vTotFCP = NULL WHERE NR_FISCAL = 5005;
INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, nAEF, IDpRnf, CFOP_E, vCONTABIL, VL_BC_ICMS, AlIQ_ICMS, VL_ICMS,
                                  VL_BC_PIS, ALIQ_PIS, VL_PIS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS, SIT_REG)
  SELECT NR_FISCAL, 2, IDpRnf, CFOP, vProd, vBC_ICMS, pICMS, vICMS, 1000.00, 1.65, 16.50, 1000.00, 7.6, 76.00, 'E'
  FROM fiscal_arqlf_relnota WHERE NR_FISCAL = 5005;
-- The two service documents as their detail screens show them: the own NFS-e of pre-note 301 with
-- its RPS, its billing of two fiscal billings and their billed items, its receivable of three
-- instalments (the first paid by card); the received NFS-e of launch 401 with its RPS, its expense,
-- purchase order, account and three instalments.
INSERT INTO ztr_status (SPS, STATUS) VALUES (310, 'NFSe FATURADA');
INSERT INTO fiscalztr_nfse_tiporps (IDtRPS, TIPO_RPS) VALUES (1, 'RPS'), (2, 'RPS MISTO'), (3, 'CUPOM');
INSERT INTO fiscalztr_naturezaopserv (cNopServ, NOME_NATUREZAOP) VALUES
  (1, 'TRIBUTACAO NO MUNICIPIO'), (2, 'TRIBUTACAO FORA DO MUNICIPIO');
UPDATE fiscal_arqlf_nfse SET RPS = 3301, cNopServ = 1, DT_EM = '2026-11-23', HR_EM = '10:30:00', CF_EM = 1,
  pISS = 5, vTotBC_ISS = 1500, vTotIss = 75, vTotIssRet = 0, vTotDeducao = 0, pPIS = 0.65, vTotPis = 9.75,
  pCofins = 3, vTotCofins = 45, pCSLL = 1, vTotCSLL = 15 WHERE PR_NFSe = 301;
INSERT INTO fiscal_arqlf_nfse_proprio_rps (RPS, IDtRPS, SERIE, Descricao_Servico) VALUES
  (3301, 1, 'A', 'MANUTENCAO PREVENTIVA DE EQUIPAMENTOS - NOVEMBRO/2026');
INSERT INTO fatlog_fatfiscal_idtipo (IDtFAT, TIPO_FATURAMENTO) VALUES (61, 'FATURAMENTO DE SERVICO');
INSERT INTO fatlog_faturamento (nFAT, NR_RECEITA, IDtFat, NR_NFFat, DT_NFFat, vTotSERV, vTotFat, vTotReceita)
  VALUES (7301, 9301, 61, 2026001, '2026-11-23', 1500, 1500, 1500);
INSERT INTO fatlog_fatfiscal (NR_FAT, NR_FISCAL, DT_EM, QTD_ITEM, vTotServ, vTotFat, vTotReceita, vTotDesc, NR_NFE,
                              DT_NFE, SPS) VALUES
  (8301, 5101, '2026-11-19', 2, 1000, 1000, 1000, 0, 2026001, '2026-11-23', 310),
  (8302, 5102, '2026-11-20', 1, 500, 500, 500, 0, 2026001, '2026-11-23', 310);
INSERT INTO fatlog_faturamento_relfat (nFat, NR_FAT) VALUES (7301, 8301), (7301, 8302);
INSERT INTO fatlog_arqrelfat (IDFat, vRECEITA, DT_EM, SPS) VALUES
  (83011, 600, '2026-11-19', 310), (83012, 400, '2026-11-19', 310), (83021, 500, '2026-11-20', 310);
INSERT INTO fatlog_fatfiscal_relfat (NR_FAT, IDFat) VALUES (8301, 83011), (8301, 83012), (8302, 83021);
INSERT INTO OS (NR_OS, SERIE_PECA, CTRL_INTERNO, DT_EM) VALUES
  (6301, 'SN-0001', 'CI-01', '2026-11-03'), (6302, 'SN-0002', 'CI-02', '2026-11-03'),
  (6303, 'SN-0003', 'CI-03', '2026-11-04');
INSERT INTO fatlog_arqrelfat_serv (IDFat, NR_OS) VALUES (83011, 6301), (83012, 6302), (83021, 6303);
INSERT INTO fiscal_lfrelretorno (NR_OS, CODPROD, SERIE_PECA, CTRL_INTERNO, NR_NFE, DT_NFE, cRS, SIT_ITEM,
                                 NR_FISCAL) VALUES
  (6301, 7001, 'SN-0001', 'CI-01', 4101, '2026-11-02', 201, 'REPARADO', 5101),
  (6302, 7002, 'SN-0002', 'CI-02', 4101, '2026-11-02', 201, 'REPARADO', 5101),
  (6303, 7001, 'SN-0003', 'CI-03', 4102, '2026-11-03', 201, 'REPARADO', 5102);
INSERT INTO finztr_opfi (OPFI, OPERACAO_FINANCEIRA, tPag) VALUES (61, 'BOLETO BANCARIO', '15'),
  (62, 'CARTAO DE CREDITO', '03');
INSERT INTO finztr_opfi_forma (fOPFI, tOPFI, FORMA_OPFI, indPag) VALUES (61, 61, 'A PRAZO', '1');
INSERT INTO finztr_opfi_tipo (tOPFI, TIPO_OPFI) VALUES (61, 'PARCELADO');
INSERT INTO fin_moeda (cMO, MOEDA_ORIGINAL, SIGLA) VALUES (61, 'REAL', 'R$');
INSERT INTO finztr_opfi_prazo_fatura (pOPFI, PRAZO_OPFI) VALUES (61, '30/60/90 DIAS');
UPDATE fin_receita SET IDtRS = 1, cRS = 201, vOrig = 1500, vRECEITA = 1500, DT_VCTO = '2026-12-23', vDesc = 0,
  vPag = 500, vTroco = 0, fOpfi = 61, OPFI = 61, Tpar = 3, pOpfi = 61, cMO = 61 WHERE NR_RECEITA = 9301;
INSERT INTO fin_receita_fatura (NR_RECEITA, NR_PAR, DUPLICATA, DT_VCTO, vFATURA, fOPFI, OPFI, vPAG, vTroco) VALUES
  (9301, 1, '2026001-1', '2026-12-23', 500, 61, 62, 500, 0),
  (9301, 2, '2026001-2', '2027-01-22', 500, 61, 61, NULL, NULL),
  (9301, 3, '2026001-3', '2027-02-21', 500, 61, 61, NULL, NULL);
INSERT INTO fin_opfi_receita_crpc_cadastro_cartao (NR_RCCD, tpIntegra, CNPJ, tBand) VALUES
  (61, '2', '01027058000191', '01');
INSERT INTO fin_opfi_receita_crpc (NR_FATURA, NR_RCCD, cAut)
  SELECT NR_FATURA, 61, 'A1B2C3' FROM fin_receita_fatura WHERE NR_RECEITA = 9301 AND NR_PAR = 1;

-- The provider of the received NFS-e, as its expense names it among the suppliers.
INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, CNPJ, UF) VALUES
  (401, 26, 3, 'ASSESSORIA CONTABIL PRIMUS LTDA', '66.777.888/0001-40', 'SP');
UPDATE fiscal_arqlf_nfseter_terceiro SET DT_NFSe = '2026-11-24', RPS_terc = 3401, cNopServ = 1, nLDesp = 6401,
  vTotFat = 850, vTotBC_ISS = 850, pISS = 2, vTotIss = 17, vTotIssRet = 17, vTotNFSe = 833, CF_EM = 1,
  DT_EM = '2026-11-25', HR_EM = '14:00:00' WHERE NR_LCDF = 401;
INSERT INTO fiscal_arqlf_nfseter_terceiro_rps (RPS_terc, IDtRPS, SERIE, Descricao_Servico) VALUES
  (3401, 1, 'U', 'ASSESSORIA CONTABIL - NOVEMBRO/2026');
INSERT INTO fin_despesa_arqldesp (nLDesp) VALUES (6401);
INSERT INTO adm_estatistica (cCSP, NOME_CCSP) VALUES (61, 'SERVICOS CONTABEIS');
INSERT INTO fin_despesa (NR_DESPESA, nLDesp, CCSP, IDtRS, cRS, vOrig, vDesc, vDESPESA, vPag, vTroco, DT_VCTO,
                         Opfi, fOpfi, Tpar, pOpfi, cMO) VALUES
  (6401, 6401, 61, 26, 401, 850, 17, 833, 277.67, 0, '2026-12-10', 61, 61, 3, 61, 61);
INSERT INTO fin_ocf (NR_OCF, OCF) VALUES (6401, 'OCF-2026-0401');
INSERT INTO fin_despesa_ocf (NR_DESPESA, NR_OCF) VALUES (6401, 6401);
INSERT INTO fin_despesa_duplicata (NR_DUPLICATA, NR_DESPESA, OPFI, fOPFI, vPAG, vTroco) VALUES
  (64011, 6401, 61, 61, 277.67, 0), (64012, 6401, 61, 61, NULL, NULL), (64013, 6401, 61, 61, NULL, NULL);
-- The received NF-e 5003 and the own incoming NF-e 5002 as their detail screens show them: the
-- entry protocol of 5003 with its item, purchase, purchase order, XML entry and an expense of two
-- duplicates; the purchase-order reference, purchase and transport of 5002. The payment lookups
-- are shared with other screens' demo rows, so a row already there is kept.
UPDATE FISCAL_ARQLF SET tpAmb = 1, procEmi = 0, CUS = 1, HR_EM = '11:20:00', dEmi = '14/11/2026',
  DT_LDF = '2026-11-14', DT_VDF = '2031-11-14' WHERE NR_FISCAL = 5003;
INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (5003, 8003);
INSERT INTO DEREC_RMR (RMR, IDtRMR, IDtRMERC, SPS, DT_EM, OBSERVACAO, DT_EDF, HR_EDF) VALUES
  (8003, 5, 2, 300, '2026-11-14', 'CONFERIDO NO RECEBIMENTO', '2026-11-14', '10:30:00');
INSERT IGNORE INTO derec_rmr_idtipo (IDtRMR, TIPO_RMR) VALUES (5, 'RECEBIMENTO DE COMPRA');
INSERT INTO DEREC_RMR_RELDADOS (RMR, SPS, nENVIO, ITEM, SUBITEM, QTD_VOL, MARCA, ESPECIE_VOL, VOL_TOTAL, VOL_NF,
                                SIT_REG) VALUES
  (8003, 300, 1, 1, 1, 2, 'TORREFACAO SUL', 'CAIXA', 2, 1, 'E'),
  (8002, 300, 1, 1, 1, 4, 'EMBALE', 'FARDO', 4, 1, 'E');
INSERT INTO COMPRA (RMR, TE, nCPRA, NR_DESPESA) VALUES (8003, 1, 7003, 6503);
UPDATE COMPRA SET nCPRA = 7002 WHERE RMR = 8002;
INSERT INTO compra_rmerc (RMR, NR_OCF) VALUES (8003, 9801);
INSERT INTO compra_rmerc_bxocf (RMR, IDbxOCF) VALUES (8003, 1);
INSERT IGNORE INTO fin_ocf (NR_OCF, OCF) VALUES (9801, 'OC-2026-0098');
INSERT IGNORE INTO finztr_opfi (OPFI, OPERACAO_FINANCEIRA, tPag) VALUES (1, 'BOLETO BANCARIO', '15');
INSERT IGNORE INTO finztr_opfi_forma (fOPFI, tOPFI, FORMA_OPFI, indPag) VALUES (1, 1, 'A PRAZO', '1');
INSERT IGNORE INTO finztr_opfi_tipo (tOPFI, TIPO_OPFI) VALUES (1, 'PARCELADO');
INSERT IGNORE INTO fin_moeda (cMO, MOEDA_ORIGINAL, SIGLA, INDICE) VALUES (1, 'REAL', 'R$', 1);
INSERT INTO fin_despesa (NR_DESPESA, nLDesp, IDtRS, cRS, DOCUMENTO, vDESPESA, vOrig, DT_VCTO, Opfi, fOpfi, Tpar,
                         cMO) VALUES (6503, 6603, 4, 301, 'NF 877 - CAFE EM GRAO', 500.00, 500.00, '2026-12-14', 1,
                         1, 2, 1);
INSERT INTO fin_despesa_arqldesp (nLDesp, NR_DF, DT_DF, vTotLDesp, DOCUMENTO) VALUES
  (6603, 877, '2026-11-14', 500.00, 'NF 877');
INSERT INTO fin_despesa_duplicata (NR_DUPLICATA, NR_DESPESA, NR_PAR, DT_VCTO, vDUPLICATA, cMO, OPFI, fOPFI, SPS)
  VALUES (650301, 6503, 1, '2026-12-14', 250.00, 1, 1, 1, 300), (650302, 6503, 2, '2027-01-14', 250.00, 1, 1, 1, 300);
INSERT INTO fiscal_arqxml_entrada (RMR, VNRXML, CUS, DT_EM, HR_EM) VALUES (8003, 'XML-877', 1, '2026-11-14', '10:45:00');
INSERT INTO fiscal_arqlf_ref_prnf (NR_FISCAL, ORDEM_COMPRA, ITEM) VALUES (5002, 'OC-2026-0077', 7);
INSERT INTO fiscal_arqlf_transp (NR_FISCAL, ModFrete) VALUES (5002, 1);
INSERT INTO fiscal_arqlf_transp_vol (IDTransp, IDtEMB, QTD_VOL)
  SELECT IDTransp, 0, 4 FROM fiscal_arqlf_transp WHERE NR_FISCAL = 5002;
INSERT INTO fiscal_arqlf_transp_ctrlr (IDTransp, IDtCTRLR)
  SELECT IDTransp, 5 FROM fiscal_arqlf_transp WHERE NR_FISCAL = 5002;
-- The SPED consultation form's filter lists: the pre-note types, the directions offered per launch
-- type and issuer, the issuers' launch-type flags, the SPED item type names and the products' stock
-- type; and a purchase booked in period 2611 beside its sales.
INSERT INTO ztr_prenota_idtipo (IDtPRNF, TIPO_PRENOTA) VALUES (1, 'PRENOTA PADRAO'), (2, 'PRENOTA DE SERVICO');
INSERT INTO fiscalztr_tpnf_tldf_idf_em (TIPO_NF, TLDF, IDF_EM) VALUES
  ('0-Entrada', 0, 0), ('0-Entrada', 0, 1), ('1-Saida', 1, 0);
UPDATE fiscalztr_idf_em SET TLDF_E = 'S', TLDF_S = 'S' WHERE IDF_EM = 0;
UPDATE fiscalztr_idf_em SET TLDF_E = 'S' WHERE IDF_EM = 1;
UPDATE fiscalztr_sped_tipoitem SET TIPO_ITEM = '00-MERCADORIA PARA REVENDA' WHERE IdTITEN = 1;
UPDATE fiscalztr_sped_tipoitem SET TIPO_ITEM = '07-MATERIAL DE USO E CONSUMO' WHERE IdTITEN = 2;
UPDATE SIS_PRODUTO SET TC = 'E' WHERE CODPROD IN (7001, 7002, 7003);
UPDATE FISCAL_ARQLF SET PRNF = 1, IDtPRNF = 1 WHERE NR_FISCAL = 5001;
INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, SPS, DT_EM, TLDF, CNOP, nAEF, IDsitdf,
                          DT_LDF, DT_VDF, vTotProd, vTotNF, PRNF, IDtPRNF, SIT_REG) VALUES
  (5201, '1', 1, 0, 55, 4, 301, 300, '2026-11-12', 0, 1102, 2, 0, '2026-11-13', '2026-11-13', 900.00, 900.00, 2, 1,
   'E');
INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, NCM, qCom, vUnCom, vProd, SIT_REG) VALUES
  (5201, 1, 7002, '17019900', 100, 9, 900, 'E');
-- What the product list, the volumes and the transport window of the sale 5001 show: its issue
-- date, the two items of its shipping protocol 9001, the seal row of its six boxes, and the carrier
-- of its X03 group, the same carrier the sale names.
UPDATE FISCAL_ARQLF SET dEmi = '10/11/2026' WHERE NR_FISCAL = 5001;
UPDATE FISCAL_ARQLF SET dEmi = '12/11/2026' WHERE NR_FISCAL = 5002;
INSERT INTO DEREC_RMX_RELDADOS (RMX, ITEM, SUBITEM, CODPROD, QTDE, OS_UTIL, NR_NFE, DT_NFE, vNFE, SIT_ITEM, SIT_REG)
  VALUES (9001, 1, 1, 7001, 100, 1, 1234, '2026-11-10', 1250.00, 'EXPEDIDO', 'E'),
         (9001, 2, 1, 7002, 150.5, 2, 1234, '2026-11-10', 600.00, 'EXPEDIDO', 'E');
UPDATE fiscal_arqlf_transp_vol V JOIN fiscal_arqlf_transp T ON T.IDTransp = V.IDTransp SET V.IDvolume = 5001
  WHERE T.NR_FISCAL = 5001;
INSERT INTO fiscal_arqlf_transp_vol_lacres (IDvolume, QTD_VOL, MARCA, ESPECIE_VOL, nVOL, PESO_LIQUIDO, PESO_BRUTO,
                                            VOL_TOTAL, VOL_NF, NR_LACRE, SIT_REG)
  SELECT V.IDvolume, 6, 'BOA ESPERANCA', 'CAIXA', '1-6', 195.75, 210.5, 6, 1, 'LAC-001234', 'E'
  FROM fiscal_arqlf_transp_vol V JOIN fiscal_arqlf_transp T ON T.IDTransp = V.IDTransp WHERE T.NR_FISCAL = 5001;
UPDATE fiscal_arqlf_transp_portador P JOIN fiscal_arqlf_transp T ON T.IDTransp = P.IDTransp
  SET P.CNPJ = '55666777000343', P.Transportador = 'TRANSPORTADORA RODOVIA SUL LTDA' WHERE T.NR_FISCAL = 5001;

-- The CT-e (model 57) and NFC-e (model 65) the document search opens, own and received, issued in
-- December outside the booked periods: 5301 the own CT-e of the sale 5001's freight (protocol
-- 9001), 5302 a CT-e received from the carrier, 5303 an own NFC-e sale at the counter and 5304 an
-- NFC-e received from a supplier's branch.
UPDATE fiscalztr_modelodocfiscal SET SEL = 'S', MODELO_FISCAL = 'Nota Fiscal de Consumidor Eletrônica-NFCe'
  WHERE IDmDF = 65;
INSERT INTO fiscalztr_modelodocfiscal (IDmDF, mDF, MODELO_FISCAL, SEL) VALUES
  (57, '57', 'Conhecimento de Transporte Eletrônico-CTe', 'S');
INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, NOME_FILIAL, CNPJ, UF) VALUES
  (303, 4, 3, 'TRANSPORTADORA RODOVIA SUL LTDA', NULL, '55.666.777/0003-43', 'SP');
INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, SPS, DT_EM, DT_NFE, OFE, CNOP, IDsitdf,
                          FinNFe, tpEmis, tpAmb, procEmi, indFinal, idDest, dEmi, vTotProd, vTotBCICMS, vTotICMS,
                          vTotNF, SIT_REG) VALUES
  (5301, '1', 0, 1, 57, 1, 201, 300, '2026-12-02', '2026-12-02', 10, 5102, 0, 1, 1, 1, 0, 0, 1, '02/12/2026',
   0, 150.00, 18.00, 150.00, 'E'),
  (5302, '2', 1, 1, 57, 4, 303, 300, '2026-12-03', '2026-12-03', 11, 1102, 0, 1, 1, 1, 0, 0, 1, '03/12/2026',
   0, 220.00, 26.40, 220.00, 'E'),
  (5303, '3', 0, 1, 65, 1, 201, 300, '2026-12-04', '2026-12-04', 10, 5102, 0, 1, 1, 1, 0, 1, 1, '04/12/2026',
   62.50, 62.50, 11.25, 62.50, 'E'),
  (5304, '4', 1, 1, 65, 4, 302, 300, '2026-12-05', '2026-12-05', 11, 1102, 0, 1, 1, 1, 0, 1, 1, '05/12/2026',
   39.87, 39.87, 4.78, 39.87, 'E');
INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, HR_EM, CUS, IDdDFe) VALUES
  (5301, 7101, '2026-12-02', '2026-12-02', '08:40:00', 1, 501),
  (5303, 7201, '2026-12-04', '2026-12-04', '15:05:00', 1, 502);
INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE, cDV, cNF) VALUES
  (501, 7101, '35261211222333000181570010000071011000071017', 5, '00007101'),
  (502, 7201, '35261211222333000181650030000072011000072017', 2, '00007201');
INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES
  (5302, 7301, '2026-12-03', 301), (5304, 7401, '2026-12-05', 302);
INSERT INTO fiscal_arqlf_nfe_terceiro_chave (IDdDFe, CHAVE, cDV, cNF) VALUES
  (301, '35261255666777000343570020000073011000073012', 9, '00007301'),
  (302, '35261244555666000262650040000074011000074010', 3, '00007401');
INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX) VALUES (5301, 9001);
INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, cProd, xProd, NCM, CFOP, uCOM, qCom, vUnCom, uTRIB, qTrib,
                                  vUnTrib, vProd, orig, IDcstICMS, vBC_ICMS, pICMS, vICMS, vNF, SIT_REG) VALUES
  (5303, 1, 7001, 'CAF-500', 'CAFE TORRADO 500 G', '09012100', '5102', 'UN', 5, 12.5, 'UN', 5, 12.5, 62.50, 0, 1,
   62.50, 18, 11.25, 62.50, 'E'),
  (5304, 1, 7002, 'ACU-1K', 'ACUCAR REFINADO 1 KG', '17019900', '1102', 'KG', 10, 3.987, 'KG', 10, 3.987, 39.87, 0, 1,
   39.87, 12, 4.78, 39.87, 'E');

-- The EFD file of period 2611 as its receiver accepts it: every regular document of the period
-- complete (the received 5003 with its item and analytic row, the sale 5005 with the rate of its
-- ICMS total, the received 5201 with its supplier, its NF-e and its item's unit, quantity, price
-- and taxes) and the sale's observation under the code of its text (0460 "5001").
INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, cProd, xProd, NCM, CFOP, uCOM, qCom, vUnCom, uTRIB, qTrib,
                                  vUnTrib, vProd, orig, IDcstICMS, OP_ICMS, vBC_ICMS, pICMS, vICMS, vNF, IdTiten,
                                  SIT_REG) VALUES
  (5003, 1, 7001, 'CAF-500', 'CAFE TORRADO 500 G', '09012100', '1102', 'UN', 40, 12.5, 'UN', 40, 12.5, 500.00, 0, 3,
   'N', 0, 0, 0, 500.00, 1, 'E');
UPDATE fiscal_arqlf_relnota SET cProd = 'ACU-1K', xProd = 'ACUCAR REFINADO 1 KG', CFOP = '1102', uCOM = 'KG',
  uTRIB = 'KG', qTrib = 100, vUnTrib = 9, orig = 0, IDcstICMS = 3, OP_ICMS = 'N', vBC_ICMS = 0, pICMS = 0, vICMS = 0,
  vNF = 900.00, IdTiten = 1 WHERE NR_FISCAL = 5201;
UPDATE fiscal_arqlf_relnota SET pICMS = 20, vICMS = 200.00 WHERE NR_FISCAL = 5005;
UPDATE fiscal_arqlf_relnota_sped_itens S JOIN fiscal_arqlf_relnota R ON R.IDpRnf = S.IDpRnf SET S.pAlqICMS = 20
  WHERE R.NR_FISCAL = 5005;
INSERT INTO fiscal_arqlf_relnota_sped_itens (IDpRnf, IND_APUR, CFOP_E, pAlqICMS, IND_MOV)
  SELECT IDpRnf, '0', CFOP, pICMS, 0 FROM fiscal_arqlf_relnota WHERE NR_FISCAL IN (5003, 5201);
UPDATE FISCAL_ARQLF SET cPART = 'F301', indPag = 0, dSaiEnt = '2026-11-13' WHERE NR_FISCAL = 5201;
UPDATE FISCAL_ARQLF SET dSaiEnt = '2026-11-14' WHERE NR_FISCAL = 5003;
INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES (5201, 4420, '2026-11-12', 3);
INSERT INTO fiscal_arqlf_nfe_terceiro_chave (IDdDFe, CHAVE) VALUES (3, '31261133444555000181550010000044201000044204');
INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, nAEF, IDmDF, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR,
                                                      VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI)
  VALUES (5003, 2, '55', '060', '1102', 0, 500.00, 0, 0, 0, 0, 0, 0),
         (5005, 2, '55', '000', '5102', 20, 1000.00, 1000.00, 200.00, 0, 0, 0, 0),
         (5201, 2, '55', '060', '1102', 0, 900.00, 0, 0, 0, 0, 0, 0);
UPDATE fiscal_arqlf_sped_c195 SET COD_OBS = '5001' WHERE NR_FISCAL = 5001;

-- The December documents as their detail screens show them: the sales 1243 to 1245 to the REDE
-- HORIZONTE stores and the second supplier's 877, each with its item and its access key.
INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE, cDV, cNF) VALUES
  (101, 1243, '35261211222333000181550010000012431000012437', 7, '00001243'),
  (102, 1244, '35261211222333000181550010000012441000012442', 2, '00001244'),
  (103, 1245, '35261211222333000181550010000012451000012458', 8, '00001245');
INSERT INTO fiscal_arqlf_nfe_terceiro_chave (IDdDFe, CHAVE, cDV, cNF) VALUES
  (202, '35261244555666000262550030000008771000008776', 6, '00000877');
INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, cProd, xProd, NCM, CFOP, uCOM, qCom, vUnCom, uTRIB, qTrib,
                                  vUnTrib, vProd, orig, IDcstICMS, vBC_ICMS, pICMS, vICMS, vNF, SIT_REG) VALUES
  (5101, 1, 7004, 'CAF-250', 'CAFE TORRADO E MOIDO GOURMET 250 G', '09012100', '5102', 'UN', 160, 15.5, 'UN', 160,
   15.5, 2480.00, 0, 1, 2480.00, 18, 446.40, 2480.00, 'E'),
  (5102, 1, 7004, 'CAF-250', 'CAFE TORRADO E MOIDO GOURMET 250 G', '09012100', '5102', 'UN', 95, 13.9, 'UN', 95,
   13.9, 1320.50, 0, 1, 1320.50, 18, 237.69, 1320.50, 'E'),
  (5103, 1, 7005, 'ACU-5K', 'ACUCAR CRISTAL 5 KG', '17011400', '5102', 'UN', 200, 25.5, 'UN', 200, 25.5, 5100.00, 0,
   1, 5100.00, 18, 918.00, 5100.00, 'E'),
  (5104, 1, 7006, 'EMB-FT', 'FITA ADESIVA PARA CAIXAS', '39191010', '1102', 'CX', 10, 74.59, 'CX', 10, 74.59, 745.90,
   0, 1, 745.90, 12, 89.51, 745.90, 'E');

-- The access keys carry their own check digit and numeric code, as the key rows keep them.
UPDATE fiscal_arqlf_nfe_proprio_chave SET cNF = SUBSTRING(CHAVE, 36, 8), cDV = CAST(RIGHT(CHAVE, 1) AS UNSIGNED)
 WHERE cDV IS NULL AND CHAR_LENGTH(CHAVE) = 44;
UPDATE fiscal_arqlf_nfe_terceiro_chave SET cNF = SUBSTRING(CHAVE, 36, 8), cDV = CAST(RIGHT(CHAVE, 1) AS UNSIGNED)
 WHERE cDV IS NULL AND CHAR_LENGTH(CHAVE) = 44;

-- The customer's part numbers as the sales to MERCADO BOA ESPERANCA recorded them on their lines.
UPDATE fiscal_arqlf_relnota SET PN_CLIENTE = 'MBE-0001' WHERE NR_FISCAL IN (5001, 5005) AND CODPROD = 7001;
UPDATE fiscal_arqlf_relnota SET PN_CLIENTE = 'MBE-0002' WHERE NR_FISCAL = 5001 AND CODPROD = 7002;
-- The sale's shipping protocol 9001 carries the same part numbers on its items.
UPDATE DEREC_RMX_RELDADOS SET PN_CLIENTE = IF(CODPROD = 7001, 'MBE-0001', 'MBE-0002')
  WHERE RMX = 9001 AND CODPROD IN (7001, 7002);

-- The received NFS-e's expense with its supplier's head office and its currency's factor.
UPDATE fin_despesa SET cMZ = 401, CFMO = 1 WHERE NR_DESPESA = 6401;
