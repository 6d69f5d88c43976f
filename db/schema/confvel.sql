-- Logical database CONFVEL: the installation's settings, one table per subject, keyed by cRSS.

CREATE TABLE CONFVEL_GERAL (
  IDGERAL  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cRSS     INT NOT NULL,
  HV       CHAR(1),
  UTC      VARCHAR(10),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE CONFVEL_SEGURANCA (
  IDSEGURANCA  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cRSS         INT NOT NULL,
  CTRL_PC      CHAR(1),
  CTRL_VS      CHAR(1),
  PRZ_VS       INT,
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_seg_rss (cRSS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The installation's fiscal settings: its own tax regime and the yes/no PSCM.
CREATE TABLE CONFVEL_FISCAL (
  idFISCAL  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cRSS      INT NOT NULL,
  cRT       SMALLINT,
  PSCM      CHAR(1),
  UF_Orig   CHAR(2),
  cTF       SMALLINT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  cContab   INT,  -- the installation's accounting firm (a party of SIS_RS_CONTABILIDADE)
  KEY ix_fiscal_rss (cRSS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Day limits of the workflow release order (pre-invoices, receipts, shipments).
CREATE TABLE confvel_derec (
  idDEREC    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cRSS       INT NOT NULL,
  DIAS_PRNF  INT,
  DIAS_RMR   INT,
  DIAS_RMX   INT,
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_derec_rss (cRSS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The installation's account for updates of the kind "FTP".
CREATE TABLE confvel_arquivo_acesso (
  IDARQACESSO    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cRSS           INT NOT NULL,
  DOMINIO        VARCHAR(150),
  USUARIO        VARCHAR(60),
  LOCAL_VERSAO   VARCHAR(255),
  LOCAL_ARQATUA  VARCHAR(255),
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_arqacesso_rss (cRSS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The installation's fiscal-book settings: the assessment indicator (0 monthly, 1 ten-day).
CREATE TABLE confvel_fiscal_escrita_fiscal (
  idESCRITA  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cRSS       INT NOT NULL,
  IND_APUR   SMALLINT,
  Cont_IPI   CHAR(1),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_escrita_rss (cRSS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The ICMS share of each Simples Nacional band's rate.
CREATE TABLE CONFVEL_FISCAL_SN_TRIBUTOS (
  idSNTRIB  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TFA_SN    SMALLINT NOT NULL,
  pICMS     DECIMAL(9,4),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_sntrib_faixa (TFA_SN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The installation's EFD ICMS/IPI profile (A, B, C) and activity (0 industrial, 1 others), beside
-- its fiscal settings row.
CREATE TABLE confvel_fiscal_sped (
  idSPED      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  idFISCAL    INT NOT NULL,
  IND_PERFIL  VARCHAR(1),
  IND_ATIV    SMALLINT,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_fiscal_sped_fiscal (idFISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- What an installation's EFD ICMS/IPI lists for an ICMS obligation (E116) in each state: per state
-- (UF) and obligation code (COD_OR, "000" for the ICMS of the own operations), the state's revenue
-- code (COD_REC) and the day of the month after the period on which it is due (DIA_VCTO; a day the
-- month lacks is its last).
CREATE TABLE confvel_fiscal_sped_obrigacao (
  idOBRIGACAO  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cRSS         INT NOT NULL,
  UF           CHAR(2) NOT NULL,
  COD_OR       VARCHAR(3) NOT NULL,
  COD_REC      VARCHAR(60),
  DIA_VCTO     SMALLINT,
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_obrigacao_rss (cRSS, UF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The fiscal document models an installation keeps books for, one row per model code.
CREATE TABLE confvel_fiscal_escrita_fiscal_modelo (
  idMODELO  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cRSS      INT NOT NULL,
  mDF       VARCHAR(2),
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_modelo_rss (cRSS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The NF-e issue settings of an installation's fiscal configuration, shown by the NF-e consultation
-- screen's settings panel.
CREATE TABLE CONFVEL_FISCAL_NFe (
  idFISCAL  INT NOT NULL,
  verProc   VARCHAR(20),
  serie     VARCHAR(3),
  tpAmb     SMALLINT,
  procEmi   SMALLINT,
  F_DFENFe  SMALLINT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_fiscalnfe_fiscal (idFISCAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
