/*
 * Tests TTradutor::TraduzForm, which retitles a form's components from translation rows matched by
 * form name, component name and language. FormCadastro builds one of each kind of component the
 * translator handles, plus a label in a report band. The fixture translates that form against the
 * rows each test seeds with traducoes. The tests cover which column of a row is used, component
 * names matched regardless of case, indexed names for grid columns and radio items, the company's
 * language setting, and forms that keep their texts when no row applies or the data modules are
 * gone.
 */
#include "ambienteerp.h"
#include "report/report.h"
#include "services/uTradutor.h"
#include "ui/dbgrid.h"
#include "ui/form.h"
#include "ui/radiogroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using kovrel::ui::GridColumn;

// A form with one component of every kind the translator retitles, and a
// band report with a label.
class FormCadastro : public kovrel::ui::Form, public TFormComRelatorio {
public:
    FormCadastro() : kovrel::ui::Form(QStringLiteral("fCadastro")) {
        setWindowTitle(QStringLiteral("Cadastro"));
        auto* layout = new QVBoxLayout(this);
        auto* barra = new QMenuBar(this);
        QMenu* menu = barra->addMenu(QStringLiteral("Arquivo"));
        miSair = menu->addAction(QStringLiteral("Sair"));
        miSair->setObjectName(QStringLiteral("miSair"));
        layout->setMenuBar(barra);

        gbDados = new QGroupBox(QStringLiteral("Dados"), this);
        auto* dentro = new QVBoxLayout(gbDados);
        lbNome = new QLabel(QStringLiteral("Nome"), gbDados);
        lbNome->setObjectName(QStringLiteral("lbNome"));
        dentro->addWidget(lbNome);
        edNome = new QLineEdit(QStringLiteral("Nome"), gbDados);
        edNome->setObjectName(QStringLiteral("edNome"));
        dentro->addWidget(edNome);
        ckAtivo = new QCheckBox(QStringLiteral("Ativo"), gbDados);
        ckAtivo->setObjectName(QStringLiteral("ckAtivo"));
        dentro->addWidget(ckAtivo);
        gbDados->setObjectName(QStringLiteral("gbDados"));
        layout->addWidget(gbDados);

        auto* paginas = new QTabWidget(this);
        paginas->setObjectName(QStringLiteral("pcPaginas"));
        // Created without a parent. addTab reparents it into pcPaginas, and its translation shows
        // on the tab's text, not on the page.
        tsGeral = new QWidget;
        tsGeral->setObjectName(QStringLiteral("tsGeral"));
        paginas->addTab(tsGeral, QStringLiteral("Página 1"));
        layout->addWidget(paginas);

        dbgItens = new kovrel::ui::TDBGrid3D(this);
        dbgItens->setObjectName(QStringLiteral("dbgItens"));
        // The translation rows address these columns by index, as dbgItens[0] to dbgItens[2].
        dbgItens->setColumns({GridColumn(QStringLiteral("CODIGO"), QStringLiteral("Cód.")),
                              GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descr.")),
                              GridColumn(QStringLiteral("PRECO"), QStringLiteral("Valor"))});
        layout->addWidget(dbgItens);

        rgTipo = new kovrel::ui::RadioGroup(QStringLiteral("Tipo"), this);
        rgTipo->setObjectName(QStringLiteral("rgTipo"));
        // The items are addressed as rgTipo[0] to rgTipo[2], while the group's own title row is
        // plain rgTipo.
        rgTipo->setItems(
            {QStringLiteral("Item"), QStringLiteral("Serv."), QStringLiteral("Outro")});
        layout->addWidget(rgTipo);

        sbImprimir = new QToolButton(this);
        sbImprimir->setObjectName(QStringLiteral("sbImprimir"));
        sbImprimir->setText(QStringLiteral("Imp."));
        layout->addWidget(sbImprimir);
        btOk = new QPushButton(QStringLiteral("Ok"), this);
        btOk->setObjectName(QStringLiteral("btOk"));
        layout->addWidget(btOk);

        // The label sits in the report's page header, outside the widget tree, and is reached only
        // through RelatorioDoForm.
        qrlTitulo = relatorio.addBand(kovrel::report::BandType::PageHeader)
                        ->addLabel(QStringLiteral("qrlTitulo"));
        qrlTitulo->setText(QStringLiteral("Título"));
    }

    // The translator reaches the report through this override.
    kovrel::report::Report* RelatorioDoForm() override { return &relatorio; }

    QAction* miSair;
    QGroupBox* gbDados;
    QLabel* lbNome;
    QLineEdit* edNome;
    QCheckBox* ckAtivo;
    QWidget* tsGeral;
    kovrel::ui::TDBGrid3D* dbgItens;
    kovrel::ui::RadioGroup* rgTipo;
    QToolButton* sbImprimir;
    QPushButton* btOk;
    kovrel::report::Report relatorio;
    kovrel::report::Label* qrlTitulo;
};

