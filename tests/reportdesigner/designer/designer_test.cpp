// The report designer reached from the result window: a new report's
// defaults, the column and width lists, the width rule under a new data
// font, the group column held out of print, the check-list dialogs and
// the return visit that restores the settings.
#include "designerfixture.h"

#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "support/userinput.h"
#include "ui/checklist.h"
#include "ui/dialogs.h"
#include "ui/updownedit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using kovrel::ui::CheckListBox;

QStringList itens(QListWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->item(i)->text();
    return r;
}

QStringList itens(QComboBox* combo) {
    QStringList r;
    for (int i = 0; i < combo->count(); ++i)
        r << combo->itemText(i);
    return r;
}

QList<bool> marcas(CheckListBox* lista) {
    QList<bool> r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->isChecked(i);
    return r;
}

// The user picks a combo item.
void escolhe(QComboBox* combo, int indice) {
    combo->setCurrentIndex(indice);
    emit combo->activated(indice);
}

// The user opens the combo and clicks an item of its list.
void escolheComMouse(QComboBox& combo, int indice) {
    kovrel::testing::click(combo);
    ASSERT_TRUE(kovrel::testing::waitFor([&combo] { return combo.view()->isVisible(); }));
    kovrel::testing::clickItem(*combo.view(), combo.model()->index(indice, 0));
}

TReg ordem(const char* tabela, const char* campo) {
    TReg r;
    r.Tabela = QString::fromUtf8(tabela);
    r.Campo = QString::fromUtf8(campo);
    return r;
}

using Designer = DesignerFixture;

