-- ===================================================================
-- Special payment condition of purchase orders and the delivery details
-- of their lines
-- ===================================================================

-- The stored instalments of an order; VALORPAGO is what the payables
-- have already settled of the instalment (0 = nothing yet).
CREATE TABLE CONDESPOC (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODOC      NUMBER(10,0) NOT NULL,
    VENCIMENTO DATE NOT NULL,
    VALOR      NUMBER(15,2) NOT NULL,
    OBS        VARCHAR2(100),
    VALORPAGO  NUMBER(15,2) DEFAULT 0,
    PRIMARY KEY (CODEMPRESA, CODOC, VENCIMENTO)
);

-- The instalments a user is editing for an order, until it is saved; a
-- due date at most once per user, company and order.
CREATE TABLE TEMP_CONDESPOC (
    CODUSUARIO NUMBER(10,0) NOT NULL,
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODOC      NUMBER(10,0) NOT NULL,
    VENCIMENTO DATE NOT NULL,
    VALOR      NUMBER(15,2) NOT NULL,
    OBS        VARCHAR2(100),
    PRIMARY KEY (CODUSUARIO, CODEMPRESA, CODOC, VENCIMENTO)
);

-- Delivery events of the stock lines of the order a user is editing: a
-- detail is its line, its event code and its date.
CREATE TABLE TEMP_DETALHESITENSOC (
    CODUSUARIO      NUMBER(10,0) NOT NULL,
    CODEMPRESA      NUMBER(10,0) NOT NULL,
    CODOC           NUMBER(10,0) NOT NULL,
    CODIE           VARCHAR2(25) NOT NULL,
    CODFAMILIA      NUMBER(10,0) NOT NULL,
    CODEVENTO       NUMBER(10,0) NOT NULL,
    PRAZO           DATE NOT NULL,
    DESCRICAOEVENTO VARCHAR2(60),
    QTDADE          NUMBER,
    PRIMARY KEY (CODUSUARIO, CODEMPRESA, CODOC, CODIE, CODFAMILIA, CODEVENTO, PRAZO)
);

-- The same for service lines (a stage each).
CREATE TABLE TEMP_DETALHESITENSOCSERVICO (
    CODUSUARIO      NUMBER(10,0) NOT NULL,
    CODEMPRESA      NUMBER(10,0) NOT NULL,
    CODOC           NUMBER(10,0) NOT NULL,
    CODETAPA        NUMBER(10,0) NOT NULL,
    CODEVENTO       NUMBER(10,0) NOT NULL,
    PRAZO           DATE NOT NULL,
    DESCRICAOEVENTO VARCHAR2(60),
    QTDADE          NUMBER,
    PRIMARY KEY (CODUSUARIO, CODEMPRESA, CODOC, CODETAPA, CODEVENTO, PRAZO)
);
