-- The documentation registry of the screens the demo opens, and the module's version record
-- (scripts/demo-user keeps it equal to the version of the program built).

INSERT INTO veldrano18_modulo (CMS, NOME_MODULO) VALUES (12, 'VELDRANO 18 - SPED');
INSERT INTO veldrano18_modulo_atversao (CMS, MAIOR, MENOR, REV, CF_ATUA, DT_ATUA, HR_ATUA)
VALUES (12, 18, 1, 0, 1, '2024-01-02', '08:00:00');

INSERT INTO veldrano_doc_ast (AST, ASSUNTO) VALUES (1, 'ESCRITURAÇÃO FISCAL DIGITAL'), (2, 'SISTEMA VELDRANO');
INSERT INTO veldrano18_modulo_ast (AST, CMS) VALUES (1, 12), (2, 12);
INSERT INTO veldrano_doc_ast_topico (TOP, NOME_TOPICO, AST) VALUES (10, 'MODULOS SPED', 1), (20, 'ACESSO AO SISTEMA', 2);

INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, AST, TOP) VALUES
  (99712, 468, 'ACESSO AO SISTEMA', 2, 20),
  (98412, 386, 'MENU PRINCIPAL', 2, 20),
  (6910, 691, 'INFORMAÇOES DO SISTEMA', 2, 20),
  (4820, 482, 'CADASTRO DE SENHA', 2, 20),
  (4830, 483, 'LIBERAÇÃO DE LOG ABERTO', 2, 20),
  (4210, 421, 'SPED CONTRIBUIÇOES - PIS/COFINS', 1, 10),
  (4220, 422, 'SPED ECD', 1, 10),
  (4180, 418, 'SPED ECF', 1, 10),
  (4200, 420, 'SPED ESOCIAL', 1, 10),
  (5860, 586, 'SPED REINF', 1, 10);

INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES
  (9918, 'ACESSO', 99712),
  (9952, 'MENU', 98412),
  (2033, 'ATUALIZAR SENHA', 4820),
  (2023, 'LOG ABERTO', 4830),
  (3600, 'INCLUIR', 4210),
  (3601, 'CONSULTAR', 4210),
  (3610, 'ESCRITURAÇÃO CONTABIL', 4220),
  (3611, 'CONSULTA ECD', 4220),
  (3620, 'ESCRITURAÇÃO ECF', 4180),
  (3621, 'CONSULTA ECF', 4180),
  (3630, 'EVENTOS ESOCIAL', 4200),
  (3631, 'CONSULTA ESOCIAL', 4200),
  (3640, 'EVENTOS REINF', 5860),
  (3641, 'CONSULTA REINF', 5860);

-- The fiscal books: the period screen (form 751) and the adjustment screen (form 756) with their steps.
INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, AST, TOP) VALUES
  (7510, 751, 'ESCRITA FISCAL - PERIODO DE APURAÇÃO', 1, 10),
  (7560, 756, 'AJUSTE DA ESCRITA FISCAL', 1, 10);
INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES
  (260, 'ABERTURA DA APURAÇÃO', 7510),
  (261, 'ENCERRAMENTO DA APURAÇÃO', 7510),
  (1240, 'AJUSTAR DOCUMENTO DE ENTRADA', 7560),
  (1241, 'AJUSTAR DOCUMENTO DE SAIDA', 7560),
  (1242, 'MvEstq DO DOCUMENTO', 7560),
  (1243, 'MvEstq DO PERIODO', 7560),
  (1244, 'REFAZER MvEstq DO PERIODO', 7560),
  (1245, 'FORNECEDORES DO PERIODO', 7560),
  (1246, 'ESCRITA FISCAL DO DOCUMENTO', 7560),
  (1247, 'CONSULTAR DOCUMENTO', 7560);

-- The EFD ICMS/IPI generator (form 580): generate and consult.
INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, AST, TOP) VALUES
  (5800, 580, 'GERENCIADOR SPED FISCAL ICMS/IPI', 1, 10);
INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES
  (4630, 'GERAR SPED FISCAL', 5800),
  (4601, 'CONSULTAR SPED FISCAL', 5800);
-- The menu's EFD ICMS/IPI generator (form 419) names the same procedure, so it offers the same steps.
INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, AST, TOP) VALUES
  (5801, 419, 'GERENCIADOR SPED FISCAL ICMS/IPI', 1, 10);

