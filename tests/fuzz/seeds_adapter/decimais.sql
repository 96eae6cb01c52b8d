select CODEMPRESA, to_char(sum(VALOR)), to_char(0.1 + 0.2 - 0.3), VALOR * 3 from NOTA group by CODEMPRESA, VALOR having sum(VALOR) <> 0
