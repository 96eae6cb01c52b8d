-- The stand-in ERP database: the tables the module reads and writes, with
-- Oracle-style declared types (the engine derives field types from them):
-- NUMBER(p,0) integer, NUMBER / NUMBER(p,s) float, DATE date-time stored as
-- ISO text 'YYYY-MM-DD HH:MM:SS', VARCHAR2(n) text of n characters, LONG memo.
-- Native SQLite, run once on an empty database. Each area adds its tables in
-- its own section below.

-- ===================================================================
-- General: companies, users, settings, translation, grid layouts, log
-- ===================================================================

CREATE TABLE DUAL (
    DUMMY VARCHAR2(1)
);
INSERT INTO DUAL (DUMMY) VALUES ('X');

CREATE TABLE EMPRESA (
    CODEMPRESA           NUMBER(10,0) NOT NULL PRIMARY KEY,
    RAZAOSOCIAL          VARCHAR2(60) NOT NULL,
    FANTASIA             VARCHAR2(40),
    CNPJ                 VARCHAR2(18),
    CIDADE               VARCHAR2(40),
    ESTADO               VARCHAR2(2),
    ICMSPELASUBSTITUICAO VARCHAR2(3),
    CAMINHOLOGO          VARCHAR2(255),
    LARGURALOGO          NUMBER(5,0),
    ALTURALOGO           NUMBER(5,0),
    ARQUIVOOBSOC         VARCHAR2(255),
    LOGOMARCA            VARCHAR2(255)
);

CREATE TABLE USUARIO (
    CODUSUARIO NUMBER(10,0) NOT NULL PRIMARY KEY,
    USERNAME   VARCHAR2(30) NOT NULL,
    NOME       VARCHAR2(60),
    CODNIVEL   NUMBER(4,0) DEFAULT 0,
    STATUS     VARCHAR2(1) DEFAULT 'A'
);

-- ERP-wide settings: one value per company and setting name
-- (DIRETORIOEMAIL, Idiomapadrao, ...); company 0 holds the defaults.
CREATE TABLE CONFIGGERAL (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    VARIAVEL   VARCHAR2(40) NOT NULL,
    VALOR      VARCHAR2(200),
    PRIMARY KEY (CODEMPRESA, VARIAVEL)
);

-- Screen and message texts by owner (form or group), object and language.
CREATE TABLE TRADUTOR (
    PAI      VARCHAR2(60) NOT NULL,
    OBJETO   VARCHAR2(60) NOT NULL,
    IDIOMA   VARCHAR2(10) NOT NULL,
    TEXTO    VARCHAR2(2000),
    TRADUCAO VARCHAR2(2000)
);
CREATE INDEX TRADUTOR_PAI ON TRADUTOR (PAI, IDIOMA);

-- Per-user grid layouts: one row per user, table and column.
CREATE TABLE CONFIGTABELAS (
    CODUSUARIO   NUMBER(10,0) NOT NULL,
    NOMETABELA   VARCHAR2(40) NOT NULL,
    NOMECAMPO    VARCHAR2(40) NOT NULL,
    POSICAO      NUMBER(4,0),
    VISIVELGRID  VARCHAR2(5),
    VISIVELREL   VARCHAR2(5),
    PERMISSAO    VARCHAR2(1),
    CALINHAMENTO VARCHAR2(20),
    CCOR         NUMBER(10,0),
    CFNOME       VARCHAR2(40),
    CFCOR        NUMBER(10,0),
    CFTAMANHO    NUMBER(4,0),
    CFESTILO     NUMBER(4,0),
    TALINHAMENTO VARCHAR2(20),
    TLEGENDA     VARCHAR2(60),
    TCOR         NUMBER(10,0),
    TFNOME       VARCHAR2(40),
    TFCOR        NUMBER(10,0),
    TFTAMANHO    NUMBER(4,0),
    TFESTILO     NUMBER(4,0),
    LARGURA      NUMBER(5,0),
    PRIMARY KEY (CODUSUARIO, NOMETABELA, NOMECAMPO)
);