class TraduzForm : public EstadoERP {
protected:
    void traduz() {
        TTradutor tradutor;
        tradutor.NomeBanco = QStringLiteral("vedezu");
        tradutor.TraduzForm(form);
    }
    // Returns the first tab's text, which is where the tsGeral row's translation appears.
    QString aba() const {
        auto* paginas = form.findChild<QTabWidget*>(QStringLiteral("pcPaginas"));
        return paginas->tabText(0);
    }

    FormCadastro form;
};

// Only PT-BR rows for fCadastro apply here. The EN-US row and the fOutro row must change nothing.
TEST_F(TraduzForm, RetitlesEveryKindOfComponentFromTheFormsRows) {
    traducoes({
        {"fCadastro", "fCadastro", "PT-BR", "Cadastro", "Cadastro de Itens"},
        {"fCadastro", "lbNome", "PT-BR", "Nome completo:", ""}, // no translation: TEXTO
        {"fCadastro", "BTOK", "PT-BR", "Ok", "&Confirmar"},
        {"fCadastro", "ckAtivo", "PT-BR", "", "&Ativo"},
        {"fCadastro", "gbDados", "PT-BR", "", "Dados gerais"},
        {"fCadastro", "tsGeral", "PT-BR", "", "Geral"},
        {"fCadastro", "sbImprimir", "PT-BR", "", "Imprimir"},
        {"fCadastro", "miSair", "PT-BR", "", "Sai&r"},
        {"fCadastro", "dbgItens[0]", "PT-BR", "", "Código"},
        {"fCadastro", "DBGITENS[2]", "PT-BR", "", "Preço"},
        {"fCadastro", "rgTipo", "PT-BR", "", "Tipo de item"},
        {"fCadastro", "rgTipo[1]", "PT-BR", "", "Serviço"},
        {"fCadastro", "edNome", "PT-BR", "", "Não é um título"},
        {"fCadastro", "qrlTitulo", "PT-BR", "", "Relatório de itens"},
        {"fCadastro", "ckAtivo", "EN-US", "", "&Active"},
        {"fOutro", "lbNome", "PT-BR", "", "De outro formulário"},
    });

    traduz();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cadastro de Itens"));
    // The row's translation column is empty, so its text column "Nome completo:" is used instead.
    EXPECT_EQ(form.lbNome->text(), QStringLiteral("Nome completo:"));
    // The row names "BTOK", yet it matches btOk, so names are compared regardless of case.
    EXPECT_EQ(form.btOk->text(), QStringLiteral("&Confirmar"));
    EXPECT_EQ(form.ckAtivo->text(), QStringLiteral("&Ativo"));
    EXPECT_EQ(form.gbDados->title(), QStringLiteral("Dados gerais"));
    EXPECT_EQ(aba(), QStringLiteral("Geral"));
    EXPECT_EQ(form.sbImprimir->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(form.miSair->text(), QStringLiteral("Sai&r"));
    EXPECT_EQ(form.dbgItens->columnTitle(0), QStringLiteral("Código"));
    // No row exists for column 1, so its title stays.
    EXPECT_EQ(form.dbgItens->columnTitle(1), QStringLiteral("Descr."));
    EXPECT_EQ(form.dbgItens->columnTitle(2), QStringLiteral("Preço"));
    EXPECT_EQ(form.rgTipo->title(), QStringLiteral("Tipo de item"));
    // Only item 1 has a row, so only "Serv." changes.
    EXPECT_EQ(form.rgTipo->items(), QStringList({QStringLiteral("Item"), QStringLiteral("Serviço"),
                                                 QStringLiteral("Outro")}));
    // A line edit's text is not retitled, even though a row names it.
    EXPECT_EQ(form.edNome->text(), QStringLiteral("Nome"));
    EXPECT_EQ(form.qrlTitulo->text(), QStringLiteral("Relatório de itens"));
}

// Company 2's default language is set to EN-US and that company is logged in. The EN-US row wins
// for ckAtivo. The form title has no EN-US row, so it stays as it was.
TEST_F(TraduzForm, UsesTheCompanysLanguage) {
    traducoes({
        {"fCadastro", "ckAtivo", "PT-BR", "", "&Ativo"},
        {"fCadastro", "ckAtivo", "EN-US", "", "&Active"},
    });
    configura(2, QStringLiteral("Idiomapadrao"), QStringLiteral("EN-US"));
    logaEmpresa(2);

    traduz();

    EXPECT_EQ(form.ckAtivo->text(), QStringLiteral("&Active"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cadastro"));
}

// A row for another form changes nothing. After LiberaModulosDados, even a matching row leaves the
// window title and grid titles as they were, and no exception escapes.
TEST_F(TraduzForm, WithoutRowsOrWithoutTheDatabaseTheFormKeepsItsTexts) {
    traducoes({{"fOutro", "fCadastro", "PT-BR", "", "Outro título"}});
    traduz();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cadastro"));

    traducoes({{"fCadastro", "fCadastro", "PT-BR", "", "Cadastro de Itens"}});
    LiberaModulosDados();
    traduz();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cadastro"));
    EXPECT_EQ(form.dbgItens->columnTitle(0), QStringLiteral("Cód."));
}

} // namespace
