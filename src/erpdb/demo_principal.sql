-- Demo data of the main program: the items of its menus with each user's
-- permission level per company, and the configuration settings the
-- module's screens read (company 0 holds the defaults). Native SQLite, run
-- after demo.sql.

INSERT INTO ITEMMENU (CODIGO, NOMEITEMMENU) VALUES
  (201, 'mnuRelatorioGerencial'),
  (202, 'mnuAssistenteConsulta');

-- ADMIN may use both everywhere; MARIA both in companies 1 and 2; JOAO
-- only the query assistant, in company 1.
INSERT INTO CONFIGURACAOMENU (CODEMPRESA, CODUSUARIO, CODITEMMENU, PERMISSAO) VALUES
  (1, 1, 201, 2), (1, 1, 202, 2),
  (2, 1, 201, 2), (2, 1, 202, 2),
  (3, 1, 201, 2), (3, 1, 202, 2),
  (1, 2, 201, 1), (1, 2, 202, 1),
  (2, 2, 201, 1), (2, 2, 202, 1),
  (1, 3, 201, 0), (1, 3, 202, 1);

INSERT INTO CONFIGGERAL (CODEMPRESA, VARIAVEL, VALOR) VALUES
  (0, 'CasasDecimaisPreco', '2'),
  (0, 'CasasDecimaisQtdade', '3'),
  (0, 'DiasLimInf', '30'),
  (0, 'DiasLimSup', '30'),
  (0, 'LeadTimeCompra', '15'),
  (0, 'VersaoOracle', '10.2.0'),
  (0, 'ErroDetalhado', '0'),
  (0, 'FiltroAtivo', '0'),
  -- Every page and command of the screens shows: the purchase order's
  -- "Inspeção" page and the split of a requirement.
  (0, 'MostraInspecaoOC', '1'),
  (0, 'PermiteDesmembrar', '1');
