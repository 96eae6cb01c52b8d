// The report half of a query definition file: written from the designer,
// read back into a fresh one, its bytes, the older files without the
// number format, the lists rebuilt when saved empty, and damaged files.
#include "designerfixture.h"

#include "datamodules/dmDados.h"
#include "db/connection.h"
#include "db/query.h"
#include "query/file/arquivoconsulta.h"
#include "query/file/comandosarquivo.h"
#include "query/model/atual.h"
#include "query/model/execucao.h"
#include "query/wizard/UnitConsulta.h"
#include "query/wizard/assistenteconsulta.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "reportdesigner/model/aparencia.h"
#include "reportdesigner/template/QReport.h"
#include "support/previewcatcher.h"
#include "support/realdialogs.h"
#include "support/userinput.h"
#include "text/exception.h"
#include "ui/application.h"
#include "ui/checklist.h"
#include "ui/dialogs.h"
#include "ui/updownedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// Returns a copy of the font with all four style flags set explicitly, so a caller can produce any
// combination, including none.
QFont estilo(QFont f, bool negrito, bool italico, bool sublinhado, bool riscado) {
    f.setBold(negrito);
    f.setItalic(italico);
    f.setUnderline(sublinhado);
    f.setStrikeOut(riscado);
    return f;
}

// If the file cannot be opened, this records a test failure naming the path and returns an empty
// array, so the test goes on.
QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

// ASSERT_TRUE in a void helper returns only from the helper. The calling test continues even when
// the open fails.
void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Splits on LF, drops the empty piece after the final line end and strips one trailing CR from
// each line. For example, "a\r\nb\r\n" gives {"a", "b"}.
QList<QByteArray> linhasDe(const QByteArray& bytes) {
    QList<QByteArray> r = bytes.split('\n');
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    for (QByteArray& l : r)
        l.chop(l.endsWith('\r') ? 1 : 0);
    return r;
}

// Undoes linhasDe in the writer's form: every line, the last one included, gets CRLF.
QByteArray junta(const QList<QByteArray>& l) {
    QByteArray r;
    for (const QByteArray& x : l)
        r += x + "\r\n";
    return r;
}

// The lines with line 2 holding the byte sum of lines 3 on, as a file the
// writer made.
QByteArray comSoma(QList<QByteArray> l) {
    quint32 soma = 0;
    for (qsizetype i = 2; i < l.size(); ++i)
        for (const char c : l[i])
            soma += quint8(c);
    l[1] = QByteArray::number(qint32(soma));
    return junta(l);
}

// Every text of the previewed pages, where and how it printed, and every
// band; the printed date and time come from a fixed clock.
QStringList paginas(TfoCfgRelat& d) {
    // Creates the template form if nothing has created it yet.
    if (!foQR)
        kovrel::ui::Application::instance().createForm<TfoQR>();
    // The template's copy of the assistant's query, as the designer's entry makes it.
    kovrel::db::Query& consulta = foQR->qConsulta;
    // The query is closed before its connection changes. It is then reopened with the data
    // module's SQL, so both previews read the same rows.
    consulta.close();
    consulta.setConnection(&dmDados->qConsulta->connection());
    AbreConsulta(consulta, dmDados->qConsulta->sql());
    foQR->QuickRep1.clock = [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30)); };
    PreviewCatcher visualizacao;
    d.btOKCfgPagClick();
    EXPECT_EQ(visualizacao.previews(), 1);
    QStringList r;
    // Only pages, bands and text items are listed. Images are skipped, so a logo difference does
    // not show in the comparison.
    for (const kovrel::report::Page& p : visualizacao.document().pages) {
        r << QStringLiteral("page %1x%2").arg(p.size.width()).arg(p.size.height());
        for (const auto& b : p.bands)
            r << QStringLiteral("band %1 %2").arg(b.name).arg(b.rect.top());
        for (const auto& item : p.items)
            if (const auto* t = std::get_if<kovrel::report::TextItem>(&item))
                r << QStringLiteral("%1 [%2] %3,%4 %5x%6 %7 %8 %9")
                         .arg(t->name, t->text)
                         .arg(t->rect.left())
                         .arg(t->rect.top())
                         .arg(t->rect.width())
                         .arg(t->rect.height())
                         .arg(t->font.family)
                         .arg(t->font.pointSize)
                         .arg(t->font.bold);
    }
    return r;
}

class ArquivoRelatorio : public DesignerFixture {
protected:
    // Clears the global file name so the next test's designer does not read this test's file.
    ~ArquivoRelatorio() override { NomeArquivoConsulta.clear(); }

    // The definition file with an empty query half and the designer's
    // report half.
    void salva(TfoCfgRelat& d, const QString& caminho) {
        // The empty query information and 0 fill the query half. The callback lets the designer
        // write its own sections into the same file.
        GravaArquivoConsulta(caminho, TInformacoesConsulta{}, 0,
                             [&d](TArquivoConsulta& a) { d.SalvarInformacoesRelatorio(a); });
    }

