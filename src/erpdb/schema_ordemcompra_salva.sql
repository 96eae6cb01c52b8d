-- ===================================================================
-- What the save of a purchase order writes besides the order tables:
-- order numbers, the payables programming, the delivery details and the
-- requirements attended. Native SQLite, run after the other scripts.
-- ===================================================================

-- The last order number handed out per company; a number is handed out
-- once, also when its order is deleted later.
CREATE TABLE OC_SEQUENCIA (
    CODEMPRESA NUMBER(10,0) NOT NULL PRIMARY KEY,
    ULTIMO     NUMBER(10,0) NOT NULL
);

-- The payables programmed for an order by its confirmation: one row per
-- instalment, in the order's currency and cost centres.
CREATE TABLE PROGRAMACAOPAGAROC (
    CODEMPRESA    NUMBER(10,0) NOT NULL,
    CODOC         NUMBER(10,0) NOT NULL,
    PARCELA       NUMBER(4,0) NOT NULL,
    VENCIMENTO    DATE NOT NULL,
    VALOR         NUMBER(15,2) NOT NULL,
    CODMOEDA      NUMBER(10,0),
    CODCCCONTAS   NUMBER(10,0),
    CODCCPROJETOS NUMBER(10,0),
    PRIMARY KEY (CODEMPRESA, CODOC, PARCELA)
);

-- The stored delivery events of the order lines (the user's work in
-- progress is TEMP_DETALHESITENSOC and TEMP_DETALHESITENSOCSERVICO).
CREATE TABLE DETALHESITENSOC (
    CODEMPRESA      NUMBER(10,0) NOT NULL,
    CODOC           NUMBER(10,0) NOT NULL,
    CODIE           VARCHAR2(25) NOT NULL,
    CODFAMILIA      NUMBER(10,0) NOT NULL,
    CODEVENTO       NUMBER(10,0) NOT NULL,
    PRAZO           DATE NOT NULL,
    DESCRICAOEVENTO VARCHAR2(60),
    QTDADE          NUMBER,
    PRIMARY KEY (CODEMPRESA, CODOC, CODIE, CODFAMILIA, CODEVENTO, PRAZO)
);

CREATE TABLE DETALHESITENSOCSERVICO (
    CODEMPRESA      NUMBER(10,0) NOT NULL,
    CODOC           NUMBER(10,0) NOT NULL,
    CODETAPA        NUMBER(10,0) NOT NULL,
    CODEVENTO       NUMBER(10,0) NOT NULL,
    PRAZO           DATE NOT NULL,
    DESCRICAOEVENTO VARCHAR2(60),
    QTDADE          NUMBER,
    PRIMARY KEY (CODEMPRESA, CODOC, CODETAPA, CODEVENTO, PRAZO)
);

-- A requirement is of a stock item ('ESTOQUE') or of a service stage
-- ('SERVICO'); a requirement is named by its number and that origin.
ALTER TABLE PROGRAMACAODECOMPRAS ADD COLUMN ORIGEM VARCHAR2(10) DEFAULT 'ESTOQUE';

-- The requirements under the names the purchase-order save reads them
-- by: the same rows, CODPROG the number, CODIE the code, no family as 0.
CREATE VIEW PROGRAMACAOCOMPRAS AS
    SELECT CODEMPRESA, CODPROGRAMACAO AS CODPROG, COALESCE(CODFAMILIA, 0) AS CODFAMILIA,
           CODIGO AS CODIE, QTDADE, ORIGEM, TIPODOC, DOC, ATENDIDAPOR
      FROM PROGRAMACAODECOMPRAS;

-- The IPI rate of a supplier's item, as the latest saved order gave it.
ALTER TABLE FORNECEDORIE ADD COLUMN IPI NUMBER;
