-- Demo data of stock, company 1: item families, 320 items (family 70 made
-- in the factory, the others bought), four storage locations and the
-- stock in them, a year of entries and exits, open purchase orders, sales
-- orders and production orders with the commitments and shortages they
-- create, scrap, batches, the purchase programming, and the menu entry of
-- the reconciliation screen. Native SQLite, run after demo_compras.sql.

INSERT INTO FAMILIAIE (CODFAMILIA, CODIGO, DESCRICAO, DESIGNADOR) VALUES
  (10, '010', 'Chapas de aço', 'CHP'),
  (20, '020', 'Tintas e vernizes', 'TIN'),
  (30, '030', 'Fixadores', 'FIX'),
  (40, '040', 'Perfis e tubos', 'PER'),
  (50, '050', 'Material elétrico', 'ELE'),
  (60, '060', 'Rolamentos', 'ROL'),
  (70, '070', 'Conjuntos montados', 'MTG'),
  (80, '080', 'Embalagens', 'EMB');
INSERT INTO FAMILIAEMPRESAIE (CODEMPRESA, CODFAMILIA) SELECT 1, CODFAMILIA FROM FAMILIAIE;

CREATE TEMP TABLE DEMO_N (N INTEGER PRIMARY KEY);
INSERT INTO DEMO_N (N)
  WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 400) SELECT n FROM c;

CREATE TEMP TABLE DEMO_FAMILIA (CODFAMILIA INTEGER, PREFIXO TEXT, NOME TEXT, UNIDADE TEXT);
INSERT INTO DEMO_FAMILIA VALUES
  (10, 'CH', 'Chapa de aço', 'CH'), (20, 'TI', 'Tinta', 'GL'), (30, 'FX', 'Parafuso', 'PC'),
  (40, 'PF', 'Perfil', 'BR'), (50, 'EL', 'Cabo elétrico', 'M'), (60, 'RL', 'Rolamento', 'PC'),
  (70, 'CJ', 'Conjunto soldado', 'PC'), (80, 'EB', 'Caixa de papelão', 'PC');

-- Item n belongs to family 10 * (1 + n % 8).
CREATE TEMP TABLE DEMO_ITEM (N INTEGER, CODFAMILIA INTEGER, CODIE TEXT);
INSERT INTO DEMO_ITEM
  SELECT n.N, f.CODFAMILIA, f.PREFIXO || '-' || printf('%04d', n.N)
  FROM DEMO_N n JOIN DEMO_FAMILIA f ON f.CODFAMILIA = 10 * (1 + n.N % 8) WHERE n.N <= 320;

INSERT INTO IE (CODFAMILIA, CODIE, DESCRICAO, UNIDADE)
  SELECT i.CODFAMILIA, i.CODIE, f.NOME || ' modelo ' || printf('%04d', i.N), f.UNIDADE
  FROM DEMO_ITEM i JOIN DEMO_FAMILIA f ON f.CODFAMILIA = i.CODFAMILIA;
INSERT INTO EMPRESAIE (CODEMPRESA, CODFAMILIA, CODIE, CODCLASSFISCAL, PRECO, TIPO, QTDADEMINSTQ,
                       UNIDADESAIDA, COEFSAIDA, RASTREABILIDADE)
  SELECT 1, i.CODFAMILIA, i.CODIE, 7300 + i.CODFAMILIA, 5 + (i.N * 37) % 400 + 0.25 * (i.N % 4),
         CASE WHEN i.CODFAMILIA = 70 THEN 'P' ELSE 'C' END, 10 * (i.N % 5),
         f.UNIDADE, 1, CASE WHEN i.CODFAMILIA = 60 THEN 'Sim' ELSE 'Não' END
  FROM DEMO_ITEM i JOIN DEMO_FAMILIA f ON f.CODFAMILIA = i.CODFAMILIA;