    // The forms of a new call of the assistant, shown on the named file.
    // The wizard beside the designer, with the invoice query's columns.
    void assistente() {
        auto* rel = kovrel::ui::Application::instance().createForm<TfoRel>();
        rel->findChild<QListWidget*>(QStringLiteral("lbUtilizadosCampos"))
            ->addItems(def.lbUtilizadosCampos);
    }

    // Deletes the assistant's forms and empties both report lists before setting the file name.
    // designerAvulso then builds a fresh designer that reads that file.
    TfoCfgRelat& reabre(const QString& caminho) {
        auto& forms = kovrel::ui::Application::instance().forms();
        for (const QString& nome : FormsDoAssistente)
            if (QWidget* form = forms.find(nome))
                delete form;
        ListaRelatorio.clear();
        ListaRelatorioAvancado.clear();
        NomeArquivoConsulta = caminho;
        return designerAvulso();
    }

    // A setting changed from its default on every tab and in every dialog.
    void alteraTudo(TfoCfgRelat& d) {
        controle<QCheckBox>(d, "checkSupCabPag")->setChecked(true);
        controle<kovrel::ui::UpDownEdit>(d, "edBordaCabPag")->setText("3");
        DefineCorControle(controle(d, "edFundoCab"), QColor(0x12, 0x34, 0x56));
        controle<QLineEdit>(d, "edTitulo")->setText("Relatório Mensal de Vendas");
        controle<QLabel>(d, "pnTituloRelatorio")
            ->setText(controle<QLineEdit>(d, "edTitulo")->text());
        controle<QLabel>(d, "pnRazaoSocial")
            ->setFont(estilo(controle<QLabel>(d, "pnRazaoSocial")->font(), true, true, true, true));
        controle<QLineEdit>(d, "edTextoCab")->setText("Filial São José");
        controle<QCheckBox>(d, "checkNaoUsarLogo")->setChecked(true);

        // Unchecks the third column and sets the second column's width to 140. The reopen test
        // checks both.
        controle<kovrel::ui::CheckListBox>(d, "lbCampos")->setChecked(2, false);
        controle<QListWidget>(d, "lbLargura")->item(1)->setText("140");
        controle<QCheckBox>(d, "checkEsqCol")->setChecked(true);
        DefineCorControle(controle(d, "edFundoDados"), QColor(0xF0, 0xF0, 0xE0));
        controle<QCheckBox>(d, "checkNaoUsarCol")->setChecked(true);

        controle<QCheckBox>(d, "checkHora")->setChecked(false);
        controle<QLineEdit>(d, "edTextoGenerico")->setText("Confidencial");
        controle<QLineEdit>(d, "edData")
            ->setFont(estilo(controle<QLineEdit>(d, "edData")->font(), false, true, false, false));
        controle<kovrel::ui::UpDownEdit>(d, "edBordaRodape")->setText("2");

        controle<QCheckBox>(d, "checkParcialAgrupGrupo1")->setChecked(true);
        controle<QLineEdit>(d, "edInAgrupGrupo1")->setText("2");
        controle<QLineEdit>(d, "edQuantAgrupGrupo1")->setText("3");
        controle<QCheckBox>(d, "checkUsarSubTot1")->setChecked(true);
        controle<QListWidget>(d, "lbFuncaoGrupo1")->setCurrentRow(3);
        controle<QLineEdit>(d, "edTextoRodaGrupo1")->setText("Soma do cliente:");
        controle<QCheckBox>(d, "checkUsarGrupo1")->setChecked(true);

        // The second group level lives in the foAvGrupo form, not in the designer itself.
        controle<QCheckBox>(*foAvGrupo, "checkUsarGrupo2")->setChecked(true);
        controle<QLineEdit>(*foAvGrupo, "edTextoCabGrupo2")->setText("Mês");
        controle<QCheckBox>(*foAvGrupo, "checkUsarSubTot2")->setChecked(true);
        controle<QListWidget>(*foAvGrupo, "lbFuncaoGrupo2")->setCurrentRow(1);
        controle<QLabel>(*foAvGrupo, "laAuxCabGrupo2")
            ->setFont(estilo(controle<QLabel>(*foAvGrupo, "laAuxCabGrupo2")->font(), false, true,
                             true, true));

        controle<QComboBox>(d, "cbOrientacao")->setCurrentIndex(1);
        controle<QLineEdit>(d, "edMargemSup")->setText("12,50");
        controle<QCheckBox>(d, "checkPaginaDir")->setChecked(true);
        controle<QCheckBox>(d, "checkSumario")->setChecked(true);
        controle<QLineEdit>(d, "edSumario")->setText("Total do mês:");
        controle<QListWidget>(d, "ListaFuncaoSumario")->setCurrentRow(4);
        // Both numeric columns (customer code and value) are in each list.
        MarcaTotal = QStringList{"0", "1"};
        MarcaSubSubTotal = QStringList{"1", "0"};

        // Prepares the number format dialog before its controls change. Checking item 1 gives
        // MarcaConfigNum {"0", "1"}.
        d.MostraDadosConfigNum();
        controle<kovrel::ui::UpDownEdit>(ConfigCampoNumerico(), "sedCasaDecimal")->setText("4");
        controle<QCheckBox>(ConfigCampoNumerico(), "checkSeparadorMilhar")->setChecked(false);
        ConfigCampoNumerico().Lista()->setChecked(1, true);
    }
};

