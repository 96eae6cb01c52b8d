/*
 * Runs the cost-centre register. A combo switches between the accounts and projects trees, and
 * each load rebuilds a TCentroCustos from two data-module queries and copies its nodes into the
 * visible tree. Selecting a node copies its data into the TCentroCustos fields, which new, alter,
 * delete, move, print and the searches read. Alter and delete first take a database lock through
 * Bloqueia and remember it in bloqueado_. Libera gives it back on every exit path, on a tree
 * switch, on close and on destruction. Writes run inside the data module's transaction and are
 * refused below permission level 2.
 */
#include "costcentres/register/uCadastroCentroCustos.h"

#include "costcentres/register/centroguardado.h"
#include "costcentres/register/sqlcadastro.h"
#include "costcentres/register/uCentroCustosData.h"
#include "costcentres/register/uDadosCentroCustos.h"
#include "costcentres/register/uTrocaCC.h"
#include "costcentres/search/pesquisatexto.h"
#include "costcentres/search/posicionapesquisa.h"
#include "costcentres/tree/uCentroCustos.h"
#include "datamodules/dmCadastro.h"
#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "host/exports.h"
#include "host/hosttext.h"
#include "host/siblinglibrary.h"
#include "query/wizard/assistenteconsulta.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"
#include "services/uPermissao.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "text/cp1252.h"
#include "text/exception.h"
#include "ui/application.h"
#include "ui/dbgrid.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using kovrel::ui::MsgDlgType;

namespace {

// Gives 0 when no company is logged in, and every query below then filters on company 0.
int empresaAtual() {
    return EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
}

// The owner becomes the action's parent, so the action lives as long as the form. An empty
// sequence leaves it without a shortcut.
QAction* acao(QObject* dono, const char* nome, const QString& texto,
              const QKeySequence& atalho = {}) {
    auto* a = new QAction(texto, dono);
    a->setObjectName(QLatin1String(nome));
    a->setShortcut(atalho);
    return a;
}

} // namespace

