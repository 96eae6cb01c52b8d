-- ===================================================================
-- What the save of a purchase order needs besides the order tables:
-- order numbers and the supplier's IPI.
-- Native SQLite, run after schema_ordemcompra.sql.
-- ===================================================================

-- The last order number handed out per company; a number is handed out
-- once, also when its order is deleted later.
CREATE TABLE OC_SEQUENCIA (
    CODEMPRESA NUMBER(10,0) NOT NULL PRIMARY KEY,
    ULTIMO     NUMBER(10,0) NOT NULL
);

-- The IPI rate of a supplier's item, as the latest saved order gave it.
ALTER TABLE FORNECEDORIE ADD COLUMN IPI NUMBER;
