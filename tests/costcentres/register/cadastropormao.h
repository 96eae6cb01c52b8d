#pragma once

// The register driven by hand: the real register entered with its own
// exec(), the popup menu on a clicked node, keys in the data dialog, the
// real message boxes; the tests then read the database.
#include "costcentres/centrosfixture.h"

#include "costcentres/register/uCadastroCentroCustos.h"
#include "costcentres/register/uDadosCentroCustos.h"
#include "support/userinput.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <stdexcept>

// The register's permission is level 2 (writes allowed); the trees are
// the test's own.
class CadastroPorMao : public CentrosFixture {
protected:
    explicit CadastroPorMao(const QString& arquivo = QStringLiteral(":memory:"))
        : CentrosFixture(arquivo) {
        principal_ = new TfFENK;
        fFENK = principal_;
        auto* entrada = new QAction(principal_);
        entrada->setObjectName(QStringLiteral("mnuCentroCustos"));
        entrada->setProperty("Tag", 2);
    }
    ~CadastroPorMao() override {
        fFENK = nullptr;
        delete principal_;
        delete &fDadosCentroCustos();
    }

    // Opens the register for real; `acao` works on it, then it closes.
    void usa(const std::function<void(TfCadastroCentroCustos&)>& acao) {
        roteiro.on([&](QWidget& janela) {
            auto& t = static_cast<TfCadastroCentroCustos&>(janela);
            acao(t);
            t.close();
        });
        TfCadastroCentroCustos tela;
        tela.showModal();
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(u',').toStdString();
    }
    // The projects tree, chosen in the combo with the keyboard.
    static void projetos(TfCadastroCentroCustos& t) {
        t.cbCentroCustos->setFocus();
        kovrel::testing::pressKey(Qt::Key_Down);
        ASSERT_EQ(t.cbCentroCustos->currentText(), u"Projetos");
    }
    static QTreeWidgetItem& nodo(TfCadastroCentroCustos& t, const QString& inicio) {
        for (QTreeWidgetItemIterator it(t.tvCentroCustos); *it; ++it)
            if ((*it)->text(0).startsWith(inicio))
                return **it;
        throw std::runtime_error("no node " + inicio.toStdString());
    }
    static QStringList vista(const TfCadastroCentroCustos& t) {
        QStringList linhas;
        for (QTreeWidgetItemIterator it(t.tvCentroCustos); *it; ++it)
            linhas << (*it)->text(0);
        return linhas;
    }
    static void clicaNodo(QTreeWidget& arvore, QTreeWidgetItem& nodo,
                          Qt::MouseButton botao = Qt::LeftButton) {
        arvore.scrollToItem(&nodo);
        kovrel::testing::click(*arvore.viewport(), arvore.visualItemRect(&nodo).center(), botao);
    }
    // A click on the node, a right click for the popup, a click on `item`.
    static void noMenu(TfCadastroCentroCustos& t, const QString& inicio, QAction* item) {
        QTreeWidgetItem& n = nodo(t, inicio);
        clicaNodo(*t.tvCentroCustos, n);
        clicaNodo(*t.tvCentroCustos, n, Qt::RightButton);
        ASSERT_TRUE(t.pmCentroCusto->isVisible());
        kovrel::testing::click(*t.pmCentroCusto, t.pmCentroCusto->actionGeometry(item).center());
    }
    // The description typed over in the data dialog.
    static void novaDescricao(QWidget& d, const QString& texto) {
        auto& memo = filho<QPlainTextEdit>(d, "mmDescricao");
        kovrel::testing::click(memo);
        kovrel::testing::pressKey(Qt::Key_A, Qt::ControlModifier);
        kovrel::testing::typeText(texto);
    }

    DialogosReais reais;
    kovrel::testing::ModalScript roteiro;
    TfFENK* principal_ = nullptr;
};