TEST_F(ArquivoRelatorio, ReabertoNumDesignerNovoDevolveCadaConfiguracao) {
    TfoCfgRelat& antes = designerAvulso();
    assistente();
    alteraTudo(antes);
    // The preview taken before saving is the reference. The reopened designer must print exactly
    // the same list.
    const QStringList paginasAntes = paginas(antes);
    ASSERT_FALSE(paginasAntes.isEmpty());
    QTemporaryDir pasta;
    const QString primeiro = pasta.filePath("vendas.sql");
    salva(antes, primeiro);
    // AtualizoListaRelatorio rebuilds ListaRelatorio from the controls. This copy is compared with
    // the reopened designer's rebuild.
    antes.AtualizoListaRelatorio();
    const QStringList copiaAntes = ListaRelatorio;

    // reabre deletes the assistant's forms, which is why assistente is called again before the
    // second preview.
    TfoCfgRelat& depois = reabre(primeiro);
    EXPECT_EQ(depois.windowTitle(), " FENKWin - Assistente de Relatórios - vendas.sql");
    EXPECT_EQ(controle<QLineEdit>(depois, "edTextoCab")->text(), "Filial São José");
    EXPECT_EQ(controle<QLabel>(depois, "pnTextoCab")->text(), "Filial São José");
    EXPECT_TRUE(controle<QLabel>(depois, "pnRazaoSocial")->font().strikeOut());
    EXPECT_FALSE(controle<kovrel::ui::CheckListBox>(depois, "lbCampos")->isChecked(2));
    EXPECT_EQ(controle<QListWidget>(depois, "lbLargura")->item(1)->text(), "140");
    EXPECT_EQ(controle<QLineEdit>(depois, "edMargemSup")->text(), "12,50");
    EXPECT_EQ(MarcaTotal, (QStringList{"0", "1"}));
    EXPECT_EQ(MarcaSubSubTotal, (QStringList{"1", "0"}));
    EXPECT_TRUE(controle<QCheckBox>(*foAvGrupo, "checkUsarGrupo2")->isChecked());
    EXPECT_EQ(controle<QLineEdit>(*foAvGrupo, "edTextoCabGrupo2")->text(), "Mês");
    EXPECT_EQ(controle<kovrel::ui::UpDownEdit>(ConfigCampoNumerico(), "sedCasaDecimal")->text(),
              "4");
    EXPECT_FALSE(controle<QCheckBox>(ConfigCampoNumerico(), "checkSeparadorMilhar")->isChecked());
    EXPECT_EQ(MarcaConfigNum, (QStringList{"0", "1"}));

    // Everything the designer keeps, and the file written again, are the same.
    assistente();
    EXPECT_EQ(paginas(depois), paginasAntes);
    depois.AtualizoListaRelatorio();
    EXPECT_EQ(ListaRelatorio, copiaAntes);
    const QString segundo = pasta.filePath("de-novo.sql");
    salva(depois, segundo);
    // Equal bytes show that saving a file that was read adds, drops and reorders nothing.
    EXPECT_EQ(conteudo(segundo), conteudo(primeiro));
}

