-- What the purchase-order line dialogs read besides the order tables: the
-- currency of a supplier's price, the exchange rates, the ICMS rate
-- between two states. Native SQLite, run after schema.sql.

ALTER TABLE FORNECEDORIE ADD COLUMN CODMOEDA NUMBER(10,0) DEFAULT 1;

-- The value of one unit of the currency in currency 1 (the real).
ALTER TABLE MOEDAS ADD COLUMN COTACAO NUMBER DEFAULT 1;

-- The ICMS rate of an operation from one state to another.
CREATE TABLE ICMSESTADOS (
    ORIGEM   VARCHAR2(2) NOT NULL,
    DESTINO  VARCHAR2(2) NOT NULL,
    ALIQUOTA NUMBER NOT NULL,
    PRIMARY KEY (ORIGEM, DESTINO)
);

-- Stages: their cost, unit and where they are done ('Interna' in the
-- company's own shop, 'Externa' by a supplier).
ALTER TABLE ETAPAS ADD COLUMN CUSTO NUMBER DEFAULT 0;
ALTER TABLE ETAPAS ADD COLUMN UNIDADE VARCHAR2(5);
ALTER TABLE ETAPAS ADD COLUMN LOCAL VARCHAR2(10) DEFAULT 'Interna';

-- The external stages a supplier performs for a company.
CREATE TABLE FORNECEDORETAPA (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODPESSOA  NUMBER(10,0) NOT NULL,
    CODETAPA   NUMBER(10,0) NOT NULL,
    PRIMARY KEY (CODEMPRESA, CODPESSOA, CODETAPA)
);