TfCadastroCentroCustos::TfCadastroCentroCustos(QWidget* parent)
    : kovrel::ui::Form(QStringLiteral("fCadastroCentroCustos"), parent) {
    setObjectName(QStringLiteral("fCadastroCentroCustos"));
    setWindowTitle(QStringLiteral(" FENKWin - Centro de custos"));
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QMenuBar(this);
    layout->setMenuBar(barra);
    auto* ferramentas = new QHBoxLayout;
    cbCentroCustos = new QComboBox(this);
    cbCentroCustos->setObjectName(QStringLiteral("cbCentroCustos"));
    cbCentroCustos->addItems({QStringLiteral("Contas"), QStringLiteral("Projetos")});
    ePesquisa = new QLineEdit(this);
    ePesquisa->setObjectName(QStringLiteral("ePesquisa"));
    bPesq = new QPushButton(QStringLiteral("&Aplicar"), this);
    bPesq->setObjectName(QStringLiteral("bPesq"));
    bPesquisa = new QPushButton(QStringLiteral("..."), this);
    bPesquisa->setObjectName(QStringLiteral("bPesquisa"));
    // Neither button becomes the default, so Enter in the search box is handled only through
    // returnPressed.
    for (QPushButton* b : {bPesq, bPesquisa})
        b->setAutoDefault(false);
    ferramentas->addWidget(cbCentroCustos);
    ferramentas->addWidget(ePesquisa, 1);
    ferramentas->addWidget(bPesq);
    ferramentas->addWidget(bPesquisa);
    layout->addLayout(ferramentas);
    tvCentroCustos = new QTreeWidget(this);
    tvCentroCustos->setObjectName(QStringLiteral("tvCentroCustos"));
    tvCentroCustos->setHeaderHidden(true);
    tvCentroCustos->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(tvCentroCustos, 1);
    DBGrid1 = new kovrel::ui::TDBGrid3D(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is never shown. It only carries the dataset for the query wizard in
    // miImprimirClick.
    DBGrid1->hide();
    sbCentroCustos = new QStatusBar(this);
    sbCentroCustos->setObjectName(QStringLiteral("sbCentroCustos"));
    sbCentroCustos->setSizeGripEnabled(false);
    layout->addWidget(sbCentroCustos);
    criaMenus(*barra);
    resize(520, 480);

    // activated fires only on a user's choice, not on formShow's setCurrentIndex, so formShow's
    // own load is not repeated.
    connectHandler(cbCentroCustos, &QComboBox::activated, [this] { cbCentroCustosChange(); });
    connectHandler(tvCentroCustos, &QTreeWidget::currentItemChanged,
                   [this](QTreeWidgetItem* nodo, QTreeWidgetItem*) { tvCentroCustosChange(nodo); });
    connectHandler(tvCentroCustos, &QWidget::customContextMenuRequested, [this](const QPoint& p) {
        pmCentroCusto->popup(tvCentroCustos->mapToGlobal(p));
    });
    connectHandler(bPesq, &QPushButton::clicked, [this] { bPesqClick(); });
    connectHandler(ePesquisa, &QLineEdit::returnPressed, [this] { bPesqClick(); });
    connectHandler(bPesquisa, &QPushButton::clicked, [this] { bPesquisaClick(); });
    LigaTrataErro(*this);
    translate();
    // Creates the data dialog when the application has no form by that name yet.
    if (!kovrel::ui::Application::instance().forms().find<TfDadosCentroCustos>(
            QStringLiteral("fDadosCentroCustos")))
        fDadosCentroCustos();
}

TfCadastroCentroCustos::~TfCadastroCentroCustos() {
    // The view's nodes point at the tree's records: they go first.
    tvCentroCustos->clear();
    // Gives back a lock still held when the form goes without a close event.
    Libera();
}

void TfCadastroCentroCustos::criaMenus(QMenuBar& barra) {
    pmCentroCusto = new QMenu(this);
    pmCentroCusto->setObjectName(QStringLiteral("pmCentroCusto"));
    Expande1 = acao(this, "Expande1", QStringLiteral("&Expande"));
    miNovo = acao(this, "miNovo", QStringLiteral("Novo..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    miAlterar =
        acao(this, "miAlterar", QStringLiteral("Alterar..."), QKeySequence(Qt::CTRL | Qt::Key_A));
    miExcluir =
        acao(this, "miExcluir", QStringLiteral("Excluir"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    miRemanejar = acao(this, "miRemanejar", QStringLiteral("Remanejar"));
    miIncluirInativos = acao(this, "miIncluirInativos", QStringLiteral("Incluir Inativos"));
    miIncluirInativos->setCheckable(true);
    miImprimir2 = acao(this, "miImprimir2", QStringLiteral("Imprimir"));
    pmCentroCusto->addAction(Expande1);
    // The separator is kept in N6 so it can be hidden together with Expande1.
    N6 = pmCentroCusto->addSeparator();
    N6->setObjectName(QStringLiteral("N6"));
    pmCentroCusto->addAction(miNovo);
    pmCentroCusto->addAction(miAlterar);
    pmCentroCusto->addSeparator();
    pmCentroCusto->addAction(miExcluir);
    pmCentroCusto->addSeparator();
    pmCentroCusto->addAction(miRemanejar);
    pmCentroCusto->addAction(miIncluirInativos);
    pmCentroCusto->addSeparator();
    pmCentroCusto->addAction(miImprimir2);

    QMenu* centros = barra.addMenu(QStringLiteral("&Centro de Custos"));
    // The main menu's items copy the popup's key sequences.
    miNovaCC = acao(this, "miNovaCC", QStringLiteral("&Novo..."), miNovo->shortcut());
    miAlterarCC = acao(this, "miAlterarCC", QStringLiteral("&Alterar..."), miAlterar->shortcut());
    miExcluirCC = acao(this, "miExcluirCC", QStringLiteral("&Excluir"), miExcluir->shortcut());
    // The main menu shows the popup's keys; the popup's items keep the
    // binding, so a key opens its action once (two window-wide bindings of
    // one key would be ambiguous and open nothing).
    for (QAction* a : {miNovaCC, miAlterarCC, miExcluirCC})
        a->setShortcutContext(Qt::WidgetShortcut);
    miImprimir =
        acao(this, "miImprimir", QStringLiteral("&Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_I));
    for (QAction* a : {miNovaCC, miAlterarCC, miExcluirCC, miImprimir})
        centros->addAction(a);
    QMenu* ordenacao = barra.addMenu(QStringLiteral("&Ordenação"));
    miCodigo = acao(this, "miCodigo", QStringLiteral("&Código"));
    miDescricao = acao(this, "miDescricao", QStringLiteral("&Descrição"));
    // The group makes the two orderings exclusive. Code ordering starts checked, and bPesqClick
    // reads which one is on.
    auto* grupo = new QActionGroup(this);
    for (QAction* a : {miCodigo, miDescricao}) {
        a->setCheckable(true);
        grupo->addAction(a);
        ordenacao->addAction(a);
    }
    miCodigo->setChecked(true);
    QMenu* janela = barra.addMenu(QStringLiteral("&Janela"));
    miFechar = acao(this, "miFechar", QStringLiteral("&Fechar"));
    janela->addAction(miFechar);
    // The popup's shortcuts act on the tree; the main menu's mirror them.
    for (QAction* a : {miNovo, miAlterar, miExcluir})
        addAction(a);

    connectHandler(Expande1, &QAction::triggered, [this] { Expande1Click(); });
    // The popup item and the main menu item run the same handler, and the same holds for alter and
    // delete.
    for (QAction* a : {miNovo, miNovaCC})
        connectHandler(a, &QAction::triggered, [this] { miNovoClick(); });
    for (QAction* a : {miAlterar, miAlterarCC})
        connectHandler(a, &QAction::triggered, [this] { miAlterarClick(); });
    for (QAction* a : {miExcluir, miExcluirCC})
        connectHandler(a, &QAction::triggered, [this] { miExcluirClick(); });
    connectHandler(miRemanejar, &QAction::triggered, [this] { miRemanejarClick(); });
    connectHandler(miIncluirInativos, &QAction::triggered, [this] { miIncluirInativosClick(); });
    connectHandler(miImprimir, &QAction::triggered, [this] { miImprimirClick(); });
    connectHandler(miImprimir2, &QAction::triggered, [this] { miImprimir2Click(); });
    // Closing goes through closeEvent, which frees the view, the nodes and the lock.
    connectHandler(miFechar, &QAction::triggered, [this] { close(); });
}

bool TfCadastroCentroCustos::Contas() const {
    // Index 0 of the combo is "Contas" and 1 is "Projetos". Indice() returns the raw index, which
    // the loaders check is 0 or 1.
    return cbCentroCustos->currentIndex() == 0;
}

int TfCadastroCentroCustos::Indice() const {
    return cbCentroCustos->currentIndex();
}

void TfCadastroCentroCustos::Aviso(int numero, const QString& texto) {
    // Both helpers show a message titled "FENKWin" under this form's name, carrying the given
    // message number.
    Mensagem(objectName(), texto, MsgDlgType::Warning, QStringLiteral("FENKWin"), numero);
}

void TfCadastroCentroCustos::Sucesso(int numero) {
    Mensagem(objectName(), QStringLiteral("Operação realizada com sucesso!"),
             MsgDlgType::Information, QStringLiteral("FENKWin"), numero);
}

void TfCadastroCentroCustos::formShow() {
    // The cursor is restored on both paths. The catch restores it and rethrows, so a failed load
    // does not leave the hourglass on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        cbCentroCustos->setCurrentIndex(0);
        tvCentroCustos->clear();
        // The tree is made for accounts because the combo was just set to 0.
        cc_ = std::make_unique<TCentroCustos>(this, QStringLiteral("CONTAS"));
        AtualizaBancoDados();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    miImprimir->setToolTip(QStringLiteral("Imprimir em [") + ImpressoraPadrao() +
                           QStringLiteral("]"));
    // Only a level known to allow changes opens the writes.
    somenteLeitura_ = NivelPermissao(QLatin1String(kItemMenu)) < 2;
    // Uses the same flag that PodeGravar checks, so the disabled items and the handlers agree.
    for (QAction* a :
         {miNovo, miNovaCC, miAlterar, miAlterarCC, miExcluir, miExcluirCC, miRemanejar})
        a->setEnabled(!somenteLeitura_);
    ePesquisa->setFocus();
    tvCentroCustos->setFocus();
}

void TfCadastroCentroCustos::AtualizaBancoDados() {
    // Nothing loads before formShow has made the tree, or while the combo has no valid index.
    if (!cc_ || (Indice() != 0 && Indice() != 1))
        return;
    const bool inativos = miIncluirInativos->isChecked();
    // Roots and children come from the data module's shared queries. Each is closed before setSql
    // so the statement can change with the inactive option.
    kovrel::db::Query& raiz = Contas() ? *dmDados->CCContas : *dmDados->CCProjetos;
    kovrel::db::Query& linhas = Contas() ? *dmDados->qCCContas : *dmDados->qCCProjetos;
    raiz.close();
    raiz.setSql(Contas() ? MontaSQLContas(inativos) : MontaSQLProjetos(inativos));
    raiz.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresaAtual());
    raiz.open();
    linhas.close();
    linhas.setSql(Contas() ? MontaSQLFilhosContas(inativos) : MontaSQLFilhosProjetos(inativos));
    linhas.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresaAtual());
    cc_->CarregaArvore(raiz, linhas);
    cc_->CopiaNodos(*tvCentroCustos);
    // Counts every node of the view, root included, and the message leaves the root out. Example:
    // a root with 12 centres counts 13 and shows 12.
    int nodos = 0;
    for (QTreeWidgetItemIterator it(tvCentroCustos); *it; ++it)
        ++nodos;
    if (QTreeWidgetItem* topo = tvCentroCustos->topLevelItem(0))
        topo->setExpanded(true);
    sbCentroCustos->showMessage(QStringLiteral("Total de centro de custos: ") +
                                QString::number(nodos - 1));
    // Expansion on demand applies only to accounts, and only when the system setting reads "1".
    // Otherwise the action and its separator are hidden.
    const bool expande =
        Contas() && ConfigSistema &&
        kovrel::host::readHostText(ConfigSistema->ExpandeCCSobDemanda) == QStringLiteral("1");
    Expande1->setVisible(expande);
    N6->setVisible(expande);
}

void TfCadastroCentroCustos::cbCentroCustosChange() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The lock is given back before the tree that held its code is replaced.
        Libera();
        // The view is cleared before the old tree frees its nodes, because the view's nodes point
        // at the tree's records.
        tvCentroCustos->clear();
        if (cc_)
            cc_->LiberaNodos();
        // The combo's text, uppercased, names the new tree: "CONTAS" or "PROJETOS".
        cc_ = std::make_unique<TCentroCustos>(this, cbCentroCustos->currentText().toUpper());
        AtualizaBancoDados();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    tvCentroCustos->setFocus();
}

void TfCadastroCentroCustos::tvCentroCustosChange(QTreeWidgetItem* nodo) {
    // A node without data (DadosDe gives null) leaves the previous selection's fields as they
    // were.
    const DadosNodo* d = TCentroCustos::DadosDe(nodo);
    if (!cc_ || !d)
        return;
    cc_->Codigo = d->CodArvore;
    cc_->CodigoUsado = d->CodUsado;
    cc_->Descricao = d->Descricao;
    cc_->CodContabil = d->CodContabil;
    cc_->CodCategoria = d->CdCategoria;
}

void TfCadastroCentroCustos::miIncluirInativosClick() {
    AtualizaBancoDados();
}

void TfCadastroCentroCustos::bPesqClick() {
    PesquisaTexto(*tvCentroCustos, Indice(), miCodigo->isChecked(), ePesquisa->text(),
                  empresaAtual(), [this](int numero, const QString& texto) {
                      // kPesquisaVarios warns with number 8 and leaves the focus where it is. Any
                      // other notice uses number 9 and selects the search text for a new try.
                      Aviso(numero == kPesquisaVarios ? 8 : 9, texto);
                      if (numero != kPesquisaVarios) {
                          ePesquisa->setFocus();
                          ePesquisa->selectAll();
                      }
                  });
}

void TfCadastroCentroCustos::bPesquisaClick() {
    PesquisaCentroCusto(*tvCentroCustos, Indice());
}

void TfCadastroCentroCustos::Expande1Click() {
    QTreeWidgetItem* nodo = tvCentroCustos->currentItem();
    if (!nodo || !cc_)
        return;
    // A node with children is only collapsed, so the action works as a toggle.
    if (nodo->childCount() > 0) {
        nodo->setExpanded(false);
        return;
    }
    // The tree's hidden copy gets the level; the view shows it again.
    const DadosNodo* d = TCentroCustos::DadosDe(nodo);
    // The hidden copy is found by the data pointer both trees share, and its new children are
    // cloned into the view. If no copy matches, nothing is added.
    for (QTreeWidgetItemIterator it(cc_->Arvore()); *it; ++it)
        if (TCentroCustos::DadosDe(*it) == d) {
            cc_->ExpandeNodo(*it);
            for (int i = 0; i < (*it)->childCount(); ++i)
                nodo->addChild((*it)->child(i)->clone());
            break;
        }
    tvCentroCustos->setUpdatesEnabled(false);
    nodo->setExpanded(false);
    // Opens every new level below the current node. Updates are off so this repaints once.
    tvCentroCustos->expandRecursively(tvCentroCustos->currentIndex());
    tvCentroCustos->setUpdatesEnabled(true);
    QCoreApplication::processEvents();
}

// Writes are checked here again, not only by the menus.
bool TfCadastroCentroCustos::PodeGravar() {
    // Example: permission level 1, or a form opened read-only, gives false and the handler does
    // nothing.
    return !somenteLeitura_ && NivelPermissao(QLatin1String(kItemMenu)) >= 2;
}

// The root (the tree's own name) and a centre without a code used are
// not altered or deleted.
bool TfCadastroCentroCustos::CentroEditavel() const {
    if (!cc_ || !tvCentroCustos->currentItem())
        return false;
    const DadosNodo* d = TCentroCustos::DadosDe(tvCentroCustos->currentItem());
    const QString usado = cc_->CodigoUsado;
    // Example: CodigoUsado "CCContas" is the accounts root and gives false, and so does a node
    // whose CodCentroCusto is 0.
    return d && d->CodCentroCusto != 0 && !usado.isEmpty() && usado != QStringLiteral("CCContas") &&
           usado != QStringLiteral("CCProjetos");
}

void TfCadastroCentroCustos::miNovoClick() {
    if (!PodeGravar())
        return;
    if (!tvCentroCustos->currentItem()) {
        tvCentroCustos->setFocus();
        Aviso(1, QStringLiteral("Selecione o centro de custos Pai!"));
        return;
    }
    TfDadosCentroCustos& dados = fDadosCentroCustos();
    dados.Operacao = QStringLiteral("I");
    dados.Contas = Contas();
    dados.CodDRE = 0;
    // The new centre's tree code is read back from XCODARVORE after a call given the company and
    // the selected parent's tree code.
    kovrel::db::StoredProc sp;
    sp.setDatabaseName(QStringLiteral("vedezu"));
    sp.setStoredProcName(Contas() ? QStringLiteral("CAD_GERACODARVORECCCONTAS")
                                  : QStringLiteral("CAD_GERACODARVORECCPROJETOS"));
    sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(empresaAtual());
    sp.paramByName(Contas() ? QStringLiteral("XCODARVORECCCONTASPAI")
                            : QStringLiteral("XCODARVORECCPROJETOSPAI"))
        .setAsString(cc_->Codigo);
    sp.execProc();
    dados.CodArvore = sp.paramByName(QStringLiteral("XCODARVORE")).asString();
    if (Contas())
        dados.Layout(QStringLiteral("FENKWin - Cadastro de Conta Contábil"), 320, false, true, true,
                     false);
    else
        dados.Layout(QStringLiteral("FENKWin - Cadastro de Centro de Custos"), 220, true, false,
                     false, false);
    // Also ends without writing when the new description equals the selected parent's.
    if (dados.showModal() != 1 || dados.Descricao == cc_->Descricao)
        return;
    bool erro = false;
    try {
        dmDados->IniciaTransacao();
        cc_->IncluiCentroCustos(dados.CodDRE, dados.CodArvore, dados.Descricao, dados.CodUsado,
                                dados.Encerrado, dados.Inativo, dados.CodContabil,
                                dados.CdCategoria, erro, dados.FluxoCaixa);
        dmDados->ConfirmaTransacao();
    } catch (const kovrel::Exception& e) {
        // What this insertion began goes, so no later commit keeps half of it.
        dmDados->DesfazTransacao();
        TrataErro(e, erro, false, objectName(), QString(), QStringLiteral("uCadastroCentroCustos"));
        return;
    }
    // The reload shows the new centre in the tree.
    Sucesso(2);
    AtualizaBancoDados();
    tvCentroCustos->viewport()->update();
}

// Takes the selected centre's lock, committed at once so that no
// transaction stays open while a dialog waits. False (the operation
// stops) when it is held elsewhere, the centre is gone, or the call fails.
bool TfCadastroCentroCustos::Bloqueia(bool exclusao) {
    // A lock left from an earlier operation is given back first, so at most one is held at a time.
    Libera();
    kovrel::db::StoredProc& sp =
        Contas() ? *dmCadastro->spLockCCContas : *dmCadastro->spLockCCProjetos;
    int resultado = 0;
    try {
        sp.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresaAtual());
        sp.paramByName(QStringLiteral("xCodigo")).setAsString(cc_->Codigo);
        sp.execProc();
        resultado = int(sp.paramByName(QStringLiteral("xResultado")).asInteger());
    } catch (const kovrel::Exception& e) {
        TrataErro(e, false, true, objectName(), QString(), QStringLiteral("uCadastroCentroCustos"));
        return false;
    }
    // -1 means another session holds the lock. The message number is 3 for altering an account and
    // 5 otherwise, and only accounts reload.
    if (resultado == -1) {
        const int numero = (!exclusao && Contas()) ? 3 : 5;
        Aviso(numero, QStringLiteral("Este registro já está sendo alterado por outro usuário."));
        if (Contas())
            AtualizaBancoDados();
        return false;
    }
    // -2 means the centre is gone, and the tree reloads for both kinds.
    if (resultado == -2) {
        if (exclusao && Contas())
            Aviso(0, QStringLiteral("Este registro não existe mais."));
        else
            Aviso(4, QStringLiteral("Este registro não existe mais."));
        AtualizaBancoDados();
        return false;
    }
    // The code and kind are kept so that Libera frees this exact lock even after the combo or the
    // selection changes.
    bloqueado_ = cc_->Codigo;
    bloqueadoContas_ = Contas();
    return true;
}

void TfCadastroCentroCustos::Libera() {
    if (bloqueado_.isEmpty() || !dmCadastro)
        return;
    // bloqueado_ is cleared before the call, so a failed unlock is not retried and a second Libera
    // does nothing.
    const QString codigo = bloqueado_;
    bloqueado_.clear();
    try {
        kovrel::db::StoredProc sp;
        sp.setDatabaseName(QStringLiteral("vedezu"));
        sp.setStoredProcName(bloqueadoContas_ ? QStringLiteral("CAD_UNLOCKCCCONTAS")
                                              : QStringLiteral("CAD_UNLOCKCCPROJETOS"));
        sp.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresaAtual());
        sp.paramByName(QStringLiteral("xCodigo")).setAsString(codigo);
        sp.execProc();
    } catch (const kovrel::Exception&) {
        // The session's locks go with its connection in any case.
    }
}

// Gives an empty string when no centre of the company has that code used. When several match, the
// first row's code is returned.
QString TfCadastroCentroCustos::codigoInternoPorUsado(const QString& codUsado) {
    kovrel::db::Query q;
    q.setDatabaseName(QStringLiteral("vedezu"));
    q.setSql(Contas() ? QStringLiteral("select CodCCContas from CCContas where CodUsado = "
                                       ":xCodUsado and CodEmpresa = :xCodEmpresa")
                      : QStringLiteral("select CodCCProjetos from CCProjetos where CodUsado = "
                                       ":xCodUsado and CodEmpresa = :xCodEmpresa"));
    q.paramByName(QStringLiteral("xCodUsado")).setAsString(codUsado);
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresaAtual());
    q.open();
    return q.eof() ? QString() : q.field(0)->asString();
}

// The selected centre as the database has it now (spAchaCCCodArvore).
kovrel::db::StoredProc& TfCadastroCentroCustos::AchaCCCodArvore() {
    kovrel::db::StoredProc& sp = *dmCadastro->spAchaCCCodArvore;
    sp.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresaAtual());
    sp.paramByName(QStringLiteral("xTipo")).setAsString(cbCentroCustos->currentText().toUpper());
    sp.paramByName(QStringLiteral("xCodArvore")).setAsString(cc_->Codigo);
    sp.execProc();
    // The same procedure object is returned, so callers read its output parameters right after the
    // call.
    return sp;
}

