// The report form's database components: its statements as the ERP
// writes them (Oracle SQL, translated by the database layer) and its two
// routines.
#include "entry/uQR.h"

namespace {

// qReceitas and qDespesas differ only in their parameter names.
QString contasSql(const QString& nivelMin, const QString& nivelMax, const QString& arvore) {
    return QStringLiteral(
               "select DISTINCT f.CodArvore, f1_conta_contabil(f.CodArvore, "
               "'#.##.###.####.####.####') as CodArvoreFormatado, c.Descricao, c.CodUsado, "
               "f.CodCCContasPai, f.CodCCContasFilho, f.CodArvore || '          ' || c.Descricao "
               "as Conta, c.Nivel from CCContas c, FilhoCCContas f where c.CodCCContas = "
               "f.CodCCContasFilho and c.CodEmpresa = f.CodEmpresa and c.Nivel >= :%1 and "
               "c.Nivel <= :%2 and f1_conta_contabil(f.CodArvore, '') like :%3 and "
               "to_char(c.Codempresa) like :xCodEmpresa order by CodArvoreFormatado")
        .arg(nivelMin, nivelMax, arvore);
}

const char* const contasCorrentesSql =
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

const char* const todasContasCorrentesSql =
    "select cc.numcontacorrente, ( select nvl(SUM(Valor), 0) from MovContaCorrente mov where "
    "mov.datahora >= :xLimInf and mov.datahora <= :xLimsup and mov.numcontacorrente = "
    "cc.numcontacorrente and mov.tipomov = 'C' and mov.historico like 'Transferência%' and "
    "mov.codempresa = :xCodEmpresa ) as CreditoTransf, ( select nvl(SUM(Valor), 0) from "
    "MovContaCorrente mov where mov.datahora >= :xLimInf and mov.datahora <= :xLimsup and "
    "mov.numcontacorrente = cc.numcontacorrente and mov.tipomov = 'D' and mov.historico like "
    "'Transferência%' and mov.codempresa = :xCodEmpresa ) as DebitoTransf from ContaCorrente cc "
    "order By cc.NumContaCorrente";

const char* const empresasSql = "select e.RazaoSocial, e.CodEmpresa, e.fantasia from Empresa e "
                                "where e.codempresa <> :xCodEmpresa";

const char* const saldoMutuosAntSql =
    "select SUM(Saldo) as Saldo from (select SUM(m.Valor)  as Saldo from MovContaCorrente m "
    "where m.dataHora >= '01-jan-1900' and m.dataHora < :xLimInf and m.codEmpresa = "
    ":xCodEmpresa and m.codEmpresa_Titulo = :xCodEmpresa_Titulo and m.tipomov = 'D' UNION "
    "select SUM(m.Valor) * (-1) as Saldo from MovContaCorrente m where m.dataHora >= "
    "'01-jan-1900' and m.dataHora < :xLimInf and m.CodEmpresa_Titulo = :xCodEmpresa and "
    "m.codEmpresa = :xCodEmpresa_Titulo and m.tipomov = 'D')";

const char* const mutuosSql =
    "select SUM(Saldo) as Saldo from (select SUM(m.Valor) as Saldo from MovContaCorrente m where "
    "m.dataHora >= :xLimInf and m.dataHora <= :xLimSup and m.codEmpresa = :xCodEmpresa and "
    "m.codempresa_titulo = :xCodEmpresa_Titulo and m.tipomov = 'D' )";

const char* const temFilhosSql =
    "select count(*) as NumFilhos from Filhocccontas f where f.codcccontaspai = :xCodPai and "
    "(f.codempresa = :xCodEmpresa or 0 = :xCodEmpresa)";

const char* const buscaMascaraSql = "select D1005_MASCARA_CONTA from t1005_parametrizacao_contabil "
                                    "where CodEmpresa = :xCodEmpresa";

const char* const buscaEmailSql =
    "select valor from configgeral where upper(variavel) = 'DIRETORIOEMAIL'";

} // namespace

void TfQuickReport::criaComponentes() {
    Database1.setDatabaseName(QStringLiteral("db1"));
    qReceitas.setSql(contasSql(QStringLiteral("xNivelMinRec"), QStringLiteral("xNivelMaxRec"),
                               QStringLiteral("xArvoreReceitas")));
    qDespesas.setSql(contasSql(QStringLiteral("xNivelMinDesp"), QStringLiteral("xNivelMaxDesp"),
                               QStringLiteral("xArvoreDespesas")));
    qContasCorrentes.setSql(QString::fromUtf8(contasCorrentesSql));
    qTodasContasCorrentes.setSql(QString::fromUtf8(todasContasCorrentesSql));
    qEmpresas.setSql(QString::fromUtf8(empresasSql));
    qSaldoMutuosAnt.setSql(QString::fromUtf8(saldoMutuosAntSql));
    qMutuosCredito.setSql(QString::fromUtf8(mutuosSql));
    qMutuosDebito.setSql(QString::fromUtf8(mutuosSql));
    qTemFilhos.setSql(QString::fromUtf8(temFilhosSql));
    qBuscaMascara.setSql(QString::fromUtf8(buscaMascaraSql));
    qBuscaEmail.setSql(QString::fromUtf8(buscaEmailSql));
    CORTESA_BUSCA_REALIZADO.setStoredProcName(QStringLiteral("CORTESA_BUSCA_REALIZADO"));
    F1_CONTA_CONTABIL.setStoredProcName(QStringLiteral("F1_CONTA_CONTABIL"));

    const QString saldoMask = QStringLiteral("###,###,##0.00;(###,###,##0.00);0.00");
    const QString valorMask = QStringLiteral("#,##0.00");
    qContasCorrentes.setDisplayFormat(QStringLiteral("SALDOANTERIOR"), saldoMask);
    qContasCorrentes.setDisplayFormat(QStringLiteral("CREDITO"), valorMask);
    qContasCorrentes.setDisplayFormat(QStringLiteral("DEBITO"), valorMask);
    qTodasContasCorrentes.setDisplayFormat(QStringLiteral("CREDITOTRANSF"), valorMask);
    qTodasContasCorrentes.setDisplayFormat(QStringLiteral("DEBITOTRANSF"), valorMask);
}

void TfQuickReport::setHandle(void* hDB) {
    Database1.setHandle(hDB);
    kovrel::db::Connection* c = Database1.connection();
    for (kovrel::db::Query* q : {&qReceitas, &qDespesas, &qContasCorrentes, &qTodasContasCorrentes,
                                 &qEmpresas, &qSaldoMutuosAnt, &qMutuosCredito, &qMutuosDebito,
                                 &qTemFilhos, &qBuscaMascara, &qBuscaEmail})
        q->setConnection(c);
    CORTESA_BUSCA_REALIZADO.setConnection(c);
    F1_CONTA_CONTABIL.setConnection(c);
}