TEST_F(ArquivoRelatorio, BytesEmWindows1252ComCrLfSecoesEmOrdemESoma) {
    TfoCfgRelat& d = designerAvulso();
    alteraTudo(d);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("r.sql");
    // The wizard's own save writes the designer's half too.
    ASSERT_TRUE(SalvarRelatorioConsulta);
    GravaArquivoConsulta(caminho, TInformacoesConsulta{}, 0, SalvarRelatorioConsulta);
    const QByteArray bytes = conteudo(caminho);
    // Every LF must be preceded by CR, so the count of CRLF pairs equals the count of LF bytes.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    // Accented text is stored as single bytes, per the test's Windows-1252 name, rather than as
    // UTF-8 sequences.
    EXPECT_TRUE(bytes.contains("Relat\xf3rio Mensal de Vendas\r\n"));
    EXPECT_TRUE(bytes.contains("Filial S\xe3o Jos\xe9\r\n"));

    const QList<QByteArray> l = linhasDe(bytes);
    // Each tag must appear after the one before it. A missing tag gives indexOf -1, which fails
    // the check against the previous index.
    qsizetype anterior = -1;
    for (const char* tag :
         {"<LISTAAGRUPADOAVANCADO>", "<CABECALHORELATORIO>", "<LISTADADOS>", "<DADOSRELATORIO>",
          "<RODAPERELATORIO>", "<AGRUPAMENTORELATORIO>", "<LISTADADOSAGRUPADOS>",
          "<AGRUPAMENTOAVANCADORELATORIO>", "<LISTADADOSAGRUPADOSAVANCADO>", "<PAGINARELATORIO>",
          "<LISTADADOSSUMARIO>", "<RESTO>", "<CONFIGCAMPOSNUMERICOS>"}) {
        const qsizetype i = l.indexOf(QByteArray(tag));
        EXPECT_GT(i, anterior) << tag;
        anterior = i;
    }
    // Section lengths: header 25 lines, data 22, footer 38, group 30, page 12, rest 13.
    const qsizetype cab = l.indexOf("<CABECALHORELATORIO>");
    EXPECT_EQ(l[cab + 6], QByteArray::number(0x563412)); // BGR of the background
    EXPECT_EQ(l[cab + 11], "16");                        // every style at once
    EXPECT_EQ(l.indexOf("<RODAPERELATORIO>") - l.indexOf("<DADOSRELATORIO>"), 22);
    EXPECT_EQ(l.indexOf("<AGRUPAMENTORELATORIO>") - l.indexOf("<RODAPERELATORIO>"), 38);
    EXPECT_EQ(l.indexOf("<LISTADADOSAGRUPADOS>") - l.indexOf("<AGRUPAMENTORELATORIO>"), 30);
    // The advanced group section has the same 30-line length as the first group section.
    EXPECT_EQ(l.indexOf("<LISTADADOSAGRUPADOSAVANCADO>") -
                  l.indexOf("<AGRUPAMENTOAVANCADORELATORIO>"),
              30);
    EXPECT_EQ(l.indexOf("<LISTADADOSSUMARIO>") - l.indexOf("<PAGINARELATORIO>"), 12);
    EXPECT_EQ(l.indexOf("<CONFIGCAMPOSNUMERICOS>") - l.indexOf("<RESTO>"), 13);
    // The last section runs to the end of the file. After its two leading values, it lists each
    // numeric column's name with its flag, in MarcaConfigNum order {"0", "1"}.
    EXPECT_EQ(
        l.mid(l.indexOf("<CONFIGCAMPOSNUMERICOS>")),
        (QList<QByteArray>{"<CONFIGCAMPOSNUMERICOS>", "0", "4", "CODCLIENTE", "0", "VALOR", "1"}));

    // Line 2 holds the byte sum of lines 3 to the end, line ends excluded.
    quint32 soma = 0;
    // This recomputes the sum the same way comSoma does. Comparing through qint32 matches a
    // wrapped, negative stored value.
    for (qsizetype i = 2; i < l.size(); ++i)
        for (const char c : l[i])
            soma += quint8(c);
    EXPECT_EQ(l[0], "<CHECKSUM>");
    EXPECT_EQ(l[1].toLongLong(), qint32(soma));
}

// One font style combination and the code the writer must store for it on the title's line.
struct CasoEstilo {
    bool negrito, italico, sublinhado, riscado;
    const char* codigo;
};

TEST_F(ArquivoRelatorio, CodigoDeEstiloDaFonteIdaEVolta) {
    const CasoEstilo casos[] = {{true, true, true, true, "16"},
                                {false, true, true, true, "15"},
                                {false, false, false, false, "11"},
                                {true, false, false, false, "1"}};
    QTemporaryDir pasta;
    for (const CasoEstilo& c : casos) {
        // Each case gets a fresh designer, so an earlier case's font does not carry over.
        TfoCfgRelat& d = designerAvulso();
        QLabel* painel = controle<QLabel>(d, "pnTituloRelatorio");
        painel->setFont(estilo(painel->font(), c.negrito, c.italico, c.sublinhado, c.riscado));
        const QString caminho = pasta.filePath(QString::fromLatin1(c.codigo) + ".sql");
        salva(d, caminho);
        const QList<QByteArray> l = linhasDe(conteudo(caminho));
        // cab + 16 holds the title panel's code. The byte test's cab + 11 belongs to the company
        // name panel that alteraTudo styles.
        EXPECT_EQ(l[l.indexOf("<CABECALHORELATORIO>") + 16], c.codigo);

        const QFont lida = controle<QLabel>(reabre(caminho), "pnTituloRelatorio")->font();
        EXPECT_EQ(lida.bold(), c.negrito) << c.codigo;
        EXPECT_EQ(lida.italic(), c.italico) << c.codigo;
        EXPECT_EQ(lida.underline(), c.sublinhado) << c.codigo;
        EXPECT_EQ(lida.strikeOut(), c.riscado) << c.codigo;
        // Cleared so the next case's designer starts without this case's file.
        NomeArquivoConsulta.clear();
    }
}