-- The action log written by REGISTRA_LOG: who did what, and when.
CREATE TABLE LOGACAO (
    CODLOG     INTEGER PRIMARY KEY,
    CODUSUARIO NUMBER(10,0) NOT NULL,
    DATAHORA   DATE NOT NULL,
    ACAO       VARCHAR2(2000)
);

-- ===================================================================
-- Accounts cost-centre tree and accounting parameters
-- ===================================================================

-- One row per account of a company. NIVEL is the depth in the tree (0 for
-- the tree's root centre, code 0; 1 for its children); CODUSADO the code
-- the users see. ANALITICA 'S' = analytic (a centre without children:
-- bookings go there), 'N' = synthetic. INATIVO 'Sim'/'Não'. FLUXOCAIXA 1 =
-- shown in the cash flow.
CREATE TABLE CCCONTAS (
    CODEMPRESA               NUMBER(10,0) NOT NULL,
    CODCCCONTAS              NUMBER(10,0) NOT NULL,
    DESCRICAO                VARCHAR2(60) NOT NULL,
    CODUSADO                 VARCHAR2(20),
    NIVEL                    NUMBER(4,0) NOT NULL,
    INATIVO                  VARCHAR2(3) DEFAULT 'Não',
    ANALITICA                VARCHAR2(1) DEFAULT 'S',
    CODCONTABIL              VARCHAR2(30),
    CDCATEGORIACONTACONTABIL VARCHAR2(10),
    D1002_COD_GRUPO_DRE      NUMBER(10,0),
    FLUXOCAIXA               NUMBER(1,0) DEFAULT 0,
    PRIMARY KEY (CODEMPRESA, CODCCCONTAS)
);

-- The tree: each account under its parent (the root centre 0 for the
-- first level), with its dotted tree code: the parent's code, a dot and
-- the account's own number ("10", "10.1", "10.1.2"). ULTCODGERADO is that
-- own number, the order of the children under their parent. The root has
-- no row here.
CREATE TABLE FILHOCCCONTAS (
    CODEMPRESA       NUMBER(10,0) NOT NULL,
    CODCCCONTASPAI   NUMBER(10,0) NOT NULL,
    CODCCCONTASFILHO NUMBER(10,0) NOT NULL,
    CODARVORE        VARCHAR2(30),
    ULTCODGERADO     NUMBER(10,0),
    PRIMARY KEY (CODEMPRESA, CODCCCONTASFILHO)
);
CREATE INDEX FILHOCCCONTAS_PAI ON FILHOCCCONTAS (CODCCCONTASPAI);

CREATE TABLE T1005_PARAMETRIZACAO_CONTABIL (
    CODEMPRESA          NUMBER(10,0) NOT NULL PRIMARY KEY,
    D1005_MASCARA_CONTA VARCHAR2(40)
);

-- Realised entries of the management report: see the report's routines.

-- ===================================================================
-- Bank accounts and their movements
-- ===================================================================

CREATE TABLE CONTACORRENTE (
    NUMCONTACORRENTE VARCHAR2(20) NOT NULL PRIMARY KEY,
    CODEMPRESA       NUMBER(10,0) NOT NULL,
    BANCO            VARCHAR2(40),
    AGENCIA          VARCHAR2(10),
    NOMETITULAR      VARCHAR2(60),
    STATUS           VARCHAR2(1) DEFAULT 'A'
);

-- TIPOMOV 'C' credit, 'D' debit. CODEMPRESA_TITULO is the other company
-- of a loan between companies (the company the movement's document
-- belongs to); equal to CODEMPRESA otherwise.
CREATE TABLE MOVCONTACORRENTE (
    CODMOVCONTACORRENTE NUMBER(10,0) NOT NULL PRIMARY KEY,
    NUMCONTACORRENTE    VARCHAR2(20) NOT NULL,
    CODEMPRESA          NUMBER(10,0) NOT NULL,
    CODEMPRESA_TITULO   NUMBER(10,0),
    DATAHORA            DATE NOT NULL,
    TIPOMOV             VARCHAR2(1) NOT NULL,
    VALOR               NUMBER(15,2) NOT NULL,
    HISTORICO           VARCHAR2(200)
);
CREATE INDEX MOVCONTACORRENTE_CONTA ON MOVCONTACORRENTE (NUMCONTACORRENTE, TIPOMOV, DATAHORA);
CREATE INDEX MOVCONTACORRENTE_EMPRESA ON MOVCONTACORRENTE (CODEMPRESA, CODEMPRESA_TITULO, DATAHORA);

-- ===================================================================
-- Realised entries (the management report)
-- ===================================================================

-- One row per amount realised on an account of the accounts tree: a
-- receipt on a revenue account, a payment on an expense account. VALOR is
-- signed as the report reads it: revenue positive, expenses negative (a
-- refund carries the other sign). CORTESA_BUSCA_REALIZADO sums them by
-- tree code (an account and its sub-tree), company and period.
CREATE TABLE LANCAMENTOREALIZADO (
    CODLANCAMENTO NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODEMPRESA    NUMBER(10,0) NOT NULL,
    CODCCCONTAS   NUMBER(10,0) NOT NULL,
    DATAHORA      DATE NOT NULL,
    VALOR         NUMBER NOT NULL,
    HISTORICO     VARCHAR2(200)
);
-- An account's entries of a period are one range of this index, read
-- from the index alone (VALOR is in it): summing a period never visits
-- the rows, scattered as they were entered.
CREATE INDEX LANCAMENTOREALIZADO_CONTA ON LANCAMENTOREALIZADO (CODEMPRESA, CODCCCONTAS, DATAHORA, VALOR);
-- A sub-tree is a range of tree codes.
CREATE INDEX FILHOCCCONTAS_ARVORE ON FILHOCCCONTAS (CODARVORE);

-- ===================================================================
-- Query assistant: data dictionary and the views it offers
-- ===================================================================

-- The views the assistant offers, each under a menu item; VISIVEL 1
-- lists it.
CREATE TABLE TABELA (
    NOMETABELA   VARCHAR2(40) NOT NULL PRIMARY KEY,
    NOMEITEMMENU VARCHAR2(60) NOT NULL,
    VISIVEL      NUMBER(1,0) DEFAULT 1
);

CREATE TABLE ITEMMENU (
    CODIGO       NUMBER(10,0) NOT NULL PRIMARY KEY,
    NOMEITEMMENU VARCHAR2(60) NOT NULL
);

-- A user's permission on a menu item in a company; 0 = none.
CREATE TABLE CONFIGURACAOMENU (
    CODEMPRESA  NUMBER(10,0) NOT NULL,
    CODUSUARIO  NUMBER(10,0) NOT NULL,
    CODITEMMENU NUMBER(10,0) NOT NULL,
    PERMISSAO   NUMBER(1,0) DEFAULT 0,
    PRIMARY KEY (CODEMPRESA, CODUSUARIO, CODITEMMENU)
);

-- The automatic joins: one row per column pair joining two views.
CREATE TABLE RELACIONAMENTO (
    TABELAESQ VARCHAR2(40) NOT NULL,
    CAMPOESQ  VARCHAR2(40) NOT NULL,
    TABELADIR VARCHAR2(40) NOT NULL,
    CAMPODIR  VARCHAR2(40) NOT NULL
);

-- What the wizard shows about a view and its columns
-- (R_ACHADESCRICAOTABELA, R_ACHADESCRICAOCAMPO).
CREATE TABLE DICIONARIOTABELA (
    NOMETABELA VARCHAR2(40) NOT NULL PRIMARY KEY,
    DESCRICAO  VARCHAR2(400)
);

CREATE TABLE DICIONARIOCAMPO (
    NOMETABELA VARCHAR2(40) NOT NULL,
    NOMECAMPO  VARCHAR2(40) NOT NULL,
    DESCRICAO  VARCHAR2(400),
    PRIMARY KEY (NOMETABELA, NOMECAMPO)
);

-- Customers are shared by every company; invoices, their items and the
-- contacts with customers belong to one. A contact carries the
-- confidentiality level compared with the user's.
CREATE TABLE CADCLIENTE (
    CODCLIENTE    NUMBER(10,0) NOT NULL PRIMARY KEY,
    NOME          VARCHAR2(60) NOT NULL,
    CIDADE        VARCHAR2(40),
    ESTADO        VARCHAR2(2),
    DATACADASTRO  DATE,
    LIMITECREDITO NUMBER(15,2)
);

CREATE TABLE NOTAFISCAL (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    NUMNOTA    NUMBER(10,0) NOT NULL,
    CODCLIENTE NUMBER(10,0),
    DATA       DATE NOT NULL,
    VALOR      NUMBER(15,2) NOT NULL,
    SITUACAO   VARCHAR2(10),
    OBSERVACAO VARCHAR2(200),
    PRIMARY KEY (CODEMPRESA, NUMNOTA)
);

CREATE TABLE ITEMNOTAFISCAL (
    CODEMPRESA    NUMBER(10,0) NOT NULL,
    NUMNOTA       NUMBER(10,0) NOT NULL,
    ITEM          NUMBER(4,0) NOT NULL,
    DESCRICAO     VARCHAR2(60),
    -- Quantities and prices keep the decimals the configuration gives them.
    QUANTIDADE    NUMBER,
    VALORUNITARIO NUMBER,
    PRIMARY KEY (CODEMPRESA, NUMNOTA, ITEM)
);

CREATE TABLE CONTATOCLIENTE (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODCONTATO NUMBER(10,0) NOT NULL,
    CODCLIENTE NUMBER(10,0) NOT NULL,
    DATA       DATE NOT NULL,
    ASSUNTO    VARCHAR2(100),
    CODNIVEL   NUMBER(4,0) NOT NULL,
    PRIMARY KEY (CODEMPRESA, CODCONTATO)
);

CREATE VIEW CLIENTE AS
    SELECT CODCLIENTE, NOME, CIDADE, ESTADO, DATACADASTRO, LIMITECREDITO FROM CADCLIENTE;
CREATE VIEW NOTA AS
    SELECT CODEMPRESA, NUMNOTA, CODCLIENTE, DATA, VALOR, SITUACAO, OBSERVACAO FROM NOTAFISCAL;
CREATE VIEW ITEMNOTA AS
    SELECT CODEMPRESA, NUMNOTA, ITEM, DESCRICAO, QUANTIDADE, VALORUNITARIO FROM ITEMNOTAFISCAL;
CREATE VIEW CONTATOSREALIZADOS AS
    SELECT CODEMPRESA, CODCONTATO, CODCLIENTE, DATA, ASSUNTO, CODNIVEL FROM CONTATOCLIENTE;

-- ===================================================================
-- Purchase orders and what their search list joins
-- ===================================================================

-- People (suppliers, carriers, ...); STATUS 'I' = inactive.
CREATE TABLE PESSOA (
    CODPESSOA NUMBER(10,0) NOT NULL PRIMARY KEY,
    FANTASIA  VARCHAR2(60),
    STATUS    VARCHAR2(1) DEFAULT 'A',
    EMAIL     VARCHAR2(100),
    RUA         VARCHAR2(60),
    COMPLEMENTO VARCHAR2(40),
    BAIRRO      VARCHAR2(40),
    CEP         VARCHAR2(9),
    CIDADE      VARCHAR2(40),
    ESTADO      VARCHAR2(2),
    FONE        VARCHAR2(20),
    FAX         VARCHAR2(20)
);

-- A person is a natural person (PF) or a legal entity (PJ); INSCRESTADUAL
-- 'ISENTO' = exempt from state registration.
CREATE TABLE PF (
    CODPESSOA NUMBER(10,0) NOT NULL PRIMARY KEY,
    NOME      VARCHAR2(60),
    CPF       VARCHAR2(14)
);

CREATE TABLE PJ (
    CODPESSOA     NUMBER(10,0) NOT NULL PRIMARY KEY,
    RAZAOSOCIAL   VARCHAR2(60),
    CGC           VARCHAR2(18),
    INSCRESTADUAL VARCHAR2(20)
);

CREATE TABLE CONDPGTO (
    CODCONDPGTO      NUMBER(10,0) NOT NULL PRIMARY KEY,
    DESCRICAO        VARCHAR2(60) NOT NULL,
    STATUS           VARCHAR2(1) DEFAULT 'A',
    ID_CONDICAO_SITE NUMBER(10,0)
);

CREATE TABLE MOEDAS (
    CODMOEDA  NUMBER(10,0) NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR2(40) NOT NULL,
    SIMBOLO   VARCHAR2(5) NOT NULL
);

CREATE TABLE STATUSOC (
    CODSTATUS NUMBER(10,0) NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR2(60) NOT NULL
);

-- The projects cost-centre tree's centres, shaped as CCCONTAS (its tree is
-- FILHOCCPROJETOS). STATUSCCPROJ 'E' = closed, 'A' = not closed.
CREATE TABLE CCPROJETOS (
    CODEMPRESA    NUMBER(10,0) NOT NULL,
    CODCCPROJETOS NUMBER(10,0) NOT NULL,
    DESCRICAO     VARCHAR2(60) NOT NULL,
    CODUSADO      VARCHAR2(20),
    NIVEL         NUMBER(4,0) DEFAULT 1,
    INATIVO       VARCHAR2(3) DEFAULT 'Não',
    ANALITICA     VARCHAR2(1) DEFAULT 'S',
    STATUSCCPROJ  VARCHAR2(1) DEFAULT 'A',
    FLUXOCAIXA    NUMBER(1,0) DEFAULT 0,
    PRIMARY KEY (CODEMPRESA, CODCCPROJETOS)
);

