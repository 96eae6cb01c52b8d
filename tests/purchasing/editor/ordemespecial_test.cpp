// The purchase-order editor by hand where its figures meet the payables:
// prices typed with more decimals than the setting keeps, instalments of
// the special condition typed in their dialog (entered through its own
// exec()), the header's dates typed digit by digit, and a second session
// of the same user working beside the first. Then the database is read.
#include "editoramao.h"

#include "db/connection.h"
#include "db/storedproc.h"
#include "db/table.h"
#include "erpdb/database.h"
#include "services/uFENK.h"
#include "support/textocabe.h"
#include "ui/dateedit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <cmath>

using kovrel::db::StoredProc;
using kovrel::testing::click;

namespace {

// In hundredths, as money is compared.
qint64 cents(double v) {
    return std::llround(v * 100);
}

class OrdemEspecial : public EditorAMao {
protected:
    // The instalment dialog opened by the "..." of the special condition;
    // `passos` works on it, then its "Fechar" closes it.
    void Parcelas(TfOrdemCompra& t, const std::function<void(QWidget&)>& passos) {
        roteiro.on(QStringLiteral("fCadastroCondicaoEspecialOrdemCompra"), [&](QWidget& d) {
            passos(d);
            click(*d.findChild<QToolButton*>(QStringLiteral("sbFechar")));
        });
        click(*t.ui().btPesqCondEsp);
    }
    static void Botao(QWidget& d, const char* nome) {
        auto* b = d.findChild<QToolButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        click(*b);
    }
    // Types into a line edit as a user does, over what it shows.
    static void Digita(QLineEdit* edit, const QString& texto) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }
    static QLineEdit* Valor(QWidget& d) {
        return d.findChild<QLineEdit*>(QStringLiteral("edValor"));
    }
    static QLineEdit* Vencimento(QWidget& d) {
        return d.findChild<kovrel::ui::TDateEdit*>(QStringLiteral("meVencimento"))->lineEdit();
    }
};

// A gross price of three decimals on a large quantity: the cell keeps two
// as soon as it is entered, and the line, both totals, the instalments the
// user makes equal to the total to invoice, the stored total, the lines
// and the payables all agree to the cent.
TEST_F(OrdemEspecial, PrecoDeTresCasasGravaTotalLinhasEPagarIguais) {
    qint64 aFaturar = 0;
    Abre([&](TfOrdemCompra& t) {
        click(*t.ui().sbAlterar);
        const QString ch = QStringLiteral("CH-5MM");
        celula(t, ch, "QTDADE");
        digita(QStringLiteral("3.400"));
        celula(t, ch, "PRECOBRUTO");
        digita(QStringLiteral("0,934"));
        EXPECT_EQ(mostrado(t, ch, "PRECOBRUTO"), QStringLiteral("0,93"));
        EXPECT_EQ(mostrado(t, ch, "PRECO"), QStringLiteral("0,93"));
        // 3.400 x 0,93 + the service's 20,00.
        EXPECT_EQ(cents(total(t)), 318200);
        aFaturar = cents(t.ui().neTotalFaturar->value());
        EXPECT_EQ(aFaturar, 318200);

        // The first instalment of 60,00 becomes what is left of the total.
        Parcelas(t, [&](QWidget& d) {
            Botao(d, "sbAlterar");
            Digita(Valor(d), QStringLiteral("3122"));
            roteiro.answer(QStringLiteral("Fechar"));
            Botao(d, "sbSalvar");
        });
        // The grown total first takes the authorisation away; saved again.
        roteiro.answer(QStringLiteral("Fechar"));
        click(*t.ui().sb_salvar);
        roteiro.answer(QStringLiteral("Fechar"));
        click(*t.ui().sb_salvar);
        EXPECT_FALSE(t.ui().sb_salvar->isEnabled()) << roteiro.messages().join(" | ").toStdString();
        EXPECT_EQ(cents(total(t)), aFaturar);
    });
    EXPECT_TRUE(roteiro.messages().contains(
        QStringLiteral("Operação realizada com sucesso! Ordem de compra confirmada.")))
        << roteiro.messages().join(" | ").toStdString();
    EXPECT_EQ(db.select("select QTDADE, PRECO from ITENSOC where CODOC = 100"),
              (QList<QVariantList>{{3400.0, 0.93}}));
    EXPECT_EQ(cents(db.scalar("select TOTAL from OC where CODOC = 100").toDouble()), aFaturar);
    EXPECT_EQ(cents(db.scalar("select sum(VALOR) from CONDESPOC where CODOC = 100").toDouble()),
              aFaturar);
    EXPECT_EQ(cents(db.scalar("select sum(VALOR) from PROGPAGARPROV where CODOC = 100").toDouble()),
              aFaturar);
}