TEST_F(ArquivoRelatorio, ArquivoAntigoSemFormatoNumericoLeTudoEGuardaOsPadroes) {
    TfoCfgRelat& d = designerAvulso();
    alteraTudo(d);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("antigo.sql");
    salva(d, caminho);
    QList<QByteArray> l = linhasDe(conteudo(caminho));
    // Cuts the file just before the number-format tag. junta keeps the old sum line rather than
    // recomputing it.
    l = l.mid(0, l.indexOf("<CONFIGCAMPOSNUMERICOS>"));
    grava(caminho, junta(l));

    TfoCfgRelat& reaberto = reabre(caminho);
    EXPECT_EQ(controle<QLineEdit>(reaberto, "edSumario")->text(), "Total do mês:");
    EXPECT_EQ(controle<QListWidget>(reaberto, "ListaFuncaoSumario")->currentRow(), 4);
    // With no format section, the decimals show 2, the thousands separator is checked and no
    // column carries a format.
    EXPECT_EQ(controle<kovrel::ui::UpDownEdit>(ConfigCampoNumerico(), "sedCasaDecimal")->text(),
              "2");
    EXPECT_TRUE(controle<QCheckBox>(ConfigCampoNumerico(), "checkSeparadorMilhar")->isChecked());
    EXPECT_TRUE(CamposConfigNum.isEmpty());
}

TEST_F(ArquivoRelatorio, ListasGravadasVaziasVoltamDaGradeEIndiceMenosUmEscolheOPrimeiro) {
    TfoCfgRelat& d = designerAvulso();
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("vazio.sql");
    salva(d, caminho);
    QList<QByteArray> l = linhasDe(conteudo(caminho));
    // Every list emptied: nothing between a list's tag and the next tag.
    for (const auto& [lista, fim] :
         {std::pair<QByteArray, QByteArray>{"<LISTADADOS>", "<DADOSRELATORIO>"},
          {"<LISTADADOSAGRUPADOS>", "<AGRUPAMENTOAVANCADORELATORIO>"},
          {"<LISTADADOSAGRUPADOSAVANCADO>", "<PAGINARELATORIO>"},
          {"<LISTADADOSSUMARIO>", "<RESTO>"}}) {
        const qsizetype de = l.indexOf(lista) + 1;
        l.remove(de, l.indexOf(fim) - de);
    }
    // The line two after the group tag is set to -1. The reopened combo must then show index 0,
    // and GrupoRetirado1 must be 0.
    l[l.indexOf("<AGRUPAMENTORELATORIO>") + 2] = "-1";
    grava(caminho, junta(l));

    TfoCfgRelat& reaberto = reabre(caminho);
    // The emptied lists are rebuilt from the grid: all three columns, each checked. The total
    // lists keep only the two numeric columns.
    EXPECT_EQ(CamposRelatorio, (QStringList{"CODCLIENTE", "DATA", "VALOR"}));
    EXPECT_EQ(ColunasMarcadas, (QStringList{"1", "1", "1"}));
    EXPECT_EQ(controle<kovrel::ui::CheckListBox>(reaberto, "lbCampos")->count(), 3);
    for (const auto& [campos, marcas] : {std::pair{&CamposSubTotal, &MarcaSubTotal},
                                         {&CamposSubSubTotal, &MarcaSubSubTotal},
                                         {&CamposTotal, &MarcaTotal}}) {
        EXPECT_EQ(*campos, (QStringList{"CODCLIENTE", "VALOR"}));
        EXPECT_EQ(*marcas, (QStringList{"1", "1"}));
    }
    EXPECT_EQ(controle<QComboBox>(reaberto, "cbAgrupGrupo1")->currentIndex(), 0);
    EXPECT_EQ(GrupoRetirado1, 0);
}

TEST_F(ArquivoRelatorio, SemMetadeDeRelatorioOuEstragadoDaErroClaroNuncaQueda) {
    designerAvulso();
    QTemporaryDir pasta;
    const QString soConsulta = pasta.filePath("so-consulta.sql");
    // An empty callback writes only the query half.
    GravaArquivoConsulta(soConsulta, TInformacoesConsulta{}, 0, {});
    EXPECT_THROW(reabre(soConsulta), kovrel::EConvertError);

    // Every truncation and a garbage value on every line: the reading ends
    // with the platform's conversion error or reads through, nothing else.
    NomeArquivoConsulta.clear();
    TfoCfgRelat& d = designerAvulso();
    alteraTudo(d);
    const QString caminho = pasta.filePath("r.sql");
    salva(d, caminho);
    const QList<QByteArray> inteiro = linhasDe(conteudo(caminho));
    const QString estragado = pasta.filePath("estragado.sql");
    // FormShow reads NomeArquivoConsulta, so every damaged variant is written to this one path and
    // shown again.
    NomeArquivoConsulta = estragado;
    int erros = 0;
    // For each index i, two files are tried. The first holds only the first i lines, so i = 0
    // gives an empty file. The second is the whole file with line i replaced by garbage. Any
    // exception other than EConvertError escapes the try and fails the test.
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        QList<QByteArray> trocado = inteiro;
        trocado[i] = "lixo \xff";
        for (const QByteArray& bytes : {junta(inteiro.mid(0, i)), junta(trocado)}) {
            grava(estragado, bytes);
            try {
                foCfgRelat->FormShow();
            } catch (const kovrel::EConvertError&) {
                ++erros;
            }
        }
    }
    // At least one variant must raise the error, so the loop is not passing without reading
    // anything.
    EXPECT_GT(erros, 0);
}

