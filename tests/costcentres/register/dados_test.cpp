// The data dialog's checks, in their order, each failing alone; what it
// keeps on OK.
#include "costcentres/centrosfixture.h"

#include "costcentres/register/uDadosCentroCustos.h"
#include "host/hosttext.h"
#include "ui/numedit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

using kovrel::ui::mrNone;

namespace {

// Fixture for the data dialog alone, with a projects tree "1" whose children are "1.1" and "1.2".
// The host text in config.CodUsadoProjetoUnico is set to "Sim" here and cleared in the destructor,
// so the setting does not reach other test suites.
class Dados : public CentrosFixture {
protected:
    Dados() {
        centro(false, 1, 0, "1", "Produção", "P.1");
        centro(false, 10, 1, "1.1", "Estampagem", "P.010");
        centro(false, 11, 1, "1.2", "Usinagem", "P.011");
        kovrel::host::assignHostText(config.CodUsadoProjetoUnico, QStringLiteral("Sim"));
    }
    ~Dados() override {
        kovrel::host::clearHostText(config.CodUsadoProjetoUnico);
        delete &fDadosCentroCustos();
    }

    struct Campos {
        const char* descricao;
        const char* usado;
        double numero;
        bool inativo;
    };
    // Shows the dialog for a new project centre under "1" (or the
    // alteration of "1.2"), fills it and presses OK; true when it closed.
    bool ok(const Campos& c, const char* operacao = "I", const char* resposta = nullptr) {
        // The dialog's fields are set before showModal(). Operacao "I" gets tree code "1.3" and
        // any other operation gets "1.2". CodUsado "P.011" is centre 1.2's own code, which the
        // alteration test depends on.
        TfDadosCentroCustos& d = fDadosCentroCustos();
        d.Contas = false;
        d.Operacao = QString::fromLatin1(operacao);
        d.CodArvore = d.Operacao == "I" ? "1.3" : "1.2";
        d.Descricao = "Usinagem";
        d.CodUsado = "P.011";
        d.Inativo = false;
        bool fechou = false;
        // This runs while the dialog is modal. It fills the four fields, then presses OK. A dialog
        // still visible after the click means its checks refused the input, so Cancel (BitBtn2)
        // closes it. Returning mrNone leaves closing to the buttons.
        dialogs.answerModal([&](QDialog& f) {
            filho<QPlainTextEdit>(f, "mmDescricao").setPlainText(QString::fromUtf8(c.descricao));
            filho<QLineEdit>(f, "eCodigo").setText(QString::fromUtf8(c.usado));
            filho<kovrel::ui::TNumEdit>(f, "neCodArvore").setValue(c.numero);
            filho<QCheckBox>(f, "ckInativo").setChecked(c.inativo);
            // The answer is queued before the click because the question box is raised inside the
            // click's handler.
            if (resposta)
                dialogs.answerButton(QString::fromUtf8(resposta));
            filho<QPushButton>(f, "BitBtn1").click();
            fechou = !f.isVisible();
            if (!fechou) {
                // A refusal keeps what was typed.
                EXPECT_EQ(filho<QPlainTextEdit>(f, "mmDescricao").toPlainText(),
                          QString::fromUtf8(c.descricao));
                filho<QPushButton>(f, "BitBtn2").click();
            }
            return mrNone;
        });
        d.showModal();
        return fechou;
    }
};

// Each case fixes every field except the one its check rejects, so a check run out of order would
// show another message. Number 1 under "1" gives "1.1", which exists. "p.011" in lower case still
// matches centre 1.2's "P.011". The last case answers "Não" to the inactivation question, which
// also leaves the dialog open.
TEST_F(Dados, ChecksInOrder) {
    struct {
        Campos campos;
        const char* resposta;
        const char* mensagem;
    } const cases[] = {
        {{"  ", "", 1, false}, nullptr, "A descrição não pode estar em branco!"},
        {{"Fresagem", " ", 1, false}, nullptr, "O código usado não pode estar em branco!"},
        {{"Fresagem", "P.020", 1, false}, nullptr, "Este código de árvore já foi cadastrado!"},
        {{"Fresagem", "p.011", 3, false}, nullptr, "Código já cadastrado!"},
        {{"Fresagem", "P.020", 3, true},
         "Não",
         "Todos os Filhos deste Centro de Custos serão Desativados. Deseja Continuar?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mensagem);
        // The recorded messages are cleared so that mensagens() holds only this case's message.
        dialogs.clear();
        EXPECT_FALSE(ok(c.campos, "I", c.resposta));
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    }
}

TEST_F(Dados, KeepsTheAcceptedValues) {
    // Checking Inativo raises the inactivation question, and "Sim" lets OK close the dialog.
    EXPECT_TRUE(ok({"Fresagem", "P.1000", 1000, true}, "I", "Sim"));
    const TfDadosCentroCustos& d = fDadosCentroCustos();
    EXPECT_EQ(d.CodArvore, "1.1000"); // from the number, not "1.1.000"
    EXPECT_EQ(d.Descricao, "Fresagem");
    EXPECT_EQ(d.CodUsado, "P.1000");
    EXPECT_TRUE(d.Inativo);
}

TEST_F(Dados, AnAlterationKeepsItsOwnCodeUsedAndTreeCode) {
    // Its own code used is no repetition, and its tree code is not checked.
    EXPECT_TRUE(ok({"Usinagem pesada", "P.011", 2, false}, "A"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(fDadosCentroCustos().CodArvore, "1.2");
    // Another centre's code used is.
    dialogs.clear();
    // "P.010" belongs to centre 1.1, so altering 1.2 with it is refused.
    EXPECT_FALSE(ok({"Usinagem pesada", "P.010", 2, false}, "A"));
    EXPECT_EQ(mensagens(), QStringList{"Código já cadastrado!"});
}

} // namespace