void TfCadastroCentroCustos::miAlterarClick() {
    if (!PodeGravar() || !CentroEditavel())
        return;
    TfDadosCentroCustos& dados = fDadosCentroCustos();
    dados.Operacao = QStringLiteral("A");
    dados.Contas = Contas();
    dados.Descricao = cc_->Descricao;
    dados.CodUsado = cc_->CodigoUsado;
    dados.CodArvore = cc_->Codigo;
    dados.CodContabil = cc_->CodContabil;
    dados.CdCategoria = cc_->CodCategoria;
    if (!Bloqueia(false))
        return;
    try {
        // Every field from the centre locked, as stored now: the loaded
        // tree may be older than another session's last change, and the
        // write keeps whatever the dialog shows.
        kovrel::db::StoredProc& sp = AchaCCCodArvore();
        dados.Descricao = sp.paramByName(QStringLiteral("xDescricao")).asString();
        dados.CodUsado = sp.paramByName(QStringLiteral("xCodUsado")).asString();
        dados.Encerrado = sp.paramByName(QStringLiteral("xStatusCCProj")).asString() == u"E";
        dados.Inativo = sp.paramByName(QStringLiteral("xInativo")).asString() == u"Sim";
        // -1 here only warns. The dialog still opens with whatever was read.
        if (sp.paramByName(QStringLiteral("xResultado")).asInteger() == -1)
            Aviso(4, QStringLiteral("Este registro não existe mais. "));
        const CentroGuardado guardado = LeCentroGuardado(Contas(), empresaAtual(), cc_->Codigo);
        // Only an analytic account (Analitica "S") keeps its DRE group, and any other gets 0.
        const bool analitica = guardado.Analitica == u"S";
        if (Contas()) {
            dados.Layout(QStringLiteral("FENKWin - Cadastro de Conta Contábil"), 320, false,
                         analitica, true, true);
            dados.CodDRE = analitica ? guardado.CodDRE : 0;
        } else {
            // The tree code is the key of the centre locked: read-only here
            // as for accounts, so the write goes to that centre.
            dados.Layout(QStringLiteral("FENKWin - Cadastro de Centro de Custos"), 220, true, false,
                         false, true);
        }
        // Each kind keeps its cash-flow flag in its own table.
        dados.FluxoCaixa = guardado.FluxoCaixa;
        // When no stored row is found, the accounting fields stay those taken from the selection.
        if (Contas() && guardado.achado) {
            dados.CdCategoria = guardado.CdCategoria;
            dados.CodContabil = guardado.CodContabil;
        }
    } catch (...) {
        Libera();
        throw;
    }
    if (dados.showModal() != 1) {
        Libera();
        return;
    }
    bool erro = false;
    try {
        // Exactly the centre this register locked.
        cc_->Codigo = bloqueado_;
        cc_->Descricao = dados.Descricao;
        cc_->CodigoUsado = dados.CodUsado;
        dmDados->IniciaTransacao();
        cc_->AlteraCentroCustos(dados.CodDRE, dados.Descricao, dados.CodUsado, dados.Encerrado,
                                dados.Inativo, dados.CodContabil, dados.CdCategoria, erro,
                                dados.FluxoCaixa);
        dmDados->ConfirmaTransacao();
    } catch (const kovrel::Exception& e) {
        dmDados->DesfazTransacao();
        Libera();
        TrataErro(e, erro, false, objectName(), QString(), QStringLiteral("uCadastroCentroCustos"));
        return;
    }
    Libera();
    Sucesso(6);
    // The node is updated in place instead of reloading the whole tree.
    if (QTreeWidgetItem* nodo = tvCentroCustos->currentItem()) {
        nodo->setText(0, cc_->TextoNodo(cc_->Codigo, cc_->Descricao, cc_->CodigoUsado));
        if (DadosNodo* d = TCentroCustos::DadosDe(nodo)) {
            d->Descricao = cc_->Descricao;
            d->CodUsado = cc_->CodigoUsado;
            d->CodContabil = dados.CodContabil;
            d->CdCategoria = dados.CdCategoria;
        }
    }
    tvCentroCustos->viewport()->update();
    // The node is selected again through the centre's internal code, found by its code used. An
    // empty result leaves the selection as it is.
    const QString codigo = codigoInternoPorUsado(cc_->CodigoUsado);
    if (!codigo.isEmpty())
        SelecionaNodo(codigo.toInt(), *tvCentroCustos, Indice());
}

