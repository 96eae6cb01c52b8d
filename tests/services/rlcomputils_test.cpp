/*
 * Tests three helpers. ParteTexto splits a text by a given separator and returns the piece at a
 * position. EhNumero tells whether a string is a number, with a comma as the decimal separator.
 * FormularioDoControle finds the nearest Form enclosing a widget.
 */
#include "services/rlCompUtils.h"
#include "ui/form.h"

#include <gtest/gtest.h>

namespace {

// Pieces are counted from 1. Index 0, an index past the last piece and an empty piece between two
// separators all give an empty string.
TEST(ParteTexto, TakesTheNthPieceCountedFromOne) {
    struct Caso {
        QString texto;
        int n;
        QString parte;
    };
    const QList<Caso> casos{
        {"NOME|Nome do cliente|+", 1, "NOME"},
        {"NOME|Nome do cliente|+", 2, "Nome do cliente"},
        {"NOME|Nome do cliente|+", 3, "+"},
        {"NOME|Nome do cliente|+", 4, ""},
        {"NOME", 1, "NOME"},
        {"NOME", 2, ""},
        {"A||C", 2, ""},
        {"A||C", 3, "C"},
        {"", 1, ""},
        {"A|B", 0, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ParteTexto(c.texto, c.n, u'|'), c.parte) << c.texto.toStdString() << " " << c.n;
    // The separator is a parameter, not fixed to '|'.
    EXPECT_EQ(ParteTexto(QStringLiteral("a;b"), 2, u';'), QStringLiteral("b"));
}

// "1,5" passes and "1.5" fails, so a comma is the decimal separator. Surrounding spaces and an
// exponent are accepted, while a thousands group, a trailing letter or a lone comma are not.
TEST(EhNumero, UsesTheModulesDecimalSeparator) {
    for (const char* sim : {"12", "-3", "1,5", " 7 ", "1E3"})
        EXPECT_TRUE(EhNumero(QString::fromLatin1(sim))) << sim;
    for (const char* nao : {"", "ab", "1.5", "1.000,5", "12a", ","})
        EXPECT_FALSE(EhNumero(QString::fromLatin1(nao))) << nao;
}

// Tree: externo > painel > interno > caixa > controle, and painel > outro. The nearest Form
// ancestor wins. A form with no Form above it, or a widget with no parent, gives null.
TEST(FormularioDoControle, TheNearestFormAmongTheParents) {
    kovrel::ui::Form externo(QStringLiteral("fExterno"));
    // The heap widgets are children of externo through Qt parenting, which deletes them, so only
    // externo and solto live on the stack.
    auto* painel = new QWidget(&externo);
    auto* interno = new kovrel::ui::Form(QStringLiteral("fInterno"), painel);
    auto* caixa = new QWidget(interno);
    auto* controle = new QWidget(caixa);
    auto* outro = new QWidget(painel);

    EXPECT_EQ(FormularioDoControle(controle), interno);
    EXPECT_EQ(FormularioDoControle(outro), &externo);
    // The widget itself is not counted, only its parents.
    EXPECT_EQ(FormularioDoControle(&externo), nullptr);
    QWidget solto;
    EXPECT_EQ(FormularioDoControle(&solto), nullptr);
}

} // namespace
