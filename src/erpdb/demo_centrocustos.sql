-- Demo data of the cost centres: the root centre of both trees of every
-- company, the accounts tree's groups besides revenue and expenses
-- (demo.sql), the projects trees, the DRE groups and the accounting
-- categories. Native SQLite, run after demo.sql and demo_compras.sql.

INSERT INTO CCCONTAS (CODEMPRESA, CODCCCONTAS, DESCRICAO, CODUSADO, NIVEL, ANALITICA)
  SELECT CODEMPRESA, 0, 'Centro Custos Contas', 'CCContas', 0, 'N' FROM EMPRESA;
INSERT INTO CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, CODUSADO, NIVEL, ANALITICA)
  SELECT CODEMPRESA, 0, 'Centro Custos Projetos', 'CCProjetos', 0, 'N' FROM EMPRESA;
-- Accounts outside revenue and expenses, and two inactive ones. Only
-- active leaves outside "10" and "20" get generated bookings of their own
-- (demo.cpp), so the management report's figures stay those of demo.sql's
-- accounts.
CREATE TEMP TABLE DEMO_CONTAS (
  CODCCCONTAS INTEGER, PAI INTEGER, ARVORE TEXT, ULT INTEGER, USADO TEXT, DESCRICAO TEXT, INATIVO TEXT);
INSERT INTO DEMO_CONTAS VALUES
  (113, 110, '10.1.3', 3, '1.01.003', 'Venda de Sucata', 'Sim'),
  (214, 210, '20.1.4', 4, '2.01.004', 'Telefonia Fixa', 'Sim'),
  (300, 0, '30', 30, '3', 'Custos dos Produtos Vendidos', 'Não'),
  (310, 300, '30.1', 1, '3.01', 'Matéria-Prima', 'Não'),
  (311, 310, '30.1.1', 1, '3.01.001', 'Aço e Ligas', 'Não'),
  (312, 310, '30.1.2', 2, '3.01.002', 'Insumos Químicos', 'Não'),
  (313, 310, '30.1.3', 3, '3.01.003', 'Embalagens', 'Não'),
  (320, 300, '30.2', 2, '3.02', 'Mão de Obra Direta', 'Não'),
  (321, 320, '30.2.1', 1, '3.02.001', 'Salários da Produção', 'Não'),
  (322, 320, '30.2.2', 2, '3.02.002', 'Horas Extras', 'Não'),
  (330, 300, '30.3', 3, '3.03', 'Custos Indiretos de Fabricação', 'Não'),
  (331, 330, '30.3.1', 1, '3.03.001', 'Manutenção de Máquinas', 'Não'),
  (332, 330, '30.3.2', 2, '3.03.002', 'Energia da Produção', 'Não'),
  (333, 330, '30.3.3', 3, '3.03.003', 'Ferramentas e Desgaste', 'Não'),
  (400, 0, '40', 40, '4', 'Investimentos', 'Não'),
  (410, 400, '40.1', 1, '4.01', 'Máquinas e Equipamentos', 'Não'),
  (420, 400, '40.2', 2, '4.02', 'Veículos', 'Não'),
  (430, 400, '40.3', 3, '4.03', 'Informática', 'Não'),
  (440, 400, '40.4', 4, '4.04', 'Obras e Instalações', 'Não'),
  (500, 0, '50', 50, '5', 'Movimentações Não Operacionais', 'Não'),
  (510, 500, '50.1', 1, '5.01', 'Mútuos Concedidos', 'Não'),
  (520, 500, '50.2', 2, '5.02', 'Mútuos Recebidos', 'Não'),
  (530, 500, '50.3', 3, '5.03', 'Transferências entre Contas', 'Não'),
  (540, 500, '50.4', 4, '5.04', 'Aportes de Capital', 'Não'),
  (550, 500, '50.5', 5, '5.05', 'Distribuição de Lucros', 'Não');
