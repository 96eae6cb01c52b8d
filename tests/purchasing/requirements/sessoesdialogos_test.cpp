// The split and change dialogs of the list while a second session changes
// or deletes their row on the same database file.
#include "sessoesprogcompras.h"

#include "purchasing/requirements/dialogs/uAltProgCompras.h"
#include "ui/numedit.h"

#include <functional>

namespace {

using namespace progcompras_sessoes;

// Row E1 (CH-1, 5, sales order 500) split into 2 + 3 while the other
// session has changed it, deleted it, or left it alone.
TEST_F(DuasSessoesProgCompras, ASplitOfARowChangedOrDeletedMeanwhileWritesNothing) {
    // One scenario of the split: the other session's action, the expected refusal, the rows left
    // for sales order 500, and row 1's quantity.
    struct Caso {
        const char* nome;
        std::function<void()> outraSessao;
        QString recusa; // empty: the split goes through
        int linhasDepois;
        double quantidadeDepois; // of row 1, when it remains
    };
    // Traced cases: quantity raised to 8 is refused with kAlterada, leaving one row of 8. Deleted
    // is refused with kExcluida, leaving no rows. A note-only change keeps quantity 5, so the
    // split goes through and both new rows carry the note "Outra".
    const QList<Caso> casos{
        {"quantity raised", [this] { outraAltera(1, "ESTOQUE", 8, QStringLiteral("Urgente")); },
         kAlterada, 1, 8},
        {"deleted", [this] { outraExclui(1, "ESTOQUE"); }, kExcluida, 0, 0},
        {"note changed only", [this] { outraAltera(1, "ESTOQUE", 5, QStringLiteral("Outra")); },
         QString(), 2, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Reset on every pass, so that a split or deletion from the previous case does not carry
        // over.
        db.exec(QStringLiteral("delete from PROGRAMACAOCOMPRAS where EVENTOGERADOR = 500; "
                               "insert into PROGRAMACAOCOMPRAS (CODPROG, CODEMPRESA, CODFAMILIA, "
                               "CODIE, QTDADE, DATA, EVENTOGERADOR, TIPODOC, LIBERADO, OBS) "
                               "values (1, 1, 10, 'CH-1', 5, date('now'), 500, 'P', 'Não', "
                               "'Urgente')"));
        // The list reads row 1 here, before the other session acts.
        abre();
        // Messages accumulate across cases; only the ones after this index belong to this case.
        const qsizetype avisosAntes = roteiro.messages().size();
        bool ficouAberto = false;
        roteiro.on(QStringLiteral("fDesmembraProgramacaoCompra"), [&](QWidget& janela) {
            auto& d = static_cast<TfDesmembraProgramacaoCompra&>(janela);
            EXPECT_EQ(d.neqtdade->text(), QStringLiteral("5,00"));
            // Runs after the dialog has shown the quantity it read (5), so the change falls
            // between that read and the save.
            c.outraSessao();
            parte(d, "2");
            parte(d, "3");
            // Queued before Salvar, so the refusal box that the save raises gets closed.
            if (!c.recusa.isEmpty())
                fechaAviso();
            clickButton(d, QStringLiteral("Salvar"));
            // A refused save leaves the dialog open, so Cancelar is needed for its exec() to
            // return.
            ficouAberto = d.isVisible();
            if (ficouAberto)
                clickButton(d, QStringLiteral("Cancelar"));
        });
        // Opens the dialog; the handler above runs inside this call.
        naLinha("E1", QStringLiteral("Desmembrar Programação..."));
        // Zero means every queued handler was used, including the ones for the quantity prompts.
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(u',').toStdString();
        const QStringList avisos = roteiro.messages().mid(avisosAntes);
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
            // An accepted split removes row 1 and writes the parts as new rows.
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
            // Row 1 can be read only when it remains; in the deleted case there is none.
            if (c.linhasDepois > 0) {
                EXPECT_EQ(db.scalar(QStringLiteral(
                                        "select QTDADE from PROGRAMACAOCOMPRAS where CODPROG = 1"))
                              .toDouble(),
                          c.quantidadeDepois);
            }
        }
        // Expects 2 after an accepted split, 1 after a refused change, and 0 after a deletion.
        EXPECT_EQ(linhasDoEvento(500), c.linhasDepois);
        EXPECT_FALSE(dmDados->EmTransacao());
        fecha();
    }
}

// "&Alterar" on a row the other session changed, attended or deleted
// after the list read it: the typed quantity is refused and the other
// session's values stay; rows left alone are written.
TEST_F(DuasSessoesProgCompras, AChangeOfARowChangedMeanwhileIsRefused) {
    // The row key names the table and the CODPROG; `guardado` is the expected text of the query
    // below.
    struct Caso {
        const char* nome;
        const char* chave;
        std::function<void()> outraSessao;
        QString recusa;       // empty: written
        const char* guardado; // QTDADE/OBS/ATENDIDAPOR/LIBERADO/DATALIBERACAO of the row after
    };
    // E2's expected release date, compared as YYYY-MM-DD against the first ten characters of
    // DATALIBERACAO.
    const QString liberadaEm = d(-5).toString(Qt::ISODate);
    // Unlike in the split, a change to the note alone is refused here. Every E1 case keeps the
    // other session's values, e.g. attended keeps 5, Urgente and 950.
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
        // Row 1 is rebuilt each pass with DATA ten days back and DATAGERACAOOC yesterday, so
        // earlier cases leave no trace.
        db.exec(QStringLiteral("delete from PROGRAMACAOCOMPRAS where CODPROG = 1; "
                               "insert into PROGRAMACAOCOMPRAS (CODPROG, CODEMPRESA, CODFAMILIA, "
                               "CODIE, QTDADE, DATA, EVENTOGERADOR, TIPODOC, LIBERADO, "
                               "DATAGERACAOOC, OBS) values (1, 1, 10, 'CH-1', 5, '%1', 500, 'P', "
                               "'Não', '%2', 'Urgente')")
                    .arg(d(-10).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
                         d(-1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")));
        abre();
        const qsizetype avisosAntes = roteiro.messages().size();
        roteiro.on(QStringLiteral("fAltProgCompras"), [&](QWidget& janela) {
            auto& a = static_cast<TfAltProgCompras&>(janela);
            // Acts after the dialog has read the row and before Ok, so the typed 9 meets the
            // changed row.
            c.outraSessao();
            click(*a.neQtdade);
            // Ctrl+A selects the shown quantity, so typing replaces it instead of appending.
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeText(QStringLiteral("9"));
            clickButton(a, QStringLiteral("Ok"));
        });
        // Queued before naLinha, because the refusal appears inside the menu action after the
        // dialog closes.
        if (!c.recusa.isEmpty())
            fechaAviso();
        naLinha(c.chave, QStringLiteral("Alterar"));
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(u',').toStdString();
        const QStringList avisos = roteiro.messages().mid(avisosAntes);
        // An 'S' key reads the service table; the digits after the letter are the CODPROG, e.g.
        // "S1" gives 1 and "E2" gives 2.
        const char* tabela = c.chave[0] == 'S' ? "PROGCOMPRASSERVICO" : "PROGRAMACAOCOMPRAS";
        // Five columns joined by '/', with nulls as empty text and the release date cut to 10
        // characters, e.g. "5/Urgente/950/Não/".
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
            // The typed quantity was written.
            EXPECT_TRUE(guardado.startsWith(QStringLiteral("9/"))) << guardado.toStdString();
            // A row released before keeps its release date.
            if (c.chave == QLatin1String("E2")) {
                EXPECT_EQ(guardado, QStringLiteral("9///Sim/") + liberadaEm);
            }
        } else {
            ASSERT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
            EXPECT_TRUE(avisos.first().contains(c.recusa)) << avisos.first().toStdString();
            // The other session's values stayed as it left them.
            EXPECT_EQ(guardado, QString::fromUtf8(c.guardado));
        }
        EXPECT_FALSE(dmDados->EmTransacao());
        fecha();
    }
}

} // namespace