-- The order header. Supplier and carrier are people (PESSOA); the three
-- users are USUARIO codes (authoriser NULL = not authorised); OBS is the
-- order's rich-text note.
CREATE TABLE OC (
    CODEMPRESA             NUMBER(10,0) NOT NULL,
    CODOC                  NUMBER(10,0) NOT NULL,
    DATA                   DATE NOT NULL,
    CODFORNECEDOR          NUMBER(10,0) NOT NULL,
    CODTRANSPORTADORA      NUMBER(10,0),
    CODUSUARIOSOLICITANTE  NUMBER(10,0),
    CODUSUARIOCOMPRADOR    NUMBER(10,0),
    CODUSUARIOAUTORIZADOR  NUMBER(10,0),
    CODCONDPGTO            NUMBER(10,0),
    CODCCCONTAS            NUMBER(10,0),
    CODCCPROJETOS          NUMBER(10,0),
    CODMOEDA               NUMBER(10,0) DEFAULT 1,
    CODCONTATOFORNEC       NUMBER(10,0),
    CODCONTATOTRANSP       NUMBER(10,0),
    CODSTATUS              NUMBER(10,0),
    PRAZOFINANCEIRO        DATE,
    PRAZOINICIAL           DATE,
    PRAZODESEJADO          DATE,
    CONTROLEENCAMINHAMENTO VARCHAR2(25),
    DATAENCAMINHAMENTO     DATE,
    DATAAUTORIZACAO        DATE,
    DATACOMPRA             DATE,
    DATAENTREGACOTACOES    DATE,
    RESERVA1               VARCHAR2(50),
    RESERVA2               VARCHAR2(50),
    RESERVA3               VARCHAR2(50),
    TOTAL                  NUMBER(15,2),
    GERARFINANCEIRO        VARCHAR2(1) DEFAULT 'S',
    OBS                    LONG,
    PRIMARY KEY (CODEMPRESA, CODOC)
);
CREATE INDEX OC_DATA ON OC (CODEMPRESA, DATA);

