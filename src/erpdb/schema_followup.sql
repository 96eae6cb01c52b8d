-- ===================================================================
-- Purchase-order follow-up diary and receipt inspection
-- ===================================================================

-- One diary entry of an order, written by a user of the company the
-- order belongs to; CDFOLLOWUP is a GUID in registry form.
CREATE TABLE OC_FOLLOWUP (
    CODOC      NUMBER(10,0) NOT NULL,
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODUSUARIO NUMBER(10,0) NOT NULL,
    CDFOLLOWUP VARCHAR2(38) NOT NULL PRIMARY KEY,
    DATA       DATE NOT NULL,
    DESCRICAO  VARCHAR2(256)
);
CREATE INDEX OC_FOLLOWUP_OC ON OC_FOLLOWUP (CODEMPRESA, CODOC, DATA);

-- The receipt inspection of an order, at most one. The four checks, the
-- disposition and "Emitir RNCR" are item indexes (NULL = none chosen);
-- CODUSUARIOAUTORIZADOR confirmed the receipt on DATA1, RESPONSAVEL
-- authorised the disposition on DATA2; RNCR is the attachment's file name.
CREATE TABLE INSPECAOOC (
    CODEMPRESA            NUMBER(10,0) NOT NULL,
    CODOC                 NUMBER(10,0) NOT NULL,
    NF                    VARCHAR2(20),
    STATUS_INSPECAO       NUMBER(2,0),
    STATUS_QTDADE         NUMBER(2,0),
    STATUS_PRAZO          NUMBER(2,0),
    STATUS_PRECO          NUMBER(2,0),
    COD_INSPECAO          VARCHAR2(25),
    COD_QTDADE            VARCHAR2(25),
    COD_PRAZO             VARCHAR2(25),
    COD_PRECO             VARCHAR2(25),
    OBS                   VARCHAR2(500),
    OBS2                  VARCHAR2(500),
    CODUSUARIOAUTORIZADOR NUMBER(10,0),
    DATA1                 DATE,
    DISPOSICAO            NUMBER(2,0),
    EMITIR                NUMBER(2,0),
    RESPONSAVEL           NUMBER(10,0),
    DATA2                 DATE,
    RNCR                  VARCHAR2(255),
    PRIMARY KEY (CODEMPRESA, CODOC)
);
