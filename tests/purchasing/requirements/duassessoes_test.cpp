// The list's dialogs worked by hand (clicks, the popup, keys, the real
// exec()) while a second session changes or deletes the row on the same
// database file.
#include "telaprogcompras.h"

#include "db/storedproc.h"
#include "erpdb/database.h"
#include "purchasing/editor/fOrdemCompra.h"
#include "purchasing/requirements/dialogs/uAltProgCompras.h"
#include "purchasing/requirements/dialogs/uDesmembraProgramacaoCompra.h"
#include "purchasing/requirements/dialogs/uSolicitacaoCompras.h"
#include "stock/search/uPesqItemEstoque.h"
#include "support/realdialogs.h"
#include "support/userinput.h"
#include "ui/numedit.h"
#include "ui_fOrdemCompra.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

using kovrel::testing::click;
using kovrel::testing::clickButton;
using kovrel::testing::clickItem;
using kovrel::testing::clickMenuItem;
using kovrel::testing::ModalScript;
using kovrel::testing::pressKey;
using kovrel::testing::typeText;

// Each fixture gets a new database file, numbered 1, 2, … inside one temporary folder that lasts
// until the program ends. The two sessions of a test therefore share a file, while separate tests
// do not.
QString novoArquivo() {
    static QTemporaryDir pasta;
    static int n = 0;
    return pasta.filePath(QStringLiteral("progcompras%1.db").arg(++n));
}

// These are fragments of the refusal texts; tests check that a message contains one of them rather
// than matching its whole wording.
const QString kAlterada = QStringLiteral("foi alterada por outro usuário desde que foi lida");
const QString kExcluida = QStringLiteral("não existe mais");

class DuasSessoesProgCompras : public TelaProgCompras {
protected:
    // Delegates so that the same file name reaches both the fixture's session and the second
    // connection.
    DuasSessoesProgCompras() : DuasSessoesProgCompras(novoArquivo()) {}
    explicit DuasSessoesProgCompras(const QString& Arquivo) : TelaProgCompras(Arquivo) {
        // outra is a separate connection to the same file, so its writes are changes the list's
        // session did not read.
        outra = kovrel::erpdb::openDatabase(Arquivo);
        // Set for every test of this fixture, so that the split entry of the popup can be used.
        config.PermiteDesmembrar = 1;
    }

