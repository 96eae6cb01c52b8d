// The checks before a query runs and what the user is told.
#include "query/model/verificacao.h"
#include "query/support/consultafixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One row of the table: the case's name, what it changes in the fixture's definition after the
// shared setup, the code VerificaSqlOrder must return, and the expression it must write out.
// expressao defaults to empty, so only the code 5 cases name one.
struct Caso {
    const char* nome;
    std::function<void(TDefinicaoConsulta&)> monta;
    int codigo;
    const char* expressao = "";
};

// Prints only the name, so a failing case is reported by it rather than by gtest's byte dump of a
// struct that holds a std::function.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class VerificaSqlOrderTabela : public ConsultaFixture,
                               public ::testing::WithParamInterface<Caso> {};

TEST_P(VerificaSqlOrderTabela, Codigo) {
    // The shared start is two plain NOTA columns, both registered in ListaCampo. monta runs after
    // this, so a case can clear or extend it.
    def.lbUtilizadosCampos = {"NOTA.NUMNOTA", "NOTA.VALOR"};
    ListaCampo = {{"NOTA", "NUMNOTA", 0, {}}, {"NOTA", "VALOR", 0, {}}};
    GetParam().monta(def);
    QString expressao;
    // Code and expression are checked together, so for every code but 5 the expression must stay
    // empty.
    EXPECT_EQ(VerificaSqlOrder(def, &expressao), GetParam().codigo);
    EXPECT_EQ(expressao, QString::fromUtf8(GetParam().expressao));
}

// A computed sort column titled `titulo`.
std::function<void(TDefinicaoConsulta&)> calculadaComTitulo(const char* titulo) {
    // titulo is captured as a pointer, and the cases pass string literals, which outlive the test.
    // The SUM column is used, sorted and registered as advanced under that title, and the title
    // alone decides between 0 and 5: "ValorTotal" has 10 characters and passes, while
    // "ValorTotais" has 11 and fails.
    return [titulo](TDefinicaoConsulta& d) {
        d.lbUtilizadosCampos << "SUM(NOTA.VALOR)";
        d.lbClassificados = {"SUM(NOTA.VALOR)"};
        // Replaces the list, so the computed column is the only advanced entry.
        ListaCampoAvancado = {{"SUM(NOTA.VALOR)", 0, QString::fromUtf8(titulo)}};
    };
}

// The codes, as the cases and the messages below show them: 0 passes, 1 is a sorted column missing
// from the columns, 2 is no columns, 3 is fewer grouped fields than columns, 4 is two tables
// without a relationship, and 5 is an advanced sorted column with a bad title.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, VerificaSqlOrderTabela,
    ::testing::Values(
        Caso{"Pronta", [](TDefinicaoConsulta& d) { d.lbClassificados = {"NOTA.VALOR"}; }, 0},
        // Found among the columns ignoring case, but "nota" is one more table.
        Caso{"ClassificadoEmMinusculas",
             [](TDefinicaoConsulta& d) { d.lbClassificados = {"nota.valor"}; }, 4},
        Caso{"ClassificadoForaDasColunas",
             [](TDefinicaoConsulta& d) { d.lbClassificados = {"NOTA.DATA"}; }, 1},
        Caso{"SemColunasComClassificados",
             [](TDefinicaoConsulta& d) {
                 // NOTA.DATA is sorted without being a column, which alone would give 1. The
                 // expected 2 shows that the empty column list wins.
                 d.lbUtilizadosCampos.clear();
                 d.lbClassificados = {"NOTA.DATA", "NOTA.VALOR"};
             },
             2},
        Caso{"MenosTotalizadosQueColunas",
             [](TDefinicaoConsulta&) {
                 // One grouped field against two columns gives 3. The lambda ignores def because
                 // ListaAgrupado is fixture state.
                 ListaAgrupado = {{"NOTA", "NUMNOTA", 0, {}}};
             },
             3},
        Caso{"DuasTabelasSemJuncao",
             [](TDefinicaoConsulta& d) { d.lbUtilizadosCampos << "ITEMNOTA.DESCRICAO"; }, 4},
        Caso{"DuasTabelasComJuncao",
             [](TDefinicaoConsulta& d) {
                 d.lbUtilizadosCampos << "ITEMNOTA.DESCRICAO";
                 // With the relationship the same two tables pass; without it, as in the case
                 // above, they give 4.
                 d.lbRelacionamentos = {"NOTA.NUMNOTA = ITEMNOTA.NUMNOTA"};
             },
             0},
        Caso{"TituloDeDezCaracteres", calculadaComTitulo("ValorTotal"), 0},
        Caso{"TituloDeOnzeCaracteres", calculadaComTitulo("ValorTotais"), 5, "SUM(NOTA.VALOR)"},
        Caso{"TituloComBranco", calculadaComTitulo("Valor T"), 5, "SUM(NOTA.VALOR)"},
        Caso{"TituloComPonto", calculadaComTitulo("V.T"), 5, "SUM(NOTA.VALOR)"},
        Caso{"TituloComPontoEVirgula", calculadaComTitulo("V;T"), 5, "SUM(NOTA.VALOR)"},
        Caso{"TituloVazio", calculadaComTitulo(""), 5, "SUM(NOTA.VALOR)"},
        Caso{"CincoSubstituiOsOutros",
             [](TDefinicaoConsulta& d) {
                 // A bad title, an unlisted sorted column (which alone gives 1) and one grouped
                 // field (which alone gives 3) are set together. 5 still comes back, naming the
                 // advanced column.
                 calculadaComTitulo("Valor T")(d);
                 d.lbClassificados << "NOTA.DATA";
                 ListaAgrupado = {{"NOTA", "NUMNOTA", 0, {}}};
             },
             5, "SUM(NOTA.VALOR)"}));

