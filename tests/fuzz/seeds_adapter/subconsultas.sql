select NUMNOTA from NOTA n where exists (select 1 from ITEMNOTA i where i.NUMNOTA = n.NUMNOTA and i.DESCRICAO like :x) or VALOR > (select avg(VALOR) from NOTA)
