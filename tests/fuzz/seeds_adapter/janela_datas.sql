select NUMNOTA, to_char(DATA, 'dd/mm/yyyy') from NOTA where DATA between :xLimInf and :xLimSup and (0 = :xCodEmpresa or CODEMPRESA = :xCodEmpresa) order by DATA