TEST_F(Designer, DaJanelaDeResultadoAoRelatorioEDeVolta) {
    consultaNotas();
    QStringList largurasMedidas;
    abreDesigner({
        [&](TfoCfgRelat& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral(" FENKWin - Assistente de Relatórios"));
            EXPECT_EQ(controle<QLineEdit>(d, "edTitulo")->text(),
                      QStringLiteral("Título do Relatório"));
            EXPECT_EQ(controle<QLineEdit>(d, "edMargemEsq")->text(), QStringLiteral("15,00"));
            EXPECT_EQ(controle<QLineEdit>(d, "edUsuario")->text(), QStringLiteral("Usuario:"));
            EXPECT_EQ(controle<QLabel>(d, "laAuxDados")->font().pointSize(), 8);

            auto* campos = controle<CheckListBox>(d, "lbCampos");
            auto* larguras = controle<QListWidget>(d, "lbLargura");
            EXPECT_EQ(itens(campos), (QStringList{"CODCLIENTE", "DATA", "VALOR"}));
            EXPECT_EQ(marcas(campos), (QList<bool>{true, true, true}));
            EXPECT_EQ(itens(larguras), LargurasColunas);
            EXPECT_EQ(TitulosRelatorio, (QStringList{"Cliente", "Data", "Valor"}));
            // Only the numeric columns may be totalled.
            EXPECT_EQ(CamposTotal, (QStringList{"CODCLIENTE", "VALOR"}));
            d.MostraDadosTotal();
            EXPECT_EQ(itens(CampoTotal().Lista()), (QStringList{"CODCLIENTE", "VALOR"}));
            d.MostraDadosConfigNum();
            EXPECT_EQ(marcas(ConfigCampoNumerico().Lista()), (QList<bool>{false, false}));

            // A larger data font measures every column again.
            const QStringList antes = LargurasColunas;
            kovrel::ui::FontChoice maior{QFont(QStringLiteral("Arial"), 14), Qt::black};
            fontes.fontes << maior;
            controle<QPushButton>(d, "btFonteDados")->click();
            EXPECT_EQ(controle<QLabel>(d, "laAuxDados")->font().pointSize(), 14);
            // The numeric samples decide these two columns.
            for (int i : {0, 2})
                EXPECT_GT(LargurasColunas[i].toInt(), antes[i].toInt()) << i;
            EXPECT_EQ(itens(larguras), LargurasColunas);
            largurasMedidas = LargurasColunas;

            // A width typed by hand: on the "Dados" tab a click on the
            // column puts its width, selected, into the edit.
            auto* abas = controle<QTabWidget>(d, "PageControl1");
            kovrel::testing::click(*abas->tabBar(), abas->tabBar()->tabRect(1).center());
            kovrel::testing::clickItem(*campos, campos->model()->index(2, 0));
            auto* largura = controle<QLineEdit>(d, "edTitColLarg");
            EXPECT_TRUE(largura->isEnabled());
            EXPECT_EQ(largura->text(), LargurasColunas[2]);
            EXPECT_EQ(larguras->currentRow(), 2);
            kovrel::testing::typeText(QStringLiteral("123"));
            EXPECT_EQ(LargurasColunas[2], QStringLiteral("123"));
            EXPECT_EQ(larguras->item(2)->text(), QStringLiteral("123"));
            // A key in the list (tabbed back into it) does the same.
            larguras->setFocus(Qt::BacktabFocusReason);
            kovrel::testing::pressKey(Qt::Key_Up);
            EXPECT_EQ(campos->currentRow(), 1);
            EXPECT_EQ(largura->text(), LargurasColunas[1]);

            // Grouping by customer holds the column out of print...
            auto* usar = controle<QCheckBox>(d, "checkUsarGrupo1");
            auto* grupo = controle<QComboBox>(d, "cbAgrupGrupo1");
            EXPECT_TRUE(usar->isEnabled());
            EXPECT_FALSE(controle<QPushButton>(d, "btAvancado")->isEnabled());
            EXPECT_EQ(itens(grupo), QStringList{"CODCLIENTE"});
            usar->click();
            escolhe(grupo, 0);
            EXPECT_FALSE(campos->isChecked(0));
            EXPECT_EQ(ColunasMarcadas, (QStringList{"0", "1", "1"}));
            EXPECT_EQ(controle<QLineEdit>(d, "edTextoCabGrupo1")->text(),
                      QStringLiteral("Cliente"));
            // ...and gives it back when grouping is cleared.
            usar->click();
            EXPECT_TRUE(campos->isChecked(0));
            EXPECT_EQ(ColunasMarcadas, (QStringList{"1", "1", "1"}));
            usar->click();
            EXPECT_FALSE(campos->isChecked(0));

            controle<QLineEdit>(d, "edTitulo")->setText(QStringLiteral("Vendas por cliente"));
            controle<QLineEdit>(d, "edMargemSup")->setText(QStringLiteral("25,00"));
            controle<QCheckBox>(d, "checkPaginaDir")->setChecked(true);
            controle<QLineEdit>(d, "edSumario")->setText(QStringLiteral("Total das vendas:"));
            controle<QPushButton>(d, "btVoltar")->click();
        },
        [&](TfoCfgRelat& d) {
            // The return visit restores every setting, widths typed by hand too.
            EXPECT_EQ(controle<QLineEdit>(d, "edTitulo")->text(),
                      QStringLiteral("Vendas por cliente"));
            EXPECT_EQ(controle<QLabel>(d, "pnTituloRelatorio")->text(),
                      QStringLiteral("Vendas por cliente"));
            EXPECT_EQ(controle<QLineEdit>(d, "edMargemSup")->text(), QStringLiteral("25,00"));
            EXPECT_TRUE(controle<QCheckBox>(d, "checkPaginaDir")->isChecked());
            EXPECT_EQ(controle<QLineEdit>(d, "edSumario")->text(),
                      QStringLiteral("Total das vendas:"));
            EXPECT_EQ(controle<QLabel>(d, "laAuxDados")->font().pointSize(), 14);
            auto* campos = controle<CheckListBox>(d, "lbCampos");
            EXPECT_EQ(marcas(campos), (QList<bool>{false, true, true}));
            EXPECT_EQ(itens(controle<QListWidget>(d, "lbLargura")),
                      (QStringList{largurasMedidas[0], largurasMedidas[1], "123"}));
            EXPECT_TRUE(controle<QCheckBox>(d, "checkUsarGrupo1")->isChecked());
            EXPECT_EQ(controle<QComboBox>(d, "cbAgrupGrupo1")->currentIndex(), 0);
            EXPECT_EQ(ColunasMarcadas, (QStringList{"0", "1", "1"}));
            controle<QPushButton>(d, "btVoltar")->click();
        },
    });
    EXPECT_EQ(dialogos.unanswered(), 0);
    EXPECT_EQ(dialogos.pending(), 0);
}

