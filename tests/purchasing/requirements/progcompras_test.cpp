// The requirements list offscreen: its rows and colours, the actions that
// write, order generation and the grid's layout file.
#include "telaprogcompras.h"

#include "costcentres/pickers/uSelecionaCentroCustos.h"
#include "db/query.h"
#include "db/table.h"
#include "purchasing/editor/fOrdemCompra.h"
#include "purchasing/order/uOrdemCompra.h"
#include "purchasing/requirements/ligacoes.h"
#include "purchasing/requirements/uProgCompras.h"
#include "reportdesigner/designer/registro.h"
#include "support/previewcatcher.h"
#include "support/textosnapagina.h"
#include "support/userinput.h"
#include "ui/application.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/form.h"
#include "ui/gridlayoutfile.h"
#include "ui/scripteddialogs.h"
#include "ui/unitregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <optional>

using kovrel::ui::mrNone;
using kovrel::ui::ScriptedDialogs;

namespace {

// Of stock requirements 1 to 9 only 1 to 7 are listed, since 8 hangs on an OF without a project
// and 9 belongs to company 2. The two services join them, making nine rows, sorted here because
// the grid's own order is by code.
TEST_F(TelaProgCompras, MostraAListaDaEmpresaComSeusFiltros) {
    TfProgCompras& t = abre();
    EXPECT_EQ(t.objectName(), "fProgCompras");
    EXPECT_EQ(fProgCompras, &t);
    EXPECT_EQ(t.dbgProgCompras->columnCount(), 20);
    QStringList todas = linhas();
    todas.sort();
    EXPECT_EQ(todas, QStringList({"E1", "E2", "E3", "E4", "E5", "E6", "E7", "S1", "S2"}));
    QStringList codigos;
    // Column 2 holds the item or stage code. The expected list shows rows grouped by it: AA-1 for
    // 2, 6 and 7, CH-1 for 1, 3 and 5, the two PINT services, then TI-1.
    for (int i = 0; i < t.dbgProgCompras->rowCount(); ++i)
        codigos << t.dbgProgCompras->cellText(i, 2);
    EXPECT_EQ(codigos, QStringList({"AA-1", "AA-1", "AA-1", "CH-1", "CH-1", "CH-1", "PINT", "PINT",
                                    "TI-1"}));
    // Hides E3, the only row with ATENDIDAPOR set (900).
    t.ckSomenteNaoAtendidas->setChecked(true);
    EXPECT_FALSE(linhas().contains("E3"));
    t.ckUsarFiltroData->setChecked(true); // the last 30 days by default
    // E2's need date d(-40) lies before the 30-day window, so it drops out.
    EXPECT_FALSE(linhas().contains("E2"));
    // A period upside down is refused and the list stays.
    const QStringList antes = linhas();
    // With the lower limit at d(-30) by default, an upper limit of d(-31) inverts the period;
    // Aplicar must refuse it and leave the rows as they were.
    t.deLimSup->setDate(d(-31));
    t.btAplicar->click();
    EXPECT_EQ(mensagens(), QStringList({"Limite inferior deve ser menor que o superior."}));
    EXPECT_EQ(linhas(), antes);
}

TEST_F(TelaProgCompras, CoresDeAlerta) {
    // Set before the screen opens so the colour rule reads lead time 0. The order date alone then
    // decides: past is red, today is yellow.
    config.LeadTimeCompra = 0;
    TfProgCompras& t = abre();
    t.ckUsarCores->setChecked(true);
    const QColor vermelho(Qt::red), amarelo(Qt::yellow);
    // What the grid paints a row's cell with.
    const auto fundo = [&](const char* chave) {
        const int r = linha(QString::fromLatin1(chave));
        // Starts from the grid's own style for column 2 of that row, hands the paint hook a view
        // of the row, and runs the hook as painting would. With no hook installed the plain
        // background comes back.
        kovrel::ui::TDBGrid3D::CellPaint c = t.dbgProgCompras->cellStyle(r, 2);
        const kovrel::ui::TDBGrid3D::RowView v(*t.dbgProgCompras, r);
        c.data = &v;
        if (t.dbgProgCompras->cellPaintHook())
            t.dbgProgCompras->cellPaintHook()(c);
        return c.background;
    };
    EXPECT_EQ(fundo("E1"), vermelho); // order date yesterday, lead time 0
    EXPECT_EQ(fundo("E2"), amarelo);  // order date today
    EXPECT_NE(fundo("E3"), vermelho); // attended
    // E4's order date is d(5), still ahead.
    EXPECT_NE(fundo("E4"), amarelo);  // future
    t.ckUsarCores->setChecked(false);
    // With colours off the hook must leave the background alone, even for E1.
    EXPECT_NE(fundo("E1"), vermelho);
}

TEST_F(TelaProgCompras, ExcluiSoComSimEPerguntaDosFaltantes) {
    db.rows("PENDENCIA", {"CODEMPRESA", "CODFAMILIA", "CODIE", "DOC", "TIPODOC", "QTDADEFALTANTE"},
            {{1, 10, "CH-1", 500, "P", 5}});
    TfProgCompras& t = abre();
    // The shortage row matches CH-1 on sales order 500, so deleting E1 raises the second question.
    marca({"E1", "E5"});
    vaiPara("E1");
    // The close box on question 16, then on question 17: nothing goes.
    dialogos.answerCloseBox();
    t.spExcluirClick();
    dialogos.answerButton(QStringLiteral("Sim"));
    dialogos.answerCloseBox();
    t.spExcluirClick();
    // Both refusals deleted nothing. The count 9 includes the two rows the grid never lists.
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS"), 9);
    dialogos.answerButton(QStringLiteral("Sim"));
    // The first Sim confirms the deletion and the second also clears the shortages. Both marked
    // rows go (9 to 7), PENDENCIA drops to 0 and the marks are cleared.
    dialogos.answerButton(QStringLiteral("Sim"));
    t.spExcluirClick();
    EXPECT_EQ(mensagens().last(), "Deseja excluir também os registros faltantes destes materiais?");
    EXPECT_FALSE(linhas().contains("E1"));
    EXPECT_FALSE(linhas().contains("E5"));
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS"), 7);
    EXPECT_EQ(valor("select QTDADEFALTANTE from PENDENCIA").toDouble(), 0);
    EXPECT_EQ(t.dbgProgCompras->markedCount(), 0);

    // A service as the current row: no question about shortages.
    const int antes = static_cast<int>(mensagens().size());
    // With the service S1 current, only the confirmation is asked. One answer deletes a service
    // row and a stock row together.
    marca({"S1", "E7"});
    vaiPara("S1");
    dialogos.answerButton(QStringLiteral("Sim"));
    t.spExcluirClick();
    EXPECT_EQ(mensagens().size(), antes + 1);
    EXPECT_EQ(db.count("PROGCOMPRASSERVICO"), 1);
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS"), 6);
    // No scripted answer is left over, so no further question was raised.
    EXPECT_EQ(dialogos.unanswered(), 0);
}

TEST_F(TelaProgCompras, LiberaAsMarcadasEAvisaAsJaLiberadas) {
    TfProgCompras& t = abre();
    // E1 is not released and E2 already is. The current row E2 also lies among the marked rows.
    marca({"E1", "E2"});
    vaiPara("E2");
    t.miLiberarCompraClick();
    EXPECT_EQ(mensagens(),
              QStringList({"Algum(ns) registro(s) selecionado(s) já estava(m) liberado(s)."}));
    // E1 is released today. The single warning covers E2, whose release date d(-5) is kept.
    EXPECT_EQ(valor("select LIBERADO || substr(DATALIBERACAO, 1, 10) from PROGRAMACAOCOMPRAS "
                    "where CODPROG = 1")
                  .toString(),
              "Sim" + d(0).toString(Qt::ISODate));
    EXPECT_EQ(valor("select DATALIBERACAO from PROGRAMACAOCOMPRAS where CODPROG = 2")
                  .toDateTime()
                  .date()
                  .toString(Qt::ISODate),
              d(-5).toString(Qt::ISODate));
    // Back on the row it was on.
    EXPECT_EQ(t.ProgramacaoDeCompras->fieldByName("CODPROG")->asInteger(), 2);
    // Only S1 is marked now, and it is already released, so the singular form of the warning
    // appears.
    t.dbgProgCompras->clearMarks();
    marca({"S1"});
    t.miLiberarCompraClick();
    EXPECT_EQ(mensagens().last(), "O registro selecionado já estava liberado.");
}

TEST_F(TelaProgCompras, DesfazOAtendimentoDaLinhaAtual) {
    TfProgCompras& t = abre();
    vaiPara("E3");
    // Não leaves attendance by order 900 in place; the Sim below clears it to null.
    dialogos.answerButton(QStringLiteral("Não"));
    t.N3Click();
    EXPECT_EQ(valor("select ATENDIDAPOR from PROGRAMACAOCOMPRAS where CODPROG = 3").toInt(), 900);
    dialogos.answerButton(QStringLiteral("Sim"));
    t.N3Click();
    EXPECT_TRUE(valor("select ATENDIDAPOR from PROGRAMACAOCOMPRAS where CODPROG = 3").isNull());
    // After the write the dataset is refreshed on the same row and shows the empty value.
    EXPECT_EQ(t.ProgramacaoDeCompras->fieldByName("CODPROG")->asInteger(), 3);
    EXPECT_EQ(t.ProgramacaoDeCompras->fieldByName("ATENDIDAPOR")->asString(), "");
}

TEST_F(TelaProgCompras, SomenteLeituraNaoEscreveNemPeloHandler) {
    // Closed first so the screen reopens under a state built at level 1.
    fecha();
    estado(1);
    TfProgCompras& t = abre();
    EXPECT_FALSE(t.spExcluir->isEnabled());
    // Menu items follow the level only after AtualizaMenus; Totalizar stays enabled because it
    // only reads.
    t.AtualizaMenus();
    EXPECT_FALSE(t.Excluir1->isEnabled());
    EXPECT_FALSE(t.miLiberarCompra->isEnabled());
    EXPECT_TRUE(t.Totalizar1->isEnabled());
    marca({"E1"});
    // The handlers are called directly, past the disabled controls. They still write nothing and
    // show one message each, hence the count of 2.
    t.spExcluirClick();
    t.miLiberarCompraClick();
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS"), 9);
    EXPECT_EQ(valor("select LIBERADO from PROGRAMACAOCOMPRAS where CODPROG = 1").toString(), "Não");
    EXPECT_EQ(mensagens().size(), 2);
}

TEST_F(TelaProgCompras, TotalizaOItemDaLinha) {
    TfProgCompras& t = abre();
    vaiPara("E1");
    t.Totalizar1Click();
    t.ckSomenteNaoAtendidas->setChecked(true);
    // The filter reloads the list, so the row is sought again. The totals are 13 = 5 + 3 + 4 + 1
    // (row 8 counts though unlisted, company 2's does not), then 10 without the attended 3.
    vaiPara("E1");
    t.Totalizar1Click();
    EXPECT_EQ(mensagens(), QStringList({"Total programado para CH-1 - Chapa 1 mm:\n\n13",
                                        "Total programado para CH-1 - Chapa 1 mm:\n\n10"}));
}

TEST_F(TelaProgCompras, MarcacoesPorItemOrdemEFornecedor) {
    TfProgCompras& t = abre();
    vaiPara("E5");
    // Marks every row with E5's item, CH-1.
    t.SelecionarItensIguais1Click();
    EXPECT_EQ(t.dbgProgCompras->markedCount(), 3); // E1, E3, E5
    t.dbgProgCompras->clearMarks();
    // The supplier search is replaced by one that returns 502, which supplies TI-1 and stage 7.
    progcompras::DefinePesquisaFornecedor([] { return std::optional<qint64>(502); });
    t.SelecionarporFornecedor1Click();
    QStringList marcadas;
    for (const QString& c : linhas())
        if (t.dbgProgCompras->isMarked(linha(c)))
            marcadas << c;
    marcadas.sort();
    EXPECT_EQ(marcadas, QStringList({"E4", "S1", "S2"}));
}

// An order is generated only when no editor is open and every marked item
// is supplied; a refusal keeps the marks and prepares nothing.
TEST_F(TelaProgCompras, GerarOrdemRecusadaNaoPreparaNada) {
    // A stale line of user 1 in the order preparation table. It surviving both refusals shows
    // nothing was prepared.
    db.insert("TEMP_ITENSOC",
              {{"CODUSUARIO", 1}, {"CODFAMILIA", 10}, {"CODIGO", "VELHA"}, {"ORIGEM", "ITEM"}});
    TfProgCompras& t = abre();
    progcompras::DefinePesquisaFornecedor([] { return std::optional<qint64>(501); });
    marca({"E1", "E4"});
    {
        // A form with the editor's object name exists only inside this block, which counts as an
        // editor already open.
        kovrel::ui::Form editor(QStringLiteral("fOrdemCompra"));
        t.miGerarOCClick();
    }
    EXPECT_EQ(mensagens(), QStringList({"Não é possível gerar uma ordem de compra neste momento, "
                                        "pois já existe uma ordem sendo gerada."}));
    EXPECT_EQ(valor("select CODIGO from TEMP_ITENSOC").toString(), "VELHA");

    // The cost-centre picker answers "none" and confirms. mrNone leaves closing to the picker's
    // own button.
    dialogos.answerModal([](QDialog& f) {
        auto& p = static_cast<TfSelecionaCentroCustos&>(f);
        p.findChild<QCheckBox*>(QStringLiteral("cbNenhum"))->setChecked(true);
        p.findChild<QPushButton*>(QStringLiteral("bInserir"))->click();
        return mrNone;
    });
    t.miGerarOCClick();
    EXPECT_EQ(mensagens().last(),
              "O item abaixo não é fornecido pelo fornecedor selecionado.TI-1 - Tinta");
    EXPECT_EQ(valor("select CODIGO from TEMP_ITENSOC").toString(), "VELHA");
    EXPECT_EQ(t.dbgProgCompras->markedCount(), 2);
    EXPECT_FALSE(kovrel::ui::Application::instance().forms().find(QStringLiteral("fOrdemCompra")));
}

TEST_F(TelaProgCompras, GerarOrdemPreparaAsLinhasEAbreOEditorEmModoG) {
    TfProgCompras& t = abre();
    progcompras::DefinePesquisaFornecedor([] { return std::optional<qint64>(501); });
    marca({"E1", "E5", "E6"});
    // E7 is current but unmarked, and AA-1 coming out as 6 rather than 15 shows only marked rows
    // are gathered.
    vaiPara("E7");
    dialogos.answerModal([](QDialog& f) {
        auto& p = static_cast<TfSelecionaCentroCustos&>(f);
        p.findChild<QCheckBox*>(QStringLiteral("cbNenhum"))->setChecked(true);
        p.findChild<QPushButton*>(QStringLiteral("bInserir"))->click();
        return mrNone;
    });
    QString modo;
    int fornecedor = 0;
    QStringList linhasPreparadas;
    int linhasNoEditor = -1;
    double total = -1;
    QStringList precosBrutos;
    QStringList marcadas;
    // Runs inside the open editor: it records mode, supplier, lines, total and the rows the save
    // would attend, then cancels so nothing is stored.
    dialogos.answerModal([&](QDialog& f) {
        auto& editor = dynamic_cast<TfOrdemCompra&>(f);
        modo = editor.Modo;
        fornecedor = editor.OrdemCompra ? editor.OrdemCompra->CodFornecedor : -1;
        linhasNoEditor = editor.TabelaTemporariaOC->recordCount();
        total = editor.OrdemCompra ? editor.OrdemCompra->Total : -1;
        auto& linhas = *editor.TabelaTemporariaOC;
        for (linhas.first(); !linhas.eof(); linhas.next())
            precosBrutos << linhas.fieldByName(QStringLiteral("CODIGO"))->asString() + '=' +
                                linhas.fieldByName(QStringLiteral("PRECOBRUTO"))->asString();
        // What the save will mark as attended.
        if (editor.ProgramacoesMarcadas)
            for (const auto& m : editor.ProgramacoesMarcadas())
                marcadas << m.Origem + ':' + m.Codigo;
        // What the editor loads: the lines prepared for the user.
        linhasPreparadas << valor("select group_concat(CODIGO || '=' || QTDADE || '/' || ICMS || "
                                  "'/' || ORIGEM || '/' || ORIGEMPROGCOMPRAS, ' ') from (select * "
                                  "from TEMP_ITENSOC where CODUSUARIO = 1 order by CODIGO)")
                                .toString();
        return kovrel::ui::mrCancel;
    });
    t.miGerarOCClick();
    EXPECT_EQ(modo, "G");
    EXPECT_EQ(fornecedor, 501);
    // Same items merge: CH-1 is 5 + 4 from E1 and E5, AA-1 is 6 from E6. Every line carries ICMS
    // 12 from PR to SP and ITEM as origin.
    EXPECT_EQ(linhasPreparadas, QStringList({"AA-1=6/12/ITEM/1 CH-1=9/12/ITEM/1"}));
    EXPECT_EQ(linhasNoEditor, 2);
    // Each line carries the requirement's price as its gross price, and
    // the order's total counts them: 6 x 2,00 + 9 x 10,50.
    precosBrutos.sort();
    EXPECT_EQ(precosBrutos, QStringList({"AA-1=2", "CH-1=10,5"}));
    EXPECT_DOUBLE_EQ(total, 106.5);
    // Three requirement rows stand behind the two merged lines.
    EXPECT_EQ(marcadas.size(), 3);
    // "None" in the picker leaves the project code at 0. Marks are cleared once the editor closes,
    // even on cancel.
    EXPECT_EQ(t.CodCCProjeto(), 0);
    EXPECT_EQ(t.dbgProgCompras->markedCount(), 0);
    EXPECT_FALSE(kovrel::ui::Application::instance().forms().find(QStringLiteral("fOrdemCompra")));
}

// The generated order saved as a user saves it: the project chosen in the
// picker, the payment condition, the accounts centre and the real date
// given in the editor, "Salvar" clicked. The stored lines carry the
// requirements' prices and the order's total is their sum.
TEST_F(TelaProgCompras, OrdemGeradaGravaPrecosDasLinhasETotal) {
    TfProgCompras& t = abre();
    progcompras::DefinePesquisaFornecedor([] { return std::optional<qint64>(501); });
    marca({"E1", "E5", "E6"});
    // Finds the node whose text ends with the code anywhere in the tree, takes the last match, and
    // makes it visible. It then clicks it with the mouse and confirms with bInserir, as a user
    // would.
    const auto escolhe = [](QDialog& f, const char* centro) {
        auto* arvore = f.findChild<QTreeWidget*>(QStringLiteral("tvCentroCustos"));
        const QList<QTreeWidgetItem*> achados =
            arvore->findItems(QString::fromLatin1(centro), Qt::MatchEndsWith | Qt::MatchRecursive);
        EXPECT_FALSE(achados.isEmpty()) << centro;
        if (achados.isEmpty())
            return mrNone;
        // The centre's own node, shown inside its opened parents.
        for (QTreeWidgetItem* pai = achados.last()->parent(); pai; pai = pai->parent())
            pai->setExpanded(true);
        arvore->scrollToItem(achados.last());
        kovrel::testing::click(*arvore->viewport(),
                               arvore->visualItemRect(achados.last()).center());
        kovrel::testing::click(*f.findChild<QPushButton*>(QStringLiteral("bInserir")));
        return mrNone;
    };
    // The first modal is the project picker, answered with P.010 (project 10).
    dialogos.answerModal([&](QDialog& f) { return escolhe(f, "/P.010"); });
    QStringList recusas;
    dialogos.answerModal([&](QDialog& f) {
        const auto combo = [&f](const char* nome) {
            return f.findChild<QComboBox*>(QString::fromLatin1(nome));
        };
        kovrel::testing::chooseItem(*combo("cbSolicitante"), QStringLiteral("ADMIN"));
        kovrel::testing::chooseItem(*combo("cbCondPgto"), QStringLiteral("À vista"));
        // Queued before the click below, because that click opens the accounts picker modally and
        // needs an answer already waiting.
        dialogos.answerModal([&](QDialog& p) { return escolhe(p, "/C.212"); });
        kovrel::testing::click(*f.findChild<QWidget*>(QStringLiteral("btSelecionaCCConta")));
        kovrel::testing::click(
            *f.findChild<kovrel::ui::TDateEdit*>(QStringLiteral("dePrazoFinanceiro"))->lineEdit());
        // The click leaves the cursor mid-mask; the date is typed from its start.
        kovrel::testing::pressKey(Qt::Key_Home);
        kovrel::testing::typeText(d(30).toString(QStringLiteral("ddMMyyyy")));
        kovrel::testing::pressKey(Qt::Key_Tab);
        QWidget* salvar = f.findChild<QWidget*>(QStringLiteral("sb_salvar"));
        // Save must be enabled once requester, payment condition, accounts centre and date are
        // filled.
        EXPECT_TRUE(salvar->isEnabled());
        kovrel::testing::click(*salvar);
        recusas = mensagens();
        return kovrel::ui::mrCancel;
    });
    t.miGerarOCClick();
    // Joined with | so any extra message, such as a refusal, would show in the comparison.
    EXPECT_EQ(recusas.join(u'|'),
              QStringLiteral("Operação realizada com sucesso! Ordem de compra confirmada."));
    // 6 x 2,00 (AA-1) + 9 x 10,50 (CH-1), as the requirements priced them.
    EXPECT_EQ(valor("select group_concat(CODIE || '=' || QTDADE || 'x' || PRECO, ' ') from "
                    "(select * from ITENSOC order by CODIE)")
                  .toString(),
              QStringLiteral("AA-1=6x2 CH-1=9x10.5"));
    // One order with total 6 x 2 + 9 x 10.5 = 12 + 94.5 = 106.5. Both lines carry project 10 and
    // no discount.
    EXPECT_EQ(valor("select count(*) from OC").toInt(), 1);
    EXPECT_DOUBLE_EQ(valor("select TOTAL from OC").toDouble(), 106.5);
    EXPECT_EQ(
        valor("select count(*) from ITENSOC where CODCCPROJETOS = 10 and DESCONTO = 0").toInt(), 2);
}

TEST_F(TelaProgCompras, LayoutDaGradeSobreviveAoReinicio) {
    TfProgCompras& t = abre();
    // Widens column 3 and drops column 0; both changes go to the layout file when the screen
    // closes.
    t.dbgProgCompras->setColumnWidth(3, 321);
    t.dbgProgCompras->removeColumn(0);
    fecha();
    TfProgCompras& outra = abre();
    // One column fewer than the 20 at first open. The old column 3 is now at index 2 and keeps
    // width 321.
    EXPECT_EQ(outra.dbgProgCompras->columnCount(), 19);
    EXPECT_EQ(outra.dbgProgCompras->column(0).fieldName, "TempoLiberacao");
    EXPECT_EQ(outra.dbgProgCompras->column(2).width, 321);
}

// "Imprimir" prints the grid as the fixed-style report: the columns the
// grid shows beyond the report's query (the release mark, what the event
// still lacks, the restocking mark) do not stop it.
TEST_F(TelaProgCompras, ImprimirMostraAsLinhasNaVisualizacao) {
    // The fixed-style print ends in the report designer, as at load.
    kovrel::ui::UnitRegistry unidades;
    // Registers the report unit and starts it up so the fixed-style print can reach the designer;
    // shut down at the end after the screen closes.
    RegistraUnitRelat(unidades);
    unidades.startUp();
    TfProgCompras& t = abre();
    PreviewCatcher visualizacao;
    kovrel::testing::click(*t.sbImprimir);
    // The preview may come after the click returns, so the test polls. On failure the messages
    // shown explain why no preview came.
    ASSERT_TRUE(kovrel::testing::waitFor([&] { return visualizacao.previews() > 0; }))
        << mensagens().join(u'\n').toStdString();
    EXPECT_EQ(mensagens(), QStringList());
    const QStringList textos = kovrel::testing::textosDasPaginas(visualizacao.document());
    EXPECT_TRUE(textos.contains(QStringLiteral("Programação de Compras")));
    // One entry per listed row with that code: CH-1 for E1, E3 and E5, PINT for both services,
    // TI-1 for E4.
    EXPECT_EQ(textos.count(QStringLiteral("CH-1")), 3);
    EXPECT_EQ(textos.count(QStringLiteral("PINT")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("TI-1")), 1);
    // The header text appears once on every page, and no two texts on a page overlap.
    EXPECT_EQ(textos.count(QStringLiteral("FENKWin - Gestão Empresarial")),
              visualizacao.document().pageCount());
    EXPECT_EQ(kovrel::testing::textosSobrepostos(visualizacao.document()), QStringList());
    fecha();
    unidades.shutDown();
}

} // namespace