-- Lines of stock items; STATUS 'A' = open (still to be received).
CREATE TABLE ITENSOC (
    CODEMPRESA        NUMBER(10,0) NOT NULL,
    CODOC             NUMBER(10,0) NOT NULL,
    CODFAMILIA        NUMBER(10,0) NOT NULL,
    CODIE             VARCHAR2(25) NOT NULL,
    CODCCPROJETOS     NUMBER(10,0),
    QTDADE            NUMBER NOT NULL,
    QTDADERECEBIDA    NUMBER DEFAULT 0,
    QTDADEFATURADA    NUMBER DEFAULT 0,
    PRECO             NUMBER,
    IPI               NUMBER,
    ICMS              NUMBER,
    PRAZOENTREGA      DATE,
    ORIGEMPROGCOMPRAS VARCHAR2(2) DEFAULT '0',
    OBS               VARCHAR2(500),
    ICMSST            NUMBER,
    BCICMSST          NUMBER,
    DESCONTO          NUMBER,
    STATUS            VARCHAR2(1) DEFAULT 'A',
    PRIMARY KEY (CODEMPRESA, CODOC, CODFAMILIA, CODIE)
);

-- Lines of services (a stage of work each).
CREATE TABLE ITENSOCSERVICO (
    CODEMPRESA        NUMBER(10,0) NOT NULL,
    CODOC             NUMBER(10,0) NOT NULL,
    CODETAPA          NUMBER(10,0) NOT NULL,
    CODCCPROJETOS     NUMBER(10,0),
    QTDADE            NUMBER NOT NULL,
    QTDADERECEBIDA    NUMBER DEFAULT 0,
    QTDADEFATURADA    NUMBER DEFAULT 0,
    PRECO             NUMBER,
    PRAZO             DATE,
    ORIGEMPROGCOMPRAS VARCHAR2(2) DEFAULT '0',
    STATUS            VARCHAR2(1) DEFAULT 'A',
    PRIMARY KEY (CODEMPRESA, CODOC, CODETAPA)
);

