// The wizard's "Filtro" page: which inputs show for option, clause and
// column type, the check of typed values, the ordered checks of "Inserir"
// and the pieces it writes into the filter memo.
#include "query/model/compilatexto.h"
#include "query/support/assistentefixture.h"
#include "query/wizard/entradafiltro.h"
#include "support/userinput.h"
#include "ui/dateedit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

using kovrel::ui::mrNo;
using kovrel::ui::mrYes;

namespace {

// Option radio buttons, indexed by Estado::opcao and opcaoDepois.
const char* const kOpcoes[] = {"rbValorAbsoluto", "rbCampoTabela", "rbVazio"};

// Column types of NOTA: DATA "data", VALOR "moeda", NUMNOTA "inteiro",
// OBSERVACAO "string".
struct Estado {
    // Only clause indices are used, so the combo's order of entries matters to every row below.
    int opcao; // index into kOpcoes
    int clausula;
    const char* coluna;
    // Which change is made last: its handler is the one whose reaction is checked.
    TGatilhoFiltro gatilho;
    const char* entradas; // the inputs shown, names joined by blanks
    const char* mensagem; // empty: none
    // The option checked afterwards; some refusals switch back to rbValorAbsoluto (index 0).
    int opcaoDepois;
};

// Expected lists of shown inputs, in the order the test collects them.
const char* const kValor = "lblValor edvalor";
const char* const kData = "lblValor dtpValor";
const char* const kLimites = "lblValorInferior edValorInferior lblValorSuperior edValorSuperior";
const char* const kDatas = "lblValorInferior dtpValorInferior lblValorSuperior dtpValorSuperior";
const char* const kColunas = "cbTabelaFiltro2 cbCampoFiltro2";
const char* const kSoAbsolutos = "Esta cláusula só está disponível para valores absolutos!";
const char* const kIndisponivel =
    "A cláusula selecionada não está disponível para esta opção! Selecione outra cláusula ou "
    "então escolha a opção valor absoluto.";

using G = TGatilhoFiltro;
// For example, row {1, 6, NUMNOTA, Clausula}: the column option is already chosen and clause 6 is
// picked; the limit edits show, the "only absolute values" warning appears, and the option returns
// to 0. In row {1, 8, OBSERVACAO, Opcao} the clause comes first, the option click is refused, no
// input shows and option 1 stays.
const Estado kEstados[] = {
    {0, 8, "DATA", G::Clausula, "", "Esta cláusula não está disponível para campos do tipo Data!",
     0},
    {0, 7, "VALOR", G::Clausula, "", "Esta cláusula não está disponível para campos numéricos!", 0},
    {0, 9, "OBSERVACAO", G::Clausula, kValor, "", 0},
    {0, 6, "DATA", G::Clausula, kDatas, "", 0},
    {0, 6, "NUMNOTA", G::Clausula, kLimites, "", 0},
    {0, 3, "DATA", G::Clausula, kData, "", 0},
    {0, 0, "OBSERVACAO", G::Clausula, kValor, "", 0},
    {1, 6, "NUMNOTA", G::Clausula, kLimites, kSoAbsolutos, 0},
    {1, 8, "OBSERVACAO", G::Opcao, "", kIndisponivel, 1},
    {1, 2, "NUMNOTA", G::Opcao, kColunas, "", 1},
    {2, 7, "OBSERVACAO", G::Clausula, kValor, kSoAbsolutos, 0},
    {2, 4, "NUMNOTA", G::Clausula, kValor,
     "Esta cláusula está disponível para valores absolutos e campo de outra tabela!", 0},
    {2, 3, "NUMNOTA", G::Opcao, "", kIndisponivel, 2},
    {2, 1, "OBSERVACAO", G::Opcao, "", "", 2},
    {0, 8, "DATA", G::Coluna, "",
     "A cláusula selecionada não é compatível com um campo do tipo Data!", 0},
    {1, 1, "DATA", G::Coluna, kColunas, "", 1},
};

} // namespace

using FiltroAssistente = AssistenteFixture;

