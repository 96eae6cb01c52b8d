select decode(CODEMPRESA, '1', 'um', 2, 'dois'), greatest(VALOR, '0.15'), least(DATA, :x), nvl(OBSERVACAO, 0), nvl2(OBSERVACAO, 1, '2') from NOTA where VALOR in (:a, '0.1', 9) and 10 > '9'
