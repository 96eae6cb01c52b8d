/*
 * Tests the ERP message boxes Mensagem, MensagemParam, Confirma, ConfirmaCancela and Pergunta
 * against ScriptedDialogs, which answers each box from answers queued beforehand and records what
 * it showed. The fixture fills TRADUTOR on the EstadoERP database. A parent form name and message
 * number pick a row, and its TRADUCAO replaces the text passed in. Each test queues its answers,
 * makes the call and then inspects the recorded box: type, caption, text, button captions and the
 * result code of each button.
 */
#include "ambienteerp.h"
#include "services/uTradutor.h"
#include "ui/scripteddialogs.h"

namespace {

using kovrel::ui::MsgDlgType;
using kovrel::ui::ScriptedDialogs;

// The button captions come from messages 9991 to 9994 of "fFENK": the
// fixture gives them texts of its own so that the test sees the lookup.
class Dialogos : public EstadoERP {
protected:
    Dialogos() {
        traducoes({
            {"fFENK", "9991", "PT-BR", "Sim", "&Sim"},
            {"fFENK", "9992", "PT-BR", "Não", "&Não"},
            {"fFENK", "9993", "PT-BR", "Cancelar", "&Cancelar"},
            {"fFENK", "9994", "PT-BR", "Fechar", "&Fechar"},
            {"fPedido", "5", "PT-BR", "", "Confirma a exclusão?"},
            {"fPedido", "6", "PT-BR", "", "Pedido @@1 gravado."},
            {"fPedido", "7", "PT-BR", "", "Quantidade:"},
        });
    }

    // Returns the recorded box and fails the test when there is not exactly one.
    const ScriptedDialogs::Shown& unica() const {
        EXPECT_EQ(dialogos.shown().size(), 1);
        return dialogos.shown().front();
    }

