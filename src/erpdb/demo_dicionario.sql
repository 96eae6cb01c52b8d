-- Demo data dictionary of the query wizard: what it shows about each view
-- and column, and the column titles of the grid layouts. Native SQLite,
-- run after demo_consulta.sql.

INSERT INTO DICIONARIOTABELA (NOMETABELA, DESCRICAO) VALUES
  ('CLIENTE', 'Clientes cadastrados, comuns a todas as empresas.'),
  ('NOTA', 'Notas fiscais de venda emitidas pela empresa.'),
  ('ITEMNOTA', 'Itens das notas fiscais de venda.'),
  ('CONTATOSREALIZADOS', 'Contatos realizados com os clientes, com o nível de sigilo de cada um.');

INSERT INTO DICIONARIOCAMPO (NOMETABELA, NOMECAMPO, DESCRICAO) VALUES
  ('CLIENTE', 'CODCLIENTE', 'Código do cliente.'),
  ('CLIENTE', 'NOME', 'Nome ou razão social do cliente.'),
  ('CLIENTE', 'CIDADE', 'Cidade do endereço principal.'),
  ('CLIENTE', 'ESTADO', 'Sigla do estado do endereço principal.'),
  ('CLIENTE', 'DATACADASTRO', 'Data em que o cliente foi cadastrado.'),
  ('CLIENTE', 'LIMITECREDITO', 'Limite de crédito concedido ao cliente.'),
  ('NOTA', 'CODEMPRESA', 'Empresa emitente da nota.'),
  ('NOTA', 'NUMNOTA', 'Número da nota fiscal.'),
  ('NOTA', 'CODCLIENTE', 'Código do cliente destinatário.'),
  ('NOTA', 'DATA', 'Data de emissão da nota.'),
  ('NOTA', 'VALOR', 'Valor total da nota.'),
  ('NOTA', 'SITUACAO', 'Situação da nota: EMITIDA ou CANCELADA.'),
  ('NOTA', 'OBSERVACAO', 'Observações impressas na nota.'),
  ('ITEMNOTA', 'CODEMPRESA', 'Empresa emitente da nota.'),
  ('ITEMNOTA', 'NUMNOTA', 'Número da nota fiscal do item.'),
  ('ITEMNOTA', 'ITEM', 'Número do item dentro da nota.'),
  ('ITEMNOTA', 'DESCRICAO', 'Descrição do produto vendido.'),
  ('ITEMNOTA', 'QUANTIDADE', 'Quantidade vendida.'),
  ('ITEMNOTA', 'VALORUNITARIO', 'Preço unitário de venda.'),
  ('CONTATOSREALIZADOS', 'CODEMPRESA', 'Empresa que realizou o contato.'),
  ('CONTATOSREALIZADOS', 'CODCONTATO', 'Código do contato.'),
  ('CONTATOSREALIZADOS', 'CODCLIENTE', 'Código do cliente contatado.'),
  ('CONTATOSREALIZADOS', 'DATA', 'Data do contato.'),
  ('CONTATOSREALIZADOS', 'ASSUNTO', 'Assunto tratado no contato.'),
  ('CONTATOSREALIZADOS', 'CODNIVEL', 'Nível de sigilo do contato.');

-- Column titles as the users' grid layouts show them.
UPDATE CONFIGTABELAS SET TLEGENDA = (
  SELECT t.TITULO FROM (
    SELECT 'CODCLIENTE' AS CAMPO, 'Cód. Cliente' AS TITULO UNION ALL
    SELECT 'NOME', 'Nome' UNION ALL
    SELECT 'CIDADE', 'Cidade' UNION ALL
    SELECT 'ESTADO', 'UF' UNION ALL
    SELECT 'DATACADASTRO', 'Data de Cadastro' UNION ALL
    SELECT 'LIMITECREDITO', 'Limite de Crédito' UNION ALL
    SELECT 'CODEMPRESA', 'Empresa' UNION ALL
    SELECT 'NUMNOTA', 'Nota' UNION ALL
    SELECT 'DATA', 'Data' UNION ALL
    SELECT 'VALOR', 'Valor' UNION ALL
    SELECT 'SITUACAO', 'Situação' UNION ALL
    SELECT 'OBSERVACAO', 'Observação' UNION ALL
    SELECT 'ITEM', 'Item' UNION ALL
    SELECT 'DESCRICAO', 'Descrição' UNION ALL
    SELECT 'QUANTIDADE', 'Quantidade' UNION ALL
    SELECT 'VALORUNITARIO', 'Valor Unitário' UNION ALL
    SELECT 'CODCONTATO', 'Contato' UNION ALL
    SELECT 'ASSUNTO', 'Assunto' UNION ALL
    SELECT 'CODNIVEL', 'Nível de Sigilo') t
  WHERE t.CAMPO = CONFIGTABELAS.NOMECAMPO)
WHERE NOMETABELA IN ('CLIENTE', 'NOTA', 'ITEMNOTA', 'CONTATOSREALIZADOS');
