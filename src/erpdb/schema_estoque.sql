-- Stock: item families, the item data per company that stock needs,
-- storage locations and the quantities kept in them, batches, stock
-- movements, internal moves between locations, sales and production
-- orders with the pendencies (commitments and shortages) they create on
-- items, production structure and scrap, and the purchase programming.
-- Native SQLite, run after schema.sql.
--
-- The storage-location table is named LOCALARMAZENAMENTO everywhere; the
-- statements that call it "locaisarmazenamento" read this one table.

-- Families of items; CODIGO is the code users see.
CREATE TABLE FAMILIAIE (
    CODFAMILIA NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODIGO     VARCHAR2(10) NOT NULL,
    DESCRICAO  VARCHAR2(60) NOT NULL,
    DESIGNADOR VARCHAR2(10)
);

-- The families a company uses.
CREATE TABLE FAMILIAEMPRESAIE (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODFAMILIA NUMBER(10,0) NOT NULL,
    PRIMARY KEY (CODEMPRESA, CODFAMILIA)
);

-- The item in a company: TIPO 'P' produced, anything else bought; the
-- minimum stock; the exit unit and its coefficient (stock units per exit
-- unit: a quantity in exit units times it is in stock units);
-- RASTREABILIDADE 'Sim' = traced by batches.
ALTER TABLE EMPRESAIE ADD COLUMN TIPO VARCHAR2(1) DEFAULT 'C';
ALTER TABLE EMPRESAIE ADD COLUMN QTDADEMINSTQ NUMBER DEFAULT 0;
ALTER TABLE EMPRESAIE ADD COLUMN UNIDADESAIDA VARCHAR2(5);
ALTER TABLE EMPRESAIE ADD COLUMN COEFSAIDA NUMBER DEFAULT 1;
ALTER TABLE EMPRESAIE ADD COLUMN CODSITTRIBUTARIA NUMBER(10,0);
ALTER TABLE EMPRESAIE ADD COLUMN VALORICMSMEDHIST NUMBER;
ALTER TABLE EMPRESAIE ADD COLUMN BASECALCICMSMEDHIST NUMBER;
ALTER TABLE EMPRESAIE ADD COLUMN RASTREABILIDADE VARCHAR2(3) DEFAULT 'Não';

-- The supplier's unit for the item and its coefficient (supplier units
-- per stock unit).
ALTER TABLE FORNECEDORIE ADD COLUMN UNIDADEENTRADA VARCHAR2(5);
ALTER TABLE FORNECEDORIE ADD COLUMN COEFENTRADA NUMBER DEFAULT 1;

-- Suppliers and customers as the stock lists show them.
CREATE VIEW V_PJPF AS SELECT CODPESSOA, FANTASIA, STATUS FROM PESSOA;

-- Storage locations of a company. HABILITADO 'S' = may receive transfers;
-- DISPONIVEL 1 = its stock counts as available, 0 = not available
-- (quarantine, scrap, ...). Location 0 is "no location" (outside stock).
CREATE TABLE LOCALARMAZENAMENTO (
    CODEMPRESA       NUMBER(10,0) NOT NULL,
    CODARMAZENAMENTO NUMBER(10,0) NOT NULL,
    CODIGO           VARCHAR2(20) NOT NULL,
    DESCRICAO        VARCHAR2(60),
    HABILITADO       VARCHAR2(1) DEFAULT 'S',
    DISPONIVEL       NUMBER(1,0) DEFAULT 1,
    PRIMARY KEY (CODEMPRESA, CODARMAZENAMENTO)
);

-- The item's quantity in each location.
CREATE TABLE EMPRESAIE_ARMAZENAMENTO (
    CODEMPRESA       NUMBER(10,0) NOT NULL,
    CODFAMILIA       NUMBER(10,0) NOT NULL,
    CODIE            VARCHAR2(25) NOT NULL,
    CODARMAZENAMENTO NUMBER(10,0) NOT NULL,
    QUANTIDADE       NUMBER DEFAULT 0,
    PRIMARY KEY (CODEMPRESA, CODFAMILIA, CODIE, CODARMAZENAMENTO)
);

