// The entry into the query assistant and the wizard's life cycle: the two
// roads of AssistenteConsulta, the forms it frees, the activation that
// starts a new query, the reset, and closing.
#include "query/file/arquivoconsulta.h"
#include "query/support/assistentefixture.h"
#include "query/wizard/assistenteconsulta.h"
#include "text/exception.h"
#include "text/formatsettings.h"
#include "ui/application.h"
#include "ui/dateedit.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using kovrel::ui::mrCancel;
using kovrel::ui::mrNo;
using kovrel::ui::mrYes;

namespace {

// The application's form registry; the tests look "foRel" up here to prove the wizard form was
// unregistered once AssistenteConsulta returns.
kovrel::ui::FormRegistry& forms() {
    return kovrel::ui::Application::instance().forms();
}

} // namespace

using Assistente = AssistenteFixture;

// The grid-only road (null dataset): stale state from an earlier call is planted first, and the
// modal callback checks that it was cleared before the wizard was shown.
TEST_F(Assistente, GridAloneShowsTheWizardOnItsTableAndFreesTheFormsAtTheEnd) {
    dados.setName("notA");
    // Leftover values that must be reset: the callback expects CodigoAcesso 0 and an empty
    // ListaRelatorio at show time.
    CodigoAcesso = 7;
    ListaRelatorio = {"<restos de outra chamada>"};
    // A form of the assistant left registered by someone else goes too.
    QPointer<kovrel::ui::Form> resultado = new kovrel::ui::Form(QStringLiteral("foResultConsulta"));

    bool mostrado = false;
    // Runs when the wizard is shown modally, so its checks see the state at that moment; returning
    // mrCancel ends the modal run without a query.
    dialogos.answerModal([&](QDialog& form) {
        mostrado = true;
        EXPECT_EQ(form.objectName(), "foRel");
        EXPECT_EQ(form.windowTitle(), " FENKWin - Assistente de Consultas");
        // While modal, the global foRel points at the shown form; after the call it is null again
        // (checked below).
        EXPECT_EQ(foRel, &form);
        EXPECT_EQ(CodigoAcesso, 0);
        EXPECT_TRUE(ListaRelatorio.isEmpty());
        EXPECT_EQ(form.findChild<QListWidget*>("lbTabelasCampos")->currentItem()->text(), "NOTA");
        return int(mrCancel);
    });
    AssistenteConsulta(&grade, nullptr, {"Título"}, {"xCodEmpresa", "1"}, {"0", "1"}, "NUMNOTA");

    EXPECT_TRUE(mostrado);
    // After the call, nothing named "foRel" is registered, the global is cleared, and the stray
    // "foResultConsulta" form created above is destroyed too, which nulls the QPointer.
    EXPECT_EQ(forms().find("foRel"), nullptr);
    EXPECT_EQ(foRel, nullptr);
    EXPECT_TRUE(resultado.isNull());
    // What the caller handed in stays for the designer.
    EXPECT_EQ(GradeConsulta, &grade);
    EXPECT_EQ(DataSetConsulta, nullptr);
    EXPECT_EQ(ConfiguracaoConsulta, QStringList{"Título"});
    EXPECT_EQ(ParametrosConsulta, QStringList({"xCodEmpresa", "1"}));
    EXPECT_EQ(ColunasFormatadas, QStringList({"0", "1"}));
    EXPECT_EQ(CampoAgrupamento, "NUMNOTA");
}

// Passing a dataset takes the designer road: it shows one information message and no modal wizard.
TEST_F(Assistente, WithADatasetTheDesignerRoadSaysItIsNotAvailableAndShowsNoWizard) {
    dados.setName("NOTA");
    AssistenteConsulta(&grade, &dados, {"Notas", "", "1"}, {}, {"0"}, {});

    // Exactly one dialog, the message; had the wizard been shown modally, a second entry would
    // appear here.
    ASSERT_EQ(dialogos.shown().size(), 1);
    const auto& aviso = dialogos.shown()[0];
    EXPECT_EQ(aviso.kind, kovrel::ui::ScriptedDialogs::Shown::Message);
    EXPECT_EQ(aviso.type, kovrel::ui::MsgDlgType::Information);
    EXPECT_EQ(aviso.caption, "FENKWin");
    EXPECT_EQ(aviso.text, "O Assistente de Relatórios ainda não está disponível nesta versão.");
    // The dataset is still recorded even though the designer is unavailable.
    EXPECT_EQ(DataSetConsulta, &dados);
    EXPECT_EQ(forms().find("foRel"), nullptr);
}

