-- The demo installation's settings: workstations are checked, passwords do not expire.
INSERT INTO CONFVEL_SEGURANCA (cRSS, CTRL_PC, CTRL_VS, PRZ_VS) VALUES (1, 'S', 'N', 90);
INSERT INTO CONFVEL_GERAL (cRSS, HV, UTC) VALUES (1, 'N', 'ADT');

-- The demo company's fiscal settings: normal regime, state of origin, a monthly assessment, and
-- the ICMS share of the Simples Nacional bands.
INSERT INTO CONFVEL_FISCAL (cRSS, cRT, PSCM, UF_Orig, cTF) VALUES (1, 3, 'N', 'SP', 6);
INSERT INTO confvel_fiscal_escrita_fiscal (cRSS, IND_APUR) VALUES (1, 0);
INSERT INTO CONFVEL_FISCAL_SN_TRIBUTOS (TFA_SN, pICMS) VALUES (1, 1.25), (2, 1.36), (3, 1.36), (4, 1.40), (5, 1.40);

-- The EFD ICMS/IPI settings: the accounting firm, profile A, activity "others", and the NF-e model
-- among the books' document models.
UPDATE CONFVEL_FISCAL SET cContab = 1 WHERE cRSS = 1;
INSERT INTO confvel_fiscal_sped (idFISCAL, IND_PERFIL, IND_ATIV) SELECT idFISCAL, 'A', 1 FROM CONFVEL_FISCAL WHERE cRSS = 1;
INSERT INTO confvel_fiscal_escrita_fiscal_modelo (cRSS, mDF) VALUES (1, '55');

-- The ICMS of the own operations in Sao Paulo: revenue code 046-2, due on the 20th of the month
-- after the period (E116).
INSERT INTO confvel_fiscal_sped_obrigacao (cRSS, UF, COD_OR, COD_REC, DIA_VCTO) VALUES (1, 'SP', '000', '046-2', 20);
