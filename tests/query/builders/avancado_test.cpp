// The pieces the expression builders insert: value classification,
// operator and function texts, and the function rules.
#include "query/builders/avancado.h"

#include <gtest/gtest.h>

namespace {

struct CasoValor {
    const char* valor;
    bool numeroCampo;     // computed-column builder
    bool numeroInteiro;   // filter and group builders
    const char* inserido; // as the computed-column builder inserts it
};

// Each value is classified by both builders, then inserted as the computed-column builder would.
// "5" counts as an integer for filters but not as a number for columns. "-15" is the reverse.
// Non-numbers are wrapped in double quotes, and "1.234,56" loses its thousands point before the
// comma becomes a point.
TEST(Avancado, ValorClassificadoPorConstrutor) {
    const CasoValor casos[] = {
        {"15", true, true, "15"},
        {"5", false, true, "\"5\""}, // one character never counts
        {"1.5", false, false, "\"1.5\""},
        {"1.55", true, false, "1.55"},
        {"1,55", true, false, "1.55"}, // the decimal comma becomes a point
        {"1.234,56", true, false, "1234.56"},
        {"12.", true, false, "12."},
        {"1..5", false, false, "\"1..5\""},
        {"-15", true, false, "-15"},
        {"12a", false, false, "\"12a\""},
        {"R$15", false, false, "\"R$15\""},
        {"a1b23", false, false, "\"a1b23\""},
        {"ab", false, false, "\"ab\""},
        {"1 5", false, false, "\"1 5\""},
    };
    for (const CasoValor& c : casos) {
        const QString valor = QString::fromUtf8(c.valor);
        EXPECT_EQ(ValorContaComoNumero(valor), c.numeroCampo) << c.valor;
        EXPECT_EQ(ValorNumeroInteiro(valor), c.numeroInteiro) << c.valor;
        EXPECT_EQ(TextoValor(valor, ValorContaComoNumero(valor)), QString::fromUtf8(c.inserido))
            << c.valor;
    }
    // With the filter builder's classification, "12.5" is not an integer and goes in quoted, while
    // "12" goes in bare.
    EXPECT_EQ(TextoValor("12.5", ValorNumeroInteiro("12.5")), "\"12.5\"");
    EXPECT_EQ(TextoValor("12", ValorNumeroInteiro("12")), "12");
}

TEST(Avancado, TextosPorIndice) {
    const QStringList operadores{" + ", " - ", " * ", " / ", " || "};
    const QStringList funcoes{"AVG", "MIN", "MAX", "SUM", "COUNT"};
    // Indices 0 to 4 pick operator and function texts. The operators carry their surrounding
    // spaces.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TextoOperador(i), operadores[i]);
        EXPECT_EQ(TextoFuncao(i), funcoes[i]);
    }
    // Indices just outside 0..4 give an empty text.
    for (int i : {-1, 5}) {
        EXPECT_TRUE(TextoOperador(i).isEmpty());
        EXPECT_TRUE(TextoFuncao(i).isEmpty());
    }
    // Function 3 (SUM) wraps the table and column joined by a point.
    EXPECT_EQ(TextoFuncaoCampo(3, "NOTA", "VALOR"), "SUM(NOTA.VALOR)");
    EXPECT_EQ(TextosOperadorAvancado().size(), 5);
    EXPECT_EQ(TextosFuncaoAvancado().size(), 5);
    EXPECT_EQ(TextosClausulaAvancado().size(), 6);
}

struct CasoFuncao {
    int funcao;
    const char* campo;
    const char* tipo;
    int agrupados;
    int campos;
    TRecusaFuncao recusa;
};

// VerificaFuncao returns the first refusal it meets: a missing column, then a type the function
// does not take, then grouping. SUM and AVG take moeda, real and inteiro; COUNT and MIN also take
// string. In these cases grouping is refused exactly where campos exceeds agrupados.
TEST(Avancado, RegrasDasFuncoes) {
    using R = TRecusaFuncao;
    const CasoFuncao casos[] = {
        {3, "VALOR", "moeda", 0, 0, R::Nenhuma},
        {0, "QTD", "real", 1, 1, R::Nenhuma},
        {3, "NUMNOTA", "inteiro", 0, 0, R::Nenhuma},
        {3, "SITUACAO", "string", 0, 0, R::TipoCampo},
        {0, "DATA", "data", 0, 0, R::TipoCampo},
        {3, "X", "", 0, 0, R::TipoCampo}, // a type the dictionary does not know
        {4, "SITUACAO", "string", 1, 1, R::Nenhuma},
        {1, "SITUACAO", "string", 2, 1, R::Nenhuma},
        {4, "SITUACAO", "string", 1, 2, R::Agrupamento},
        {3, "VALOR", "moeda", 0, 1, R::Agrupamento},
        {3, "", "", 0, 1, R::SemCampo},                // the column comes first
        {3, "SITUACAO", "string", 0, 1, R::TipoCampo}, // then the type
    };
    for (const CasoFuncao& c : casos)
        EXPECT_EQ(VerificaFuncao(c.funcao, c.campo, c.tipo, c.agrupados, c.campos), c.recusa)
            << c.funcao << " " << c.campo << " " << c.tipo;
}

} // namespace
