/*
 * A modal search of the current company's stock items: a family list beside an item list, each fed
 * by a query the form does not own (by default the stock data module's qFamilias and
 * qItensEstoque). Showing the form resets the choice, reads the user's family-filter setting and
 * reopens families, which in turn reopens items; moving through families, switching an order
 * button or ticking the all-families box reopens items again. Subclasses change only the
 * statements and their parameters through the virtual methods. OK copies the current item row into
 * Escolhido_ and closes with mrOk, and the two free functions return that copy or nothing.
 */
#include "stock/search/uPesqItemEstoque.h"

#include "datamodules/dmEstoqueSQL.h"
#include "datamodules/dmGeral.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/application.h"
#include "ui/dbfind.h"
#include "ui/dbgrid.h"
#include "ui_uPesqItemEstoque.h"

#include <QCheckBox>
#include <QRadioButton>

using kovrel::db::Query;
using kovrel::ui::GridColumn;

namespace {

// Both the default form name and the name the free functions look for when reusing an open search.
const QString kNome = QStringLiteral("fPesqItemEstoque");

// Left without an order clause and ending in a space, so SqlFamilias can append one.
const QString kFamilias = QStringLiteral(
    "select FamiliaIE.CodFamilia ,Designador,Descricao ,Codigo from FamiliaIE,FamiliaEmpresaIE "
    "where FamiliaEmpresaIE.CodEmpresa= :xCodEmpresa and FamiliaEmpresaIE.CodFamilia = "
    "FamiliaIE.CodFamilia ");

// Lists only items whose status is not 'S', with both ICMS averages read as 0 when null; the
// trailing space lets SqlItens append a family filter and an order.
const QString kItens = QStringLiteral(
    "select IE.Unidade, EmpresaIE.UnidadeSaida, EmpresaIE.CoefSaida, IE.CodIE, IE.Descricao, "
    "IE.CodFamilia, EmpresaIE.Tipo, FamiliaIE.Designador, FamiliaIE.Descricao as DescFamilia, "
    "EmpresaIE.Codclassfiscal, EmpresaIE.Codsittributaria, "
    "nvl(EmpresaIE.ValorICMSMedHist, 0) as ValorICMSMedHist, "
    "nvl(EmpresaIE.BaseCalcICMSMedHist, 0) as BaseCalcICMSMedHist "
    "from IE, EmpresaIE, FamiliaIE where EmpresaIE.CodEmpresa = :xCodEmpresa "
    "and EmpresaIE.CodFamilia = IE.CodFamilia and EmpresaIE.CodIE = IE.CodIE "
    "and FamiliaIE.CodFamilia = IE.CodFamilia and IE.Status <> 'S' ");

} // namespace

// Looks up the data module's two queries by name; the form only borrows them.
TfPesqItemEstoque::TfPesqItemEstoque(QWidget* parent)
    : TfPesqItemEstoque(kNome, dmEstoqueSQL->FindComponent<Query>(QStringLiteral("qFamilias")),
                        dmEstoqueSQL->FindComponent<Query>(QStringLiteral("qItensEstoque")),
                        parent) {}