    // The other session's change dialog writes the row (user 2).
    void outraAltera(qint64 CodProg, const char* Origem, double Qtdade, const QString& Obs) {
        // Every call also clears both dates, sets LIBERADO to 'Não' and writes as user 2, so the
        // row ends up unreleased whatever it was before.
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
    void outraAtende(qint64 CodProg, const char* Origem, qint64 CodOC) {
        // Ties the row to order CodOC as user 2; the tests then read it back in ATENDIDAPOR, e.g.
        // 950 in the "attended by an order" case.
        kovrel::db::StoredProc sp(outra.get(), QStringLiteral("spAtualizaProgramacaoCompras"));
        sp.paramByName(QStringLiteral("XCODPROG")).setAsInteger(CodProg);
        sp.paramByName(QStringLiteral("XORIGEM")).setAsString(QLatin1String(Origem));
        sp.paramByName(QStringLiteral("XATENDIDOPOR")).setAsInteger(CodOC);
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(2);
        sp.paramByName(QStringLiteral("XTIPOLOGATIVIDADES")).setAsInteger(0);
        sp.execProc();
    }
    void outraExclui(qint64 CodProg, const char* Origem) {
        // After this call the list still shows the row it read earlier, which is the stale state
        // that the refusal tests need.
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
        // Aims at the centre of column 2 of the row holding Chave; a missing key fails the test
        // without stopping it.
        kovrel::ui::TDBGrid3D& g = *tela->dbgProgCompras;
        const int r = linha(QString::fromLatin1(Chave));
        EXPECT_GE(r, 0) << Chave;
        return g.visualRect(g.model()->index(r, 2)).center();
    }
    void marcaComClique(const char* Chave) {
        kovrel::ui::TDBGrid3D& g = *tela->dbgProgCompras;
        // Ctrl keeps earlier marks, so two calls leave two rows marked; the release and order
        // tests rely on this.
        click(*g.viewport(), noGrid(Chave), Qt::LeftButton, Qt::ControlModifier);
        EXPECT_TRUE(g.isMarked(linha(QString::fromLatin1(Chave))));
    }
    void naLinha(const char* Chave, const QString& Entrada) {
        // The row is marked before the right click, so the popup action applies to it together
        // with any rows marked earlier. The ASSERT returns from this helper only, and the test
        // goes on.
        kovrel::ui::TDBGrid3D& g = *tela->dbgProgCompras;
        marcaComClique(Chave);
        click(*g.viewport(), noGrid(Chave), Qt::RightButton);
        ASSERT_TRUE(tela->popProgCompras->isVisible());
        clickMenuItem(*tela->popProgCompras, Entrada);
    }
    // A part typed in the quantity prompt, added through the split
    // dialog's own popup.
    void parte(TfDesmembraProgramacaoCompra& d, const char* Quantidade) {
        // The handler is registered before the popup entry is clicked, because that click opens
        // the quantity prompt modally. Ctrl+A selects the prompt's current text so that the typed
        // quantity replaces it.
        roteiro.on(QStringLiteral("FDesmembramentoProgramacao"), [Quantidade](QWidget& p) {
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeText(QString::fromLatin1(Quantidade));
            clickButton(p, QStringLiteral("Ok"));
        });
        // A right click inside the quantity grid's viewport opens the split dialog's popup.
        click(*d.sgQuantidade->viewport(), QPoint(40, 10), Qt::RightButton);
        clickMenuItem(*d.popDesmembramento, QStringLiteral("Inserir nova programação"));
    }
    // The message box shown next is read and closed.
    void fechaAviso() {
        // Registered without a window name; the handler presses the first button it finds in the
        // window it is given.
        roteiro.on([](QWidget& caixa) {
            const auto botoes = caixa.findChildren<QAbstractButton*>();
            ASSERT_FALSE(botoes.isEmpty());
            click(*botoes.first());
        });
    }
    int linhasDoEvento(int Evento) {
        // Counts the rows of one generating event, e.g. 500 for the rows built from sales order
        // 500 in the split test.
        return db.count(QStringLiteral("PROGRAMACAOCOMPRAS"), QStringLiteral("EVENTOGERADOR = ?"),
                        {Evento});
    }

    std::unique_ptr<kovrel::db::Connection> outra;
    kovrel::testing::RealDialogs reais;
    // After each action the tests check that every queued handler was used (remaining() is 0) and
    // that no window arrived without one (unexpected() is empty).
    ModalScript roteiro;
};

// Row E1 (CH-1, 5, sales order 500) split into 2 + 3 while the other
// session has changed it, deleted it, or left it alone.
TEST_F(DuasSessoesProgCompras, ASplitOfARowChangedOrDeletedMeanwhileWritesNothing) {
    // The other session acts while the split dialog is open and after the dialog has shown the
    // quantity it read (5,00), so the list's copy is stale when Salvar writes.
    struct Caso {
        const char* nome;
        std::function<void()> outraSessao;
        QString recusa; // empty: the split goes through
        int linhasDepois;
        double quantidadeDepois; // of row 1, when it remains
    };
    // A changed quantity and a deletion are refused. A change to the note alone lets the split go
    // through, and the parts then carry the other session's note.
    const QList<Caso> casos{
        {"quantity raised", [this] { outraAltera(1, "ESTOQUE", 8, QStringLiteral("Urgente")); },
         kAlterada, 1, 8},
        {"deleted", [this] { outraExclui(1, "ESTOQUE"); }, kExcluida, 0, 0},
        {"note changed only", [this] { outraAltera(1, "ESTOQUE", 5, QStringLiteral("Outra")); },
         QString(), 2, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case rebuilds row 1 of event 500 from scratch, because the previous case changed,
        // deleted or split it.
        db.exec(QStringLiteral("delete from PROGRAMACAOCOMPRAS where EVENTOGERADOR = 500; "
                               "insert into PROGRAMACAOCOMPRAS (CODPROG, CODEMPRESA, CODFAMILIA, "
                               "CODIE, QTDADE, DATA, EVENTOGERADOR, TIPODOC, LIBERADO, OBS) "
                               "values (1, 1, 10, 'CH-1', 5, date('now'), 500, 'P', 'Não', "
                               "'Urgente')"));
        abre();
        // Messages from earlier cases remain in roteiro, so only those after this index belong to
        // the current case.
        const qsizetype avisosAntes = roteiro.messages().size();
        bool ficouAberto = false;
        // Registered before the popup click that opens the split dialog; the whole split runs
        // inside this handler while the dialog is modal.
        roteiro.on(QStringLiteral("fDesmembraProgramacaoCompra"), [&](QWidget& janela) {
            auto& d = static_cast<TfDesmembraProgramacaoCompra&>(janela);
            // The dialog shows the quantity with a comma as the decimal separator.
            EXPECT_EQ(d.neqtdade->text(), QStringLiteral("5,00"));
            c.outraSessao();
            parte(d, "2");
            parte(d, "3");
            // On a refusal the message box appears during Salvar, so its closer is queued just
            // before that click.
            if (!c.recusa.isEmpty())
                fechaAviso();
            clickButton(d, QStringLiteral("Salvar"));
            // A refused save leaves the dialog visible; Cancelar then ends its modal loop.
            ficouAberto = d.isVisible();
            if (ficouAberto)
                clickButton(d, QStringLiteral("Cancelar"));
        });
        naLinha("E1", QStringLiteral("Desmembrar Programação..."));
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(u',').toStdString();
        const QStringList avisos = roteiro.messages().mid(avisosAntes);
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
            // On success row 1 is replaced by its two parts, so no row with CODPROG 1 remains.
            EXPECT_EQ(db.count(QStringLiteral("PROGRAMACAOCOMPRAS"), QStringLiteral("CODPROG = 1")),
                      0);
            EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(QTDADE || '/' || OBS, ' ') "
                                               "from PROGRAMACAOCOMPRAS where EVENTOGERADOR = 500"))
                          .toString(),
                      QStringLiteral("2/Outra 3/Outra"));
        } else {
            EXPECT_TRUE(ficouAberto);
            ASSERT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
            EXPECT_TRUE(avisos.first().contains(c.recusa)) << avisos.first().toStdString();
            // After a deletion there is no row 1 whose quantity could be checked.
            if (c.linhasDepois > 0) {
                EXPECT_EQ(db.scalar(QStringLiteral(
                                        "select QTDADE from PROGRAMACAOCOMPRAS where CODPROG = 1"))
                              .toDouble(),
                          c.quantidadeDepois);
            }
        }
        // Event 500 keeps 1 row when a change is refused, has 0 after the deletion and has 2 after
        // a split.
        EXPECT_EQ(linhasDoEvento(500), c.linhasDepois);
        EXPECT_FALSE(dmDados->EmTransacao());
        // The list is closed so that the next case's abre reads the rebuilt row.
        fecha();
    }
}

