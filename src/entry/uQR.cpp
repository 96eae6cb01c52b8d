/*
 * Fills the management report's bands while it is generated. QuickRep1BeforePrint loads the
 * account mask and resets the totals and seen sets; then each band's handler reads the current row
 * of its query, sets its labels and decides whether the band prints. Revenue and expense rows take
 * their realised amount from a stored procedure, are bold when they are parents, and feed totals
 * that the footers and the result band print. With all companies (code 0) repeated tree codes are
 * skipped and only the topmost printed rows count; with one company only non-parent rows count.
 * Bank, transfer and loan rows add into fixed-point totals, and the loan block prints only for one
 * company.
 */
#include "entry/uQR.h"

#include "entry/valores.h"
#include "services/QRStandardPreview.h"
#include "services/uMailFenk.h"
#include "text/format.h"

using kovrel::db::Dataset;
using kovrel::report::Label;
using kovrel::text::FixedMoney;

namespace {

// Used when the company's mask query gives no row or an empty text.
const QString kMascaraPadrao = QStringLiteral("#.##.##.###.###.###.###.###.###.###");
const QString kSeisBrancos = QStringLiteral("      ");
// The grey of every other printed revenue row.
const QColor kCinza(0xDF, 0xDF, 0xDF);

QString numero(double value) {
    return kovrel::text::format(QStringLiteral("%n"), {value});
}

// "%n", with a negative value as its absolute value in parentheses.
QString parenteses(double value) {
    // Example: -1234.5 gives "(" + numero(1234.5) + ")"; zero and positive values have no
    // parentheses.
    return value < 0 ? u'(' + numero(-value) + u')' : numero(value);
}

// A total is shown from its exact value: its scaled units rounded to cents
// half away from zero, as "%n" rounds, and only then made a double (which
// holds any cent amount closely enough to format back to it).
QString numero(FixedMoney value) {
    const qint64 s = value.scaled();
    // Worked: scaled 12345 gives (12345+50)/100 = 123, shown as 1.23; 12350 gives 124 (1.24);
    // -12350 gives -((12350+50)/100) = -124 (-1.24), so halves go away from zero.
    const qint64 centavos = s >= 0 ? (s + 50) / 100 : -((-s + 50) / 100);
    return numero(static_cast<double>(centavos) / 100);
}

QString parenteses(FixedMoney value) {
    return value.isNegative() ? u'(' + numero(-value) + u')' : numero(value);
}

// previous + credits - debits of three database values, in extended precision.
double saldoFinal(double anterior, double creditos, double debitos) {
    // Only the first operand is widened, which is enough: the sum and the difference are both done
    // in long double and rounded to double once.
    return static_cast<double>(static_cast<long double>(anterior) + creditos - debitos);
}

// A parent row is bold (and, for revenue, at size 10); any other regular.
void estiloConta(std::initializer_list<kovrel::report::TextControl*> controls, bool pai,
                 bool mudaTamanho) {
    for (kovrel::report::TextControl* c : controls) {
        // Only revenue passes mudaTamanho, so expense rows keep their designed size and only
        // change weight.
        c->setBold(pai);
        if (mudaTamanho)
            c->setFontSize(pai ? 10 : 9);
    }
}

} // namespace

TMailFenk* MailRelatorio = nullptr;

TfQuickReport::TfQuickReport(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fQuickReport"));
    criaComponentes();
    criaBandas();
}

TfQuickReport::~TfQuickReport() = default;

Label* TfQuickReport::label(const QString& name) const {
    return QuickRep1.control<Label>(name);
}

