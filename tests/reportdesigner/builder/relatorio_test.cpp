// End to end: the assistant's invoice query sorted by customer, the
// designer with one group level, sub-totals and a grand total, previewed
// and printed.
#include "builder/montagemfixture.h"

#include "host/hosttext.h"
#include "query/wizard/UnitConsulta.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "ui/checklist.h"
#include "ui_Relat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using kovrel::report::Document;
using kovrel::report::ImageItem;

// Runs pdftotext with layout kept and UTF-8 output sent to standard output, waits up to 30 seconds
// and returns what it printed. If the tool cannot start or does not finish in time, the text is
// empty or partial, so the contains checks at the end fail instead of the test hanging.
QString textoDoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Counts the image items on every page. holds_alternative gives a bool, which adds 0 or 1, so the
// result is the number of ImageItem entries in the document.
int imagens(const Document& doc) {
    int n = 0;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            n += std::holds_alternative<ImageItem>(item);
    return n;
}

// The fixture holds a temporary folder, deleted with the fixture, for the logo and the printed
// PDF. It also holds the host text that supplies the user name for the footer.
class Relatorio : public MontagemFixture {
protected:
    // The user's settings: grouped by customer with its sum, the grand
    // sum, a logo and the footer items.
    void configura(TfoCfgRelat& d) {
        auto& u = ui(d);
        u.edTitulo->setText(QStringLiteral("Notas por cliente"));
        u.edRazaoSocial->setText(QStringLiteral("Metalúrgica Teste Ltda."));
        u.edTextoCab->setText(QStringLiteral("Janeiro e fevereiro"));
        QImage logo(20, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // The logo file is written first because the edit only holds its path. The assertion ends
        // configura early if the save fails.
        ASSERT_TRUE(logo.save(pasta.filePath(QStringLiteral("logo.png"))));
        u.checkNaoUsarLogo->setChecked(false);
        u.edLogo->setText(pasta.filePath(QStringLiteral("logo.png")));
        u.checkUsarGrupo1->setChecked(true);
        u.cbAgrupGrupo1->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the signal is raised here. This runs the
        // handlers of a user's pick for index 0.
        emit u.cbAgrupGrupo1->activated(0);
        u.edTextoCabGrupo1->setText(QStringLiteral("Cliente:"));
        u.checkUsarSubTot1->setChecked(true);
        // Row 3 is used for both the group function and the summary function. The expected totals
        // below are sums, for example 150 + 80 + 40 + 1000 = 1270.
        u.lbFuncaoGrupo1->setCurrentRow(3);
        u.checkSumario->setChecked(true);
        u.ListaFuncaoSumario->setCurrentRow(3);
        for (QCheckBox* item :
             {u.checkTextoGenerico, u.checkUsuario, u.checkData, u.checkHora, u.checkPagina})
            item->setChecked(true);
    }

    QTemporaryDir pasta;
    kovrel::host::HostText nome{QStringLiteral("MARIA")};
};

TEST_F(Relatorio, VisualizacaoMostraCadaParteDoRelatorio) {
    consultaNotas();
    usuario.UserName = nome.get();
    Document doc;
    QStringList textoImpresso;
    // Everything that needs the open designer runs inside this callback. doc and textoImpresso are
    // captured by reference so the checks can run after it closes.
    abreDesigner({[&](TfoCfgRelat& d) {
        assistente = std::make_unique<TfoRel>();
        assistente->findChild<QListWidget*>(QStringLiteral("lbUtilizadosCampos"))
            ->addItems(def.lbUtilizadosCampos);
        configura(d);
        PreviewCatcher visualizacao;
        d.btOKCfgPagClick();
        EXPECT_EQ(visualizacao.previews(), 1);
        doc = visualizacao.document();
        // The print below runs after the preview has cleared the detail band, so it must build the
        // report again from the same settings.
        EXPECT_EQ(foQR->qrbandDetalhe->controls().size(), 0u) << "dismantled after the preview";

        // The same report printed at once on the report's printer.
        const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
        // The report's own printer is redirected to a PDF file so its output can be read back as
        // text.
        foQR->QuickRep1.printer().setOutputFormat(QPrinter::PdfFormat);
        foQR->QuickRep1.printer().setOutputFileName(pdf);
        d.SpeedButton3Click();
        textoImpresso = textoDoPdf(pdf).split(u'\n');
    }});
    usuario.UserName = nullptr;
    // Every dialog shown during the run must have been modal.
    for (const auto& s : dialogos.shown())
        EXPECT_EQ(s.kind, kovrel::ui::ScriptedDialogs::Shown::Modal) << s.text.toStdString();

    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(textos(doc, "qrlRazaoSocial"), QStringList{"Metalúrgica Teste Ltda."});
    EXPECT_EQ(textos(doc, "qrlTitulo"), QStringList{"Notas por cliente"});
    EXPECT_EQ(textos(doc, "qrlTextoCab"), QStringList{"Janeiro e fevereiro"});
    EXPECT_EQ(imagens(doc), 1);
    // The group column prints in its header, not as a data column.
    EXPECT_EQ(textos(doc, "LabelsTituloColuna"), (QStringList{"Data", "Valor"}));
    // The rows follow the customer sort, not the date order. Customer 9's 1.000,00 comes last.
    EXPECT_EQ(textos(doc, "TextosDados3"), (QStringList{"150,00", "80,00", "40,00", "1.000,00"}));
    EXPECT_EQ(textos(doc, "TextosDados2"),
              (QStringList{"05/01/2024", "20/01/2024", "20/02/2024", "03/02/2024"}));
    EXPECT_EQ(textos(doc, "TextosDados1"), QStringList());
    // There are four customers, so there are four group headers, and TextosDados1 above stays
    // empty.
    EXPECT_EQ(textos(doc, "qrdbGrupo1"), (QStringList{"1", "2", "3", "9"}));
    EXPECT_EQ(textos(doc, "qrlTextoGrupo1"), QStringList(4, QStringLiteral("Cliente:")));
    EXPECT_EQ(textos(doc, "qrlTextoSubTot1").size(), 4);
    // The sub-totals use a different format from the data cells. It has no thousands separator and
    // is padded to eight characters, so 1.000,00 appears as " 1000,00".
    EXPECT_EQ(textos(doc, "LabelsSubTotal3"),
              (QStringList{"  150,00", "   80,00", "   40,00", " 1000,00"}));
    EXPECT_EQ(textos(doc, "qrlTextoSumario"), QStringList{"Total Geral:"});
    EXPECT_EQ(textos(doc, "LabelsTotalGeral3"), QStringList{" 1270,00"});
    // The prefix is joined to the host's user name with no space between them.
    EXPECT_EQ(textos(doc, "qrlUsuario"), QStringList{"Usuario:MARIA"});
    EXPECT_EQ(textos(doc, "qrsysPagina").size(), 1);
    EXPECT_EQ(textos(doc, "qrsysData").size(), 1);
    EXPECT_EQ(textos(doc, "qrsysHora").size(), 1);

    // Each row's value sits in its column: the sub-total label under it.
    const auto valores = itens(doc, "TextosDados3");
    const auto subtotais = itens(doc, "LabelsSubTotal3");
    ASSERT_EQ(valores.size(), 4);
    ASSERT_EQ(subtotais.size(), 4);
    EXPECT_DOUBLE_EQ(subtotais[0].rect.right(), valores[0].rect.right());
    EXPECT_TRUE(valores[0].alignment & Qt::AlignRight);
    // Each customer's header prints above its row, and each sub-total prints between its last row
    // and the next header.
    EXPECT_LT(itens(doc, "qrdbGrupo1")[1].rect.top(), valores[1].rect.top());
    EXPECT_LT(valores[0].rect.top(), subtotais[0].rect.top());
    EXPECT_LT(subtotais[0].rect.top(), itens(doc, "qrdbGrupo1")[1].rect.top());

    // The printed PDF shows the same rows.
    const QString impresso = textoImpresso.join(u'\n');
    // The PDF is checked by substring because layout mode spreads the columns with blanks.
    for (const char* linha : {"Notas por cliente", "150,00", "80,00", "40,00", "1.000,00",
                              "05/01/2024", "Total Geral:", "1270,00", "Usuario:MARIA"})
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(linha))) << linha;
}

} // namespace
