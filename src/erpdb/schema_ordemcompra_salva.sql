-- ===================================================================
-- What the save of a purchase order needs besides the order tables:
-- order numbers, the supplier's IPI and the requirements attended.
-- Native SQLite, run after schema_ordemcompra.sql.
-- ===================================================================

-- The last order number handed out per company; a number is handed out
-- once, also when its order is deleted later.
CREATE TABLE OC_SEQUENCIA (
    CODEMPRESA NUMBER(10,0) NOT NULL PRIMARY KEY,
    ULTIMO     NUMBER(10,0) NOT NULL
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
