/*
 * Lists the parent structures, in the current company, that use one item, with the position
 * quantities summed per structure line. DefineItem puts the child item into eCodIE, with its
 * family in the Tag property, and into eDescricao. AtualizaOndeUsa then reopens qEstruturasOndeUsa
 * with those values; it runs on each show and after a search. "Onde Usa" opens a nested dialog of
 * this same class for the current row's parent, so climbing up the levels builds a stack of modal
 * dialogs. Printing hands the grid, the query and the same parameters to the query wizard.
 */
#include "purchasing/requirements/dialogs/uEstruturasOndeUsa.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "query/wizard/assistenteconsulta.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/search/uPesqItemEstoque.h"
#include "ui/dbgrid.h"
#include "ui_uEstruturasOndeUsa.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using kovrel::ui::GridColumn;

namespace {
// Name of the dynamic property on eCodIE that holds the family code.
const char* const kTag = "Tag";
} // namespace

TfEstruturasOndeUsa::TfEstruturasOndeUsa(QWidget* parent)
    : Form(QStringLiteral("fEstruturasOndeUsa"), parent), ui_(new Ui::TfEstruturasOndeUsa) {
    ui_->setupUi(this);
    eCodIE = ui_->eCodIE;
    eDescricao = ui_->eDescricao;
    btPesq = ui_->btPesq;
    sbImprimir = ui_->sbImprimir;
    dbgOndeUsa = ui_->dbgOndeUsa;

    // The form owns this query; the destructor deletes it once the grid has let go of it.
    qEstruturasOndeUsa = new kovrel::db::Query(dmDados->Conexao());
    qEstruturasOndeUsa->setName(QStringLiteral("qEstruturasOndeUsa"));
    // Posicoes.CodSeq is in the group by, so a parent used on several structure lines shows once
    // per line, each row with its own sum. Rows where parent and child are the same item, and
    // parents with status 'S', are left out.
    qEstruturasOndeUsa->setSql(QStringLiteral(
        "select IE.Descricao, EstruturaFilho.CodIEPai, EstruturaFilho.CodfamiliaPai, "
        "EstruturaFilho.CurvaABC, SUM(Posicoes.Qtdade) as Qtdade "
        "from EstruturaFilho, IE, Posicoes, empresaie "
        "where EstruturaFilho.CodIEFilho = :xCodIEFilho "
        "and EstruturaFilho.CodFamiliaFilho = :xCodFamiliaFilho "
        "and IE.CodFamilia = EstruturaFilho.CodFamiliaPai "
        "and IE.CodIE = EstruturaFilho.CodIEPai "
        "and EstruturaFilho.CodSeq = Posicoes.CodSeq "
        "and empresaie.codie = ie.codie and empresaie.codfamilia = ie.codfamilia "
        "and empresaie.codempresa = EstruturaFilho.CodEmpresa "
        "and EstruturaFilho.CodEmpresa = :xCodEmpresa "
        "and not (EstruturaFilho.CodIEPai = EstruturaFilho.CodIEFilho "
        "and EstruturaFilho.CodFamiliaPai = EstruturaFilho.CodFamiliaFilho) "
        "and ie.status <> 'S' "
        "group by IE.Descricao, EstruturaFilho.CodfamiliaPai, EstruturaFilho.CodIEPai, "
        "EstruturaFilho.CurvaABC, Posicoes.CodSeq "
        "order by CodIEPai"));

    dbgOndeUsa->setReadOnly(true);
    dbgOndeUsa->setOptions(dbgOndeUsa->defaultOptions() | kovrel::ui::TDBGrid3D::RowSelect);
    dbgOndeUsa->setColumns(
        {GridColumn(QStringLiteral("CODIEPAI"), QStringLiteral("Código"), 110),
         GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 280),
         GridColumn(QStringLiteral("CURVAABC"), QStringLiteral("ABC"), 40),
         GridColumn(QStringLiteral("QTDADE"), QStringLiteral("Quant"), 80)});
    dbgOndeUsa->setDataset(qEstruturasOndeUsa);

    popOndeUsa = new QMenu(this);
    popOndeUsa->setObjectName(QStringLiteral("popOndeUsa"));
    miImprimir = popOndeUsa->addAction(QStringLiteral("&Imprimir Estruturas Onde o Item é Usado"));
    miImprimir->setObjectName(QStringLiteral("miImprimir"));
    miOndeUsa = popOndeUsa->addAction(QStringLiteral("&Onde Usa ..."));
    miOndeUsa->setObjectName(QStringLiteral("miOndeUsa"));
    // The menu opens at the click point, mapped from viewport coordinates to screen coordinates.
    connectHandler(dbgOndeUsa, &QWidget::customContextMenuRequested, [this](const QPoint& p) {
        popOndeUsa->popup(dbgOndeUsa->viewport()->mapToGlobal(p));
    });
    connectHandler(miImprimir, &QAction::triggered, [this] { ImprimirClick(); });
    // The menu item and the tool button print the same way.
    connectHandler(sbImprimir, &QToolButton::clicked, [this] { ImprimirClick(); });
    connectHandler(miOndeUsa, &QAction::triggered, [this] { OndeUsaClick(); });
    connectHandler(btPesq, &QPushButton::clicked, [this] { btPesqClick(); });

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TfEstruturasOndeUsa::~TfEstruturasOndeUsa() {
    // The grid is detached first so it never holds a deleted dataset.
    dbgOndeUsa->setDataset(nullptr);
    delete qEstruturasOndeUsa;
}

