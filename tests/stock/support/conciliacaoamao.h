#pragma once

// The reconciliation screen worked by hand on a database file that a
// second session (`outra`) changes under it: a click and the popup on a
// pendency's row, keys in the dialogs, the real message boxes.
#include "db/connection.h"
#include "db/storedproc.h"
#include "erpdb/database.h"
#include "stock/reconciliation/uConciliacao.h"
#include "stock/support/estoquefixture.h"
#include "support/userinput.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"

#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace estoque_amao {

using kovrel::testing::click;
using kovrel::testing::pressKey;
using kovrel::testing::typeText;

inline QTemporaryDir& pasta() {
    static QTemporaryDir d;
    return d;
}

inline QString novoArquivo() {
    static int n = 0;
    return pasta().filePath(QStringLiteral("estoque%1.db").arg(++n));
}

// CH-1's sales order 500 (line coefficient 2) commits 12 stock units,
// shown as 6. CJ-1 (produced) gets a production order 703 pendency
// committing 5.
class ConciliacaoAMao : public EstoqueFixture {
protected:
    ConciliacaoAMao() : ConciliacaoAMao(novoArquivo()) {}
    explicit ConciliacaoAMao(const QString& arquivo) : EstoqueFixture(arquivo) {
        db.rows(
            "PENDENCIA",
            {"CODEMPRESA", "CODFAMILIA", "CODIE", "DOC", "TIPODOC", "QTDADEFALTANTE", "EMPENHO"},
            {{1, 70, "CJ-1", 703, "OF", 0, 5}});
        outra = kovrel::erpdb::openDatabase(arquivo);
    }

    // The other session changes a commitment as its own dialog would.
    void outraSessao(const char* codie, int familia, int doc, const char* tipo, double novo,
                     double diferenca) {
        kovrel::db::StoredProc sp(outra.get(), QStringLiteral("E_ALTERA_EMPENHO_ITEM"));
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(1);
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(2);
        sp.paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(familia);
        sp.paramByName(QStringLiteral("XCODIE")).setAsString(QLatin1String(codie));
        sp.paramByName(QStringLiteral("XDOC")).setAsInteger(doc);
        sp.paramByName(QStringLiteral("XTIPODOC")).setAsString(QLatin1String(tipo));
        sp.paramByName(QStringLiteral("XNOVOEMPENHO")).setAsFloat(novo);
        sp.paramByName(QStringLiteral("XDIFERENCA")).setAsFloat(diferenca);
        sp.execProc();
    }
    double empenho(const char* codie, int doc) {
        return db
            .scalar("select EMPENHO from PENDENCIA where CODIE = ? and DOC = ?",
                    {QLatin1String(codie), doc})
            .toDouble();
    }
    // The screen on an item, shown for real; `acao` works on it.
    void naTela(int familia, const char* codie, int comprado,
                const std::function<void(TfConciliacao&)>& acao) {
        roteiro.on([&](QWidget& janela) {
            auto& t = static_cast<TfConciliacao&>(janela);
            acao(t);
            click(*t.sb_fechar);
        });
        TfConciliacao tela;
        tela.RecebeItem(familia, QLatin1String(codie), QLatin1String(codie), comprado);
        tela.showModal();
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(u',').toStdString();
    }
    static int linha(TfConciliacao& t, int doc) {
        for (int r = 0; r < t.dbgFaltante->rowCount(); ++r)
            if (t.dbgFaltante->cellText(r, 0) == QString::number(doc))
                return r;
        return -1;
    }
    static QString naLista(TfConciliacao& t, int doc, const char* campo) {
        const kovrel::ui::TDBGrid3D& g = *t.dbgFaltante;
        for (int c = 0; c < g.columnCount(); ++c)
            if (g.column(c).fieldName == QLatin1String(campo))
                return g.cellText(linha(t, doc), c);
        return {};
    }
    // A click on the pendency's row, then its popup's `item`.
    static void naPendencia(TfConciliacao& t, int doc, QAction* item) {
        kovrel::ui::TDBGrid3D& g = *t.dbgFaltante;
        const int r = linha(t, doc);
        ASSERT_GE(r, 0) << doc;
        const QPoint ponto = g.visualRect(g.model()->index(r, 0)).center();
        click(*g.viewport(), ponto);
        click(*g.viewport(), ponto, Qt::RightButton);
        ASSERT_TRUE(t.popEmpenhoFaltante->isVisible());
        click(*t.popEmpenhoFaltante, t.popEmpenhoFaltante->actionGeometry(item).center());
    }
    // The new commitment typed over the edit, then "&Ok".
    static void novoEmpenho(QWidget& dialogo, const QString& valor) {
        auto& edicao = *dialogo.findChild<kovrel::ui::TNumEdit*>(QStringLiteral("eNovoEmpenho"));
        click(edicao);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeText(valor);
        click(*dialogo.findChild<QPushButton*>(QStringLiteral("btOk")));
    }

    std::unique_ptr<kovrel::db::Connection> outra;
    kovrel::testing::ModalScript roteiro;
};

} // namespace estoque_amao