// An older definition file without the report half, opened for real: the
// conversion error ends the designer's show and reaches whoever opened
// it; the designer does not stay open over empty settings.
TEST_F(ArquivoRelatorio, ArquivoSemMetadeDeRelatorioEncerraAExibicao) {
    designerAvulso();
    QTemporaryDir pasta;
    const QString soConsulta = pasta.filePath("antigo.sql");
    GravaArquivoConsulta(soConsulta, TInformacoesConsulta{}, 0, {});
    NomeArquivoConsulta = soConsulta;
    // Real dialogs make the designer's show modal. The script's handler runs when the form named
    // foCfgRelat appears.
    kovrel::testing::RealDialogs reais;
    bool ficouAberto = false;
    kovrel::testing::ModalScript roteiro;
    roteiro.on(QStringLiteral("foCfgRelat"), [&](QWidget& designer) {
        // Waits up to one second for the designer to hide. If it is still visible, the read error
        // did not end its show.
        ficouAberto = !kovrel::testing::waitFor([&] { return !designer.isVisible(); }, 1000);
        // Left open, it is closed once its own loop runs, so the test ends.
        if (ficouAberto)
            QTimer::singleShot(500, &designer,
                               [&designer] { static_cast<QDialog&>(designer).done(0); });
    });
    EXPECT_THROW(foCfgRelat->AssistenteRelatorio(grade.get(), nullptr, {}, {}),
                 kovrel::EConvertError);
    EXPECT_FALSE(ficouAberto);
    // No other modal may have appeared along the way.
    EXPECT_TRUE(roteiro.unexpected().isEmpty()) << roteiro.unexpected().join(u' ').toStdString();
    EXPECT_FALSE(foCfgRelat->isVisible());
}

TEST_F(ArquivoRelatorio, SalvarDoDesignerPerguntaODonoEDaNomeAsJanelas) {
    TfoCfgRelat& d = designerAvulso();
    auto* assistente = kovrel::ui::Application::instance().createForm<TfoRel>();
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("novo.sql");
    // The answers are queued in order: the file name, No to the confirmation, then Ok to the
    // success message.
    dialogos.answerFile(caminho);
    dialogos.answer(kovrel::ui::mrNo);
    dialogos.answer(kovrel::ui::mrOk);
    d.Salvar1Click();
    ASSERT_EQ(dialogos.shown().size(), 3);
    EXPECT_EQ(dialogos.shown()[0].file.title, "  Salvar");
    EXPECT_EQ(dialogos.shown()[0].file.filter, "Arquivos de Relatório - *.sql");
    EXPECT_EQ(dialogos.shown()[0].file.defaultExt, "sql");
    EXPECT_EQ(dialogos.shown()[1].caption, "Confirmação");
    EXPECT_EQ(dialogos.shown()[2].text, "Arquivo salvo com sucesso.");
    EXPECT_EQ(dialogos.shown()[2].caption, "FenkWin");
    EXPECT_EQ(NomeArquivoConsulta, caminho);
    // A save records the current user's code as the file's access code.
    EXPECT_EQ(CodigoAcesso, UsuarioAtualConsulta().CodUsuario);
    EXPECT_EQ(d.windowTitle(), " FENKWin - Assistente de Relatórios - novo.sql");
    EXPECT_EQ(assistente->windowTitle(), " FENKWin - Assistente de Consultas - novo.sql");
    EXPECT_TRUE(conteudo(caminho).contains("<RESTO>"));

    // Named already: no question, only the message.
    dialogos.clear();
    dialogos.answer(kovrel::ui::mrOk);
    d.Salvar1Click();
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].text, "Arquivo salvo com sucesso.");

    // "Salvar como" always asks, with its own title and filter.
    dialogos.clear();
    // Cancelling the file dialog of Salvar como shows nothing else.
    dialogos.cancelFile();
    d.SalvarComo1Click();
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].file.title, "  Salvar como");
    EXPECT_EQ(dialogos.shown()[0].file.filter, "Arquivos de Consulta - *.sql");
}