// The mail base folder is the first field of the first row, empty when there is none. The previous
// mail object is freed before a new one is made, so MailRelatorio only ever holds the latest. The
// preview gets the mail object, company and user before it is shown.
QWidget* TfQuickReport::QuickRep1Preview(kovrel::report::Report& report) {
    qBuscaEmail.close();
    qBuscaEmail.open();
    const QString pastaBase = qBuscaEmail.eof() ? QString() : qBuscaEmail.field(0)->asString();
    LiberaMailFenk(MailRelatorio);
    MailRelatorio = CriaMailFenk(pastaBase, QString(), QStringLiteral("LC"), QString(), QString());
    // The window goes with the form, before the export returns: the host
    // may unload the module right after the call, and the window holds
    // this module's code.
    QRStandardPreview = TQRStandardPreview::CreateForPrinter(this, report);
    QRStandardPreview->FMail = MailRelatorio;
    QRStandardPreview->FEmpresa = ValoresRelatorio.Empresa;
    QRStandardPreview->FUsuario = ValoresRelatorio.Usuario;
    QRStandardPreview->ShowWithPageCount();
    return QRStandardPreview;
}

void TfQuickReport::QuickRep1BeforePrint() {
    // The mask is per company; with all companies CodEmpresa is 0 and that is what gets bound.
    qBuscaMascara.close();
    qBuscaMascara.paramByName(QStringLiteral("xCodEmpresa"))
        .setAsInteger(ValoresRelatorio.Empresa->CodEmpresa);
    qBuscaMascara.open();
    MascaraConta = qBuscaMascara.eof() ? QString() : qBuscaMascara.field(0)->asString();
    if (MascaraConta.isEmpty())
        MascaraConta = kMascaraPadrao;

    // Reset on each generation so a second run does not add onto the first; the transfer and loan
    // totals are reset by their own headers instead.
    for (FixedMoney* total :
         {&TotalReceitas, &TotalDespesas, &TotalSaldoAnterior, &TotalCreditos, &TotalDebitos})
        total->clear();
    for (QSet<QString>* s :
         {&ReceitasVistas, &DespesasVistas, &ReceitasCobertas, &DespesasCobertas})
        s->clear();
    // Rewinds both account queries so their blocks start from the first row.
    qReceitas.first();
    qDespesas.first();
}

bool TfQuickReport::TemFilhos(int CodPai, int CodEmpresa) {
    qTemFilhos.close();
    qTemFilhos.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa);
    qTemFilhos.paramByName(QStringLiteral("xCodPai")).setAsInteger(CodPai);
    qTemFilhos.open();
    // Parent when the count of children of CodPai in CodEmpresa is above zero.
    return qTemFilhos.fieldByName(QStringLiteral("NUMFILHOS"))->asInteger() > 0;
}

double TfQuickReport::Realizado(const Dataset& conta) {
    auto& p = CORTESA_BUSCA_REALIZADO;
    // The company goes as text from the kept values; the amount is read back from the output
    // parameter XSOMA after execProc.
    p.paramByName(QStringLiteral("XCODEMPRESA")).setAsString(ValoresRelatorio.CodEmpresaTexto());
    p.paramByName(QStringLiteral("XCODARVORE"))
        .setAsString(conta.fieldByName(QStringLiteral("CODARVORE"))->asString());
    p.paramByName(QStringLiteral("XLIMINF")).setAsDateTime(ValoresRelatorio.InicioDoPeriodo());
    p.paramByName(QStringLiteral("XLIMSUP")).setAsDateTime(ValoresRelatorio.FimDoPeriodo());
    p.execProc();
    return p.paramByName(QStringLiteral("XSOMA")).asFloat();
}

QString TfQuickReport::TextoConta(const Dataset& conta) {
    const QString codArvore = conta.fieldByName(QStringLiteral("CODARVORE"))->asString();
    const QString descricao = conta.fieldByName(QStringLiteral("DESCRICAO"))->asString().toUpper();
    // A row with no tree code is not sent to the procedure: it reads "0", six blanks and the
    // uppercased description.
    if (codArvore.isEmpty())
        return QStringLiteral("0") + kSeisBrancos + descricao;
    // Otherwise the procedure formats the tree code with the company's mask, read in
    // QuickRep1BeforePrint.
    F1_CONTA_CONTABIL.paramByName(QStringLiteral("XCODARVORE")).setAsString(codArvore);
    F1_CONTA_CONTABIL.paramByName(QStringLiteral("XMASCARA")).setAsString(MascaraConta);
    F1_CONTA_CONTABIL.execProc();
    return F1_CONTA_CONTABIL.paramByName(QStringLiteral("Result")).asString() + kSeisBrancos +
           descricao;
}

