-- ===================================================================
-- Order lines prepared for a user before the order editor opens
-- ===================================================================

-- The lines the requirements list (or a quotation) prepares for the
-- user's next order; the editor loads them in modes "G" and "C".
-- CODUSADOCCPROJETOS is the project centre's code used, as shown.
CREATE TABLE TEMP_ITENSOC (
    CODUSUARIO         NUMBER(10,0) NOT NULL,
    CODOC              NUMBER(10,0) DEFAULT 0,
    CODFAMILIA         NUMBER(10,0) NOT NULL,
    CODIGO             VARCHAR2(25) NOT NULL,
    CODCCPROJETOS      NUMBER(10,0),
    QTDADE             NUMBER,
    PRECO              NUMBER,
    IPI                NUMBER,
    ICMS               NUMBER,
    PRAZOENTREGA       DATE,
    QTDADERECEBIDA     NUMBER DEFAULT 0,
    QTDADEFATURADA     NUMBER DEFAULT 0,
    DESCRICAO          VARCHAR2(200),
    CODUSADOCCPROJETOS VARCHAR2(20),
    ORIGEM             VARCHAR2(5) NOT NULL,
    ORIGEMPROGCOMPRAS  VARCHAR2(2) DEFAULT '0'
);
