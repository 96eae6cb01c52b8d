/*
 * Tests how AlteraProgramacao and the TfAltProgCompras dialog change requirement row 7 of the
 * fixture. It covers three refusals that show a single message, a quantity below the calculated
 * one that is refused, an OK that writes the edited fields, and the length cap on the observation
 * field. The Altera fixture opens a query, `lista`, over PROGRAMACAOCOMPRAS and hands it to
 * AlteraProgramacao. The modal dialog is driven by scripted answers queued on `dialogos` before
 * each call. Cases that change rows close and reopen `lista` so the query sees the new data.
 */
#include "dialogosfixture.h"

#include "db/query.h"
#include "purchasing/requirements/dialogs/uAltProgCompras.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using kovrel::ui::mrNone;

namespace {

// The list query is bound to the fixture's connection. The same dialog object is reused by every
// call in a test.
class Altera : public DialogosFixture {
protected:
    Altera() : lista(&db.connection()) {
        // The default SQL lists every row ordered by CODPROG. With only fixture row 7 present, an
        // opened list stands on row 7.
        lista.setSql(QStringLiteral(
            "select CODPROG, 'ESTOQUE' as ORIGEM, CODIE as CODIGO, DATA, EVENTOGERADOR, QTDADE, "
            "DATAGERACAOOC, LIBERADO, DATALIBERACAO, OBS, ATENDIDAPOR from PROGRAMACAOCOMPRAS "
            "order by CODPROG"));
    }
    // Reads back the five fields the dialog can change for row 7, in the order the cases' `depois`
    // lists use. value(0) takes the single row.
    QVariantList linha7() {
        return db
            .select("select QTDADE, DATAGERACAOOC, LIBERADO, DATALIBERACAO, OBS "
                    "from PROGRAMACAOCOMPRAS where CODPROG = 7")
            .value(0);
    }
    kovrel::db::Query lista;
    TfAltProgCompras dialogo;
};

TEST_F(Altera, RecusasOitoANoveEDezNaoMostramODialogo) {
    struct Caso {
        const char* nome;
        const char* where; // rows kept in the list
        int marcadas;
        int numero;
        QString texto;
    };
    // Row 8 has ATENDIDAPOR set, so it is the row kept for the "atendida" case.
    db.exec("insert into PROGRAMACAOCOMPRAS (CODPROG, CODEMPRESA, CODFAMILIA, CODIE, QTDADE, "
            "ATENDIDAPOR) values (8, 1, 10, 'CH-2', 4, 1303)");
    // A where of "CODPROG < 0" leaves the list empty. "nada marcado" passes 0 as the marked count.
    const QList<Caso> casos{
        {"lista vazia", "CODPROG < 0", 1, 8, "Não existem registros para serem alterados."},
        {"nada marcado", "CODPROG = 7", 0, 9,
         "Nenhuma programação foi selecionada para alteração."},
        {"atendida", "CODPROG = 8", 1, 10,
         "A programação de compras selecionada já está sendo atendida por uma OC.\rNão pode "
         "ser alterada."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared so that shown() holds only this case's entries.
        dialogos.clear();
        // The query is closed before its SQL is replaced and then reopened, so it holds only the
        // rows the case keeps.
        lista.close();
        lista.setSql(QStringLiteral("select CODPROG, 'ESTOQUE' as ORIGEM, CODIE as CODIGO, "
                                    "QTDADE, ATENDIDAPOR from PROGRAMACAOCOMPRAS where ") +
                     QString::fromLatin1(c.where));
        lista.open();
        EXPECT_FALSE(AlteraProgramacao(dialogo, lista, c.marcadas));
        // A single Message entry means the refusal came without any modal dialog being scripted or
        // shown.
        ASSERT_EQ(dialogos.shown().size(), 1);
        EXPECT_EQ(dialogos.shown().at(0).kind, kovrel::ui::ScriptedDialogs::Shown::Message);
        EXPECT_EQ(dialogos.shown().at(0).caption, "FenkWin");
        EXPECT_EQ(dialogos.shown().at(0).text, c.texto);
    }
}

// 29.99 is just under row 7's 30. OK is refused with a message quoting 30,00 and the dialog stays
// at mrNone. Cancel then closes it, AlteraProgramacao returns false, and QTDADE is still 30.
TEST_F(Altera, QuantidadeAbaixoDaCalculadaERecusadaENadaEGravado) {
    lista.open();
    dialogos.answerModal([](QDialog& d) {
        auto& a = dynamic_cast<TfAltProgCompras&>(d);
        a.neQtdade->setValue(29.99);
        a.btOk->click(); // refused: the dialog stays
        EXPECT_EQ(a.result(), mrNone);
        a.btCancelar->click();
        return mrNone;
    });
    EXPECT_FALSE(AlteraProgramacao(dialogo, lista, 1));
    EXPECT_EQ(mensagens(),
              QStringList{"A quantidade não pode ser alterada para menor do que o calculado como "
                          "necessário (30,00)."});
    EXPECT_EQ(titulos(), QStringList{"Atenção"});
    EXPECT_DOUBLE_EQ(linha7().at(0).toDouble(), 30);
}

TEST_F(Altera, OkGravaQuantidadeDataLiberacaoEObservacao) {
    // Today's date in the text form the database returns. It is expected in DATALIBERACAO only
    // when the release is switched on now.
    const QString hoje = QDate::currentDate().toString("yyyy-MM-dd 00:00:00");
    struct Caso {
        const char* nome;
        const char* liberadoAntes; // the row's LIBERADO before the change
        bool marcar;               // "Liberado para Compra" on OK
        bool limpaData;            // the order date emptied
        QVariantList depois;       // QTDADE, DATAGERACAOOC, LIBERADO, DATALIBERACAO, OBS
    };
    // Keeping the release keeps the old release date. Switching it from Não to Sim stamps today.
    // Unchecking it writes a null date. An emptied order date is written as null.
    const QList<Caso> casos{
        {"continua liberada",
         "Sim",
         true,
         false,
         {45.5, "2024-03-20 00:00:00", "Sim", "2024-03-02 00:00:00", "Nova obs"}},
        {"liberada agora", "Não", true, true, {45.5, QVariant(), "Sim", hoje, "Nova obs"}},
        {"desliberada",
         "Sim",
         false,
         false,
         {45.5, "2024-03-20 00:00:00", "Não", QVariant(), "Nova obs"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Row 7 is reset before each case because the previous case's OK wrote to it.
        db.exec(QStringLiteral("update PROGRAMACAOCOMPRAS set QTDADE = 30, LIBERADO = '%1', "
                               "DATALIBERACAO = '2024-03-02 00:00:00', OBS = 'Urgente', "
                               "DATAGERACAOOC = '2024-03-10 00:00:00' "
                               "where CODPROG = 7")
                    .arg(QString::fromUtf8(c.liberadoAntes)));
        // Reopened so the dialog loads the values just reset.
        lista.close();
        lista.open();
        dialogos.answerModal([&c](QDialog& d) {
            auto& a = dynamic_cast<TfAltProgCompras&>(d);
            // Filled from the row.
            EXPECT_EQ(a.eCodIE->text(), "CH-1");
            // Dates are shown as dd/MM/yyyy.
            EXPECT_EQ(a.eData->text(), "01/03/2024");
            EXPECT_EQ(a.eEvento->text(), "5001");
            EXPECT_DOUBLE_EQ(a.neQtdade->value(), 30);
            EXPECT_EQ(a.deDataGeracaoOC->date(), QDate(2024, 3, 10));
            const bool liberado = QString::fromUtf8(c.liberadoAntes) == u"Sim";
            EXPECT_EQ(a.ckLiberado->isChecked(), liberado);
            // The release date field is filled only when the row is released.
            EXPECT_EQ(a.eDataLiberacao->text(), liberado ? "02/03/2024" : "");
            EXPECT_EQ(a.mmOBS->toPlainText(), "Urgente");
            a.neQtdade->setValue(45.5);
            if (c.limpaData)
                a.deDataGeracaoOC->clear();
            else
                a.deDataGeracaoOC->setDate(QDate(2024, 3, 20));
            a.ckLiberado->setChecked(c.marcar);
            a.mmOBS->setPlainText("Nova obs");
            a.btOk->click();
            return mrNone;
        });
        EXPECT_TRUE(AlteraProgramacao(dialogo, lista, 1));
        EXPECT_EQ(linha7(), c.depois);
        // Saving leaves no transaction open.
        EXPECT_FALSE(dmDados->EmTransacao());
    }
}

// The 600 characters set are cut to 500, the size of the OBS column in the fixture table.
TEST_F(Altera, ObservacaoNaoPassaDoTamanhoDoCampo) {
    lista.open();
    dialogo.CarregaProgramacao(lista);
    dialogo.mmOBS->setPlainText(QString(600, QLatin1Char('x')));
    EXPECT_EQ(dialogo.mmOBS->toPlainText().size(), 500);
}

} // namespace