void TfCadastroCentroCustos::miExcluirClick() {
    if (!PodeGravar() || !CentroEditavel())
        return;
    // CentroEditavel has already ensured a current item. Its parent is kept before the item may be
    // deleted.
    QTreeWidgetItem* nodo = tvCentroCustos->currentItem();
    QTreeWidgetItem* pai = nodo->parent();
    QString descricao = cc_->Descricao;
    if (!Bloqueia(true))
        return;
    try {
        kovrel::db::StoredProc& sp = AchaCCCodArvore();
        // When the centre is gone, the warning is shown and the confirmation uses the selection's
        // description.
        if (sp.paramByName(QStringLiteral("xResultado")).asInteger() == -1)
            Aviso(4, QStringLiteral("Este registro não existe mais."));
        else
            descricao = sp.paramByName(QStringLiteral("xDescricao")).asString();
    } catch (...) {
        Libera();
        throw;
    }
    if (Confirma(objectName(), QStringLiteral("FENKWin"),
                 QStringLiteral("Deseja excluir o centro de custo ?@@") + descricao, 11) != 6) {
        Libera();
        return;
    }
    bool erro = false;
    bool excluiu = false;
    try {
        dmDados->IniciaTransacao();
        // ExcluiCentroCustos reports whether the centre went, and erro goes to TrataErro on
        // failure.
        excluiu = cc_->ExcluiCentroCustos(erro);
    } catch (const kovrel::Exception& e) {
        dmDados->DesfazTransacao();
        Libera();
        TrataErro(e, erro, false, objectName(), QString(), QStringLiteral("uCadastroCentroCustos"));
        return;
    }
    Libera();
    if (excluiu) {
        Sucesso(2);
        // Deleting the item removes it from the view, and the parent becomes current so the
        // selection stays on a live node.
        delete nodo;
        if (pai)
            tvCentroCustos->setCurrentItem(pai);
    }
    tvCentroCustos->viewport()->update();
}