class Avisos : public ConsultaFixture {};

TEST_F(Avisos, MensagensDosCodigos) {
    // Codes 1, 2, 3 and 5 each show one box, while 0 and 4 show none, so four boxes appear in all.
    for (int codigo : {1, 2, 3, 5})
        AvisaVerificacao(codigo, "SUM(NOTA.VALOR)");
    AvisaVerificacao(0, {});
    AvisaVerificacao(4, {});
    const auto& vistos = dialogos.shown();
    ASSERT_EQ(vistos.size(), 4);
    EXPECT_EQ(vistos[0].text, "Erro de formulação da consulta! Todos os campos selecionados em "
                              "\"Classificado por\" devem estar listados em \"Campos\".");
    EXPECT_EQ(vistos[0].type, kovrel::ui::MsgDlgType::Warning);
    EXPECT_EQ(vistos[1].text, "Para efetuar uma consulta é necessário que esta possua campos!!");
    EXPECT_EQ(vistos[1].type, kovrel::ui::MsgDlgType::Information);
    EXPECT_EQ(vistos[2].text,
              "Não é permitido mais campos selecionados do que campos totalizados!!");
    // The expression is placed after "O Campo:\r ", and each \r starts a new line of the box.
    EXPECT_EQ(vistos[3].text,
              "O Campo:\r SUM(NOTA.VALOR)\rÉ um campo do tipo \"Avançado\". Por isso, para ser\r "
              "utilizado em \"Classificado Por\", deve possuir um título com\r 10 ou menos "
              "caracteres, sem pontos e sem espaços!");
    for (const auto& v : vistos)
        EXPECT_EQ(v.caption, "FENKWin");
}

TEST_F(Avisos, ConfirmaSemRelacionamentoDevolveOResultado) {
    // Each answer is queued before its call, and the call returns the modal result of the button
    // taken: "Sim" gives mrYes and "Não" gives mrNo.
    dialogos.answerButton("Sim");
    EXPECT_EQ(ConfirmaSemRelacionamento(), kovrel::ui::mrYes);
    dialogos.answerButton("Não");
    EXPECT_EQ(ConfirmaSemRelacionamento(), kovrel::ui::mrNo);
    // Both calls show the same box, so checking the first is enough for its text and buttons.
    const auto& v = dialogos.shown().at(0);
    EXPECT_EQ(v.caption, "FENKWin");
    EXPECT_EQ(v.text, "A consulta possui mais de uma tabela e não possui nenhum relacionamento "
                      "estipulado. Deseja continuar?");
    EXPECT_EQ(v.buttons, (QStringList{"Sim", "Não"}));
}

} // namespace
