// The reassignment dialog: the new centre typed or picked, the question
// before anything moves, and the bookings counted before and after.
#include "costcentres/centrosfixture.h"

#include "costcentres/register/uTrocaCC.h"
#include "datamodules/dmDados.h"

#include <QLineEdit>
#include <QPushButton>

using kovrel::ui::mrNone;

namespace {

// Fixture with projects 1, 1.1 and 1.2, plus 1.3 created with two extra arguments. Bookings 1 and
// 2 are on centre 10 and booking 3 is on centre 11.
class TrocaCC : public CentrosFixture {
protected:
    TrocaCC() {
        centro(false, 1, 0, "1", "Produção", "P.1");
        centro(false, 10, 1, "1.1", "Estampagem", "P.010");
        centro(false, 11, 1, "1.2", "Usinagem", "P.011");
        centro(false, 12, 1, "1.3", "Pintura", "P.012", -1, "Sim");
        for (int i = 1; i <= 3; ++i)
            db.insert("LANCAMENTOPROJETO", {{"CODLANCAMENTO", i},
                                            {"CODEMPRESA", 1},
                                            {"CODCCPROJETOS", i < 3 ? 10 : 11},
                                            {"DATAHORA", "2026-11-02 00:00:00"},
                                            {"VALOR", 100.0 * i}});
    }
    // The reassignment dialog is deleted after each test, together with what RecebeCentro() set on
    // it.
    ~TrocaCC() override { delete &fTrocaCC(); }

    // Counts the bookings whose CODCCPROJETOS is the given centre code.
    int lancamentos(int centro) {
        return db.select("select count(*) from LANCAMENTOPROJETO where CODCCPROJETOS = ?", {centro})
            .at(0)
            .at(0)
            .toInt();
    }

    struct Resultado {
        bool fechou;
        int codigo;
    };
    // Shows the dialog for centre 1.1, types `texto` as the new centre and
    // presses "&Ok", answering the question with `resposta`.
    Resultado remaneja(const QString& texto, const char* resposta = "Sim") {
        bool fechou = false;
        int codigo = 0;
        // The current centre is passed in as company 1, tree code "1.1" and its description, which
        // the dialog shows in eContaAtual.
        fTrocaCC().RecebeCentro(1, "1.1", "Estampagem");
        dialogs.answerModal([&](QDialog& f) {
            EXPECT_EQ(filho<QLineEdit>(f, "eContaAtual").text(), "Estampagem");
            auto& edit = filho<QLineEdit>(f, "eNovaConta");
            edit.setText(texto);
            // setText() leaves isModified() false, so the flag is set by hand, as real typing
            // would set it.
            edit.setModified(true);
            if (resposta)
                dialogs.answerButton(resposta);
            filho<QPushButton>(f, "btOk").click();
            fechou = !f.isVisible();
            // CodigoNovo() is read after OK and before any Cancel, so it holds what OK left
            // behind.
            codigo = fTrocaCC().CodigoNovo();
            if (!fechou)
                filho<QPushButton>(f, "btCancelar").click();
            return mrNone;
        });
        fTrocaCC().showModal();
        return {fechou, codigo};
    }
};

TEST_F(TrocaCC, MovesEveryBookingAfterTheQuestion) {
    ASSERT_EQ(lancamentos(10), 2);
    // The lower-case "p.011" is still found. Centre 11 ends with 3 bookings: the 2 moved from 10
    // plus its own.
    const Resultado r = remaneja("p.011");
    EXPECT_TRUE(r.fechou);
    EXPECT_EQ(lancamentos(10), 0);
    EXPECT_EQ(lancamentos(11), 3);
    // The first message is the question, naming both centres; the second is the success message.
    ASSERT_EQ(mensagens().size(), 2);
    EXPECT_TRUE(mensagens()[0].contains("Estampagem -> p.011"));
    EXPECT_EQ(mensagens()[1], "Operação realizada com sucesso!");
    // The move's transaction must be over, committed, by the time the dialog closes.
    EXPECT_FALSE(dmDados->EmTransacao());
}

// The expected codes: 0 when nothing was typed or a synthetic centre was chosen, -1 when no active
// centre has the code, and 11 when the centre was found but the question was answered "Não". In
// every case centre 10 keeps its 2 bookings.
TEST_F(TrocaCC, RefusesWithoutMovingAnything) {
    struct {
        const char* texto;
        const char* resposta;
        bool fechou;
        int codigo;
        QStringList mensagens;
    } const cases[] = {
        {"", nullptr, false, 0, {"Selecione a nova conta!"}},
        {"P.999", nullptr, false, -1, {"Este centro de custos não está cadastrado!"}},
        {"P.1",
         nullptr,
         false,
         0,
         {"Não é possível selecionar uma conta sintética ou conta raiz.",
          "Selecione a nova conta!"}},
        // an inactive centre is not found by its code
        {"P.012", nullptr, false, -1, {"Este centro de custos não está cadastrado!"}},
        {"P.011", "Não", false, 11, {"Deseja remanejar os lançamentos? Estampagem -> P.011"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        dialogs.clear();
        const Resultado r = remaneja(QString::fromUtf8(c.texto), c.resposta);
        EXPECT_EQ(r.fechou, c.fechou);
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(lancamentos(10), 2);
    }
}

TEST_F(TrocaCC, ARefusalOfTheProcedureRollsBack) {
    // The current centre vanished: the procedure answers -1.
    fTrocaCC().RecebeCentro(1, "9.9", "Sumido");
    dialogs.answerModal([&](QDialog& f) {
        auto& edit = filho<QLineEdit>(f, "eNovaConta");
        edit.setText("P.011");
        edit.setModified(true);
        dialogs.answerButton("Sim");
        filho<QPushButton>(f, "btOk").click();
        // The dialog still closes after the procedure's refusal.
        EXPECT_FALSE(f.isVisible());
        return mrNone;
    });
    fTrocaCC().showModal();
    EXPECT_EQ(mensagens().last(), "Erro no Remanejamento");
    // The refusal rolled the transaction back: none is left open, and centre 11 still has only its
    // own booking.
    EXPECT_FALSE(dmDados->EmTransacao());
    EXPECT_EQ(lancamentos(11), 1);
}

} // namespace