// "Novo" starts without the special condition of the order shown before;
// the instalment typed for the new order stays while another program of
// the same user (a second connection to the file) opens the editor and
// starts a new order of its own, and that one sees none of it.
TEST_F(OrdemEspecial, SegundaJanelaNaoApagaAsParcelasDaOrdemNova) {
    auto outra = kovrel::erpdb::openDatabase(caminho());
    const auto chama = [&](const char* rotina,
                           std::initializer_list<std::pair<const char*, QVariant>> p) {
        StoredProc sp(outra.get(), rotina);
        for (const auto& [n, v] : p)
            sp.paramByName(n).setValue(v);
        sp.execProc();
    };
    Abre([&](TfOrdemCompra& t) {
        ASSERT_TRUE(t.ui().rbEspecial->isChecked()); // order 100
        click(*t.ui().sbNovo);
        ASSERT_EQ(t.Modo, QStringLiteral("I"));
        EXPECT_FALSE(t.ui().rbEspecial->isChecked());
        EXPECT_TRUE(t.ui().rbNormal->isChecked());
        click(*t.ui().rbEspecial);
        Parcelas(t, [&](QWidget& d) {
            Digita(Vencimento(d), QStringLiteral("10012027"));
            Digita(Valor(d), QStringLiteral("500"));
            roteiro.answer(QStringLiteral("Fechar"));
            Botao(d, "sbSalvar");
        });

        // The other window: the editor's opening and its "Novo".
        const int usuario = UsuarioLogado->CodUsuario;
        chama("C_LIMPATEMPCONDESPOC", {{"XCODUSUARIO", usuario}, {"XCODEMPRESA", 1}});
        chama("C_ARMAZENATEMPCONDESPOC",
              {{"XCODUSUARIO", usuario}, {"XCODEMPRESA", "1"}, {"XCODOC", 0}});
        StoredProc soma(outra.get(), "C_CALCULATOTALCONDESPECIAL");
        soma.paramByName("XCODUSUARIO").setValue(usuario);
        soma.paramByName("XCODEMPRESA").setValue("1");
        soma.paramByName("XCODOC").setValue("0");
        soma.execProc();
        EXPECT_EQ(soma.paramByName("XTOTALESPECIAL").asFloat(), 0);

        // This window still has its instalment.
        Parcelas(t, [&](QWidget& d) {
            EXPECT_EQ(Vencimento(d)->displayText(), QStringLiteral("10/01/2027"));
            EXPECT_EQ(Valor(d)->text(), QStringLiteral("500,00"));
        });
        roteiro.answer(QStringLiteral("Não")); // closed without saving
        click(*t.ui().sbFechar);
    });
}

