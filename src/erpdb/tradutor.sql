-- Program-wide texts of the ERP's translation table: the captions of the
-- message boxes' buttons. Native SQLite, run on a database that has the
-- schema (demo data).
INSERT INTO TRADUTOR (PAI, OBJETO, IDIOMA, TEXTO, TRADUCAO) VALUES
  ('fFENK', '9991', 'PT-BR', 'Sim', 'Sim'),
  ('fFENK', '9992', 'PT-BR', 'Não', 'Não'),
  ('fFENK', '9993', 'PT-BR', 'Cancelar', 'Cancelar'),
  ('fFENK', '9994', 'PT-BR', 'Fechar', 'Fechar');
