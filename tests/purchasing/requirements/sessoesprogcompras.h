/*
 * Extends TelaProgCompras with a second connection, `outra`, opened on the same database file, and
 * `novoArquivo` gives each fixture instance its own file. The outra* methods write through stored
 * procedures as user 2, standing in for another user acting between the list's read and its save.
 * The grid helpers work by real mouse clicks and the list's popup. Handlers for modal windows are
 * queued on `roteiro` before the click that opens the window, because the window's exec() runs
 * inside that click.
 */
#pragma once

// The requirements list on a database file that a second session
// (`outra`) changes under it, worked by hand: clicks and the popup on the
// list's rows, keys in the dialogs, the real exec() of every modal window.
#include "telaprogcompras.h"

#include "db/storedproc.h"
#include "erpdb/database.h"
#include "purchasing/requirements/dialogs/uDesmembraProgramacaoCompra.h"
#include "support/realdialogs.h"
#include "support/userinput.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

namespace progcompras_sessoes {

using kovrel::testing::click;
using kovrel::testing::clickButton;
using kovrel::testing::clickItem;
using kovrel::testing::clickMenuItem;
using kovrel::testing::ModalScript;
using kovrel::testing::pressKey;
using kovrel::testing::typeText;

// One temporary directory serves the whole process, and the counter numbers the files
// progcompras1.db, progcompras2.db and so on, so no two fixtures share a file.
inline QString novoArquivo() {
    static QTemporaryDir pasta;
    static int n = 0;
    return pasta.filePath(QStringLiteral("progcompras%1.db").arg(++n));
}

// Both texts are matched as substrings of the shown message, not as the whole message.
inline const QString kAlterada =
    QStringLiteral("foi alterada por outro usuário desde que foi lida");
inline const QString kExcluida = QStringLiteral("não existe mais");

class DuasSessoesProgCompras : public TelaProgCompras {
protected:
    // Delegates so that the base fixture and `outra` receive the same path.
    DuasSessoesProgCompras() : DuasSessoesProgCompras(novoArquivo()) {}
    explicit DuasSessoesProgCompras(const QString& Arquivo) : TelaProgCompras(Arquivo) {
        // Writes made through this connection are what the list's own session must detect when it
        // saves.
        outra = kovrel::erpdb::openDatabase(Arquivo);
        config.PermiteDesmembrar = 1;
    }

    // The other session's change dialog writes the row (user 2).
    void outraAltera(qint64 CodProg, const char* Origem, double Qtdade, const QString& Obs) {
        // Also clears both dates and sets LIBERADO to "Não", so after this call the row is always
        // unreleased.
        kovrel::db::StoredProc sp(outra.get(), QStringLiteral("C_ALTERA_PROGCOMPRAS"));
        sp.paramByName(QStringLiteral("XCODPROG")).setAsInteger(CodProg);
        sp.paramByName(QStringLiteral("XORIGEM")).setAsString(QLatin1String(Origem));
        sp.paramByName(QStringLiteral("XQTDADE")).setAsFloat(Qtdade);
        sp.paramByName(QStringLiteral("XDATAGERACAOOC")).clear();
        sp.paramByName(QStringLiteral("XDATALIBERACAO")).clear();
        sp.paramByName(QStringLiteral("XLIBERADO")).setAsString(QStringLiteral("Não"));
        sp.paramByName(QStringLiteral("XOBS")).setAsString(Obs);
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(2);
        sp.execProc();
    }
    // Marks the row as attended by order CodOC, e.g. 950.
    void outraAtende(qint64 CodProg, const char* Origem, qint64 CodOC) {
        kovrel::db::StoredProc sp(outra.get(), QStringLiteral("spAtualizaProgramacaoCompras"));
        sp.paramByName(QStringLiteral("XCODPROG")).setAsInteger(CodProg);
        sp.paramByName(QStringLiteral("XORIGEM")).setAsString(QLatin1String(Origem));
        sp.paramByName(QStringLiteral("XATENDIDOPOR")).setAsInteger(CodOC);
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(2);
        sp.paramByName(QStringLiteral("XTIPOLOGATIVIDADES")).setAsInteger(0);
        sp.execProc();
    }
    // Deletes the row outright; callers expect kExcluida afterwards.
    void outraExclui(qint64 CodProg, const char* Origem) {
        kovrel::db::StoredProc sp(outra.get(), QStringLiteral("C_ELIMINA_PROGCOMPRAS"));
        sp.paramByName(QStringLiteral("XCODPROG")).setAsInteger(CodProg);
        sp.paramByName(QStringLiteral("XORIGEM")).setAsString(QLatin1String(Origem));
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(2);
        sp.paramByName(QStringLiteral("XTIPOLOGATIVIDADES")).setAsInteger(0);
        sp.paramByName(QStringLiteral("XEXCLUIFALTANTES")).setAsInteger(0);
        sp.execProc();
    }