UPDATE EMPRESAIE SET QTDADEMINSTQ = 20, UNIDADESAIDA = 'CH', COEFSAIDA = 1
  WHERE CODEMPRESA = 1 AND CODIE IN ('CH-5MM', 'TINTA-EP', 'PAR-M12');

INSERT INTO LOCALARMAZENAMENTO (CODEMPRESA, CODARMAZENAMENTO, CODIGO, DESCRICAO, HABILITADO,
                                DISPONIVEL) VALUES
  (1, 1, 'ALM-01', 'Almoxarifado central', 'S', 1),
  (1, 2, 'EXP-01', 'Expedição', 'S', 1),
  (1, 3, 'QUA-01', 'Quarentena (inspeção)', 'S', 0),
  (1, 4, 'REF-01', 'Refugo', 'N', 0);

INSERT INTO EMPRESAIE_ARMAZENAMENTO (CODEMPRESA, CODFAMILIA, CODIE, CODARMAZENAMENTO, QUANTIDADE)
  SELECT 1, CODFAMILIA, CODIE, 1, 20 + (N * 7) % 200 FROM DEMO_ITEM;
INSERT INTO EMPRESAIE_ARMAZENAMENTO (CODEMPRESA, CODFAMILIA, CODIE, CODARMAZENAMENTO, QUANTIDADE)
  SELECT 1, CODFAMILIA, CODIE, 2, 5 + N % 30 FROM DEMO_ITEM WHERE N % 3 = 0;
INSERT INTO EMPRESAIE_ARMAZENAMENTO (CODEMPRESA, CODFAMILIA, CODIE, CODARMAZENAMENTO, QUANTIDADE)
  SELECT 1, CODFAMILIA, CODIE, 3, 1 + N % 9 FROM DEMO_ITEM WHERE N % 4 = 0;
-- Screws are kept by the hundred pieces.
UPDATE EMPRESAIE_ARMAZENAMENTO SET QUANTIDADE = QUANTIDADE * 100
  WHERE CODEMPRESA = 1 AND CODIE IN (SELECT CODIE FROM DEMO_ITEM WHERE CODFAMILIA = 30);
INSERT INTO EMPRESAIE_ARMAZENAMENTO (CODEMPRESA, CODFAMILIA, CODIE, CODARMAZENAMENTO, QUANTIDADE)
  VALUES (1, 10, 'CH-5MM', 1, 62), (1, 10, 'CH-5MM', 3, 4), (1, 20, 'TINTA-EP', 1, 35),
         (1, 30, 'PAR-M12', 1, 2400), (1, 30, 'PAR-M12', 2, 300);

-- What the expedition and the quarantine hold came from the central store
-- by transfers of the last months, which the transfer histories show.
INSERT INTO MOVSTQINTERNA (CODSEQ, CODEMPRESA, CODFAMILIA, CODIE, QTDADE, LOCALORIGEM,
                           LOCALDESTINO, DESCRICAO, DOC, DATAHORA, CODUSUARIO, CODLOTE, OBS,
                           TRANSFINTERNA)
  SELECT i.N * 10 + a.CODARMAZENAMENTO, 1, i.CODFAMILIA, i.CODIE, a.QUANTIDADE, 1,
         a.CODARMAZENAMENTO, ie.DESCRICAO, 'TR-' || printf('%04d', i.N),
         datetime('2013-09-02 08:15:00', '+' || (i.N % 110) || ' days',
                  '+' || (i.N % 9) || ' hours'),
         1 + i.N % 3, 0,
         CASE a.CODARMAZENAMENTO WHEN 3 THEN 'Aguardando inspeção' ELSE 'Separado para embarque' END,
         'Sim'
  FROM DEMO_ITEM i
  JOIN EMPRESAIE_ARMAZENAMENTO a ON a.CODEMPRESA = 1 AND a.CODFAMILIA = i.CODFAMILIA
                                AND a.CODIE = i.CODIE AND a.CODARMAZENAMENTO IN (2, 3)
  JOIN IE ie ON ie.CODFAMILIA = i.CODFAMILIA AND ie.CODIE = i.CODIE;