-- Batches received and their quantity per location.
CREATE TABLE ENTRADALOTE (
    CODEMPRESA     NUMBER(10,0) NOT NULL,
    CODLOTE        NUMBER(10,0) NOT NULL,
    CODFAMILIA     NUMBER(10,0) NOT NULL,
    CODIE          VARCHAR2(25) NOT NULL,
    LOTE           VARCHAR2(30) NOT NULL,
    LOTEFORNECEDOR VARCHAR2(30),
    PRIMARY KEY (CODEMPRESA, CODLOTE)
);

CREATE TABLE LOTELOCAL (
    CODEMPRESA       NUMBER(10,0) NOT NULL,
    CODLOTE          NUMBER(10,0) NOT NULL,
    CODARMAZENAMENTO NUMBER(10,0) NOT NULL,
    CODFAMILIA       NUMBER(10,0) NOT NULL,
    CODIE            VARCHAR2(25) NOT NULL,
    QTDADE           NUMBER DEFAULT 0,
    PRIMARY KEY (CODEMPRESA, CODLOTE, CODARMAZENAMENTO)
);

-- Stock movements: ES 'E' entry, 'S' exit; the unit price in stock units
-- and the average cost after the movement; CODOC the purchase order of an
-- entry, CODPESSOA its supplier.
CREATE TABLE MOVSTQ (
    CODSEQ              NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODEMPRESA          NUMBER(10,0) NOT NULL,
    CODFAMILIA          NUMBER(10,0) NOT NULL,
    CODIE               VARCHAR2(25) NOT NULL,
    ES                  VARCHAR2(1) NOT NULL,
    QTDADE              NUMBER NOT NULL,
    PRECOUNITARIOSTQ    NUMBER,
    CODMOEDA            NUMBER(10,0) DEFAULT 1,
    DOC                 NUMBER(10,0),
    TIPODOC             VARCHAR2(10),
    OBS                 VARCHAR2(200),
    DATAHORA            DATE NOT NULL,
    CODUSUARIO          NUMBER(10,0) NOT NULL,
    CODCCPROJETOS       NUMBER(10,0),
    CODPESSOA           NUMBER(10,0),
    IPI                 NUMBER,
    ICMS                NUMBER,
    CODOC               NUMBER(10,0),
    CUSTOMEDIOHISTORICO NUMBER
);
CREATE INDEX MOVSTQ_ITEM ON MOVSTQ (CODEMPRESA, CODFAMILIA, CODIE, ES, DATAHORA);

-- Moves between storage locations (location 0: from or to outside stock).
CREATE TABLE MOVSTQINTERNA (
    CODSEQ         NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODEMPRESA     NUMBER(10,0) NOT NULL,
    CODFAMILIA     NUMBER(10,0) NOT NULL,
    CODIE          VARCHAR2(25) NOT NULL,
    QTDADE         NUMBER NOT NULL,
    LOCALORIGEM    NUMBER(10,0) NOT NULL,
    LOCALDESTINO   NUMBER(10,0) NOT NULL,
    DESCRICAO      VARCHAR2(200),
    DOC            VARCHAR2(20),
    DATAHORA       DATE NOT NULL,
    CODUSUARIO     NUMBER(10,0) NOT NULL,
    CODLOTE        NUMBER(10,0) DEFAULT 0,
    OBS            VARCHAR2(50),
    TRANSFINTERNA  VARCHAR2(3)
);
CREATE INDEX MOVSTQINTERNA_ITEM ON MOVSTQINTERNA (CODEMPRESA, CODFAMILIA, CODIE, DATAHORA);

-- Sales orders and their item lines; a line's exit unit and coefficient
-- (stock units per exit unit) are the ones the customer buys in; the
-- line's QTDADE is in its exit unit.
CREATE TABLE PEDIDO (
    CODEMPRESA       NUMBER(10,0) NOT NULL,
    NUMPEDIDO        NUMBER(10,0) NOT NULL,
    CODCLIENTE       NUMBER(10,0),
    REFERENCIA       VARCHAR2(60),
    DATA             DATE NOT NULL,
    PRAZO            DATE,
    PRAZOMONTAGEM    DATE,
    NUMPEDIDOCLIENTE VARCHAR2(30),
    CODCCPROJETOS    NUMBER(10,0),
    PRIMARY KEY (CODEMPRESA, NUMPEDIDO)
);