    // A Ctrl+click marks the row (and makes it current); a right click
    // opens the list's popup, whose entry `Entrada` is clicked.
    QPoint noGrid(const char* Chave) {
        kovrel::ui::TDBGrid3D& g = *tela->dbgProgCompras;
        // Looked up by key on each call, since a reread of the list can move rows.
        const int r = linha(QString::fromLatin1(Chave));
        EXPECT_GE(r, 0) << Chave;
        // The click lands at the centre of column 2 of that row.
        return g.visualRect(g.model()->index(r, 2)).center();
    }
    void marcaComClique(const char* Chave) {
        kovrel::ui::TDBGrid3D& g = *tela->dbgProgCompras;
        // The Control modifier keeps earlier marks, so marking E1 and then E5 leaves two rows
        // marked.
        click(*g.viewport(), noGrid(Chave), Qt::LeftButton, Qt::ControlModifier);
        EXPECT_TRUE(g.isMarked(linha(QString::fromLatin1(Chave))));
    }
    void naLinha(const char* Chave, const QString& Entrada) {
        kovrel::ui::TDBGrid3D& g = *tela->dbgProgCompras;
        // Marks the row first, so the popup entry acts on it together with any rows marked
        // earlier.
        marcaComClique(Chave);
        click(*g.viewport(), noGrid(Chave), Qt::RightButton);
        ASSERT_TRUE(tela->popProgCompras->isVisible());
        clickMenuItem(*tela->popProgCompras, Entrada);
    }
    // A part typed in the quantity prompt, added through the split
    // dialog's own popup.
    void parte(TfDesmembraProgramacaoCompra& d, const char* Quantidade) {
        // Registered before the menu click, because the quantity prompt is modal and opens inside
        // it.
        roteiro.on(QStringLiteral("FDesmembramentoProgramacao"), [Quantidade](QWidget& p) {
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeText(QString::fromLatin1(Quantidade));
            clickButton(p, QStringLiteral("Ok"));
        });
        // Any point inside the grid's viewport opens the popup.
        click(*d.sgQuantidade->viewport(), QPoint(40, 10), Qt::RightButton);
        clickMenuItem(*d.popDesmembramento, QStringLiteral("Inserir nova programação"));
    }
    // The message box shown next is read and closed.
    void fechaAviso() {
        // Matches the next modal window whatever its name, and presses its first button.
        roteiro.on([](QWidget& caixa) {
            const auto botoes = caixa.findChildren<QAbstractButton*>();
            ASSERT_FALSE(botoes.isEmpty());
            click(*botoes.first());
        });
    }
    int linhasDoEvento(int Evento) {
        return db.count(QStringLiteral("PROGRAMACAOCOMPRAS"), QStringLiteral("EVENTOGERADOR = ?"),
                        {Evento});
    }

    // The second session; it writes only through the outra* methods.
    std::unique_ptr<kovrel::db::Connection> outra;
    kovrel::testing::RealDialogs reais;
    // Queued handlers for modal windows; its messages accumulate over the whole test.
    ModalScript roteiro;
};

} // namespace progcompras_sessoes