// "&Alterar" on a row the other session changed, attended or deleted
// after the list read it: the typed quantity is refused and the other
// session's values stay; rows left alone are written.
TEST_F(DuasSessoesProgCompras, AChangeOfARowChangedMeanwhileIsRefused) {
    // The other session acts after the change dialog is open, so the 9 typed there is checked
    // against data that is already stale. Each refused case expects the row to hold exactly what
    // the other session left in it.
    struct Caso {
        const char* nome;
        const char* chave;
        std::function<void()> outraSessao;
        QString recusa;       // empty: written
        const char* guardado; // QTDADE/OBS/ATENDIDAPOR/LIBERADO/DATALIBERACAO of the row after
    };
    // E2 is expected to keep this release date after its change.
    const QString liberadaEm = d(-5).toString(Qt::ISODate);
    const QList<Caso> casos{
        {"quantity raised", "E1",
         [this] { outraAltera(1, "ESTOQUE", 8, QStringLiteral("Urgente")); }, kAlterada,
         "8/Urgente//Não/"},
        {"note changed", "E1", [this] { outraAltera(1, "ESTOQUE", 5, QStringLiteral("Outra")); },
         kAlterada, "5/Outra//Não/"},
        {"attended by an order", "E1", [this] { outraAtende(1, "ESTOQUE", 950); }, kAlterada,
         "5/Urgente/950/Não/"},
        {"deleted", "E1", [this] { outraExclui(1, "ESTOQUE"); }, kExcluida, ""},
        {"released row left alone", "E2", [] {}, QString(), ""},
        {"service row left alone", "S1", [] {}, QString(), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Row 1 is recreated with DATAGERACAOOC set, which every outraAltera call clears.
        db.exec(QStringLiteral("delete from PROGRAMACAOCOMPRAS where CODPROG = 1; "
                               "insert into PROGRAMACAOCOMPRAS (CODPROG, CODEMPRESA, CODFAMILIA, "
                               "CODIE, QTDADE, DATA, EVENTOGERADOR, TIPODOC, LIBERADO, "
                               "DATAGERACAOOC, OBS) values (1, 1, 10, 'CH-1', 5, '%1', 500, 'P', "
                               "'Não', '%2', 'Urgente')")
                    .arg(d(-10).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
                         d(-1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")));
        abre();
        const qsizetype avisosAntes = roteiro.messages().size();
        // The change dialog is answered by hand: click the quantity field, select all of it, type
        // 9 and press Ok.
        roteiro.on(QStringLiteral("fAltProgCompras"), [&](QWidget& janela) {
            auto& a = static_cast<TfAltProgCompras&>(janela);
            c.outraSessao();
            click(*a.neQtdade);
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeText(QStringLiteral("9"));
            clickButton(a, QStringLiteral("Ok"));
        });
        // The refusal box appears after Ok, so its closer is queued before the popup click that
        // starts the whole sequence.
        if (!c.recusa.isEmpty())
            fechaAviso();
        naLinha(c.chave, QStringLiteral("Alterar"));
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(u',').toStdString();
        const QStringList avisos = roteiro.messages().mid(avisosAntes);
        // Keys starting with S are service rows, kept in the other table; the digits after the
        // letter give CODPROG, e.g. S1 gives 1.
        const char* tabela = c.chave[0] == 'S' ? "PROGCOMPRASSERVICO" : "PROGRAMACAOCOMPRAS";
        // The coalesces keep every slash in place, so an attended row reads 5/Urgente/950/Não/ and
        // a deleted row gives an empty string.
        const QString guardado =
            db.scalar(QStringLiteral("select QTDADE || '/' || coalesce(OBS, '') || '/' || "
                                     "coalesce(ATENDIDAPOR, '') || '/' || LIBERADO || '/' || "
                                     "coalesce(substr(DATALIBERACAO, 1, 10), '') from %1 "
                                     "where CODPROG = ?")
                          .arg(QLatin1String(tabela)),
                      {QString::fromLatin1(c.chave + 1).toInt()})
                .toString();
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
            EXPECT_TRUE(guardado.startsWith(QStringLiteral("9/"))) << guardado.toStdString();
            // A row released before keeps its release date.
            if (c.chave == QLatin1String("E2")) {
                // E2 keeps LIBERADO 'Sim' and its earlier release date while its quantity becomes
                // 9.
                EXPECT_EQ(guardado, QStringLiteral("9///Sim/") + liberadaEm);
            }
        } else {
            ASSERT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
            EXPECT_TRUE(avisos.first().contains(c.recusa)) << avisos.first().toStdString();
            EXPECT_EQ(guardado, QString::fromUtf8(c.guardado));
        }
        EXPECT_FALSE(dmDados->EmTransacao());
        fecha();
    }
}

// "Li&berar Compra" on two marked rows, one of which the other session
// changed after the list read it: nothing is released and the other
// session's quantity and note stay.
TEST_F(DuasSessoesProgCompras, AReleaseOfARowChangedMeanwhileReleasesNothing) {
    // The change is made after abre, so the list holds the old E5. E1 is marked first and E5
    // through the popup, so the release covers both rows.
    abre();
    outraAltera(5, "ESTOQUE", 12, QStringLiteral("Reposição maior"));
    marcaComClique("E1");
    // Queued before the release, for the refusal that the release shows.
    fechaAviso();
    naLinha("E5", QStringLiteral("Liberar Compra"));
    EXPECT_EQ(roteiro.remaining(), 0);
    ASSERT_EQ(roteiro.messages().size(), 1) << roteiro.messages().join(u'|').toStdString();
    EXPECT_TRUE(roteiro.messages().first().contains(kAlterada))
        << roteiro.messages().first().toStdString();
    // Row 1 stays unreleased even though only row 5 changed, so one stale row stops the release of
    // every marked row.
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(CODPROG || '=' || QTDADE || '/' || "
                                       "LIBERADO || '/' || coalesce(OBS, ''), ' ') from (select "
                                       "* from PROGRAMACAOCOMPRAS where CODPROG in (1, 5) "
                                       "order by CODPROG)"))
                  .toString(),
              QStringLiteral("1=5/Não/Urgente 5=12/Não/Reposição maior"));
    EXPECT_FALSE(dmDados->EmTransacao());

    // Read afresh, both are released.
    tela->rbCodigoClick();
    tela->dbgProgCompras->clearMarks();
    marcaComClique("E1");
    naLinha("E5", QStringLiteral("Liberar Compra"));
    EXPECT_EQ(db.count(QStringLiteral("PROGRAMACAOCOMPRAS"),
                       QStringLiteral("CODPROG in (1, 5) and LIBERADO = 'Sim'")),
              2);
    // The release keeps the other session's quantity of 12.
    EXPECT_EQ(db.scalar(QStringLiteral("select QTDADE from PROGRAMACAOCOMPRAS where CODPROG = 5"))
                  .toDouble(),
              12);
}

// A request by hand for an item that the company stops carrying while the
// dialog is open: the insert refuses it and writes nothing.
TEST_F(DuasSessoesProgCompras, ARequestForAnItemDroppedMeanwhileWritesNothing) {
    // Links both families to company 1, so the stock search lists family 20 and its item TI-1.
    db.rows("FAMILIAIE", {"CODFAMILIA", "CODIGO", "DESCRICAO"},
            {{10, "CH", "Chapas"}, {20, "TI", "Tintas"}});
    db.rows("FAMILIAEMPRESAIE", {"CODEMPRESA", "CODFAMILIA"}, {{1, 10}, {1, 20}});
    db.exec(QStringLiteral("update IE set STATUS = 'N'"));
    abre();
    const int antes = db.count(QStringLiteral("PROGRAMACAOCOMPRAS"));
    // Picks a row by the text of a column instead of by position; when no row matches, the test
    // fails without stopping and nothing is clicked.
    const auto naGrade = [](kovrel::ui::TDBGrid3D& g, const char* campo, const char* valor) {
        for (int r = 0; r < g.rowCount(); ++r)
            if (kovrel::ui::TDBGrid3D::RowView(g, r).text(QString::fromLatin1(campo)) ==
                QLatin1String(valor)) {
                clickItem(g, g.model()->index(r, 0));
                return;
            }
        ADD_FAILURE() << valor;
    };
    // The search's handler is queued from inside the request dialog's handler, just before the
    // btPesq click that opens the search.
    roteiro.on(QStringLiteral("fSolicitacaoCompras"), [&](QWidget& janela) {
        auto& s = static_cast<TfSolicitacaoCompras&>(janela);
        roteiro.on(QStringLiteral("fPesqItemEstoque"), [&](QWidget& p) {
            auto& pesquisa = static_cast<TfPesqItemEstoque&>(p);
            naGrade(*pesquisa.dbgFamilias, "CODFAMILIA", "20");
            naGrade(*pesquisa.dbgItensEstoque, "CODIE", "TI-1");
            clickButton(p, QStringLiteral("Ok"));
        });
        click(*s.btPesq);
        EXPECT_EQ(s.eCodigo->text(), QStringLiteral("TI-1"));
        // After the item has been chosen, the other session removes it from company 1, so the
        // dialog holds an item its company no longer carries.
        outra->executeScript(
            QStringLiteral("delete from EMPRESAIE where CODEMPRESA = 1 and CODIE = 'TI-1'"));
        click(*s.neQtdade);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral("25"));
        fechaAviso(); // the notice of a failure
        fechaAviso(); // the refusal
        clickButton(s, QStringLiteral("OK"));
    });
    click(*tela->sbNovo);
    EXPECT_EQ(roteiro.remaining(), 0);
    EXPECT_TRUE(roteiro.unexpected().isEmpty()) << roteiro.unexpected().join(u',').toStdString();
    // The refusal names the item as not registered, in whichever message box shows it.
    EXPECT_TRUE(roteiro.messages().join(u'|').contains(QStringLiteral("Item não cadastrado")))
        << roteiro.messages().join(u'|').toStdString();
    EXPECT_EQ(db.count(QStringLiteral("PROGRAMACAOCOMPRAS")), antes);
    EXPECT_FALSE(dmDados->EmTransacao());
}