-- Batches of the traced items (bearings) in the central store.
INSERT INTO ENTRADALOTE (CODEMPRESA, CODLOTE, CODFAMILIA, CODIE, LOTE, LOTEFORNECEDOR)
  SELECT 1, N, CODFAMILIA, CODIE, 'L' || printf('%05d', N), 'F' || printf('%06d', N * 13)
  FROM DEMO_ITEM WHERE CODFAMILIA = 60;
INSERT INTO LOTELOCAL (CODEMPRESA, CODLOTE, CODARMAZENAMENTO, CODFAMILIA, CODIE, QTDADE)
  SELECT 1, N, 1, CODFAMILIA, CODIE, 20 + (N * 7) % 200 FROM DEMO_ITEM WHERE CODFAMILIA = 60;

-- A year of movements: each item gets an entry and an exit in each of
-- the twelve months, on days and at hours that vary with the item.
INSERT INTO MOVSTQ (CODSEQ, CODEMPRESA, CODFAMILIA, CODIE, ES, QTDADE, PRECOUNITARIOSTQ, CODMOEDA,
                    DOC, TIPODOC, OBS, DATAHORA, CODUSUARIO, CODCCPROJETOS, CODPESSOA, IPI, ICMS,
                    CODOC, CUSTOMEDIOHISTORICO)
  SELECT i.N * 100 + m.N * 2, 1, i.CODFAMILIA, i.CODIE, 'E', 10 + (i.N + m.N * 3) % 40,
         e.PRECO * (0.95 + 0.01 * (m.N % 8)), 1, 40000 + i.N * 12 + m.N,
         CASE WHEN i.CODFAMILIA = 70 THEN 'OF' ELSE 'NF' END,
         CASE WHEN m.N % 4 = 0 THEN 'Recebimento parcial' ELSE NULL END,
         datetime('2013-01-01 07:00:00', '+' || (m.N - 1) || ' months',
                  '+' || ((i.N * 3 + m.N) % 27) || ' days', '+' || ((i.N + m.N) % 10) || ' hours',
                  '+' || ((i.N * 11) % 60) || ' minutes'),
         1 + (i.N + m.N) % 3, CASE WHEN m.N % 2 = 0 THEN 10 ELSE 20 END,
         CASE WHEN i.CODFAMILIA = 70 THEN NULL WHEN i.N % 2 = 0 THEN 501 ELSE 502 END,
         CASE WHEN i.CODFAMILIA = 70 THEN 0 ELSE 5 END, 18,
         CASE WHEN i.CODFAMILIA = 70 THEN NULL ELSE 1100 + m.N END, e.PRECO
  FROM DEMO_ITEM i JOIN DEMO_N m ON m.N <= 12
  JOIN EMPRESAIE e ON e.CODEMPRESA = 1 AND e.CODFAMILIA = i.CODFAMILIA AND e.CODIE = i.CODIE;
INSERT INTO MOVSTQ (CODSEQ, CODEMPRESA, CODFAMILIA, CODIE, ES, QTDADE, PRECOUNITARIOSTQ, CODMOEDA,
                    DOC, TIPODOC, OBS, DATAHORA, CODUSUARIO, CODCCPROJETOS, IPI, ICMS,
                    CUSTOMEDIOHISTORICO)
  SELECT i.N * 100 + m.N * 2 + 1, 1, i.CODFAMILIA, i.CODIE, 'S', 5 + (i.N * 2 + m.N) % 35,
         e.PRECO, 1, 7000 + (i.N + m.N) % 30, CASE WHEN m.N % 3 = 0 THEN 'P' ELSE 'OF' END,
         CASE WHEN m.N % 5 = 0 THEN 'Requisição da produção' ELSE NULL END,
         datetime('2013-01-14 09:30:00', '+' || (m.N - 1) || ' months',
                  '+' || ((i.N + m.N * 5) % 14) || ' days', '+' || ((i.N * 7) % 8) || ' hours'),
         1 + (i.N * 2 + m.N) % 3, CASE WHEN m.N % 2 = 0 THEN 20 ELSE 10 END, 0, 0, e.PRECO
  FROM DEMO_ITEM i JOIN DEMO_N m ON m.N <= 12
  JOIN EMPRESAIE e ON e.CODEMPRESA = 1 AND e.CODFAMILIA = i.CODFAMILIA AND e.CODIE = i.CODIE;