INSERT INTO CCCONTAS (CODEMPRESA, CODCCCONTAS, DESCRICAO, CODUSADO, NIVEL, INATIVO)
  SELECT e.CODEMPRESA, c.CODCCCONTAS, c.DESCRICAO, c.USADO,
         length(c.ARVORE) - length(replace(c.ARVORE, '.', '')) + 1, c.INATIVO
  FROM EMPRESA e, DEMO_CONTAS c;
INSERT INTO FILHOCCCONTAS (CODEMPRESA, CODCCCONTASPAI, CODCCCONTASFILHO, CODARVORE, ULTCODGERADO)
  SELECT e.CODEMPRESA, c.PAI, c.CODCCCONTAS, c.ARVORE, c.ULT FROM EMPRESA e, DEMO_CONTAS c;
DROP TABLE DEMO_CONTAS;

-- The projects trees. Company 1's centres 10 and 20 are demo_compras.sql's
-- (its purchase orders refer to them): they only get their place in the
-- tree here.
CREATE TEMP TABLE DEMO_PROJETOS (
  CODEMPRESA INTEGER, CODCCPROJETOS INTEGER, PAI INTEGER, ARVORE TEXT, ULT INTEGER, USADO TEXT,
  DESCRICAO TEXT, STATUS TEXT, INATIVO TEXT);
INSERT INTO DEMO_PROJETOS VALUES
  (1, 1, 0, '1', 1, 'P.1', 'Produção', 'A', 'Não'),
  (1, 10, 1, '1.1', 1, 'P.010', 'Linha de Estampagem', 'A', 'Não'),
  (1, 11, 1, '1.2', 2, 'P.011', 'Linha de Usinagem', 'A', 'Não'),
  (1, 12, 1, '1.3', 3, 'P.012', 'Pintura e Acabamento', 'A', 'Não'),
  (1, 2, 0, '2', 2, 'P.2', 'Infraestrutura', 'A', 'Não'),
  (1, 20, 2, '2.1', 1, 'P.020', 'Manutenção Predial', 'A', 'Não'),
  (1, 21, 2, '2.2', 2, 'P.021', 'Ampliação do Galpão 3', 'E', 'Não'),
  (1, 22, 2, '2.3', 3, 'P.022', 'Rede Elétrica de Média Tensão', 'A', 'Não'),
  (1, 3, 0, '3', 3, 'P.3', 'Projetos de Clientes', 'A', 'Não'),
  (1, 30, 3, '3.1', 1, 'P.030', 'Ferramental Cliente Automotivo', 'A', 'Não'),
  (1, 31, 3, '3.2', 2, 'P.031', 'Protótipos 2013', 'A', 'Não'),
  (1, 32, 3, '3.3', 3, 'P.032', 'Moldes Linha Branca', 'A', 'Sim'),
  (1, 4, 0, '4', 4, 'P.4', 'Qualidade e Certificação', 'A', 'Não'),
  (1, 40, 4, '4.1', 1, 'P.040', 'Certificação ISO 9001', 'A', 'Não'),
  (1, 41, 4, '4.2', 2, 'P.041', 'Laboratório de Metrologia', 'A', 'Não'),
  (1, 5, 0, '5', 5, 'P.5', 'Tecnologia', 'A', 'Não'),
  (1, 50, 5, '5.1', 1, 'P.050', 'Implantação do ERP', 'A', 'Não'),
  (1, 51, 50, '5.1.1', 1, 'P.051', 'Módulo de Compras', 'A', 'Não'),
  (1, 52, 50, '5.1.2', 2, 'P.052', 'Módulo Financeiro', 'A', 'Não'),
  (1, 53, 5, '5.2', 2, 'P.053', 'Rede e Servidores', 'A', 'Não'),
  (2, 1, 0, '1', 1, 'A.1', 'Safra', 'A', 'Não'),
  (2, 10, 1, '1.1', 1, 'A.010', 'Soja - Safra de Verão', 'A', 'Não'),
  (2, 11, 1, '1.2', 2, 'A.011', 'Milho Safrinha', 'A', 'Não'),
  (2, 12, 1, '1.3', 3, 'A.012', 'Trigo de Inverno', 'A', 'Não'),
  (2, 2, 0, '2', 2, 'A.2', 'Armazenagem', 'A', 'Não'),
  (2, 20, 2, '2.1', 1, 'A.020', 'Silo Vertical 1', 'A', 'Não'),
  (2, 21, 2, '2.2', 2, 'A.021', 'Secador de Grãos', 'E', 'Não'),
  (2, 22, 2, '2.3', 3, 'A.022', 'Balança Rodoviária', 'A', 'Não'),
  (2, 3, 0, '3', 3, 'A.3', 'Frota', 'A', 'Não'),
  (2, 30, 3, '3.1', 1, 'A.030', 'Renovação de Caminhões', 'A', 'Não'),
  (2, 31, 3, '3.2', 2, 'A.031', 'Oficina Própria', 'A', 'Não'),
  (2, 4, 0, '4', 4, 'A.4', 'Loja Agropecuária', 'A', 'Não'),
  (2, 40, 4, '4.1', 1, 'A.040', 'Reforma da Loja Centro', 'A', 'Não'),
  (2, 41, 4, '4.2', 2, 'A.041', 'Filial Farroupilha', 'A', 'Sim'),
  (3, 1, 0, '1', 1, 'D.1', 'Logística', 'A', 'Não'),
  (3, 10, 1, '1.1', 1, 'D.010', 'Centro de Distribuição Recife', 'A', 'Não'),
  (3, 11, 1, '1.2', 2, 'D.011', 'Câmara Fria', 'A', 'Não'),
  (3, 12, 1, '1.3', 3, 'D.012', 'Roteirização', 'A', 'Não'),
  (3, 2, 0, '2', 2, 'D.2', 'Comercial', 'A', 'Não'),
  (3, 20, 2, '2.1', 1, 'D.020', 'Expansão Paraíba', 'A', 'Não'),
  (3, 21, 2, '2.2', 2, 'D.021', 'Expansão Alagoas', 'A', 'Não'),
  (3, 22, 2, '2.3', 3, 'D.022', 'Feira Nordeste 2013', 'E', 'Não'),
  (3, 3, 0, '3', 3, 'D.3', 'Administrativo', 'A', 'Não'),
  (3, 30, 3, '3.1', 1, 'D.030', 'Auditoria Externa', 'A', 'Não'),
  (3, 31, 3, '3.2', 2, 'D.031', 'Treinamento de Equipes', 'A', 'Não');
