// The template report form: its bands, the logo sizing at creation, and
// the handlers that run before each print run and each band.
#include "host/hostobjects.h"
#include "report/band.h"
#include "report/controls.h"
#include "reportdesigner/template/QReport.h"
#include "services/uFENK.h"

#include <gtest/gtest.h>

namespace {

using kovrel::report::BandType;

// One sizing case: the logo width and height given to the logged company, and the page header
// height and label left edge expected once TfoQR is built.
struct Logo {
    int largura;
    int altura;
    double cabecalho; // page header height
    double esquerda;  // left of the company name and title
};

class LogoTest : public ::testing::TestWithParam<Logo> {};

TEST_P(LogoTest, DimensionaOLogoDaEmpresa) {
    const Logo& l = GetParam();
    TEmpresa empresa{};
    empresa.LarguraLogo = l.largura;
    empresa.AlturaLogo = l.altura;
    // EmpresaLogada is read while TfoQR is constructed, so it points at the local company only for
    // that construction and is cleared before the company leaves scope.
    EmpresaLogada = &empresa;
    TfoQR qr;
    EmpresaLogada = nullptr;
    EXPECT_EQ(qr.qrimageLogo->width(), l.largura);
    EXPECT_EQ(qr.qrimageLogo->height(), l.altura);
    EXPECT_EQ(qr.qrbandPageHeader->height(), l.cabecalho);
    EXPECT_EQ(qr.qrlRazaoSocial->left(), l.esquerda);
    EXPECT_EQ(qr.qrlTitulo->left(), l.esquerda);
}

// The four cases fit left = width + 22 (0→22, 49→71, 60→82, 100→122) and header = the larger of 56
// and height + 7 (0 and 49 keep 56, 50→57, 80→87).
INSTANTIATE_TEST_SUITE_P(Tamanhos, LogoTest,
                         ::testing::Values(Logo{0, 0, 56, 22}, Logo{49, 49, 56, 71},
                                           Logo{60, 50, 57, 82}, Logo{100, 80, 87, 122}));

TEST(TfoQR, FaixasNaOrdemDeImpressao) {
    TfoQR qr;
    struct Faixa {
        const char* nome;
        BandType tipo;
        double altura;
        bool ativa;
    };
    // Expected bands in the order bands() returns them, which is the print order; the second
    // group, its subtotal and its child start disabled.
    const Faixa esperadas[] = {
        {"qrbandPageHeader", BandType::PageHeader, 56, true},
        {"qrchildTitulo", BandType::Child, 19, true},
        {"qrbandColHeader", BandType::ColumnHeader, 24, true},
        {"qrchildCol", BandType::Child, 12, true},
        {"qrbandGrupo1", BandType::GroupHeader, 21, true},
        {"qrbandGrupo2", BandType::GroupHeader, 21, false},
        {"qrbandDetalhe", BandType::Detail, 22, true},
        {"qrbandSubTot2", BandType::GroupFooter, 44, false},
        {"qrchildGrupo2", BandType::Child, 8, false},
        {"qrbandSubTot1", BandType::GroupFooter, 37, true},
        {"qrchildGrupo1", BandType::Child, 11, true},
        {"qrbandSumario", BandType::Summary, 88, true},
        {"qrbandFooter", BandType::PageFooter, 40, true},
    };
    const auto& faixas = qr.QuickRep1.bands();
    ASSERT_EQ(faixas.size(), std::size(esperadas));
    for (size_t i = 0; i < faixas.size(); ++i) {
        // Names the band in any failure below, since the loop checks four properties per band.
        SCOPED_TRACE(esperadas[i].nome);
        EXPECT_EQ(faixas[i]->name(), QLatin1String(esperadas[i].nome));
        EXPECT_EQ(faixas[i]->type(), esperadas[i].tipo);
        EXPECT_EQ(faixas[i]->height(), esperadas[i].altura);
        EXPECT_EQ(faixas[i]->enabled(), esperadas[i].ativa);
    }
    // Group headers are tied to their footers and child bands to their parents through these
    // links, not by position in the band list.
    EXPECT_EQ(qr.qrbandGrupo1->footerBand(), qr.qrbandSubTot1);
    EXPECT_EQ(qr.qrbandGrupo2->footerBand(), qr.qrbandSubTot2);
    EXPECT_EQ(qr.qrchildTitulo->parentBand(), qr.qrbandPageHeader);
    EXPECT_EQ(qr.qrchildGrupo1->parentBand(), qr.qrbandSubTot1);
    EXPECT_TRUE(qr.qrbandGrupo1->frame().top && qr.qrbandGrupo1->frame().left);
    EXPECT_TRUE(qr.qrbandSubTot1->frame().top && !qr.qrbandSubTot1->frame().bottom);
    EXPECT_EQ(qr.qrlTitulo->font().pointSize, 16);
    EXPECT_TRUE(qr.qrlTitulo->font().bold && qr.qrlTitulo->font().italic);
    EXPECT_EQ(qr.QuickRep1.dataset(), &qr.qConsulta);
    // The preview's save offers the form's six filters.
    using kovrel::report::ExportFormat;
    // The vector comparison also fixes the order in which the six formats are offered.
    EXPECT_EQ(
        qr.QuickRep1.saveFormats(),
        (std::vector<ExportFormat>{ExportFormat::Wmf, ExportFormat::Rtf, ExportFormat::Excel,
                                   ExportFormat::Text, ExportFormat::Html, ExportFormat::Csv}));
    EXPECT_FALSE(qr.QuickRep1.printIfEmpty());
}

TEST(TfoQR, AntesDeCadaExecucaoOsTotaisGeraisVoltamAZero) {
    TfoQR qr;
    // The labels belong to the summary band; LabelsTotalGeral only keeps pointers to them, indexed
    // by column number.
    auto* total1 = qr.qrbandSumario->addLabel(QStringLiteral("total1"));
    auto* total3 = qr.qrbandSumario->addLabel(QStringLiteral("total3"));
    auto* total22 = qr.qrbandSumario->addLabel(QStringLiteral("total22"));
    // LabelsTotalGeral is shared by every test, so it is emptied before it is filled and again at
    // the end, before qr and its labels go away.
    LabelsTotalGeral.Limpa();
    LabelsTotalGeral.Define(1, total1);
    LabelsTotalGeral.Define(3, total3);
    // A grid wider than twenty columns.
    LabelsTotalGeral.Define(22, total22);
    total1->setText(QStringLiteral("150,00"));
    total3->setText(QStringLiteral("7"));
    total22->setText(QStringLiteral("1,5"));
    // Each registered label is reset to "0", whatever its text, so totals from an earlier run do
    // not carry over.
    qr.QuickRep1BeforePrint();
    EXPECT_EQ(total1->text(), QStringLiteral("0"));
    EXPECT_EQ(total3->text(), QStringLiteral("0"));
    EXPECT_EQ(total22->text(), QStringLiteral("0"));
    // The summary takes the first total's height and a margin (the totals
    // under columns clear of its text).
    total1->setLeft(300);
    total3->setLeft(400);
    total22->setLeft(500);
    // Worked number: the first total is 30 high, and 30 plus the margin of 8 gives the summary
    // height of 38.
    total1->setHeight(30);
    qr.qrbandSumarioBeforePrint();
    EXPECT_EQ(qr.qrbandSumario->height(), 38);
    LabelsTotalGeral.Limpa();
}

TEST(TfoQR, FaixasAcompanhamAAlturaDosSeusTextos) {
    TfoQR qr;
    // The bands grow to their text's height plus a margin: 25 + 4 = 29 for the subtotal, 20 + 6 =
    // 26 for the group, 40 + 6 = 46 for the title.
    qr.qrlTextoSubTot1->setHeight(25);
    qr.qrbandSubTot1BeforePrint();
    EXPECT_EQ(qr.qrbandSubTot1->height(), 29);
    qr.qrlTextoGrupo1->setHeight(20);
    qr.qrbandGrupo1BeforePrint();
    EXPECT_EQ(qr.qrbandGrupo1->height(), 26);
    qr.qrlTextoCab->setHeight(40);
    qr.qrchildTituloBeforePrint();
    EXPECT_EQ(qr.qrchildTitulo->height(), 46);
    // Without a first grand-total label the summary keeps its height.
    LabelsTotalGeral.Limpa();
    qr.qrbandSumarioBeforePrint();
    EXPECT_EQ(qr.qrbandSumario->height(), 88);
}

} // namespace
