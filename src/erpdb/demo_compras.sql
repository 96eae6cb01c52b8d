-- Demo data of the purchase-order search: suppliers and carriers, payment
-- conditions, currencies, order statuses, project cost centres, a few
-- orders of company 1 with their lines, and every user's layout of the
-- order list's grid. Native SQLite, run after demo.sql.

INSERT INTO PESSOA (CODPESSOA, FANTASIA, STATUS, EMAIL) VALUES
  (501, 'Aços Paulista', 'A', 'vendas@acospaulista.com.br'),
  (502, 'Ferragens Tupi', 'A', 'comercial@ferragenstupi.com.br'),
  (503, 'Elétrica Jacareí', 'I', NULL),
  (601, 'Transportes Rodonorte', 'A', 'coleta@rodonorte.com.br');

INSERT INTO CONDPGTO (CODCONDPGTO, DESCRICAO, STATUS) VALUES
  (1, 'À vista', 'A'),
  (2, '30/60/90 dias', 'A'),
  (3, '28 dias', 'I');

INSERT INTO MOEDAS (CODMOEDA, DESCRICAO, SIMBOLO) VALUES
  (1, 'Real', 'R$'),
  (2, 'Dólar americano', 'US$');

INSERT INTO STATUSOC (CODSTATUS, DESCRICAO) VALUES
  (1, 'Em cotação'),
  (2, 'Aguardando entrega'),
  (3, 'Entregue');

INSERT INTO CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, CODUSADO) VALUES
  (1, 10, 'Linha de Estampagem', 'P.010'),
  (1, 20, 'Manutenção Predial', 'P.020');

INSERT INTO OC (CODEMPRESA, CODOC, DATA, CODFORNECEDOR, CODTRANSPORTADORA, CODUSUARIOSOLICITANTE,
                CODUSUARIOCOMPRADOR, CODUSUARIOAUTORIZADOR, CODCONDPGTO, CODCCCONTAS,
                CODCCPROJETOS, CODMOEDA, CODSTATUS, PRAZOFINANCEIRO, PRAZODESEJADO,
                CONTROLEENCAMINHAMENTO, DATAENCAMINHAMENTO, DATAAUTORIZACAO, DATACOMPRA, TOTAL) VALUES
  (1, 1201, '2013-02-04 00:00:00', 501, 601, 2, 1, 1, 2, 212, 10, 1, 3, '2013-02-25 00:00:00',
   '2013-02-20 00:00:00', 'ENC-0113', '2013-02-05 00:00:00', '2013-02-05 00:00:00',
   '2013-02-06 00:00:00', 18629.50),
  (1, 1202, '2013-03-11 00:00:00', 502, NULL, 2, 1, 1, 1, 212, 20, 1, 2, '2013-04-01 00:00:00',
   NULL, 'ENC-0131', '2013-03-12 00:00:00', '2013-03-12 00:00:00', NULL, 2210.00),
  (1, 1203, '2013-03-27 00:00:00', 501, NULL, 3, NULL, NULL, NULL, 212, 10, 1, 1,
   '2013-04-30 00:00:00', NULL, NULL, NULL, NULL, NULL, 9250.04);

INSERT INTO ITENSOC (CODEMPRESA, CODOC, CODFAMILIA, CODIE, CODCCPROJETOS, QTDADE, QTDADERECEBIDA,
                     QTDADEFATURADA, PRECO, PRAZOENTREGA, STATUS) VALUES
  (1, 1201, 10, 'CH-3MM', 10, 40, 40, 40, 310.50, '2013-02-20 00:00:00', 'F'),
  (1, 1201, 40, 'PF-U100', 10, 110, 110, 110, 56.45, '2013-02-20 00:00:00', 'F'),
  (1, 1202, 30, 'PAR-M12', 20, 1000, 400, 400, 1.21, '2013-03-25 00:00:00', 'A'),
  (1, 1203, 10, 'CH-5MM', 10, 17, 0, 0, 544.12, '2013-04-20 00:00:00', 'A');