    ScriptedDialogs dialogos;
};

TEST_F(Dialogos, MensagemShowsOneTranslatedCloseButton) {
    dialogos.answerButton(QStringLiteral("Fechar"));
    // With message number 0 the passed text is kept, "<enter>" becomes "\r", and the single
    // translated Fechar button returns 1.
    EXPECT_EQ(Mensagem(QStringLiteral("fPedido"), QStringLiteral("Excluir?<enter>Pense bem"),
                       MsgDlgType::Error, QStringLiteral("FenkWin"), 0),
              1);
    const auto& caixa = unica();
    EXPECT_EQ(caixa.type, MsgDlgType::Error);
    EXPECT_EQ(caixa.caption, QStringLiteral("FenkWin"));
    EXPECT_EQ(caixa.text, QStringLiteral("Excluir?\rPense bem"));
    EXPECT_EQ(caixa.buttons, QStringList{QStringLiteral("&Fechar")});
    EXPECT_EQ(caixa.results, QList<int>{1});
}

TEST_F(Dialogos, MensagemParamWritesTheValuesIntoTheTranslation) {
    dialogos.answer(1);
    // Message 6 translates to "Pedido @@1 gravado."; the passed text holds the value 12345 between
    // "@@1" and "1@@", and that value takes the place of @@1.
    EXPECT_EQ(MensagemParam(QStringLiteral("fPedido"), QStringLiteral("Pedido @@1123451@@ salvo."),
                            MsgDlgType::Information, QStringLiteral("FENKWin"), 6),
              1);
    EXPECT_EQ(unica().text, QStringLiteral("Pedido 12345 gravado."));
    EXPECT_EQ(unica().type, MsgDlgType::Information);
}

struct Resposta {
    const char* nome;
    // Chooses ConfirmaCancela when true, else Confirma.
    bool cancela;  // ConfirmaCancela, else Confirma
    QString botao; // empty: the close box
    int resultado;
};

// Makes each instance print its name instead of the struct's bytes.
void PrintTo(const Resposta& r, std::ostream* os) {
    *os << r.nome;
}

class Confirmacoes : public Dialogos, public ::testing::WithParamInterface<Resposta> {};

TEST_P(Confirmacoes, ReturnTheButtonsResult) {
    const Resposta& r = GetParam();
    if (r.botao.isEmpty())
        dialogos.answerCloseBox();
    else
        dialogos.answerButton(r.botao);
    const QString pai = QStringLiteral("fPedido");
    const QString titulo = QStringLiteral("FENKWin");
    // Message 5 of fPedido replaces "Excluir?" with "Confirma a exclusão?" in both forms.
    const int resultado = r.cancela ? ConfirmaCancela(pai, titulo, QStringLiteral("Excluir?"), 5)
                                    : Confirma(pai, titulo, QStringLiteral("Excluir?"), 5);
    EXPECT_EQ(resultado, r.resultado);

    const auto& caixa = unica();
    EXPECT_EQ(caixa.type, MsgDlgType::Confirmation);
    EXPECT_EQ(caixa.caption, titulo);
    EXPECT_EQ(caixa.text, QStringLiteral("Confirma a exclusão?"));
    // Sim and Não give 6 and 7; Cancelar and the close box give 2, which Confirma also returns on
    // close although it has no Cancelar button.
    if (r.cancela) {
        EXPECT_EQ(caixa.buttons, QStringList({QStringLiteral("&Sim"), QStringLiteral("&Não"),
                                              QStringLiteral("&Cancelar")}));
        EXPECT_EQ(caixa.results, QList<int>({6, 7, 2}));
    } else {
        EXPECT_EQ(caixa.buttons, QStringList({QStringLiteral("&Sim"), QStringLiteral("&Não")}));
        EXPECT_EQ(caixa.results, QList<int>({6, 7}));
    }
}

INSTANTIATE_TEST_SUITE_P(Tabela, Confirmacoes,
                         ::testing::Values(Resposta{"confirmaSim", false, "Sim", 6},
                                           Resposta{"confirmaNao", false, "Não", 7},
                                           Resposta{"confirmaFechada", false, "", 2},
                                           Resposta{"cancelaSim", true, "Sim", 6},
                                           Resposta{"cancelaNao", true, "Não", 7},
                                           Resposta{"cancelaCancelar", true, "Cancelar", 2},
                                           Resposta{"cancelaFechada", true, "", 2}));

TEST_F(Dialogos, PerguntaGivesTheTypedTextOrTheDefault) {
    // The answers are used in order: the first box gets "12", and the second is cancelled and
    // returns the default "1".
    dialogos.answerInput(QStringLiteral("12"));
    dialogos.cancelInput();
    const QString pai = QStringLiteral("fPedido");
    EXPECT_EQ(Pergunta(7, pai, QStringLiteral("Qtde:"), QStringLiteral("1")), QStringLiteral("12"));
    EXPECT_EQ(Pergunta(7, pai, QStringLiteral("Qtde:"), QStringLiteral("1")), QStringLiteral("1"));

    ASSERT_EQ(dialogos.shown().size(), 2);
    const auto& caixa = dialogos.shown().front();
    EXPECT_EQ(caixa.kind, ScriptedDialogs::Shown::Input);
    // The caption is FenkWin although none is passed, the text is message 7, and the box opens
    // with the default value.
    EXPECT_EQ(caixa.caption, QStringLiteral("FenkWin"));
    EXPECT_EQ(caixa.text, QStringLiteral("Quantidade:"));
    EXPECT_EQ(caixa.value, QStringLiteral("1"));
}

TEST_F(Dialogos, WithoutTheErpDatabaseTheBoxesShowTheirDefaultTexts) {
    // Without the data modules no translation is read, so the passed text and the plain captions
    // without "&" appear, while "Não" still gives 7.
    LiberaModulosDados();
    dialogos.answerButton(QStringLiteral("Não"));
    EXPECT_EQ(ConfirmaCancela(QStringLiteral("fPedido"), QStringLiteral("FENKWin"),
                              QStringLiteral("Excluir?"), 5),
              7);
    EXPECT_EQ(unica().text, QStringLiteral("Excluir?"));
    EXPECT_EQ(unica().buttons, QStringList({QStringLiteral("Sim"), QStringLiteral("Não"),
                                            QStringLiteral("Cancelar")}));
}

} // namespace
