// The reconciliation screen, offscreen, on the fixture.
#include "db/query.h"
#include "services/uConfigGrid.h"
#include "stock/reconciliation/uConciliacao.h"
#include "stock/support/estoquefixture.h"
#include "stock/support/somalista.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// ColunaOrdenadaEntradas and ColunaOrdenadaSaidas are static and outlive each screen. They are
// reset to -1 so that a sort clicked in one test does not carry into the next.
class TelaConciliacao : public EstoqueFixture {
protected:
    TelaConciliacao() {
        TfConciliacao::ColunaOrdenadaEntradas = -1;
        TfConciliacao::ColunaOrdenadaSaidas = -1;
        tela = std::make_unique<TfConciliacao>();
    }
    ~TelaConciliacao() override { tela.reset(); }

    // The title is the code plus "  -  item", so the test on CH-1 expects "CH-1  -  item".
    // comprado may be empty, which keeps the screen's last kind.
    void mostra(const QString& codigo, int familia, std::optional<int> comprado) {
        tela->RecebeItem(familia, codigo, codigo + QStringLiteral("  -  item"), comprado);
        tela->resize(1280, 800);
        tela->show(); // the show refreshes
    }
    // A column of a grid, top to bottom, as shown.
    static QStringList coluna(const kovrel::ui::TDBGrid3D& g, const QString& campo) {
        // Scans every column without stopping and keeps the last case-insensitive match. Cell
        // texts are read as shown, so they are already formatted, such as "4,00".
        int c = -1;
        for (int i = 0; i < g.columnCount(); ++i)
            if (g.column(i).fieldName.compare(campo, Qt::CaseInsensitive) == 0)
                c = i;
        QStringList textos;
        for (int r = 0; r < g.rowCount(); ++r)
            textos << g.cellText(r, c);
        return textos;
    }
    // Returns the first case-insensitive match, or -1 when the grid has no such field.
    static int colunaDe(const kovrel::ui::TDBGrid3D& g, const QString& campo) {
        for (int i = 0; i < g.columnCount(); ++i)
            if (g.column(i).fieldName.compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // A column with no title font of its own counts as not bold.
    static bool negrito(const kovrel::ui::TDBGrid3D& g, int c) {
        return g.column(c).titleFont && g.column(c).titleFont->bold();
    }

    kovrel::ui::ScriptedDialogs dialogos;
    std::unique_ptr<TfConciliacao> tela;
};

// Bought item CH-1: the four lists as the fixture's rows fill them, the boxes summed from them,
// and the purchases group shown while the production group is hidden.
TEST_F(TelaConciliacao, ListasEResumoDeUmItemComprado) {
    mostra(QStringLiteral("CH-1"), 10, 1);
    EXPECT_EQ(tela->pTitulo->text(), u"CH-1  -  item");

    // Default order of the pendencies. The same three documents are reordered by the sort test
    // below.
    EXPECT_EQ(coluna(*tela->dbgFaltante, "DOC"), (QStringList{"700", "500", "800"}));
    EXPECT_EQ(coluna(*tela->dbgFaltante, "EMPENHO"), (QStringList{"0,00", "6,00", "2,50"}));
    EXPECT_EQ(coluna(*tela->dbgFaltante, "QTDADEFALTANTE"), (QStringList{"4,00", "3,00", "0,00"}));
    EXPECT_EQ(coluna(*tela->dbgCompras, "CODOC"), (QStringList{"900", "902"}));
    EXPECT_EQ(coluna(*tela->dbgCompras, "FANTASIA"), (QStringList{"Aços", "Ferragens"}));
    EXPECT_EQ(coluna(*tela->dbgCompras, "QTDADECOMPRAS"), (QStringList{"30,00", "15,00"}));
    // The second purchase line has no entry coefficient and shows a blank cell.
    EXPECT_EQ(coluna(*tela->dbgCompras, "COEFENTRADA"), (QStringList{"12,5", ""}));
    EXPECT_EQ(coluna(*tela->dbgEntradas, "QTDADE"), (QStringList{"14,00", "3,00"}));
    EXPECT_EQ(coluna(*tela->dbgEntradas, "Total"), (QStringList{"70,00", "21,00"}));
    EXPECT_EQ(coluna(*tela->dbgSaidas, "QTDADE"), (QStringList{"3,00", "6,00"}));
    EXPECT_EQ(coluna(*tela->dbgSaidas, "NUMSAIDAS"), (QStringList{"2", "1"}));
    EXPECT_TRUE(tela->gbCompras->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->gbProducao->isVisibleTo(tela.get()));

    // By hand: stock 100 + 20 available, 7 unavailable; commitment 12 +
    // 2.5; shortage 6 + 4; purchases 30 + 15; A1 is the only available
    // and enabled location: 100 - 14.5; programming 5 + 7 + 3.
    const struct {
        kovrel::ui::TNumEdit* caixa;
        double valor;
        const char* texto;
    } caixas[] = {
        {tela->eQtdade, 127, "127,00"},    {tela->eFaltante, 10, "10,00"},
        {tela->eEmpenho, 14.5, "14,50"},   {tela->eDisponivel, 85.5, "85,50"},
        {tela->eIndisponivel, 7, "7,00"},  {tela->eCompras, 45, "45,00"},
        {tela->eProducao, 0, "0,00"},      {tela->eQtdadeMinEstoque, 25, "25,00"},
        {tela->eProgCompras, 15, "15,00"},
    };
    // Each box is checked both by value and by text, which uses two decimals and a decimal comma,
    // e.g. 14.5 shown as "14,50".
    for (const auto& c : caixas) {
        EXPECT_DOUBLE_EQ(c.caixa->value(), c.valor) << c.caixa->objectName().toStdString();
        EXPECT_EQ(c.caixa->text(), QString::fromUtf8(c.texto));
    }
    // The two labels use a single decimal, unlike the boxes.
    EXPECT_EQ(tela->lEmRegularizacao->text(), u"Em Regularização: 30,0");
    EXPECT_EQ(tela->lAEstocar->text(),
              u"A Estocar: 0,0     Em Janela (Reservado: 12,0 / Disponível: 0,0)");
    EXPECT_FALSE(tela->SomenteConsulta());
    // The summary is worked out inside a transaction. It must be closed once the screen is filled.
    EXPECT_FALSE(dmDados->EmTransacao()); // the summary's transaction ended

    // A screenshot is saved as conciliacao.png only when KOVREL_CAPTURAS names a folder. Otherwise
    // the block is skipped.
    if (const QByteArray pasta = qgetenv("KOVREL_CAPTURAS"); !pasta.isEmpty()) {
        const QImage imagem = tela->grab().toImage();
        EXPECT_FALSE(imagem.isNull());
        imagem.save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("conciliacao.png")));
    }
}