qint64 TfEstruturasOndeUsa::CodFamilia() const {
    // Gives 0 when no Tag was ever set, because an invalid QVariant converts to 0.
    return eCodIE->property(kTag).toLongLong();
}

void TfEstruturasOndeUsa::DefineItem(qint64 CodFamilia, const QString& CodIE,
                                     const QString& Descricao) {
    eCodIE->setText(CodIE);
    eCodIE->setProperty(kTag, CodFamilia);
    eDescricao->setText(Descricao);
}

void TfEstruturasOndeUsa::formShow() {
    // The tooltip names the default printer as it is at each show. The refresh after it loads
    // whatever DefineItem set before showModal.
    sbImprimir->setToolTip(QStringLiteral("Imprimir em [") + ImpressoraPadrao() +
                           QStringLiteral("]"));
    AtualizaOndeUsa();
}

void TfEstruturasOndeUsa::AtualizaOndeUsa() {
    kovrel::db::Query& q = *qEstruturasOndeUsa;
    q.close();
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
    q.paramByName(QStringLiteral("xCodFamiliaFilho")).setAsInteger(CodFamilia());
    q.paramByName(QStringLiteral("xCodIEFilho")).setAsString(eCodIE->text());
    q.open();
    q.first();
    // "Onde Usa" is enabled only when the first row has a parent code; an empty result disables
    // it.
    miOndeUsa->setEnabled(!q.isEmpty() &&
                          !q.fieldByName(QStringLiteral("CODIEPAI"))->asString().isEmpty());
}

void TfEstruturasOndeUsa::btPesqClick() {
    const std::optional<TItemEstoqueEscolhido> item = PesquisaItemEstoqueAvulsa();
    // A cancelled search leaves the current item and its list unchanged.
    if (!item)
        return;
    DefineItem(item->CodFamilia, item->CodIE, item->Descricao);
    AtualizaOndeUsa();
}

void TfEstruturasOndeUsa::OndeUsaClick() {
    const kovrel::db::Query& q = *qEstruturasOndeUsa;
    // Does nothing when the query is closed or has no rows.
    if (!q.active() || q.isEmpty())
        return;
    // Owned by this level while it is shown.
    auto* acima = new TfEstruturasOndeUsa(this);
    std::unique_ptr<TfEstruturasOndeUsa> libera(acima);
    // The current row's parent becomes the new level's child item, so the new level lists where
    // that parent is used. It loads itself on show through formShow.
    acima->DefineItem(q.fieldByName(QStringLiteral("CODFAMILIAPAI"))->asInteger(),
                      q.fieldByName(QStringLiteral("CODIEPAI"))->asString(),
                      q.fieldByName(QStringLiteral("DESCRICAO"))->asString());
    acima->showModal();
}

void TfEstruturasOndeUsa::ImprimirClick() {
    // The wizard gets one "0" entry for each grid column.
    QStringList colunas;
    for (int i = 0; i < dbgOndeUsa->columnCount(); ++i)
        colunas << QStringLiteral("0");
    // The title carries the item code and the subtitle its description. The name/value pairs match
    // the parameters AtualizaOndeUsa sets, so the report runs the same query.
    AssistenteConsulta(
        dbgOndeUsa, qEstruturasOndeUsa,
        {QStringLiteral("Estruturas Onde o Item ") + eCodIE->text() + QStringLiteral(" é Usado"),
         eDescricao->text(), QStringLiteral("0"), QStringLiteral("QTDADE")},
        {QStringLiteral("xCodEmpresa"), QString::number(EmpresaAtual()->CodEmpresa),
         QStringLiteral("xCodFamiliaFilho"), QString::number(CodFamilia()),
         QStringLiteral("xCodIEFilho"), eCodIE->text()},
        colunas, QString());
}