// A TfoRel registered before the call is the one shown, and it is still destroyed when the modal
// run throws.
TEST_F(Assistente, AnExceptionOutOfTheWizardStillFreesItsForms) {
    QPointer<TfoRel> existente = new TfoRel; // registered before the call: reused
    dialogos.answerModal([&](QDialog& form) -> int {
        EXPECT_EQ(&form, existente.data());
        throw kovrel::EInvalidOperation(QStringLiteral("falha"));
    });
    // The exception leaves AssistenteConsulta with its own type; the cleanup checks after it prove
    // the forms were freed on the way out.
    EXPECT_THROW(AssistenteConsulta(&grade, nullptr, {}, {}, {}, {}), kovrel::EInvalidOperation);
    EXPECT_TRUE(existente.isNull());
    EXPECT_EQ(forms().find("foRel"), nullptr);
}

// Activating the wizard overwrites the process-wide format settings and empties
// NomeArquivoConsulta.
TEST_F(Assistente, ActivationSetsTheFormatsAndForgetsTheOpenFile) {
    kovrel::text::FormatSettings& formatos = kovrel::text::formatSettings();
    // A copy of the global settings, restored at the end so later tests do not inherit the
    // wizard's formats; EXPECT failures do not abort, so the restore still runs.
    const kovrel::text::FormatSettings antes = formatos;
    formatos.shortDateFormat = "yyyy-mm-dd";
    formatos.currencyFormat = 0;
    formatos.negCurrFormat = 9;
    NomeArquivoConsulta = "../consultas/vendas.sql";

    abre();
    EXPECT_EQ(formatos.shortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(formatos.currencyFormat, 2);
    EXPECT_EQ(formatos.negCurrFormat, 14);
    EXPECT_TRUE(NomeArquivoConsulta.isEmpty());
    EXPECT_EQ(wizard->windowTitle(), " FENKWin - Assistente de Consultas");
    formatos = antes;
}

// Checks the reset state of every listed control right after the wizard opens.
TEST_F(Assistente, TheResetLeavesEveryControlInItsStartingState) {
    abre();
    // Commands usable on an empty query.
    for (const char* ativo : {"btIncluirCampos", "btIncluirTodosCampos", "btClassIncluir",
                              "btClassIncluirTodos", "btTotIncluir", "btTotIncluirTodos",
                              "btDefRelAuto", "sbNovo", "sbAbrir", "sbFechar", "BitBtn5"})
        EXPECT_TRUE(controle(ativo)->isEnabled()) << ativo;
    // Commands that need a selection, a second column, a relationship or a result; edTitulo stays
    // off until a column is selected.
    for (const char* inativo :
         {"btExcluirCampos", "SpeedButton6", "btClassExcluir", "btClassExcluirTodos",
          "btTotExcluir", "btTotExcluirTodos", "btDefRelac", "btRelExcluir", "btRelLimpar",
          "btTotLimpar", "btAgrupado", "sbSalvar", "sbImprimir", "sbAnterior", "sbProximo",
          "edTitulo"})
        EXPECT_FALSE(controle(inativo)->isEnabled()) << inativo;
    // The save menu items start disabled like sbSalvar.
    EXPECT_FALSE(wizard->Salvar1->isEnabled());
    EXPECT_FALSE(wizard->Salvarcomo1->isEnabled());
    EXPECT_EQ(wizard->Novo1->shortcut(), QKeySequence("Ctrl+N"));

    // The filter page shows only "Valor:" and its edit.
    QStringList visiveis;
    // Collects the filter inputs that are not hidden; of all of them, only the single-value label
    // and its edit should be shown.
    for (const char* n : {"lblValor", "edvalor", "dtpValor", "lblValorInferior", "edValorInferior",
                          "dtpValorInferior", "lblValorSuperior", "edValorSuperior",
                          "dtpValorSuperior", "cbTabelaFiltro2", "cbCampoFiltro2"})
        if (!controle(n)->isHidden())
            visiveis << n;
    EXPECT_EQ(visiveis, QStringList({"lblValor", "edvalor"}));
    EXPECT_TRUE(controle<QRadioButton>("rbValorAbsoluto")->isChecked());
    EXPECT_FALSE(controle<QCheckBox>("cbUpper")->isChecked());
    EXPECT_EQ(controle<kovrel::ui::RadioGroup>("rgClassificacao")->itemIndex(), 0);
    // The date edits are reset to today, so the expectation is taken from the clock at run time.
    for (const char* d : {"dtpValor", "dtpValorInferior", "dtpValorSuperior"})
        EXPECT_EQ(controle<kovrel::ui::TDateEdit>(d)->date(), QDate::currentDate()) << d;
    EXPECT_EQ(controle<QTabWidget>("tnFichas")->currentIndex(), 0);
}

// A new query starts on show and on the two "Nova" commands, but not when the window is merely
// activated.
TEST_F(Assistente, ANewQueryStartsOnShowAndOnNovaButNotOnWindowActivation) {
    abre();
    // Fills the query in several places (used columns, filter memo, DISTINCT, page 3, report list)
    // so that a reset is visible in each.
    auto poeDados = [&] {
        marca("lbDisponiveisCampos", {"NUMNOTA"});
        clica("btIncluirCampos");
        controle<QPlainTextEdit>("mmFiltro")->setPlainText(" NOTA.VALOR  > 1 ");
        controle<QCheckBox>("chkDistinct")->setChecked(true);
        pagina(3);
        ListaRelatorio = {"<LISTADADOS>"};
    };
    // True only for a fresh query: no used columns, no ListaCampo entries, an empty filter, the
    // first page, and NUMNOTA offered again.
    auto novaConsulta = [&] {
        return itens("lbUtilizadosCampos").isEmpty() && ListaCampo.isEmpty() &&
               controle<QPlainTextEdit>("mmFiltro")->toPlainText().isEmpty() &&
               controle<QTabWidget>("tnFichas")->currentIndex() == 0 &&
               itens("lbDisponiveisCampos").contains("NUMNOTA");
    };

    poeDados();
    // A WindowActivate event is sent straight to the wizard; the query must survive it with its
    // one column.
    QEvent ativacao(QEvent::WindowActivate);
    QApplication::sendEvent(wizard.get(), &ativacao);
    EXPECT_FALSE(novaConsulta());
    EXPECT_EQ(itens("lbUtilizadosCampos"), QStringList{"NOTA.NUMNOTA"});

    // The menu action resets the query and drops ListaRelatorio, but the DISTINCT box keeps its
    // state.
    clica("Novo1");
    EXPECT_TRUE(novaConsulta());
    EXPECT_TRUE(ListaRelatorio.isEmpty());
    EXPECT_TRUE(controle<QCheckBox>("chkDistinct")->isChecked()) << "keeps its state";

    poeDados();
    // The tool button resets the same way.
    clica("sbNovo");
    EXPECT_TRUE(novaConsulta());
    EXPECT_TRUE(ListaRelatorio.isEmpty());

    poeDados();
    // Hiding and showing again starts a new query.
    wizard->hide();
    wizard->show();
    EXPECT_TRUE(novaConsulta());
}

// One way of closing: the command's object name plus the caption and text the confirmation must
// show.
struct Fechamento {
    const char* comando;
    const char* titulo;
    const char* texto;
};

// Names each parameter by its command in gtest's output.
void PrintTo(const Fechamento& f, std::ostream* os) {
    *os << f.comando;
}

class FechaAssistente : public AssistenteFixture,
                        public ::testing::WithParamInterface<Fechamento> {};

// Each close command asks first: "No" keeps the wizard and its data, "Yes" hides it with mrCancel
// and empties the query lists.
TEST_P(FechaAssistente, ClosesOnlyAfterYesAndFreesTheQueryLists) {
    const Fechamento f = GetParam();
    abre();
    marca("lbDisponiveisCampos", {"NUMNOTA"});
    clica("btIncluirCampos");
    ListaRelatorio = {"<LISTADADOS>"};

    // Refusing keeps the window visible and the one included column in ListaCampo.
    dialogos.answer(mrNo);
    clica(f.comando);
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].caption, f.titulo);
    EXPECT_EQ(dialogos.shown()[0].text, f.texto);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(ListaCampo.size(), 1);

    // Accepting closes with mrCancel and clears both ListaCampo and ListaRelatorio.
    dialogos.answer(mrYes);
    clica(f.comando);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), mrCancel);
    EXPECT_TRUE(ListaCampo.isEmpty());
    EXPECT_TRUE(ListaRelatorio.isEmpty());
}

// The menu items use caption "FENKWin"; sbFechar uses "Confirmação" and a text that reads "não
// esqueça" instead of "não se esqueça".
INSTANTIATE_TEST_SUITE_P(
    Comandos, FechaAssistente,
    ::testing::Values(Fechamento{"Fechar1", "FENKWin",
                                 "Ao sair todos os dados serão perdidos, não se esqueça de "
                                 "salvá-los. Deseja realmente sair?"},
                      Fechamento{"air1", "FENKWin",
                                 "Ao sair todos os dados serão perdidos, não se esqueça de "
                                 "salvá-los. Deseja realmente sair?"},
                      Fechamento{"sbFechar", "Confirmação",
                                 "Ao sair todos os dados serão perdidos, não esqueça de salvá-los. "
                                 "Deseja realmente sair?"}));