// Made item CJ-1 of family 70: production orders 703 and 700 are listed, and the production box
// reads 11 while the purchases group stays hidden.
TEST_F(TelaConciliacao, ItemProduzidoMostraAProducao) {
    mostra(QStringLiteral("CJ-1"), 70, 0);
    EXPECT_EQ(coluna(*tela->dbgProducao, "CODORDEM"), (QStringList{"703", "700"}));
    EXPECT_TRUE(tela->gbProducao->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->gbCompras->isVisibleTo(tela.get()));
    EXPECT_DOUBLE_EQ(tela->eProducao->value(), 11);
    EXPECT_EQ(tela->lAEstocar->text(),
              u"A Estocar: 8,0     Em Janela (Reservado: 0,0 / Disponível: 4,0)");

    // Without a kind the screen keeps the last one.
    tela->hide();
    // Passing nullopt leaves the kind at 0 from CJ-1. CH-1 therefore shows the production group,
    // although the fixture treats it as bought.
    mostra(QStringLiteral("CH-1"), 10, std::nullopt);
    EXPECT_EQ(tela->Comprado(), 0);
    EXPECT_TRUE(tela->gbProducao->isVisibleTo(tela.get()));
}

// The boxes count exactly what the lists below them show: a production
// order whose cancellation flag is not set, and purchase lines whose order
// header or supplier is missing, are in neither.
TEST_F(TelaConciliacao, CaixasSomamOQueAsListasMostram) {
    // Order 704 has an empty CANCELADA flag. It and its 6 planned units must stay out of both the
    // list and the box.
    db.rows("ORDEM",
            {"CODEMPRESA", "CODORDEM", "TIPO", "REFERENCIA", "DATA", "PRAZO", "CODCCPROJETOS"},
            {{1, 704, "OF", "OF 704", dia(-2), dia(20), 10}});
    db.rows("OFAB", {"CODEMPRESA", "CODORDEM", "NUMPEDIDO", "CANCELADA"},
            {{1, 704, 501, QVariant()}});
    db.rows(
        "ESTRUTURAOF",
        {"CODEMPRESA", "CODORDEM", "CODFAMILIA", "CODIE", "QTDADEPROG", "QTDADEPROD", "ASSOCIADO"},
        {{1, 704, 70, "CJ-1", 6, 0, "CJ-1"}});
    // Purchase 903 has no order header, and 904 names supplier 599. Their 7 + 8 units must stay
    // out of the list and the box.
    db.rows("OC", {"CODEMPRESA", "CODOC", "DATA", "CODFORNECEDOR"}, {{1, 904, dia(-8), 599}});
    db.rows(
        "ITENSOC",
        {"CODEMPRESA", "CODOC", "CODFAMILIA", "CODIE", "QTDADE", "QTDADERECEBIDA", "PRAZOENTREGA"},
        {{1, 903, 10, "CH-1", 7, 0, dia(-3)}, {1, 904, 10, "CH-1", 8, 0, dia(-3)}});

    mostra(QStringLiteral("CJ-1"), 70, 0);
    EXPECT_EQ(coluna(*tela->dbgProducao, "CODORDEM"), (QStringList{"703", "700"}));
    // The box equals planned minus produced minus scrapped, summed over the rows the grid shows,
    // still 11.
    EXPECT_DOUBLE_EQ(
        tela->eProducao->value(), SomaLista(*tela->dbgProducao, [&](const kovrel::db::Dataset& q) {
            return Campo(q, "QTDADEPROG") - Campo(q, "QTDADEPROD") - Campo(q, "QTDADEREFUGO");
        }));
    EXPECT_DOUBLE_EQ(tela->eProducao->value(), 11);

    tela->hide();
    mostra(QStringLiteral("CH-1"), 10, 1);
    EXPECT_EQ(coluna(*tela->dbgCompras, "CODOC"), (QStringList{"900", "902"}));
    EXPECT_DOUBLE_EQ(tela->eCompras->value(),
                     SomaLista(*tela->dbgCompras, [&](const kovrel::db::Dataset& q) {
                         return Campo(q, "QTDADECOMPRAS");
                     }));
    EXPECT_DOUBLE_EQ(tela->eCompras->value(), 45);
    // The regularization label is unchanged by the extra purchase rows.
    EXPECT_EQ(tela->lEmRegularizacao->text(), u"Em Regularização: 30,0");
}

