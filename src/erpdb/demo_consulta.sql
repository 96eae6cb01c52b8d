-- Demo data of the query assistant: the views it offers, who may see
-- them, the automatic joins, and customers, invoices with their items and
-- contacts to query. Native SQLite, run after demo.sql.

INSERT INTO ITEMMENU (CODIGO, NOMEITEMMENU) VALUES
  (101, 'mnuConsultaVendas'),
  (102, 'mnuConsultaClientes'),
  (103, 'mnuConsultaContatos');

INSERT INTO TABELA (NOMETABELA, NOMEITEMMENU, VISIVEL) VALUES
  ('NOTA', 'mnuConsultaVendas', 1),
  ('ITEMNOTA', 'mnuConsultaVendas', 1),
  ('CLIENTE', 'mnuConsultaClientes', 1),
  ('CONTATOSREALIZADOS', 'mnuConsultaContatos', 1);

-- ADMIN sees everything everywhere; MARIA sales and customers in
-- companies 1 and 2 and the contacts of company 1; JOAO only customers.
INSERT INTO CONFIGURACAOMENU (CODEMPRESA, CODUSUARIO, CODITEMMENU, PERMISSAO) VALUES
  (1, 1, 101, 1), (1, 1, 102, 1), (1, 1, 103, 1),
  (2, 1, 101, 1), (2, 1, 102, 1), (2, 1, 103, 1),
  (3, 1, 101, 1), (3, 1, 102, 1), (3, 1, 103, 1),
  (1, 2, 101, 1), (1, 2, 102, 1), (1, 2, 103, 1),
  (2, 2, 101, 1), (2, 2, 102, 1), (2, 2, 103, 0),
  (1, 3, 102, 1), (1, 3, 101, 0);

INSERT INTO RELACIONAMENTO (TABELAESQ, CAMPOESQ, TABELADIR, CAMPODIR) VALUES
  ('NOTA', 'NUMNOTA', 'ITEMNOTA', 'NUMNOTA'),
  ('NOTA', 'CODCLIENTE', 'CLIENTE', 'CODCLIENTE'),
  ('CONTATOSREALIZADOS', 'CODCLIENTE', 'CLIENTE', 'CODCLIENTE');

-- Every user may list every column of the views.
INSERT OR IGNORE INTO CONFIGTABELAS (CODUSUARIO, NOMETABELA, NOMECAMPO, POSICAO, VISIVELGRID,
                                     VISIVELREL, PERMISSAO, TLEGENDA)
  SELECT u.CODUSUARIO, t.NOMETABELA, c.name, c.cid + 1, 'TRUE', 'TRUE', 'S', c.name
  FROM USUARIO u, TABELA t, pragma_table_info(t.NOMETABELA) c;

INSERT INTO CADCLIENTE (CODCLIENTE, NOME, CIDADE, ESTADO, DATACADASTRO, LIMITECREDITO) VALUES
  (1, 'Auto Peças Jacareí Ltda', 'Jacareí', 'SP', '2009-03-12 00:00:00', 25000.00),
  (2, 'Construtora Beira-Rio S.A.', 'Porto Alegre', 'RS', '2010-07-01 00:00:00', 120000.00),
  (3, 'Supermercado Boa Safra', 'Caruaru', 'PE', '2011-01-20 00:00:00', 40000.00),
  (4, 'Oficina Mecânica São Jorge', 'Taubaté', 'SP', '2012-05-08 00:00:00', 8000.00),
  (5, 'Cooperativa Vinícola Aurora do Vale', 'Bento Gonçalves', 'RS', '2008-11-30 00:00:00', 90000.00),
  (6, 'Padaria Pão Dourado', 'Olinda', 'PE', '2012-09-14 00:00:00', 5000.00);

INSERT INTO NOTAFISCAL (CODEMPRESA, NUMNOTA, CODCLIENTE, DATA, VALOR, SITUACAO, OBSERVACAO) VALUES
  (1, 1001, 1, '2013-01-15 00:00:00', 4830.50, 'EMITIDA', 'Entrega em duas etapas'),
  (1, 1002, 4, '2013-01-28 00:00:00', 1275.00, 'EMITIDA', NULL),
  (1, 1003, 1, '2013-02-11 00:00:00', 9610.20, 'EMITIDA', 'Pedido 4471'),
  (1, 1004, 2, '2013-03-05 00:00:00', 22480.00, 'CANCELADA', 'Cancelada a pedido do cliente'),
  (1, 1005, 4, '2013-03-19 00:00:00', 860.75, 'EMITIDA', NULL),
  (2, 2001, 5, '2013-01-09 00:00:00', 31500.00, 'EMITIDA', 'Safra 2013'),
  (2, 2002, 2, '2013-02-22 00:00:00', 7340.40, 'EMITIDA', NULL),
  (2, 2003, 5, '2013-03-27 00:00:00', 15990.90, 'EMITIDA', NULL),
  (3, 3001, 3, '2013-01-17 00:00:00', 12300.00, 'EMITIDA', NULL),
  (3, 3002, 6, '2013-02-05 00:00:00', 2140.60, 'EMITIDA', 'Retirada no balcão');

INSERT INTO ITEMNOTAFISCAL (CODEMPRESA, NUMNOTA, ITEM, DESCRICAO, QUANTIDADE, VALORUNITARIO) VALUES
  (1, 1001, 1, 'Chapa de aço 3mm', 12, 310.50),
  (1, 1001, 2, 'Perfil U 100mm', 20, 55.25),
  (1, 1002, 1, 'Eixo usinado', 3, 425.00),
  (1, 1003, 1, 'Chapa de aço 5mm', 18, 533.90),
  (1, 1004, 1, 'Estrutura metálica', 1, 22480.00),
  (2, 2001, 1, 'Adubo NPK 20-05-20', 300, 105.00),
  (2, 2002, 1, 'Semente de milho', 40, 183.51),
  (3, 3001, 1, 'Arroz tipo 1 (fardo)', 150, 82.00),
  (3, 3002, 1, 'Farinha de trigo (saco)', 20, 107.03);

INSERT INTO CONTATOCLIENTE (CODEMPRESA, CODCONTATO, CODCLIENTE, DATA, ASSUNTO, CODNIVEL) VALUES
  (1, 1, 1, '2013-01-10 00:00:00', 'Negociação de prazo de entrega', 1),
  (1, 2, 2, '2013-02-18 00:00:00', 'Reclamação sobre a nota 1004', 5),
  (1, 3, 4, '2013-03-01 00:00:00', 'Renegociação de dívida', 9),
  (2, 4, 5, '2013-01-05 00:00:00', 'Proposta para a safra 2013', 3),
  (3, 5, 3, '2013-02-02 00:00:00', 'Visita comercial', 1);