bool TfQuickReport::ContaPai(const Dataset& conta, int nivelMax) {
    // The level cut comes first and needs no query: with nivelMax 3 a level-3 account is never a
    // parent, so it prints in regular weight and, with one company, counts in the total.
    if (conta.fieldByName(QStringLiteral("NIVEL"))->asInteger() >= nivelMax)
        return false;
    const int codEmpresa = ValoresRelatorio.CodEmpresa;
    if (codEmpresa != 0)
        return TemFilhos(int(conta.fieldByName(QStringLiteral("CODCCCONTASFILHO"))->asInteger()),
                         codEmpresa);
    // Account ids repeat from company to company: with all of them the tree
    // code is a parent when its account has children in its own company, in
    // any company.
    qContasArvore.close();
    qContasArvore.paramByName(QStringLiteral("xCodArvore"))
        .setAsString(conta.fieldByName(QStringLiteral("CODARVORE"))->asString());
    qContasArvore.open();
    // Stops at the first company whose copy of the account has children; none gives false.
    for (; !qContasArvore.eof(); qContasArvore.next())
        if (TemFilhos(
                int(qContasArvore.fieldByName(QStringLiteral("CODCCCONTASFILHO"))->asInteger()),
                int(qContasArvore.fieldByName(QStringLiteral("CODEMPRESA"))->asInteger())))
            return true;
    return false;
}

bool TfQuickReport::ContaRepetida(const Dataset& conta, QSet<QString>& vistas) const {
    // With one company every row counts, so nothing is recorded.
    if (ValoresRelatorio.CodEmpresa != 0)
        return false;
    const QString codArvore = conta.fieldByName(QStringLiteral("CODARVORE"))->asString();
    // The first sighting is recorded and counts; every later row with that tree code is skipped.
    if (vistas.contains(codArvore))
        return true;
    vistas.insert(codArvore);
    return false;
}

bool TfQuickReport::SomaNoTotalDeTodas(const Dataset& conta, bool impressa,
                                       QSet<QString>& cobertas) {
    const QString codArvore = conta.fieldByName(QStringLiteral("CODARVORE"))->asString();
    // Rows come in tree order: a parent's row, if any, came before.
    bool paiCoberto = false;
    qArvoresPai.close();
    qArvoresPai.paramByName(QStringLiteral("xCodArvore")).setAsString(codArvore);
    qArvoresPai.open();
    // Stops at the first parent tree code already covered.
    for (; !qArvoresPai.eof() && !paiCoberto; qArvoresPai.next())
        paiCoberto = cobertas.contains(qArvoresPai.field(0)->asString());
    // Covered rows go in even when not printed, so coverage passes down: with A printed and its
    // zero child A.1 covered, a printed A.1.1 finds A.1 covered and is not summed.
    if (impressa || paiCoberto)
        cobertas.insert(codArvore);
    // Worked: a printed A is summed; its printed child A.1 is not, since A is covered; had A been
    // zero, A.1 would be summed instead.
    return impressa && !paiCoberto;
}

void TfQuickReport::qrsdReceitasBeforePrint(bool& printBand) {
    // A repeated row prints nothing, adds nothing and does not call Realizado.
    if (ContaRepetida(qReceitas, ReceitasVistas)) {
        printBand = false;
        return;
    }
    const double s = Realizado(qReceitas);
    qrlSoma1->setText(parenteses(s));
    const bool pai = ContaPai(qReceitas, ValoresRelatorio.NivelMaxRec);
    estiloConta({qrlSoma1, qrdbCodUsado1, qrlConta1}, pai, true);
    // SomaNoTotalDeTodas runs even for a zero amount so its covered set stays complete; with one
    // company only rows that are not parents add in.
    if (ValoresRelatorio.CodEmpresa == 0 ? SomaNoTotalDeTodas(qReceitas, s != 0, ReceitasCobertas)
                                         : !pai)
        TotalReceitas.add(s);
    qrlConta1->setText(TextoConta(qReceitas));

    // Zero rows are hidden only after their labels and style were set.
    printBand = s != 0;
    if (printBand) {
        // The stripe flips only on printed rows, so hidden rows do not break the alternation.
        qrsdReceitas->setColor(ListraCinza ? kCinza : QColor(Qt::white));
        ListraCinza = !ListraCinza;
    }
}