// For each mix of date key and direction, only the row order changes. Document 500 keeps 6,00
// committed and 3,00 short wherever it lands.
TEST_F(TelaConciliacao, OrdemDasPendenciasNaoMudaAsQuantidades) {
    mostra(QStringLiteral("CH-1"), 10, 1);
    struct Caso {
        bool prazo, decrescente;
        QStringList docs;
    } casos[] = {
        {false, true, {"800", "500", "700"}},
        {true, false, {"800", "500", "700"}},
        {true, true, {"700", "500", "800"}},
        {false, false, {"700", "500", "800"}},
    };
    for (const Caso& c : casos) {
        (c.prazo ? tela->rbPrazo : tela->rbData)->setChecked(true);
        tela->cbDecrescente->setChecked(c.decrescente);
        // The click handler is called by hand after both controls are set, so it sorts once with
        // the final choice.
        tela->rbDataClick();
        EXPECT_EQ(coluna(*tela->dbgFaltante, "DOC"), c.docs);
        // Document 500 is looked up each time because its row moves between cases.
        const int linha = int(c.docs.indexOf(QStringLiteral("500")));
        EXPECT_EQ(coluna(*tela->dbgFaltante, "EMPENHO").value(linha), u"6,00");
        EXPECT_EQ(coluna(*tela->dbgFaltante, "QTDADEFALTANTE").value(linha), u"3,00");
    }
}

TEST_F(TelaConciliacao, CliqueNoTituloOrdenaEMarcaAColuna) {
    mostra(QStringLiteral("CH-1"), 10, 1);
    const int quant = colunaDe(*tela->dbgEntradas, "QTDADE");
    const int total = colunaDe(*tela->dbgEntradas, "Total");
    // Sorting by quantity orders 3,00, 4,00, 10,00, bolds that title and records its index in the
    // static field.
    emit tela->dbgEntradas->titleClicked(quant);
    EXPECT_EQ(coluna(*tela->dbgEntradas, "QTDADE"), (QStringList{"3,00", "4,00", "10,00"}));
    EXPECT_TRUE(negrito(*tela->dbgEntradas, quant));
    EXPECT_EQ(TfConciliacao::ColunaOrdenadaEntradas, quant);

    // Sorting by another column clears the bold from the previous one.
    emit tela->dbgEntradas->titleClicked(total); // by date, newest first
    EXPECT_EQ(coluna(*tela->dbgEntradas, "QTDADE").last(), u"3,00");
    EXPECT_FALSE(negrito(*tela->dbgEntradas, quant));
    EXPECT_TRUE(negrito(*tela->dbgEntradas, total));

    const int retiradas = colunaDe(*tela->dbgSaidas, "NUMSAIDAS");
    emit tela->dbgSaidas->titleClicked(retiradas);
    EXPECT_EQ(coluna(*tela->dbgSaidas, "NUMSAIDAS"), (QStringList{"1", "2"}));
    EXPECT_TRUE(negrito(*tela->dbgSaidas, retiradas));

    // "&Aplicar" keeps the order chosen, over the new window.
    tela->deLimInf->setDate(QDate::currentDate().addDays(-10));
    // Aplicar queries again with the new lower limit and keeps each list's chosen sort.
    tela->btAplicarClick();
    // (the two entries of T-2 share their moment: either may come first)
    QStringList recentes = coluna(*tela->dbgEntradas, "QTDADE");
    // The two remaining entries may come in either order, so they are sorted before comparing.
    recentes.sort();
    EXPECT_EQ(recentes, (QStringList{"10,00", "4,00"}));
    EXPECT_EQ(coluna(*tela->dbgSaidas, "QTDADE"), (QStringList{"3,00"}));
}

