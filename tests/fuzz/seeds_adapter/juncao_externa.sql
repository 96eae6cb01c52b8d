select n.NUMNOTA, i.DESCRICAO from NOTA n, ITEMNOTA i where n.NUMNOTA = i.NUMNOTA(+) and n.CODEMPRESA = i.CODEMPRESA(+) and n.DATA >= '01-jan-2024'
