-- ===================================================================
-- Purchase orders: stored delivery details and provisional payables
-- ===================================================================

-- The delivery events of an order's stock lines as stored with the order
-- (the user's TEMP_DETALHESITENSOC rows while it is edited). The save
-- writes them too and may declare them first: same shape.
CREATE TABLE IF NOT EXISTS DETALHESITENSOC (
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

-- The same for service lines (a stage each).
CREATE TABLE IF NOT EXISTS DETALHESITENSOCSERVICO (
    CODEMPRESA      NUMBER(10,0) NOT NULL,
    CODOC           NUMBER(10,0) NOT NULL,
    CODETAPA        NUMBER(10,0) NOT NULL,
    CODEVENTO       NUMBER(10,0) NOT NULL,
    PRAZO           DATE NOT NULL,
    DESCRICAOEVENTO VARCHAR2(60),
    QTDADE          NUMBER,
    PRIMARY KEY (CODEMPRESA, CODOC, CODETAPA, CODEVENTO, PRAZO)
);

-- The provisional payables programmed for an order's instalments: one row
-- per due date, as the finance side expects to pay them.
CREATE TABLE PROGPAGARPROV (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODOC      NUMBER(10,0) NOT NULL,
    VENCIMENTO DATE NOT NULL,
    VALOR      NUMBER(15,2) NOT NULL,
    PRIMARY KEY (CODEMPRESA, CODOC, VENCIMENTO)
);
