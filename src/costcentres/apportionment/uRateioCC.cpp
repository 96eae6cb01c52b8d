/*
 * Shows the user's lines in progress for one document in a read-only grid over qRateioDoc. Buttons
 * and a context menu add a line, change or remove one, or remove them all. The caller passes the
 * document with RecebeDocumento and allows editing with PermiteInclusao before showing the form.
 * formShow loads the list and puts the apportionment code in the title. Add and change open the
 * shared TfIncluiRateioCC and reload the list when it answers 1; each reload also recomputes which
 * actions are enabled.
 */
#include "costcentres/apportionment/uRateioCC.h"

#include "costcentres/apportionment/uGerenteRateioCC.h"
#include "costcentres/apportionment/uIncluiRateioCC.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/dbgrid.h"
#include "ui_uRateioCC.h"

#include <QHeaderView>
#include <QMenu>

TfRateioCC::TfRateioCC(QWidget* parent)
    : kovrel::ui::Form(QStringLiteral("fRateioCC"), parent),
      ui_(std::make_unique<Ui::TfRateioCC>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("fRateioCC"));
    qRateioDoc.setDatabaseName(QStringLiteral("vedezu"));
    // The value is computed in SQL from xValorTotalDoc and the stored percentage. Lines are joined
    // to their project centre within the same company.
    qRateioDoc.setSql(QStringLiteral(
        "select r.codSeq, r.codRateio, r.codCCProjetos, r.tipo_doc, r.percentual, (r.percentual "
        "* :xValorTotalDoc) / 100 as valor, cc.codUsado, cc.descricao, cc.descricao || '/' || "
        "cc.codUsado as projeto from temp_rateio_documento r, ccprojetos cc where r.codusuario = "
        ":xCodUsuario and r.tipo_doc = :xTipoDoc and cc.codccprojetos = r.codccprojetos and "
        "cc.codEmpresa = r.codEmpresa and r.codempresa = :xCodEmpresa order by r.percentual"));
    auto& grade = *ui_->dbgRateio;
    grade.setReadOnly(true);
    grade.setDataset(&qRateioDoc);
    grade.addColumn(
        kovrel::ui::GridColumn(QStringLiteral("PROJETO"), QStringLiteral("Centro de Custo"), 385));
    // Sized to its title and values: 76 pixels hold the title only in a
    // smaller font than the platform's.
    grade.addColumn(
        kovrel::ui::GridColumn(QStringLiteral("PERCENTUAL"), QStringLiteral("Percentual (%)")));
    grade.addColumn(kovrel::ui::GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor")));
    // "Valor" has no width of its own: it takes the rest of the list, where
    // a value with six decimals shows whole.
    grade.horizontalHeader()->setStretchLastSection(true);
    PopupMenu1 = new QMenu(this);
    Novo1 = PopupMenu1->addAction(QStringLiteral("&Novo ..."));
    Alterar1 = PopupMenu1->addAction(QStringLiteral("&Alterar ..."));
    Excluir1 = PopupMenu1->addAction(QStringLiteral("&Excluir"));
    Excluir1->setShortcut(Qt::Key_Delete);
    ExcluirTodos1 = PopupMenu1->addAction(QStringLiteral("Excluir Todos"));
    ExcluirTodos1->setShortcut(Qt::SHIFT | Qt::Key_Delete);
    PopupMenu1->addSeparator();
    Imprimir1 = PopupMenu1->addAction(QStringLiteral("&Imprimir"));
    Imprimir1->setShortcut(Qt::CTRL | Qt::Key_P);
    // No handler is connected to Imprimir, and it stays disabled.
    Imprimir1->setEnabled(false);
    // The actions are added to the form so that their shortcuts work while the menu is closed.
    addActions(PopupMenu1->actions());
    grade.setContextMenuPolicy(Qt::CustomContextMenu);
    connectHandler(&grade, &QWidget::customContextMenuRequested,
                   [this](const QPoint& p) { PopupMenu1->popup(ui_->dbgRateio->mapToGlobal(p)); });
    connectHandler(ui_->btNovo, &QPushButton::clicked, [this] { NovoClick(); });
    connectHandler(Novo1, &QAction::triggered, [this] { NovoClick(); });
    connectHandler(ui_->btAlterar, &QPushButton::clicked, [this] { AlterarClick(); });
    connectHandler(Alterar1, &QAction::triggered, [this] { AlterarClick(); });
    connectHandler(ui_->btExcluir, &QPushButton::clicked, [this] { ExcluirClick(); });
    connectHandler(Excluir1, &QAction::triggered, [this] { ExcluirClick(); });
    connectHandler(ExcluirTodos1, &QAction::triggered, [this] { ExcluirTodosClick(); });
    connectHandler(ui_->btFechar, &QPushButton::clicked, [this] { FecharClick(); });
    LigaTrataErro(*this);
    translate();
    linha_ = std::make_unique<TfIncluiRateioCC>();
    // Runs before any list is open, so only Novo can be on, and only if inclusao_ is already true.
    HabilitaBotoes();
}

TfRateioCC::~TfRateioCC() = default;

int TfRateioCC::EmpresaAtual() const {
    if (empresa_ != 0)
        return empresa_;
    return EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
}

void TfRateioCC::RecebeDocumento(int Doc, int NumSerie, int CodPessoa, const QString& TipoDoc,
                                 double ValorTotal) {
    doc_ = Doc;
    numSerie_ = NumSerie;
    codPessoa_ = CodPessoa;
    tipoDoc_ = TipoDoc;
    total_ = ValorTotal;
}

void TfRateioCC::PermiteInclusao(bool permite) {
    inclusao_ = permite;
    HabilitaBotoes();
}