// The widgets are bound to the public members first, because every setup step below goes through
// those members.
TfPesqItemEstoque::TfPesqItemEstoque(const QString& nome, Query* familias, Query* itens,
                                     QWidget* parent)
    : Form(nome, parent), ui_(new Ui::TfPesqItemEstoque) {
    ui_->setupUi(this);
    dbgFamilias = ui_->dbgFamilias;
    dbgItensEstoque = ui_->dbgItensEstoque;
    rbFamCodigo = ui_->rbFamCodigo;
    rbFamDescricao = ui_->rbFamDescricao;
    rbCodigo = ui_->rbCodigo;
    rbDescricao = ui_->rbDescricao;
    lookLocFamilia = ui_->lookLocFamilia;
    lookLocItem = ui_->lookLocItem;
    checkTodasFamilias = ui_->checkTodasFamilias;
    Button1 = ui_->Button1;
    Button2 = ui_->Button2;
    qFamilias = familias;
    qItensEstoque = itens;

    // FormCreate
    TTradutor tradutor;
    // Translation runs before the columns and handlers are set.
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
    dbgFamilias->setColumns(
        {GridColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60),
         GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 180),
         // Sized to its title and values.
         GridColumn(QStringLiteral("DESIGNADOR"), QStringLiteral("Designador"))});
    dbgItensEstoque->setColumns(
        {GridColumn(QStringLiteral("CODIE"), QStringLiteral("Código"), 100),
         GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300)});
    // Both grids are read-only and select whole rows, so a double-click or OK always acts on one
    // item row.
    for (kovrel::ui::TDBGrid3D* g : {dbgFamilias, dbgItensEstoque}) {
        g->setReadOnly(true);
        g->setOptions(g->options() | kovrel::ui::TDBGrid3D::RowSelect);
    }
    // The grids and the find boxes share the same two queries.
    dbgFamilias->setDataset(qFamilias);
    dbgItensEstoque->setDataset(qItensEstoque);
    lookLocFamilia->setDataset(qFamilias);
    lookLocItem->setDataset(qItensEstoque);

    // Cancelling closes with mrCancel and leaves Escolhido_ as the last showing reset it.
    setCancelButton(Button2);
    bindModalResult(Button2, kovrel::ui::mrCancel);
    // OK and a double-click on an item both go through Button1Click, so both are refused when the
    // list is empty.
    connectHandler(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    connectHandler(dbgItensEstoque, &kovrel::ui::TDBGrid3D::dblClick, [this] { Button1Click(); });
    // A family order button reopens families and then items; an item order button or the
    // all-families box reopens items only.
    for (QRadioButton* r : {rbFamCodigo, rbFamDescricao})
        connectChange(r, &QRadioButton::clicked, [this] { rbFamCodigoClick(); });
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(rbCodigo), static_cast<QAbstractButton*>(rbDescricao),
          static_cast<QAbstractButton*>(checkTodasFamilias)})
        connectChange(b, &QAbstractButton::clicked, [this] { rbCodigoClick(); });
    // Moving in the families shows that family's items, unless all show.
    connectChange(dbgFamilias, &kovrel::ui::TDBGrid3D::currentRowChanged, [this] {
        if (!checkTodasFamilias->isChecked())
            rbCodigoClick();
    });
}

// The queries outlive the form, so the grids are detached from them here.
TfPesqItemEstoque::~TfPesqItemEstoque() {
    dbgFamilias->setDataset(nullptr);
    dbgItensEstoque->setDataset(nullptr);
}

void TfPesqItemEstoque::formShow() {
    FormActivate();
}

// Resetting Escolhido_ means a search cancelled now returns nothing, not the item chosen by an
// earlier use.
void TfPesqItemEstoque::FormActivate() {
    LoadingScope carregando(*this);
    Escolhido_.reset();
    kovrel::db::StoredProc dicas(dmGeral->Conexao(), QStringLiteral("BUSCA_CONFIG_DICAS"));
    dicas.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
    dicas.execProc();
    // The box is ticked only when the procedure's XFILTRARFAMILIA output is exactly "Sim".
    checkTodasFamilias->setChecked(
        dicas.paramByName(QStringLiteral("XFILTRARFAMILIA")).asString() == u"Sim");
    rbFamCodigoClick();
    // Focus and a full selection in the item find box, so typing replaces the previous search
    // text.
    lookLocItem->setFocus();
    lookLocItem->selectAll();
}

// The query is closed before its statement changes; the find box searches the field the list is
// ordered by, and items are reopened because the current family may have moved.
void TfPesqItemEstoque::rbFamCodigoClick() {
    LoadingScope carregando(*this);
    const bool porCodigo = rbFamCodigo->isChecked();
    qFamilias->close();
    qFamilias->setSql(SqlFamilias(porCodigo));
    lookLocFamilia->setFieldName(porCodigo ? QStringLiteral("Codigo")
                                           : QStringLiteral("Descricao"));
    ParametrosFamilias(*qFamilias);
    qFamilias->open();
    rbCodigoClick();
}

