select CODEMPRESA, NUMNOTA, count(*) from NOTA group by CODEMPRESA