TEST_F(FiltroAssistente, TheInputsFollowOptionClauseAndColumnType) {
    for (const Estado& e : kEstados) {
        SCOPED_TRACE(testing::Message() << kOpcoes[e.opcao] << " clause " << e.clausula << " "
                                        << e.coluna << " trigger " << int(e.gatilho));
        abre();
        pagina(1);
        auto* clausula = controle<QComboBox>("cbClausulaFiltro");
        auto* opcao = controle<QRadioButton>(kOpcoes[e.opcao]);
        // The two other changes are made first and their messages drained, so only the trigger's
        // message is compared.
        switch (e.gatilho) {
        case G::Clausula:
            escolhe("lbCampoFiltro", e.coluna);
            opcao->click();
            mensagens();
            clausula->setCurrentIndex(e.clausula);
            break;
        case G::Opcao:
            escolhe("lbCampoFiltro", e.coluna);
            clausula->setCurrentIndex(e.clausula);
            mensagens();
            opcao->click();
            break;
        case G::Coluna:
            opcao->click();
            clausula->setCurrentIndex(e.clausula);
            mensagens();
            escolhe("lbCampoFiltro", e.coluna);
            break;
        }
        QStringList mostrados;
        for (const char* n :
             {"lblValor", "edvalor", "dtpValor", "lblValorInferior", "edValorInferior",
              "dtpValorInferior", "lblValorSuperior", "edValorSuperior", "dtpValorSuperior",
              "cbTabelaFiltro2", "cbCampoFiltro2"})
            if (!controle(n)->isHidden())
                mostrados << n;
        // Shown inputs, joined by blanks, must equal the row's string exactly, including the empty
        // string for none.
        EXPECT_EQ(mostrados.join(u' '), QString::fromUtf8(e.entradas));
        const QString esperada = QString::fromUtf8(e.mensagem);
        EXPECT_EQ(mensagens(), esperada.isEmpty() ? QStringList() : QStringList{esperada});
        EXPECT_TRUE(controle<QRadioButton>(kOpcoes[e.opcaoDepois])->isChecked());
        // For an unavailable clause the focus goes back to the clause combo.
        if (esperada == QString::fromUtf8(kIndisponivel)) {
            EXPECT_EQ(wizard->focusWidget(), clausula);
        }
    }
}

