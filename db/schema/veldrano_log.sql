-- Logical database VELDRANO_LOG: the access rows of every application of the installation.

CREATE TABLE VELDRANO_LOG (
  NR_LOG      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CUS         INT NOT NULL,
  CMS         INT NOT NULL,
  COMPUTADOR  VARCHAR(50) NOT NULL,
  TIPO_LOG    VARCHAR(20) NOT NULL,
  DT_ABRE     DATE,
  HR_ABRE     TIME,
  DT_FECHA    DATE,
  HR_FECHA    TIME,
  SIT_REG     CHAR(1) NOT NULL DEFAULT 'E',
  KEY ix_log_user (CUS, SIT_REG),
  KEY ix_log_computer (COMPUTADOR, CMS, SIT_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