// The live database picked in the real save dialog of the designer (a
// filter that lists every file): refused before the owner question, the
// database untouched, the designer still without a file.
TEST_F(ArquivoRelatorio, SalvarSobreOBancoAbertoERecusado) {
    TfoCfgRelat& d = designerAvulso();
    kovrel::ui::Application::instance().createForm<TfoRel>();
    d.show();
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("demo.db"));
    // An open connection creates the database file inside the temporary folder.
    kovrel::db::Connection aberto(banco);
    aberto.executeScript(QStringLiteral("create table T(X); insert into T values (42);"));
    // A link to the database checks that the refusal also holds when the file is reached through a
    // second name.
    ASSERT_TRUE(QFile::link(banco, pasta.filePath(QStringLiteral("atalho.db"))));
    const QByteArray antes = conteudo(banco);
    for (const char* digitado : {"demo.db", "atalho.db"}) {
        SCOPED_TRACE(digitado);
        NomeArquivoConsulta.clear();
        kovrel::testing::RealDialogs reais;
        kovrel::testing::ModalScript roteiro;
        // An unnamed handler takes the first modal, the save dialog, types the path and presses
        // Return.
        roteiro.on([&](QWidget&) {
            kovrel::testing::typeText(pasta.filePath(QString::fromUtf8(digitado)));
            kovrel::testing::pressKey(Qt::Key_Return);
        });
        // The refusal message is answered with OK, and the asserts that follow require exactly one
        // message.
        roteiro.answer(kovrel::ui::standardButton(kovrel::ui::MsgDlgBtn::OK).caption);
        d.findChild<QAction*>(QStringLiteral("Salvar1"))->trigger();
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty());
        ASSERT_EQ(roteiro.messages().size(), 1);
        EXPECT_TRUE(roteiro.messages()[0].contains(
            QStringLiteral("é o banco de dados aberto pelo programa")))
            << roteiro.messages()[0].toStdString();
        EXPECT_TRUE(NomeArquivoConsulta.isEmpty());
        EXPECT_EQ(conteudo(banco), antes);
    }
    // The open connection still reads the inserted value after both attempts.
    kovrel::db::Query q(&aberto);
    q.setSql(QStringLiteral("select X from T"));
    q.open();
    EXPECT_EQ(q.field(0)->asInteger(), 42);
}

// A file in the writer's own form comes back byte for byte: system colour
// codes stay codes, margins keep the blanks and signs of their mask.
TEST_F(ArquivoRelatorio, ArquivoDoProprioEscritorVoltaByteAByte) {
    TfoCfgRelat& d = designerAvulso();
    alteraTudo(d);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("r.sql");
    salva(d, caminho);
    QList<QByteArray> l = linhasDe(conteudo(caminho));
    const qsizetype cab = l.indexOf("<CABECALHORELATORIO>");
    const qsizetype dados = l.indexOf("<DADOSRELATORIO>");
    const qsizetype pagina = l.indexOf("<PAGINARELATORIO>");
    l[cab + 6] = "-2147483633";    // header background: button face
    l[cab + 10] = "-2147483640";   // text 1: window text
    l[dados + 6] = "-16777201";    // title background, the other form of a system colour
    l[dados + 19] = "-2147483630"; // data font: button text
    l[l.indexOf("<RESTO>") + 12] = "-2147483624"; // total background: info background
    l[pagina + 2] = " 5,00";
    l[pagina + 3] = "10,5 ";
    l[pagina + 4] = "-1, 5";
    l[pagina + 5] = "  ,  ";
    // comSoma recomputes the sum so the edited file is in the writer's own form.
    const QByteArray escrito = comSoma(l);
    grava(caminho, escrito);

    TfoCfgRelat& reaberto = reabre(caminho);
    // Shown in the colour the code stands for.
    EXPECT_EQ(CorControle(controle(reaberto, "edFundoCab")), QColor(240, 240, 240));
    const QString outro = pasta.filePath("de-novo.sql");
    salva(reaberto, outro);
    // The system colour codes are written back as codes, not as the colours shown.
    EXPECT_EQ(conteudo(outro), escrito);

    // A colour chosen since is written as the colour it is.
    DefineCorControle(controle(reaberto, "edFundoCab"), QColor(0x12, 0x34, 0x56));
    salva(reaberto, outro);
    EXPECT_EQ(linhasDe(conteudo(outro))[cab + 6], QByteArray::number(0x563412));
}