// The types accept values as a pt-BR user types them: "-1.234,56" is a valid real, "31/02" passes
// as a date, an empty integer passes, and booleans must be exactly "True" or "False".
TEST(VerificaValorCampo, AcceptsOnlyWhatTheColumnTypeTakes) {
    struct Caso {
        const char* tipo;
        const char* valor;
        bool aceito;
    };
    const Caso casos[] = {
        {"inteiro", "-120", true},        {"inteiro", "12.5", false},
        {"inteiro", "1 2", false},        {"real", "-1.234,56", true},
        {"moeda", "10,5", true},          {"moeda", "R$ 10", false},
        {"TBooleanField", "True", true},  {"TBooleanField", "False", true},
        {"TBooleanField", "true", false}, {"string", "qualquer coisa!", true},
        {"data", "31/02", true},          {"inteiro", "", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VerificaValorCampo(c.tipo, QString::fromUtf8(c.valor)), c.aceito)
            << c.tipo << " " << c.valor;
}

TEST_F(FiltroAssistente, LeavingAnEditWithAValueTheColumnRefusesWarnsAndReturnsTheFocus) {
    abre();
    pagina(1);
    escolhe("lbCampoFiltro", "NUMNOTA");
    // A FocusOut with the Tab reason counts as leaving the edit.
    auto sai = [](QLineEdit* e) {
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &saida);
    };
    auto* valor = controle<QLineEdit>("edvalor");
    valor->setText("12");
    sai(valor);
    EXPECT_TRUE(mensagens().isEmpty());
    // "12a" is not an integer, so a warning appears and the focus returns to the edit.
    valor->setText("12a");
    sai(valor);
    EXPECT_EQ(mensagens(),
              QStringList{"O valor digitado nao é válido para o campo selecionado!\r Por favor "
                          "digite outro valor."});
    EXPECT_EQ(wizard->focusWidget(), valor);
    // The window losing the focus to a box checks nothing.
    QFocusEvent janela(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(valor, &janela);
    EXPECT_TRUE(mensagens().isEmpty());

    // A value the column takes: the edit, hidden with the focus in it when
    // the clause changes, leaves without a word.
    valor->setText("12");
    // Clause 6 hides edvalor while it still holds the valid "12"; no message follows. "9,9" in the
    // upper-limit edit is refused for the integer column, with no blank after the \r, unlike
    // edvalor's message.
    controle<QComboBox>("cbClausulaFiltro")->setCurrentIndex(6);
    auto* superior = controle<QLineEdit>("edValorSuperior");
    superior->setText("9,9");
    sai(superior);
    EXPECT_EQ(mensagens(),
              QStringList{"O valor digitado nao é válido para o campo selecionado!\rPor favor "
                          "digite outro valor."});
}

namespace {

// One Inserir case: setup, the expected message (empty when the insert succeeds) and the memo text
// afterwards.
struct Insercao {
    const char* nome;
    std::function<void()> prepara;
    const char* mensagem; // empty: inserts
    const char* texto;    // the filter memo afterwards
};

} // namespace

// Inserir checks column, then clause, then values, then bound order; a refusal leaves the memo
// empty.
TEST_F(FiltroAssistente, InserirChecksInOrderAndWritesTheCondition) {
    auto clausula = [this](int i) { controle<QComboBox>("cbClausulaFiltro")->setCurrentIndex(i); };
    auto texto = [this](const char* edit, const char* t) { controle<QLineEdit>(edit)->setText(t); };
    auto data = [this](const char* edit, QDate d) {
        controle<kovrel::ui::TDateEdit>(edit)->setDate(d);
    };
    // The clause is set but no column is chosen, so the column check fires first.
    const Insercao casos[] = {
        {"sem coluna", [&] { clausula(0); }, "É necessário selecionar um campo!!", ""},
        {"sem cláusula", [&] { escolhe("lbCampoFiltro", "NUMNOTA"); },
         "É necessário selecionar uma cláusula!!", ""},
        {"entre sem limite inferior",
         [&] {
             escolhe("lbCampoFiltro", "NUMNOTA");
             clausula(6);
             texto("edValorSuperior", "20");
         },
         "É necessário estipular valores para a condição!!", ""},
        {"entre números invertidos",
         [&] {
             escolhe("lbCampoFiltro", "NUMNOTA");
             clausula(6);
             texto("edValorInferior", "20");
             // The bounds are compared as numbers: 20 > 3 is refused.
             texto("edValorSuperior", "3");
         },
         "O limite inferior deve ser menor ou igual ao limite superior!", ""},
        {"entre números",
         [&] {
             escolhe("lbCampoFiltro", "NUMNOTA");
             clausula(6);
             texto("edValorInferior", "3");
             // A valid range is written as two comparisons in parentheses joined by " E ".
             texto("edValorSuperior", "20");
         },
         "", " (NOTA.NUMNOTA >= 3 E NOTA.NUMNOTA <= 20) "},
        {"entre textos invertidos",
         [&] {
             escolhe("lbCampoFiltro", "OBSERVACAO");
             clausula(6);
             texto("edValorInferior", "b");
             // Text bounds are compared too: "b" after "a" is refused.
             texto("edValorSuperior", "a");
         },
         "O limite inferior deve ser menor ou igual ao limite superior!", ""},
        {"entre datas sem uma delas",
         [&] {
             escolhe("lbCampoFiltro", "DATA");
             clausula(6);
             // A cleared date edit counts as a missing bound.
             controle<kovrel::ui::TDateEdit>("dtpValorSuperior")->clear();
         },
         "É necessário estipular valores para a condição!!", ""},
        {"entre datas invertidas",
         [&] {
             escolhe("lbCampoFiltro", "DATA");
             clausula(6);
             data("dtpValorInferior", QDate(2024, 2, 10));
             data("dtpValorSuperior", QDate(2024, 2, 1));
         },
         "O limite inferior deve ser menor ou igual ao limite superior!", ""},
        {"entre datas",
         [&] {
             escolhe("lbCampoFiltro", "DATA");
             clausula(6);
             data("dtpValorInferior", QDate(2024, 1, 1));
             data("dtpValorSuperior", QDate(2024, 1, 31));
         },
         "", " (NOTA.DATA >= \"01/01/2024\" E NOTA.DATA <= \"31/01/2024\") "},
        {"contém sem valor",
         [&] {
             escolhe("lbCampoFiltro", "OBSERVACAO");
             clausula(8);
         },
         "É necessário estipular um valor para a condição!!", ""},
        {"contém",
         [&] {
             escolhe("lbCampoFiltro", "OBSERVACAO");
             clausula(8);
             texto("edvalor", "ABC");
         },
         "", " NOTA.OBSERVACAO  CONTÉM \"...ABC...\""},
        {"igual a número",
         [&] {
             escolhe("lbCampoFiltro", "VALOR");
             clausula(0);
             // "1.234,50" is written as 1234.50: the thousands dot is dropped and the decimal
             // comma becomes a dot.
             texto("edvalor", "1.234,50");
         },
         "", " NOTA.VALOR  = 1234.50 "},
        {"diferente de data",
         [&] {
             escolhe("lbCampoFiltro", "DATA");
             clausula(1);
             data("dtpValor", QDate(2024, 1, 5));
         },
         "", " NOTA.DATA  <> \"05/01/2024\" "},
        {"data vazia",
         [&] {
             escolhe("lbCampoFiltro", "DATA");
             clausula(0);
             controle<kovrel::ui::TDateEdit>("dtpValor")->clear();
         },
         "É necessário estipular um valor para a condição!!", ""},
        {"coluna de outra tabela",
         [&] {
             escolhe("lbCampoFiltro", "CODCLIENTE");
             clausula(0);
             clica("rbCampoTabela");
             escolhe("cbTabelaFiltro2", "CONTATOSREALIZADOS");
             // A column of another table is written unquoted, table-qualified and with single
             // blanks.
             escolhe("cbCampoFiltro2", "CODCLIENTE");
         },
         "", " NOTA.CODCLIENTE = CONTATOSREALIZADOS.CODCLIENTE"},
        {"coluna de outra tabela sem coluna",
         [&] {
             escolhe("lbCampoFiltro", "CODCLIENTE");
             // No right-hand column is chosen, so the values check refuses the insert.
             clausula(4);
             clica("rbCampoTabela");
             escolhe("cbTabelaFiltro2", "CONTATOSREALIZADOS");
         },
         "É necessário selecionar valores para a condição!!", ""},
        {"vazio igual",
         [&] {
             escolhe("lbCampoFiltro", "OBSERVACAO");
             clausula(0);
             // An empty comparison is written with the word "vazio".
             clica("rbVazio");
         },
         "", " NOTA.OBSERVACAO = vazio "},
        {"vazio menor que",
         [&] {
             escolhe("lbCampoFiltro", "OBSERVACAO");
             clausula(3);
             // With rbVazio only equal or different are allowed; clause 3 is refused.
             clica("rbVazio");
         },
         "A claúsula selecionada não é permitida para campos vazios. Selecione uma claúsula "
         "adequada (igual ou diferente).!!",
         ""},
    };
    for (const Insercao& c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        pagina(1);
        c.prepara();
        mensagens();
        clica("btnInserirFiltro");
        const QString esperada = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(mensagens(), esperada.isEmpty() ? QStringList() : QStringList{esperada});
        EXPECT_EQ(controle<QPlainTextEdit>("mmFiltro")->toPlainText(), QString::fromUtf8(c.texto));
    }
}

// By hand: a click on another table shows its columns, a click on its
// date column brings the date edit, and the date typed there is the one
// the condition carries.
TEST_F(FiltroAssistente, ClicksOnATableAndItsDateColumnFilterByTheDateTyped) {
    abre();
    pagina(1);
    escolhe("lbTabelaFiltro", "CONTATOSREALIZADOS");
    // Choosing the table lists its columns sorted by name.
    EXPECT_EQ(itens("lbCampoFiltro"), (QStringList{"ASSUNTO", "CODCLIENTE", "DATA"}));
    escolhe("lbCampoFiltro", "DATA");
    escolhe("cbClausulaFiltro", "IGUAL A");
    auto* data = controle<kovrel::ui::TDateEdit>("dtpValor");
    ASSERT_TRUE(data->isVisible());
    EXPECT_TRUE(controle("edvalor")->isHidden());
    // The digits typed from the start of the date's line edit fill the day, month and year fields,
    // giving 15/03/2024.
    kovrel::testing::click(*data->lineEdit());
    kovrel::testing::pressKey(Qt::Key_Home);
    kovrel::testing::typeText(QStringLiteral("15032024"));
    clica("btnInserirFiltro");
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(controle<QPlainTextEdit>("mmFiltro")->toPlainText(),
              " CONTATOSREALIZADOS.DATA  = \"15/03/2024\" ");
}

// "Different from empty" compiles to "is not null"; the regex allows any run of blanks between the
// words.
TEST_F(FiltroAssistente, AnEmptyComparisonCompilesToIsNull) {
    abre();
    pagina(1);
    escolhe("lbCampoFiltro", "OBSERVACAO");
    controle<QComboBox>("cbClausulaFiltro")->setCurrentIndex(1);
    clica("rbVazio");
    clica("btnInserirFiltro");
    QStringList tabelas;
    const QString sql = CompilaTexto(controle<QPlainTextEdit>("mmFiltro")->toPlainText(), tabelas);
    EXPECT_TRUE(sql.contains(QRegularExpression("NOTA\\.OBSERVACAO\\s+is not\\s+null\\s")))
        << sql.toStdString();
}

TEST_F(FiltroAssistente, OperatorButtonsReplaceTheSelectionAndLeaveTheCaretAtTheEnd) {
    abre();
    pagina(1);
    auto* memo = controle<QPlainTextEdit>("mmFiltro");
    memo->setPlainText("A.X = 1 XX B.Y = 2");
    QTextCursor cursor = memo->textCursor();
    // Selects "XX" (positions 8 to 10), which the OU button replaces with " OU ", leaving double
    // blanks on each side.
    cursor.setPosition(8);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    clica("btnFiltroOpOu");
    EXPECT_EQ(memo->toPlainText(), "A.X = 1  OU  B.Y = 2");
    EXPECT_EQ(memo->textCursor().position(), memo->toPlainText().size());

    memo->clear();
    for (const char* botao :
         {"btnFiltroParEsq", "btnFiltroOpNao", "btnFiltroOpE", "btnFiltroParDir"})
        clica(botao);
    // Each button inserts its token padded by one blank on each side, so consecutive tokens are
    // separated by two blanks.
    EXPECT_EQ(memo->toPlainText().toStdString(), " (  NÃO  E  ) ");

    // The builder's answer is appended as returned, blanks included.
    respostasAvancadas << " NOTA.VALOR > 5 ";
    clica("btnFiltroAvancado");
    EXPECT_EQ(construtores, QList<TConstrutorAvancado>{TConstrutorAvancado::Filtro});
    EXPECT_EQ(memo->toPlainText().toStdString(), " (  NÃO  E  )  NOTA.VALOR > 5 ");

    // Clearing asks first; "No" keeps the memo text.
    dialogos.answer(mrNo);
    clica("btFiltroLimpar");
    EXPECT_EQ(mensagens(),
              QStringList{"Deseja realmente excluir a expressão para o filtro da consulta?"});
    EXPECT_FALSE(memo->toPlainText().isEmpty());
    dialogos.answer(mrYes);
    clica("btFiltroLimpar");
    EXPECT_TRUE(memo->toPlainText().isEmpty());
}

// Figures typed as a pt-BR user types them: "10.000" is ten thousand,
// "1.275,00" one thousand two hundred and seventy-five; the query finds
// the invoices those figures mean.
TEST_F(FiltroAssistente, TypedFiguresWithThousandsFindTheRowsTheyMean) {
    // Adds invoices 14 (12000.00) and 15 (1275.00) to company 1.
    db.rows("NOTAFISCAL", {"CODEMPRESA", "NUMNOTA", "CODCLIENTE", "DATA", "VALOR"},
            {{1, 14, 1, QDateTime(QDate(2024, 3, 1), QTime()), 12000.0},
             {1, 15, 2, QDateTime(QDate(2024, 3, 2), QTime()), 1275.0}});
    const struct {
        const char* clausula;
        const char* digitado;
        QList<QStringList> notas;
    } casos[] = {{"MAIOR QUE", "10.000", {{"14"}}},
                 {"IGUAL A", "1.275,00", {{"15"}}},
                 {"MENOR QUE", "1.000,5", {{"10"}, {"11"}, {"12"}, {"13"}}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Cleared for each case, since each expects exactly one result.
        resultados.clear();
        abre();
        marca("lbDisponiveisCampos", {"NUMNOTA"});
        clica("btIncluirCampos");
        pagina(1);
        escolhe("lbCampoFiltro", "VALOR");
        escolhe("cbClausulaFiltro", c.clausula);
        digita("edvalor", c.digitado);
        clica("btnInserirFiltro");
        EXPECT_TRUE(mensagens().isEmpty());
        clica("BitBtn5");
        ASSERT_EQ(resultados.size(), 1);
        QList<QStringList> notas = linhas(resultados[0].sql);
        // The query has no ORDER BY, so the rows are sorted as text before comparing.
        std::sort(notas.begin(), notas.end());
        EXPECT_EQ(notas, c.notas) << resultados[0].sql.toStdString();
    }
}
