// The report form's database components: its statements as the ERP
// writes them (Oracle SQL, translated by the database layer) and its two
// routines.
#include "entry/uQR.h"
#include "entry/uQRInstrucoes.h"

namespace {

// qReceitas and qDespesas differ only in their parameter names. With all
// companies a tree code comes once per company and only its first row
// prints: the order goes on past the tree code so that row is always the
// same one.
QString contasSql(const QString& nivelMin, const QString& nivelMax, const QString& arvore) {
    return QStringLiteral(
               "select DISTINCT f.CodArvore, f1_conta_contabil(f.CodArvore, "
               "'#.##.###.####.####.####') as CodArvoreFormatado, c.Descricao, c.CodUsado, "
               "f.CodCCContasPai, f.CodCCContasFilho, f.CodArvore || '          ' || c.Descricao "
               "as Conta, c.Nivel from CCContas c, FilhoCCContas f where c.CodCCContas = "
               "f.CodCCContasFilho and c.CodEmpresa = f.CodEmpresa and c.Nivel >= :%1 and "
               "c.Nivel <= :%2 and f1_conta_contabil(f.CodArvore, '') like :%3 and "
               "to_char(c.Codempresa) like :xCodEmpresa order by CodArvoreFormatado, CodArvore, "
               "CodUsado, Descricao, CodCCContasFilho")
        .arg(nivelMin, nivelMax, arvore);
}

} // namespace

void TfQuickReport::criaComponentes() {
    Database1.setDatabaseName(QStringLiteral("db1"));
    // PsQRFilters1 and QRExcelFilter1: the formats the preview's save
    // offers besides its own page file.
    using kovrel::report::ExportFormat;
    QuickRep1.setSaveFormats({ExportFormat::PageFile, ExportFormat::Html, ExportFormat::Pdf,
                              ExportFormat::Rtf, ExportFormat::Gif, ExportFormat::Jpeg,
                              ExportFormat::Bmp, ExportFormat::Emf, ExportFormat::Wmf,
                              ExportFormat::Excel});
    qReceitas.setSql(contasSql(QStringLiteral("xNivelMinRec"), QStringLiteral("xNivelMaxRec"),
                               QStringLiteral("xArvoreReceitas")));
    qDespesas.setSql(contasSql(QStringLiteral("xNivelMinDesp"), QStringLiteral("xNivelMaxDesp"),
                               QStringLiteral("xArvoreDespesas")));
    qContasCorrentes.setSql(QString::fromUtf8(uQRInstrucoes::contasCorrentesSql));
    qTodasContasCorrentes.setSql(QString::fromUtf8(uQRInstrucoes::todasContasCorrentesSql));
    qEmpresas.setSql(QString::fromUtf8(uQRInstrucoes::empresasSql));
    qSaldoMutuosAnt.setSql(QString::fromUtf8(uQRInstrucoes::saldoMutuosAntSql));
    qMutuosCredito.setSql(QString::fromUtf8(uQRInstrucoes::mutuosSql));
    qMutuosDebito.setSql(QString::fromUtf8(uQRInstrucoes::mutuosSql));
    qTemFilhos.setSql(QString::fromUtf8(uQRInstrucoes::temFilhosSql));
    qContasArvore.setSql(QString::fromUtf8(uQRInstrucoes::contasArvoreSql));
    qArvoresPai.setSql(QString::fromUtf8(uQRInstrucoes::arvoresPaiSql));
    qBuscaMascara.setSql(QString::fromUtf8(uQRInstrucoes::buscaMascaraSql));
    qBuscaEmail.setSql(QString::fromUtf8(uQRInstrucoes::buscaEmailSql));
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
    for (kovrel::db::Query* q :
         {&qReceitas, &qDespesas, &qContasCorrentes, &qTodasContasCorrentes, &qEmpresas,
          &qSaldoMutuosAnt, &qMutuosCredito, &qMutuosDebito, &qTemFilhos, &qContasArvore,
          &qArvoresPai, &qBuscaMascara, &qBuscaEmail})
        q->setConnection(c);
    CORTESA_BUSCA_REALIZADO.setConnection(c);
    F1_CONTA_CONTABIL.setConnection(c);
}
