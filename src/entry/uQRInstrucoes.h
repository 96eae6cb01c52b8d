#pragma once

// The management report's statements, as the ERP writes them (Oracle SQL,
// translated by the database layer). Shared by the report form, the
// statement tests and the benchmarks, so all of them run the same text.

namespace uQRInstrucoes {

inline constexpr const char* contasCorrentesSql =
    "select cc.NumContaCorrente, cc.Banco, cc.NomeTitular, cc.CodEmpresa, ((select "
    "nvl(SUM(m.Valor), 0) from Movcontacorrente m where m.datahora >= '31-dec-2007' and "
    "m.datahora < :xLimInf and m.numcontacorrente = cc.numcontacorrente and m.tipomov='C' and "
    "to_char(m.CodEmpresa) like :xCodEmpresa ) - (select nvl(SUM(m.Valor), 0) from "
    "Movcontacorrente m where m.datahora >= '31-dec-2007' and m.datahora < :xLimInf and "
    "m.numcontacorrente = cc.numcontacorrente and m.tipomov='D' and to_char(m.CodEmpresa) like "
    ":xCodEmpresa )) as SaldoAnterior, (select nvl(SUM(m.Valor), 0) from Movcontacorrente m "
    "where m.datahora >= :xLimInf and m.datahora <= :xLimSup and m.numcontacorrente = "
    "cc.numcontacorrente and m.tipomov='C' and to_char(m.CodEmpresa) like :xCodEmpresa ) as "
    "Credito, (select nvl(SUM(m.Valor), 0) from Movcontacorrente m where m.datahora >= :xLimInf "
    "and m.datahora <= :xLimSup and m.numcontacorrente = cc.numcontacorrente and m.tipomov='D' "
    "and to_char(m.CodEmpresa) like :xCodEmpresa ) as Debito from ContaCorrente cc where "
    "to_char(cc.CodEmpresa) like :xCodEmpresa order By cc.NumContaCorrente";

inline constexpr const char* todasContasCorrentesSql =
    "select cc.numcontacorrente, ( select nvl(SUM(Valor), 0) from MovContaCorrente mov where "
    "mov.datahora >= :xLimInf and mov.datahora <= :xLimsup and mov.numcontacorrente = "
    "cc.numcontacorrente and mov.tipomov = 'C' and mov.historico like 'Transferência%' and "
    "mov.codempresa = :xCodEmpresa ) as CreditoTransf, ( select nvl(SUM(Valor), 0) from "
    "MovContaCorrente mov where mov.datahora >= :xLimInf and mov.datahora <= :xLimsup and "
    "mov.numcontacorrente = cc.numcontacorrente and mov.tipomov = 'D' and mov.historico like "
    "'Transferência%' and mov.codempresa = :xCodEmpresa ) as DebitoTransf from ContaCorrente cc "
    "order By cc.NumContaCorrente";

inline constexpr const char* empresasSql =
    "select e.RazaoSocial, e.CodEmpresa, e.fantasia from Empresa e "
    "where e.codempresa <> :xCodEmpresa";

inline constexpr const char* saldoMutuosAntSql =
    "select SUM(Saldo) as Saldo from (select SUM(m.Valor)  as Saldo from MovContaCorrente m "
    "where m.dataHora >= '01-jan-1900' and m.dataHora < :xLimInf and m.codEmpresa = "
    ":xCodEmpresa and m.codEmpresa_Titulo = :xCodEmpresa_Titulo and m.tipomov = 'D' UNION "
    "select SUM(m.Valor) * (-1) as Saldo from MovContaCorrente m where m.dataHora >= "
    "'01-jan-1900' and m.dataHora < :xLimInf and m.CodEmpresa_Titulo = :xCodEmpresa and "
    "m.codEmpresa = :xCodEmpresa_Titulo and m.tipomov = 'D')";

inline constexpr const char* mutuosSql =
    "select SUM(Saldo) as Saldo from (select SUM(m.Valor) as Saldo from MovContaCorrente m where "
    "m.dataHora >= :xLimInf and m.dataHora <= :xLimSup and m.codEmpresa = :xCodEmpresa and "
    "m.codempresa_titulo = :xCodEmpresa_Titulo and m.tipomov = 'D' )";

inline constexpr const char* temFilhosSql =
    "select count(*) as NumFilhos from Filhocccontas f where f.codcccontaspai = :xCodPai and "
    "(f.codempresa = :xCodEmpresa or 0 = :xCodEmpresa)";

// Every company's account of one tree code, for the parent test with all
// companies.
inline constexpr const char* contasArvoreSql =
    "select f.CodCCContasFilho, f.CodEmpresa from FilhoCCContas f where f.CodArvore = :xCodArvore "
    "order by f.CodEmpresa";

// The tree codes of an account code's parent, in every company that has
// it: a block's total with all companies counts a row only when no row
// above it printed an amount that holds it.
inline constexpr const char* arvoresPaiSql =
    "select distinct p.CodArvore from FilhoCCContas f, FilhoCCContas p where f.CodArvore = "
    ":xCodArvore and p.CodEmpresa = f.CodEmpresa and p.CodCCContasFilho = f.CodCCContasPai";

inline constexpr const char* buscaMascaraSql =
    "select D1005_MASCARA_CONTA from t1005_parametrizacao_contabil "
    "where CodEmpresa = :xCodEmpresa";

inline constexpr const char* buscaEmailSql =
    "select valor from configgeral where upper(variavel) = 'DIRETORIOEMAIL'";

} // namespace uQRInstrucoes