UPDATE CCPROJETOS SET
  NIVEL = (SELECT length(d.ARVORE) - length(replace(d.ARVORE, '.', '')) + 1 FROM DEMO_PROJETOS d
           WHERE d.CODEMPRESA = CCPROJETOS.CODEMPRESA AND d.CODCCPROJETOS = CCPROJETOS.CODCCPROJETOS)
  WHERE CODCCPROJETOS <> 0;
INSERT INTO CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, CODUSADO, NIVEL, STATUSCCPROJ, INATIVO)
  SELECT d.CODEMPRESA, d.CODCCPROJETOS, d.DESCRICAO, d.USADO,
         length(d.ARVORE) - length(replace(d.ARVORE, '.', '')) + 1, d.STATUS, d.INATIVO
  FROM DEMO_PROJETOS d
  WHERE NOT EXISTS (SELECT 1 FROM CCPROJETOS p WHERE p.CODEMPRESA = d.CODEMPRESA
                    AND p.CODCCPROJETOS = d.CODCCPROJETOS);
INSERT INTO FILHOCCPROJETOS (CODEMPRESA, CODCCPROJETOSPAI, CODCCPROJETOSFILHO, CODARVORE, ULTCODGERADO)
  SELECT CODEMPRESA, PAI, CODCCPROJETOS, ARVORE, ULT FROM DEMO_PROJETOS;
DROP TABLE DEMO_PROJETOS;

-- A centre with children is synthetic: bookings go to the leaves.
UPDATE CCCONTAS SET ANALITICA = 'N' WHERE EXISTS (SELECT 1 FROM FILHOCCCONTAS f
  WHERE f.CODEMPRESA = CCCONTAS.CODEMPRESA AND f.CODCCCONTASPAI = CCCONTAS.CODCCCONTAS);