-- Every line of an order, of either kind.
CREATE VIEW ITENSORDEMCOMPRA2 AS
    SELECT CODEMPRESA, CODOC, 'ITEM' AS ORIGEM, CODCCPROJETOS, QTDADE, QTDADERECEBIDA,
           QTDADEFATURADA, STATUS FROM ITENSOC
    UNION ALL
    SELECT CODEMPRESA, CODOC, 'SERV', CODCCPROJETOS, QTDADE, QTDADERECEBIDA, QTDADEFATURADA,
           STATUS FROM ITENSOCSERVICO;

-- ===================================================================
-- Stock items, stages, taxes of purchases and quotations
-- ===================================================================

-- Stock items (per family) and their data per company; CODCLASSFISCAL is
-- the item's tax class there.
CREATE TABLE IE (
    CODFAMILIA NUMBER(10,0) NOT NULL,
    CODIE      VARCHAR2(25) NOT NULL,
    DESCRICAO  VARCHAR2(200) NOT NULL,
    UNIDADE    VARCHAR2(5),
    STATUS     VARCHAR2(1) DEFAULT 'N',
    PRIMARY KEY (CODFAMILIA, CODIE)
);

CREATE TABLE EMPRESAIE (
    CODEMPRESA     NUMBER(10,0) NOT NULL,
    CODFAMILIA     NUMBER(10,0) NOT NULL,
    CODIE          VARCHAR2(25) NOT NULL,
    CODCLASSFISCAL NUMBER(10,0),
    PRECO          NUMBER,
    CODMOEDA       NUMBER(10,0) DEFAULT 1,
    PRIMARY KEY (CODEMPRESA, CODFAMILIA, CODIE)
);

