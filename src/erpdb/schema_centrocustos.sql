-- ===================================================================
-- Cost centres: the projects tree, the accounting tables the accounts
-- tree refers to, bookings on project centres and the record locks.
-- ===================================================================

-- The projects tree, as FILHOCCCONTAS.
CREATE TABLE FILHOCCPROJETOS (
    CODEMPRESA         NUMBER(10,0) NOT NULL,
    CODCCPROJETOSPAI   NUMBER(10,0) NOT NULL,
    CODCCPROJETOSFILHO NUMBER(10,0) NOT NULL,
    CODARVORE          VARCHAR2(30),
    ULTCODGERADO       NUMBER(10,0),
    PRIMARY KEY (CODEMPRESA, CODCCPROJETOSFILHO)
);
-- The trees' rows come by parent and, under a parent, in ULTCODGERADO
-- order: these indexes give that order without a sort.
CREATE INDEX FILHOCCPROJETOS_PAI ON FILHOCCPROJETOS (CODEMPRESA, CODCCPROJETOSPAI, ULTCODGERADO);
CREATE INDEX FILHOCCPROJETOS_ARVORE ON FILHOCCPROJETOS (CODEMPRESA, CODARVORE);
CREATE INDEX FILHOCCCONTAS_EMPRESA_ARVORE ON FILHOCCCONTAS (CODEMPRESA, CODARVORE);
CREATE INDEX FILHOCCCONTAS_EMPRESA_PAI ON FILHOCCCONTAS (CODEMPRESA, CODCCCONTASPAI, ULTCODGERADO);

-- The DRE (income statement) groups an analytic account is reported in.
-- D1002_TIPO_GRUPO_DRE: 'R' revenue, 'S' expense, 'T' a total line.
CREATE TABLE T1002_DRE (
    CODEMPRESA           NUMBER(10,0) NOT NULL,
    D1002_COD_GRUPO_DRE  NUMBER(10,0) NOT NULL,
    D1002_COD_ORDEM_DRE  NUMBER(10,0) NOT NULL,
    D1002_DESC_GRUPO_DRE VARCHAR2(60) NOT NULL,
    D1002_TIPO_GRUPO_DRE VARCHAR2(1) NOT NULL,
    PRIMARY KEY (CODEMPRESA, D1002_COD_GRUPO_DRE)
);

-- Accounting categories of the accounts.
CREATE TABLE CATEGORIACONTACONTABIL (
    CDCATEGORIACONTACONTABIL VARCHAR2(10) NOT NULL PRIMARY KEY,
    DECATEGORIACONTACONTABIL VARCHAR2(60) NOT NULL
);

-- Bookings on project centres: what F_TROCA_CCPROJETOS moves and what
-- keeps a project centre from being deleted (the accounts' bookings are
-- LANCAMENTOREALIZADO). VALOR is signed as in LANCAMENTOREALIZADO.
CREATE TABLE LANCAMENTOPROJETO (
    CODLANCAMENTO NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODEMPRESA    NUMBER(10,0) NOT NULL,
    CODCCPROJETOS NUMBER(10,0) NOT NULL,
    DATAHORA      DATE NOT NULL,
    VALOR         NUMBER NOT NULL,
    HISTORICO     VARCHAR2(200)
);
CREATE INDEX LANCAMENTOPROJETO_CENTRO ON LANCAMENTOPROJETO (CODEMPRESA, CODCCPROJETOS);

-- Record locks: one row per locked record (TABELA and CHAVE name it),
-- held by one session of one program (SESSAO: host, process id, process
-- start and connection; see erpdb/bloqueios.h). A row is committed when
-- taken and deleted when released; a row whose session no longer runs is
-- taken over by the next session that asks.
CREATE TABLE BLOQUEIO (
    TABELA     VARCHAR2(30) NOT NULL,
    CHAVE      VARCHAR2(60) NOT NULL,
    SESSAO     VARCHAR2(120) NOT NULL,
    CODUSUARIO NUMBER(10,0),
    DATAHORA   DATE NOT NULL,
    PRIMARY KEY (TABELA, CHAVE)
);
CREATE INDEX BLOQUEIO_SESSAO ON BLOQUEIO (SESSAO);

-- ===================================================================
-- Apportionment of documents over project centres
-- ===================================================================

-- A user's apportionment lines in progress, per company; CODSEQ numbers
-- the user's lines of the company. TIPO_DOC is the document kind ("OC").
CREATE TABLE TEMP_RATEIO_DOCUMENTO (
    CODEMPRESA    NUMBER(10,0) NOT NULL,
    CODUSUARIO    NUMBER(10,0) NOT NULL,
    CODSEQ        NUMBER(10,0) NOT NULL,
    CODRATEIO     NUMBER(10,0),
    CODCCPROJETOS NUMBER(10,0) NOT NULL,
    TIPO_DOC      VARCHAR2(15) NOT NULL,
    PERCENTUAL    NUMBER NOT NULL,
    PRIMARY KEY (CODEMPRESA, CODUSUARIO, CODSEQ)
);

-- A document's saved apportionment (written by the document's own save):
-- its lines under one apportionment code.
CREATE TABLE RATEIO_DOCUMENTO (
    CODEMPRESA    NUMBER(10,0) NOT NULL,
    CODRATEIO     NUMBER(10,0) NOT NULL,
    CODSEQ        NUMBER(10,0) NOT NULL,
    TIPO_DOC      VARCHAR2(15) NOT NULL,
    DOC           NUMBER(10,0) NOT NULL,
    NUMSERIE      NUMBER(10,0) DEFAULT 0,
    CODPESSOA     NUMBER(10,0) DEFAULT 0,
    CODCCPROJETOS NUMBER(10,0) NOT NULL,
    PERCENTUAL    NUMBER NOT NULL,
    PRIMARY KEY (CODEMPRESA, CODRATEIO, CODSEQ)
);
CREATE INDEX RATEIO_DOCUMENTO_DOC ON RATEIO_DOCUMENTO (CODEMPRESA, TIPO_DOC, DOC);

-- The last apportionment code handed out per company.
CREATE TABLE RATEIO_SEQUENCIA (
    CODEMPRESA NUMBER(10,0) NOT NULL PRIMARY KEY,
    ULTIMO     NUMBER(10,0) NOT NULL
);
