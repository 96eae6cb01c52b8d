/*
 * Drives Calculator one key at a time and checks what it displays. It then runs
 * Calculator::execute through ScriptedDialogs to check that OK writes the result back into the
 * caller's value and Cancel leaves the value unchanged.
 */
#include "ui/calculator.h"
#include "ui/scripteddialogs.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace kovrel::ui;

// Operators apply left to right with no precedence, so 2+3*4 gives 20. '~' negates the entry (5~+1
// gives -4), a second comma is ignored and '\b' deletes the last digit. Division by zero shows
// Erro until C clears it, and 3+= reuses 3 to give 6.
TEST(Calculator, KeysInTheOrderTyped) {
    struct Caso {
        const char* teclas;
        const char* visor;
    };
    const Caso casos[] = {
        {"12,5", "12,5"}, {"2+3*4=", "20"}, {"10/4=", "2,5"}, {"7-9=", "-2"},
        {"5~+1=", "-4"},  {"1,,5", "1,5"},  {"123\b", "12"},  {"9/0=", "Erro"},
        {"9/0=C4", "4"},  {"3+=", "6"},     {",5*2=", "1"},   {"2*3=+1=", "7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        Calculator calc;
        for (const char* k = c.teclas; *k; ++k)
            calc.press(QChar::fromLatin1(*k));
        EXPECT_EQ(calc.displayText(), QString::fromUtf8(c.visor));
    }
}

TEST(Calculator, OkHandsBackTheResultAndCancelKeepsTheValue) {
    ScriptedDialogs dialogs;
    // The handler types *3+0,5 into the dialog, which opened showing 100. Clicking OK first
    // completes the pending sum: 100*3 = 300, plus 0,5 gives 300.5.
    dialogs.answerModal([](QDialog& form) {
        auto& calc = static_cast<Calculator&>(form);
        EXPECT_EQ(calc.displayText(), "100");
        for (QChar k : QStringLiteral("*3+0,5"))
            calc.press(k);
        form.findChild<QPushButton*>("btOk")->click(); // applies the pending sum
        return mrNone;
    });
    double valor = 100;
    EXPECT_TRUE(Calculator::execute("Calculadora FenkWin", valor));
    EXPECT_DOUBLE_EQ(valor, 300.5);
    EXPECT_EQ(dialogs.shown().at(0).caption, "Calculadora FenkWin");

    // On Cancel, execute returns false and valor keeps 300.5.
    dialogs.answerModal(mrCancel);
    EXPECT_FALSE(Calculator::execute("Calculadora FenkWin", valor));
    EXPECT_DOUBLE_EQ(valor, 300.5);
}
