select (((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((select n.NUMNOTA, i.DMNOTA, i(((((((((((((select (((((((((((((((((((((((((((((((((((( n((((((((((((( nO
TNAITEMNOTA i where n.NUMNOTA = i.NUMN(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((deco.DESCRICAO from   nO
TNAITEMNOTA i where n.NUMNOTA = i.NUMNOT de(CODEMPR1ES ,''A, 'um', 2, 'dois((((S ,''A, 'um',(EDCOMPRESA st= ////////i.CO(DDEAT(MPRE'