void TfQuickReport::qrsdDespesasBeforePrint(bool& printBand) {
    if (ContaRepetida(qDespesas, DespesasVistas)) {
        printBand = false;
        return;
    }
    const double s = Realizado(qDespesas);
    // The amount is shown negated and without parentheses, while TotalDespesas keeps the raw sum;
    // expense rows get no stripes.
    qrlSoma2->setText(numero(-s));
    const bool pai = ContaPai(qDespesas, ValoresRelatorio.NivelMaxDesp);
    estiloConta({qrlSoma2, qrdbCodUsado2, qrlConta2}, pai, false);
    if (ValoresRelatorio.CodEmpresa == 0 ? SomaNoTotalDeTodas(qDespesas, s != 0, DespesasCobertas)
                                         : !pai)
        TotalDespesas.add(s);
    qrlConta2->setText(TextoConta(qDespesas));
    printBand = s != 0;
}

void TfQuickReport::footerReceitasBeforePrint() {
    label(QStringLiteral("qrlTotalReceitas"))->setText(numero(TotalReceitas));
}

void TfQuickReport::footerDespesasBeforePrint() {
    // The raw expense total is negated here as on the rows.
    label(QStringLiteral("qrlTotalDespesas"))->setText(numero(-TotalDespesas));
}

void TfQuickReport::ChildBand1BeforePrint() {
    label(QStringLiteral("qrlReceitas"))->setText(numero(TotalReceitas));
    // Worked: revenue 1000.00 and an expense sum of -400.00 show Despesas "(400.00)" and Resultado
    // 600.00; an expense sum of -1500.00 gives Resultado "(500.00)".
    label(QStringLiteral("qrlDespesas"))->setText(u'(' + numero(-TotalDespesas) + u')');
    label(QStringLiteral("qrlResultado"))->setText(parenteses(TotalReceitas + TotalDespesas));
}

void TfQuickReport::bandContasInicioBeforePrint(bool& printBand) {
    // Each row's final balance comes from its doubles, while the footer's comes from the
    // fixed-point totals.
    const double anterior =
        qContasCorrentes.fieldByName(QStringLiteral("SALDOANTERIOR"))->asFloat();
    const double credito = qContasCorrentes.fieldByName(QStringLiteral("CREDITO"))->asFloat();
    const double debito = qContasCorrentes.fieldByName(QStringLiteral("DEBITO"))->asFloat();
    TotalSaldoAnterior.add(anterior);
    TotalCreditos.add(credito);
    TotalDebitos.add(debito);
    label(QStringLiteral("qrlSaldoFinal"))
        ->setText(parenteses(saldoFinal(anterior, credito, debito)));
    // The row is hidden only when all three amounts are zero; its zeros still go into the totals.
    printBand = anterior != 0 || credito != 0 || debito != 0;
}

void TfQuickReport::footerContasAnteriorBeforePrint() {
    // The footer's final balance is previous + credits - debits of the totals.
    label(QStringLiteral("qrlSaldoAnteriorTotal"))->setText(parenteses(TotalSaldoAnterior));
    label(QStringLiteral("qrlCreditos"))->setText(numero(TotalCreditos));
    label(QStringLiteral("qrlDebitos"))->setText(numero(TotalDebitos));
    label(QStringLiteral("qrlSaldoFinalGeral"))
        ->setText(parenteses(TotalSaldoAnterior + TotalCreditos - TotalDebitos));
}

void TfQuickReport::headerTransfBeforePrint() {
    // Cleared whenever the transfer header prints, not in QuickRep1BeforePrint.
    TotalCreditosTransf.clear();
    TotalDebitosTransf.clear();
}