// An order generated from rows the other session changed or attended
// after the list read them: refused before any line is prepared. The
// price consultation refuses a changed quantity the same way.
TEST_F(DuasSessoesProgCompras, AnOrderOrConsultationFromRowsChangedMeanwhilePreparesNothing) {
    // Replaces the supplier search with a function that always answers supplier 501.
    progcompras::DefinePesquisaFornecedor([] { return std::optional<qint64>(501); });
    struct Caso {
        const char* nome;
        std::function<void()> outraSessao;
    };
    const QList<Caso> casos{
        {"quantity raised", [this] { outraAltera(5, "ESTOQUE", 12, QString()); }},
        {"attended by another order", [this] { outraAtende(5, "ESTOQUE", 950); }},
    };
    bool abriuEditor = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Before each case row 5 is reset to quantity 4, unattended and without a note, because
        // the previous case changed it from the other session.
        db.exec(QStringLiteral("update PROGRAMACAOCOMPRAS set QTDADE = 4, ATENDIDAPOR = null, "
                               "OBS = null where CODPROG = 5"));
        abre();
        const qsizetype avisosAntes = roteiro.messages().size();
        // The change is made after abre, so the list's copy of E5 is stale.
        c.outraSessao();
        marcaComClique("E1");
        // The cost-centre selector is answered with "none"; remaining() being 0 shows that it
        // opened in each case.
        roteiro.on(QStringLiteral("fSelecionaCentroCustos"), [](QWidget& seletor) {
            click(*seletor.findChild<QCheckBox*>(QStringLiteral("cbNenhum")));
            click(*seletor.findChild<QPushButton*>(QStringLiteral("bInserir")));
        });
        // The next window: the refusal, or the editor (then closed by
        // its "&Fechar").
        roteiro.on([&abriuEditor](QWidget& janela) {
            if (janela.objectName() != u"fOrdemCompra") {
                click(*janela.findChildren<QAbstractButton*>().value(0));
                return;
            }
            abriuEditor = true;
            // If Fechar leaves the editor visible, done(mrCancel) ends its modal loop so the test
            // can continue.
            click(*static_cast<TfOrdemCompra&>(janela).ui().sbFechar);
            if (janela.isVisible())
                static_cast<QDialog&>(janela).done(kovrel::ui::mrCancel);
        });
        naLinha("E5", QStringLiteral("Gerar Ordem de Compras..."));
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(u',').toStdString();
        const QStringList avisos = roteiro.messages().mid(avisosAntes);
        // Each case expects exactly one refusal, no editor, no lines in TEMP_ITENSOC, and both
        // rows still marked.
        ASSERT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
        EXPECT_TRUE(avisos.first().contains(kAlterada)) << avisos.first().toStdString();
        EXPECT_FALSE(abriuEditor);
        EXPECT_EQ(db.count(QStringLiteral("TEMP_ITENSOC")), 0);
        EXPECT_EQ(tela->dbgProgCompras->markedCount(), 2);
        EXPECT_FALSE(dmDados->EmTransacao());
        fecha();
    }

    // The consultation, on the list read before the other session's change.
    abre();
    outraAltera(5, "ESTOQUE", 6, QString());
    const qsizetype avisosAntes = roteiro.messages().size();
    marcaComClique("E1");
    // Queued before the popup, for the refusal that the consultation shows.
    fechaAviso();
    naLinha("E5", QStringLiteral("Gerar Consulta de Preços..."));
    EXPECT_EQ(roteiro.remaining(), 0);
    const QStringList avisos = roteiro.messages().mid(avisosAntes);
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
    EXPECT_TRUE(avisos.first().contains(kAlterada)) << avisos.first().toStdString();
    // Nothing was put into the consultation's item table.
    EXPECT_EQ(db.count(QStringLiteral("TEMP_ITENSCOTAR")), 0);
    EXPECT_FALSE(dmDados->EmTransacao());
}

} // namespace