// The statement is chosen first, because only a family-filtered statement has the xCodFamilia
// parameter bound below.
void TfPesqItemEstoque::rbCodigoClick() {
    const bool todas = checkTodasFamilias->isChecked();
    const bool porCodigo = rbCodigo->isChecked();
    qItensEstoque->close();
    qItensEstoque->setSql(SqlItens(todas, porCodigo));
    lookLocItem->setFieldName(porCodigo ? QStringLiteral("CodIE") : QStringLiteral("Descricao"));
    ParametrosItens(*qItensEstoque);
    // The filter takes the current family's CODFAMILIA, or -1 when the family list is closed or
    // empty.
    if (!todas)
        qItensEstoque->paramByName(QStringLiteral("xCodFamilia"))
            .setAsInteger(qFamilias->active() && !qFamilias->isEmpty()
                              ? qFamilias->fieldByName(QStringLiteral("CODFAMILIA"))->asInteger()
                              : -1);
    qItensEstoque->open();
}

QString TfPesqItemEstoque::SqlFamilias(bool porCodigo) const {
    return kFamilias +
           (porCodigo ? QStringLiteral("Order By Codigo") : QStringLiteral("Order By Descricao"));
}

// For example todas false and porCodigo true append "and IE.CodFamilia = :xCodFamilia Order By
// IE.CodIE".
QString TfPesqItemEstoque::SqlItens(bool todas, bool porCodigo) const {
    return kItens + (todas ? QString() : QStringLiteral("and IE.CodFamilia = :xCodFamilia ")) +
           (porCodigo ? QStringLiteral("Order By IE.CodIE")
                      : QStringLiteral("Order By IE.Descricao"));
}

// Both bind only the company; the family parameter is bound by rbCodigoClick when the statement
// has it.
void TfPesqItemEstoque::ParametrosFamilias(Query& q) const {
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
}

void TfPesqItemEstoque::ParametrosItens(Query& q) const {
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
}

void TfPesqItemEstoque::Button1Click() {
    // A closed or empty list gives warning 1 and keeps the form open with no result.
    if (!qItensEstoque->active() || qItensEstoque->isEmpty()) {
        Mensagem(objectName(), QStringLiteral("Nenhum item selecionado."),
                 kovrel::ui::MsgDlgType::Warning, QStringLiteral("FenkWin"), 1);
        return;
    }
    // The chosen row itself, whatever moves the shared query afterwards.
    const auto texto = [this](const char* campo) {
        return qItensEstoque->fieldByName(QLatin1String(campo))->asString();
    };
    // The choice is read from four fields of the current row: code, family, description and unit.
    Escolhido_ = TItemEstoqueEscolhido{
        texto("CODIE"), int(qItensEstoque->fieldByName(QStringLiteral("CODFAMILIA"))->asInteger()),
        texto("DESCRICAO"), texto("UNIDADE")};
    setModalResult(kovrel::ui::mrOk);
}

// A form found by name is reused with its current lists; a new one stays with the application
// after use.
std::optional<TItemEstoqueEscolhido> PesquisaItemEstoque() {
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    TfPesqItemEstoque* pesquisa = aplicacao.forms().find<TfPesqItemEstoque>(kNome);
    if (!pesquisa)
        pesquisa = aplicacao.createForm<TfPesqItemEstoque>();
    if (pesquisa->showModal() != kovrel::ui::mrOk)
        return std::nullopt;
    return pesquisa->ItemEscolhido();
}

// The returned value is built from the form before the local unique_ptr frees a form made here.
std::optional<TItemEstoqueEscolhido> PesquisaItemEstoqueAvulsa() {
    std::unique_ptr<TfPesqItemEstoque> criada;
    auto* pesquisa = kovrel::ui::Application::instance().forms().find<TfPesqItemEstoque>(kNome);
    if (!pesquisa) {
        criada = std::make_unique<TfPesqItemEstoque>();
        pesquisa = criada.get();
    }
    if (pesquisa->showModal() != kovrel::ui::mrOk)
        return std::nullopt;
    return pesquisa->ItemEscolhido();
}
