// "Avançar >>": the checks before a query runs and what each refusal
// shows, the statement handed to the result window, and a whole query
// built through the wizard's controls and run on the fixture.
#include "query/model/listas.h"
#include "query/support/assistentefixture.h"
#include "ui/radiogroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using kovrel::ui::mrNo;
using kovrel::ui::mrYes;

using AvancarAssistente = AssistenteFixture;

// Each refusal shows one message, switches to the page holding the problem, focuses the offending
// list, runs no query and leaves the wizard open.
TEST_F(AvancarAssistente, ARefusedQueryShowsWhyOnItsPageAndRunsNothing) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;
        int pagina;
        const char* foco;
    };
    // Each case opens a fresh wizard, so no case sees another's columns.
    const Caso casos[] = {
        {"sem colunas", [] {}, "Para efetuar uma consulta é necessário que esta possua campos!!", 0,
         "lbUtilizadosCampos"},
        {"classificada por coluna não usada",
         [this] {
             // DATA is sorted on but is not among the columns, which triggers the "Classificado
             // por" refusal on page 3.
             marca("lbDisponiveisCampos", {"NUMNOTA"});
             clica("btIncluirCampos");
             pagina(3);
             marca("lbCamposClassif", {"DATA"});
             clica("btClassIncluir");
         },
         "Erro de formulação da consulta! Todos os campos selecionados em \"Classificado por\" "
         "devem estar listados em \"Campos\".",
         3, "lbClassificados"},
        {"menos totalizadas que colunas",
         [this] {
             // Two columns but one totalized column: refused on page 4.
             marca("lbDisponiveisCampos", {"NUMNOTA", "VALOR"});
             clica("btIncluirCampos");
             pagina(4);
             marca("lbCamposTot", {"NUMNOTA"});
             clica("btTotIncluir");
         },
         "Não é permitido mais campos selecionados do que campos totalizados!!", 4,
         "lbTotalizados"},
        {"coluna avançada com título inválido",
         [this] {
             // Queued answer for the advanced builder; the resulting column's title is the
             // expression itself, which is 15 characters long and contains a dot, so it breaks the
             // 10-character, no-dot, no-blank rule for sorting.
             respostasAvancadas << "SUM(NOTA.VALOR)";
             clica("btAvancadoCampos");
             controle<QListWidget>("lbTituloCampo")->setCurrentRow(0);
             // Context-menu insert into "Classificado Por" of the row selected in the title list.
             clica("miInseriremClassificadoPor");
         },
         "O Campo:\r SUM(NOTA.VALOR)\rÉ um campo do tipo \"Avançado\". Por isso, para ser\r "
         "utilizado em \"Classificado Por\", deve possuir um título com\r 10 ou menos "
         "caracteres, sem pontos e sem espaços!",
         0, "lbTituloCampo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        c.prepara();
        // Drains messages shown while preparing, so only the message from the click below is
        // compared.
        mensagens();
        // Starts from page 2, which no case expects, so the page switch is always observable.
        pagina(2);
        clica("BitBtn5");
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(controle<QTabWidget>("tnFichas")->currentIndex(), c.pagina);
        EXPECT_EQ(wizard->focusWidget(), controle(c.foco));
        EXPECT_TRUE(resultados.isEmpty());
        EXPECT_TRUE(wizard->isVisible());
    }
}