-- The product consultation (form 228, step 304) and the head-office and branch choice (form 184).
INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, AST, TOP) VALUES
  (2280, 228, 'CONSULTA DE PRODUTOS', 2, 20),
  (1840, 184, 'SELEÇÃO DE MATRIZ E FILIAL', 2, 20);
INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES (304, 'CONSULTAR PRODUTO', 2280);

-- Help, process manual and support tickets (forms 12, 145 and 224) with their steps, the tickets'
-- topic, the form catalogue's revision marks, a report of a process and a few courses.
INSERT INTO veldrano_doc_ast_topico (TOP, NOME_TOPICO, AST) VALUES (975, 'SUPORTE TECNICO', 2);
INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, AST, TOP) VALUES
  (120, 12, 'AJUDA DO SISTEMA', 2, 20),
  (1450, 145, 'MANUAL DO PROCESSO', 2, 20),
  (2240, 224, 'RCFI - SUPORTE TECNICO', 2, 20);
INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC, PROCESSO) VALUES
  (9989, 'SPS-STATUS DO PROCESSO', 120, 'CONSULTA DE STATUS'),
  (9991, 'ARVORE DOS PROCESSOS', 1450, 'ARVORE DOS PROCESSOS'),
  (9992, 'NIVEL DOS FORMULARIOS', 1450, 'REVISAO DOS FORMULARIOS'),
  (9990, 'ETIQUETAS', 1450, 'ETIQUETAS DE PASTA'),
  (2020, 'SOLICITAR RCFI', 2240, 'SOLICITAR'),
  (2021, 'CONSULTAR RCFI', 2240, 'CONSULTAR'),
  (2022, 'POSICIONAR RCFI', 2240, 'POSICIONAR');
UPDATE veldrano_doc_pse_processo SET PROCESSO = 'ENCERRAR O PERIODO' WHERE PSE = 261;
UPDATE veldrano_doc_pse_processo SET PROCESSO = 'ATUALIZAR A SENHA' WHERE PSE = 2033;
INSERT INTO veldrano18_modulo_ast_top_prc (CMS, AST, TOP, PRC) VALUES
  (12, 2, 975, 2240), (12, 2, 975, 4820), (12, 2, 975, 4830);
INSERT INTO veldrano18_formulario (CFS, CMS, FORMULARIO, REV19) VALUES
  (12, '12', 'AJUDA', 'OK'), (145, '12', 'MANUAL DO PROCESSO', 'OK'), (224, '12', 'RCFI', NULL),
  (421, '12', 'SPED CONTRIBUIÇOES', 'OK'), (482, '12', 'CADASTRO DE SENHA', NULL),
  (483, '12', 'LIBERAÇÃO DE LOG', 'OK'), (751, '12', 'ESCRITA FISCAL', 'OK'), (756, '12', 'AJUSTE', NULL);
INSERT INTO veldrano_doc_relatorio (cREL, RELATORIO) VALUES (50, 'APURAÇÃO DO PERIODO');
INSERT INTO veldrano_doc_relatorio_pse (PSE, cREL) VALUES (261, 50);
INSERT INTO veldrano_doc_relatorio_rps (cREL, PRINT, NOME_REL, dRS, AGRUPADA_POR) VALUES
  (50, 'MENSAL', 'APURAÇÃO MENSAL', 'RS-0050', 'CFOP');
INSERT INTO veldrano_documento_cursos_afsd (TITULO, DETALHE, CMS) VALUES
  ('SPED', 'ESCRITURAÇÃO FISCAL DIGITAL - INTRODUÇÃO', 12), ('SISTEMA', 'ACESSO E SENHAS', 12);

-- The SPED block screens: block K (form 581), block 0 (form 397) and block H (form 578).
INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, AST, TOP) VALUES
  (5810, 581, 'SPED FISCAL - BLOCO K', 1, 10),
  (3970, 397, 'SPED FISCAL - BLOCO 0', 1, 10),
  (5780, 578, 'SPED FISCAL - BLOCO H', 1, 10);
INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES
  (4416, 'PESQUISAR MOVIMENTAÇÃO DE ESTOQUE', 5810),
  (4415, 'OBTER ESTOQUE ESCRITURADO', 5810),
  (4401, 'INFORMAR ENTIDADE', 3970),
  (4403, 'OBTER REGISTRO 0200', 3970),
  (4406, 'OBTER REGISTRO 0400', 3970),
  (4425, 'GERAR INVENTARIO', 5780);