// Each date of the header typed whole over what it shows, digit by digit,
// with past deadlines refused: no message while it is typed, and the
// save stores every date as typed.
TEST_F(OrdemEspecial, DatasDigitadasInteirasSaoGravadas) {
    config.IgnoraPrazoVencido = 0;
    db.exec("update OC set PRAZODESEJADO = null where CODOC = 100");
    const QDate dia = QDate::currentDate().addDays(40);
    Abre([&](TfOrdemCompra& t) {
        click(*t.ui().sbAlterar);
        Ui::TfOrdemCompra& u = t.ui();
        for (kovrel::ui::TDateEdit* d : {u.deData, u.dePrazoFinanceiro, u.dePrazoDesejado,
                                         u.deEncaminhamento, u.deCotacao, u.deCompra}) {
            SCOPED_TRACE(d->objectName().toStdString());
            ASSERT_FALSE(d->isReadOnly());
            d->lineEdit()->setFocus();
            d->lineEdit()->setCursorPosition(0);
            QTest::keyClicks(QApplication::focusWidget(), dia.toString(QStringLiteral("ddMMyyyy")));
            EXPECT_EQ(d->text(), dia.toString(QStringLiteral("dd/MM/yyyy")));
        }
        u.DBGItens->setFocus();
        // The lines follow "Prazo Real".
        kovrel::db::Table& l = *t.TabelaTemporariaOC;
        for (l.first(); !l.eof(); l.next())
            EXPECT_EQ(l.fieldByName(QStringLiteral("PRAZOENTREGA"))->asDateTime().date(), dia);
        roteiro.answer(QStringLiteral("Fechar"));
        click(*u.sb_salvar);
        EXPECT_FALSE(u.sb_salvar->isEnabled());
    });
    EXPECT_EQ(
        roteiro.messages(),
        QStringList{QStringLiteral("Operação realizada com sucesso! Ordem de compra confirmada.")});
    const QString esperado = dia.toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(db.select("select date(DATA), date(PRAZOFINANCEIRO), date(PRAZODESEJADO), "
                        "date(DATAENCAMINHAMENTO), date(DATAENTREGACOTACOES), date(DATACOMPRA) "
                        "from OC where CODOC = 100"),
              (QList<QVariantList>{{esperado, esperado, esperado, esperado, esperado, esperado}}));
    EXPECT_EQ(db.select("select date(PRAZOENTREGA) from ITENSOC where CODOC = 100"),
              (QList<QVariantList>{{esperado}}));
}

} // namespace

namespace {

// A quantity whose line no total can hold: the save refuses it with its
// message before writing anything, and the order stays as stored.
TEST_F(OrdemEspecial, QuantidadeEnormeRecusadaAntesDeGravar) {
    db.exec("update OC set CODUSUARIOAUTORIZADOR = null, DATAAUTORIZACAO = null where CODOC = 100");
    Abre([&](TfOrdemCompra& t) {
        click(*t.ui().sbAlterar);
        celula(t, QStringLiteral("CH-5MM"), "QTDADE");
        digita(QStringLiteral("99999999999999999999"));
        roteiro.answer(QStringLiteral("Fechar"));
        click(*t.ui().sb_salvar);
        EXPECT_TRUE(t.ui().sb_salvar->isEnabled());
        roteiro.answer(QStringLiteral("Não")); // closed without saving
        click(*t.ui().sbFechar);
    });
    ASSERT_FALSE(roteiro.messages().isEmpty());
    EXPECT_TRUE(roteiro.messages().first().startsWith(
        QStringLiteral("O valor de um item ou o total da ordem de compra excede")))
        << roteiro.messages().join(" | ").toStdString();
    EXPECT_EQ(db.select("select TOTAL from OC where CODOC = 100"), (QList<QVariantList>{{120.0}}));
    EXPECT_EQ(db.select("select QTDADE from ITENSOC where CODOC = 100"),
              (QList<QVariantList>{{10.0}}));
    EXPECT_EQ(db.select("select sum(VALOR) from PROGPAGARPROV where CODOC = 100"),
              (QList<QVariantList>{{120.0}}));
}

} // namespace

namespace {

// Maximised, the inspection page keeps its panels at their own height:
// the room left over goes below them.
TEST_F(OrdemEspecial, InspecaoMaximizadaNaoEsticaOsPaineis) {
    Abre([&](TfOrdemCompra& t) {
        t.ui().pcOrdemCompra->setCurrentWidget(t.ui().tsInspecao);
        kovrel::testing::mostraMaximizada(t, kovrel::testing::kDesktopMedio);
        for (const char* nome :
             {"pnRecebimento", "pnDTRecebimento", "pnDisposicao", "pnDTDisposicao"}) {
            auto* w = t.findChild<QWidget*>(QString::fromLatin1(nome));
            ASSERT_NE(w, nullptr) << nome;
            EXPECT_LE(w->height(), 2 * w->sizeHint().height()) << nome;
        }
    });
}

} // namespace