void TfCadastroCentroCustos::miRemanejarClick() {
    if (!PodeGravar() || !cc_)
        return;
    TfTrocaCC& troca = fTrocaCC();
    // The move dialog receives the tree index and the selected centre's tree code and description.
    troca.RecebeCentro(Indice(), cc_->Codigo, cc_->Descricao);
    troca.showModal();
}

void TfCadastroCentroCustos::miImprimirClick() {
    if (Indice() != 0 && Indice() != 1)
        return;
    // The hidden grid gets the roots query the tree was loaded from, so the wizard uses the same
    // inactive filter.
    DBGrid1->setDataset(Contas() ? dmDados->CCContas : dmDados->CCProjetos);
    AssistenteConsulta(DBGrid1, nullptr, {}, {}, {}, {});
}

void TfCadastroCentroCustos::miImprimir2Click() {
    TfCentroCustosData& periodo = fCentroCustosData();
    if (periodo.showModal() != 1)
        return;
    // The print routine lives in a library loaded beside the program. Without it, printing ends
    // with message 7.
    kovrel::host::SiblingLibrary biblioteca(QString::fromLatin1(kovrel::host::kMarducLibrary));
    if (!biblioteca.isLoaded()) {
        Mensagem(objectName(), QStringLiteral("Impossível localizar a DLL 'Lib\\Marduc.dll'."),
                 MsgDlgType::Error, QStringLiteral("FENKWin"), 7);
        return;
    }
    auto* imprime = biblioteca.function<kovrel::host::ImprimeCentroCustoProc>(
        kovrel::host::kImprimeCentroCusto);
    if (!imprime || (Indice() != 0 && Indice() != 1))
        return;
    const bool contas = Contas();
    // First the selected centre's internal code is read by its tree code, then its direct children
    // ordered by UltCodGerado.
    kovrel::db::Query codigo, consulta;
    codigo.setDatabaseName(QStringLiteral("vedezu"));
    consulta.setDatabaseName(QStringLiteral("vedezu"));
    codigo.setSql(contas ? QStringLiteral("select f.CodCCContasFilho as CodCCContas from "
                                          "FilhoCCContas f where f.CodEmpresa = :xCodEmpresa and "
                                          "f.CodArvore = :xCodArvore")
                         : QStringLiteral("select f.CodCCProjetosFilho as CodCCProjetos from "
                                          "FilhoCCProjetos f where f.CodEmpresa = :xCodEmpresa "
                                          "and f.CodArvore = :xCodArvore"));
    codigo.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresaAtual());
    codigo.paramByName(QStringLiteral("xCodArvore")).setAsString(cc_->Codigo);
    codigo.open();
    consulta.setSql(
        contas ? QStringLiteral("select f.CodArvore, c.Descricao, c.CodUsado, f.CodCCContasPai, "
                                "f.CodCCContasFilho from FilhoCCContas f, CCContas c where "
                                "f.CodEmpresa = :xCodEmpresa and f.CodCCContasPai = "
                                ":xCodCCContasPai and c.CodEmpresa = f.CodEmpresa and "
                                "c.CodCCContas = f.CodCCContasFilho order by f.UltCodGerado")
               : QStringLiteral("select f.CodArvore, c.Descricao, c.CodUsado, f.CodCCProjetosPai, "
                                "f.CodCCProjetosFilho from FilhoCCProjetos f, CCProjetos c where "
                                "f.CodEmpresa = :xCodEmpresa and f.CodCCProjetosPai = "
                                ":xCodCCProjetosPai and c.CodEmpresa = f.CodEmpresa and "
                                "c.CodCCProjetos = f.CodCCProjetosFilho order by f.UltCodGerado"));
    consulta.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresaAtual());
    consulta
        .paramByName(contas ? QStringLiteral("xCodCCContasPai")
                            : QStringLiteral("xCodCCProjetosPai"))
        .setAsInteger(codigo.eof() ? -1 : codigo.field(0)->asInteger());
    consulta.open();
    // The texts go to the library as Windows-1252 bytes held in locals, so the pointers stay valid
    // for the whole call.
    const QByteArray arvore = kovrel::text::toCp1252(cc_->Codigo),
                     descricao = kovrel::text::toCp1252(cc_->Descricao),
                     usado = kovrel::text::toCp1252(cc_->CodigoUsado);
    // Empty texts are passed as null pointers instead of empty strings.
    const auto texto = [](const QByteArray& b) { return b.isEmpty() ? nullptr : b.constData(); };
    // contas ? 0 : 1 gives the routine the tree kind, numbered as the combo index.
    imprime(dmDados->Conexao(), periodo.LimiteInferior(), periodo.LimiteSuperior(), contas ? 0 : 1,
            &consulta, texto(arvore), texto(descricao), texto(usado), EmpresaLogada, UsuarioLogado);
}

// Closing ends only what the register began: its lock.
void TfCadastroCentroCustos::closeEvent(QCloseEvent* event) {
    // Same order as the destructor: the view first, then the tree's nodes, then the lock.
    tvCentroCustos->clear();
    if (cc_)
        cc_->LiberaNodos();
    Libera();
    kovrel::ui::Form::closeEvent(event);
}

void TfCadastroCentroCustos::PesquisaCentroCusto(QTreeWidget& Arvore, int Indice) {
    // The search box is handed over only while the form is visible.
    PesquisaCentroCustoNaArvore(Arvore, Indice, isVisible() ? ePesquisa : nullptr);
}

void TfCadastroCentroCustos::SelecionaNodo(int CodCentroCusto, QTreeWidget& Arvore, int Indice) {
    SelecionaNodoNaArvore(CodCentroCusto, Arvore, Indice, isVisible() ? ePesquisa : nullptr);
}

void AbreCadastroCentroCustos() {
    // A new register for each call, destroyed when the modal call returns.
    TfCadastroCentroCustos tela;
    tela.showModal();
}