INSERT INTO ITENSOCSERVICO (CODEMPRESA, CODOC, CODETAPA, CODCCPROJETOS, QTDADE, QTDADERECEBIDA,
                            QTDADEFATURADA, PRECO, PRAZO, STATUS) VALUES
  (1, 1202, 7, 20, 1, 0, 0, 1000.00, '2013-03-30 00:00:00', 'A');

-- Every user's layout of the order list (grid "OrdemCompra").
CREATE TEMP TABLE DEMO_LAYOUT (
  CAMPO TEXT, POSICAO INTEGER, ALINHAMENTO TEXT, LEGENDA TEXT, LARGURA INTEGER, ESTILO INTEGER);
INSERT INTO DEMO_LAYOUT VALUES
  ('CODOC', 1, 'taCenter', 'OC', 50, 1),
  ('FORNECEDOR', 2, 'taLeftJustify', 'Fornecedor', 160, 11),
  ('DATA', 3, 'taCenter', 'Data', 80, 11),
  ('PRAZOREAL', 4, 'taCenter', 'Prazo Real', 80, 11),
  ('CONTROLEENCAMINHAMENTO', 5, 'taLeftJustify', 'Encaminhamento', 100, 11),
  ('DATACOMPRA', 6, 'taCenter', 'Compra', 80, 11),
  ('QTDADE', 7, 'taRightJustify', 'Qtdade', 70, 11),
  ('QTDADERECEBIDA', 8, 'taRightJustify', 'Recebida', 70, 11),
  ('SIMBOLO', 9, 'taCenter', 'Moeda', 45, 11),
  ('TOTAL', 10, 'taRightJustify', 'Total', 90, 1),
  ('STATUS', 11, 'taLeftJustify', 'Situação', 120, 2);
INSERT INTO CONFIGTABELAS (CODUSUARIO, NOMETABELA, NOMECAMPO, POSICAO, VISIVELGRID, VISIVELREL,
                           PERMISSAO, CALINHAMENTO, CCOR, CFNOME, CFCOR, CFTAMANHO, CFESTILO,
                           TALINHAMENTO, TLEGENDA, TCOR, TFNOME, TFCOR, TFTAMANHO, TFESTILO, LARGURA)
  SELECT u.CODUSUARIO, 'OrdemCompra', l.CAMPO, l.POSICAO, 'TRUE', 'TRUE', 'S', l.ALINHAMENTO,
         16777215, 'Arial', 0, 9, l.ESTILO, 'taCenter', l.LEGENDA, 12632256, 'Arial', 0, 9, 1,
         l.LARGURA
  FROM USUARIO u, DEMO_LAYOUT l;
DROP TABLE DEMO_LAYOUT;

-- Suppliers' addresses and registrations: two legal entities, one exempt
-- from state registration, and the carrier.
UPDATE PESSOA SET RUA = 'Av. dos Estados, 4100', BAIRRO = 'Utinga', CEP = '09220-570',
  CIDADE = 'Santo André', ESTADO = 'SP', FONE = '(11) 4433-2100', FAX = '(11) 4433-2101'
  WHERE CODPESSOA = 501;
UPDATE PESSOA SET RUA = 'Rua Tupi, 88', COMPLEMENTO = 'Galpão 2', BAIRRO = 'Centro',
  CEP = '89201-000', CIDADE = 'Joinville', ESTADO = 'SC', FONE = '(47) 3422-1800'
  WHERE CODPESSOA = 502;
UPDATE PESSOA SET RUA = 'Rua Lamartine, 15', BAIRRO = 'Jardim Califórnia', CEP = '12305-010',
  CIDADE = 'Jacareí', ESTADO = 'SP' WHERE CODPESSOA = 503;