// Two tables without a relationship: the user is asked, "Não" sends them to the relationships
// page, "Sim" runs the query.
TEST_F(AvancarAssistente, SeveralTablesWithoutAJoinRunOnlyWhenTheUserSaysSo) {
    abre();
    marca("lbDisponiveisCampos", {"NUMNOTA"});
    clica("btIncluirCampos");
    escolhe("lbTabelasCampos", "ITEMNOTA");
    marca("lbDisponiveisCampos", {"DESCRICAO"});
    clica("btIncluirCampos");

    // The question uses custom "Sim"/"Não" buttons, so the answer is given by button text.
    dialogos.answerButton("Não");
    clica("BitBtn5");
    ASSERT_EQ(dialogos.shown().size(), 1);
    const auto& pergunta = dialogos.shown()[0];
    EXPECT_EQ(pergunta.text, "A consulta possui mais de uma tabela e não possui nenhum "
                             "relacionamento estipulado. Deseja continuar?");
    EXPECT_EQ(pergunta.caption, "FENKWin");
    EXPECT_EQ(pergunta.buttons, QStringList({"Sim", "Não"}));
    EXPECT_TRUE(resultados.isEmpty());
    // On "Não" the wizard shows page 2 with the focus on lbRelacionamentos.
    EXPECT_EQ(controle<QTabWidget>("tnFichas")->currentIndex(), 2);
    EXPECT_EQ(wizard->focusWidget(), controle("lbRelacionamentos"));

    dialogos.answerButton("Sim");
    clica("BitBtn5");
    ASSERT_EQ(resultados.size(), 1);
    // With no join, both tables are simply listed after FROM, separated by a comma.
    EXPECT_TRUE(resultados[0].sql.contains(" FROM NOTA, ITEMNOTA "))
        << resultados[0].sql.toStdString();
    // One title per column, in column order.
    EXPECT_EQ(resultados[0].titulos, QStringList({"NúmerodaNota", "Descrição"}));
}

// Clears the result-window hook, so "Avançar >>" can only show that the window is unavailable.
TEST_F(AvancarAssistente, WithoutTheResultWindowTheUserIsToldItIsNotAvailable) {
    DefineVisualizaConsulta({});
    abre();
    marca("lbDisponiveisCampos", {"NUMNOTA"});
    clica("btIncluirCampos");
    clica("BitBtn5");
    EXPECT_EQ(
        mensagens(),
        QStringList{"A janela de resultado da consulta ainda não está disponível nesta versão."});
}

// The whole road as a user takes it: two tables, three columns, a filter
// written through the buttons, an automatic join, a descending sort and a
// monthly group, then "Avançar >>".
TEST_F(AvancarAssistente, AQueryBuiltThroughTheControlsReachesTheResultWindowAndRuns) {
    // User 2 cannot see CLIENTE without this grant, and the lists would not offer it.
    permiteClientes();
    abre();
    escolhe("lbTabelasCampos", "CLIENTE");
    marca("lbDisponiveisCampos", {"NOME"});
    clica("btIncluirCampos");
    escolhe("lbTabelasCampos", "NOTA");
    marca("lbDisponiveisCampos", {"NUMNOTA", "VALOR"});
    clica("btIncluirCampos");

    pagina(1);
    escolhe("lbCampoFiltro", "VALOR");
    controle<QComboBox>("cbClausulaFiltro")->setCurrentIndex(2); // MAIOR QUE
    digita("edvalor", "50");
    clica("btnInserirFiltro");
    clica("btnFiltroOpE");
    escolhe("lbTabelaFiltro", "CLIENTE");
    escolhe("lbCampoFiltro", "NOME");
    controle<QComboBox>("cbClausulaFiltro")->setCurrentIndex(8); // CONTÉM
    digita("edvalor", "A");
    clica("btnInserirFiltro");
    // Pieces are written in Portuguese with padded blanks, joined by " E ".
    EXPECT_EQ(controle<QPlainTextEdit>("mmFiltro")->toPlainText().toStdString(),
              " NOTA.VALOR  > 50  E  CLIENTE.NOME  CONTÉM \"...A...\"");

    pagina(2);
    // The left relationship list already has NOTA selected.
    EXPECT_EQ(selecionado("lbTabelaRelEsq"), "NOTA");
    escolhe("cbTabelaRelDir", "CLIENTE");
    // Produces the join NOTA.CODCLIENTE = CLIENTE.CODCLIENTE seen in the WHERE clause below.
    clica("btDefRelAuto");

    pagina(3);
    marca("lbCamposClassif", {"NUMNOTA"});
    clica("btClassIncluir");
    // The second sort option makes the ORDER BY descending.
    controle<kovrel::ui::RadioGroup>("rgClassificacao")->button(1)->click();

    pagina(4);
    // The three plain columns go into "Totalizar Por"; DATA grouped by month then adds a fourth
    // column, trunc(NOTA.DATA,'month') As Mês, and every column appears in GROUP BY.
    for (int linha : {0, 1, 2}) {
        controle<QListWidget>("lbTituloCampo")->setCurrentRow(linha);
        clica("miInseriremTotalizarPor");
    }
    escolhe("lbCamposTot", "DATA");
    controle<kovrel::ui::RadioGroup>("rgAgrupar")->button(1)->click(); // Mês
    clica("btAgrupado");
    EXPECT_TRUE(mensagens().isEmpty());

    clica("BitBtn5");
    ASSERT_EQ(resultados.size(), 1);
    // The memo is compiled: "E" becomes and, and CONTÉM "...A..." becomes a case-insensitive like
    // '%A%'; the join follows, then the company restriction codEmpresa = 1 from the logged-in
    // company.
    EXPECT_EQ(resultados[0].sql.toStdString(),
              "SELECT CLIENTE.NOME ,  NOTA.NUMNOTA ,  NOTA.VALOR ,  trunc ( NOTA.DATA , 'month' )  "
              "As Mês  FROM CLIENTE, NOTA  WHERE  (  NOTA.VALOR   > 50   and    UPPER ( "
              "CLIENTE.NOME )    like UPPER (  '%A%' )  )  and  NOTA.CODCLIENTE  =  "
              "CLIENTE.CODCLIENTE and NOTA.codEmpresa = 1   GROUP BY CLIENTE.NOME ,  "
              "NOTA.NUMNOTA ,  NOTA.VALOR ,  trunc ( NOTA.DATA , 'month' )   ORDER BY "
              "NOTA.NUMNOTA DESC  ");
    EXPECT_EQ(resultados[0].titulos,
              QStringList({"NomedoCliente", "NúmerodaNota", "ValorTotal", "Mês"}));
    // Handing the query to the result window leaves the wizard open.
    EXPECT_TRUE(wizard->isVisible());

    // Invoice 12's customer does not exist, 13 is below 50, 20 is another
    // company's; "bruno lima" passes the filter ignoring case.
    const QList<QStringList> esperadas{{"bruno lima", "11", "80", "01/01/2024"},
                                       {"Ana Souza", "10", "150", "01/01/2024"}};
    // Run on the fixture: values come back as text, and the month column shows the first day of
    // the month of both January invoices.
    EXPECT_EQ(linhas(resultados[0].sql), esperadas);
}