namespace {

// A negative ICMS-ST base left by a discount beyond the line is computed
// again once the discount is corrected in the grid, and stored so.
TEST_F(OrdemEspecial, BaseDaSubstituicaoRecalculadaComALinha) {
    // Nothing is left to invoice of the order as stored: it may still be
    // changed here.
    config.BloqueiaAlteracaoFaturada = 0;
    db.exec("update OC set CODCONDPGTO = 1, CODUSUARIOAUTORIZADOR = null, DATAAUTORIZACAO = "
            "null where CODOC = 100");
    db.exec("delete from CONDESPOC where CODOC = 100");
    db.exec("update ITENSOC set PRECO = -2, DESCONTO = 120, BCICMSST = -45 where CODOC = 100");
    Abre([&](TfOrdemCompra& t) {
        click(*t.ui().sbAlterar);
        const QString ch = QStringLiteral("CH-5MM");
        EXPECT_EQ(mostrado(t, ch, "BCICMSST"), QStringLiteral("-45,00"));
        celula(t, ch, "DESCONTO");
        digita(QStringLiteral("20"));
        EXPECT_EQ(mostrado(t, ch, "PRECO"), QStringLiteral("8,00"));
        EXPECT_EQ(mostrado(t, ch, "BCICMSST"), QStringLiteral("0,00"));
        roteiro.answer(QStringLiteral("Fechar"));
        click(*t.ui().sb_salvar);
        EXPECT_FALSE(t.ui().sb_salvar->isEnabled());
    });
    EXPECT_EQ(db.select("select PRECO, DESCONTO, BCICMSST from ITENSOC where CODOC = 100"),
              (QList<QVariantList>{{8.0, 20.0, 0.0}}));
}

} // namespace

namespace {

// A click on the day shown as "20" in the open calendar of `edit`.
void Escolhe20(kovrel::ui::TDateEdit& edit) {
    click(*edit.dropDownButton());
    QCalendarWidget* calendario = edit.calendar();
    ASSERT_TRUE(calendario->isVisible());
    auto* dias = calendario->findChild<QTableView*>();
    ASSERT_NE(dias, nullptr);
    QAbstractItemModel* m = dias->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == u"20") {
                kovrel::testing::clickItem(*dias, m->index(r, c));
                return;
            }
    ADD_FAILURE() << "no day 20";
}

// A deadline picked in the calendar reaches the lines at once (an order
// being changed) and the initial deadline (a new order), with no need to
// leave the field.
TEST_F(OrdemEspecial, PrazoDoCalendarioChegaALinhasEPrazoInicial) {
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        click(*u.sbAlterar);
        Escolhe20(*u.dePrazoFinanceiro);
        EXPECT_EQ(u.dePrazoFinanceiro->text(), QStringLiteral("20/06/2013"));
        kovrel::db::Table& l = *t.TabelaTemporariaOC;
        for (l.first(); !l.eof(); l.next())
            EXPECT_EQ(l.fieldByName(QStringLiteral("PRAZOENTREGA"))->asDateTime().date(),
                      QDate(2013, 6, 20));

        // The changes are not saved ("Novo" asks once).
        roteiro.answer(QStringLiteral("Não"));
        click(*u.sbNovo);
        ASSERT_EQ(t.Modo, QStringLiteral("I"));
        Escolhe20(*u.dePrazoFinanceiro);
        const QDate hoje = QDate::currentDate();
        EXPECT_EQ(u.edtPrazoInicial->date(), QDate(hoje.year(), hoje.month(), 20));
        roteiro.answer(QStringLiteral("Não")); // closed without saving
    });
}

} // namespace
