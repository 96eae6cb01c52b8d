// The expression builders behind the wizard's "Avançado..." buttons,
// driven through their controls inside the wizard.
#include "query/builders/UnitCampoAv.h"
#include "query/builders/UnitFiltroAv.h"
#include "query/builders/UnitTotAv.h"
#include "query/builders/construtoresavancados.h"
#include "query/model/verificacao.h"
#include "query/support/assistentefixture.h"
#include "ui/unitregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <functional>

namespace {

using kovrel::ui::mrCancel;
using kovrel::ui::mrNone;
using kovrel::ui::MsgDlgType;

// The user's hands on a builder's controls.
class Construtor {
public:
    // Holds the dialog by reference and is only built inside an answerModal handler, so it never
    // outlives the dialog it drives.
    explicit Construtor(QDialog& d) : d_(d) {}
    // Finds the child by object name. A missing control is recorded as a non-fatal failure and
    // null is handed back, so the test keeps running past it.
    template <class T = QWidget> T* controle(const QString& Nome) {
        T* w = d_.findChild<T*>(Nome);
        if (!w)
            ADD_FAILURE() << "no control " << Nome.toStdString();
        return w;
    }
    // Selects by exact item text. The ASSERT_GE returns from escolhe only, not from the test, so
    // the steps after it still run when the text is absent.
    void escolhe(const QString& Combo, const QString& Texto) {
        QComboBox* c = controle<QComboBox>(Combo);
        const int i = c->findText(Texto, Qt::MatchExactly);
        ASSERT_GE(i, 0) << Texto.toStdString() << " not in " << Combo.toStdString();
        c->setCurrentIndex(i);
    }
    // Sets the combo by position, without looking at the item text. In these tests index 1 is MIN,
    // 2 is "*" or ">", 3 is SUM and 4 is COUNT or "||", depending on the combo.
    void indice(const QString& Combo, int Indice) {
        controle<QComboBox>(Combo)->setCurrentIndex(Indice);
    }
    void clica(const QString& Botao) { controle<QAbstractButton>(Botao)->click(); }
    void digita(const QString& Edit, const QString& Texto) {
        controle<QLineEdit>(Edit)->setText(Texto);
    }
    // Keeps the items in the combo's order, so comparing two lists checks their order as well as
    // their contents.
    QStringList itens(const QString& Combo) {
        QStringList r;
        QComboBox* c = controle<QComboBox>(Combo);
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // The same name is used for the expression memo in foCampoAv, foFiltroAv and foTotAv.
    QPlainTextEdit* memo() { return controle<QPlainTextEdit>("mmExpressao"); }
    QString expressao() { return memo()->toPlainText(); }

private:
    QDialog& d_;
};

class ConstrutoresAvancados : public AssistenteFixture {
protected:
    // Installs the real builder function, so every "Avançado..." button in these tests opens a
    // real builder dialog.
    ConstrutoresAvancados() { DefineFuncaoAvancada(ConstroiExpressaoAvancada); }