-- The suppliers' units: sheets and paint in their own units.
INSERT INTO FORNECEDORIE (CODEMPRESA, CODPESSOA, CODFAMILIA, CODIE, PRECO, UNIDADEENTRADA,
                          COEFENTRADA)
  SELECT 1, CASE WHEN N % 2 = 0 THEN 501 ELSE 502 END, CODFAMILIA, CODIE, NULL,
         CASE WHEN CODFAMILIA = 50 THEN 'RL' ELSE NULL END,
         CASE WHEN CODFAMILIA = 50 THEN 100 ELSE 1 END
  FROM DEMO_ITEM WHERE CODFAMILIA <> 70;

-- Open purchase orders: one per month's end of the year, with a line for
-- every fifth bought item, part received.
INSERT INTO OC (CODEMPRESA, CODOC, DATA, CODFORNECEDOR, CODUSUARIOSOLICITANTE, CODUSUARIOCOMPRADOR,
                CODCONDPGTO, CODCCCONTAS, CODCCPROJETOS, CODMOEDA, CODSTATUS, TOTAL) VALUES
  (1, 1301, '2013-11-04 00:00:00', 501, 2, 1, 2, 212, 10, 1, 2, 0),
  (1, 1302, '2013-11-18 00:00:00', 502, 2, 1, 1, 212, 20, 1, 2, 0),
  (1, 1303, '2013-12-02 00:00:00', 501, 3, 1, 2, 212, 10, 1, 2, 0),
  (1, 1304, '2013-12-16 00:00:00', 502, 3, 1, 1, 212, 10, 1, 1, 0);
INSERT INTO ITENSOC (CODEMPRESA, CODOC, CODFAMILIA, CODIE, CODCCPROJETOS, QTDADE, QTDADERECEBIDA,
                     PRECO, PRAZOENTREGA, OBS, STATUS)
  SELECT 1, 1301 + i.N % 4, i.CODFAMILIA, i.CODIE, 10, 50 + i.N % 70, (i.N % 3) * 10, e.PRECO,
         datetime('2013-11-20 00:00:00', '+' || ((i.N * 5) % 70) || ' days'),
         CASE WHEN i.N % 3 = 0 THEN 'Entregar com certificado de qualidade' ELSE NULL END, 'A'
  FROM DEMO_ITEM i JOIN EMPRESAIE e ON e.CODEMPRESA = 1 AND e.CODFAMILIA = i.CODFAMILIA
   AND e.CODIE = i.CODIE
  WHERE i.CODFAMILIA <> 70 AND i.N % 5 = 0;
-- Each order stores the total of its lines.
UPDATE OC SET TOTAL = (SELECT round(sum(QTDADE * PRECO), 2) FROM ITENSOC i
                       WHERE i.CODEMPRESA = OC.CODEMPRESA AND i.CODOC = OC.CODOC)
  WHERE CODEMPRESA = 1 AND CODOC BETWEEN 1301 AND 1304;

