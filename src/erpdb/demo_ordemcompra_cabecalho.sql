-- What the purchase-order header reads in the demo: contacts of the
-- suppliers and the carrier, the dollar's rates, Aços Paulista's defaults
-- for new orders and who may authorise orders. Native SQLite, run after
-- demo_linhasoc.sql.

INSERT INTO CONTATO (CODCONTATO, CODPESSOA, NOME, FONE, STATUS) VALUES
  (1, 501, 'Renata Campos', '(11) 4433-2100', 'A'),
  (2, 501, 'Paulo Henrique', '(11) 4433-2101', 'I'),
  (3, 502, 'Sérgio Tupinambá', '(12) 3951-0088', 'A'),
  (4, 601, 'Central de Coletas', '(41) 3256-7000', 'A');

INSERT INTO COTACOES (CODMOEDA, DATA, COTACAO) VALUES
  (1, '2013-01-02 00:00:00', 1),
  (2, '2013-01-02 00:00:00', 4.02),
  (2, '2013-11-29 00:00:00', 5.12);

UPDATE FORNECEDOR SET CODCCCONTAS = 311, CODCCPROJETOS = 10, CODCONDPGTO = 2,
  CODTRANSPORTADORA = 601 WHERE CODEMPRESA = 1 AND CODPESSOA = 501;

-- ADMIN authorises orders in company 1; MARIA only sees them.
INSERT INTO ITEMMENU (CODIGO, NOMEITEMMENU, NOMEMENU) VALUES (210, 'miAutorizarOC', 'miFinanceiro');
INSERT INTO CONFIGURACAOMENU (CODEMPRESA, CODUSUARIO, CODITEMMENU, PERMISSAO) VALUES
  (1, 1, 210, 2), (1, 2, 210, 1);