-- Items a supplier delivers, with its price.
CREATE TABLE FORNECEDORIE (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODPESSOA  NUMBER(10,0) NOT NULL,
    CODFAMILIA NUMBER(10,0) NOT NULL,
    CODIE      VARCHAR2(25) NOT NULL,
    PRECO      NUMBER,
    PRIMARY KEY (CODEMPRESA, CODPESSOA, CODFAMILIA, CODIE)
);

-- Service stages and their data per company (CODIGO: the service code).
CREATE TABLE ETAPAS (
    CODETAPA  NUMBER(10,0) NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR2(200) NOT NULL
);

CREATE TABLE ETAPASEMPRESA (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODETAPA   NUMBER(10,0) NOT NULL,
    CODIGO     VARCHAR2(25) NOT NULL,
    PRIMARY KEY (CODEMPRESA, CODETAPA, CODIGO)
);

-- Differentiated ICMS rates per tax class, origin and destination state:
-- the interstate (or internal) rate, the substitution margin and rate, and
-- their final-consumer versions.
CREATE TABLE ALIQUOTAICMSDIFERENCIADA (
    CODCLASSFISCAL             NUMBER(10,0) NOT NULL,
    ORIGEM                     VARCHAR2(2) NOT NULL,
    DESTINO                    VARCHAR2(2) NOT NULL,
    ALIQUOTA                   NUMBER,
    MARGEM_SUBSTITUICAO        NUMBER,
    ICMS_SUBSTITUICAO          NUMBER,
    MARGEM_SUBSTITUICAO_CFINAL NUMBER,
    ICMS_SUBSTITUICAO_CFINAL   NUMBER,
    PRIMARY KEY (CODCLASSFISCAL, ORIGEM, DESTINO)
);

