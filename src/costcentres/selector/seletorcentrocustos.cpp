/*
 * Base form for the cost-centre pickers. Each showing loads the tree of the kind `indice_` from
 * the shared dmDados queries into a new TCentroCustos and copies it into the tree view. Moving the
 * current node updates `codigo_`, `nodo_`, `codigoUsado_` and `descricao_`. PodeInserir accepts a
 * choice only when it is an analytic centre, unless the system configuration allows any node. The
 * text search and the description search both select nodes in this view.
 */
#include "costcentres/selector/seletorcentrocustos.h"

#include "costcentres/search/pesquisatexto.h"
#include "costcentres/search/posicionapesquisa.h"
#include "costcentres/tree/sqlarvore.h"
#include "costcentres/tree/uCentroCustos.h"
#include "datamodules/dmCadastro.h"
#include "datamodules/dmDados.h"
#include "db/storedproc.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/application.h"
#include "ui_uSelecionaCentroCustos.h"

#include <QCloseEvent>
#include <QTreeWidgetItemIterator>

// `selecionaAoCarregar` selects a node once the tree is loaded. `msgVarios` and `msgNenhum` are
// the message numbers that Button1Click shows.
TSeletorCentroCustos::TSeletorCentroCustos(const QString& nome, bool selecionaAoCarregar,
                                           int msgVarios, int msgNenhum)
    : kovrel::ui::Form(nome), ui_(std::make_unique<Ui::TfSelecionaCentroCustos>()),
      selecionaAoCarregar_(selecionaAoCarregar), msgVarios_(msgVarios), msgNenhum_(msgNenhum) {
    ui_->setupUi(this);
    setObjectName(nome);
    // A dialog border without title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // These queries read the analitica flag of a single centre for PodeSelecionar.
    qAnaliticaContas.setDatabaseName(QStringLiteral("vedezu"));
    qAnaliticaContas.setSql(QStringLiteral("select analitica from cccontas where codempresa = "
                                           ":xcodempresa and codcccontas = :xcodcccontas"));
    qAnaliticaProjetos.setDatabaseName(QStringLiteral("vedezu"));
    qAnaliticaProjetos.setSql(QStringLiteral("select analitica from ccprojetos  where codempresa "
                                             "= :xcodempresa and codccprojetos = :xcodcc"));
    connectHandler(
        ui_->tvCentroCustos, &QTreeWidget::currentItemChanged,
        [this](QTreeWidgetItem* atual, QTreeWidgetItem*) { tvCentroCustosChange(atual); });
    connectHandler(ui_->Button1, &QPushButton::clicked, [this] { Button1Click(); });
    connectHandler(ui_->bPesquisa, &QPushButton::clicked, [this] { bPesquisaClick(); });
    // Ticking or unticking "Nenhum" always enables the insert button.
    connectHandler(ui_->cbNenhum, &QCheckBox::toggled, [this] { ui_->bInserir->setEnabled(true); });
    LigaTrataErro(*this);
    translate();
}

TSeletorCentroCustos::~TSeletorCentroCustos() {
    // The view's nodes point at the tree's records: they go first.
    ui_->tvCentroCustos->clear();
}

void TSeletorCentroCustos::RecebeCentroCustos(const QString& Tipo, int Indice) {
    tipo_ = Tipo;
    indice_ = Indice;
}

// A company set in `empresa_` takes precedence over the logged company. When neither is set, the
// result is 0.
int TSeletorCentroCustos::EmpresaAtual() const {
    if (empresa_ != 0)
        return empresa_;
    return EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
}

QString TSeletorCentroCustos::RetornaCodArvore() const {
    // The result is empty until a tree has been loaded.
    return arvore_ ? arvore_->Codigo : QString();
}

QString TSeletorCentroCustos::RetornaDescricao() const {
    return arvore_ ? arvore_->Descricao : QString();
}

bool TSeletorCentroCustos::Nenhum() const {
    return ui_->cbNenhum->isChecked();
}

void TSeletorCentroCustos::LimpaEscolha() {
    codigo_.clear();
    codigoUsado_.clear();
    descricao_.clear();
}

void TSeletorCentroCustos::Aviso(int numero, const QString& texto) {
    Mensagem(objectName(), texto, kovrel::ui::MsgDlgType::Warning, QStringLiteral("FenkWin"),
             numero);
}

void TSeletorCentroCustos::NovaArvore() {
    TCentroCustos* anterior = arvore_;
    // The new tree is loaded and copied into the view before the old tree is deleted, so the
    // view's nodes are not left pointing at a freed tree.
    arvore_ = new TCentroCustos(this, tipo_);
    arvore_->DefineEmpresa(empresa_);
    AtualizaBancoDados();
    delete anterior;
}

void TSeletorCentroCustos::IniciaExibicao() {
    ui_->cbNenhum->setChecked(false);
    ui_->ePesquisa->clear();
    ui_->ePesquisa->setFocus();
    // Loading can select a node, which fires currentItemChanged and fills in the choice.
    // LimpaEscolha comes afterwards, so each showing starts with no choice.
    NovaArvore();
    if (QTreeWidgetItem* topo = ui_->tvCentroCustos->topLevelItem(0))
        topo->setExpanded(true);
    LimpaEscolha();
}

bool TSeletorCentroCustos::PodeInserir(int numeroSelecione) {
    // The analytic check runs before the empty check. An empty code is converted to centre 0.
    if (!PodeSelecionar(EmpresaAtual(), codigo_))
        return false;
    if (codigo_.isEmpty()) {
        Aviso(numeroSelecione, QStringLiteral("Selecione um registro."));
        return false;
    }
    return true;
}

