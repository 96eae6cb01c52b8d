-- Purchase requirements. Stock items and service stages are kept in
-- tables of their own; the list and the reconciliation read both through
-- the view PROGRAMACAODECOMPRAS, whose ORIGEM tells them apart. CODPROG
-- numbers the rows of each table; (CODPROG, ORIGEM) is the key of a row.
--
-- TIPODOC 'P' a sales order, 'AssTec', 'OF' or 'OS' a work order, NULL or
-- 'M' minimum stock or typed by hand (EVENTOGERADOR then holds the user who
-- asked, or -1). ATENDIDAPOR the purchase order that attends the row.
CREATE TABLE PROGRAMACAOCOMPRAS (
    CODPROG        NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODEMPRESA     NUMBER(10,0) NOT NULL,
    CODFAMILIA     NUMBER(10,0) NOT NULL,
    CODIE          VARCHAR2(25) NOT NULL,
    QTDADE         NUMBER NOT NULL,
    DATA           DATE,
    EVENTOGERADOR  NUMBER(10,0),
    TIPODOC        VARCHAR2(10),
    DESCEVENTO     VARCHAR2(200),
    PRAZO          DATE,
    ATENDIDAPOR    NUMBER(10,0),
    LIBERADO       VARCHAR2(3) DEFAULT 'Não',
    DATALIBERACAO  DATE,
    DATAGERACAOOC  DATE,
    OBS            VARCHAR2(500),
    USO            VARCHAR2(20)
);

CREATE TABLE PROGCOMPRASSERVICO (
    CODPROG        NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODEMPRESA     NUMBER(10,0) NOT NULL,
    CODETAPA       NUMBER(10,0) NOT NULL,
    QTDADE         NUMBER NOT NULL,
    DATA           DATE,
    EVENTOGERADOR  NUMBER(10,0),
    TIPODOC        VARCHAR2(10),
    DESCEVENTO     VARCHAR2(200),
    ATENDIDAPOR    NUMBER(10,0),
    LIBERADO       VARCHAR2(3) DEFAULT 'Não',
    DATALIBERACAO  DATE,
    DATAGERACAOOC  DATE,
    OBS            VARCHAR2(500),
    USO            VARCHAR2(20)
);

-- Both kinds as the list reads them: an item with its company's price and
-- currency, a stage with its cost in the company's code of it, in reais
-- (currency 1), due on the day it was generated.
CREATE VIEW PROGRAMACAODECOMPRAS AS
SELECT p.CODPROG, p.CODEMPRESA, p.CODIE AS CODIGO, ie.DESCRICAO, p.QTDADE, ei.PRECO,
       p.EVENTOGERADOR, p.CODFAMILIA, p.DATA, p.ATENDIDAPOR, 'ESTOQUE' AS ORIGEM, m.SIMBOLO,
       p.PRAZO, p.TIPODOC, p.DESCEVENTO, p.LIBERADO, p.DATALIBERACAO, p.OBS, p.DATAGERACAOOC,
       p.USO
  FROM PROGRAMACAOCOMPRAS p
  LEFT JOIN IE ie ON ie.CODFAMILIA = p.CODFAMILIA AND ie.CODIE = p.CODIE
  LEFT JOIN EMPRESAIE ei ON ei.CODEMPRESA = p.CODEMPRESA AND ei.CODFAMILIA = p.CODFAMILIA
   AND ei.CODIE = p.CODIE
  LEFT JOIN MOEDAS m ON m.CODMOEDA = ei.CODMOEDA
UNION ALL
SELECT s.CODPROG, s.CODEMPRESA,
       (SELECT min(ee.CODIGO) FROM ETAPASEMPRESA ee
         WHERE ee.CODEMPRESA = s.CODEMPRESA AND ee.CODETAPA = s.CODETAPA),
       e.DESCRICAO, s.QTDADE, e.CUSTO, s.EVENTOGERADOR, 0, s.DATA, s.ATENDIDAPOR, 'SERVICO',
       (SELECT SIMBOLO FROM MOEDAS WHERE CODMOEDA = 1), s.DATA, s.TIPODOC, s.DESCEVENTO,
       s.LIBERADO, s.DATALIBERACAO, s.OBS, s.DATAGERACAOOC, s.USO
  FROM PROGCOMPRASSERVICO s
  LEFT JOIN ETAPAS e ON e.CODETAPA = s.CODETAPA;

-- What the list shows of the events: a sales order's note, a work order's
-- description.
ALTER TABLE PEDIDO ADD COLUMN OBS VARCHAR2(200);
ALTER TABLE ORDEM ADD COLUMN DESCRICAO VARCHAR2(200);

-- The list's start-up choices per user, each 'Sim' or 'Não'.
ALTER TABLE CONFIGDICAS ADD COLUMN ALERTAPROGRAMACAOCOMPRAS VARCHAR2(3) DEFAULT 'Não';
ALTER TABLE CONFIGDICAS ADD COLUMN PROGCOMPRASNAOATENDIDAS VARCHAR2(3) DEFAULT 'Não';
ALTER TABLE CONFIGDICAS ADD COLUMN PROGCOMPRASLIBERADAS VARCHAR2(3) DEFAULT 'Não';
ALTER TABLE CONFIGDICAS ADD COLUMN PROGCOMPRASOBSERVACAO VARCHAR2(3) DEFAULT 'Não';

-- The list's four alert colours per user (colour numbers).
CREATE TABLE CONFIGCORES (
    CODUSUARIO       NUMBER(10,0) NOT NULL PRIMARY KEY,
    FRENTEATRASADO   NUMBER(10,0),
    FUNDOATRASADO    NUMBER(10,0),
    FRENTEATRASANDO  NUMBER(10,0),
    FUNDOATRASANDO   NUMBER(10,0)
);

-- The order lines the list prepares for a user (TEMP_ITENSOC) are the
-- order editor's table (schema_ordemcompra_itens.sql).