void TfQuickReport::bandTransferenciasBeforePrint(bool& printBand) {
    const double credito =
        qTodasContasCorrentes.fieldByName(QStringLiteral("CREDITOTRANSF"))->asFloat();
    const double debito =
        qTodasContasCorrentes.fieldByName(QStringLiteral("DEBITOTRANSF"))->asFloat();
    TotalCreditosTransf.add(credito);
    TotalDebitosTransf.add(debito);
    printBand = credito != 0 || debito != 0;
}

void TfQuickReport::footerTransfBeforePrint() {
    label(QStringLiteral("qrlCreditosTransf"))->setText(numero(TotalCreditosTransf));
    label(QStringLiteral("qrlDebitosTransf"))->setText(numero(TotalDebitosTransf));
}

void TfQuickReport::headerMutuosBeforePrint(bool& printBand) {
    TotalMutuosAnterior.clear();
    TotalMutuosCredito.clear();
    TotalMutuosDebito.clear();
    // With all companies the loan header is hidden, but its totals are still cleared.
    printBand = ValoresRelatorio.CodEmpresa != 0;
}

double TfQuickReport::SaldoMutuo(kovrel::db::Query& query, int codEmpresa, int codEmpresaTitulo,
                                 bool comLimSup) {
    // Closed before binding. xLimSup is bound only with comLimSup, so the previous-balance query
    // gets just the period start. No row gives 0.
    query.close();
    query.paramByName(QStringLiteral("xLimInf")).setAsDateTime(ValoresRelatorio.InicioDoPeriodo());
    if (comLimSup)
        query.paramByName(QStringLiteral("xLimSup")).setAsDateTime(ValoresRelatorio.FimDoPeriodo());
    query.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(codEmpresa);
    query.paramByName(QStringLiteral("xCodEmpresa_Titulo")).setAsInteger(codEmpresaTitulo);
    query.open();
    return query.eof() ? 0.0 : query.fieldByName(QStringLiteral("SALDO"))->asFloat();
}

void TfQuickReport::bandMutuosBeforePrint(bool& printBand) {
    const int c = ValoresRelatorio.CodEmpresa;
    if (c == 0) {
        printBand = false;
        return;
    }
    // o is the company on the current qEmpresas row, the other party of the loans.
    const int o = int(qEmpresas.fieldByName(QStringLiteral("CODEMPRESA"))->asInteger());
    const double anterior = SaldoMutuo(qSaldoMutuosAnt, c, o, false);
    label(QStringLiteral("qrlSaldoMutuoAnt"))->setText(parenteses(anterior));
    TotalMutuosAnterior.add(anterior);
    // Credits bind the chosen company first and o as the title's company.
    const double credito = SaldoMutuo(qMutuosCredito, c, o, true);
    label(QStringLiteral("qrlMutuosCredito"))->setText(parenteses(credito));
    TotalMutuosCredito.add(credito);
    // The other company's loans to this one, bound crosswise.
    const double debito = SaldoMutuo(qMutuosDebito, o, c, true);
    label(QStringLiteral("qrlMutuosDebito"))->setText(parenteses(debito));
    TotalMutuosDebito.add(debito);
    // Final loan balance: previous + credits - debits, as for bank accounts.
    label(QStringLiteral("qrlMutuoFinal"))
        ->setText(parenteses(saldoFinal(anterior, credito, debito)));
}

void TfQuickReport::footerMutuosBeforePrint(bool& printBand) {
    // The footer is hidden with all companies, like the header and the band.
    printBand = ValoresRelatorio.CodEmpresa != 0;
    if (!printBand)
        return;
    label(QStringLiteral("qrlMutuosAnteriorTotal"))->setText(parenteses(TotalMutuosAnterior));
    label(QStringLiteral("qrlCreditosTotal"))->setText(numero(TotalMutuosCredito));
    label(QStringLiteral("qrlDebitosTotal"))->setText(numero(TotalMutuosDebito));
    label(QStringLiteral("qrlMutuosFinalGeral"))
        ->setText(parenteses(TotalMutuosAnterior + TotalMutuosCredito - TotalMutuosDebito));
}