CREATE TABLE ITEMPEDIDO (
    CODEMPRESA   NUMBER(10,0) NOT NULL,
    NUMPEDIDO    NUMBER(10,0) NOT NULL,
    CODFAMILIA   NUMBER(10,0) NOT NULL,
    CODIE        VARCHAR2(25) NOT NULL,
    QTDADE       NUMBER,
    UNIDADESAIDA VARCHAR2(5),
    COEFSAIDA    NUMBER,
    PRIMARY KEY (CODEMPRESA, NUMPEDIDO, CODFAMILIA, CODIE)
);

-- Work orders: TIPO 'OF' production, 'OS' service, 'AssTec' technical
-- assistance.
CREATE TABLE ORDEM (
    CODEMPRESA       NUMBER(10,0) NOT NULL,
    CODORDEM         NUMBER(10,0) NOT NULL,
    TIPO             VARCHAR2(10) NOT NULL,
    REFERENCIA       VARCHAR2(60),
    DATA             DATE NOT NULL,
    PRAZO            DATE,
    PRAZOMONTAGEM    DATE,
    NUMPEDIDOCLIENTE VARCHAR2(30),
    CODCCPROJETOS    NUMBER(10,0),
    PRIMARY KEY (CODEMPRESA, CODORDEM)
);

-- The production data of an 'OF': the sales order it serves (the
-- event) and whether it was cancelled ('Sim').
CREATE TABLE OFAB (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODORDEM   NUMBER(10,0) NOT NULL,
    NUMPEDIDO  NUMBER(10,0),
    CANCELADA  VARCHAR2(3) DEFAULT 'Não',
    PRIMARY KEY (CODEMPRESA, CODORDEM)
);

-- What a production order makes: each item with the quantity programmed
-- and produced so far; ASSOCIADO the main item it is made for.
CREATE TABLE ESTRUTURAOF (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODORDEM   NUMBER(10,0) NOT NULL,
    CODFAMILIA NUMBER(10,0) NOT NULL,
    CODIE      VARCHAR2(25) NOT NULL,
    QTDADEPROG NUMBER DEFAULT 0,
    QTDADEPROD NUMBER DEFAULT 0,
    ASSOCIADO  VARCHAR2(25),
    PRIMARY KEY (CODEMPRESA, CODORDEM, CODFAMILIA, CODIE)
);

-- Scrap recorded against a production order's item.
CREATE TABLE REFUGO (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODREFUGO  NUMBER(10,0) NOT NULL,
    CODORDEM   NUMBER(10,0) NOT NULL,
    CODFAMILIA NUMBER(10,0) NOT NULL,
    CODIE      VARCHAR2(25) NOT NULL,
    QTDADE     NUMBER NOT NULL,
    PRIMARY KEY (CODEMPRESA, CODREFUGO)
);

-- Sales orders and work orders as one list of documents: ORIGEM 'P' for
-- a sales order, the order's TIPO otherwise.
CREATE VIEW E_ORDENSPEDIDOS AS
    SELECT CODEMPRESA, NUMPEDIDO AS DOC, 'P' AS ORIGEM, REFERENCIA, DATA, PRAZO, PRAZOMONTAGEM,
           NUMPEDIDOCLIENTE, CODCCPROJETOS FROM PEDIDO
    UNION ALL
    SELECT CODEMPRESA, CODORDEM, TIPO, REFERENCIA, DATA, PRAZO, PRAZOMONTAGEM, NUMPEDIDOCLIENTE,
           CODCCPROJETOS FROM ORDEM;

-- What a document holds of an item: EMPENHO committed (set aside in
-- stock, stock units) and QTDADEFALTANTE still missing.
CREATE TABLE PENDENCIA (
    CODEMPRESA     NUMBER(10,0) NOT NULL,
    CODFAMILIA     NUMBER(10,0) NOT NULL,
    CODIE          VARCHAR2(25) NOT NULL,
    DOC            NUMBER(10,0) NOT NULL,
    TIPODOC        VARCHAR2(10) NOT NULL,
    QTDADEFALTANTE NUMBER DEFAULT 0,
    EMPENHO        NUMBER DEFAULT 0,
    PRIMARY KEY (CODEMPRESA, CODFAMILIA, CODIE, DOC, TIPODOC)
);

-- Per-user hints configuration; FILTRARFAMILIA 'Sim' or 'Não'.
CREATE TABLE CONFIGDICAS (
    CODUSUARIO     NUMBER(10,0) NOT NULL PRIMARY KEY,
    FILTRARFAMILIA VARCHAR2(3) DEFAULT 'Não'
);
