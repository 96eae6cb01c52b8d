-- Demo purchase requirements of company 1 in every state the list shows:
-- late, in purchase time and future rows (lead time 15 days), released and
-- not, attended by an order, of each kind of event, and service stages.
-- Their dates count from 2013-12-31, which becomes the day demo.db is
-- built. Native SQLite, run after demo_estoque.sql.

UPDATE PEDIDO SET OBS = 'Entrega parcial autorizada' WHERE CODEMPRESA = 1 AND NUMPEDIDO = 5001;
UPDATE ORDEM SET DESCRICAO = REFERENCIA WHERE CODEMPRESA = 1;
-- A sales order without a project: its requirement stays in the list.
INSERT INTO PEDIDO (CODEMPRESA, NUMPEDIDO, CODCLIENTE, REFERENCIA, DATA, PRAZO, OBS) VALUES
  (1, 5099, 2, 'Pedido de venda 5099', datetime('2013-12-31', '-12 days'), datetime('2013-12-31', '+20 days'),
   'Pedido sem projeto');

INSERT INTO PROGRAMACAOCOMPRAS (CODPROG, CODEMPRESA, CODFAMILIA, CODIE, QTDADE, DATA,
                                EVENTOGERADOR, TIPODOC, DESCEVENTO, PRAZO, ATENDIDAPOR, LIBERADO,
                                DATALIBERACAO, DATAGERACAOOC, OBS) VALUES
  (9001, 1, 10, 'CH-5MM', 12, datetime('2013-12-31', '-25 days'), -1, 'M', 'Estoque mínimo',
   datetime('2013-12-31', '-5 days'), NULL, 'Não', NULL, datetime('2013-12-31', '-20 days'),
   'Estoque abaixo do mínimo desde o inventário'),
  (9002, 1, 20, 'TINTA-EP', 6, datetime('2013-12-31', '-15 days'), 5001, 'P', NULL, NULL, NULL, 'Sim',
   datetime('2013-12-31', '-3 days'), datetime('2013-12-31', '-5 days'), NULL),
  (9003, 1, 30, 'PAR-M12', 400, datetime('2013-12-31', '-2 days'), 7001, 'OF', NULL, NULL, NULL, 'Não', NULL,
   datetime('2013-12-31', '+10 days'), NULL),
  (9004, 1, 10, 'CH-5MM', 3, datetime('2013-12-31', '-60 days'), 5002, 'P', NULL, NULL, 1201, 'Sim',
   datetime('2013-12-31', '-50 days'), datetime('2013-12-31', '-55 days'), NULL),
  (9005, 1, 20, 'TINTA-EP', 2, datetime('2013-12-31', '-8 days'), 8002, 'AssTec', NULL, NULL, NULL, 'Não',
   NULL, datetime('2013-12-31'), 'Cor conforme pedido do cliente'),
  (9006, 1, 30, 'PAR-M12', 150, datetime('2013-12-31', '-6 days'), 8001, 'OS', NULL, NULL, NULL, 'Sim',
   datetime('2013-12-31', '-1 days'), datetime('2013-12-31', '-16 days'), NULL),
  (9007, 1, 30, 'PAR-M12', 50, datetime('2013-12-31', '-1 days'), 2, 'M', 'Reposição da manutenção',
   datetime('2013-12-31', '+7 days'), NULL, 'Não', NULL, NULL, NULL),
  (9008, 1, 10, 'CH-5MM', 8, datetime('2013-12-31', '-12 days'), 5099, 'P', NULL, NULL, NULL, 'Não', NULL,
   datetime('2013-12-31', '-1 days'), NULL);

INSERT INTO PROGCOMPRASSERVICO (CODPROG, CODEMPRESA, CODETAPA, QTDADE, DATA, EVENTOGERADOR,
                                TIPODOC, DESCEVENTO, ATENDIDAPOR, LIBERADO, DATALIBERACAO,
                                DATAGERACAOOC, OBS) VALUES
  (9101, 1, 7, 1, datetime('2013-12-31', '-4 days'), 1, 'M', 'Pintura do galpão', NULL, 'Sim',
   datetime('2013-12-31', '-2 days'), datetime('2013-12-31', '-30 days'), NULL),
  (9102, 1, 7, 2, datetime('2013-12-31', '-45 days'), 7002, 'OF', NULL, 1202, 'Sim', datetime('2013-12-31', '-40 days'),
   datetime('2013-12-31', '-44 days'), NULL);

UPDATE ETAPAS SET CUSTO = 1850, LOCAL = 'Externa' WHERE CODETAPA = 7;

-- ADMIN works the list with colour alerts; MARIA only looks.
UPDATE CONFIGDICAS SET ALERTAPROGRAMACAOCOMPRAS = 'Sim' WHERE CODUSUARIO = 1;

-- The menu entries whose levels rule the list besides the order's: the
-- list itself (1 = read-only) and purchase requests (2 = may create).
INSERT INTO ITEMMENU (CODIGO, NOMEITEMMENU) VALUES
  (240, 'mnuProgramacaoCompras'), (242, 'mnuSolicitacaoCompras');
INSERT INTO CONFIGURACAOMENU (CODEMPRESA, CODUSUARIO, CODITEMMENU, PERMISSAO) VALUES
  (1, 1, 240, 2), (1, 1, 242, 2),
  (1, 2, 240, 1), (1, 2, 242, 1),
  (1, 3, 240, 0), (1, 3, 242, 0);
