-- What the purchase-order header reads besides the order tables: the
-- contacts of a person, the history of exchange rates, a supplier's
-- defaults for new orders and the menu of each menu item. Native SQLite,
-- run after schema_consultaprecos.sql.

-- A person's contacts; STATUS 'A' = active.
CREATE TABLE CONTATO (
    CODCONTATO NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODPESSOA  NUMBER(10,0) NOT NULL,
    NOME       VARCHAR2(60) NOT NULL,
    FONE       VARCHAR2(20),
    STATUS     VARCHAR2(1) DEFAULT 'A'
);
CREATE INDEX CONTATO_PESSOA ON CONTATO (CODPESSOA);

-- The rate of a currency on a date, in currency 1 (the real).
CREATE TABLE COTACOES (
    CODMOEDA NUMBER(10,0) NOT NULL,
    DATA     DATE NOT NULL,
    COTACAO  NUMBER NOT NULL,
    PRIMARY KEY (CODMOEDA, DATA)
);

-- What a new order of the supplier starts with (CAD_ACHAFORNECEDORCODIGO).
ALTER TABLE FORNECEDOR ADD COLUMN CODCCCONTAS NUMBER(10,0);
ALTER TABLE FORNECEDOR ADD COLUMN CODCCPROJETOS NUMBER(10,0);
ALTER TABLE FORNECEDOR ADD COLUMN CODCONDPGTO NUMBER(10,0);
ALTER TABLE FORNECEDOR ADD COLUMN CODTRANSPORTADORA NUMBER(10,0);

-- The menu that holds the item ("miFinanceiro" for "miAutorizarOC").
ALTER TABLE ITEMMENU ADD COLUMN NOMEMENU VARCHAR2(60);
