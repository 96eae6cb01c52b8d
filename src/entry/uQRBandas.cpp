// The report's design: page, bands and controls with their positions,
// fonts, colours and frames (report pixels, 96 per inch), and the
// handlers each band runs.
#include "entry/uQR.h"

#include "report/colors.h"
#include "report/metrics.h"

using namespace kovrel::report;

namespace {

// A label that takes the size of its text.
Label* texto(Band* band, const QString& name, const QString& text, double left, double top,
             const FontSpec& font) {
    // Width 0 is passed since auto-size takes it from the text; the height is one line of the
    // font.
    Label* l = band->addLabel(name);
    l->setFont(font);
    l->setAutoSize(true);
    l->setGeometry(left, top, 0, lineHeight(font));
    l->setText(text);
    return l;
}

// A right-aligned amount column: fixed width, the text against its right edge.
Label* valor(Band* band, const QString& name, double left, double top, double width,
             const FontSpec& font) {
    // No text is set here: the handlers fill most of these labels, and the callers that need a
    // fixed title set it on the returned label.
    Label* l = band->addLabel(name);
    l->setFont(font);
    l->setAlignment(Alignment::Right);
    l->setGeometry(left, top, width, lineHeight(font));
    return l;
}

DataText* campo(Band* band, const QString& name, kovrel::db::Dataset* dataset, const QString& field,
                double left, double top, double width, const FontSpec& font,
                Alignment alignment = Alignment::Left) {
    // The field's value comes from the dataset's current row while the band prints; amounts pass
    // Alignment::Right.
    DataText* d = band->addDataText(name);
    d->setFont(font);
    d->setDataset(dataset);
    d->setDataField(field);
    d->setAlignment(alignment);
    d->setGeometry(left, top, width, lineHeight(font));
    return d;
}

// Headers of the blocks: silver and framed.
Band* cabecalho(Report& report, const QString& name, double height) {
    // Tied to its sub-detail band through subDetalhe's setHeaderBand.
    Band* b = report.addBand(BandType::SubDetailHeader, name, height);
    b->setColor(colorFromInt(colors::clSilver));
    b->setFrame(Frame::all());
    return b;
}

Band* rodape(Report& report, const QString& name, double height) {
    Band* b = report.addBand(BandType::SubDetailFooter, name, height);
    // Footers get only a top rule, under the block's last row.
    b->frame().top = true;
    return b;
}

Band* subDetalhe(Report& report, const QString& name, kovrel::db::Dataset* dataset,
                 const QString& datasetName, Band* header, Band* footer) {
    // Each sub-detail row is 18 high, and runs over the dataset it is given.
    Band* b = report.addBand(BandType::SubDetail, name, 18);
    b->setDataset(dataset, datasetName);
    b->setHeaderBand(header);
    b->setFooterBand(footer);
    return b;
}

// The amount columns of the bank and loan blocks: previous balance,
// credits, debits, final balance.
constexpr double kColunas[] = {170, 290, 410, 535};
// Columns sit at 170, 290, 410 and 535, each 120 wide: the first three abut (170–290, 290–410,
// 410–530) and the last leaves a gap of 5 (535–655).
constexpr double kLarguraColuna = 120;
// The amount column of the account blocks and of the result.
constexpr double kColunaValor = 540;
// 540 + 117 puts the amount's right edge at 657, about the 655 of the last bank column.
constexpr double kLarguraValor = 117;

} // namespace