// A click during the refill of the column list must neither run the query nor start a new one,
// because the lists are incomplete.
TEST_F(AvancarAssistente, AClickWhileTheListsFillWaitsAndActsOnlyOnCompleteLists) {
    abre();
    marca("lbDisponiveisCampos", {"NUMNOTA"});
    clica("btIncluirCampos");

    auto* avancar = controle<QPushButton>("BitBtn5");
    bool clicouNoMeio = false;
    int colunasNoMeio = -1;
    // A zero timer fires while the fill processes pending events; at that moment it clicks
    // "Avançar >>" and presses Ctrl+N.
    QTimer::singleShot(0, wizard.get(), [&] {
        clicouNoMeio = true;
        colunasNoMeio = static_cast<int>(itens("lbDisponiveisCampos").size());
        QTest::mouseClick(avancar, Qt::LeftButton);
        QTest::keyClick(wizard.get(), Qt::Key_N, Qt::ControlModifier); // "&Nova"
    });
    escolhe("lbTabelasCampos", "ITEMNOTA");
    ASSERT_TRUE(clicouNoMeio) << "the fill processes pending messages";
    // The list was still empty when the clicks came, yet neither click ran a query nor reset the
    // included column.
    EXPECT_EQ(colunasNoMeio, 0) << "the click came before the list was complete";
    EXPECT_TRUE(resultados.isEmpty());
    EXPECT_EQ(itens("lbUtilizadosCampos"), QStringList{"NOTA.NUMNOTA"});
    EXPECT_EQ(itens("lbDisponiveisCampos"), QStringList({"DESCRICAO", "ITEM", "NUMNOTA"}));

    // Once the fill is complete, the same click runs the query with the one column.
    QTest::mouseClick(avancar, Qt::LeftButton);
    ASSERT_EQ(resultados.size(), 1);
    EXPECT_EQ(resultados[0].titulos, QStringList{"NúmerodaNota"});
}