void TSeletorCentroCustos::AtualizaBancoDados() {
    // Any `indice_` other than 0 or 1 loads nothing.
    if (!arvore_ || (indice_ != 0 && indice_ != 1))
        return;
    const bool contas = indice_ == 0;
    kovrel::db::Query& raiz = contas ? *dmDados->CCContas : *dmDados->CCProjetos;
    kovrel::db::Query& linhas = contas ? *dmDados->qCCContas : *dmDados->qCCProjetos;
    // The root query and the child query are shared dmDados queries. They are closed before their
    // SQL changes, then reopened for the current company.
    raiz.close();
    raiz.setSql(contas ? MontaSQLContas() : MontaSQLProjetos());
    raiz.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual());
    raiz.open();
    linhas.close();
    linhas.setSql(contas ? MontaSQLFilhosContas() : MontaSQLFilhosProjetos());
    linhas.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual());
    linhas.open();
    arvore_->CarregaArvore(raiz, linhas);
    arvore_->CopiaNodos(*ui_->tvCentroCustos);
    if (!selecionaAoCarregar_)
        return;
    QTreeWidgetItem* topo = ui_->tvCentroCustos->topLevelItem(0);
    if (topo)
        ui_->tvCentroCustos->setCurrentItem(topo->childCount() > 0 ? topo->child(0) : topo);
}

void TSeletorCentroCustos::tvCentroCustosChange(QTreeWidgetItem* nodo) {
    if (!nodo || !arvore_)
        return;
    arvore_->SetNodo(nodo->text(0));
    // The "*" node enables the insert button and keeps the previous choice.
    if (arvore_->Codigo == QStringLiteral("*")) {
        ui_->bInserir->setEnabled(true);
        return;
    }
    if (arvore_->IdentificaNodo(nodo)) {
        ui_->bInserir->setEnabled(true);
        codigo_ = arvore_->CodigoCC();
        nodo_ = arvore_->Nodo();
        codigoUsado_ = arvore_->CodigoUsado;
        descricao_ = arvore_->Descricao;
        return;
    }
    // An unidentified node sets the code to "0" and leaves the insert button in its current state.
    codigo_ = QStringLiteral("0");
    nodo_.clear();
    codigoUsado_.clear();
    descricao_.clear();
}

bool TSeletorCentroCustos::PodeSelecionar(int Empresa, const QString& Codigo) {
    // Accounts use CCContasLivre and any other index uses CCProjetosLivre. A non-zero flag lets
    // any node be chosen without the analitica query.
    if (indice_ == 0)
        return (ConfigSistema && ConfigSistema->CCContasLivre != 0) ||
               AnaliticaContas(Empresa, Codigo);
    return (ConfigSistema && ConfigSistema->CCProjetosLivre != 0) ||
           AnaliticaProjetos(Empresa, Codigo);
}

bool TSeletorCentroCustos::AnaliticaContas(int Empresa, const QString& Codigo) {
    qAnaliticaContas.close();
    qAnaliticaContas.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(Empresa);
    qAnaliticaContas.paramByName(QStringLiteral("xCodCCContas")).setAsInteger(Codigo.toLongLong());
    qAnaliticaContas.open();
    // The check is true only when the row exists and its flag is "S". A code that is not numeric
    // is converted to 0.
    return !qAnaliticaContas.eof() &&
           qAnaliticaContas.fieldByName(QStringLiteral("Analitica"))->asString() ==
               QStringLiteral("S");
}

bool TSeletorCentroCustos::AnaliticaProjetos(int Empresa, const QString& Codigo) {
    qAnaliticaProjetos.close();
    qAnaliticaProjetos.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(Empresa);
    qAnaliticaProjetos.paramByName(QStringLiteral("xCodCC")).setAsInteger(Codigo.toLongLong());
    qAnaliticaProjetos.open();
    return !qAnaliticaProjetos.eof() &&
           qAnaliticaProjetos.fieldByName(QStringLiteral("Analitica"))->asString() ==
               QStringLiteral("S");
}

// The search text is bound, so "%", "_" and quotes match themselves.
void TSeletorCentroCustos::Button1Click() {
    // The search is by code when rbCodigo is checked and by description otherwise.
    PesquisaTexto(*ui_->tvCentroCustos, indice_, ui_->rbCodigo->isChecked(), ui_->ePesquisa->text(),
                  EmpresaAtual(), [this](int motivo, const QString& texto) {
                      // With several matches the warning appears and the first match stays
                      // selected. With no match the focus returns to the search edit with its text
                      // selected.
                      if (motivo == kPesquisaVarios) {
                          Aviso(msgVarios_, texto);
                          return;
                      }
                      Aviso(msgNenhum_, texto);
                      ui_->ePesquisa->setFocus();
                      ui_->ePesquisa->selectAll();
                  });
}

// The register's description search, placing this picker's tree.
void TSeletorCentroCustos::bPesquisaClick() {
    // No edit is passed here, so a failed search does not move the focus.
    PesquisaCentroCustoNaArvore(*ui_->tvCentroCustos, indice_, nullptr);
}

void TSeletorCentroCustos::closeEvent(QCloseEvent* event) {
    event->ignore(); // only the form's own buttons close it
}

void TSeletorCentroCustos::done(int result) {
    // `empresa_` is reset, so the next showing uses the logged company unless a company is set
    // again.
    empresa_ = 0;
    kovrel::ui::Form::done(result);
}
