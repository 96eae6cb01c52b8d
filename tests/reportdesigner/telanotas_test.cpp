// The demo's invoices grouped by customer, laid out in the designer with
// the hand and previewed at 100 %: the preview window is written as PNG
// (telas/notas_por_cliente.png and, scrolled to the grand total,
// notas_por_cliente_fim.png, beside bin/) and its pages show whole dates,
// band texts clear of the totals, and the exact sums of the amounts.
#include "builder/montagemfixture.h"

#include "datamodules/dmDados.h"
#include "datamodules/modulos.h"
#include "db/connection.h"
#include "db/query.h"
#include "erpdb/database.h"
#include "erpdb/demo.h"
#include "host/hostobjects.h"
#include "host/hosttext.h"
#include "query/model/listas.h"
#include "query/wizard/assistenteconsulta.h"
#include "report/metrics.h"
#include "reportdesigner/designer/Relat.h"
#include "reportdesigner/designer/registro.h"
#include "reportdesigner/template/QReport.h"
#include "services/QRStandardPreview.h"
#include "services/uFENK.h"
#include "services/uLogErro.h"
#include "support/previewcatcher.h"
#include "support/userinput.h"
#include "text/format.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/scripteddialogs.h"
#include "ui/unitregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using kovrel::testing::click;
using kovrel::testing::clickButton;
using kovrel::testing::clickItem;

// A click on a check box's own box (a wide box takes clicks only on its
// mark and caption).
void marca(QCheckBox& caixa) {
    // The click point is the centre of the indicator rectangle that the style reports, so it lands
    // on the box whatever the widget's width.
    QStyleOptionButton opcao;
    opcao.initFrom(&caixa);
    click(caixa,
          caixa.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opcao, &caixa).center());
}

// The texts printed by the control named `nome`, on every page, in order.
QList<kovrel::report::TextItem> impressos(const kovrel::report::Document& doc,
                                          const QString& nome) {
    // Every page is scanned in order, and get_if skips any item that is not text.
    QList<kovrel::report::TextItem> r;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<kovrel::report::TextItem>(&item); t && t->name == nome)
                r << *t;
    return r;
}

// An in-memory demo database with a logged-in company and user, the data modules, the designer
// unit started, a sort by CODCLIENTE, and the designer's forms. It also holds a grid over the
// result query and a TfoQR template whose own query runs the same SQL.
class TelaNotas : public ::testing::Test {
protected:
    TelaNotas() {
        DefinePastaLogErro(pastaLog.path());
        conexao = kovrel::erpdb::openDatabase(QStringLiteral(":memory:"));
        // A fixed date is passed instead of the current one.
        kovrel::erpdb::loadDemoData(*conexao, QDate(2026, 3, 2));
        empresa.CodEmpresa = 1;
        // The company and user point into the HostText members, which live as long as the fixture.
        empresa.RazaoSocial = razao.get();
        usuario.CodUsuario = 1;
        usuario.UserName = nome.get();
        EmpresaLogada = &empresa;
        UsuarioLogado = &usuario;
        CriaModulosDados(conexao.get());
        RegistraUnitRelat(unidades);
        unidades.startUp();
        LimpaListasConsulta();
        TReg cliente;
        cliente.Tabela = QStringLiteral("NOTA");
        cliente.Campo = QStringLiteral("CODCLIENTE");
        ListaClassificado = {cliente};
        CriaFormsDoRelatorio();

        // The result window's query and grid, as the assistant leaves them.
        const QString sql = QStringLiteral("select NUMNOTA, CODCLIENTE, DATA, VALOR from NOTA "
                                           "order by CODCLIENTE, NUMNOTA");
        kovrel::db::Query& q = *dmDados->qConsulta;
        q.close();
        q.setSql(sql);
        q.open();
        grade.setDataset(&q);
        grade.addFieldColumns();
        // Titles go by column position, following the SELECT. That makes Data the third column and
        // Valor the fourth, matching the control names TextosDados3 and LabelsSubTotal4 read in
        // the test.
        const QStringList titulos{"Nota", "Cliente", "Data", "Valor"};
        for (int i = 0; i < grade.columnCount(); ++i)
            grade.setColumnTitle(i, titulos.value(i));
        GradeRelatorio = &grade;
        // The template form is created under the name that the destructor looks up, "foQR", and is
        // freed there.
        auto* modelo = kovrel::ui::Application::instance().createForm<TfoQR>();
        modelo->qConsulta.setConnection(conexao.get());
        modelo->qConsulta.setSql(sql);
        modelo->qConsulta.open();
    }