-- Sales orders 5001 to 5040 (sales orders and work orders number apart)
-- with a line for seven items each; screws sell in hundreds ("CT", 100
-- pieces, the stock unit, each: the coefficient is stock units per exit
-- unit).
INSERT INTO PEDIDO (CODEMPRESA, NUMPEDIDO, CODCLIENTE, REFERENCIA, DATA, PRAZO, PRAZOMONTAGEM,
                    NUMPEDIDOCLIENTE, CODCCPROJETOS)
  SELECT 1, 5000 + N, 1 + N % 7, 'Pedido de venda ' || (5000 + N),
         datetime('2013-07-01 00:00:00', '+' || (N * 4) || ' days'),
         datetime('2013-08-01 00:00:00', '+' || (N * 4) || ' days'),
         datetime('2013-07-25 00:00:00', '+' || (N * 4) || ' days'),
         'PC-' || (81200 + N * 17), CASE WHEN N % 2 = 0 THEN 10 ELSE 20 END
  FROM DEMO_N WHERE N <= 40;
INSERT INTO ITEMPEDIDO (CODEMPRESA, NUMPEDIDO, CODFAMILIA, CODIE, QTDADE, UNIDADESAIDA, COEFSAIDA)
  SELECT 1, 5000 + 1 + (i.N * 3) % 40, i.CODFAMILIA, i.CODIE, 10 + i.N % 50,
         CASE WHEN i.CODFAMILIA = 30 THEN 'CT' ELSE f.UNIDADE END,
         CASE WHEN i.CODFAMILIA = 30 THEN 100 ELSE 1 END
  FROM DEMO_ITEM i JOIN DEMO_FAMILIA f ON f.CODFAMILIA = i.CODFAMILIA WHERE i.N % 7 < 2;

-- Production orders 7001 to 7030 for the assemblies, a service order and
-- a technical assistance.
INSERT INTO ORDEM (CODEMPRESA, CODORDEM, TIPO, REFERENCIA, DATA, PRAZO, PRAZOMONTAGEM,
                   NUMPEDIDOCLIENTE, CODCCPROJETOS)
  SELECT 1, 7000 + N, 'OF', 'Ordem de fabricação ' || (7000 + N),
         datetime('2013-06-03 00:00:00', '+' || (N * 7) || ' days'),
         datetime('2013-07-01 00:00:00', '+' || (N * 7) || ' days'), NULL, NULL,
         CASE WHEN N % 2 = 0 THEN 10 ELSE 20 END
  FROM DEMO_N WHERE N <= 30;
INSERT INTO ORDEM (CODEMPRESA, CODORDEM, TIPO, REFERENCIA, DATA, PRAZO, CODCCPROJETOS) VALUES
  (1, 8001, 'OS', 'Manutenção da prensa 3', '2013-11-11 00:00:00', '2013-12-20 00:00:00', 20),
  (1, 8002, 'AssTec', 'Assistência técnica - cliente 4', '2013-12-02 00:00:00',
   '2014-01-10 00:00:00', 10);
INSERT INTO OFAB (CODEMPRESA, CODORDEM, NUMPEDIDO, CANCELADA)
  SELECT 1, 7000 + N, 5000 + N, CASE WHEN N = 13 THEN 'Sim' ELSE 'Não' END
  FROM DEMO_N WHERE N <= 30;
-- Each production order makes one assembly (every assembly has one).
INSERT INTO ESTRUTURAOF (CODEMPRESA, CODORDEM, CODFAMILIA, CODIE, QTDADEPROG, QTDADEPROD, ASSOCIADO)
  SELECT 1, 7000 + 1 + (i.N / 8) % 30, i.CODFAMILIA, i.CODIE, 20 + i.N % 30,
         CASE WHEN i.N % 3 = 0 THEN 20 + i.N % 30 ELSE (i.N % 4) * 3 END, i.CODIE
  FROM DEMO_ITEM i WHERE i.CODFAMILIA = 70;
INSERT INTO REFUGO (CODEMPRESA, CODREFUGO, CODORDEM, CODFAMILIA, CODIE, QTDADE)
  SELECT 1, e.rowid, e.CODORDEM, e.CODFAMILIA, e.CODIE, 1 + e.rowid % 3
  FROM ESTRUTURAOF e WHERE e.rowid % 4 = 1;

