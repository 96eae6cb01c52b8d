#pragma once

// Header only: it needs the platform's dialogs and widgets, which only the
// programs of screens link.

#include "ui/dialogs.h"
#include "ui/messagedialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace kovrel::testing {

// Drives real modal windows as a hand does. While it lives the real
// dialogs are in place (a scripted backend is set aside and put back at
// the end), and each modal window that comes up, a message box or a form
// in its own exec(), runs the next queued step inside its event loop,
// active and with the keyboard focus. A window that comes up with no step
// left is closed by its close box and counted as unexpected; one that a
// step leaves open for ten seconds is closed and fails the test.
//
//   RoteiroModal roteiro;
//   roteiro.depois([](QWidget& tela) { ... clica(*botao) ... });
//   roteiro.responde(u"OK"_s);   // the message box the click brings
//   tela.showModal();
//   EXPECT_EQ(roteiro.mensagens(), ...);
class RoteiroModal {
public:
    using Passo = std::function<void(QWidget& janela)>;

    RoteiroModal() : anterior_(&ui::Dialogs::backend()) {
        ui::Dialogs::setBackend(nullptr);
        vigia_.setInterval(5);
        QObject::connect(&vigia_, &QTimer::timeout, [this] { vigia(); });
        vigia_.start();
    }
    ~RoteiroModal() {
        vigia_.stop();
        ui::Dialogs::setBackend(anterior_);
    }
    RoteiroModal(const RoteiroModal&) = delete;
    RoteiroModal& operator=(const RoteiroModal&) = delete;

    // The next modal window runs `passo`.
    void depois(Passo passo) { passos_.push_back(std::move(passo)); }
    // The next modal window is a message box: its button `botao` ("&"
    // ignored) is clicked.
    void responde(const QString& botao) {
        depois([botao](QWidget& janela) {
            auto* caixa = qobject_cast<ui::MessageDialog*>(&janela);
            ASSERT_NE(caixa, nullptr) << "not a message box: " << janela.objectName().toStdString();
            for (QPushButton* b : caixa->buttons())
                if (b->text().remove(u'&') == botao) {
                    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                    return;
                }
            ADD_FAILURE() << "no button " << botao.toStdString() << " in "
                          << caixa->text().toStdString();
            fecha(*caixa);
        });
    }

    // The texts of the message boxes that came up, in order.
    const QStringList& mensagens() const { return mensagens_; }
    int pendentes() const { return int(passos_.size()); }
    int inesperadas() const { return inesperadas_; }

private:
    // Notes the windows as they hide: a window shown again (a kept
    // dialog) is a new one for the next step.
    class Ocultas : public QObject {
    public:
        explicit Ocultas(QList<QPointer<QWidget>>& vistas) : vistas_(vistas) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Hide)
                vistas_.removeAll(QPointer<QWidget>(qobject_cast<QWidget*>(o)));
            return false;
        }

    private:
        QList<QPointer<QWidget>>& vistas_;
    };

    void vigia() {
        vistas_.removeAll(QPointer<QWidget>());
        QWidget* topo = QApplication::activeModalWidget();
        if (!topo || !topo->isVisible())
            return;
        if (topo != topo_) {
            topo_ = topo;
            desde_.start();
        } else if (desde_.isValid() && desde_.elapsed() > 10000) {
            ADD_FAILURE() << "modal window left open: " << topo->objectName().toStdString();
            desde_.invalidate();
            fecha(*topo);
            return;
        }
        if (vistas_.contains(QPointer<QWidget>(topo)))
            return;
        vistas_ << QPointer<QWidget>(topo);
        topo->installEventFilter(&ocultas_);
        if (auto* caixa = qobject_cast<ui::MessageDialog*>(topo))
            mensagens_ << caixa->text();
        // The step runs from a timer of its own: this one keeps watching
        // the windows the step opens.
        QPointer<QWidget> janela(topo);
        QTimer::singleShot(0, topo, [this, janela] { executa(janela); });
    }
    void executa(QPointer<QWidget> janela) {
        if (!janela || !janela->isVisible())
            return;
        janela->activateWindow();
        if (!QTest::qWaitForWindowActive(janela, 2000))
            ADD_FAILURE() << "window not active: " << janela->objectName().toStdString();
        if (passos_.empty()) {
            ++inesperadas_;
            fecha(*janela);
            return;
        }
        Passo passo = std::move(passos_.front());
        passos_.pop_front();
        passo(*janela);
    }
    // As by its close box.
    static void fecha(QWidget& janela) { janela.close(); }

    ui::DialogBackend* anterior_;
    QTimer vigia_;
    std::deque<Passo> passos_;
    QList<QPointer<QWidget>> vistas_;
    Ocultas ocultas_{vistas_};
    QPointer<QWidget> topo_;
    QElapsedTimer desde_;
    QStringList mensagens_;
    int inesperadas_ = 0;
};

// A click on a window that is not the active one activates it first.
inline void ativaJanela(QWidget& w) {
    QWidget* janela = w.window();
    if (janela->isActiveWindow())
        return;
    janela->activateWindow();
    if (!QTest::qWaitForWindowActive(janela, 2000))
        ADD_FAILURE() << "window not active: " << janela->objectName().toStdString();
}

// A left click at `ponto` of `w` (its middle by default).
inline void clica(QWidget& w, std::optional<QPoint> ponto = std::nullopt) {
    ativaJanela(w);
    QTest::mouseClick(&w, Qt::LeftButton, {}, ponto.value_or(w.rect().center()));
}

// A left click on a node's rectangle in a tree view.
inline void clicaNodo(QTreeWidget& arvore, QTreeWidgetItem& nodo) {
    arvore.scrollToItem(&nodo);
    clica(*arvore.viewport(), arvore.visualItemRect(&nodo).center());
}

// A right click at `ponto` of `w`: the button and the context-menu request
// the platform makes of it.
inline void cliqueDireito(QWidget& w, const QPoint& ponto) {
    ativaJanela(w);
    QTest::mouseClick(&w, Qt::RightButton, {}, ponto);
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, ponto, w.mapToGlobal(ponto));
    QApplication::sendEvent(&w, &pedido);
}

// A click on an item of a popup menu already shown.
inline void clicaItem(QMenu& menu, QAction& item) {
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&item).center());
}

// Keys to the widget that has the focus.
inline void digita(const QString& texto) {
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClicks(foco, texto);
}
inline void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, k, m);
}

} // namespace kovrel::testing