    // Undoes the constructor, roughly in reverse: forms first, then the report globals, the unit,
    // the data modules and the logged company and user.
    ~TelaNotas() override {
        auto& forms = kovrel::ui::Application::instance().forms();
        delete forms.find(QStringLiteral("foQR"));
        for (const QString& nome : FormsDoAssistente)
            delete forms.find(nome);
        GradeRelatorio = nullptr;
        ListaRelatorio.clear();
        ListaRelatorioAvancado.clear();
        LimpaListasConsulta();
        unidades.shutDown();
        LiberaModulosDados();
        EmpresaLogada = nullptr;
        UsuarioLogado = nullptr;
        DefinePastaLogErro({});
    }

    // The exact sum of VALOR, per customer or in all, from whole cents.
    QStringList somasExatas(const QString& porCliente) {
        // Each amount is rounded to whole cents in SQL and divided by 100 only once at the end, so
        // 10.10 + 20.20 adds as 1010 + 2020 = 3030 and gives 30.3. The text is formatted with
        // floatToStr for comparison with the printed labels.
        kovrel::db::Query q(conexao.get());
        q.setSql(QStringLiteral("select sum(round(VALOR * 100)) as CENTAVOS from NOTAFISCAL ") +
                 porCliente);
        q.open();
        QStringList r;
        // With "group by CODCLIENTE order by CODCLIENTE" there is one row per customer in customer
        // order; with an empty clause there is a single row for all invoices.
        for (q.first(); !q.eof(); q.next())
            r << kovrel::text::floatToStr(
                double(q.fieldByName(QStringLiteral("CENTAVOS"))->asInteger()) / 100);
        return r;
    }

    QTemporaryDir pastaLog;
    std::unique_ptr<kovrel::db::Connection> conexao;
    kovrel::host::HostText razao{QStringLiteral("Metalúrgica Vale do Paraíba Ltda")};
    kovrel::host::HostText nome{QStringLiteral("DEMO")};
    TEmpresa empresa{};
    TUsuario usuario{};
    kovrel::ui::UnitRegistry unidades;
    kovrel::ui::TDBGrid3D grade;
    kovrel::ui::ScriptedDialogs dialogos;
};

