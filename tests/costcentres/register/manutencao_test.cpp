// The register's writes driven by hand: the popup menu on a clicked node,
// keys in the data dialog, the real message boxes; then the database.
#include "costcentres/register/cadastropormao.h"

#include "costcentres/register/uCadastroCentroCustos.h"
#include "costcentres/register/uDadosCentroCustos.h"
#include "support/textocabe.h"
#include "support/userinput.h"
#include "ui/numedit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

using kovrel::testing::click;
using kovrel::testing::clickButton;
using kovrel::testing::ModalScript;
using kovrel::testing::pressKey;
using kovrel::testing::typeText;

namespace {

// Accounts 10 > 10.1 and projects 1 with three children. The accounts tree is what the register
// shows on opening; the tests reach projects through projetos().
class Manutencao : public CadastroPorMao {
protected:
    Manutencao() {
        centro(true, 100, 0, "10", "Receitas", "1");
        centro(true, 110, 100, "10.1", "Vendas", "1.01");
        centro(false, 1, 0, "1", "Produção", "P.1");
        centro(false, 10, 1, "1.1", "Estampagem", "P.010");
        centro(false, 11, 1, "1.2", "Usinagem", "P.011");
        centro(false, 12, 1, "1.3", "Pintura e Acabamento", "P.012");
    }
};

TEST_F(Manutencao, AlteringAProjectWritesTheCentreItLocked) {
    // Only centre 11 has FLUXOCAIXA 1, so the checked box must come from that centre's row, and
    // centre 12 must stay at 0.
    db.exec("update CCPROJETOS set FLUXOCAIXA = 1 where CODCCPROJETOS = 11");
    bool numeroFixo = false, fluxoMarcado = false;
    usa([&](TfCadastroCentroCustos& t) {
        projetos(t);
        roteiro.on([&](QWidget& d) {
            // The tree code's number cannot be typed over.
            auto& numero = filho<kovrel::ui::TNumEdit>(d, "neCodArvore");
            // The number is selected and "3" typed over it. It must still read 2, the last part of
            // "1.2".
            click(numero);
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeText(QStringLiteral("3"));
            numeroFixo = numero.value() == 2;
            fluxoMarcado = filho<QCheckBox>(d, "cbFluxoCaixa").isChecked();
            novaDescricao(d, QStringLiteral("Usinagem CNC"));
            click(filho<QPushButton>(d, "BitBtn1"));
        });
        roteiro.answer(QStringLiteral("Fechar"));
        noMenu(t, QStringLiteral("1.2 "), t.miAlterar);
        // The sibling 1.3 keeps its text, and the altered node stays current with its new
        // description.
        EXPECT_EQ(vista(t).filter(QStringLiteral("1.3 ")),
                  QStringList{QStringLiteral("1.3 - Pintura e Acabamento/P.012")});
        EXPECT_EQ(t.tvCentroCustos->currentItem()->text(0), u"1.2 - Usinagem CNC/P.011");
    });
    EXPECT_TRUE(numeroFixo);
    EXPECT_TRUE(fluxoMarcado);
    EXPECT_EQ(roteiro.messages(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(db.select("select CODCCPROJETOS, DESCRICAO, FLUXOCAIXA from CCPROJETOS where "
                        "CODCCPROJETOS in (11, 12) order by 1"),
              (QList<QVariantList>{{11, "Usinagem CNC", 1}, {12, "Pintura e Acabamento", 0}}));
    // The tree codes are unchanged, so the alteration renumbered nothing.
    EXPECT_EQ(db.select("select CODARVORE from FILHOCCPROJETOS where CODCCPROJETOSFILHO in "
                        "(11, 12) order by 1"),
              (QList<QVariantList>{{"1.2"}, {"1.3"}}));
    // The lock taken for the alteration is released once it ends.
    EXPECT_EQ(db.count("BLOQUEIO"), 0);
}

TEST_F(Manutencao, AnAlteredAccountKeepsTheAccountingFormatAndStaysSelected) {
    // With the mask '##.##', account 10.1 is shown as "10.01"; the assertion below checks that
    // before anything is altered.
    db.exec("insert into T1005_PARAMETRIZACAO_CONTABIL (CODEMPRESA, D1005_MASCARA_CONTA) "
            "values (1, '##.##')");
    usa([&](TfCadastroCentroCustos& t) {
        ASSERT_TRUE(vista(t).contains(QStringLiteral("10.01 - Vendas/1.01")));
        roteiro.on([&](QWidget& d) {
            novaDescricao(d, QStringLiteral("Vendas internas"));
            click(filho<QPushButton>(d, "BitBtn1"));
        });
        roteiro.answer(QStringLiteral("Fechar"));
        noMenu(t, QStringLiteral("10.01 "), t.miAlterar);
        EXPECT_EQ(t.tvCentroCustos->currentItem()->text(0), u"10.01 - Vendas internas/1.01");
        // The search finds the node by the text it shows.
        clicaNodo(*t.tvCentroCustos, nodo(t, QStringLiteral("10 ")));
        click(*t.ePesquisa);
        typeText(QStringLiteral("1.01"));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(t.tvCentroCustos->currentItem()->text(0), u"10.01 - Vendas internas/1.01");
    });
    EXPECT_EQ(roteiro.messages(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
}

TEST_F(Manutencao, TheAccountingCodeTakesNoMoreThanItsColumnHolds) {
    usa([&](TfCadastroCentroCustos& t) {
        roteiro.on([&](QWidget& d) {
            click(filho<QLineEdit>(d, "edtCodigoContabil"));
            pressKey(Qt::Key_A, Qt::ControlModifier);
            // The typed code has 33 characters, and the stored one is its first 30. It is cut
            // rather than refused, because the message is still the success one.
            typeText(QStringLiteral("3.1.02.0004.0005.0006.0007.0008.9"));
            click(filho<QPushButton>(d, "BitBtn1"));
        });
        roteiro.answer(QStringLiteral("Fechar"));
        noMenu(t, QStringLiteral("10.1 "), t.miAlterar);
    });
    EXPECT_EQ(roteiro.messages(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(db.scalar("select CODCONTABIL from CCCONTAS where CODCCCONTAS = 110"),
              QStringLiteral("3.1.02.0004.0005.0006.0007.000"));
}

// Both the translated question and the apportionment rows are set up before the register opens.
TEST_F(Manutencao, ACentreInAnApportionmentIsNotDeleted) {
    // The question under the register's own name, as its translation has it.
    db.insert("TRADUTOR", {{"PAI", "fCadastroCentroCustos"},
                           {"OBJETO", "11"},
                           {"IDIOMA", "PT-BR"},
                           {"TEXTO", "Deseja excluir o centro de custo ?"},
                           {"TRADUCAO", "Excluir mesmo o centro de custo "}});
    // Apportionment lines point at centres 12 and 11, so deleting 12 must be refused as having
    // pending records.
    db.exec("insert into RATEIO_DOCUMENTO (CODEMPRESA, CODRATEIO, CODSEQ, TIPO_DOC, DOC, "
            "CODCCPROJETOS, PERCENTUAL) values (1, 5, 1, 'OC', 1201, 12, 60), "
            "(1, 5, 2, 'OC', 1201, 11, 40)");
    usa([&](TfCadastroCentroCustos& t) {
        projetos(t);
        // "Sim" answers the deletion question and "Fechar" answers the refusal that follows it, in
        // that order.
        roteiro.answer(QStringLiteral("Sim"));
        roteiro.answer(QStringLiteral("Fechar"));
        noMenu(t, QStringLiteral("1.3 "), t.miExcluir);
        EXPECT_TRUE(vista(t).contains(QStringLiteral("1.3 - Pintura e Acabamento/P.012")));
    });
    EXPECT_EQ(roteiro.messages(),
              (QStringList{QStringLiteral("Excluir mesmo o centro de custo Pintura e Acabamento"),
                           QStringLiteral("Este centro de custos tem registros pendentes!")}));
    EXPECT_EQ(db.count("CCPROJETOS", "CODCCPROJETOS = 12"), 1);
    // The refused deletion leaves no lock row behind.
    EXPECT_EQ(db.count("BLOQUEIO"), 0);
}

TEST_F(Manutencao, TheMainMenuShowsThePopupsKeysWhichOpenTheirActionOnce) {
    int dialogos = 0;
    usa([&](TfCadastroCentroCustos& t) {
        // Each main-menu action and its popup twin must carry the same shortcut, and that shortcut
        // must not be empty.
        const QList<std::pair<QAction*, QAction*>> pares = {
            {t.miNovaCC, t.miNovo}, {t.miAlterarCC, t.miAlterar}, {t.miExcluirCC, t.miExcluir}};
        for (const auto& [principal, popup] : pares) {
            EXPECT_FALSE(popup->shortcut().isEmpty());
            EXPECT_EQ(principal->shortcut(), popup->shortcut())
                << principal->objectName().toStdString();
        }
        roteiro.on([&](QWidget& d) {
            ++dialogos;
            EXPECT_EQ(d.objectName(), u"fDadosCentroCustos");
            click(filho<QPushButton>(d, "BitBtn2"));
        });
        clicaNodo(*t.tvCentroCustos, nodo(t, QStringLiteral("10.1 ")));
        // Ctrl+N is pressed once with 10.1 selected. Although two actions hold the key, only one
        // dialog may open, which the counter checks.
        pressKey(Qt::Key_N, Qt::ControlModifier);
    });
    EXPECT_EQ(dialogos, 1);
    // Cancelling the dialog writes no account row.
    EXPECT_EQ(db.count("CCCONTAS"), 3);
}

// The data dialog as the register shows it for each tree: every caption
// whole ("Fluxo de Caixa" too) and every control inside the dialog.
TEST_F(Manutencao, TheDataDialogShowsEveryCaptionWholeForBothTrees) {
    struct {
        bool projetos;
        const char* pai;
        const char* nome;
    } const casos[] = {{false, "10.1 ", "dados_centro_custos_contas"},
                       {true, "1.2 ", "dados_centro_custos_projetos"}};
    // The same check runs for each tree, with a new centre under the given parent.
    // textosCortados() gathers clipped texts, and fora gathers the dialog's own visible children
    // whose geometry leaves its rectangle.
    for (const auto& c : casos) {
        QStringList cortados, fora;
        usa([&](TfCadastroCentroCustos& t) {
            if (c.projetos)
                projetos(t);
            roteiro.on([&](QWidget& d) {
                cortados = kovrel::testing::textosCortados(d);
                for (QWidget* w : d.findChildren<QWidget*>())
                    if (w->isVisibleTo(&d) && w->parentWidget() == &d &&
                        !d.rect().contains(w->geometry()))
                        fora << w->objectName();
                // The cash-flow checkbox must be visible for both trees, not just present.
                EXPECT_TRUE(filho<QCheckBox>(d, "cbFluxoCaixa").isVisible());
                kovrel::testing::guardaTela(d, QString::fromLatin1(c.nome));
                click(filho<QPushButton>(d, "BitBtn2"));
            });
            noMenu(t, QString::fromLatin1(c.pai), t.miNovo);
        });
        EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'|').toStdString() << c.pai;
        EXPECT_TRUE(fora.isEmpty()) << fora.join(u'|').toStdString() << c.pai;
    }
}

} // namespace
