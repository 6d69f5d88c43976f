-- Logical database VELDRANO_DOC: the documentation registry, the module versions and the error register.

CREATE TABLE VELDRANO_ERRO (
  NR_ERRO   BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  COD_ERRO  VARCHAR(20) NOT NULL,
  PSE       INT,
  PRC       INT,
  CMS       INT,
  ERRO      VARCHAR(100),
  QTDE      BIGINT NOT NULL DEFAULT 1,
  CUS       BIGINT,
  DT_EM     DATE,
  HR_EM     TIME,
  SPS       INT,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_erro_cod (COD_ERRO, SIT_REG, SPS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE VELDRANO_ERRO_RELDETALHE (
  IDERRO_DET  BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NR_ERRO     BIGINT NOT NULL,
  cCUVEL      BIGINT,
  COMPUTADOR  VARCHAR(50),
  CUS         BIGINT,
  USUARIO     VARCHAR(100),
  DT_EM       DATE,
  HR_EM       TIME,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_erro_det (NR_ERRO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE veldrano_doc_ast_procedimento (
  PRC                INT NOT NULL PRIMARY KEY,
  CFS                INT,
  NOME_PROCEDIMENTO  VARCHAR(150),
  AST                INT,
  TOP                INT,
  SIT_REG            CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_proc_cfs (CFS),
  KEY ix_proc_nome (NOME_PROCEDIMENTO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A step code may belong to several procedures (the search and rebuild steps of every block
-- screen), so PSE is a key, not a unique one.
CREATE TABLE veldrano_doc_pse_processo (
  PSE      INT NOT NULL,
  SEL      VARCHAR(100),
  PROCESSO VARCHAR(150),
  PRC      INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_pse (PSE),
  KEY ix_pse_prc (PRC),
  KEY ix_pse_sel (SEL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE veldrano_doc_relatorio (
  cREL       INT NOT NULL PRIMARY KEY,
  RELATORIO  VARCHAR(150),
  SIT_REG    CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE veldrano_doc_relatorio_pse (
  IDRELPSE  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PSE       INT NOT NULL,
  cREL      INT NOT NULL,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_relpse (PSE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE veldrano_doc_ast (
  AST      INT NOT NULL PRIMARY KEY,
  LAST     VARCHAR(20),
  ASSUNTO  VARCHAR(150),
  FAIXA    VARCHAR(30),
  PASTA    VARCHAR(30),
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE veldrano_doc_ast_topico (
  TOP          INT NOT NULL PRIMARY KEY,
  NOME_TOPICO  VARCHAR(150),
  AST          INT,
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE veldrano18_modulo (
  CMS          INT NOT NULL PRIMARY KEY,
  NOME_MODULO  VARCHAR(100),
  SIT_REG      CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The program version of each module (one live row per module), and its history.
CREATE TABLE veldrano18_modulo_atversao (
  IDMODATVERSAO  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CMS            INT NOT NULL,
  MAIOR          INT,
  MENOR          INT,
  REV            INT,
  CF_ATUA        BIGINT,
  DT_ATUA        DATE,
  HR_ATUA        TIME,
  SIT_REG        CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_modatversao (CMS, SIT_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE veldrano18_modulo_atversao_atualizacao LIKE veldrano18_modulo_atversao;

-- The registry's subjects of each module.
CREATE TABLE veldrano18_modulo_ast (
  IDMODAST  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  AST       INT NOT NULL,
  CMS       INT NOT NULL,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_modast_cms (CMS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The form catalogue of the modules and its revision mark.
CREATE TABLE veldrano18_formulario (
  CFS           INT NOT NULL PRIMARY KEY,
  CMS           VARCHAR(10),
  FORMULARIO    VARCHAR(100),
  REV19         VARCHAR(10),
  DATA_REVISAO  DATE,
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_form_cms (CMS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Procedures linked to a module, subject and topic (the tickets' topics list them).
CREATE TABLE veldrano18_modulo_ast_top_prc (
  IDMODPRC  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CMS       INT,
  AST       INT,
  TOP       INT NOT NULL,
  PRC       INT NOT NULL,
  SIT_REG   CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_modprc (AST, TOP)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The print settings of a report.
CREATE TABLE veldrano_doc_relatorio_rps (
  IDRPS         INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cREL          INT,
  PRINT         VARCHAR(60),
  NOME_REL      VARCHAR(100),
  dRS           VARCHAR(100),
  AGRUPADA_POR  VARCHAR(100),
  SIT_REG       CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_rps (cREL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The course list.
CREATE TABLE veldrano_documento_cursos_afsd (
  IDCURSO  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TITULO   VARCHAR(60),
  DETALHE  VARCHAR(150),
  CMS      INT,
  SIT_REG  CHAR(1) NOT NULL DEFAULT 'E'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
