-- Logical database VELDRANO: the business data that the installation's applications share.

CREATE TABLE VELDRANO_ANOS (
  ANO      CHAR(4) NOT NULL PRIMARY KEY,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_SRS_USUARIO (
  CUS      BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NOME     VARCHAR(100),
  cRS      INT,
  IDtRS    SMALLINT,
  SPS      INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE VELDRANO_COMPUTADOR (
  cCUVEL             BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  COMPUTADOR         VARCHAR(50) NOT NULL,
  DESCRICAO_LOCAL    VARCHAR(100),
  IDtCUVEL           SMALLINT,
  DESCRICAO_TECNICA  VARCHAR(255),
  SPS                INT,
  SIT_REG            CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_comp_nome (COMPUTADOR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE veldrano_computador_printer (
  IDPRINTER         INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cCUVEL            BIGINT NOT NULL,
  DEVICE_ETIQUETA   VARCHAR(150),
  DEVICE_RELATORIO  VARCHAR(150),
  DEVICE_CUPOM      VARCHAR(150),
  DEVICE_DANFE      VARCHAR(150),
  SIT_REG           CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_printer_cuvel (cCUVEL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ztr_status (
  SPS      INT NOT NULL PRIMARY KEY,
  STATUS   VARCHAR(100),
  IDsps    INT,
  DETALHE  VARCHAR(255),
  OUT_PSE  INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_SITSAIDA (
  SSP      INT NOT NULL PRIMARY KEY,
  STATUS   VARCHAR(100),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_SITENTRADA (
  SEP      INT NOT NULL PRIMARY KEY,
  STATUS   VARCHAR(100),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE OSZTR_STCTRLS (
  STCTRLS  INT NOT NULL PRIMARY KEY,
  STATUS   VARCHAR(100),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ZTR_STRME (
  STRME    INT NOT NULL PRIMARY KEY,
  STATUS   VARCHAR(100),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_natoperacao (
  IDNATOP            INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NATUREZA_OPERACAO  VARCHAR(100),
  CNOP               INT,
  tpNF               SMALLINT,
  finNFe             SMALLINT,
  SIT_REG            CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_RS_IDTIPO (
  IDtRS    SMALLINT NOT NULL PRIMARY KEY,
  TIPO_RS  VARCHAR(60),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Parties: one table per party type, all of one shape. The supplier table holds it; the company
-- table adds the columns of the installation's own companies; every other party table copies the
-- supplier's.
CREATE TABLE SIS_RS_FORNECEDOR (
  CRS           INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDtRS         SMALLINT NOT NULL,
  IDcRS         SMALLINT NOT NULL DEFAULT 3,
  CMZ           INT,
  RAZAO_SOCIAL  VARCHAR(150),
  FANTASIA      VARCHAR(150),
  NOME_FILIAL   VARCHAR(150),
  CNPJ          VARCHAR(18),
  CPF           VARCHAR(14),
  IE            VARCHAR(20),
  IM            VARCHAR(20),
  SUFRAMA       VARCHAR(20),
  ENDERECO      VARCHAR(150),
  NUMERO        VARCHAR(20),
  COMPLEMENTO   VARCHAR(60),
  BAIRRO        VARCHAR(60),
  CIDADE        VARCHAR(60),
  cMUN          INT,
  UF            CHAR(2),
  CEP           VARCHAR(9),
  cPAIS         INT,
  FONE          VARCHAR(20),
  EMAIL         VARCHAR(100),
  cRT           SMALLINT,
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E',
  IDeRS SMALLINT,
  CCE INT,
  CLASSE CHAR(1),
  TELEFONE VARCHAR(20),
  FAX VARCHAR(20),
  DT_EM DATE,
  HR_EM TIME,
  CONTATO_PRINCIPAL VARCHAR(60),
  CUS BIGINT,
  DT_ATUA DATE,
  SPS INT,
  IDcep INT,
  ETIQUETA VARCHAR(60),
  RG VARCHAR(20),
  indIEDest SMALLINT,
  KEY ix_rs_nome (RAZAO_SOCIAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_RS_EMPRESA LIKE SIS_RS_FORNECEDOR;

CREATE TABLE `sis_rs_cliente` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_FUNCIONARIO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `sis_rs_orgaopublico` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_TRANSPORTADORA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_SOCIO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_INSTITUICAO_FINANCEIRA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_ADMINISTRADORA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_CONTABILIDADE` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `sis_rs_clienteAUTO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_CONVIDADO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_AGENDA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_CONDOMINIO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_ARMAZEM` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_PSPUBLICO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_CARTORIO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_IGREJA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_CONSUMIDOR` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_FUNDACAO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_ONG` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_SEGURADORA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `sis_rs_agimobiliario` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_SINDICATO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_PSSERVICO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_FORDIADIA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_FORESTRANGEIRO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_RENDA_GANHO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_DIADIA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_ENTREGADOR` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_FINTECH` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_COBRANÇA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_FOLHAPAGTO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_TAGPAG` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_FINANCEIRA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_SAUDE` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_HOSPEDAGEM` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_JURIDICO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_FAMILIA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_DESPACHANTE` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_IMPRENSA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_AGREMIACAO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_LOCAL_EVENTO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_EDUCACAO` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_INDUSTRIA` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `SIS_RS_FACTORYNG` LIKE SIS_RS_FORNECEDOR;
CREATE TABLE `sis_rs_fornecedorsemid` LIKE SIS_RS_FORNECEDOR;
-- The party tables that carry more than the common shape.
ALTER TABLE SIS_RS_EMPRESA ADD COLUMN EaSis CHAR(1) NOT NULL DEFAULT 'N', ADD COLUMN CCM VARCHAR(20),
  ADD COLUMN CNAE VARCHAR(10);
ALTER TABLE SIS_RS_CONTABILIDADE ADD COLUMN NOME_CONTADOR VARCHAR(150), ADD COLUMN CRC VARCHAR(20);

-- Fiscal regime of the parties that issue documents (cRT: 1 Simples Nacional, 2 above the
-- sublimit, 3 normal regime), one live row per party code.
CREATE TABLE sis_rs_cliente_fiscal (
  cRS      INT NOT NULL,
  cRT      SMALLINT,
  TFA_SN   SMALLINT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_clifis_rs (cRS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_RS_FORNECEDOR_FISCAL LIKE sis_rs_cliente_fiscal;
CREATE TABLE sis_rs_empresa_fiscal LIKE sis_rs_cliente_fiscal;

-- The fiscal document: one row per document, keyed by NR_FISCAL.
CREATE TABLE FISCAL_ARQLF (
  NR_FISCAL      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDF_EM         SMALLINT,
  tpNf           SMALLINT,
  IDmDF          SMALLINT,
  IDtRS          SMALLINT,
  CRS            INT,
  SPS            INT,
  DT_EM          DATE,
  QTD_IPRNF      INT,
  OFE            INT,
  TLDF           SMALLINT,
  nAEF           INT,
  IDsitdf        SMALLINT,
  Serie          VARCHAR(3),
  CFOP           VARCHAR(10),
  CNOP           INT,
  cPART          VARCHAR(60),
  FinNFe         SMALLINT,
  DT_LDF         DATE,
  DT_VDF         DATE,
  dSaiEnt        DATE,
  hSaiEnt        TIME,
  vTotProd       DECIMAL(15,4),
  vTotFrete      DECIMAL(15,4),
  vTotSeguro     DECIMAL(15,4),
  vTotDesc       DECIMAL(15,4),
  vTotOutros     DECIMAL(15,4),
  vTotBCICMS     DECIMAL(15,4),
  vTotICMS       DECIMAL(15,4),
  vTotBCIST      DECIMAL(15,4),
  vTotIST        DECIMAL(15,4),
  vTotICMSDeson  DECIMAL(15,4),
  vTotBCPIS      DECIMAL(15,4),
  vTotPIS        DECIMAL(15,4),
  vTotPisST      DECIMAL(15,4),
  vTotBCCOFINS   DECIMAL(15,4),
  vTotCOFINS     DECIMAL(15,4),
  vTotCofinsST   DECIMAL(15,4),
  vTotIPI        DECIMAL(15,4),
  vTotNF         DECIMAL(15,4),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  indPag SMALLINT,
  refnfe CHAR(1),
  CMZ INT,
  tpEmis SMALLINT,
  idDest SMALLINT,
  PRNF INT,
  DT_NFE DATE,
  IDtPRNF SMALLINT,
  IDtTLF INT,
  Versao VARCHAR(6),
  verProc VARCHAR(20),
  dEmi VARCHAR(30),
  tpImp SMALLINT,
  tpAmb SMALLINT,
  indFinal SMALLINT,
  indPres SMALLINT,
  procEmi SMALLINT,
  CUS BIGINT,
  HR_EM TIME,
  vTotFCP DECIMAL(15,4),
  vTotFCPST DECIMAL(15,4),
  vTotFCPSTRet DECIMAL(15,4),
  vTotIPIdev DECIMAL(15,4),
  vTotFCPUF_Dest DECIMAL(15,4),
  vTotICMSUF_Dest DECIMAL(15,4),
  vTotICMSUF_Rem DECIMAL(15,4),
  vTotABTTRIB DECIMAL(15,4),
  vTotTRIB DECIMAL(15,4),
  KEY ix_arqlf_sps (SPS, SIT_REG),
  KEY ix_arqlf_aef (nAEF),
  KEY ix_arqlf_dtem (DT_EM),
  KEY ix_arqlf_dtnfe (DT_NFE),
  KEY ix_arqlf_crs (CRS),
  KEY ix_arqlf_cmz (CMZ)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The document's items.
CREATE TABLE fiscal_arqlf_relnota (
  IDpRnf      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL   INT NOT NULL,
  SPS         INT,
  ITEM        INT,
  CODPROD     INT,
  PN_CLIENTE  VARCHAR(60),
  OP_CTRL     VARCHAR(20),
  qCom        DECIMAL(19,4),
  vProd       DECIMAL(15,4),
  vFRETE      DECIMAL(15,4),
  vSeguro     DECIMAL(15,4),
  vDESC       DECIMAL(15,4),
  vOUTROS     DECIMAL(15,4),
  vBC_ICMS    DECIMAL(15,4),
  vICMS       DECIMAL(15,4),
  vBC_IST     DECIMAL(15,4),
  vIST        DECIMAL(15,4),
  vDesonICMS  DECIMAL(15,4),
  vBC_PIS     DECIMAL(15,4),
  vPis        DECIMAL(15,4),
  vPISST      DECIMAL(15,4),
  vBC_COFINS  DECIMAL(15,4),
  vCOFINS     DECIMAL(15,4),
  vCOFINSST   DECIMAL(15,4),
  vIPI        DECIMAL(15,4),
  vNF         DECIMAL(15,4),
  cProd              VARCHAR(60),
  xProd              VARCHAR(150),
  uCOM               VARCHAR(6),
  qTrib              DECIMAL(19,4),
  uTRIB              VARCHAR(6),
  NCM                VARCHAR(8),
  vUnCom             DECIMAL(21,10),
  vUnTrib            DECIMAL(21,10),
  infAdProd          VARCHAR(500),
  EXTIPI             VARCHAR(3),
  CEST               VARCHAR(7),
  GENERO             VARCHAR(2),
  orig               SMALLINT,
  INDTOT             SMALLINT,
  XPED               VARCHAR(15),
  NitemPed           VARCHAR(6),
  cEAN               VARCHAR(14),
  cEANTrib           VARCHAR(14),
  indEscala          CHAR(1),
  CNPJFab            VARCHAR(14),
  cBenef             VARCHAR(10),
  Rastro             VARCHAR(60),
  CFOP               VARCHAR(6),
  NVE                VARCHAR(6),
  OP_ICMS            VARCHAR(2),
  IDcstICMS          INT,
  modBC_ICMS         SMALLINT,
  pRedBC_ICMS        DECIMAL(9,4),
  pICMS              DECIMAL(9,4),
  vBC_FCP            DECIMAL(15,4),
  pFCP               DECIMAL(9,4),
  vFCP               DECIMAL(15,4),
  OP_IST             VARCHAR(2),
  pMVAST             DECIMAL(9,4),
  modBC_IST          SMALLINT,
  pRedBC_IST         DECIMAL(9,4),
  pIST               DECIMAL(9,4),
  UF_ST              CHAR(2),
  vBC_FCPST          DECIMAL(15,4),
  pFCPST             DECIMAL(9,4),
  vFCPST             DECIMAL(15,4),
  vBC_ISTRet         DECIMAL(15,4),
  vISTRet            DECIMAL(15,4),
  vBC_FCPSTRet       DECIMAL(15,4),
  pFCPSTRet          DECIMAL(9,4),
  vFCPSTRet          DECIMAL(15,4),
  pRedBC_IcmsEfet    DECIMAL(9,4),
  vBC_ICMSEfet       DECIMAL(15,4),
  pICMSEfet          DECIMAL(9,4),
  vICMSEfet          DECIMAL(15,4),
  motDesonICMS       SMALLINT,
  vICMSDif           DECIMAL(15,4),
  pICMSDIF           DECIMAL(9,4),
  vICMSOp            DECIMAL(15,4),
  pBCop              DECIMAL(9,4),
  vBC_UFDest         DECIMAL(15,4),
  pICMSUFDest        DECIMAL(9,4),
  vICMSUFDest        DECIMAL(15,4),
  vBC_FCPUFDest      DECIMAL(15,4),
  pFCPUFDest         DECIMAL(9,4),
  vFCPUFDest         DECIMAL(15,4),
  pICMSinter         DECIMAL(9,4),
  pICMSinterPart     DECIMAL(9,4),
  vICMSUFRem         DECIMAL(15,4),
  pCredSN            DECIMAL(9,4),
  vCredIcmsSN        DECIMAL(15,4),
  pST                DECIMAL(9,4),
  OP_IPI             VARCHAR(2),
  IDcstIPI           INT,
  vBC_IPI            DECIMAL(15,4),
  pIPI               DECIMAL(9,4),
  clEnq              VARCHAR(5),
  CNPJprod           VARCHAR(14),
  cSelo              VARCHAR(60),
  qSelo              INT,
  cEnq               VARCHAR(3),
  vUnid              DECIMAL(15,4),
  qUnid              DECIMAL(19,4),
  vIPIDev            DECIMAL(15,4),
  pIPIDev            DECIMAL(9,4),
  CALC_IPI           VARCHAR(2),
  Tipo_IPI           VARCHAR(2),
  OP_PIS             VARCHAR(2),
  IDcstPIS           INT,
  pPIS               DECIMAL(9,4),
  qBCProd_PIS        DECIMAL(19,4),
  VAliqProd_PIS      DECIMAL(15,4),
  CALC_PIS           VARCHAR(2),
  vBC_PISST          DECIMAL(15,4),
  pPISST             DECIMAL(9,4),
  qBCProd_PISST      DECIMAL(19,4),
  VAliqProd_PISST    DECIMAL(15,4),
  OP_COFINS          VARCHAR(2),
  IDcstCOFINS        INT,
  pCOFINS            DECIMAL(9,4),
  qBCProd_COFINS     DECIMAL(19,4),
  VAliqProd_COFINS   DECIMAL(15,4),
  CALC_Cofins        VARCHAR(2),
  vBC_COFINSST       DECIMAL(15,4),
  pCOFINSST          DECIMAL(9,4),
  qBCProd_COFINSST   DECIMAL(19,4),
  VAliqProd_COFINSST DECIMAL(15,4),
  vAbtTrib           DECIMAL(15,4),
  vAbtNTrib          DECIMAL(15,4),
  vTrib              DECIMAL(15,4),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  IdTiten INT,
  IDuTRIB INT,
  modBC_Pis          SMALLINT,
  modBC_PisST        SMALLINT,
  modBC_Cofins       SMALLINT,
  modBC_CofinsST     SMALLINT,
  FCP                VARCHAR(2),
  EnfAMCV            VARCHAR(3),
  -- the EFD staging groups a period's items by unit and by product and item type from the index alone
  KEY ix_relnota_fiscal (NR_FISCAL, ITEM, CODPROD, IdTiten, uTRIB),
  KEY ix_relnota_codprod (CODPROD)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- NF-e numbers of the documents, own issue and issued by others.
CREATE TABLE fiscal_arqlf_nfe_proprio (
  NR_FISCAL  INT NOT NULL,
  NR_DF      INT,
  DT_EM      DATE,
  DT_DF      DATE,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  IDdDFe INT,
  HR_EM TIME,
  CUS BIGINT,
  CF_LNF BIGINT,
  DT_LNF DATE,
  HR_LNF TIME,
  CF_RNF BIGINT,
  DT_RNF DATE,
  HR_RNF TIME,
  KEY ix_nfeprop_fiscal (NR_FISCAL),
  KEY ix_nfeprop_df (NR_DF),
  KEY ix_nfeprop_iddfe (IDdDFe),
  KEY ix_nfeprop_search (NR_FISCAL, NR_DF, DT_DF, IDdDFe)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_nfe_terceiro (
  NR_FISCAL  INT NOT NULL,
  NR_DF      INT,
  DT_DF      DATE,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  IDdDFe INT,
  KEY ix_nfeter_fiscal (NR_FISCAL),
  KEY ix_nfeter_df (NR_DF),
  KEY ix_nfeter_iddfe (IDdDFe),
  KEY ix_nfeter_search (NR_FISCAL, NR_DF, DT_DF, IDdDFe)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Service documents: the own pre-note, its NFS-e numbers, and those issued by others.
CREATE TABLE fiscal_arqlf_nfse (
  PR_NFSe  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nFAT     INT,
  IDF_EM   SMALLINT,
  SPS      INT,
  St_NFSe  SMALLINT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  NR_FISCAL INT,
  RPS      BIGINT,
  cNopServ BIGINT,
  DT_EM    DATE,
  HR_EM    TIME,
  CF_EM    BIGINT,
  pISS DECIMAL(7,2), vTotBC_ISS DECIMAL(15,2), vTotIss DECIMAL(15,2), vTotIssRet DECIMAL(15,2),
  vTotDeducao DECIMAL(15,2), vTotDescCond DECIMAL(15,2), vTotDescInCond DECIMAL(15,2),
  vTotBC_IRRF DECIMAL(15,2), vTotIRRF DECIMAL(15,2), pCSLL DECIMAL(7,2), vTotCSLL DECIMAL(15,2),
  vTotCSLLRet DECIMAL(15,2), pPIS DECIMAL(7,2), vTotPis DECIMAL(15,2), vTotPisRet DECIMAL(15,2),
  pCofins DECIMAL(7,2), vTotCofins DECIMAL(15,2), vTotCofinsRet DECIMAL(15,2),
  vTotBC_PrevRet DECIMAL(15,2), vTotPrevRet DECIMAL(15,2),
  KEY ix_nfse_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_nfse_proprio (
  PR_NFSe  INT,
  NR_NFSe  INT,
  DT_NFSe  DATE,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_nfseprop_pr (PR_NFSe),
  KEY ix_nfseprop_nr (NR_NFSe)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_nfse_terceiro (
  PR_NFSe  INT,
  NR_NFSe  INT,
  DT_NFSe  DATE,
  NR_DF    INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_nfseter_nr (NR_NFSe),
  KEY ix_nfseter_df (NR_DF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_nfseter_terceiro (
  NR_LCDF     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_NFSe     INT,
  NR_DESPESA  INT,
  IDF_EM      SMALLINT,
  SPS         INT,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  NR_FISCAL INT,
  DT_NFSe     DATE,
  RPS_terc    BIGINT,
  cNopServ    BIGINT,
  nLDesp      BIGINT,
  CF_EM       BIGINT,
  DT_EM       DATE,
  HR_EM       TIME,
  vTotFat DECIMAL(15,2), vTotBC_ISS DECIMAL(15,2), pISS DECIMAL(7,2), vTotIss DECIMAL(15,2),
  vTotIssRet DECIMAL(15,2), vTotDeducao DECIMAL(15,2), vTotDescCond DECIMAL(15,2),
  vTotDescInCond DECIMAL(15,2), vTotBC_IRRF DECIMAL(15,2), vTotIRRF DECIMAL(15,2),
  vTotCSLL DECIMAL(15,2), vTotRetCSLL DECIMAL(15,2), pCSLL DECIMAL(7,2), vTotPis DECIMAL(15,2),
  vTotRetPis DECIMAL(15,2), pPIS DECIMAL(7,2), vTotCofins DECIMAL(15,2), vTotRetCofins DECIMAL(15,2),
  pCofins DECIMAL(7,2), vTotBC_RetPrev DECIMAL(15,2), vTotRetPrev DECIMAL(15,2), vTotNFSe DECIMAL(15,2),
  KEY ix_nfseterter_nr (NR_NFSe),
  KEY ix_nfseterter_desp (NR_DESPESA),
  KEY ix_nfseterter_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fin_receita (
  NR_RECEITA  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nFAT        INT,
  vRECEITA    DECIMAL(15,2),
  fOpfi       INT,
  cMO         INT,
  CFMO        DECIMAL(15,4),
  DT_VCTO     DATE,
  Tpar        INT,
  OPFI        INT,
  pOpfi       INT,
  vOrig       DECIMAL(15,2),
  vDesc       DECIMAL(15,2),
  vPag        DECIMAL(15,2),
  vTroco      DECIMAL(15,2),
  DOCUMENTO   VARCHAR(60),
  CTRLE       VARCHAR(30),
  NR_CTRLE    VARCHAR(30),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  IDtRS       SMALLINT,
  cRS         BIGINT,
  cMZ         BIGINT,
  NR_FISCAL INT,
  KEY ix_receita_fat (nFAT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The document of a goods-receipt protocol (RMR) and of a shipping protocol (RMX).
CREATE TABLE fiscal_arqlf_arqentrada (
  NR_FISCAL  INT NOT NULL,
  RMR        INT,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_arqent_fiscal (NR_FISCAL),
  KEY ix_arqent_rmr (RMR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_arqsaida (
  NR_FISCAL  INT NOT NULL,
  RMX        INT,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_arqsai_fiscal (NR_FISCAL),
  KEY ix_arqsai_rmx (RMX)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Transport of a document and its volumes.
CREATE TABLE fiscal_arqlf_transp (
  IDTransp   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL  INT NOT NULL,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  ModFrete SMALLINT,
  IDLColEntr SMALLINT,
  cFRETE SMALLINT,
  cTP INT,
  cMTransp       SMALLINT,
  vTotServ       DECIMAL(15,4),
  vTotBC_RetIcms DECIMAL(15,4),
  pIcmsRet       DECIMAL(9,4),
  vICMSRet       DECIMAL(15,4),
  CFOP           VARCHAR(6),
  UF_Ret         CHAR(2),
  cMunFG         VARCHAR(7),
  Placa          VARCHAR(8),
  UF_Placa       CHAR(2),
  RNTC           VARCHAR(20),
  balsa          VARCHAR(20),
  Vagao          VARCHAR(20),
  KEY ix_transp_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_transp_vol (
  IDTransp  INT NOT NULL,
  IDvolume  INT,
  IDtEMB    SMALLINT,
  QTD_VOL   INT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  ESPECIE_VOL   VARCHAR(60),
  Marca         VARCHAR(60),
  nVOL          VARCHAR(60),
  PESO_LIQUIDO  DECIMAL(15,3),
  PESO_BRUTO    DECIMAL(15,3),
  KEY ix_transpvol_transp (IDTransp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Assessment periods of the fiscal books (SPS 806 open, 999 closed).
CREATE TABLE fiscal_arqsf_aef (
  nAEF     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  AAMM     VARCHAR(6),
  DT_INI   DATE,
  DT_FIN   DATE,
  IND_APUR      VARCHAR(2),
  UF            CHAR(2),
  NR_DF_I       INT,
  NR_DF_F       INT,
  QTD_DocP      INT,
  QTD_DocT      INT,
  QTD_DocE      INT,
  QTD_DocS      INT,
  OBSERVACAO    VARCHAR(255),
  NR_SPDFISCAL  INT,
  CUS           BIGINT,
  DT_EM         DATE,
  HR_EM         TIME,
  CF_FAE        BIGINT,
  DT_FAE        DATE,
  HR_FAE        TIME,
  SPS      INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_aef_sps (SPS, SIT_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Goods-receipt protocols (RMR): header, protocol types with their areas, positions, items.
CREATE TABLE DEREC_RMR (
  RMR       INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDtRMR    SMALLINT,
  IDtRMERC  SMALLINT,
  SPS       INT,
  DT_EM     DATE,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  OBSERVACAO  VARCHAR(250),
  DT_EDF      DATE,
  HR_EDF      TIME,
  CUS         BIGINT,
  IDtPSS      SMALLINT,
  SitRmerc    SMALLINT,
  KEY ix_rmr_sps (SPS, SIT_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE derec_rmr_idtipo (
  IDtRMR   SMALLINT NOT NULL PRIMARY KEY,
  LABO     CHAR(1),
  ESTQ     CHAR(1),
  CTRLQ    CHAR(1),
  CTRLP    CHAR(1),
  FERR     CHAR(1),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  TIPO_RMR VARCHAR(60)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE DEREC_RMR_POSICAO (
  RMR      INT NOT NULL,
  SPS      INT,
  DT_ERMR  DATE,
  SIT_RMR  CHAR(1),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_rmrpos_rmr (RMR),
  KEY ix_rmrpos_sps (SPS, SIT_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE DEREC_RMR_RELDADOS (
  RMR      INT NOT NULL,
  SPS      INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  nENVIO        INT,
  ITEM          INT,
  SUBITEM       INT,
  NR_OS         INT,
  IDProd        BIGINT,
  QTDE          DECIMAL(19,4),
  OBSERVACAO    VARCHAR(250),
  QTD_VOL       INT,
  MARCA         VARCHAR(60),
  ESPECIE_VOL   VARCHAR(60),
  nVOL          VARCHAR(60),
  PESO_LIQUIDO  DECIMAL(15,3),
  PESO_BRUTO    DECIMAL(15,3),
  VOL_TOTAL     INT,
  VOL_NF        INT,
  COMPROVANTE   VARCHAR(60),
  NR_LACRE      VARCHAR(60),
  KEY ix_rmrrel_rmr (RMR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Shipping protocols (RMX) and their items.
CREATE TABLE DEREC_RMX (
  RMX      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDtRMX   SMALLINT,
  SPS      INT,
  DT_EM    DATE,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  IDtPSS   SMALLINT,
  CUS      BIGINT,
  KEY ix_rmx_sps (SPS, SIT_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE DEREC_RMX_RELDADOS (
  RMX      INT NOT NULL,
  CODPROD  INT,
  QTDE     DECIMAL(19,4),
  OS_UTIL       INT,
  nVDA          INT,
  QTD_VOL       INT,
  MARCA         VARCHAR(60),
  ESPECIE_VOL   VARCHAR(60),
  nVOL          VARCHAR(60),
  PESO_LIQUIDO  DECIMAL(15,3),
  PESO_BRUTO    DECIMAL(15,3),
  VOL_TOTAL     INT,
  VOL_NF        INT,
  COMPROVANTE   VARCHAR(60),
  NR_LACRE      VARCHAR(60),
  ITEM          INT,
  SUBITEM       INT,
  PN_CLIENTE    VARCHAR(60),
  IDpRNF        INT,
  OS_ADECLI     INT,
  SIT_ITEM      VARCHAR(30),
  NR_NFE        INT,
  DT_NFE        DATE,
  vNFE          DECIMAL(15,4),
  SPS           INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_rmxrel_rmx (RMX, CODPROD)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Book lines: the fiscal-book view of each item of a document, rewritten whole by every
-- "Escrita Fiscal" run of the document.
CREATE TABLE fiscal_arqsf_relnota (
  NR_FISCAL        INT NOT NULL,
  nAEF             INT,
  IDpRnf           INT,
  COD_INF_ITEM     VARCHAR(60),
  IND_MOV          SMALLINT,
  CFOP_E           VARCHAR(6),
  cCAC             INT,
  vCONTABIL        DECIMAL(15,4),
  cVF_ICMS         SMALLINT,
  vBC_CRED_ICMS    DECIMAL(15,4),
  vBC_DEB_ICMS     DECIMAL(15,4),
  vCRED_ICMS       DECIMAL(15,4),
  vDEB_ICMS        DECIMAL(15,4),
  pICMS            DECIMAL(9,4),
  vCRED_ICMS_OP    DECIMAL(15,4),
  vDEB_ICMS_OP     DECIMAL(15,4),
  pSN              DECIMAL(9,4),
  vCRED_ICMS_SN    DECIMAL(15,4),
  vDEB_ICMS_SN     DECIMAL(15,4),
  VL_BC_ICMS       DECIMAL(15,4),
  AlIQ_ICMS        DECIMAL(9,4),
  VL_ICMS          DECIMAL(15,4),
  VL_BC_ICMS_ST    DECIMAL(15,4),
  AlIQ_ST          DECIMAL(9,4),
  VL_ICMS_ST       DECIMAL(15,4),
  cVF_IPI          SMALLINT,
  vBC_CRED_IPI     DECIMAL(15,4),
  vBC_DEB_IPI      DECIMAL(15,4),
  pIPI             DECIMAL(9,4),
  vCRED_IPI        DECIMAL(15,4),
  vDEB_IPI         DECIMAL(15,4),
  VL_BC_IPI        DECIMAL(15,4),
  ALIQ_IPI         DECIMAL(9,4),
  VL_IPI           DECIMAL(15,4),
  CL_EMQ           VARCHAR(5),
  VL_UNID          DECIMAL(15,4),
  QUANT_PAD        DECIMAL(19,4),
  cVF_PIS          SMALLINT,
  vBC_CRED_PIS     DECIMAL(15,4),
  vBC_DEB_PIS      DECIMAL(15,4),
  pPIS             DECIMAL(9,4),
  vCRED_PIS        DECIMAL(15,4),
  vDEB_PIS         DECIMAL(15,4),
  VL_BC_PIS        DECIMAL(15,4),
  ALIQ_PIS         DECIMAL(15,4),
  VL_PIS           DECIMAL(15,4),
  QTD_BC_PIS       DECIMAL(19,4),
  VL_BC_PIS_ST     DECIMAL(15,4),
  VL_PIS_ST        DECIMAL(15,4),
  cVF_COFINS       SMALLINT,
  vBC_CRED_COFINS  DECIMAL(15,4),
  vBC_DEB_COFINS   DECIMAL(15,4),
  pCOFINS          DECIMAL(9,4),
  vCRED_COFINS     DECIMAL(15,4),
  vDEB_COFINS      DECIMAL(15,4),
  VL_BC_COFINS     DECIMAL(15,4),
  ALIQ_COFINS      DECIMAL(15,4),
  VL_COFINS        DECIMAL(15,4),
  QTD_BC_COFINS    DECIMAL(19,4),
  VL_BC_COFINS_ST  DECIMAL(15,4),
  VL_COFINS_ST     DECIMAL(15,4),
  FCP              CHAR(1),
  VL_FCP_UF_DEST   DECIMAL(15,4),
  VL_ICMS_UF_DEST  DECIMAL(15,4),
  VL_ICMS_UF_REM   DECIMAL(15,4),
  VL_ABAT_NT       DECIMAL(15,4),
  OBSERVACAO       VARCHAR(255),
  SIT_REG          CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_sfrelnota_fiscal (NR_FISCAL, IDpRnf),
  -- One of the program's additions: the stock-movement search sums each item's live book lines
  -- by the item alone, read from the index, instead of reading the whole table for every item.
  KEY ix_sfrelnota_prnf (IDpRnf, SIT_REG, vCONTABIL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The amounts of register C100 of one document, kept by the "Escrita Fiscal" run.
CREATE TABLE fiscal_arqsf_spedf_c100 (
  NR_FISCAL      INT NOT NULL,
  VL_DOC         DECIMAL(15,4),
  VL_DESC        DECIMAL(15,4),
  VL_ABAT_NT     DECIMAL(15,4),
  VL_MERC        DECIMAL(15,4),
  VL_FRT         DECIMAL(15,4),
  VL_SEG         DECIMAL(15,4),
  VL_OUT_DA      DECIMAL(15,4),
  VL_BC_ICMS     DECIMAL(15,4),
  VL_ICMS        DECIMAL(15,4),
  VL_BC_ICMS_ST  DECIMAL(15,4),
  VL_ICMS_ST     DECIMAL(15,4),
  VL_IPI         DECIMAL(15,4),
  VL_PIS         DECIMAL(15,4),
  VL_COFINS      DECIMAL(15,4),
  VL_PIS_ST      DECIMAL(15,4),
  VL_COFINS_ST   DECIMAL(15,4),
  CUS            BIGINT,
  DT_EM          DATE,
  HR_EM          TIME,
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_sfc100_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Register C170 of the fiscal books, one row per item of a document.
CREATE TABLE fiscal_arqsf_relnota_spedf_c170 (
  nAEF             INT,
  NR_FISCAL        INT NOT NULL,
  NUM_ITEM         INT,
  COD_ITEM         VARCHAR(60),
  DESCR_COMPL      VARCHAR(500),
  QTD              DECIMAL(19,4),
  UNID             VARCHAR(10),
  VL_ITEM          DECIMAL(21,10),
  VL_DESC          DECIMAL(15,4),
  IND_MOV          SMALLINT,
  CST_ICMS         VARCHAR(3),
  CFOP             VARCHAR(6),
  COD_NAT          INT,
  VL_BC_ICMS       DECIMAL(15,4),
  ALIQ_ICMS        DECIMAL(9,4),
  VL_ICMS          DECIMAL(15,4),
  VL_BC_ICMS_ST    DECIMAL(15,4),
  ALIQ_ST          DECIMAL(9,4),
  VL_ICMS_ST       DECIMAL(15,4),
  IND_APUR         VARCHAR(2),
  CST_IPI          VARCHAR(3),
  COD_ENQ          VARCHAR(5),
  VL_BC_IPI        DECIMAL(15,4),
  ALIQ_IPI         DECIMAL(9,4),
  VL_IPI           DECIMAL(15,4),
  CST_PIS          VARCHAR(3),
  VL_BC_PIS        DECIMAL(15,4),
  ALIQ_PIS_P       DECIMAL(9,4),
  QUANT_BC_PIS     DECIMAL(19,4),
  ALIQ_PIS         DECIMAL(15,4),
  VL_PIS           DECIMAL(15,4),
  CST_COFINS       VARCHAR(3),
  VL_BC_COFINS     DECIMAL(15,4),
  ALIQ_COFINS_P    DECIMAL(9,4),
  QUANT_BC_COFINS  DECIMAL(19,4),
  ALIQ_COFINS      DECIMAL(15,4),
  VL_COFINS        DECIMAL(15,4),
  COD_CTA          INT,
  VL_ABAT_NT       DECIMAL(15,4),
  VL_OPR           DECIMAL(15,4),
  SIT_REG          CHAR(1) NOT NULL DEFAULT 'E',
  IDpRnf           INT,
  VL_RED_BC        DECIMAL(15,4),
  COD_OBS          VARCHAR(6),
  FCP              CHAR(1),
  VL_FCP_OP        DECIMAL(15,4),
  VL_FCP_ST        DECIMAL(15,4),
  VL_FCP_RET       DECIMAL(15,4),
  -- the EFD staging reads each item of a document by both keys
  KEY ix_sfc170_fiscal (NR_FISCAL, IDpRnf)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Registers C190 (one row per CST, CFOP and rate of a document) and C191 (its FCP amounts).
CREATE TABLE fiscal_arqsf_relnota_spedf_c190 (
  NR_FISCAL      INT NOT NULL,
  nAEF           INT,
  CST_ICMS       VARCHAR(3),
  CFOP           VARCHAR(6),
  ALIQ_ICMS      DECIMAL(9,4),
  VL_OPR         DECIMAL(15,4),
  VL_BC_ICMS     DECIMAL(15,4),
  VL_ICMS        DECIMAL(15,4),
  VL_BC_ICMS_ST  DECIMAL(15,4),
  VL_ICMS_ST     DECIMAL(15,4),
  VL_RED_BC      DECIMAL(15,4),
  VL_IPI         DECIMAL(15,4),
  COD_OBS        VARCHAR(6),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_sfc190_fiscal (NR_FISCAL, nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqsf_relnota_spedf_c191 (
  NR_FISCAL   INT NOT NULL,
  IDpRnf      INT,
  REG         VARCHAR(4),
  VL_FCP_OP   DECIMAL(15,4),
  VL_FCP_ST   DECIMAL(15,4),
  VL_FCP_RET  DECIMAL(15,4),
  KEY ix_sfc191_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Tax summary of a document (one per run, SPS 663) with its credit or debit totals.
CREATE TABLE fiscal_arqsf_imposto (
  nLFI       INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nAEF       INT,
  NR_FISCAL  INT NOT NULL,
  PR_NFSe    INT,
  PSE        INT,
  CUS        BIGINT,
  DT_EM      DATE,
  HR_EM      TIME,
  SPS        INT,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_sfimposto_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqsf_imposto_entrada (
  nLFI                INT NOT NULL,
  IDtFE               SMALLINT,
  vTotContabil        DECIMAL(15,4),
  vTotBC_CRED_ICMS    DECIMAL(15,4),
  vTotCRED_ICMS       DECIMAL(15,4),
  vTotCRED_ICMS_OP    DECIMAL(15,4),
  vTotCRED_ICMS_SN    DECIMAL(15,4),
  vTotBC_CRED_IPI     DECIMAL(15,4),
  vTotCRED_IPI        DECIMAL(15,4),
  vTotBC_CRED_PIS     DECIMAL(15,4),
  vTotCRED_PIS        DECIMAL(15,4),
  vTotBC_CRED_COFINS  DECIMAL(15,4),
  vTotCRED_COFINS     DECIMAL(15,4),
  SIT_REG             CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_sfimpent_lfi (nLFI)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqsf_imposto_saida (
  nLFI               INT NOT NULL,
  IDtFs              SMALLINT,
  vTotContabil       DECIMAL(15,4),
  vTotBC_DEB_ICMS    DECIMAL(15,4),
  vTotDEB_ICMS       DECIMAL(15,4),
  vTotDEB_ICMS_OP    DECIMAL(15,4),
  vTotDEB_ICMS_SN    DECIMAL(15,4),
  vTotBC_DEB_IPI     DECIMAL(15,4),
  vTotDEB_IPI        DECIMAL(15,4),
  vTotBC_DEB_PIS     DECIMAL(15,4),
  vTotDEB_PIS        DECIMAL(15,4),
  vTotBC_DEB_COFINS  DECIMAL(15,4),
  vTotDEB_COFINS     DECIMAL(15,4),
  SIT_REG            CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_sfimpsai_lfi (nLFI)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Stock movement of a document: header, one row per item, the booked stock per item code and
-- the link of each booking to its movement.
CREATE TABLE fiscal_arqsf_mvestq (
  nMvEstq       INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MvEstq        SMALLINT,
  IDtMvEstq     SMALLINT,
  nAEF          INT,
  NR_FISCAL     INT,
  NR_DF         BIGINT,
  DT_DF         DATE,
  PARTICIPANTE  VARCHAR(150),
  CUS           BIGINT,
  DT_EM         DATE,
  HR_EM         TIME,
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E',
  DT_LDF        DATE,
  KEY ix_mvestq_fiscal (NR_FISCAL, SIT_REG),
  KEY ix_mvestq_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqsf_mvestq_arqpedido (
  IDpMvEstq   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nMvEstq     INT,
  IDpRNF      INT,
  CODPROD     INT,
  QTDE        DECIMAL(19,4),
  IDpEstq     INT,
  QTD_ENTROU  DECIMAL(19,4),
  QTD_SAIU    DECIMAL(19,4),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_mvestqped_mv (nMvEstq)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqsf_estoque_escriturado (
  idpEstq     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  REG         VARCHAR(4),
  COD_ITEM    VARCHAR(60),
  QTD         DECIMAL(19,4),
  IND_EST     VARCHAR(1),
  COD_PART    VARCHAR(60),
  CODPROD     INT,
  QTD_ENTROU  DECIMAL(19,4),
  QTD_SAIU    DECIMAL(19,4),
  QTD_ATUAL   DECIMAL(19,4),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_estesc_item (COD_ITEM, SIT_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- IND_LANC_ESTQ, this program's own: what the booking did to its booked-stock row (0 nothing booked,
-- 1 created it, 2 went out of it, 3 went out of a row whose QTD_ATUAL was Null), so that the period
-- rebuild can take it back out exactly; Null where the link was written without it.
CREATE TABLE fiscal_arqsf_estoque_escriturado_mvestq (
  IDpEstq        INT,
  nMvEstq        INT,
  QTD_ENTROU     DECIMAL(19,4),
  QTD_SAIU       DECIMAL(19,4),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  IND_LANC_ESTQ  TINYINT NULL,
  KEY ix_estescmv_mv (nMvEstq),
  KEY ix_estescmv_estq (IDpEstq)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Login accounts: one per user, with the permission flag of this program (P_SPED) and the date of
-- the last password change. ACESSO holds the salted Argon2id hash of the password.
CREATE TABLE SISINI_ACESSO (
  IDACESSO  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CUS       BIGINT NOT NULL,
  USUARIO   VARCHAR(20),
  ACESSO    VARCHAR(255),
  P_SPED    CHAR(1),
  NA_SHA    SMALLINT,
  DT_ATUA   DATE,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_acesso_usuario (USUARIO, SIT_REG),
  KEY ix_acesso_cus (CUS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Employees' sectors, and the company's sectors and departments.
CREATE TABLE SIS_RS_FUNCIONARIO_SETOR (
  IDFSETOR  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cRS       INT NOT NULL,
  SETOR     INT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_fsetor_rs (cRS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE sis_rs_empresa_diretoria_depto_setor (
  SETOR       INT NOT NULL PRIMARY KEY,
  DOE         INT,
  NOME_SETOR  VARCHAR(100),
  cSetor      INT,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE sis_rs_empresa_diretoria_depto (
  DOE         INT NOT NULL PRIMARY KEY,
  NOME_DEPTO  VARCHAR(100),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Workstation rules: use types, modules, action permissions and the admitted users, departments
-- and sectors of each workstation.
CREATE TABLE veldrano_computador_idtipo (
  IDtCUVEL  SMALLINT NOT NULL PRIMARY KEY,
  TIPO_USO  VARCHAR(60),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE VELDRANO_COMPUTADOR_MODULO (
  cCUVEL   BIGINT NOT NULL PRIMARY KEY,
  CMS01    INT, CMS02 INT, CMS03 INT, CMS04 INT, CMS05 INT, CMS06 INT, CMS07 INT, CMS08 INT,
  CMS09    INT, CMS10 INT, CMS11 INT, CMS12 INT, CMS13 INT, CMS14 INT, CMS15 INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE VELDRANO_COMPUTADOR_PERMISSAO (
  cCUVEL     BIGINT NOT NULL PRIMARY KEY,
  INCLUIR    CHAR(1),
  EDITAR     CHAR(1),
  EXCLUIR    CHAR(1),
  CONSULTAR  CHAR(1),
  ESTORNAR   CHAR(1),
  FIN        CHAR(1),
  FIN_OP     CHAR(1),
  FIN_CST    CHAR(1),
  FIN_AT     CHAR(1),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE VELDRANO_COMPUTADOR_PERMISSAO_USUARIO (
  IDPERMUSU  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cCUVEL     BIGINT NOT NULL,
  CUS        BIGINT,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_permusu_cuvel (cCUVEL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE VELDRANO_COMPUTADOR_PERMISSAO_DEPTO (
  IDPERMDEPTO  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cCUVEL       BIGINT NOT NULL,
  DOE          INT,
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_permdepto_cuvel (cCUVEL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE VELDRANO_COMPUTADOR_PERMISSAO_DEPTO_SETOR (
  IDPERMSETOR  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cCUVEL       BIGINT NOT NULL,
  SETOR        INT,
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_permsetor_cuvel (cCUVEL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The installation's update source, and the updates staged on each workstation.
CREATE TABLE veldrano18_atversao (
  IDATVERSAO  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ORIGEM      VARCHAR(255),
  DESTINO     VARCHAR(255),
  TipoAT      VARCHAR(20),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE veldrano_computador_atversao (
  IDCOMPATVERSAO  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cCUVEL          BIGINT,
  CMS             INT,
  MAIOR           INT,
  MENOR           INT,
  REV             INT,
  CF_ATUA         BIGINT,
  DT_ATUA         DATE,
  HR_ATUA         TIME,
  SIT_REG         CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_compatversao (cCUVEL, CMS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The installation record and the installation's registration, with the company's record
-- (SIS_RS_EMPRESA) and the country, currency and language they name.
CREATE TABLE VELDRANO_INFOSISTEMA (
  IDINFO      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cRSS        INT NOT NULL,
  CE          INT,
  MS          CHAR(1),
  REDE        CHAR(1),
  MENSAGER    VARCHAR(255),
  SIT_MESGER  CHAR(1),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_info_rss (cRSS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE VELDRANO_REGCLI (
  cRSS        INT NOT NULL PRIMARY KEY,
  EMPRESA     VARCHAR(150),
  SUPERVISOR  VARCHAR(100),
  cPAIS       INT,
  cMO         INT,
  cIDIOMA     INT,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ZTR_PAIS (
  cPAIS    INT NOT NULL PRIMARY KEY,
  PAIS     VARCHAR(60),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ZTR_MOEDA (
  cMOEDA   INT NOT NULL PRIMARY KEY,
  MOEDA    VARCHAR(60),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ZTR_IDIOMA (
  cIDIOMA  INT NOT NULL PRIMARY KEY,
  IDIOMA   VARCHAR(60),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Support tickets (RCFI) and their types.
CREATE TABLE veldrano_rcfi_idtipo (
  IDtRCFI    INT NOT NULL PRIMARY KEY,
  TIPO_RCFI  VARCHAR(60),
  SEL_USER   CHAR(1),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE VELDRANO_RCFI (
  RCFI           INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDtRCFI        INT,
  CMS            INT,
  CFS            INT,
  PSE            INT,
  PRI            VARCHAR(10),
  TITULO_RCFI    VARCHAR(60),
  DETALHE_RCFI   VARCHAR(255),
  CUS            BIGINT,
  DT_EM          DATE,
  HR_EM          TIME,
  SPS            INT,
  pTecSis        INT,
  sTecSis        INT,
  jRCFI          INT,
  DT_FIM         DATE,
  SOLUCAO        VARCHAR(255),
  DESENVOLVEDOR  VARCHAR(255),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_rcfi_user (CUS, SIT_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The book header of a fiscal document: one live row per NR_FISCAL beside its FISCAL_ARQLF row.
-- NUM_DOC is the nine-digit document number and DT_DOC the date as ddmmyyyy, the SPED forms.
CREATE TABLE fiscal_arqsf (
  IDARQSF    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL  INT NOT NULL,
  IDtTLF     INT,
  NUM_DOC    VARCHAR(9),
  DT_DOC     CHAR(8),
  CHV_NFE    VARCHAR(44),
  IDtAFI     SMALLINT,
  DT_E_S     DATE,
  CUS        BIGINT,
  DT_EM      DATE,
  HR_EM      TIME,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_arqsf_fiscal (NR_FISCAL, SIT_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Code tables of the fiscal books: book-entry type, its subtypes, the specific operations and
-- their types, document models and situations, NF-e directions.
CREATE TABLE fiscalztr_tldf (
  TLDF     SMALLINT NOT NULL PRIMARY KEY,
  LDF      VARCHAR(100),
  Estq_E   CHAR(1),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_tlf_idtipo (
  IDtTLF    INT NOT NULL PRIMARY KEY,
  Tipo_TLF  VARCHAR(100),
  TLDF      SMALLINT,
  Estq_E    CHAR(1),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  IDF_EM SMALLINT,
  tpNF SMALLINT,
  KEY ix_tlf_tldf (TLDF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_ofe_idtipo (
  IDtOFE    INT NOT NULL PRIMARY KEY,
  TIPO_OFE  VARCHAR(100),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_ofe (
  OFE                  INT NOT NULL PRIMARY KEY,
  IDtOFE               INT,
  OPERACAO_ESPECIFICA  VARCHAR(150),
  SIT_REG              CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_ofe_tipo (IDtOFE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_modelodocfiscal (
  IDmDF          SMALLINT NOT NULL PRIMARY KEY,
  mDF            VARCHAR(4),
  MODELO_FISCAL  VARCHAR(100),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  SEL CHAR(1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_sitdf (
  IDsitDF   SMALLINT NOT NULL PRIMARY KEY,
  SITUACAO  VARCHAR(100),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_nfe_tpnf (
  tpNF     SMALLINT NOT NULL PRIMARY KEY,
  Tipo_NF  VARCHAR(20),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The CST codes of an item's taxes, by their keys.
CREATE TABLE fiscalztr_cst_icms (
  IDcstICMS  INT NOT NULL PRIMARY KEY,
  CST_ICMS   VARCHAR(4),
  NOME_CSTICMS  VARCHAR(150),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_cst_ipi (
  IDcstIPI  INT NOT NULL PRIMARY KEY,
  CST_IPI   VARCHAR(4),
  NOME_CSTIPI  VARCHAR(150),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_cst_pis (
  IDcstPIS  INT NOT NULL PRIMARY KEY,
  CST_PIS   VARCHAR(4),
  NOME_CSTPIS  VARCHAR(150),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_cst_cofins (
  IDcstCOFINS  INT NOT NULL PRIMARY KEY,
  CST_COFINS   VARCHAR(4),
  NOME_CSTCOFINS  VARCHAR(150),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The SPED item type of a product.
CREATE TABLE fiscalztr_sped_tipoitem (
  IdTITEN  INT NOT NULL PRIMARY KEY,
  TITEN    VARCHAR(4),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  TIPO_ITEM  VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_PRODUTO (
  CODPROD  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IdTITEN  INT,
  CODIGO   VARCHAR(60),
  NOME_PRODUTO  VARCHAR(120),
  cPosse   CHAR(1),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  IDuTRIB BIGINT,
  TC CHAR(1),
  cFABR BIGINT,
  cMAR BIGINT,
  cMODE BIGINT,
  NCM VARCHAR(10),
  IduCOM BIGINT,
  COD_ITEM VARCHAR(60),
  GENERO VARCHAR(2),
  ALIQ_ICMS DECIMAL(7,2),
  CNPJ_POSSE VARCHAR(14),
  cSetor INT,
  EXTIPI VARCHAR(3),
  CEST VARCHAR(7),
  cEan VARCHAR(14),
  cEanTrib VARCHAR(14),
  orig SMALLINT,
  KEY ix_produto_nome (NOME_PRODUTO),
  KEY ix_produto_codigo (CODIGO),
  KEY ix_produto_marca (cMAR),
  KEY ix_produto_fabr (cFABR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The ICMS assessment totals of a period, kept by the bookkeeping application.
CREATE TABLE fiscal_arqlf_sped_e110 (
  IDe110              BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nAEF                INT,
  VL_TOT_DEBITOS      DECIMAL(15,2),
  VL_AJ_DEBITOS       DECIMAL(15,2),
  VL_TOT_AJ_DEBITOS   DECIMAL(15,2),
  VL_ESTORNOS_CRED    DECIMAL(15,2),
  VL_TOT_CREDITOS     DECIMAL(15,2),
  VL_AJ_CREDITOS      DECIMAL(15,2),
  VL_TOT_AJ_CREDITOS  DECIMAL(15,2),
  SIT_REG             CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_sped_e110_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The stock sources of the bookkept stock: stock for sale (one row per unit) and the stock
-- received for repair and the packaging stock (one relation line per unit of a goods receipt).
CREATE TABLE sped_estoque_VDA (
  IDestq   BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CODIGO   VARCHAR(60),
  cPosse   CHAR(1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_lfrelestqserv (
  IDrelestq  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RMR        INT,
  CODPROD    INT,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_relestqserv_rmr (RMR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_lfrelestqembalagem (
  IDrelestq  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RMR        INT,
  CODPROD    INT,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_relestqembalagem_rmr (RMR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The purchase behind a goods-receipt protocol, with its stock type.
CREATE TABLE COMPRA (
  IDCOMPRA  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RMR       INT,
  TE        SMALLINT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  nCPRA       BIGINT,
  IDtAQMerc   SMALLINT,
  NR_DESPESA  BIGINT,
  KEY ix_compra_rmr (RMR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Cadastre kinds of a party (3 head office, 4 branch ...); "FILIAL" marks a branch.
CREATE TABLE SIS_RS_IDCADASTRO (
  IDcRS     SMALLINT NOT NULL PRIMARY KEY,
  CADASTRO  VARCHAR(60),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Issuer kinds of a document (IDF_EM: 0 own issue, 1 issued by others) and NF-e purposes.
CREATE TABLE fiscalztr_idf_em (
  IDF_EM               SMALLINT NOT NULL PRIMARY KEY,
  IDENTIFICAO_EMISSOR  VARCHAR(100),
  SIT_REG              CHAR(1) NOT NULL DEFAULT 'E',
  TLDF_E               CHAR(1),
  TLDF_S               CHAR(1),
  TLDF_I               CHAR(1),
  TLDF_C               CHAR(1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_nfe_finalidade (
  finNFe       SMALLINT NOT NULL PRIMARY KEY,
  NOME_FINNFe  VARCHAR(100),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The direction texts of the book-line grid (tpNF of a document).
CREATE TABLE fiscalztr_tpnf (
  tpNF     SMALLINT NOT NULL PRIMARY KEY,
  TIPO_NF  VARCHAR(100),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Block 0 sources of the EFD ICMS/IPI file.
-- The participants of the documents (FISCAL_ARQLF.cPART) as the file names them, and their changes.
CREATE TABLE sis_rs_participante (
  IDpart    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cPart     VARCHAR(60) NOT NULL,
  COD_PART  VARCHAR(60),
  NOME      VARCHAR(100),
  COD_PAIS  VARCHAR(5),
  CNPJ      VARCHAR(14),
  CPF       VARCHAR(11),
  IE        VARCHAR(14),
  COD_MUN   VARCHAR(7),
  SUFRAMA   VARCHAR(9),
  `END`     VARCHAR(60),
  NUM       VARCHAR(10),
  COMPL     VARCHAR(60),
  BAIRRO    VARCHAR(60),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_participante_cpart (cPart)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE sis_rs_participante_alterado (
  IDalt     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cPart     VARCHAR(60),
  DT_ALT    DATE,
  NR_CAMPO  VARCHAR(2),
  CONT_ANT  VARCHAR(100),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_participante_alterado_cpart (cPart)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The company's registrations as substitute taxpayer in other states.
CREATE TABLE sis_rs_empresa_fiscal_st (
  IDst     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cRS      INT NOT NULL,
  UF_ST    CHAR(2),
  IE_ST    VARCHAR(20),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_empresa_fiscal_st_crs (cRS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A document's additional data and the register of complementary-information codes.
CREATE TABLE fiscal_arqlf_dadosad (
  IDdad      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL  INT NOT NULL,
  cDAF       VARCHAR(6),
  infAdCpl   VARCHAR(2000),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  infAdFisco VARCHAR(2000),
  nDarRef INT,
  KEY ix_dadosad_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_rf_dadosad_fisco (
  cDAF           VARCHAR(6) NOT NULL PRIMARY KEY,
  DADOS_ADFISCO  VARCHAR(500),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  nPRC_FISCAL INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The processes referred to by a complementary-information code, and the collection documents
-- referred to by a document's additional data.
CREATE TABLE fiscal_rf_dadosad_fisco_ref_prc (
  IDprc        INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nPRC_FISCAL  INT NOT NULL,
  NUM_PRC      VARCHAR(60),
  IND_PRC      CHAR(1),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_refprc_prc (nPRC_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_dadosad_doc_arrecadacao (
  IDda     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nDarRef  INT NOT NULL,
  COD_DA   CHAR(1),
  UF       CHAR(2),
  NUM_DA   VARCHAR(60),
  COD_AUT  VARCHAR(60),
  VL_DA    DECIMAL(15,4),
  DT_VCTO  DATE,
  DT_PGTO  DATE,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_docarrec_ref (nDarRef)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The documents a document refers to (NF-e, NF, producer's note, CT-e, fiscal cash register, SAT).
CREATE TABLE fiscal_arqlf_referencia (
  IDref       INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL   INT NOT NULL,
  Tipo_RefDF  VARCHAR(10),
  IDoper      SMALLINT,
  IDF_EM      SMALLINT,
  cPART       VARCHAR(60),
  mDF         VARCHAR(2),
  serie       VARCHAR(4),
  SubSerie    VARCHAR(3),
  NUM_DOC     INT,
  DT_DOC      DATE,
  CHAVE       VARCHAR(44),
  cDV         SMALLINT,
  cNF         VARCHAR(8),
  ECF_FAB     VARCHAR(21),
  nECF        INT,
  nCOO        INT,
  NR_SAT      VARCHAR(9),
  nCFe        INT,
  ITEM        INT,
  cUF         SMALLINT,
  AAMM        VARCHAR(4),
  CNPJ        VARCHAR(14),
  nNF         INT,
  IE          VARCHAR(20),
  CPF         VARCHAR(11),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_referencia_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Places of collection and delivery of a transport, and a document's import declarations.
CREATE TABLE fiscal_arqlf_transp_outroslocais (
  IDlocal    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDTransp   INT NOT NULL,
  cMTransp   SMALLINT,
  CNPJ_COL   VARCHAR(14),
  IE_COL     VARCHAR(14),
  CPF_COL    VARCHAR(11),
  cMUN_COL   INT,
  CNPJ_ENTG  VARCHAR(14),
  IE_ENTG    VARCHAR(14),
  CPF_ENTG   VARCHAR(11),
  cMUN_ENTG  INT,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_outroslocais_transp (IDTransp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_import (
  IDimport        INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL       INT NOT NULL,
  nDimport        VARCHAR(15),
  cDImport        SMALLINT,
  nDraw           VARCHAR(20),
  vPis_Import     DECIMAL(15,4),
  vCofins_Import  DECIMAL(15,4),
  vTotIImport     DECIMAL(15,4),
  SIT_REG         CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_import_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- An item's SPED data: information code, IPI period, the books' CFOP, ICMS rate, movement.
CREATE TABLE fiscal_arqlf_relnota_sped_itens (
  IDpRnf        INT NOT NULL PRIMARY KEY,
  COD_INF_ITEM  VARCHAR(60),
  IND_APUR      CHAR(1),
  CFOP_E        VARCHAR(6),
  pAlqICMS      DECIMAL(9,4),
  IND_MOV       SMALLINT,
  pIPI          DECIMAL(9,4),
  pPIS          DECIMAL(9,4),
  pCOFINS       DECIMAL(9,4),
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The SPED complements of documents and items that the company's other applications keep, one
-- row per occurrence of the record, selected by period and row state.
CREATE TABLE fiscal_arqlf_relnota_sped_c101 (
  IDreg            INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL        INT,
  IDpRnf           INT,
  nAEF             INT,
  vTotFCPUF_Dest   DECIMAL(15,4),
  vTotICMSUF_Dest  DECIMAL(15,4),
  vTotICMSUF_Rem   DECIMAL(15,4),
  SIT_REG          CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_c101_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_relnota_sped_c105 (
  IDreg      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL  INT,
  IDpRnf     INT,
  nAEF       INT,
  OPER       SMALLINT,
  UF         CHAR(2),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_c105_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_relnota_sped_c130 (
  IDreg        INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL    INT,
  IDpRnf       INT,
  nAEF         INT,
  VL_SERV_NT   DECIMAL(15,4),
  VL_BC_ISSQN  DECIMAL(15,4),
  VL_ISSQN     DECIMAL(15,4),
  VL_BC_IRRF   DECIMAL(15,4),
  `VL_ IRRF`   DECIMAL(15,4),
  VL_BC_PREV   DECIMAL(15,4),
  VL_PREV      DECIMAL(15,4),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_c130_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_relnota_sped_c140 (
  IDreg      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL  INT,
  IDpRnf     INT,
  nAEF       INT,
  IND_EMIT   CHAR(1),
  IND_TIT    VARCHAR(2),
  DESC_TIT   VARCHAR(255),
  NUM_TIT    VARCHAR(60),
  QTD_PARC   INT,
  VL_TIT     DECIMAL(15,4),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_c140_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_relnota_sped_c141 (
  IDreg      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL  INT,
  IDpRnf     INT,
  nAEF       INT,
  NUM_PARC   INT,
  DT_VCTO    DATE,
  VL_PARC    DECIMAL(15,4),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_c141_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_sped_c160 (
  IDreg      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL  INT,
  IDpRnf     INT,
  nAEF       INT,
  COD_PART   VARCHAR(60),
  VEIC_ID    VARCHAR(7),
  PESO_BRT   DECIMAL(15,4),
  PESO_LIQ   DECIMAL(15,4),
  UF_ID      CHAR(2),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_c160_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_sped_c165 (
  IDreg      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL  INT,
  IDpRnf     INT,
  nAEF       INT,
  COD_PART   VARCHAR(60),
  VEIC_ID    VARCHAR(7),
  COD_AUT    VARCHAR(60),
  NR_PASSE   VARCHAR(60),
  HORA       VARCHAR(6),
  TEMPER     DECIMAL(9,1),
  QTD_VOL    INT,
  PESO_BRT   DECIMAL(15,4),
  PESO_LIQ   DECIMAL(15,4),
  NOM_MOT    VARCHAR(60),
  CPF_MOT    VARCHAR(11),
  UF_ID      CHAR(2),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_c165_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_relnota_sped_c176 (
  IDreg                         INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDpRNF                        INT,
  nAEF                          INT,
  COD_MOD_ULT_E                 VARCHAR(2),
  NUM_DOC_ULT_E                 INT,
  SER_ULT_E                     VARCHAR(3),
  DT_ULT_E                      DATE,
  COD_PART_ULT_E                VARCHAR(60),
  QUANT_ULT_E                   DECIMAL(19,4),
  VL_UNIT_ULT_E                 DECIMAL(19,4),
  VL_UNIT_BC_ST                 DECIMAL(19,4),
  CHAVE_NFE_ULT_E               VARCHAR(44),
  NUM_ITEM_ULT_E                INT,
  VL_UNIT_BC_ICMS_ULT_E         DECIMAL(19,4),
  ALIQ_ICMS_ULT_E               DECIMAL(9,4),
  VL_UNIT_LIMITE_BC_ICMS_ULT_E  DECIMAL(19,4),
  VL_UNIT_ICMS_ULT_E            DECIMAL(19,4),
  ALIQ_ST_ULT_E                 DECIMAL(9,4),
  VL_UNIT_RES                   DECIMAL(19,4),
  COD_RESP_RET                  CHAR(1),
  COD_MOT_RES                   CHAR(1),
  CHAVE_NFE_RET                 VARCHAR(44),
  COD_PART_NFE_RET              VARCHAR(60),
  SER_NFE_RET                   VARCHAR(3),
  NUM_NFE_RET                   INT,
  ITEM_NFE_RET                  INT,
  COD_DA                        CHAR(1),
  NUM_DA                        VARCHAR(60),
  VL_UNIT_RES_FCP_ST            DECIMAL(19,4),
  SIT_REG                       CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_c176_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_sped_c179 (
  IDreg            INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL        INT,
  IDpRnf           INT,
  nAEF             INT,
  BC_ST_ORIG_DEST  DECIMAL(15,4),
  ICMS_ST_REP      DECIMAL(15,4),
  vICMSST_COMPL    DECIMAL(15,4),
  vBCSTRet         DECIMAL(15,4),
  vICMSSTRet       DECIMAL(15,4),
  SIT_REG          CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_c179_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The analytic rows of the fiscal books (C190, with the FCP amounts of C191), kept by the
-- company's other applications.
CREATE TABLE fiscal_arqscritafiscal_relnota_sped_c170 (
  IDreg          INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL      INT,
  IDpRnf         INT,
  nAEF           INT,
  IDmDF          VARCHAR(2),
  CST_ICMS       VARCHAR(3),
  CFOP           VARCHAR(6),
  ALIQ_ICMS      DECIMAL(9,4),
  VL_OPR         DECIMAL(15,4),
  VL_BC_ICMS     DECIMAL(15,4),
  VL_ICMS        DECIMAL(15,4),
  VL_BC_ICMS_ST  DECIMAL(15,4),
  VL_ICMS_ST     DECIMAL(15,4),
  VL_RED_BC      DECIMAL(15,4),
  VL_IPI         DECIMAL(15,4),
  COD_OBS        VARCHAR(6),
  FCP            CHAR(1),
  VL_FCP_OP      DECIMAL(15,4),
  VL_FCP_ST      DECIMAL(15,4),
  VL_FCP_RET     DECIMAL(15,4),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_escritafiscal_c170_aef (nAEF, NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Observations of a document's entry and the adjustments that derive from it.
CREATE TABLE fiscal_arqlf_sped_c195 (
  IDreg      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL  INT NOT NULL,
  IDpRnf     INT,
  COD_OBS    VARCHAR(6),
  TXT_COMPL  VARCHAR(2000),
  KEY ix_c195_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_sped_c197 (
  IDreg           INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL       INT NOT NULL,
  IDpRnf          INT,
  COD_AJ          VARCHAR(10),
  DESCR_COMPL_AJ  VARCHAR(2000),
  COD_ITEM        VARCHAR(60),
  VL_BC_ICMS      DECIMAL(15,4),
  ALIQ_ICMS       DECIMAL(9,4),
  VL_ICMS         DECIMAL(15,4),
  VL_OUTROS       DECIMAL(15,4),
  KEY ix_c197_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The chart of accounts and the cost centres.
CREATE TABLE contab_plano_contas (
  IDcta       INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DT_ALT      DATE,
  COD_NAT_CC  VARCHAR(2),
  IND_CTA     CHAR(1),
  NIVEL       INT,
  COD_CTA     VARCHAR(60),
  NOME_CTA    VARCHAR(60),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE contab_plano_contas_cc (
  IDccus    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DT_ALT    DATE,
  COD_CCUS  VARCHAR(60),
  CCUS      VARCHAR(60),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A product's former codes, specific consumption, service code and fuel code.
CREATE TABLE sis_produto_altcodigo (
  IDalt           INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CODPROD         INT NOT NULL,
  COD_ANT_ITEM    VARCHAR(60),
  DESCR_ANT_ITEM  VARCHAR(150),
  DT_INI          DATE,
  DT_FIN          DATE,
  SIT_REG         CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_altcodigo_prod (CODPROD)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE sis_produto_estoque_csmoespecifico (
  IDcsmo    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CODPROD   INT NOT NULL,
  QTD_COMP  DECIMAL(19,6),
  pPERDA    DECIMAL(9,4),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_csmo_prod (CODPROD)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE sis_produto_servico (
  IDserv   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CODPROD  INT NOT NULL,
  COD_LST  VARCHAR(5),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_servico_prod (CODPROD)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE sis_produto_codcombustivel (
  IDcomb    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  COD_ITEM  VARCHAR(60),
  COD_COMB  VARCHAR(9),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_codcombustivel_item (COD_ITEM)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Taxable units and their conversions; a product's taxable unit, an item line's SPED item type
-- and unit. A conversion row says how many of the unit IDuTRIB (a product's stock unit) one
-- UNID_CONV (a unit as item lines carry it in uTRIB) holds: FCUN.
CREATE TABLE fiscalztr_unidade_tributaria (
  IduTrib           BIGINT NOT NULL PRIMARY KEY,
  uTRIB             VARCHAR(6),
  NOME_uTRIBUTARIA  VARCHAR(100),
  SIT_REG           CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_unidade_conversao (
  IDuConv   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDuTRIB   INT NOT NULL,
  UNID_CONV VARCHAR(6),
  FCUN      DECIMAL(19,6),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_unidade_conversao_utrib (IDuTRIB)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Address look-ups: a postal code names its street and neighbourhood; the neighbourhood its region
-- and city; the city its state, and the state its country.
CREATE TABLE ZTR_CEP (
  IDcep     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CEP       VARCHAR(9),
  ENDERECO  VARCHAR(150),
  CLG       INT,
  cBAIRRO   INT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_cep_cep (CEP)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ZTR_COMPLEMENTO (
  CCE       INT NOT NULL PRIMARY KEY,
  NOME_CCE  VARCHAR(60),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ZTR_LOGRADOURO (
  CLG         INT NOT NULL PRIMARY KEY,
  LOGRADOURO  VARCHAR(60),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ZTR_BAIRRO (
  cBAIRRO  INT NOT NULL PRIMARY KEY,
  BAIRRO   VARCHAR(60),
  cREGIAO  INT,
  cMun     INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ZTR_REGIAO (
  cREGIAO  INT NOT NULL PRIMARY KEY,
  REGIAO   VARCHAR(60),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ZTR_CIDADE (
  cMun     INT NOT NULL PRIMARY KEY,
  CIDADE   VARCHAR(60),
  cUF      INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ztr_cidade_ddd (
  cMun     INT NOT NULL PRIMARY KEY,
  DDD      VARCHAR(3),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ZTR_UF (
  cUF      INT NOT NULL PRIMARY KEY,
  UF       CHAR(2),
  ESTADO   VARCHAR(60),
  cPAIS    INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The header row of each EFD ICMS/IPI generation: one per staging run and one per text file, a
-- copy of what the generation screen showed. The period's dates are kept as dd/mm/yyyy texts.
CREATE TABLE fiscal_sped (
  nSped         BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nAEF          BIGINT,
  COD_VER       VARCHAR(10),
  COD_FIN       VARCHAR(1),
  DT_INI        VARCHAR(10),
  DT_FIN        VARCHAR(10),
  RAZAO_SOCIAL  VARCHAR(150),
  CNPJ          VARCHAR(18),
  CPF           VARCHAR(14),
  UF            CHAR(2),
  IE            VARCHAR(20),
  COD_MUN       VARCHAR(7),
  IM            VARCHAR(20),
  SUFRAMA       VARCHAR(20),
  IND_PERFIL    VARCHAR(1),
  IND_ATIV      VARCHAR(1),
  FANTASIA      VARCHAR(150),
  CEP           VARCHAR(9),
  `END`         VARCHAR(150),
  NUM           VARCHAR(20),
  COMPL         VARCHAR(60),
  BAIRRO        VARCHAR(60),
  FONE          VARCHAR(20),
  FAX           VARCHAR(20),
  EMAIL         VARCHAR(100),
  UF_ST         CHAR(2),
  IE_ST         VARCHAR(20),
  CONTADOR      VARCHAR(150),
  CPF_C         VARCHAR(14),
  CRC           VARCHAR(20),
  CNPJ_C        VARCHAR(18),
  CEP_C         VARCHAR(9),
  END_C         VARCHAR(150),
  NUM_C         VARCHAR(20),
  COMPL_C       VARCHAR(60),
  BAIRRO_C      VARCHAR(60),
  FONE_C        VARCHAR(20),
  FAX_C         VARCHAR(20),
  EMAIL_C       VARCHAR(100),
  COD_MUN_C     VARCHAR(7),
  CUS           BIGINT,
  DT_EM         DATE,
  HR_EM         VARCHAR(8),
  SPS           INT,
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_sped_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Which release's additions each of the installation's databases holds, one row per release as
-- the installation step (veldrano18-instalar) brought it: a later release tells an older database
-- from a newer one by it and runs its changes that are not plain additions once, in order.
CREATE TABLE veldrano_instalacao_versao (
  BANCO          VARCHAR(30) NOT NULL,
  VERSAO         INT NOT NULL,
  DT_INSTALACAO  DATETIME NOT NULL,
  PRIMARY KEY (BANCO, VERSAO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Who prepared the staging tables of a staging database last: the workstation, the period, when,
-- and whether that preparation ran to its end. "Gerar TXT" writes only the staging of its own
-- workstation and period. One row per staging database.
CREATE TABLE fiscal_sped_geracao (
  BANCO_SPED  VARCHAR(64) NOT NULL PRIMARY KEY,
  nGERACAO    BIGINT NOT NULL,
  COMPUTADOR  VARCHAR(60),
  nAEF        BIGINT,
  CUS         BIGINT,
  DT_GERACAO  DATE,
  HR_GERACAO  VARCHAR(8),
  COMPLETA    CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The assessment (E110) of each period as "Gerar TXT" last wrote it into a file, one row per period:
-- the next period's E110 takes its credit to carry forward (VL_SLD_CREDOR_TRANSPORTAR) as its
-- VL_SLD_CREDOR_ANT.
CREATE TABLE fiscal_sped_e110 (
  nAEF                       BIGINT NOT NULL PRIMARY KEY,
  DT_INI                     DATE NOT NULL,
  DT_FIN                     DATE NOT NULL,
  VL_TOT_DEBITOS             DECIMAL(19,2),
  VL_AJ_DEBITOS              DECIMAL(19,2),
  VL_TOT_AJ_DEBITOS          DECIMAL(19,2),
  VL_ESTORNOS_CRED           DECIMAL(19,2),
  VL_TOT_CREDITOS            DECIMAL(19,2),
  VL_AJ_CREDITOS             DECIMAL(19,2),
  VL_TOT_AJ_CREDITOS         DECIMAL(19,2),
  VL_ESTORNOS_DEB            DECIMAL(19,2),
  VL_SLD_CREDOR_ANT          DECIMAL(19,2),
  VL_SLD_APURADO             DECIMAL(19,2),
  VL_TOT_DED                 DECIMAL(19,2),
  VL_ICMS_RECOLHER           DECIMAL(19,2),
  VL_SLD_CREDOR_TRANSPORTAR  DECIMAL(19,2),
  DEB_ESP                    DECIMAL(19,2),
  CUS                        BIGINT,
  DT_GERACAO                 DATE,
  HR_GERACAO                 VARCHAR(8),
  KEY ix_sped_e110_fin (DT_FIN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A product's stock record (EV: it belongs to stock type 1) and its quantities.
CREATE TABLE SIS_PRODUTO_ESTOQUE (
  CODPROD     BIGINT NOT NULL PRIMARY KEY,
  EV          CHAR(1),
  CPE         BIGINT,
  CTIT        BIGINT,
  cGRP        BIGINT,
  cCATEG      BIGINT,
  PARTNUMBER  VARCHAR(60),
  CG          BIGINT,
  SPE         BIGINT,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_produto_estoque_pn (PARTNUMBER)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_PRODUTO_ESTOQUE_QTDE (
  CODPROD    BIGINT NOT NULL PRIMARY KEY,
  QTD_EV     DECIMAL(18,4),
  QTD_ATUAL  DECIMAL(18,4),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The classifications of the product consultation's lists.
CREATE TABLE sis_produto_estoque_cad_categoria (
  cCATEG     BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CATEGORIA  VARCHAR(100),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_PRODUTO_ESTOQUE_CAD_TITULO (
  cTIT         BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NOME_TITULO  VARCHAR(100),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_PRODUTO_ESTOQUE_CAD_GRUPO (
  cGRP        BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NOME_GRUPO  VARCHAR(100),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_PRODUTO_FABR (
  cFABR       BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  FABRICANTE  VARCHAR(100),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_PRODUTO_FABR_MARCA (
  cMAR     BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MARCA    VARCHAR(100),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_PRODUTO_FABR_MARCA_MODE (
  cMODE        BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NOME_MODELO  VARCHAR(100),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE sis_produto_servico_modelo (
  cMODE        BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NOME_MODELO  VARCHAR(100),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_PRODUTO_ESTOQUE_TABELA (
  cTABVDA       BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TABELA_VENDA  VARCHAR(100),
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_PRODUTO_ESTOQUE_OFERTA (
  cORF         BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NOME_OFERTA  VARCHAR(100),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_PRODUTO_ESTOQUEZTR_PRODUCAO (
  CPE            BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NOME_PRODUCAO  VARCHAR(100),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Product status texts.
CREATE TABLE SIS_PRODUTO_ESTOQUEZTR_SPE (
  SPE       BIGINT NOT NULL PRIMARY KEY,
  SITUACAO  VARCHAR(100),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Part-number partners (IDtRS 1 customer, 4 supplier) and the customers' and suppliers' part numbers.
CREATE TABLE SIS_PRODUTO_PARTN (
  cPARTN   BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PARTN    VARCHAR(100),
  IDtRS    SMALLINT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE SIS_PRODUTO_PNCLIENTE (
  cPNCLIENTE      BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CODPROD         BIGINT NOT NULL,
  PN_CLIENTE      VARCHAR(60),
  NOME_PNCLIENTE  VARCHAR(120),
  cPARTN          BIGINT,
  SIT_REG         CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_pncliente_prod (CODPROD),
  KEY ix_pncliente_pn (PN_CLIENTE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE sis_produto_pnfornecedor (
  cPNFORN  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CODPROD  BIGINT NOT NULL,
  PN_FORN  VARCHAR(60),
  cPARTN   BIGINT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_pnforn_pn (PN_FORN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Stock types and the search kinds offered to each program (P_SIS 'S': this one).
CREATE TABLE estoqueztr_tipo (
  TE            BIGINT NOT NULL PRIMARY KEY,
  NOME_ESTOQUE  VARCHAR(100),
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ESTOQUEZTR_CONSULTA (
  IDCONSULTA     BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NOME_CONSULTA  VARCHAR(60),
  P_SIS          CHAR(1),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Commercial and tributary units.
CREATE TABLE fiscalztr_unidade_comercial (
  IduCOM           BIGINT NOT NULL PRIMARY KEY,
  uCOM             VARCHAR(6),
  NOME_uCOMERCIAL  VARCHAR(100),
  SIT_REG          CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The kinds of workflow status, and the statuses offered to the ticket list's status filter.
CREATE TABLE ztr_status_IDTIPO (
  IDsps      INT NOT NULL PRIMARY KEY,
  NOME_TIPO  VARCHAR(100),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ztr_status_relderec (
  IDRELDEREC  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  SPS         INT NOT NULL,
  STATUS      VARCHAR(100),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The support team's answer to a ticket: position, the solutions of a position, the
-- justifications of a solution.
CREATE TABLE veldrano_rcfi_postecsis (
  pTecSis          INT NOT NULL PRIMARY KEY,
  POSICAO_TECNICA  VARCHAR(100),
  SIT_REG          CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE veldrano_rcfi_soltecsis (
  sTecSis          INT NOT NULL PRIMARY KEY,
  SOLUCAO_TECNICA  VARCHAR(100),
  pTecSis          INT,
  SIT_REG          CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE veldrano_rcfi_justificativa (
  jRCFI               INT NOT NULL PRIMARY KEY,
  JUSTIFICATIVA_RCFI  VARCHAR(100),
  sTecSis             INT,
  SIT_REG             CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The fiscal document search: the NF-e access keys and the filter tables.
CREATE TABLE fiscal_arqlf_nfe_proprio_chave (
  IDchave  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDdDFe   INT,
  NR_DF    INT,
  CHAVE    VARCHAR(44),
  cDV      SMALLINT,
  cNF      VARCHAR(8),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_nfepropch_iddfe (IDdDFe),
  KEY ix_nfepropch_df (NR_DF),
  KEY ix_nfepropch_chave (CHAVE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_nfe_terceiro_chave (
  IDdDFe   INT NOT NULL,
  CHAVE    VARCHAR(44),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  cDV      SMALLINT,
  cNF      VARCHAR(8),
  KEY ix_nfeterch_iddfe (IDdDFe),
  KEY ix_nfeterch_chave (CHAVE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_nfe_tpemis (
  tpEmis             SMALLINT NOT NULL PRIMARY KEY,
  TIPODE_EMISSAONFe  VARCHAR(100),
  SIT_REG            CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_nfe_iddest (
  idDest            SMALLINT NOT NULL PRIMARY KEY,
  DESTINO_OPERACAO  VARCHAR(100),
  SIT_REG           CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ztr_prenota (
  PRNF          INT NOT NULL PRIMARY KEY,
  NOME_PRENOTA  VARCHAR(100),
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ztr_status_fiscal (
  SPS      INT NOT NULL PRIMARY KEY,
  STATUS   VARCHAR(100),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The SPED block screens: the kinds and types of stock movement, the lists of the per-period
-- bookkept-stock tables and of the per-year inventory tables (other applications fill those
-- tables and their lists), the years of the inventory box, the item columns of register 0200,
-- and the bookkept stock K200 that the block screens rebuild (text columns: DT_EST as ddmmyyyy,
-- QTD with a decimal comma and no thousands separator, as the extract writes them).
CREATE TABLE fiscal_arqsf_mvestq_pse (
  MvEstq             SMALLINT NOT NULL PRIMARY KEY,
  MOVIMENTACAO_ESTQ  VARCHAR(60),
  SIT_REG            CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqsf_mvestq_idtipo (
  IDtMvEstq  SMALLINT NOT NULL PRIMARY KEY,
  MvEstq     SMALLINT,
  TIPO_MOVE  VARCHAR(60),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqsf_arqestqescr (
  idArqEstqEscr     BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nAEF              INT,
  NOMETAB_ESTQESCR  VARCHAR(64),
  SIT_REG           CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_arqestqescr_aef (nAEF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqsf_arqivtario (
  idArqIvtario     BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ANO              CHAR(2),
  MES              CHAR(2),
  NOMETAB_IVTARIO  VARCHAR(64),
  SIT_REG          CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_arqivtario_ano (ANO, MES)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ZTR_ANO (
  idAno    BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ANO_NR   VARCHAR(4),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE spedf_blocok_k200 (
  idK200    BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  REG       VARCHAR(4),
  DT_EST    VARCHAR(8),
  COD_ITEM  VARCHAR(60),
  QTD       VARCHAR(40),
  IND_EST   VARCHAR(1),
  COD_PART  VARCHAR(60),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The methods of obtaining the bookkept stock that the block screens offer; only the code "1"
-- (copy a per-period bookkept-stock table) rebuilds K200.
CREATE TABLE ztr_spedf_blocok (
  idMetodo        BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PROCESSO_OBTER  VARCHAR(100),
  pOEScrit        VARCHAR(10),
  DETALHE_PSE     VARCHAR(500),
  SIT_REG         CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Import data of an item line (declaration values), read by the item grid of the NF-e screens.
CREATE TABLE fiscal_arqlf_relnota_import (
  IDimport     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDpRNF       INT NOT NULL,
  vBC_IImport  DECIMAL(15,4),
  vDespAdu     DECIMAL(15,4),
  vIimport     DECIMAL(15,4),
  vIOF         DECIMAL(15,4),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_relnotaimp_item (IDpRNF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The seals of a transported volume, with the volume's shown values, read by the volume grid.
CREATE TABLE fiscal_arqlf_transp_vol_lacres (
  IDlacre       INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDvolume      INT NOT NULL,
  QTD_VOL       INT,
  MARCA         VARCHAR(60),
  ESPECIE_VOL   VARCHAR(60),
  nVOL          VARCHAR(60),
  PESO_LIQUIDO  DECIMAL(15,3),
  PESO_BRUTO    DECIMAL(15,3),
  VOL_TOTAL     INT,
  VOL_NF        INT,
  COMPROVANTE   VARCHAR(60),
  NR_LACRE      VARCHAR(60),
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_vollacre_volume (IDvolume)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Service orders, as the shipping-protocol item grid names them.
CREATE TABLE OS (
  NR_OS           INT NOT NULL PRIMARY KEY,
  SERIE_PECA      VARCHAR(60),
  CTRL_INTERNO    VARCHAR(30),
  SERIAL_CLIENTE  VARCHAR(60),
  CCSP            VARCHAR(20),
  DT_EM           DATE,
  SIT_REG         CHAR(1) NOT NULL DEFAULT 'E',
  CODPROD         INT,
  SIT_ITEM        VARCHAR(30)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The expenses (payables) of purchases: the document's finance tab reads them.
CREATE TABLE fin_despesa (
  NR_DESPESA  BIGINT NOT NULL PRIMARY KEY,
  nLDesp      BIGINT,
  CCSP        BIGINT,
  IDtRS       SMALLINT,
  cRS         BIGINT,
  cMZ         BIGINT,
  vOrig DECIMAL(15,2), vDesc DECIMAL(15,2), vDESPESA DECIMAL(15,2), vPag DECIMAL(15,2),
  vTroco DECIMAL(15,2),
  DT_VCTO     DATE,
  Opfi BIGINT, fOpfi BIGINT, Tpar INT, pOpfi BIGINT, cMO BIGINT, CFMO DECIMAL(15,4),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  DOCUMENTO   VARCHAR(120),
  IDtParc     INT,
  KEY ix_despesa_ldesp (nLDesp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The entry document of an expense.
CREATE TABLE fin_despesa_arqldesp (
  nLDesp      BIGINT NOT NULL PRIMARY KEY,
  IDtDespesa  INT,
  vTotServ    DECIMAL(15,2),
  vTotVda     DECIMAL(15,2),
  vTotLDesp   DECIMAL(15,2),
  DOCUMENTO   VARCHAR(120),
  CTRLE       VARCHAR(30),
  NR_CTRLE    VARCHAR(30),
  NR_DF       BIGINT,
  DT_DF       DATE,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The payable duplicates (instalments) of an expense.
CREATE TABLE fin_despesa_duplicata (
  NR_DUPLICATA  BIGINT NOT NULL PRIMARY KEY,
  NR_DESPESA    BIGINT,
  OPFI          BIGINT,
  fOPFI         BIGINT,
  vPAG          DECIMAL(15,2),
  vTroco        DECIMAL(15,2),
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E',
  NR_PAR        INT,
  DT_VCTO       DATE,
  vDUPLICATA    DECIMAL(15,2),
  cMO           BIGINT,
  SPS           INT,
  KEY ix_despdup_despesa (NR_DESPESA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Currencies of financial values.
CREATE TABLE fin_moeda (
  cMO             INT NOT NULL PRIMARY KEY,
  MOEDA_ORIGINAL  VARCHAR(60),
  SIGLA           VARCHAR(6),
  INDICE          DECIMAL(15,6)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Financial operations (collection methods) with their NF-e means of payment.
CREATE TABLE finztr_opfi (
  OPFI                 INT NOT NULL PRIMARY KEY,
  OPERACAO_FINANCEIRA  VARCHAR(60),
  tPag                 VARCHAR(2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Payment forms with their type and NF-e payment indicator.
CREATE TABLE finztr_opfi_forma (
  fOPFI       INT NOT NULL PRIMARY KEY,
  tOPFI       INT,
  FORMA_OPFI  VARCHAR(60),
  indPag      VARCHAR(2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Payment types ("PARCELADO" ...).
CREATE TABLE finztr_opfi_tipo (
  tOPFI      INT NOT NULL PRIMARY KEY,
  TIPO_OPFI  VARCHAR(30)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The purchase orders received under a goods-receipt protocol, and how they were written off.
CREATE TABLE compra_rmerc (
  IDcrmerc  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RMR       INT NOT NULL,
  NR_OCF    BIGINT,
  SPS       INT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_comprarmerc_rmr (RMR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE compra_rmerc_bxocf (
  IDbx     BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RMR      INT NOT NULL,
  IDbxOCF  SMALLINT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_bxocf_rmr (RMR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Purchase financial orders.
CREATE TABLE fin_ocf (
  NR_OCF   BIGINT NOT NULL PRIMARY KEY,
  OCF      VARCHAR(60),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  DT_VALOC  DATE,
  vOCF      DECIMAL(15,2),
  CFMO      DECIMAL(15,4),
  DT_EM     DATE,
  OPFI      BIGINT,
  fOPFI     BIGINT,
  pOPFI     BIGINT,
  CRS       INT,
  SPS       INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The ordered items of a goods receipt, each with its purchase order.
CREATE TABLE compra_rmerc_arqpedido (
  IDarqpedido  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RMR          INT NOT NULL,
  ITEM         INT,
  CODPROD      INT,
  QTDE         DECIMAL(19,4),
  vUNITARIO    DECIMAL(21,10),
  vTOTAL       DECIMAL(15,2),
  NR_OCF       BIGINT,
  cMO          INT,
  CFMO         DECIMAL(15,4),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_rmercped_rmr (RMR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Supplier orders (PCFOR), their link to purchase orders and their delivery terms.
CREATE TABLE compra_pcfor (
  NR_PCFOR  BIGINT NOT NULL PRIMARY KEY,
  IDpcfor   BIGINT,
  TE        BIGINT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE compra_pcfor_ocf (
  IDpcforocf  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_OCF      BIGINT,
  NR_PCFOR    BIGINT,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_pcforocf_ocf (NR_OCF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE compra_pcfor_idpedido (
  IDpcfor  BIGINT NOT NULL PRIMARY KEY,
  DT_PRZ   DATE,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The purchase-order references of a fiscal document.
CREATE TABLE fiscal_arqlf_ref_prnf (
  IDrefprnf     BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL     INT NOT NULL,
  ORDEM_COMPRA  VARCHAR(30),
  ITEM          INT,
  CTRL          VARCHAR(30),
  NR_CTRL       VARCHAR(30),
  DT_CTRL       DATE,
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_refprnf_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The receipt control of a document's transport (5: collection of material).
CREATE TABLE fiscal_arqlf_transp_ctrlr (
  IDctrlr   BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDTransp  INT NOT NULL,
  IDtCTRLR  SMALLINT,
  TTCM      INT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_ctrlr_transp (IDTransp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The XML files entered under a goods-receipt protocol.
CREATE TABLE fiscal_arqxml_entrada (
  IDxml    BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RMR      INT NOT NULL,
  VNRXML   VARCHAR(60),
  CUS      BIGINT,
  DT_EM    DATE,
  HR_EM    TIME,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_xmlentrada_rmr (RMR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Stock-sale lines, by product id.
CREATE TABLE fiscal_lfrelestqvda (
  IDPROD        BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nVDA          BIGINT,
  CODPROD       INT,
  SERIE_PECA    VARCHAR(60),
  CTRL_INTERNO  VARCHAR(30),
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_lfrelestqvda_vda (nVDA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The goods-receipt types and situations, the expense types and the purchase acquisition types.
CREATE TABLE derec_rmerc_idtipo (
  IDtRMERC    SMALLINT NOT NULL PRIMARY KEY,
  TIPO_RMERC  VARCHAR(60)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE derec_rmerc_sit (
  SitRmerc        SMALLINT NOT NULL PRIMARY KEY,
  SITUACAO_RMERC  VARCHAR(60)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fin_despesa_idtipo (
  IDtDESPESA    INT NOT NULL PRIMARY KEY,
  TIPO_DESPESA  VARCHAR(60)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE compraztr_idtipo (
  IDtAQMerc       SMALLINT NOT NULL PRIMARY KEY,
  NOME_AQUISICAO  VARCHAR(60)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The instalments of a receivable, with what was paid, the change and how.
CREATE TABLE fin_receita_fatura (
  NR_FATURA   BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_RECEITA  BIGINT NOT NULL,
  NR_PAR      INT,
  DUPLICATA   VARCHAR(30),
  DT_VCTO     DATE,
  vFATURA     DECIMAL(15,2),
  vPAG        DECIMAL(15,2),
  vTroco      DECIMAL(15,2),
  OPFI        INT,
  fOPFI       INT,
  cMO         INT,
  SPS         INT,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_receitafatura_receita (NR_RECEITA, SIT_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Card payments of receivable instalments.
CREATE TABLE fin_opfi_receita_crpc (
  IDcrpc     BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FATURA  BIGINT NOT NULL,
  NR_RCCD    BIGINT,
  cAut       VARCHAR(20),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_crpc_fatura (NR_FATURA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The card register of card payments: integration type, institution and brand.
CREATE TABLE fin_opfi_receita_crpc_cadastro_cartao (
  NR_RCCD    BIGINT NOT NULL PRIMARY KEY,
  tpIntegra  VARCHAR(1),
  CNPJ       VARCHAR(14),
  tBand      VARCHAR(2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Billing (invoices) of the logistics: the billing note, the purchase-order write-off type and totals,
-- and the receivable raised for it.
CREATE TABLE fatlog_faturamento (
  nFAT        BIGINT NOT NULL PRIMARY KEY,
  NR_NFFat    BIGINT,
  DT_NFFat    DATE,
  IDbxOCC     SMALLINT,
  vTotSERV    DECIMAL(15,2),
  vTotFat     DECIMAL(15,2),
  vTotVDA     DECIMAL(15,2),
  NR_RECEITA  BIGINT,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  IDtFat      BIGINT,
  vTotFrete DECIMAL(15,2), vTotSeguro DECIMAL(15,2), vTotSegurado DECIMAL(15,2),
  vTotEntrega DECIMAL(15,2), vTotTransp DECIMAL(15,2), vTotOutros DECIMAL(15,2),
  vTotDesc DECIMAL(15,2), vTotReceita DECIMAL(15,2), vTotIST DECIMAL(15,2), vTotIPI DECIMAL(15,2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The fiscal billing of a document, and its type.
CREATE TABLE fatlog_fatfiscal (
  NR_FAT     BIGINT NOT NULL PRIMARY KEY,
  NR_FISCAL  BIGINT,
  IDtFAT     SMALLINT,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  DT_EM      DATE,
  QTD_ITEM   BIGINT,
  vTotServ DECIMAL(15,2), vTotVda DECIMAL(15,2), vTotFat DECIMAL(15,2), vTotReceita DECIMAL(15,2),
  vTotFrete DECIMAL(15,2), vTotDesc DECIMAL(15,2), vTotSeguro DECIMAL(15,2), vTotOUTROS DECIMAL(15,2),
  NR_NFE     BIGINT,
  DT_NFE     DATE,
  CCSP       VARCHAR(20),
  NR_OCC     BIGINT,
  SPS        INT,
  KEY ix_fatfiscal_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fatlog_fatfiscal_idtipo (
  IDtFAT            SMALLINT NOT NULL PRIMARY KEY,
  TIPO_FATURAMENTO  VARCHAR(60)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The invoice of a fiscal billing.
CREATE TABLE fatlog_faturamento_relfat (
  IDrelfat  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FAT    BIGINT NOT NULL,
  nFat      BIGINT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_fatrelfat_nfat (nFat),
  KEY ix_fatrelfat_fat (NR_FAT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The billing relation of a fiscal billing: its billing records.
CREATE TABLE fatlog_fatfiscal_relfat (
  IDfatrel  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FAT    BIGINT NOT NULL,
  IDFat     BIGINT,
  KEY ix_fatfiscalrel_fat (NR_FAT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Billing records and the service orders billed on each.
CREATE TABLE fatlog_arqrelfat (
  IDFat     BIGINT NOT NULL PRIMARY KEY,
  vRECEITA  DECIMAL(15,2),
  DT_EM     DATE,
  SPS       INT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fatlog_arqrelfat_serv (
  IDserv  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDFat   BIGINT NOT NULL,
  NR_OS   BIGINT,
  KEY ix_arqrelfatserv_fat (IDFat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Return lines of service orders: the piece, its incoming note and receipt protocol, customer,
-- order, cost centre and the fiscal document that returned it.
CREATE TABLE fiscal_lfrelretorno (
  IDretorno     BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_OS         BIGINT,
  CODPROD       INT,
  SERIE_PECA    VARCHAR(60),
  CTRL_INTERNO  VARCHAR(30),
  RMR           BIGINT,
  NR_NFE        BIGINT,
  DT_NFE        DATE,
  cRS           INT,
  CCSP          VARCHAR(20),
  SIT_ITEM      VARCHAR(30),
  NR_OCC        BIGINT,
  NR_FISCAL     BIGINT,
  DM            VARCHAR(10),
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_lfrelretorno_os (NR_OS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Customer purchase orders.
CREATE TABLE FIN_OCC (
  NR_OCC   BIGINT NOT NULL PRIMARY KEY,
  OCC      VARCHAR(60),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Exit controls: the documents of a control, the control, its type, its protocol and collection type.
CREATE TABLE derec_ctrls_arqpedido (
  IDctrlsped  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_FISCAL   BIGINT,
  NR_CTRLS    BIGINT,
  KEY ix_ctrlsped_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE derec_ctrls (
  NR_CTRLS  BIGINT NOT NULL PRIMARY KEY,
  IDtCTRLS  SMALLINT,
  NR_ERM    BIGINT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE derec_ctrls_idtipo (
  IDtCTRLS    SMALLINT NOT NULL PRIMARY KEY,
  TIPO_CTRLS  VARCHAR(60),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE derec_ctrls_protocolo (
  NR_ERM  BIGINT NOT NULL PRIMARY KEY,
  DT_FIN  DATE,
  HR_FIN  TIME,
  DT_EM   DATE,
  HR_EM   TIME,
  CUS     BIGINT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE derec_ctrls_ttcm (
  TTCM         SMALLINT NOT NULL PRIMARY KEY,
  TIPO_COLETA  VARCHAR(60),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Industrial inputs of a document and their lines.
CREATE TABLE ind_insumos (
  NR_INS     BIGINT NOT NULL PRIMARY KEY,
  NR_FISCAL  BIGINT,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_insumos_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ind_insumos_arqpedido (
  IDinsumo     BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_INS       BIGINT NOT NULL,
  ITEM         INT,
  CODPROD      INT,
  IdTITEN      INT,
  xProd        VARCHAR(120),
  PN_CLIENTE   VARCHAR(60),
  qCom         DECIMAL(15,4),
  uCOM         VARCHAR(6),
  qTrib        DECIMAL(15,4),
  uTRIB        VARCHAR(6),
  NCM          VARCHAR(10),
  vUnCom       DECIMAL(21,10),
  vUnTrib      DECIMAL(21,10),
  vProd        DECIMAL(15,2),
  infAdProd    VARCHAR(500),
  vFRETE       DECIMAL(15,2),
  vSeguro      DECIMAL(15,2),
  vDESC        DECIMAL(15,2),
  vOUTROS      DECIMAL(15,2),
  EXTIPI       VARCHAR(3),
  CEST         VARCHAR(7),
  GENERO       VARCHAR(2),
  ORIG         SMALLINT,
  IDcstICMS    INT,
  vBC_ICMS     DECIMAL(15,2),
  pICMS        DECIMAL(7,4),
  vICMS        DECIMAL(15,2),
  IDcstIPI     INT,
  vBC_IPI      DECIMAL(15,2),
  pIPI         DECIMAL(7,4),
  vIPI         DECIMAL(15,2),
  IDcstPIS     INT,
  vBC_PIS      DECIMAL(15,2),
  pPIS         DECIMAL(7,4),
  vPIS         DECIMAL(15,2),
  IDcstCofins  INT,
  vBC_COFINS   DECIMAL(15,2),
  pCOFINS      DECIMAL(7,4),
  vCOFINS      DECIMAL(15,2),
  CFOP         VARCHAR(5),
  cEan         VARCHAR(14),
  cEanTrib     VARCHAR(14),
  vNF          DECIMAL(15,2),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_insumosped_ins (NR_INS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Labour lines of a document and the production orders they belong to.
CREATE TABLE ind_op (
  NR_OP       BIGINT NOT NULL PRIMARY KEY,
  CODPROD     INT,
  PN_CLIENTE  VARCHAR(60),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ind_maodeobra (
  NR_IMO         BIGINT NOT NULL PRIMARY KEY,
  NR_FISCAL      BIGINT,
  NR_OP          BIGINT,
  qCom           DECIMAL(15,4),
  uCOM           VARCHAR(6),
  vUnCom         DECIMAL(21,10),
  vTotProd       DECIMAL(15,2),
  vTotDesc       DECIMAL(15,2),
  vTotNF         DECIMAL(15,2),
  infAdProd      VARCHAR(500),
  IDcstIPI       INT,
  IDcstPIS       INT,
  IDcstCofins    INT,
  vTotBC_ICMS    DECIMAL(15,2),
  pICMS          DECIMAL(7,4),
  vTotICMS       DECIMAL(15,2),
  vTotBC_IPI     DECIMAL(15,2),
  pIPI           DECIMAL(7,4),
  vTotIPI        DECIMAL(15,2),
  vTotBC_PIS     DECIMAL(15,2),
  pPis           DECIMAL(7,4),
  vTotPIS        DECIMAL(15,2),
  vTotBC_Cofins  DECIMAL(15,2),
  pCofins        DECIMAL(7,4),
  vTotCofins     DECIMAL(15,2),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_maodeobra_fiscal (NR_FISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Texts of the NF-e codes: presence indicator, printed-form layout.
CREATE TABLE fiscalztr_nfe_indpres (
  indPres             SMALLINT NOT NULL PRIMARY KEY,
  INDICADOR_PRESENCA  VARCHAR(100),
  SIT_REG             CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_nfe_danfe (
  tpImp           SMALLINT NOT NULL PRIMARY KEY,
  TIPO_IMPRESSAO  VARCHAR(100),
  SIT_REG         CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Texts of the shipping-protocol types, protocol kinds and pre-note types.
CREATE TABLE derec_rmx_idtipo (
  IDtRMX    SMALLINT NOT NULL PRIMARY KEY,
  TIPO_RMX  VARCHAR(60),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ztr_protocolo_idtipo (
  IDtPSS          SMALLINT NOT NULL PRIMARY KEY,
  TIPO_PROTOCOLO  VARCHAR(60)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ztr_prenota_idtipo (
  IDtPRNF       SMALLINT NOT NULL PRIMARY KEY,
  TIPO_PRENOTA  VARCHAR(60),
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Packing types, freight modalities and freight accounts.
CREATE TABLE derec_embalagem_idtipo (
  IDtEMB    SMALLINT NOT NULL PRIMARY KEY,
  TIPO_EMB  VARCHAR(60)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE sis_transporte_modfrete (
  ModFrete          SMALLINT NOT NULL PRIMARY KEY,
  MODALIDADE_FRETE  VARCHAR(100),
  SIT_REG           CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE sis_transporte_frete (
  cFRETE      SMALLINT NOT NULL PRIMARY KEY,
  NOME_FRETE  VARCHAR(100),
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The exit control of a document's transport: control type and collection type.
CREATE TABLE fiscal_arqlf_transp_ctrls (
  IDtranspctrls  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDTransp       BIGINT NOT NULL,
  IDtCTRLS       SMALLINT,
  TTCM           SMALLINT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_transpctrls_transp (IDTransp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Currencies of receivables, and the payment terms of financial operations.

CREATE TABLE finztr_opfi_prazo_fatura (
  pOPFI       INT NOT NULL PRIMARY KEY,
  PRAZO_OPFI  VARCHAR(60)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The texts of an NF-e item's codes, as its item window shows them beside the codes.
CREATE TABLE fiscalztr_origem (
  orig               SMALLINT NOT NULL PRIMARY KEY,
  ORIGEM_MERCADORIA  VARCHAR(150),
  SIT_REG            CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE fiscalztr_cst_icms_modbc (
  modBC_ICMS     SMALLINT NOT NULL PRIMARY KEY,
  MODALIDADE_BC  VARCHAR(100),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE fiscalztr_cst_icms_modbcst (
  modBC_IST        SMALLINT NOT NULL PRIMARY KEY,
  MODALIDADE_BCST  VARCHAR(100),
  SIT_REG          CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE fiscalztr_cst_icms_motdesicms (
  motDesonICMS      SMALLINT NOT NULL PRIMARY KEY,
  MOTIVO_DesonICMS  VARCHAR(150),
  SIT_REG           CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE fiscalztr_cst_pis_modbc (
  modBC_Pis  SMALLINT NOT NULL PRIMARY KEY,
  CALC_PIS   VARCHAR(60),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE fiscalztr_cst_pis_modbcst (
  modBC_PisST  SMALLINT NOT NULL PRIMARY KEY,
  CALC_PisST   VARCHAR(60),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE fiscalztr_cst_cofins_modbc (
  modBC_Cofins  SMALLINT NOT NULL PRIMARY KEY,
  CALC_COFINS   VARCHAR(60),
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE fiscalztr_cst_cofins_modbcst (
  modBC_CofinsST  SMALLINT NOT NULL PRIMARY KEY,
  CALC_COFINSST   VARCHAR(60),
  SIT_REG         CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The carrier of an NF-e's transport record and the texts of the transport codes.
CREATE TABLE fiscal_arqlf_transp_portador (
  IDportador     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IDTransp       INT NOT NULL,
  CNPJ           VARCHAR(18),
  CPF            VARCHAR(14),
  Transportador  VARCHAR(60),
  IE             VARCHAR(14),
  ENDERECO       VARCHAR(60),
  UF             CHAR(2),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_transpportador_transp (IDTransp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE sis_transporte_modal (
  cMTransp          SMALLINT NOT NULL PRIMARY KEY,
  MODAL_TRANSPORTE  VARCHAR(100),
  SIT_REG           CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The service documents' companions: RPS of own and received NFS-e, RPS types, service natures;
-- payables: the expense entry of a received document, its expenses and their instalments,
-- purchase orders, cost and service accounts.
CREATE TABLE fiscal_arqlf_nfse_proprio_rps (
  RPS                BIGINT NOT NULL PRIMARY KEY,
  IDtRPS             BIGINT,
  SERIE              VARCHAR(10),
  Descricao_Servico  TEXT,
  SIT_REG            CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscal_arqlf_nfseter_terceiro_rps (
  RPS_terc           BIGINT NOT NULL PRIMARY KEY,
  IDtRPS             BIGINT,
  SERIE              VARCHAR(10),
  Descricao_Servico  TEXT,
  SIT_REG            CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_nfse_tiporps (
  IDtRPS    BIGINT NOT NULL PRIMARY KEY,
  TIPO_RPS  VARCHAR(100),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fiscalztr_naturezaopserv (
  cNopServ         BIGINT NOT NULL PRIMARY KEY,
  NOME_NATUREZAOP  VARCHAR(150),
  SIT_REG          CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fin_despesa_ocf (
  IDdespocf   BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_DESPESA  BIGINT,
  NR_OCF      BIGINT,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_despocf_despesa (NR_DESPESA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE adm_estatistica (
  cCSP       BIGINT NOT NULL PRIMARY KEY,
  NOME_CCSP  VARCHAR(150),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The instalments of a receivable, as the NF-e consultation screen's billing grid lists them.
CREATE TABLE FIN_RECEITA_RELCREDITO (
  IDrelcredito         INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_RECEITA           INT NOT NULL,
  NR_PAR               INT,
  DUPLICATA            VARCHAR(30),
  DT_VCTO              DATE,
  vFATURA              DECIMAL(15,4),
  OPERACAO_FINANCEIRA  VARCHAR(60),
  NR_FATURA            VARCHAR(30),
  DT_PAGO              DATE,
  vPAGO                DECIMAL(15,4),
  SIT_REG              CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_relcredito_receita (NR_RECEITA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The directions allowed per launch type and issuer, offered by the consultation's launch panel.
CREATE TABLE fiscalztr_tpnf_tldf_idf_em (
  IDtpnfTldf  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TIPO_NF     VARCHAR(100),
  TLDF        SMALLINT,
  IDF_EM      SMALLINT,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