    // The next builder shown: its name is checked, Acoes work on it; the
    // dialog then closes with the result its buttons set (a close box
    // when none did).
    void usa(const QString& Nome, std::function<void(Construtor&)> Acoes) {
        // Queues a handler for the next modal dialog. usa must come before the clica that opens
        // that dialog. Nome and Acoes are captured by value because the handler only runs later,
        // inside that click.
        dialogos.answerModal([Nome, Acoes](QDialog& d) {
            EXPECT_EQ(d.objectName(), Nome);
            Construtor c(d);
            Acoes(c);
            // A result of 0 means no button set one, so the handler answers as the close box
            // would. Otherwise mrNone keeps the result the button set. For example, clicking only
            // btParEsq leaves the result at 0, and the handler returns mrCancel.
            return d.result() == 0 ? int(mrCancel) : mrNone;
        });
    }
    void incluiColuna(const QString& Campo) {
        marca("lbDisponiveisCampos", {Campo});
        clica("btIncluirCampos");
    }
    // Leaves the wizard on page 4. Callers that need page 0 afterwards switch back with pagina(0).
    void agrupa(const QString& Campo) {
        pagina(4);
        marca("lbCamposTot", {Campo});
        clica("btTotIncluir");
    }
    // The message boxes shown since the last call (the dialogs
    // themselves left out).
    QStringList avisos() {
        // vistos_ carries across calls, so each message is reported only once. Builder dialogs are
        // skipped here but still move the cursor past their entries.
        QStringList r;
        const auto& vistas = dialogos.shown();
        for (; vistos_ < vistas.size(); ++vistos_)
            if (vistas[vistos_].kind == kovrel::ui::ScriptedDialogs::Shown::Message)
                r << vistas[vistos_].text;
        return r;
    }
    QList<QStringList> executa() {
        // BitBtn5 is the button that hands the statement to resultados. When no statement was
        // handed over, the failure text carries the messages shown since the last avisos call.
        clica("BitBtn5");
        if (resultados.isEmpty()) {
            ADD_FAILURE() << "no statement: " << avisos().join(" | ").toStdString();
            return {};
        }
        QList<QStringList> r = linhas(resultados.last().sql);
        // Rows are sorted as strings, so the comparison does not depend on the order the database
        // returns them.
        std::sort(r.begin(), r.end());
        return r;
    }

private:
    // Count of dialogos.shown() entries that avisos has already gone past.
    qsizetype vistos_ = 0;
};

TEST_F(ConstrutoresAvancados, ColunaCalculadaSomaComTituloRodaAgrupada) {
    // The title given to VALOR here is the first line the builder shows later in mmDescCampo.
    grade.addColumn(kovrel::ui::GridColumn("VALOR", "Valor da Nota"));
    abre();
    incluiColuna("CODCLIENTE");
    // No aggregate while a plain column is not grouped.
    usa("foCampoAv", [](Construtor& c) {
        c.indice("cbFuncao", 3);
        c.escolhe("cbCampoFuncao", "VALOR");
        c.clica("btInserirFuncao");
        // The SUM is refused while CODCLIENTE is not grouped, so nothing is inserted. OK still
        // closes the builder.
        EXPECT_TRUE(c.expressao().isEmpty());
        c.clica("btOk");
    });
    clica("btAvancadoCampos");
    const QStringList recusas = avisos();
    // Exactly one refusal is expected, with no other message around it.
    ASSERT_EQ(recusas.size(), 1);
    EXPECT_TRUE(recusas[0].startsWith("Antes de incluir uma função agregada na consulta, é "
                                      "necessário que exista o campo totalizado"));
    const auto& recusa = dialogos.shown().first(); // shown inside the builder
    EXPECT_EQ(recusa.kind, kovrel::ui::ScriptedDialogs::Shown::Message);
    EXPECT_EQ(recusa.type, MsgDlgType::Information);
    EXPECT_EQ(recusa.caption, "FenkWin");
    // The refused aggregate did not reach the list of used columns.
    EXPECT_EQ(itens("lbUtilizadosCampos"), QStringList{"NOTA.CODCLIENTE"});

    agrupa("CODCLIENTE");
    pagina(0);
    usa("foCampoAv", [](Construtor& c) {
        // Once CODCLIENTE is grouped, the builder opens on the caller's table and lists its
        // columns in alphabetical order.
        EXPECT_EQ(c.controle<QComboBox>("cbTabelaFuncao")->currentText(), "NOTA");
        EXPECT_EQ(c.itens("cbCampoFuncao"), QStringList({"CODCLIENTE", "DATA", "NUMNOTA",
                                                         "OBSERVACAO", "SITUACAO", "VALOR"}));
        c.indice("cbFuncao", 3);
        c.escolhe("cbCampoFuncao", "VALOR");
        EXPECT_EQ(c.controle<QPlainTextEdit>("mmDescCampo")->toPlainText(),
                  "Valor da Nota\nValor total da nota");
        EXPECT_EQ(c.controle<QPlainTextEdit>("mmDescTabela")->toPlainText(),
                  "Notas fiscais de venda");
        c.clica("btInserirFuncao");
        c.clica("btOk");
    });
    clica("btAvancadoCampos");
    EXPECT_TRUE(avisos().isEmpty());
    QString texto;
    BuscaListaCampoAvancado(texto);
    EXPECT_EQ(texto, "SUM(NOTA.VALOR)");
    EXPECT_EQ(itens("lbUtilizadosCampos"), QStringList({"NOTA.CODCLIENTE", "SUM(NOTA.VALOR)"}));
    // Selecting the new entry is what lets edTitulo give it a title.
    escolhe("lbUtilizadosCampos", "SUM(NOTA.VALOR)");
    digita("edTitulo", "Total");

    const QList<QStringList> linhasObtidas = executa();
    ASSERT_FALSE(resultados.isEmpty());
    // The typed title becomes the column alias in the generated SQL.
    EXPECT_TRUE(resultados.last().sql.contains("SUM ( NOTA.VALOR )  As Total"))
        << resultados.last().sql.toStdString();
    EXPECT_EQ(resultados.last().titulos.last(), "Total");
    // One row per grouped customer with the sum of its VALOR, sorted as strings.
    EXPECT_EQ(linhasObtidas,
              (QList<QStringList>{{"1", "150"}, {"2", "80"}, {"3", "40"}, {"9", "1000"}}));
}

TEST_F(ConstrutoresAvancados, FiltroMontadoNoConstrutorRestringeAsLinhas) {
    abre();
    incluiColuna("NUMNOTA");
    pagina(1);
    usa("foFiltroAv", [](Construtor& c) {
        // Every view of the assistant, also one the user has no menu for.
        EXPECT_EQ(c.itens("cbTabela"),
                  QStringList({"NOTA", "CLIENTE", "ITEMNOTA", "CONTATOSREALIZADOS"}));
        EXPECT_EQ(c.controle<QComboBox>("cbTabela")->currentText(), "NOTA");
        // This insert and the empty one below each raise one message, in this order, and neither
        // changes the expression.
        c.clica("btInserirCampo"); // no column yet
        c.escolhe("cbCampo", "VALOR");
        c.clica("btInserirCampo");
        c.indice("cbClausula", 2);
        c.clica("btInserirClausula");
        c.clica("btInserirValor"); // empty
        c.digita("edValor", "100");
        c.clica("btInserirValor");
        EXPECT_EQ(c.expressao(), "NOTA.VALOR > 100");
        c.clica("btOk");
    });
    clica("btnFiltroAvancado");
    EXPECT_EQ(avisos(), QStringList({"É necessário selecionar um campo!!",
                                     "É necessário digitar algum valor!!"}));
    // The builder's text lands in the filter page's memo.
    EXPECT_TRUE(controle<QPlainTextEdit>("mmFiltro")->toPlainText().contains("NOTA.VALOR > 100"));
    EXPECT_EQ(executa(), (QList<QStringList>{{"10"}, {"12"}}));
}

TEST_F(ConstrutoresAvancados, CondicaoDeGrupoVaiParaOHaving) {
    abre();
    incluiColuna("CODCLIENTE");
    agrupa("CODCLIENTE");
    usa("foTotAv", [](Construtor& c) {
        EXPECT_TRUE(c.itens("cbTabela").contains("CLIENTE"));
        c.indice("cbFuncao", 3);
        c.escolhe("cbCampo", "SITUACAO");
        // Refused because SITUACAO is text, which leaves the memo empty. The message is checked
        // after the builder closes.
        c.clica("btInserirFuncao"); // SUM of a text
        EXPECT_TRUE(c.expressao().isEmpty());
        c.escolhe("cbCampo", "VALOR");
        c.clica("btInserirFuncao");
        c.indice("cbClausula", 2);
        c.clica("btInserirClausula");
        c.digita("edValor", "100");
        c.clica("btInserirValor");
        c.clica("btOk");
    });
    clica("btTotAvancado");
    EXPECT_EQ(avisos(),
              QStringList{"Este campo não permite a função selecionada.Selecione outra função!"});
    EXPECT_EQ(controle<QPlainTextEdit>("mmTotAvancado")->toPlainText(), "SUM(NOTA.VALOR) > 100");
    const QList<QStringList> r = executa();
    // A condition built in foTotAv goes into the HAVING clause, not the WHERE clause.
    EXPECT_TRUE(resultados.last().sql.contains(" HAVING ")) << resultados.last().sql.toStdString();
    // Only customers whose total VALOR is above 100 remain.
    EXPECT_EQ(r, (QList<QStringList>{{"1"}, {"9"}}));
}

TEST_F(ConstrutoresAvancados, RegraDoTipoAoEscolherCampoOuFuncao) {
    abre("ITEMNOTA");
    incluiColuna("DESCRICAO");
    agrupa("DESCRICAO");
    pagina(0);
    usa("foCampoAv", [](Construtor& c) {
        c.indice("cbFuncao", 3); // SUM, no column yet: nothing said
        c.escolhe("cbCampoFuncao", "DESCRICAO");
        c.escolhe("cbCampoFuncao", "ITEM");
        c.indice("cbFuncao", 1); // MIN
        c.escolhe("cbCampoFuncao", "DESCRICAO");
        c.indice("cbFuncao", 0); // AVG of a text
        c.indice("cbFuncao", 4); // COUNT takes any column once all are grouped
        c.clica("btInserirFuncao");
        EXPECT_EQ(c.expressao(), "COUNT(ITEMNOTA.DESCRICAO)");
        c.clica("btOk");
    });
    clica("btAvancadoCampos");
    // Exactly two refusals are expected from the steps above, in this order. All other choices
    // pass silently.
    EXPECT_EQ(avisos(),
              QStringList({"Este campo não permite a função selecionada.Selecione outra função!",
                           "Este campo não permite a função selecionada.Selecione outro campo!"}));
    EXPECT_EQ(itens("lbUtilizadosCampos"),
              QStringList({"ITEMNOTA.DESCRICAO", "COUNT(ITEMNOTA.DESCRICAO)"}));
}

TEST_F(ConstrutoresAvancados, ValoresDeCadaConstrutor) {
    // One typed value per builder. "inserido" is the text that builder's memo holds after the
    // value is inserted.
    struct Caso {
        const char* construtor;
        int pagina; // the button's
        const char* botao;
        const char* valor;
        const char* inserido;
    };
    const Caso casos[] = {
        {"foCampoAv", 0, "btAvancadoCampos", "15", "15"},
        {"foCampoAv", 0, "btAvancadoCampos", "5", "\"5\""},
        {"foCampoAv", 0, "btAvancadoCampos", "1.5", "\"1.5\""},
        {"foCampoAv", 0, "btAvancadoCampos", "1,55", "1.55"},
        {"foFiltroAv", 1, "btnFiltroAvancado", "12", "12"},
        {"foFiltroAv", 1, "btnFiltroAvancado", "12.5", "\"12.5\""},
        {"foTotAv", 4, "btTotAvancado", "12", "12"},
        {"foTotAv", 4, "btTotAvancado", "12,5", "\"12,5\""},
    };
    abre();
    for (const Caso& caso : casos) {
        QString obtido;
        usa(caso.construtor, [&](Construtor& c) {
            c.digita("edValor", caso.valor);
            c.clica("btInserirValor");
            obtido = c.expressao();
            // Cancelling keeps each case from feeding the wizard, so the cases do not affect one
            // another.
            c.clica("btCancelar");
        });
        // Each button sits on its own page, so the wizard is moved there before the click.
        pagina(caso.pagina);
        clica(caso.botao);
        EXPECT_EQ(obtido, QString::fromUtf8(caso.inserido)) << caso.construtor << " " << caso.valor;
    }
    // The group builder's empty value is its message 4, with the same text.
    usa("foTotAv", [](Construtor& c) { c.clica("btInserirValor"); });
    clica("btTotAvancado");
    EXPECT_EQ(avisos(), QStringList{"É necessário digitar algum valor!!"});
}

TEST_F(ConstrutoresAvancados, InsereNoCursorEResultadoDeOkCancelarEFechar) {
    abre();
    pagina(4);
    usa("foTotAv", [](Construtor& c) {
        c.clica("btParEsq");
        c.clica("btParDir");
        QTextCursor cursor = c.memo()->textCursor();
        // After "(" and ")" the memo holds " (  ) ". Position 3 falls between the two parts, so
        // NÃO is inserted there.
        cursor.setPosition(3);
        c.memo()->setTextCursor(cursor);
        c.clica("btNao");
        cursor = c.memo()->textCursor();
        cursor.setPosition(3);
        cursor.setPosition(8, QTextCursor::KeepAnchor); // " NÃO " replaced
        c.memo()->setTextCursor(cursor);
        c.clica("btE");
        c.clica("btOu");
        // Index 4 of cbOperador inserts "||", as the expected text shows.
        c.indice("cbOperador", 4);
        c.clica("btInserirOperador");
        EXPECT_EQ(c.expressao(), " (  E  OU  ||  ) ");
        c.clica("btOk");
    });
    clica("btTotAvancado");
    EXPECT_EQ(controle<QPlainTextEdit>("mmTotAvancado")->toPlainText(), " (  E  OU  ||  ) ");

    // The close box: the wizard takes nothing, the unit keeps its text.
    controle<QPlainTextEdit>("mmTotAvancado")->clear();
    usa("foTotAv", [](Construtor& c) {
        EXPECT_TRUE(c.expressao().isEmpty()); // each use starts empty
        c.clica("btParEsq");
    });
    clica("btTotAvancado");
    // The close box leaves the wizard's memo as it was, but the unit still holds the text from the
    // last OK, as BuscaListaAgrupadoAvancado shows.
    EXPECT_TRUE(controle<QPlainTextEdit>("mmTotAvancado")->toPlainText().isEmpty());
    QString texto;
    BuscaListaAgrupadoAvancado(texto);
    EXPECT_EQ(texto, " (  E  OU  ||  ) ");

    usa("foTotAv", [](Construtor& c) {
        c.clica("btParEsq");
        // btLimpar empties the memo. Cancel then clears the unit's text as well as leaving the
        // wizard's memo untouched.
        c.clica("btLimpar");
        EXPECT_TRUE(c.expressao().isEmpty());
        c.clica("btParDir");
        c.clica("btCancelar");
    });
    clica("btTotAvancado");
    BuscaListaAgrupadoAvancado(texto);
    EXPECT_TRUE(texto.isEmpty());
    EXPECT_TRUE(controle<QPlainTextEdit>("mmTotAvancado")->toPlainText().isEmpty());
    // Each use made its own dialog and freed it.
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find("foTotAv"), nullptr);
}

TEST_F(ConstrutoresAvancados, ColunasDoConstrutorSaoAsQueOUsuarioVe) {
    abre("CLIENTE");
    usa("foCampoAv", [](Construtor& c) {
        // Only the views the user may see; the caller's table is not one.
        EXPECT_EQ(c.itens("cbTabela"), QStringList({"CONTATOSREALIZADOS", "ITEMNOTA", "NOTA"}));
        // No table is preselected, so cbCampo stays empty until a table is chosen.
        EXPECT_EQ(c.controle<QComboBox>("cbTabela")->currentIndex(), -1);
        EXPECT_TRUE(c.itens("cbCampo").isEmpty());
        c.escolhe("cbTabela", "ITEMNOTA");
        EXPECT_EQ(c.itens("cbCampo"), QStringList({"DESCRICAO", "ITEM", "NUMNOTA"}));
        c.escolhe("cbCampo", "ITEM");
        c.clica("btInserirCampo");
        // Index 2 of cbOperador inserts "*".
        c.indice("cbOperador", 2);
        c.clica("btInserirOperador");
        c.digita("edValor", "10");
        c.clica("btInserirValor");
        EXPECT_EQ(c.expressao(), "ITEMNOTA.ITEM * 10");
        c.clica("btCancelar");
    });
    clica("btAvancadoCampos");
    // Cancelling adds nothing to the used columns.
    EXPECT_TRUE(itens("lbUtilizadosCampos").isEmpty());
}

TEST_F(ConstrutoresAvancados, Mensagem21GuardaAExpressaoNaTraducao) {
    abre();
    QApplication::setActiveWindow(wizard.get());
    // A translation row whose "@@1" is replaced by the expression given to AvisaVerificacao.
    db.rows("TRADUTOR", {"PAI", "OBJETO", "IDIOMA", "TEXTO", "TRADUCAO"},
            {{"foRel", "21", "PT-BR", "O Campo:", "Título curto para @@1, por favor."}});
    AvisaVerificacao(5, "SUM(NOTA.VALOR)");
    EXPECT_EQ(avisos(), QStringList{"Título curto para SUM(NOTA.VALOR), por favor."});
}

class UnidadeConstrutores : public ConsultaFixture {};

TEST_F(UnidadeConstrutores, InstaladosNaCargaERetiradosNaDescarga) {
    // DefineFuncaoAvancada returns the previous function. It is cleared here and restored at the
    // end, so that only the registered unit installs a builder.
    const TFuncaoAvancada anterior = DefineFuncaoAvancada({});
    kovrel::ui::UnitRegistry unidades;
    RegistraConstrutoresAvancados(unidades);
    // startUp installs the builders, so ConstroiExpressao below opens foFiltroAv.
    unidades.startUp();
    dialogos.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "foFiltroAv");
        Construtor c(d);
        c.clica("btParEsq");
        c.clica("btOk");
        return mrNone;
    });
    // The builder's only insertion, "(", comes back as " ( ".
    EXPECT_EQ(ConstroiExpressao(TConstrutorAvancado::Filtro, nullptr), " ( ");

    unidades.shutDown();
    // After shutDown no builder is installed. The call returns empty and shows a notice instead of
    // a dialog.
    EXPECT_TRUE(ConstroiExpressao(TConstrutorAvancado::Filtro, nullptr).isEmpty());
    // The two entries are the builder dialog from before shutDown and the notice from after it.
    ASSERT_EQ(dialogos.shown().size(), 2);
    EXPECT_EQ(dialogos.shown().last().kind, kovrel::ui::ScriptedDialogs::Shown::Message);
    EXPECT_TRUE(dialogos.shown().last().text.contains("ainda não está disponível"));
    DefineFuncaoAvancada(anterior);
}

} // namespace
