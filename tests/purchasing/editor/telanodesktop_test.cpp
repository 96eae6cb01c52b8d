// The order editor as a user works it on a 1366x768 desktop, entered
// through its own exec(): maximised, the lines take the free height and
// nothing of the header is cut; "Novo" shows a new order without the
// status of the order shown before.
#include "editorfixture.h"

#include "purchasing/editor/fOrdemCompra.h"
#include "support/realdialogs.h"
#include "support/textocabe.h"
#include "support/userinput.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/lookupcombo.h"
#include "ui_fOrdemCompra.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace kovrel::testing;

namespace {

// Order 100 with ten lines: the fixture's stock and service lines and
// nine more sheets, each due on 20/12/2024.
class EditorNoDesktop : public EditorFixture {
protected:
    EditorNoDesktop() {
        QList<QVariantList> itens, fornecidos, linhas;
        for (int i = 1; i <= 9; ++i) {
            const QString codigo = QStringLiteral("CH-%1").arg(i);
            itens << QVariantList{10, codigo, QStringLiteral("Chapa de %1 mm").arg(i), "CH"};
            fornecidos << QVariantList{1, 501, 10, codigo, "CH", 1};
            linhas << QVariantList{1, 100, 10, codigo, 10, i, 0, 0, 3083.0383, 0, 0, "A"};
        }
        db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO", "UNIDADE"}, itens);
        db.rows("FORNECEDORIE",
                {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE", "UNIDADEENTRADA", "COEFENTRADA"},
                fornecidos);
        db.rows("ITENSOC",
                {"CODEMPRESA", "CODOC", "CODFAMILIA", "CODIE", "CODCCPROJETOS", "QTDADE",
                 "QTDADERECEBIDA", "QTDADEFATURADA", "PRECO", "IPI", "DESCONTO", "STATUS"},
                linhas);
        db.exec(QStringLiteral("update ITENSOC set PRAZOENTREGA = '2024-12-20 00:00:00'"));
    }

    // Opens the editor for real and runs `f` on it, shown; then closes it.
    void usa(const std::function<void(TfOrdemCompra&, Ui::TfOrdemCompra&)>& f) {
        RealDialogs reais;
        ModalScript script;
        script.on(QStringLiteral("fOrdemCompra"), [&](QWidget& janela) {
            auto& editor = static_cast<TfOrdemCompra&>(janela);
            f(editor, editor.ui());
            clickButton(editor, QStringLiteral("Fechar"));
        });
        AbreOrdemCompra();
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u' ').toStdString();
    }

    // The rows the grid shows whole.
    static int linhasInteiras(const kovrel::ui::TDBGrid3D& g) {
        const QRect area = g.viewport()->rect();
        int n = 0;
        for (int r = 0; r < g.model()->rowCount(); ++r)
            n += area.contains(g.visualRect(g.model()->index(r, 0)));
        return n;
    }
};

TEST_F(EditorNoDesktop, MaximizadoAsLinhasTomamAAlturaLivreENadaCorta) {
    usa([](TfOrdemCompra& editor, Ui::TfOrdemCompra& u) {
        EXPECT_LE(editor.minimumSizeHint().width(), kDesktopPequeno.width());
        EXPECT_LE(editor.minimumSizeHint().height(), areaMaximizada(kDesktopPequeno).height());
        mostraMaximizada(editor, kDesktopPequeno);
        EXPECT_EQ(u.pNumeroOC->text(), "100");
        ASSERT_EQ(u.DBGItens->model()->rowCount(), 11);
        EXPECT_GE(linhasInteiras(*u.DBGItens), 8);
        const QStringList cortados = textosCortados(*u.tsOrdemCompra);
        EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'|').toStdString();
        // Every header date whole.
        for (auto* d : u.gbDatas->findChildren<kovrel::ui::TDateEdit*>()) {
            const QLineEdit& e = *d->lineEdit();
            EXPECT_GE(e.width() - 8,
                      e.fontMetrics().horizontalAdvance(QStringLiteral("20/12/2024")))
                << d->objectName().toStdString();
        }
        guardaTela(editor, QStringLiteral("ordem_compra_1366"));
    });
}

TEST_F(EditorNoDesktop, NovaOrdemNaoMostraOStatusDaAnterior) {
    usa([this](TfOrdemCompra& editor, Ui::TfOrdemCompra& u) {
        EXPECT_EQ(u.DBLCBStatusOC->text(), "Aguardando"); // order 100's
        clickButton(editor, QStringLiteral("Novo"));
        EXPECT_TRUE(u.pNumeroOC->isHidden());
        EXPECT_EQ(u.DBLCBStatusOC->text(), "");
        EXPECT_FALSE(u.DBLCBStatusOC->keyValue().isValid());
        EXPECT_EQ(db.count("OC"), 3);
    });
}

} // namespace
