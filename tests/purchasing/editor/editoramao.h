#pragma once

#include "editorfixture.h"
#include "purchasing/editor/fOrdemCompra.h"

#include "support/userinput.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"
#include "ui_fOrdemCompra.h"

#include <QToolButton>
#include <gtest/gtest.h>

// The purchase-order editor driven by hand: the editor and its message
// boxes are real modal windows worked by a queued script, the line grid
// takes clicks on its cells and keys from the keyboard.
class EditorAMao : public EditorBase {
protected:
    EditorAMao() { config.IgnoraPrazoVencido = 1; }

    // The main form's order list and an editor on it, as the main
    // program's menu opens them; `f` works on the shown editor, which is
    // then closed by its "&Fechar" (questions it asks then are the test's
    // to queue).
    void Abre(const std::function<void(TfOrdemCompra&)>& f) {
        roteiro.on(QStringLiteral("fOrdemCompra"), [&](QWidget& janela) {
            auto& t = static_cast<TfOrdemCompra&>(janela);
            f(t);
            if (t.isVisible())
                kovrel::testing::click(*t.ui().sbFechar);
            // A question left unanswered keeps it open: the test fails
            // rather than waits.
            if (t.isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                t.QDialog::done(kovrel::ui::mrCancel);
            }
        });
        AbreOrdemCompra();
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(u',').toStdString();
    }

    static int coluna(TfOrdemCompra& t, const char* campo) {
        for (int i = 0; i < t.ui().DBGItens->columnCount(); ++i)
            if (t.ui().DBGItens->column(i).fieldName == QString::fromLatin1(campo))
                return i;
        ADD_FAILURE() << campo;
        return -1;
    }
    // The user clicks the cell of the line with that code.
    static void celula(TfOrdemCompra& t, const QString& codigo, const char* campo) {
        kovrel::ui::TDBGrid3D& g = *t.ui().DBGItens;
        const int codigos = coluna(t, "CODIGO");
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.cellText(r, codigos) == codigo) {
                kovrel::testing::clickItem(g, g.model()->index(r, coluna(t, campo)));
                return;
            }
        ADD_FAILURE() << codigo.toStdString();
    }
    // ... types into it (the cell editor opens on the first key) and
    // leaves it with Tab for the next column.
    static void digita(const QString& texto) {
        kovrel::testing::typeText(texto);
        kovrel::testing::pressKey(Qt::Key_Tab);
    }
    static QString mostrado(TfOrdemCompra& t, const QString& codigo, const char* campo) {
        kovrel::ui::TDBGrid3D& g = *t.ui().DBGItens;
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.cellText(r, coluna(t, "CODIGO")) == codigo)
                return g.cellText(r, coluna(t, campo));
        return {};
    }
    static double total(TfOrdemCompra& t) { return t.ui().laTotalCompras->value(); }

    kovrel::testing::ModalScript roteiro;
};
