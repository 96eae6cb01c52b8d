// The wizard's menu on definition files: opening fills every page,
// a refused file leaves the wizard empty, the save items stay disabled.
#include "query/file/arquivoconsulta.h"
#include "query/file/comandosarquivo.h"
#include "query/file/exemploarquivo.h"
#include "query/support/assistentefixture.h"
#include "query/wizard/assistenteconsulta.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

QByteArray conteudoDe(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Points the global fFENK at its own main window. On teardown it clears every global the wizard
// fills, so one test's file name, access code or kept report can't leak into the next.
class AssistenteArquivo : public AssistenteFixture {
protected:
    AssistenteArquivo() { fFENK = &principal; }
    ~AssistenteArquivo() override {
        fFENK = nullptr;
        NomeArquivoConsulta.clear();
        CodigoAcesso = 0;
        ListaRelatorio.clear();
        ListaRelatorioAvancado.clear();
    }

    // Writes ExemploCompleto to the temporary folder with the given owner code and no report
    // section, and returns the path for the file dialog to answer with.
    QString salvo(const char* nome, int dono) {
        const QString c = pasta.filePath(QString::fromUtf8(nome));
        GravaArquivoConsulta(c, ExemploCompleto(), dono, {});
        return c;
    }
    QString memo(const char* nome) { return controle<QPlainTextEdit>(nome)->toPlainText(); }

    TfFENK principal;
    QTemporaryDir pasta;
};

// The file dialog is answered in advance through dialogos; owner 2 passes the check here and
// becomes CodigoAcesso, and the title gains the file name.
TEST_F(AssistenteArquivo, OpeningFillsEveryPageAndTheWizardGivesTheSameDefinitionBack) {
    TfoRel& rel = abre();
    const QString arquivo = salvo("vendas.sql", 2);
    dialogos.answerFile(arquivo);
    rel.Abrir1->trigger();

    const TDefinicaoConsulta esperado = ExemploCompleto().Definicao;
    EXPECT_EQ(itens("lbUtilizadosCampos"), esperado.lbUtilizadosCampos);
    EXPECT_EQ(itens("lbTituloCampo"), esperado.lbTituloCampo);
    EXPECT_EQ(memo("mmFiltro"), esperado.mmFiltro);
    EXPECT_TRUE(controle<QCheckBox>("cbUpper")->isChecked());
    EXPECT_TRUE(controle<QCheckBox>("chkDistinct")->isChecked());
    EXPECT_EQ(itens("lbRelacionamentos"), esperado.lbRelacionamentos);
    EXPECT_EQ(itens("lbClassificados"), esperado.lbClassificados);
    EXPECT_EQ(controle<kovrel::ui::RadioGroup>("rgClassificacao")->itemIndex(), 1);
    EXPECT_EQ(itens("lbTotalizados"), esperado.lbTotalizados);
    EXPECT_EQ(memo("mmTotAvancado"), esperado.mmTotAvancado);
    EXPECT_EQ(ListaCampo.size(), 3);
    EXPECT_EQ(rel.windowTitle(), " FENKWin - Assistente de Consultas - vendas.sql");
    EXPECT_EQ(selecionado("lbTabelasCampos"), "NOTA");
    EXPECT_EQ(CodigoAcesso, 2);

    // Saving what the wizard now holds must give exactly the bytes of the file it opened, checksum
    // and owner line included.
    const QString copia = pasta.filePath("copia.sql");
    GravaArquivoConsulta(copia, rel.InformacoesConsulta(), CodigoAcesso, {});
    EXPECT_EQ(conteudoDe(copia), conteudoDe(arquivo));
}

// Another file opened in the same call of the assistant: the report the
// designer kept for the file before, both levels of it, is gone, so the
// designer and its second-level dialog read the new file.
TEST_F(AssistenteArquivo, OpeningAnotherFileDropsTheReportKeptForTheLastOne) {
    TfoRel& rel = abre();
    dialogos.answerFile(salvo("primeiro.sql", 0));
    rel.Abrir1->trigger();
    // Fills both report lists as the designer would after the first file; opening the second file
    // must empty both.
    ListaRelatorio = {"<CABECALHORELATORIO>", "1"};
    ListaRelatorioAvancado = {"<AGRUPAMENTOAVANCADORELATORIO>", "1", "Mês do primeiro"};

    dialogos.answerFile(salvo("segundo.sql", 0));
    rel.Abrir1->trigger();
    EXPECT_EQ(rel.windowTitle(), " FENKWin - Assistente de Consultas - segundo.sql");
    EXPECT_TRUE(ListaRelatorio.isEmpty());
    EXPECT_TRUE(ListaRelatorioAvancado.isEmpty());
}

TEST_F(AssistenteArquivo, ARefusedFileLeavesTheWizardEmpty) {
    TfoRel& rel = abre();
    dialogos.answerFile(salvo("minha.sql", 0));
    rel.Abrir1->trigger();
    ASSERT_FALSE(itens("lbUtilizadosCampos").isEmpty());

    // Owner 7 is refused through the button path. The refusal must also wipe what the earlier
    // accepted file put on every page, the field list, the file name and the title's file part.
    dialogos.answerFile(salvo("alheia.sql", 7));
    controle<QToolButton>("sbAbrir")->click();
    EXPECT_EQ(mensagens().last(), "Este arquivo não está disponível para leitura.");
    EXPECT_TRUE(itens("lbUtilizadosCampos").isEmpty());
    EXPECT_TRUE(itens("lbClassificados").isEmpty());
    EXPECT_TRUE(memo("mmFiltro").isEmpty());
    EXPECT_TRUE(ListaCampo.isEmpty());
    EXPECT_TRUE(NomeArquivoConsulta.isEmpty());
    EXPECT_EQ(rel.windowTitle(), " FENKWin - Assistente de Consultas");
}

TEST_F(AssistenteArquivo, TheWizardsOwnSaveItemsStayDisabled) {
    TfoRel& rel = abre();
    dialogos.answerFile(salvo("vendas.sql", 0));
    rel.Abrir1->trigger();
    // Opening a file does not enable the wizard's own save menu items or its save button.
    EXPECT_FALSE(rel.Salvar1->isEnabled());
    EXPECT_FALSE(rel.Salvarcomo1->isEnabled());
    EXPECT_FALSE(controle<QToolButton>("sbSalvar")->isEnabled());
}

} // namespace