-- Pendencies (in stock units): the sales-order lines (commitment, then
-- what is missing), and the bought items the production orders consume.
INSERT INTO PENDENCIA (CODEMPRESA, CODFAMILIA, CODIE, DOC, TIPODOC, QTDADEFALTANTE, EMPENHO)
  SELECT p.CODEMPRESA, p.CODFAMILIA, p.CODIE, p.NUMPEDIDO, 'P',
         CASE WHEN p.NUMPEDIDO % 3 = 0 THEN 0 ELSE (p.QTDADE / 2.0) * p.COEFSAIDA END,
         (p.QTDADE / 2.0) * p.COEFSAIDA
  FROM ITEMPEDIDO p;
INSERT INTO PENDENCIA (CODEMPRESA, CODFAMILIA, CODIE, DOC, TIPODOC, QTDADEFALTANTE, EMPENHO)
  SELECT 1, i.CODFAMILIA, i.CODIE, 7000 + 1 + (i.N * 7) % 30, 'OF',
         CASE WHEN i.N % 2 = 0 THEN 5 + i.N % 12 ELSE 0 END, 3 + i.N % 20
  FROM DEMO_ITEM i WHERE i.CODFAMILIA <> 70 AND i.N % 3 = 1;
INSERT INTO PENDENCIA (CODEMPRESA, CODFAMILIA, CODIE, DOC, TIPODOC, QTDADEFALTANTE, EMPENHO)
  SELECT 1, i.CODFAMILIA, i.CODIE, 8001, 'OS', 2, 1 FROM DEMO_ITEM i WHERE i.N % 29 = 0;

-- The purchase programming of the stock items: minimum-stock rows, rows of
-- sales and work orders, and some already attended by an order.
INSERT INTO PROGRAMACAOCOMPRAS (CODEMPRESA, CODPROG, CODFAMILIA, CODIE, QTDADE, DATA, TIPODOC,
                                EVENTOGERADOR, ATENDIDAPOR)
  SELECT 1, N, CODFAMILIA, CODIE, 10 + N % 25, datetime('2013-12-31', '-' || (N % 20) || ' days'),
         CASE N % 4 WHEN 0 THEN 'M' WHEN 1 THEN 'P' WHEN 2 THEN 'OF' ELSE NULL END,
         CASE N % 4 WHEN 1 THEN 5001 + N % 40 WHEN 2 THEN 7001 + N % 30 ELSE NULL END,
         CASE WHEN N % 9 = 0 THEN 1303 ELSE NULL END
  FROM DEMO_ITEM WHERE CODFAMILIA <> 70 AND N % 2 = 0;

INSERT INTO CONFIGDICAS (CODUSUARIO, FILTRARFAMILIA) VALUES (1, 'Sim'), (2, 'Não');

-- The reconciliation screen's menu entry: ADMIN changes, MARIA only looks.
INSERT INTO ITEMMENU (CODIGO, NOMEITEMMENU) VALUES (203, 'mnuConciliacaoEstoque');
INSERT INTO CONFIGURACAOMENU (CODEMPRESA, CODUSUARIO, CODITEMMENU, PERMISSAO) VALUES
  (1, 1, 203, 2), (1, 2, 203, 1), (1, 3, 203, 0);

-- Transfers between storage locations: ADMIN transfers, MARIA only sees
-- the histories.
INSERT INTO ITEMMENU (CODIGO, NOMEITEMMENU) VALUES (204, 'mnuTransferenciaInterna');
INSERT INTO CONFIGURACAOMENU (CODEMPRESA, CODUSUARIO, CODITEMMENU, PERMISSAO) VALUES
  (1, 1, 204, 2), (1, 2, 204, 1), (1, 3, 204, 0);

DROP TABLE DEMO_ITEM;
DROP TABLE DEMO_FAMILIA;
DROP TABLE DEMO_N;
