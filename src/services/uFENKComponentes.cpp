// The main form's search screen: the components the shared services read.
#include "services/uFENK.h"

#include "ui/dateedit.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Each option is a checkable action owned by the form and added to it, named like its member; it
// starts unchecked.
QAction* opcao(QWidget* dono, const char* nome, const QString& texto) {
    auto* a = new QAction(texto, dono);
    a->setObjectName(QLatin1String(nome));
    a->setCheckable(true);
    dono->addAction(a);
    return a;
}

} // namespace

// Called once from the constructor; every widget is parented to the form, so Qt deletes them with
// it.
void TfFENK::CriaComponentesPesquisa() {
    cbCampoPesquisa = new QComboBox(this);
    cbCampoPesquisa->setObjectName(QStringLiteral("cbCampoPesquisa"));
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    dbgPesquisa = new kovrel::ui::TDBGrid3D(this);
    dbgPesquisa->setObjectName(QStringLiteral("dbgPesquisa"));

    cbOrdenacao = new QComboBox(this);
    cbOrdenacao->setObjectName(QStringLiteral("cbOrdenacao"));
    dePeriodoInicial = new kovrel::ui::TDateEdit(this);
    dePeriodoInicial->setObjectName(QStringLiteral("dePeriodoInicial"));
    dePeriodoFinal = new kovrel::ui::TDateEdit(this);
    dePeriodoFinal->setObjectName(QStringLiteral("dePeriodoFinal"));

    // The bar has no parent of its own; addLayout below makes it part of the form's layout.
    auto* barra = new QHBoxLayout;
    barra->addWidget(cbCampoPesquisa);
    // Stretch 1 gives the search text all spare width in the bar.
    barra->addWidget(edPesquisa, 1);
    barra->addWidget(cbOrdenacao);
    barra->addWidget(dePeriodoInicial);
    barra->addWidget(dePeriodoFinal);
    // Passing this installs the vertical layout as the form's own.
    auto* tela = new QVBoxLayout(this);
    tela->addLayout(barra);
    // Stretch 1 lets the grid take the height left under the bar.
    tela->addWidget(dbgPesquisa, 1);

    // These are added to the form, not to a menu; SQLPesquisa reads their checked state.
    mnuSomenteOCsAbertas =
        opcao(this, "mnuSomenteOCsAbertas", QStringLiteral("Somente OCs Abertas"));
    mnuIncluirInativos = opcao(this, "mnuIncluirInativos", QStringLiteral("Incluir Inativos"));
    mnuPesquisaPorItem = opcao(this, "mnuPesquisaPorItem", QStringLiteral("Pesquisar por Item"));
    mnuPedidosPendentes = opcao(this, "mnuPedidosPendentes", QStringLiteral("Pedidos Pendentes"));
}
