-- What the purchase-order line dialogs read in the demo: the dollar's rate,
-- the ICMS rates into SP, the painting stage done by Ferragens Tupi and by
-- Aços Paulista (so the orders of either can take a service line).
UPDATE MOEDAS SET COTACAO = 5.12 WHERE CODMOEDA = 2;
INSERT INTO ICMSESTADOS (ORIGEM, DESTINO, ALIQUOTA) VALUES
  ('SP', 'SP', 18),
  ('PR', 'SP', 12),
  ('SC', 'SP', 12);
UPDATE ETAPAS SET CUSTO = 35.5, UNIDADE = 'M2', LOCAL = 'Externa' WHERE CODETAPA = 7;
INSERT INTO FORNECEDORETAPA (CODEMPRESA, CODPESSOA, CODETAPA) VALUES (1, 502, 7), (1, 501, 7);
