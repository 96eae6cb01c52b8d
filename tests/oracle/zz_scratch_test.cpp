#include "db/oracle/adapter.h"
#include <gtest/gtest.h>
#include <cstdio>
TEST(Scratch, Print) {
    const char* stmts[] = {
        "select DISTINCT f.CodArvore, f1_conta_contabil(f.CodArvore, '#.##.###.####.####.####') as CodArvoreFormatado, c.Descricao, c.CodUsado, f.CodCCContasPai, f.CodCCContasFilho, f.CodArvore || '          ' || c.Descricao as Conta, c.Nivel from CCContas c, FilhoCCContas f where c.CodCCContas = f.CodCCContasFilho and c.CodEmpresa = f.CodEmpresa and c.Nivel >= :xNivelMinRec and c.Nivel <= :xNivelMaxRec and f1_conta_contabil(f.CodArvore, '') like :xArvoreReceitas and to_char(c.Codempresa) like :xCodEmpresa order by CodArvoreFormatado",
        "(select CodEmpresa, RazaoSocial from Empresa UNION select 0 as CodEmpresa, '---Todas---' as RazaoSocial from Dual ) Order By RazaoSocial",
        "select SUM(Saldo) as Saldo from (select SUM(m.Valor)  as Saldo from MovContaCorrente m where m.dataHora >= '01-jan-1900' and m.dataHora < :xLimInf and m.codEmpresa = :xCodEmpresa and m.codEmpresa_Titulo = :xCodEmpresa_Titulo and m.tipomov = 'D' UNION select SUM(m.Valor) * (-1) as Saldo from MovContaCorrente m where m.dataHora >= '01-jan-1900' and m.dataHora < :xLimInf and m.CodEmpresa_Titulo = :xCodEmpresa and m.codEmpresa = :xCodEmpresa_Titulo and m.tipomov = 'D')",
        "Select decode(traducao, '', texto, traducao) texto, objeto FROM   TRADUTOR WHERE  Upper(PAI) = Upper(:pai) AND    Upper(IDIOMA) = Upper(:idioma) ORDER  BY Objeto",
        "SELECT NOTA.NUMNOTA ,  NOTA.VALOR  FROM NOTA, ITEM  WHERE  NOTA.VALOR   > 100   and NOTA.COD = ITEM.COD ( + ) and ITEM.codEmpresa(+) = 1 and NOTA.codEmpresa = 1      ORDER BY NOTA.NUMNOTA DESC ",
        "select count(*), nvl(a,0), x.y - 1, trunc(sysdate - x.d), 7/2 from x",
    };
    for (auto s : stmts) {
        auto t = kovrel::db::oracle::translate(QString::fromUtf8(s));
        printf("%s\n  params: %s\n\n", t.sql.toUtf8().constData(), t.parameters.join(",").toUtf8().constData());
    }
}