void TfQuickReport::criaBandas() {
    Report& r = QuickRep1;
    r.setName(QStringLiteral("QuickRep1"));
    // Page size, orientation and margins of the printed report.
    r.page().paperSize = PaperSize::A4;
    r.page().orientation = Orientation::Portrait;
    r.page().topMargin = 20;
    r.page().bottomMargin = 15;
    r.page().leftMargin = 25;
    r.page().rightMargin = 10;
    r.setFont(fontSpec(10));
    // There is no detail band of its own, only sub-details over the queries, so the report is set
    // to generate even without a master dataset.
    r.setPrintIfEmpty(true);
    // The page header also prints on the first page, the page footer also on the last.
    r.options().firstPageHeader = true;
    r.options().lastPageFooter = true;
    // Generation first runs the reset and mask load; the preview is the module's own, through
    // previewHook.
    r.beforePrint = [this](Report&) { QuickRep1BeforePrint(); };
    r.previewHook = [this](Report& report) { return QuickRep1Preview(report); };

    const QColor navy = colorFromInt(colors::clNavy);
    const FontSpec f9 = fontSpec(9);
    const FontSpec f10 = fontSpec(10);
    const FontSpec negrito12 = fontSpec(12, true);

    // Page header: logo, company, title.
    qrbandPageHeader = r.addBand(BandType::PageHeader, QStringLiteral("qrbandPageHeader"), 56);
    qrbandPageHeader->frame().top = true;
    // The 49-square logo at top 4 ends at 53, inside the 56-high band.
    qrimageLogo = qrbandPageHeader->addImage(QStringLiteral("qrimageLogo"));
    qrimageLogo->setStretch(true);
    qrimageLogo->setGeometry(8, 4, 49, 49);
    qrlRazaoSocial = qrbandPageHeader->addLabel(QStringLiteral("qrlRazaoSocial"));
    qrlRazaoSocial->setFont(fontSpec(10, true));
    // 82 + 591 puts the company name's right edge at 673.
    qrlRazaoSocial->setGeometry(82, 8, 591, lineHeight(fontSpec(10, true)));
    FontSpec titulo = fontSpec(16, true, true);
    titulo.color = navy;
    // The title starts empty; the export fills it, as it does the period, user and header text.
    qrlTitulo = texto(qrbandPageHeader, QStringLiteral("qrlTitulo"), QString(), 82, 27, titulo);
    qrlTitulo->setTransparent(true);

    // A child of the page header, so the period line follows it on each page.
    qrchildTitulo = r.addChildBand(qrbandPageHeader, QStringLiteral("qrchildTitulo"), 25);
    qrchildTitulo->frame().bottom = true;
    texto(qrchildTitulo, QStringLiteral("QRLabel1"), QStringLiteral("Período:"), 8, 3,
          fontSpec(12));
    qrlLimInf =
        valor(qrchildTitulo, QStringLiteral("qrlLimInf"), 70, 3, 95, fontSpec(12, false, true));
    texto(qrchildTitulo, QStringLiteral("QRLabel2"), QStringLiteral("a"), 172, 3,
          fontSpec(12, false, true));
    qrlLimSup = texto(qrchildTitulo, QStringLiteral("qrlLimSup"), QString(), 188, 3,
                      fontSpec(12, false, true));
    qrlTextoCab = texto(qrchildTitulo, QStringLiteral("qrlTextoCab"), QString(), 400, 5,
                        fontSpec(10, false, true));
    // Right-aligned against the band's right edge; left 400 is only its designed place.
    qrlTextoCab->setAlignment(Alignment::Right);
    qrlTextoCab->setAlignToBand(AlignToBand::Right);
    // An empty 15-high spacer after the period line.
    r.addChildBand(qrchildTitulo, QStringLiteral("ChildBand2"), 15);

    // Revenue.
    Band* grupoReceitas = cabecalho(r, QStringLiteral("GrupoReceitas"), 28);
    texto(grupoReceitas, QStringLiteral("QRLabel3"), QStringLiteral("Receitas"), 8, 5, negrito12);
    Band* footerReceitas = rodape(r, QStringLiteral("footerReceitas"), 32);
    qrsdReceitas = subDetalhe(r, QStringLiteral("qrsdReceitas"), &qReceitas,
                              QStringLiteral("qReceitas"), grupoReceitas, footerReceitas);
    // Made as a fixed-width label (4–424) and then turned left, so long account texts are cut at
    // the code column at 430.
    qrlConta1 = valor(qrsdReceitas, QStringLiteral("qrlConta1"), 4, 2, 420, f9);
    qrlConta1->setAlignment(Alignment::Left);
    // The CODUSADO field fills 430–535, before the amount at 540.
    qrdbCodUsado1 = campo(qrsdReceitas, QStringLiteral("qrdbCodUsado1"), &qReceitas,
                          QStringLiteral("CODUSADO"), 430, 2, 105, f9);
    qrlSoma1 = valor(qrsdReceitas, QStringLiteral("qrlSoma1"), kColunaValor, 2, kLarguraValor, f9);
    // The caption ends before the total, which reuses the rows' amount column.
    texto(footerReceitas, QStringLiteral("QRLabel4"), QStringLiteral("Total Receitas:"), 420, 8,
          f10);
    valor(footerReceitas, QStringLiteral("qrlTotalReceitas"), kColunaValor, 8, kLarguraValor, f10);

    // Expenses.
    Band* grupoDespesas = cabecalho(r, QStringLiteral("grupoDespesas"), 28);
    texto(grupoDespesas, QStringLiteral("QRLabel5"), QStringLiteral("Despesas"), 8, 5, negrito12);
    Band* footerDespesas = rodape(r, QStringLiteral("footerDespesas"), 32);
    qrsdDespesas = subDetalhe(r, QStringLiteral("qrsdDespesas"), &qDespesas,
                              QStringLiteral("qDespesas"), grupoDespesas, footerDespesas);
    qrlConta2 = valor(qrsdDespesas, QStringLiteral("qrlConta2"), 4, 2, 420, f9);
    qrlConta2->setAlignment(Alignment::Left);
    qrdbCodUsado2 = campo(qrsdDespesas, QStringLiteral("qrdbCodUsado2"), &qDespesas,
                          QStringLiteral("CODUSADO"), 430, 2, 105, f9);
    qrlSoma2 = valor(qrsdDespesas, QStringLiteral("qrlSoma2"), kColunaValor, 2, kLarguraValor, f9);
    texto(footerDespesas, QStringLiteral("QRLabel6"), QStringLiteral("Total Despesas:"), 420, 8,
          f10);
    valor(footerDespesas, QStringLiteral("qrlTotalDespesas"), kColunaValor, 8, kLarguraValor, f10);

    // Result.
    Band* childBand1 = r.addChildBand(footerDespesas, QStringLiteral("ChildBand1"), 74);
    childBand1->setColor(colorFromInt(colors::clSilver));
    childBand1->setFrame(Frame::all());
    texto(childBand1, QStringLiteral("QRLabel7"), QStringLiteral("Resultado:"), 8, 4, negrito12);
    const char* const linhas[] = {"Receitas", "Despesas", "Resultado"};
    const char* const valores[] = {"qrlReceitas", "qrlDespesas", "qrlResultado"};
    for (int i = 0; i < 3; ++i) {
        // Three rows at tops 6, 28 and 50, with labels QRLabel8 to QRLabel10 and the values named
        // in valores.
        texto(childBand1, QStringLiteral("QRLabel%1").arg(8 + i), QString::fromUtf8(linhas[i]), 380,
              6 + 22 * i, f10);
        valor(childBand1, QString::fromUtf8(valores[i]), kColunaValor, 6 + 22 * i, kLarguraValor,
              f10);
    }
    // An empty 31-high spacer after the result.
    r.addChildBand(childBand1, QStringLiteral("ChildBand3"), 31);

    // Bank accounts.
    Band* headerContas = cabecalho(r, QStringLiteral("headerContasAnterior"), 48);
    texto(headerContas, QStringLiteral("QRLabel11"), QStringLiteral("Totais Acumulados"), 8, 3,
          negrito12);
    texto(headerContas, QStringLiteral("QRLabel12"), QStringLiteral("Contas correntes"), 8, 25,
          negrito12);
    const char* const colunas[] = {"Saldo Anterior", "Créditos", "Débitos", "Saldo Final"};
    // Makes four titles named from firstName on: QRLabel13–16 for the bank block, QRLabel22–25 for
    // loans, at top 25 beside the block's second heading.
    auto titulosColunas = [&](Band* band, int firstName) {
        for (int i = 0; i < 4; ++i) {
            Label* l = valor(band, QStringLiteral("QRLabel%1").arg(firstName + i), kColunas[i], 25,
                             kLarguraColuna, negrito12);
            l->setText(QString::fromUtf8(colunas[i]));
        }
    };
    titulosColunas(headerContas, 13);
    Band* footerContas = rodape(r, QStringLiteral("footerContasAnterior"), 28);
    bandContasInicio = subDetalhe(r, QStringLiteral("bandContasInicio"), &qContasCorrentes,
                                  QStringLiteral("qContasCorrentes"), headerContas, footerContas);
    campo(bandContasInicio, QStringLiteral("qrdbNumContaCorrente"), &qContasCorrentes,
          QStringLiteral("NUMCONTACORRENTE"), 8, 2, 160, f9);
    const char* const camposContas[] = {"SALDOANTERIOR", "CREDITO", "DEBITO"};
    // The first three amounts print straight from their fields, named qrdbSALDOANTERIOR,
    // qrdbCREDITO and qrdbDEBITO; only the final balance is computed by the handler.
    for (int i = 0; i < 3; ++i)
        campo(bandContasInicio, QStringLiteral("qrdb%1").arg(QString::fromUtf8(camposContas[i])),
              &qContasCorrentes, QString::fromUtf8(camposContas[i]), kColunas[i], 2, kLarguraColuna,
              f9, Alignment::Right);
    valor(bandContasInicio, QStringLiteral("qrlSaldoFinal"), kColunas[3], 2, kLarguraColuna, f9);
    const char* const totaisContas[] = {"qrlSaldoAnteriorTotal", "qrlCreditos", "qrlDebitos",
                                        "qrlSaldoFinalGeral"};
    // The four totals share the rows' columns, 7 below the footer's top rule.
    for (int i = 0; i < 4; ++i)
        valor(footerContas, QString::fromUtf8(totaisContas[i]), kColunas[i], 7, kLarguraColuna,
              f10);
    // An empty 17-high spacer after the bank totals.
    r.addChildBand(footerContas, QStringLiteral("ChildBand4"), 17);

    // Transfers between bank accounts.
    Band* headerTransf = cabecalho(r, QStringLiteral("headerTransf"), 40);
    texto(headerTransf, QStringLiteral("QRLabel17"),
          QStringLiteral("Transferências entre contas correntes"), 8, 2, negrito12);
    // Transfers have only credits and debits, placed in the second and third bank columns.
    valor(headerTransf, QStringLiteral("QRLabel18"), kColunas[1], 20, kLarguraColuna, negrito12)
        ->setText(QStringLiteral("Créditos"));
    valor(headerTransf, QStringLiteral("QRLabel19"), kColunas[2], 20, kLarguraColuna, negrito12)
        ->setText(QStringLiteral("Débitos"));
    Band* footerTransf = rodape(r, QStringLiteral("footerTransf"), 28);
    // The transfer block runs over its own query, with the same account-number field as the bank
    // block.
    bandTransferencias =
        subDetalhe(r, QStringLiteral("bandTransferencias"), &qTodasContasCorrentes,
                   QStringLiteral("qTodasContasCorrentes"), headerTransf, footerTransf);
    campo(bandTransferencias, QStringLiteral("qrdbNumContaTransf"), &qTodasContasCorrentes,
          QStringLiteral("NUMCONTACORRENTE"), 8, 2, 160, f9);
    campo(bandTransferencias, QStringLiteral("qrdbCREDITOTRANSF"), &qTodasContasCorrentes,
          QStringLiteral("CREDITOTRANSF"), kColunas[1], 2, kLarguraColuna, f9, Alignment::Right);
    campo(bandTransferencias, QStringLiteral("qrdbDEBITOTRANSF"), &qTodasContasCorrentes,
          QStringLiteral("DEBITOTRANSF"), kColunas[2], 2, kLarguraColuna, f9, Alignment::Right);
    // The transfer totals, set by the footer handler, sit under their columns.
    valor(footerTransf, QStringLiteral("qrlCreditosTransf"), kColunas[1], 7, kLarguraColuna, f10);
    valor(footerTransf, QStringLiteral("qrlDebitosTransf"), kColunas[2], 7, kLarguraColuna, f10);
    r.addChildBand(footerTransf, QStringLiteral("ChildBand5"), 17);

    // Loans between the chosen company and every other one.
    Band* headerMutuos = cabecalho(r, QStringLiteral("headerMutuos"), 48);
    texto(headerMutuos, QStringLiteral("QRLabel20"), QStringLiteral("Totais Acumulados"), 8, 3,
          negrito12);
    texto(headerMutuos, QStringLiteral("QRLabel21"), QStringLiteral("Mútuos"), 8, 25, negrito12);
    titulosColunas(headerMutuos, 22);
    Band* footerMutuos = rodape(r, QStringLiteral("footerMutuos"), 28);
    // One row per company of qEmpresas, shown by its FANTASIA field; the handler computes the four
    // amounts against the chosen company.
    bandMutuos = subDetalhe(r, QStringLiteral("bandMutuos"), &qEmpresas,
                            QStringLiteral("qEmpresas"), headerMutuos, footerMutuos);
    campo(bandMutuos, QStringLiteral("qrdbFantasia"), &qEmpresas, QStringLiteral("FANTASIA"), 8, 2,
          160, f9);
    const char* const mutuos[] = {"qrlSaldoMutuoAnt", "qrlMutuosCredito", "qrlMutuosDebito",
                                  "qrlMutuoFinal"};
    for (int i = 0; i < 4; ++i)
        valor(bandMutuos, QString::fromUtf8(mutuos[i]), kColunas[i], 2, kLarguraColuna, f9);
    // The loan totals get a font family of their own, unlike the other footers.
    FontSpec sansSerif = fontSpec(10);
    sansSerif.family = QStringLiteral("MS Sans Serif");
    const char* const totaisMutuos[] = {"qrlMutuosAnteriorTotal", "qrlCreditosTotal",
                                        "qrlDebitosTotal", "qrlMutuosFinalGeral"};
    for (int i = 0; i < 4; ++i)
        valor(footerMutuos, QString::fromUtf8(totaisMutuos[i]), kColunas[i], 7, kLarguraColuna,
              sansSerif);

    // Page footer.
    qrbandFooter = r.addBand(BandType::PageFooter, QStringLiteral("qrbandFooter"), 40);
    qrbandFooter->frame().top = true;
    const FontSpec rodapeFonte = fontSpec(8, false, true);
    texto(qrbandFooter, QStringLiteral("qrlTextoGenerico"),
          QStringLiteral("FenkWin - Sistema Integrado de Gestão - Fone: (11) 3456-7890"), 0, 4,
          rodapeFonte);
    qrlUsuario = texto(qrbandFooter, QStringLiteral("qrlUsuario"), QString(), 330, 4, rodapeFonte);
    // Date at 470 and time at 530, named QRSysData1 and QRSysData2 through n.
    const std::pair<SystemDataKind, double> sistema[] = {{SystemDataKind::Date, 470},
                                                         {SystemDataKind::Time, 530}};
    int n = 1;
    for (const auto& [kind, left] : sistema) {
        SystemData* s = qrbandFooter->addSystemData(QStringLiteral("QRSysData%1").arg(n++));
        s->setFont(rodapeFonte);
        s->setKind(kind);
        s->setAutoSize(true);
        s->setGeometry(left, 4, 0, lineHeight(rodapeFonte));
    }
    // The page number, captioned "Página: ", is right-aligned against the band's edge.
    SystemData* pagina = qrbandFooter->addSystemData(QStringLiteral("QRSysData3"));
    pagina->setFont(rodapeFonte);
    pagina->setKind(SystemDataKind::PageNumber);
    pagina->setText(QStringLiteral("Página: "));
    pagina->setAlignment(Alignment::Right);
    pagina->setAlignToBand(AlignToBand::Right);
    pagina->setAutoSize(true);
    pagina->setGeometry(600, 4, 0, lineHeight(rodapeFonte));
    // A second footer line, 21 below the top.
    texto(qrbandFooter, QStringLiteral("QRLabel26"),
          QStringLiteral("www.fenkwin.com.br    Versão: 1.2.0.0 de 24/04/2013"), 0, 21,
          rodapeFonte);

    // Handlers.
    auto sempre = [](auto handler) { return [handler](Band&, bool&) { handler(); }; };
    // Handlers taking the flag decide whether their band prints; these are the row bands and the
    // loan header and footer.
    qrsdReceitas->beforePrint = [this](Band&, bool& p) { qrsdReceitasBeforePrint(p); };
    qrsdDespesas->beforePrint = [this](Band&, bool& p) { qrsdDespesasBeforePrint(p); };
    // sempre wraps a handler that has no say in printing: the band's print flag is left as it
    // came.
    footerReceitas->beforePrint = sempre([this] { footerReceitasBeforePrint(); });
    footerDespesas->beforePrint = sempre([this] { footerDespesasBeforePrint(); });
    childBand1->beforePrint = sempre([this] { ChildBand1BeforePrint(); });
    bandContasInicio->beforePrint = [this](Band&, bool& p) { bandContasInicioBeforePrint(p); };
    footerContas->beforePrint = sempre([this] { footerContasAnteriorBeforePrint(); });
    headerTransf->beforePrint = sempre([this] { headerTransfBeforePrint(); });
    bandTransferencias->beforePrint = [this](Band&, bool& p) { bandTransferenciasBeforePrint(p); };
    footerTransf->beforePrint = sempre([this] { footerTransfBeforePrint(); });
    // All three loan bands decide, so the whole block is hidden when all companies are chosen.
    headerMutuos->beforePrint = [this](Band&, bool& p) { headerMutuosBeforePrint(p); };
    bandMutuos->beforePrint = [this](Band&, bool& p) { bandMutuosBeforePrint(p); };
    footerMutuos->beforePrint = [this](Band&, bool& p) { footerMutuosBeforePrint(p); };
}