TEST_F(TelaNotas, NotasPorClienteNaVisualizacaoA100PorCento) {
    TfoCfgRelat& d = *foCfgRelat;
    d.FormShow();
    d.show();
    QTabBar* abas = d.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->tabBar();
    const auto caixa = [&d](const char* nome) {
        return d.findChild<QCheckBox*>(QString::fromUtf8(nome));
    };
    const auto lista = [&d](const char* nome) {
        return d.findChild<QListWidget*>(QString::fromUtf8(nome));
    };
    // Grouped by customer with its sums, and the grand total.
    click(*abas, abas->tabRect(3).center());
    marca(*caixa("checkUsarGrupo1"));
    marca(*caixa("checkUsarSubTot1"));
    // Row 3 of the level-1 function list is chosen by clicking it.
    clickItem(*lista("lbFuncaoGrupo1"), lista("lbFuncaoGrupo1")->model()->index(3, 0));
    click(*abas, abas->tabRect(4).center());
    marca(*caixa("checkSumario"));
    clickItem(*lista("ListaFuncaoSumario"), lista("ListaFuncaoSumario")->model()->index(3, 0));

    const QString pasta = QStringLiteral(KOVREL_BIN_DIR "/../telas");
    // mkpath creates the folder and any missing parents, and succeeds if it already exists.
    QDir().mkpath(pasta);
    QImage tela;
    QImage fim;
    PreviewCatcher visualizacao;
    // The window is grabbed here, while it is still shown.
    visualizacao.whileOpen = [&tela, &fim] {
        TQRStandardPreview* janela = QRStandardPreview;
        ASSERT_TRUE(janela);
        janela->findChild<QAction*>(QStringLiteral("zoomActual"))->trigger();
        janela->showNormal();
        // A fixed size, so the saved images have the same dimensions on every run.
        janela->resize(1366, 768);
        // Lets the zoom, resize and repaint finish before the grab.
        QApplication::processEvents();
        tela = janela->grab().toImage();
        // And the end of the page, with the grand total.
        if (auto* rolagem = janela->findChild<QScrollArea*>()) {
            // Scrolling to the maximum brings the end of the page, with the grand total, into
            // view.
            rolagem->verticalScrollBar()->setValue(rolagem->verticalScrollBar()->maximum());
            QApplication::processEvents();
            fim = janela->grab().toImage();
        }
    };
    clickButton(d, QStringLiteral("Visualizar"));
    // Exactly one preview, and no message box raised while building it.
    ASSERT_EQ(visualizacao.previews(), 1);
    EXPECT_TRUE(dialogos.shown().isEmpty());
    ASSERT_FALSE(tela.isNull());
    tela.save(pasta + QStringLiteral("/notas_por_cliente.png"));
    fim.save(pasta + QStringLiteral("/notas_por_cliente_fim.png"));

    const kovrel::report::Document& doc = visualizacao.document();
    const QStringList somasPorCliente =
        somasExatas(QStringLiteral("group by CODCLIENTE order by CODCLIENTE"));
    // One exact sum per customer, so this is the number of groups.
    const auto clientes = int(somasPorCliente.size());
    // Each group headed by the title of its column.
    QStringList cabecalhos;
    for (const auto& t : impressos(doc, QStringLiteral("qrlTextoGrupo1")))
        cabecalhos << t.text;
    // A list holding `clientes` copies of "Cliente": one group header per customer.
    EXPECT_EQ(cabecalhos, QStringList(clientes, QStringLiteral("Cliente")));
    // Whole dates: every one fits its column.
    const auto datas = impressos(doc, QStringLiteral("TextosDados3"));
    // One printed date per record in the query.
    ASSERT_EQ(datas.size(), dmDados->qConsulta->recordCount());
    for (const auto& data : datas) {
        // Ten characters, so the date is printed whole and not cut short.
        EXPECT_EQ(data.text.size(), 10) << data.text.toStdString();
        EXPECT_LE(kovrel::report::textWidth(data.font, data.text), data.rect.width())
            << data.text.toStdString();
    }
    // Band texts clear of the totals of the invoice numbers and amounts.
    EXPECT_EQ(
        agregadosLegiveis(doc, QStringLiteral("qrlTextoSubTot1"), QStringLiteral("LabelsSubTotal")),
        2 * clientes);
    EXPECT_EQ(agregadosLegiveis(doc, QStringLiteral("qrlTextoSumario"),
                                QStringLiteral("LabelsTotalGeral")),
              2);
    // The exact sums.
    QStringList porCliente;
    // The fourth column's subtotals (Valor), in print order, match the exact sums in customer
    // order.
    for (const auto& t : impressos(doc, QStringLiteral("LabelsSubTotal4")))
        porCliente << t.text;
    EXPECT_EQ(porCliente, somasPorCliente);
    // Exactly one grand total, equal to the exact sum over every invoice.
    ASSERT_EQ(impressos(doc, QStringLiteral("LabelsTotalGeral4")).size(), 1);
    EXPECT_EQ(impressos(doc, QStringLiteral("LabelsTotalGeral4"))[0].text,
              somasExatas(QString()).value(0));
}

} // namespace