TEST_F(Designer, SemColunaDeOrdenacaoNaoHaAgrupamento) {
    TfoCfgRelat& d = designerAvulso();
    controle<QCheckBox>(d, "checkUsarGrupo1")->setChecked(true);
    ListaClassificado.clear();
    d.FormShow();
    EXPECT_FALSE(controle<QCheckBox>(d, "checkUsarGrupo1")->isEnabled());
    EXPECT_FALSE(controle<QCheckBox>(d, "checkUsarGrupo1")->isChecked());
    EXPECT_FALSE(controle<QPushButton>(d, "btAvancado")->isEnabled());
    // A new report clears the flag after its defaults; only a return visit
    // without sort columns keeps it.
    EXPECT_FALSE(AgrupamentoIndisponivel);
    d.AtualizoListaRelatorio();
    d.FormShow();
    EXPECT_TRUE(AgrupamentoIndisponivel);
    // With one sort column only the second level stays unavailable.
    consultaNotas();
    d.FormShow();
    EXPECT_TRUE(controle<QCheckBox>(d, "checkUsarGrupo1")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>(d, "btAvancado")->isEnabled());
}

TEST_F(Designer, LarguraEmBrancoEInvalida) {
    TfoCfgRelat& d = designerAvulso();
    d.show();
    auto* campos = controle<CheckListBox>(d, "lbCampos");
    emit campos->itemClicked(campos->item(1));
    auto* largura = controle<QLineEdit>(d, "edTitColLarg");
    largura->setText(QStringLiteral("  "));
    d.edTitColLargExit();
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].text, QStringLiteral("Largura inválida!"));
    EXPECT_EQ(dialogos.shown()[0].caption, QStringLiteral("FenkWin"));
    largura->setText(QStringLiteral("x"));
    d.edTitColLargExit();
    EXPECT_EQ(dialogos.shown().size(), 1);
}

// Long header texts scroll inside their edits: the designer keeps its
// size and every command stays on it.
TEST_F(Designer, TextoLongoNaoAlargaODesigner) {
    TfoCfgRelat& d = designerAvulso();
    d.show();
    QCoreApplication::processEvents();
    const int largura = d.width();
    for (const char* nome : {"edRazaoSocial", "edTitulo", "edTextoCab"}) {
        SCOPED_TRACE(nome);
        auto* edit = controle<QLineEdit>(d, QString::fromLatin1(nome));
        kovrel::testing::click(*edit);
        kovrel::testing::pressKey(Qt::Key_A, Qt::ControlModifier);
        kovrel::testing::typeText(QString(120, u'M'));
        QCoreApplication::processEvents();
        EXPECT_EQ(d.width(), largura);
        EXPECT_LE(d.minimumSizeHint().width(), largura);
    }
    for (const char* botao : {"Visualizar", "<< Voltar"}) {
        QAbstractButton* b = kovrel::testing::findButton(d, QString::fromUtf8(botao));
        ASSERT_NE(b, nullptr) << botao;
        EXPECT_TRUE(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size()))) << botao;
    }
}

TEST_F(Designer, NovoRelatorioComOLogoDaEmpresa) {
    QTemporaryDir pasta;
    const QString logo = pasta.filePath(QStringLiteral("logo.bmp"));
    QImage(10, 10, QImage::Format_RGB32).save(logo);
    db.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL", "LOGOMARCA"}, {{1, "Rulo Ltda.", logo}});
    TfoCfgRelat& d = designerAvulso();
    EXPECT_EQ(controle<QLineEdit>(d, "edLogo")->text(), logo);
    EXPECT_FALSE(controle<QLabel>(d, "Image1")->pixmap().isNull());

    // A missing file is skipped: the edit keeps what it held.
    db.exec("update EMPRESA set LOGOMARCA = '/nao/existe.bmp'");
    d.FormShow();
    EXPECT_EQ(controle<QLineEdit>(d, "edLogo")->text(), logo);
}