UPDATE PESSOA SET RUA = 'Rod. BR-116, km 22', BAIRRO = 'Distrito Industrial', CEP = '83302-000',
  CIDADE = 'Curitiba', ESTADO = 'PR', FONE = '(41) 3256-7000' WHERE CODPESSOA = 601;
INSERT INTO PJ (CODPESSOA, RAZAOSOCIAL, CGC, INSCRESTADUAL) VALUES
  (501, 'Aços Paulista Indústria e Comércio Ltda', '61.412.110/0001-55', '635.012.447.110'),
  (502, 'Ferragens Tupi Ltda', '82.637.521/0001-06', '254.117.380'),
  (503, 'Elétrica Jacareí ME', '05.118.903/0001-40', 'ISENTO'),
  (601, 'Transportes Rodonorte S.A.', '76.533.982/0001-19', '101.44520-77');

-- Stock items with their tax classes and the suppliers' prices.
-- Every item an order line names is here: an order's lines load only
-- with their item and its supplier.
INSERT INTO IE (CODFAMILIA, CODIE, DESCRICAO, UNIDADE) VALUES
  (10, 'CH-5MM', 'Chapa de aço 5 mm', 'CH'),
  (10, 'CH-3MM', 'Chapa de aço 3 mm', 'CH'),
  (40, 'PF-U100', 'Perfil U 100 mm', 'BR'),
  (20, 'TINTA-EP', 'Tinta epóxi cinza 18 l', 'GL'),
  (30, 'PAR-M12', 'Parafuso sextavado M12', 'PC');
INSERT INTO EMPRESAIE (CODEMPRESA, CODFAMILIA, CODIE, CODCLASSFISCAL, PRECO) VALUES
  (1, 10, 'CH-5MM', 7208, 544.12),
  (1, 10, 'CH-3MM', 7208, 310.50),
  (1, 40, 'PF-U100', 7208, 56.45),
  (1, 20, 'TINTA-EP', 3208, 389.90),
  (1, 30, 'PAR-M12', 7318, 1.21);
INSERT INTO FORNECEDORIE (CODEMPRESA, CODPESSOA, CODFAMILIA, CODIE, PRECO) VALUES
  (1, 501, 10, 'CH-5MM', 544.12),
  (1, 501, 10, 'CH-3MM', 310.50),
  (1, 501, 40, 'PF-U100', 56.45),
  (1, 502, 30, 'PAR-M12', 1.21),
  (1, 502, 20, 'TINTA-EP', 389.90),
  (1, 503, 20, 'TINTA-EP', 372.00);
INSERT INTO ETAPAS (CODETAPA, DESCRICAO) VALUES (7, 'Pintura da estrutura metálica');
INSERT INTO ETAPASEMPRESA (CODEMPRESA, CODETAPA, CODIGO) VALUES (1, 7, 'PINT-01');

-- ICMS rates: internal SP and interstate SC/PR to SP; paints and screws
-- are under tax substitution, screws with a reduced base from SC.
INSERT INTO ALIQUOTAICMSDIFERENCIADA (CODCLASSFISCAL, ORIGEM, DESTINO, ALIQUOTA,
  MARGEM_SUBSTITUICAO, ICMS_SUBSTITUICAO, MARGEM_SUBSTITUICAO_CFINAL, ICMS_SUBSTITUICAO_CFINAL)
  VALUES
  (7208, 'SP', 'SP', 18, 0, 0, 0, 0),
  (3208, 'SP', 'SP', 18, 35, 18, 35, 18),
  (3208, 'SC', 'SP', 12, 40, 18, 47, 18),
  (7318, 'SC', 'SP', 12, 38.22, 18, 45, 18),
  (7318, 'PR', 'SP', 12, 38.22, 18, 45, 18);
INSERT INTO REDUCAOBASECALCULO (ORIGEM, DESTINO, CODCLASSFISCAL, CODCFOP, REDBASECALC,
  REDBASECALC_CF) VALUES
  ('SC', 'SP', 7318, 0, 10, 5);
