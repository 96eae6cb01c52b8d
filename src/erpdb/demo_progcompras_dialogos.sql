-- What the requirements list's dialogs show: how long the suppliers take,
-- whom to call there, and where the bought items go in the welded sets.

UPDATE FORNECEDORIE SET LEADTIME = 12 WHERE CODEMPRESA = 1 AND CODPESSOA = 501;
UPDATE FORNECEDORIE SET LEADTIME = 7 WHERE CODEMPRESA = 1 AND CODPESSOA = 502;
UPDATE FORNECEDORIE SET LEADTIME = 20 WHERE CODEMPRESA = 1 AND CODPESSOA = 503;

INSERT INTO CONTATO (CODPESSOA, CODCONTATO, NOME, FONE, CELULAR, CARGO, EMAIL, HOBBY,
                     TIMEFUTEBOL, ANIVERSARIO) VALUES
  (501, 5, 'Roberto Siqueira', '(11) 4432-1100', '(11) 98811-2030', 'Vendedor',
   'roberto@acospaulista.com.br', 'Pesca', 'Palmeiras', '1975-06-14 00:00:00'),
  (501, 6, 'Cláudia Ramos', '(11) 4432-1101', NULL, 'Gerente comercial',
   'claudia@acospaulista.com.br', NULL, NULL, '1982-11-03 00:00:00'),
  (502, 7, 'Antônio Ferreira', '(12) 3951-7000', '(12) 99140-5522', 'Balconista',
   'antonio@ferragenstupi.com.br', 'Futebol', 'São Paulo', NULL);

-- CJ-0006 takes the 5 mm plate and M12 screws; CJ-0014 takes the plate and
-- one CJ-0006; CJ-0022 takes two CJ-0014 and screws.
INSERT INTO ESTRUTURAFILHO (CODEMPRESA, CODSEQ, CODFAMILIAPAI, CODIEPAI, CODFAMILIAFILHO,
                            CODIEFILHO, CURVAABC) VALUES
  (1, 1, 70, 'CJ-0006', 10, 'CH-5MM', 'A'),
  (1, 2, 70, 'CJ-0006', 30, 'PAR-M12', 'C'),
  (1, 3, 70, 'CJ-0014', 10, 'CH-5MM', 'A'),
  (1, 4, 70, 'CJ-0014', 70, 'CJ-0006', 'B'),
  (1, 5, 70, 'CJ-0022', 70, 'CJ-0014', 'B'),
  (1, 6, 70, 'CJ-0022', 30, 'PAR-M12', 'C');
INSERT INTO POSICOES (CODSEQ, POSICAO, QTDADE) VALUES
  (1, 'P1', 2), (1, 'P2', 1.5), (2, 'P1', 8), (3, 'P1', 3), (4, 'P1', 1), (5, 'P1', 2),
  (6, 'P1', 12);