// A group's header text starts as the title of the grid column it groups
// by, wherever that column stands in the combo; a computed column is shown
// by its own title. Level 1 on the show and on a choice, level 2 in its
// dialog, entered for real.
TEST_F(Designer, CabecalhoDeGrupoTemOTituloDaColunaEscolhida) {
    TfoCfgRelat& d = designerAvulso();
    TRegistroAvancado dobro;
    dobro.Expressao = QStringLiteral("VALOR * 2");
    dobro.Titulo = QStringLiteral("Dobro");
    ListaCampoAvancado = {dobro};
    ListaClassificado = {ordem("NOTA", "DATA"), ordem("", "VALOR * 2"),
                         ordem("NOTA", "CODCLIENTE")};
    IndiceGrupo1 = 0;
    IndiceGrupo2 = 2;
    d.FormShow();
    auto* cabecalho = controle<QLineEdit>(d, "edTextoCabGrupo1");
    EXPECT_EQ(cabecalho->text(), QStringLiteral("Data"));

    d.show();
    QTabBar* abas = controle<QTabWidget>(d, "PageControl1")->tabBar();
    kovrel::testing::click(*abas, abas->tabRect(3).center());
    auto* grupo = controle<QComboBox>(d, "cbAgrupGrupo1");
    ASSERT_EQ(itens(grupo), (QStringList{"DATA", "Dobro", "CODCLIENTE"}));
    escolheComMouse(*grupo, 1);
    EXPECT_EQ(cabecalho->text(), QStringLiteral("Dobro"));
    escolheComMouse(*grupo, 2);
    EXPECT_EQ(cabecalho->text(), QStringLiteral("Cliente"));

    QStringList vistos;
    kovrel::ui::Dialogs::setBackend(nullptr);
    {
        kovrel::testing::ModalScript roteiro;
        roteiro.on(QStringLiteral("foAvGrupo"), [&](QWidget& av) {
            auto* texto = controle<QLineEdit>(av, "edTextoCabGrupo2");
            vistos << texto->text();
            escolheComMouse(*controle<QComboBox>(av, "cbAgrupGrupo2"), 1);
            vistos << texto->text();
            kovrel::testing::clickButton(av, QStringLiteral("Cancelar"));
        });
        kovrel::testing::clickButton(d, QStringLiteral("Avançado..."));
        EXPECT_EQ(roteiro.remaining(), 0);
    }
    kovrel::ui::Dialogs::setBackend(&dialogos);
    EXPECT_EQ(vistos, (QStringList{"Cliente", "Dobro"}));
}

// The level-2 dialog's footer text edit shows its whole default text with
// room to type a longer one.
TEST_F(Designer, TextoDoSubsubtotalCabeNoSeuEdit) {
    TfoCfgRelat& d = designerAvulso();
    ListaClassificado = {ordem("NOTA", "DATA"), ordem("NOTA", "CODCLIENTE")};
    d.FormShow();
    d.show();
    QTabBar* abas = controle<QTabWidget>(d, "PageControl1")->tabBar();
    kovrel::testing::click(*abas, abas->tabRect(3).center());
    int largura = 0, texto = 0;
    kovrel::ui::Dialogs::setBackend(nullptr);
    {
        kovrel::testing::ModalScript roteiro;
        roteiro.on(QStringLiteral("foAvGrupo"), [&](QWidget& av) {
            auto* edit = controle<QLineEdit>(av, "edTextoRodaGrupo2");
            largura = edit->width();
            texto = edit->fontMetrics().horizontalAdvance(edit->text());
            kovrel::testing::clickButton(av, QStringLiteral("Cancelar"));
        });
        kovrel::testing::clickButton(d, QStringLiteral("Avançado..."));
        EXPECT_EQ(roteiro.remaining(), 0);
    }
    kovrel::ui::Dialogs::setBackend(&dialogos);
    EXPECT_GE(largura, texto * 3 / 2);
}

} // namespace