// The item list starts on AA-1 while the screen shows CH-1. With that start, "previous" is
// disabled and "next" is enabled.
TEST_F(TelaConciliacao, AnteriorEProximoPercorremAListaDeItens) {
    kovrel::db::Query& itens = *dmDados->ItensEstoque;
    itens.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
    itens.open(); // on AA-1, where the main program left it
    mostra(QStringLiteral("CH-1"), 10, 1);
    EXPECT_FALSE(tela->sb_anterior->isEnabled());
    EXPECT_TRUE(tela->sb_proximo->isEnabled());

    QStringList vistos;
    // Each "next" records code/kind until the button disables. The first click yields CH-1/1, the
    // item already on screen, and the walk ends on ZZ-9.
    while (tela->sb_proximo->isEnabled()) {
        tela->sb_proximoClick();
        vistos << tela->CodIE() + QLatin1Char('/') + QString::number(tela->Comprado());
    }
    EXPECT_EQ(vistos, (QStringList{"CH-1/1", "CJ-1/0", "ZZ-9/1"}));
    EXPECT_EQ(tela->pTitulo->text(), u"ZZ-9  -  Último item");
    EXPECT_EQ(tela->eUnidade->text(), u"PC");
    EXPECT_TRUE(tela->sb_anterior->isEnabled());

    // Going back to CJ-1 reloads its family, production list and minimum stock, not just the
    // title.
    tela->sb_anteriorClick();
    EXPECT_EQ(tela->CodIE(), u"CJ-1");
    EXPECT_EQ(tela->CodFamilia(), 70);
    EXPECT_EQ(coluna(*tela->dbgProducao, "CODORDEM"), (QStringList{"703", "700"}));
    EXPECT_DOUBLE_EQ(tela->eQtdadeMinEstoque->value(), 2);
}

// Levels 0 and 1 make the screen read-only; level 2 allows editing.
TEST_F(TelaConciliacao, NivelAbaixoDeDoisSoConsulta) {
    for (const auto& [n, consulta] :
         {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}}) {
        nivel(n);
        // The screen is hidden first so that the next show refreshes it under the new level.
        tela->hide();
        mostra(QStringLiteral("CH-1"), 10, 1);
        EXPECT_EQ(tela->SomenteConsulta(), consulta) << n;
    }
}

TEST_F(TelaConciliacao, ConfiguradorDeGridPorTag) {
    mostra(QStringLiteral("CH-1"), 10, 1);
    TformConfigGrid configurador;
    // The global configurator points at a local object. It is set back to nullptr at the end
    // because the object dies with the test.
    formConfigGrid = &configurador;
    const std::pair<QAction*, kovrel::ui::TDBGrid3D*> casos[] = {
        {tela->ConfiguradordeGrid1, tela->dbgFaltante},
        {tela->ConfiguradordeGrid2, tela->dbgProducao},
        {tela->ConfiguradordeGrid3, tela->dbgEntradas},
        {tela->ConfiguradordeGrid4, tela->dbgSaidas}};
    for (const auto& [item, grade] : casos) {
        QObject* personalizada = nullptr;
        // The modal answer records which grid GradeConfig holds when the configurator opens, then
        // cancels it.
        dialogos.answerModal([&](QDialog&) {
            personalizada = GradeConfig.data();
            return kovrel::ui::mrCancel;
        });
        item->trigger();
        EXPECT_EQ(personalizada, grade) << item->objectName().toStdString();
    }
    // A sender that is no menu item does nothing.
    const int vistos = int(dialogos.shown().size());
    // Called directly with a grid as sender: no dialog is added.
    tela->ConfiguradordeGrid1Click(tela->dbgFaltante);
    EXPECT_EQ(dialogos.shown().size(), vistos);
    formConfigGrid = nullptr;
}

// Closing hides the screen and closes the pendencies, entries and purchases queries.
TEST_F(TelaConciliacao, FecharEscondeELiberaAsListas) {
    mostra(QStringLiteral("CH-1"), 10, 1);
    tela->close();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_FALSE(dmDados->Empenho_Faltante->active());
    EXPECT_FALSE(dmEstoqueSQL->qEntradas->active());
    EXPECT_FALSE(dmEstoqueSQL->qCompras->active());
}

} // namespace