-- Reductions of the ICMS base (percent) per states, tax class and
-- operation code; REDBASECALC_CF for a final consumer.
CREATE TABLE REDUCAOBASECALCULO (
    ORIGEM         VARCHAR2(2) NOT NULL,
    DESTINO        VARCHAR2(2) NOT NULL,
    CODCLASSFISCAL NUMBER(10,0) NOT NULL,
    CODCFOP        NUMBER(10,0) NOT NULL,
    REDBASECALC    NUMBER,
    REDBASECALC_CF NUMBER,
    PRIMARY KEY (ORIGEM, DESTINO, CODCLASSFISCAL, CODCFOP)
);

-- Price quotations and the quantities of their lines that orders attend.
CREATE TABLE COTACAOPRECO (
    CODEMPRESA NUMBER(10,0) NOT NULL,
    CODCOTACAO NUMBER(10,0) NOT NULL,
    CODIGO     NUMBER(10,0),
    DESCRICAO  VARCHAR2(50),
    ABERTURA   DATE,
    VALIDADE   DATE,
    FINALIZADA VARCHAR2(3) DEFAULT 'Não',
    PRIMARY KEY (CODEMPRESA, CODCOTACAO)
);

CREATE TABLE ITEMOC_COTACAO (
    CODEMPRESA      NUMBER(10,0) NOT NULL,
    CODCOTACAO      NUMBER(10,0) NOT NULL,
    CODOC           NUMBER(10,0) NOT NULL,
    CODFAMILIA      NUMBER(10,0) NOT NULL,
    CODIE           VARCHAR2(25) NOT NULL,
    QTDADE_ATENDIDA NUMBER,
    PRIMARY KEY (CODEMPRESA, CODCOTACAO, CODOC, CODFAMILIA, CODIE)
);

CREATE TABLE SERVICOOC_COTACAO (
    CODEMPRESA      NUMBER(10,0) NOT NULL,
    CODCOTACAO      NUMBER(10,0) NOT NULL,
    CODOC           NUMBER(10,0) NOT NULL,
    CODETAPA        NUMBER(10,0) NOT NULL,
    CODIGO          VARCHAR2(25) NOT NULL,
    QTDADE_ATENDIDA NUMBER,
    PRIMARY KEY (CODEMPRESA, CODCOTACAO, CODOC, CODETAPA, CODIGO)
);