void TfRateioCC::formShow() {
    // The list loads first. MostraCodRateio may draw a new code when neither saved nor temporary
    // lines have one.
    AtualizaLista();
    MostraCodRateio();
}

void TfRateioCC::AtualizaLista() {
    qRateioDoc.close();
    qRateioDoc.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual());
    qRateioDoc.paramByName(QStringLiteral("xCodUsuario"))
        .setAsInteger(UsuarioLogado ? UsuarioLogado->CodUsuario : 0);
    qRateioDoc.paramByName(QStringLiteral("xValorTotalDoc")).setAsFloat(total_);
    qRateioDoc.paramByName(QStringLiteral("xTipoDoc")).setAsString(tipoDoc_);
    qRateioDoc.open();
    qRateioDoc.setDisplayFormat(QStringLiteral("PERCENTUAL"), QStringLiteral("#,##0.000000"));
    qRateioDoc.setDisplayFormat(QStringLiteral("VALOR"), QStringLiteral("#,##0.000000"));
    ui_->dbgRateio->refresh();
    HabilitaBotoes();
}

void TfRateioCC::MostraCodRateio() {
    codRateio_ = RetornaCodRateio(EmpresaAtual(), doc_, numSerie_, codPessoa_, tipoDoc_);
    ui_->pnTitulo->setText(QStringLiteral("Código do Rateio: ") + QString::number(codRateio_));
}

void TfRateioCC::HabilitaBotoes() {
    ui_->btNovo->setEnabled(inclusao_);
    Novo1->setEnabled(inclusao_);
    // Change and remove need editing allowed and at least one line in the open list.
    const bool linhas = inclusao_ && qRateioDoc.active() && !qRateioDoc.isEmpty();
    for (QWidget* w :
         {static_cast<QWidget*>(ui_->btAlterar), static_cast<QWidget*>(ui_->btExcluir)})
        w->setEnabled(linhas);
    for (QAction* a : {Alterar1, Excluir1, ExcluirTodos1})
        a->setEnabled(linhas);
}

void TfRateioCC::NovoClick() {
    // The guard repeats the button state because the menu action and its shortcut reach this
    // handler too.
    if (!inclusao_)
        return;
    linha_->DefineOperacao(QStringLiteral("I"));
    linha_->DefineEmpresa(EmpresaAtual());
    // A new line has sequence 0, no centre and 0%, so the dialog suggests 100% minus the current
    // total.
    linha_->RecebeDados(codRateio_, 0, 0, tipoDoc_, QString(), 0, 0, total_);
    if (linha_->showModal() == 1)
        AtualizaLista();
}

void TfRateioCC::AlterarClick() {
    // The dialog receives the grid's current row.
    if (!inclusao_ || !qRateioDoc.active() || qRateioDoc.isEmpty())
        return;
    linha_->DefineOperacao(QStringLiteral("A"));
    linha_->DefineEmpresa(EmpresaAtual());
    linha_->RecebeDados(codRateio_,
                        int(qRateioDoc.fieldByName(QStringLiteral("codSeq"))->asInteger()),
                        int(qRateioDoc.fieldByName(QStringLiteral("codCCProjetos"))->asInteger()),
                        tipoDoc_, qRateioDoc.fieldByName(QStringLiteral("codUsado"))->asString(),
                        qRateioDoc.fieldByName(QStringLiteral("percentual"))->asFloat(),
                        qRateioDoc.fieldByName(QStringLiteral("valor"))->asFloat(), total_);
    if (linha_->showModal() == 1)
        AtualizaLista();
}

void TfRateioCC::ExcluirClick() {
    if (!inclusao_ || !qRateioDoc.active() || qRateioDoc.isEmpty())
        return;
    // Any answer other than 6 cancels.
    if (Confirma(objectName(), QStringLiteral("FENKWin"),
                 QStringLiteral("Confirma exclusão do registro selecionado?"), 2) != 6)
        return;
    if (ExcluiRateio(EmpresaAtual(),
                     int(qRateioDoc.fieldByName(QStringLiteral("codSeq"))->asInteger())))
        AtualizaLista();
}

void TfRateioCC::ExcluirTodosClick() {
    if (!inclusao_ || !qRateioDoc.active() || qRateioDoc.isEmpty())
        return;
    if (Confirma(objectName(), QStringLiteral("FENKWin"),
                 QStringLiteral("Confirma exclusão de todos os registro da tela?"), 3) != 6)
        return;
    // LimpaRateioTemporario removes all of the user's lines of the company, of every document
    // kind, not only this kind.
    if (LimpaRateioTemporario(EmpresaAtual()))
        AtualizaLista();
}

void TfRateioCC::FecharClick() {
    // Closes with 2 through done, so the 100% check also applies here.
    done(2);
}

// Lines that add up to more than nothing and less than the whole keep
// the list open; the whole is judged as the line dialog judges it.
void TfRateioCC::done(int result) {
    // A total of 60% keeps the form open. A total of 0 (no apportionment) may close. 99.996
    // compares as 100.00, so it passes too. Totals above 100 are not stopped here; the line dialog
    // refuses them.
    const double total = PercentualRateio(EmpresaAtual(), tipoDoc_);
    if (total > 0 && PercentualComparado(total) < PercentualComparado(100)) {
        Mensagem(
            objectName(),
            QStringLiteral("O total dos percentuais dos centro de custos deve ser igual a 100% !"),
            kovrel::ui::MsgDlgType::Warning, QStringLiteral("FENKWin"), 1);
        return;
    }
    // Cleared only when the form actually closes.
    empresa_ = 0;
    kovrel::ui::Form::done(result);
}