UPDATE CCPROJETOS SET ANALITICA = 'N' WHERE EXISTS (SELECT 1 FROM FILHOCCPROJETOS f
  WHERE f.CODEMPRESA = CCPROJETOS.CODEMPRESA AND f.CODCCPROJETOSPAI = CCPROJETOS.CODCCPROJETOS);
UPDATE CCCONTAS SET FLUXOCAIXA = 1 WHERE CODCCCONTAS BETWEEN 100 AND 299 AND ANALITICA = 'S';

INSERT INTO CATEGORIACONTACONTABIL (CDCATEGORIACONTACONTABIL, DECATEGORIACONTACONTABIL) VALUES
  ('REC', 'Receita'),
  ('DES', 'Despesa'),
  ('CUS', 'Custo'),
  ('ATV', 'Ativo'),
  ('PAS', 'Passivo');

INSERT INTO T1002_DRE (CODEMPRESA, D1002_COD_GRUPO_DRE, D1002_COD_ORDEM_DRE, D1002_DESC_GRUPO_DRE,
                       D1002_TIPO_GRUPO_DRE)
  SELECT e.CODEMPRESA, g.COD, g.ORDEM, g.DESCRICAO, g.TIPO FROM EMPRESA e,
    (SELECT 1 AS COD, 10 AS ORDEM, 'Receita Bruta' AS DESCRICAO, 'R' AS TIPO
     UNION ALL SELECT 2, 20, 'Receitas Financeiras', 'R'
     UNION ALL SELECT 3, 30, 'Custo dos Produtos Vendidos', 'S'
     UNION ALL SELECT 4, 40, 'Despesas Administrativas', 'S'
     UNION ALL SELECT 5, 50, 'Despesas Comerciais', 'S'
     UNION ALL SELECT 6, 60, 'Despesas Financeiras', 'S'
     UNION ALL SELECT 7, 70, 'Resultado Líquido', 'T') g;

-- Accounting codes, categories and DRE groups of the analytic accounts.
UPDATE CCCONTAS SET CODCONTABIL = '3.1.' || substr(CODUSADO, 3), CDCATEGORIACONTACONTABIL = 'REC',
  D1002_COD_GRUPO_DRE = CASE WHEN CODCCCONTAS < 120 THEN 1 ELSE 2 END
  WHERE CODCCCONTAS BETWEEN 100 AND 199 AND ANALITICA = 'S';
UPDATE CCCONTAS SET CODCONTABIL = '4.1.' || substr(CODUSADO, 3), CDCATEGORIACONTACONTABIL = 'DES',
  D1002_COD_GRUPO_DRE = 4 + (CODCCCONTAS - 200) / 10 - 1
  WHERE CODCCCONTAS BETWEEN 200 AND 299 AND ANALITICA = 'S';
UPDATE CCCONTAS SET CODCONTABIL = '4.2.' || substr(CODUSADO, 3), CDCATEGORIACONTACONTABIL = 'CUS',
  D1002_COD_GRUPO_DRE = 3
  WHERE CODCCCONTAS BETWEEN 300 AND 399 AND ANALITICA = 'S';
UPDATE CCCONTAS SET CODCONTABIL = '1.2.' || substr(CODUSADO, 3), CDCATEGORIACONTACONTABIL = 'ATV'
  WHERE CODCCCONTAS BETWEEN 400 AND 499 AND ANALITICA = 'S';

-- The cost-centre register's menu entry: ADMIN changes, MARIA only looks.
INSERT INTO ITEMMENU (CODIGO, NOMEITEMMENU) VALUES (205, 'mnuCentroCustos');
INSERT INTO CONFIGURACAOMENU (CODEMPRESA, CODUSUARIO, CODITEMMENU, PERMISSAO) VALUES
  (1, 1, 205, 2), (1, 2, 205, 1), (1, 3, 205, 0);
