-- What the purchase-order header reads besides the order tables and the
-- contacts (CONTATO, with the requirements dialogs' tables): the history
-- of exchange rates, a supplier's defaults for new orders and the menu of
-- each menu item. Native SQLite, run after schema_consultaprecos.sql.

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
