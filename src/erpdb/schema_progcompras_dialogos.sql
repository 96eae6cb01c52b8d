-- What the requirements list's dialogs read besides the requirements:
-- suppliers' lead times and contacts, and the product structures.

-- Days the supplier takes to deliver the item.
ALTER TABLE FORNECEDORIE ADD COLUMN LEADTIME NUMBER(5,0) DEFAULT 0;

-- The contacts of a person (supplier, customer).
CREATE TABLE CONTATO (
    CODCONTATO  NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODPESSOA   NUMBER(10,0) NOT NULL,
    NOME        VARCHAR2(60) NOT NULL,
    FONE        VARCHAR2(20),
    CELULAR     VARCHAR2(20),
    CARGO       VARCHAR2(40),
    EMAIL       VARCHAR2(100),
    OBS         VARCHAR2(200),
    HOBBY       VARCHAR2(40),
    TIMEFUTEBOL VARCHAR2(40),
    ANIVERSARIO DATE,
    STATUS      VARCHAR2(1) DEFAULT 'A'
);
CREATE INDEX CONTATO_PESSOA ON CONTATO (CODPESSOA);

-- Product structures: a parent item is made of child items, each child
-- with its ABC curve in the parent; the child's quantities sit in the
-- positions (POSICOES) of the structure line CODSEQ.
CREATE TABLE ESTRUTURAFILHO (
    CODEMPRESA     NUMBER(10,0) NOT NULL,
    CODSEQ         NUMBER(10,0) NOT NULL PRIMARY KEY,
    CODFAMILIAPAI  NUMBER(10,0) NOT NULL,
    CODIEPAI       VARCHAR2(25) NOT NULL,
    CODFAMILIAFILHO NUMBER(10,0) NOT NULL,
    CODIEFILHO     VARCHAR2(25) NOT NULL,
    CURVAABC       VARCHAR2(1)
);

CREATE TABLE POSICOES (
    CODSEQ   NUMBER(10,0) NOT NULL,
    POSICAO  VARCHAR2(10) NOT NULL,
    QTDADE   NUMBER DEFAULT 0,
    PRIMARY KEY (CODSEQ, POSICAO)
);

-- The last code generated in the family (codes of new items follow it).
ALTER TABLE FAMILIAIE ADD COLUMN ULTIMOCODGERADO NUMBER(10,0) DEFAULT 0;