// A margin is text: each form a file may hold, the mask's or not, is
// saved again byte for byte while the designer still shows it; one typed
// is written as typed, and a sign is refused as it is typed.
TEST_F(ArquivoRelatorio, MargensVoltamComoLidasOuDigitadas) {
    TfoCfgRelat& d = designerAvulso();
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("r.sql");
    salva(d, caminho);
    const QList<QByteArray> linhas = linhasDe(conteudo(caminho));
    const qsizetype pagina = linhas.indexOf("<PAGINARELATORIO>");
    // The first four values are mask forms, then plain numbers, then text. Each value is written
    // to all four margin lines, pagina + 2 to pagina + 5.
    for (const char* margem : {" 5,00", "10,5 ", "-1, 5", "  ,  ", "0,00", "5,50", "abc"}) {
        SCOPED_TRACE(margem);
        QList<QByteArray> l = linhas;
        for (qsizetype i = pagina + 2; i <= pagina + 5; ++i)
            l[i] = margem;
        const QByteArray escrito = comSoma(l);
        grava(caminho, escrito);
        TfoCfgRelat& reaberto = reabre(caminho);
        const QString outro = pasta.filePath("de-novo.sql");
        salva(reaberto, outro);
        EXPECT_EQ(conteudo(outro), escrito);
    }

    // foCfgRelat is the designer that reabre built last, still showing the last loop value in its
    // margins.
    TfoCfgRelat& reaberto = *foCfgRelat;
    reaberto.show();
    auto* abas = controle<QTabWidget>(reaberto, "PageControl1");
    QTabBar* barra = abas->tabBar();
    // Clicks the page tab so the margin edits are on screen and take keyboard input.
    kovrel::testing::click(*barra,
                           barra->tabRect(abas->indexOf(controle(reaberto, "tsPagina"))).center());
    auto* esquerda = controle<QLineEdit>(reaberto, "edMargemEsq");
    auto* direita = controle<QLineEdit>(reaberto, "edMargemDir");
    // Home puts the cursor at the start, and typing there goes through the edit's input rules.
    for (auto [edit, digitado] : {std::pair{esquerda, "-5,00"}, std::pair{direita, "0,00"}}) {
        kovrel::testing::click(*edit);
        kovrel::testing::pressKey(Qt::Key_Home);
        kovrel::testing::typeText(QString::fromLatin1(digitado));
    }
    const QString outro = pasta.filePath("digitado.sql");
    salva(reaberto, outro);
    const QList<QByteArray> salvas = linhasDe(conteudo(outro));
    // The left margin's minus was refused and the rest was kept. The right margin was saved
    // exactly as typed.
    EXPECT_EQ(salvas[pagina + 4], "5,00");
    EXPECT_EQ(salvas[pagina + 5], "0,00");
}

// What reading itself changes stays changed: each of these lines is
// saved again as the designer's own defaults wrote it.
TEST_F(ArquivoRelatorio, OQueALeituraMudaFicaMudado) {
    TfoCfgRelat& d = designerAvulso();
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("r.sql");
    salva(d, caminho);
    const QByteArray original = conteudo(caminho);
    const QList<QByteArray> linhas = linhasDe(original);
    const qsizetype cab = linhas.indexOf("<CABECALHORELATORIO>");
    // Each case pairs a line index with a value the writer does not produce there.
    const struct {
        qsizetype linha;
        QByteArray lido;
    } casos[] = {
        {cab + 23, "2"},                                      // a flag other than "1"
        {cab + 16, "99"},                                     // a style code out of 1 to 16
        {cab + 22, "/nao/existe/logo.bmp"},                   // a logo that is not there
        {linhas.indexOf("<AGRUPAMENTORELATORIO>") + 2, "-1"}, // no group column
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lido.toStdString());
        QList<QByteArray> l = linhas;
        // Guards that each case really changes the line.
        ASSERT_NE(l[c.linha], c.lido);
        l[c.linha] = c.lido;
        // comSoma recomputes the sum so the only difference from the default file is the changed
        // value.
        grava(caminho, comSoma(l));
        const QString outro = pasta.filePath("de-novo.sql");
        salva(reabre(caminho), outro);
        // The saved file equals the default one, so reading replaced each odd value with the
        // default.
        EXPECT_EQ(conteudo(outro), original);
        NomeArquivoConsulta.clear();
    }
}

// The decimals of the number format refuse what the file's reader could
// not read back, so a report saved from the designer reopens.
TEST_F(ArquivoRelatorio, CasasDecimaisRecusamOQueALeituraNaoLe) {
    TfoCfgRelat& d = designerAvulso();
    d.show();
    QTabBar* abas = controle<QTabWidget>(d, "PageControl1")->tabBar();
    // Switches to the second tab so the Configurar... button can be clicked.
    kovrel::testing::click(*abas, abas->tabRect(1).center());
    // The scripted dialog backend is removed while the real number format dialog runs, and it is
    // restored afterwards.
    kovrel::ui::Dialogs::setBackend(nullptr);
    {
        kovrel::testing::ModalScript roteiro;
        roteiro.on(QStringLiteral("fConfigCampoNumerico"), [](QWidget& dialogo) {
            auto* casas = controle<kovrel::ui::UpDownEdit>(dialogo, "sedCasaDecimal");
            kovrel::testing::click(*casas->lineEdit());
            // Selects all, types a letter and digits, then a backspace. Whatever the field kept
            // must reopen from the saved file as 4.
            kovrel::testing::pressKey(Qt::Key_A, Qt::ControlModifier);
            kovrel::testing::typeText(QStringLiteral("x9"));
            kovrel::testing::typeText(QStringLiteral("4"));
            kovrel::testing::pressKey(Qt::Key_Backspace);
            kovrel::testing::clickButton(dialogo, QStringLiteral("Ok"));
        });
        kovrel::testing::clickButton(d, QStringLiteral("Configurar..."));
        EXPECT_EQ(roteiro.remaining(), 0);
    }
    kovrel::ui::Dialogs::setBackend(&dialogos);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("r.sql");
    salva(d, caminho);
    reabre(caminho);
    EXPECT_EQ(controle<kovrel::ui::UpDownEdit>(ConfigCampoNumerico(), "sedCasaDecimal")->text(),
              "4");
}

} // namespace
