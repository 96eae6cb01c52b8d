// The report builder on the template: refusals, paper, columns and their
// formats, group expressions, aggregate labels and the handlers chosen.
#include "builder/montagemfixture.h"

#include "db/dataset.h"
#include "query/wizard/assistenteconsulta.h"
#include "report/document/errors.h"
#include "report/preview/previewdialogs.h"
#include "reportdesigner/builder/expressaogrupo.h"
#include "reportdesigner/builder/manipuladores.h"
#include "reportdesigner/builder/papel.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "reportdesigner/model/aparencia.h"
#include "support/textosnapagina.h"
#include "support/userinput.h"
#include "text/exception.h"
#include "ui/checklist.h"
#include "ui/dialogs.h"
#include "ui/updownedit.h"
#include "ui_AvGrupo.h"
#include "ui_Relat.h"
#include "ui_camposlista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace {

using kovrel::db::Field;
using kovrel::db::FieldType;
using kovrel::report::Alignment;
using kovrel::report::PaperSize;
using kovrel::ui::MsgDlgType;

using Montagem = MontagemFixture;

// One expected refusal box. esperaRecusas compares its text and its box type, and always expects
// the "FenkWin" caption; numero is not compared.
struct Recusa {
    const char* texto;
    MsgDlgType tipo;
    int numero; // not shown in the box: its lookup number decides the text
};

// The grand-total refusal is a Warning while the subtotal one is Information, though both carry
// number 4.
const Recusa kTotalGeral{"Não é possível realizar total geral sem definir uma função.",
                         MsgDlgType::Warning, 4};
const Recusa kSubTotal{"Não é possível realizar sub total sem definir uma função.",
                       MsgDlgType::Information, 4};
const Recusa kAgrupamento{"Não é possível realizar agrupamento sem definir o campo pelo qual "
                          "deve ser agrupado.",
                          MsgDlgType::Information, 5};
const Recusa kSubAgrupamento{"Não é possível realizar sub-agrupamento sem definir o campo pelo "
                             "qual deve ser sub-agrupado.",
                             MsgDlgType::Information, 6};

// Checks only the first recusas.size() boxes, in order; further boxes may follow. ASSERT_GE
// returns from this helper early if fewer were shown.
void esperaRecusas(const kovrel::ui::ScriptedDialogs& dialogos, const QList<Recusa>& recusas) {
    ASSERT_GE(dialogos.shown().size(), recusas.size());
    for (int i = 0; i < recusas.size(); ++i) {
        const auto& box = dialogos.shown().at(i);
        EXPECT_EQ(box.text, QString::fromUtf8(recusas[i].texto)) << i;
        EXPECT_EQ(box.type, recusas[i].tipo) << i;
        EXPECT_EQ(box.caption, QStringLiteral("FenkWin")) << i;
    }
}

// The refusals of one build are all shown, in the order of the steps; a
// level without its group column then fails the build there, and the
// preview command reports that too and previews nothing.
TEST_F(Montagem, RecusasDeUmaMontagemSaoTodasMostradas) {
    TfoCfgRelat& d = designer();
    auto& u = ui(d);
    // A failed build shows exactly two boxes after the refusals. First comes the Error box
    // captioned "FenkWin", whose text begins with the fixed sentence ending in "\r". Then comes a
    // "FENKWin" box whose text mentions "qConsulta.".
    const auto falhou = [this](int recusas) {
        ASSERT_EQ(dialogos.shown().size(), recusas + 2);
        const auto& erro = dialogos.shown().at(recusas);
        EXPECT_TRUE(erro.text.startsWith(
            QStringLiteral("Não foi possível montar o relatório. Alguma opção selecionada não é "
                           "permitida.\r")));
        EXPECT_EQ(erro.type, MsgDlgType::Error);
        EXPECT_EQ(erro.caption, QStringLiteral("FenkWin"));
        EXPECT_EQ(dialogos.shown().at(recusas + 1).caption, QStringLiteral("FENKWin"));
        EXPECT_TRUE(dialogos.shown().at(recusas + 1).text.contains(QStringLiteral("qConsulta.")));
    };
    // First pass: the summary is on with no function, level 1 is on with subtotals but no function
    // and no group column, and level 2's subtotal is checked. The build shows four refusals in the
    // order total, subtotal, subtotal, grouping.
    u.checkSumario->setChecked(true);
    u.ListaFuncaoSumario->setCurrentRow(-1);
    u.checkUsarGrupo1->setChecked(true);
    u.checkUsarSubTot1->setChecked(true);
    u.lbFuncaoGrupo1->setCurrentRow(-1);
    u.cbAgrupGrupo1->setCurrentIndex(-1);
    av().checkUsarSubTot2->setChecked(true);
    PreviewCatcher visualizacao;
    d.btOKCfgPagClick();
    esperaRecusas(dialogos, {kTotalGeral, kSubTotal, kSubTotal, kAgrupamento});
    falhou(4);
    EXPECT_TRUE(MontagemCancelada);
    // Ultima() of -1 means no data text was created before the build was abandoned.
    EXPECT_EQ(TextosDados.Ultima(), -1);

    // The second level in use without its column.
    dialogos.clear();
    // Second pass: every list now has row 3 and level 1 has its column. Level 2 is on with an
    // emptied column list, so the only refusal left is the sub-grouping one.
    u.ListaFuncaoSumario->setCurrentRow(3);
    u.lbFuncaoGrupo1->setCurrentRow(3);
    av().lbFuncaoGrupo2->setCurrentRow(3);
    u.cbAgrupGrupo1->setCurrentIndex(0);
    u.btAvancado->setEnabled(true);
    av().checkUsarGrupo2->setChecked(true);
    av().cbAgrupGrupo2->clear();
    d.btOKCfgPagClick();
    esperaRecusas(dialogos, {kSubAgrupamento});
    falhou(1);
    // Neither failed build reached the preview.
    EXPECT_EQ(visualizacao.previews(), 0);
}

// A refusal alone does not end the build: the report is built, then
// discarded without a preview.
TEST_F(Montagem, TotalGeralSemFuncaoRecusaENaoVisualiza) {
    TfoCfgRelat& d = designer();
    ui(d).checkSumario->setChecked(true);
    ui(d).ListaFuncaoSumario->setCurrentRow(-1);
    PreviewCatcher visualizacao;
    d.btOKCfgPagClick();
    esperaRecusas(dialogos, {kTotalGeral});
    // Exactly one box: the missing function is refused, but no build-error box follows.
    EXPECT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(visualizacao.previews(), 0);
    // The detail band keeps no beforePrint handler once the built report is discarded.
    EXPECT_FALSE(qr->qrbandDetalhe->beforePrint);
}

TEST_F(Montagem, CadaPapelTemOSeuTamanhoReal) {
    // Millimetres per inch, so inch sizes convert to mm.
    constexpr double pol = 25.4;
    const struct {
        const char* entrada;
        PaperSize tamanho;
        double largura, altura; // mm, portrait
    } papeis[] = {
        {"A4", PaperSize::A4, 210, 297},
        {"A5", PaperSize::A5, 148, 210},
        {"B4", PaperSize::B4, 250, 354},
        {"B5", PaperSize::B5, 182, 257},
        {"Env10", PaperSize::Env10, 4.125 * pol, 9.5 * pol},
        {"Env11", PaperSize::Env11, 4.5 * pol, 10.375 * pol},
        {"Env12", PaperSize::Env12, 4.75 * pol, 11 * pol},
        {"Env14", PaperSize::Env14, 5 * pol, 11.5 * pol},
        {"Env9", PaperSize::Env9, 3.875 * pol, 8.875 * pol},
        {"ExecutiveA3", PaperSize::Executive, 7.25 * pol, 10.5 * pol},
        {"Folio", PaperSize::Folio, 8.5 * pol, 13 * pol},
        {"Legal (8.5 x 11\")", PaperSize::Legal, 8.5 * pol, 14 * pol},
        {"Letter", PaperSize::Letter, 8.5 * pol, 11 * pol},
        {"LetterSmall", PaperSize::LetterSmall, 8.5 * pol, 11 * pol},
        {"Note", PaperSize::Note, 8.5 * pol, 11 * pol},
        {"qr11X17", PaperSize::Paper11X17, 11 * pol, 17 * pol},
        {"Tabloid", PaperSize::Tabloid, 11 * pol, 17 * pol},
    };
    TfoCfgRelat& d = designer();
    QComboBox* lista = ui(d).cbTamPag;
    // The combo holds exactly the entries of the table, so every paper it offers is checked.
    ASSERT_EQ(lista->count(), int(std::size(papeis)));
    for (const auto& p : papeis) {
        SCOPED_TRACE(p.entrada);
        const int i = lista->findText(QString::fromUtf8(p.entrada));
        ASSERT_GE(i, 0);
        lista->setCurrentIndex(i);
        // The page size is read after DesmontaRelatorio, so the paper set by a build stays on the
        // template after it is dismantled.
        d.MontaRelatorio();
        d.DesmontaRelatorio();
        const auto& pagina = qr->QuickRep1.page();
        EXPECT_EQ(pagina.paperSize, p.tamanho);
        EXPECT_NEAR(pagina.sizeMm().width(), p.largura, 0.01);
        EXPECT_NEAR(pagina.sizeMm().height(), p.altura, 0.01);
    }
    // The loop ends on Tabloid, the last entry. In landscape its width becomes the 17-inch side,
    // 17 × 25.4 = 431.8 mm.
    ui(d).cbOrientacao->setCurrentIndex(1);
    d.MontaRelatorio();
    EXPECT_EQ(qr->QuickRep1.page().orientation, kovrel::report::Orientation::Landscape);
    EXPECT_NEAR(qr->QuickRep1.page().sizeMm().width(), 17 * pol, 0.01);
    // A3 is not one of the list's papers, so the lookup gives no value.
    EXPECT_FALSE(TamanhoDoPapel(QStringLiteral("A3")).has_value());
}

// The page-setup lists act on the template at once, except while the
// designer fills its controls.
TEST_F(Montagem, ListasDePaginaAgemNoModeloNaHora) {
    TfoCfgRelat& d = designer();
    // No build is run here: changing the combo alone updates the template's page.
    ui(d).cbTamPag->setCurrentIndex(ui(d).cbTamPag->findText(QStringLiteral("Letter")));
    EXPECT_EQ(qr->QuickRep1.page().paperSize, PaperSize::Letter);
    ui(d).cbOrientacao->setCurrentIndex(1);
    EXPECT_EQ(qr->QuickRep1.page().orientation, kovrel::report::Orientation::Landscape);
    // While CarregandoRelatorio is set, the change of list entry leaves the page as Letter.
    CarregandoRelatorio = true;
    ui(d).cbTamPag->setCurrentIndex(ui(d).cbTamPag->findText(QStringLiteral("Tabloid")));
    CarregandoRelatorio = false;
    EXPECT_EQ(qr->QuickRep1.page().paperSize, PaperSize::Letter);
}

// One column of each kind with no partial key. Integer and float give the plain field, and date
// and datetime copy their first 10 characters. A string of size 30 copies 31 characters. A partial
// key gives copy(column, start, count) even for an integer. With no Field the copy length is 0.
TEST(ExpressaoGrupo, ParaCadaTipoDeColuna) {
    const Field qtd(nullptr, 0, QStringLiteral("QTD"), FieldType::Integer);
    const Field valor(nullptr, 0, QStringLiteral("VALOR"), FieldType::Float);
    const Field data(nullptr, 0, QStringLiteral("DATA"), FieldType::DateTime);
    const Field dia(nullptr, 0, QStringLiteral("DIA"), FieldType::Date);
    const Field nome(nullptr, 0, QStringLiteral("NOME"), FieldType::String, 30);
    const struct {
        const char* coluna;
        const Field* campo;
        std::optional<TParcialGrupo> parcial;
        const char* expressao;
    } casos[] = {
        {"QTD", &qtd, {}, "qConsulta.QTD"},
        {"VALOR", &valor, {}, "qConsulta.VALOR"},
        {"DATA", &data, {}, "copy(qConsulta.DATA,1,10)"},
        {"DIA", &dia, {}, "copy(qConsulta.DIA,1,10)"},
        {"NOME", &nome, {}, "copy(qConsulta.NOME,1,31)"},
        {"CODIGO", &nome, TParcialGrupo{"3", "2"}, "copy(qConsulta.CODIGO,3,2)"},
        {"QTD", &qtd, TParcialGrupo{"1", "4"}, "copy(qConsulta.QTD,1,4)"},
        {"OUTRA", nullptr, {}, "copy(qConsulta.OUTRA,1,0)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.expressao);
        EXPECT_EQ(ExpressaoGrupo(QString::fromUtf8(c.coluna), c.campo, c.parcial),
                  QString::fromUtf8(c.expressao));
    }
    // A partial key typed as text, and a level without its column.
    EXPECT_THROW(ExpressaoGrupo(QStringLiteral("NOME"), &nome, TParcialGrupo{"a", "2"}),
                 kovrel::EConvertError);
    EXPECT_THROW(ExpressaoGrupo(QStringLiteral("NOME"), &nome, TParcialGrupo{"1", "dois"}),
                 kovrel::EConvertError);
    EXPECT_THROW(ExpressaoGrupo(QString(), nullptr, {}), kovrel::report::EReportError);
}

// Both levels write the same expression to their band and to the control
// that prints the group's value.
TEST_F(Montagem, ExpressoesDosDoisNiveis) {
    TfoCfgRelat& d = designer();
    auto& u = ui(d);
    u.checkUsarGrupo1->setChecked(true);
    u.cbAgrupGrupo1->setCurrentIndex(0);
    u.btAvancado->setEnabled(true);
    av().checkUsarGrupo2->setChecked(true);
    av().cbAgrupGrupo2->clear();
    av().cbAgrupGrupo2->addItem(QStringLiteral("DATA"));
    av().cbAgrupGrupo2->setCurrentIndex(0);
    d.MontaRelatorio();
    // Index 0 of level 1's list is CODCLIENTE; as a plain column its expression is the bare field.
    EXPECT_EQ(qr->qrbandGrupo1->expression(), QStringLiteral("qConsulta.CODCLIENTE"));
    EXPECT_EQ(qr->qrdbGrupo1->expression(), QStringLiteral("qConsulta.CODCLIENTE"));
    EXPECT_EQ(qr->qrbandGrupo2->expression(), QStringLiteral("copy(qConsulta.DATA,1,10)"));
    // Level 2's group band is on, but its subtotal band stays off because no level-2 subtotal was
    // checked.
    EXPECT_TRUE(qr->qrbandGrupo2->enabled());
    EXPECT_FALSE(qr->qrbandSubTot2->enabled());
    d.DesmontaRelatorio();

    // Partial keys on both levels: characters 2–4 of CODCLIENTE, and for DATA two characters from
    // the fourth.
    u.checkParcialAgrupGrupo1->setChecked(true);
    u.edInAgrupGrupo1->setText(QStringLiteral("2"));
    u.edQuantAgrupGrupo1->setText(QStringLiteral("3"));
    av().checkParcialAgrupGrupo2->setChecked(true);
    av().edInAgrupGrupo2->setText(QStringLiteral("4"));
    av().edQuantAgrupGrupo2->setText(QStringLiteral("2"));
    d.MontaRelatorio();
    EXPECT_EQ(qr->qrbandGrupo1->expression(), QStringLiteral("copy(qConsulta.CODCLIENTE,2,3)"));
    EXPECT_EQ(qr->qrdbGrupo2->expression(), QStringLiteral("copy(qConsulta.DATA,4,2)"));
    d.DesmontaRelatorio();

    // Switched off, the second level prints nothing in the next build.
    av().checkUsarGrupo2->setChecked(false);
    d.MontaRelatorio();
    // Only the level's own checkbox changed: its bands are disabled and the group band keeps no
    // beforePrint handler.
    EXPECT_FALSE(qr->qrbandGrupo2->enabled());
    EXPECT_FALSE(qr->qrbandSubTot2->enabled());
    EXPECT_FALSE(qr->qrbandGrupo2->beforePrint);
}

// Widths 100 and 120 around an unprinted column of 80; the integer and
// money columns right-aligned, the money one in "#,##0.00".
TEST_F(Montagem, ColunasLadoALadoComSeusFormatos) {
    TfoCfgRelat& d = designer();
    auto& u = ui(d);
    // Trace: column 1 starts at 6 with width 100. Column 2 is unchecked, so it gets no controls
    // and takes no room. Column 3 starts at 6 + 100 + 5 = 111, a 5-pixel gap.
    const QStringList larguras = {"100", "80", "120"};
    for (int i = 0; i < 3; ++i)
        u.lbLargura->item(i)->setText(larguras[i]);
    u.lbCampos->setChecked(1, false);
    d.MontaRelatorio();
    ASSERT_TRUE(TextosDados[1] && TextosDados[3] && LabelsTituloColuna[1]);
    EXPECT_EQ(TextosDados[2], nullptr);
    EXPECT_EQ(LabelsTituloColuna[2], nullptr);
    EXPECT_EQ(TextosDados[1]->left(), 6);
    EXPECT_EQ(TextosDados[3]->left(), 111);
    EXPECT_EQ(LabelsTituloColuna[3]->left(), 111);
    EXPECT_EQ(TextosDados[3]->width(), 120);
    EXPECT_EQ(LabelsTituloColuna[3]->text(), QStringLiteral("Valor"));
    EXPECT_EQ(TextosDados[3]->dataField(), QStringLiteral("VALOR"));
    EXPECT_EQ(TextosDados[1]->alignment(), Alignment::Right);
    EXPECT_EQ(LabelsTituloColuna[3]->alignment(), Alignment::Right);
    // Before the number dialog is used, VALOR gets "#,##0.00" and CODCLIENTE has no display
    // format.
    EXPECT_EQ(qr->qConsulta.findField(QStringLiteral("VALOR"))->displayFormat(),
              QStringLiteral("#,##0.00"));
    EXPECT_EQ(qr->qConsulta.findField(QStringLiteral("CODCLIENTE"))->displayFormat(), QString());
    d.DesmontaRelatorio();
    // Dismantling removes every control that the build placed on the detail and column-header
    // bands.
    EXPECT_EQ(qr->qrbandDetalhe->controls().size(), 0u);
    EXPECT_EQ(qr->qrbandColHeader->controls().size(), 0u);

    // The number-format dialog: 3 decimals with thousands on the integer
    // column; unchecked, the money column keeps its format.
    d.MostraDadosConfigNum();
    auto& config = ConfigCampoNumerico();
    config.ui->sedCasaDecimal->setText(QStringLiteral("3"));
    config.ui->checkSeparadorMilhar->setChecked(true);
    // Item 0 of the dialog's list is CODCLIENTE, which then gets "#,##0.000".
    config.Lista()->setChecked(0, true);
    d.MontaRelatorio();
    EXPECT_EQ(qr->qConsulta.findField(QStringLiteral("CODCLIENTE"))->displayFormat(),
              QStringLiteral("#,##0.000"));
    EXPECT_EQ(qr->qConsulta.findField(QStringLiteral("VALOR"))->displayFormat(),
              QStringLiteral("#,##0.00"));
    d.DesmontaRelatorio();
    // Unchecked after the dialog has been filled, CODCLIENTE gets "0" instead of the empty format
    // it had before.
    config.Lista()->setChecked(0, false);
    d.MontaRelatorio();
    EXPECT_EQ(qr->qConsulta.findField(QStringLiteral("CODCLIENTE"))->displayFormat(),
              QStringLiteral("0"));
}

// A column given a number format in its dialog is measured with it, so
// its widest value prints whole; a width the user typed stays as typed.
TEST_F(Montagem, FormatoNumericoMedeAColuna) {
    using namespace kovrel::testing;
    // One note with CODCLIENTE 5010, which with 3 decimals and thousands prints as "5.010,000".
    db.rows("NOTAFISCAL", {"CODEMPRESA", "NUMNOTA", "CODCLIENTE", "DATA", "VALOR"},
            {{1, 99, 5010, date("2024-03-05"), 12.5}});
    TfoCfgRelat& d = designer();
    d.show();
    auto& u = ui(d);
    QTabBar* abas = u.PageControl1->tabBar();
    // This goes through the real widgets. Tab 1 is opened, VALOR is picked in lbCampos, and the
    // typed "30" becomes VALOR's width.
    click(*abas, abas->tabRect(1).center());
    clickItem(*u.lbCampos, u.lbCampos->model()->index(2, 0)); // VALOR
    typeText(QStringLiteral("30"));
    const int antes = u.lbLargura->item(0)->text().toInt();
    // The scripted dialog backend is switched off so that the real modal dialog opens and
    // ModalScript can drive it. The backend is restored afterwards.
    kovrel::ui::Dialogs::setBackend(nullptr);
    {
        ModalScript roteiro;
        // Toggles each list item with Space and replaces the decimals with 3 using Ctrl+A and
        // typing. It ensures the thousands box is checked, then confirms.
        roteiro.on(QStringLiteral("fConfigCampoNumerico"), [](QWidget& dialogo) {
            auto* lista = controle<kovrel::ui::CheckListBox>(dialogo, "lbCamposConfigNum");
            for (int i = 0; i < lista->count(); ++i) {
                clickItem(*lista, lista->model()->index(i, 0));
                pressKey(Qt::Key_Space);
            }
            auto* casas = controle<kovrel::ui::UpDownEdit>(dialogo, "sedCasaDecimal");
            click(*casas->lineEdit());
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeText(QStringLiteral("3"));
            auto* milhar = controle<QCheckBox>(dialogo, "checkSeparadorMilhar");
            if (!milhar->isChecked())
                click(*milhar);
            clickButton(dialogo, QStringLiteral("Ok"));
        });
        clickButton(d, QStringLiteral("Configurar..."));
        // The script must have run, proving the dialog opened from "Configurar...".
        EXPECT_EQ(roteiro.remaining(), 0);
    }
    kovrel::ui::Dialogs::setBackend(&dialogos);
    // Item 0 is widened because it is measured with its new format, while VALOR keeps the "30"
    // typed by hand.
    EXPECT_GT(u.lbLargura->item(0)->text().toInt(), antes);
    EXPECT_EQ(u.lbLargura->item(2)->text(), QStringLiteral("30"));
    d.MontaRelatorio();
    const kovrel::report::Document doc = qr->QuickRep1.generate();
    EXPECT_TRUE(textos(doc, "TextosDados1").contains(QStringLiteral("5.010,000")));
    EXPECT_EQ(textosCortadosNaPagina(doc).filter(QStringLiteral("TextosDados1")), QStringList());
    d.DesmontaRelatorio();
}

// Each area takes its frame, background and fonts from its own controls.
TEST_F(Montagem, MoldurasCoresEFontesDeCadaArea) {
    // Each area is set through its own controls: frame sides and width, background colour, fonts
    // and margin.
    TfoCfgRelat& d = designer();
    auto& u = ui(d);
    const QColor amarelo(255, 255, 0), cinza(192, 192, 192), verde(0, 128, 0);
    u.checkSupCabPag->setChecked(false);
    u.checkInfCabPag->setChecked(false);
    u.checkEsqCabPag->setChecked(true);
    u.edBordaCabPag->setText(QStringLiteral("3"));
    DefineCorControle(u.edFundoCab, amarelo);
    u.checkDirDados->setChecked(true);
    u.checkSupDados->setChecked(false);
    DefineCorControle(u.edFundoDados, cinza);
    DefineFonteControle(u.laAuxDados, Arial(9, false, true, verde));
    DefineFonteControle(u.pnTitCol, Arial(11, true));
    u.checkSumario->setChecked(true);
    u.ListaFuncaoSumario->setCurrentRow(3);
    u.checkInfSumario->setChecked(true);
    u.edBordaSumario->setText(QStringLiteral("2"));
    DefineCorControle(u.edFundoSumario, verde);
    u.checkPaginaSup->setChecked(true);
    u.edBordaPagina->setText(QStringLiteral("4"));
    u.edMargemEsq->setText(QStringLiteral("20,50"));
    d.MostraDadosTotal();
    d.MontaRelatorio();

    const auto& cab = qr->qrbandPageHeader->frame();
    // Of the header frame only the left side is on, with width 3.
    EXPECT_TRUE(!cab.top && !cab.bottom && cab.left && !cab.right);
    EXPECT_EQ(cab.width, 3);
    EXPECT_EQ(qr->qrbandPageHeader->color(), amarelo);
    // The title label takes the header's background, while qrlTextoCab is white.
    EXPECT_EQ(qr->qrlTitulo->color(), amarelo);
    EXPECT_EQ(qr->qrlTextoCab->color(), QColor(Qt::white));
    EXPECT_TRUE(qr->qrbandDetalhe->frame().right && !qr->qrbandDetalhe->frame().top);
    EXPECT_EQ(qr->qrbandDetalhe->color(), cinza);
    EXPECT_EQ(TextosDados[2]->color(), cinza);
    EXPECT_EQ(TextosDados[2]->font().pointSize, 9);
    EXPECT_TRUE(TextosDados[2]->font().italic);
    EXPECT_EQ(TextosDados[2]->font().color, verde);
    EXPECT_TRUE(LabelsTituloColuna[2]->font().bold);
    EXPECT_EQ(LabelsTituloColuna[2]->font().pointSize, 11);
    EXPECT_TRUE(qr->qrbandSumario->frame().bottom);
    EXPECT_EQ(qr->qrbandSumario->frame().width, 2);
    EXPECT_EQ(qr->qrbandSumario->color(), verde);
    ASSERT_NE(LabelsTotalGeral[3], nullptr);
    EXPECT_EQ(LabelsTotalGeral[3]->color(), verde);
    EXPECT_TRUE(qr->QuickRep1.page().frame.top);
    EXPECT_EQ(qr->QuickRep1.page().frame.width, 4);
    // The margin typed with a decimal comma, "20,50", becomes 20.5.
    EXPECT_DOUBLE_EQ(qr->QuickRep1.page().leftMargin, 20.5);
    d.DesmontaRelatorio();

    // Areas switched off: their bands print nothing.
    u.checkNaoUsarCabPag->setChecked(true);
    u.checkNaoUsarCol->setChecked(true);
    u.checkNaoUsarRodape->setChecked(true);
    d.MontaRelatorio();
    EXPECT_FALSE(qr->qrbandPageHeader->enabled() || qr->qrchildTitulo->enabled());
    EXPECT_FALSE(qr->qrbandColHeader->enabled());
    EXPECT_FALSE(qr->qrbandFooter->enabled());
}

// A width typed as text fails the build: message 7, then the error.
TEST_F(Montagem, LarguraDigitadaComoTextoFalhaAMontagem) {
    TfoCfgRelat& d = designer();
    ui(d).lbLargura->item(0)->setText(QStringLiteral("larga"));
    PreviewCatcher visualizacao;
    d.btOKCfgPagClick();
    // A width that is not a number gives exactly two boxes. The build error comes first and then a
    // box naming the bad text, "larga".
    ASSERT_EQ(dialogos.shown().size(), 2);
    EXPECT_TRUE(dialogos.shown().at(0).text.startsWith(
        QStringLiteral("Não foi possível montar o relatório.")));
    EXPECT_EQ(dialogos.shown().at(0).caption, QStringLiteral("FenkWin"));
    EXPECT_TRUE(dialogos.shown().at(1).text.contains(QStringLiteral("larga")));
    EXPECT_EQ(visualizacao.previews(), 0);
    // Nothing from the failed build is left: no data texts and no detail controls.
    EXPECT_EQ(TextosDados.Ultima(), -1);
    EXPECT_EQ(qr->qrbandDetalhe->controls().size(), 0u);
}

// Totals asked for a column that does not print: no label at any level,
// and the columns after it keep theirs.
TEST_F(Montagem, TotalDeColunaQueNaoImprimeNaoTemRotulo) {
    TfoCfgRelat& d = designer();
    auto& u = ui(d);
    // With CODCLIENTE, column 1, left out, label slot 1 stays empty at every level while VALOR,
    // column 3, keeps its labels.
    u.lbCampos->setChecked(0, false); // CODCLIENTE
    u.checkSumario->setChecked(true);
    u.ListaFuncaoSumario->setCurrentRow(3);
    u.checkUsarGrupo1->setChecked(true);
    u.cbAgrupGrupo1->setCurrentIndex(0);
    u.checkUsarSubTot1->setChecked(true);
    u.lbFuncaoGrupo1->setCurrentRow(3);
    u.btAvancado->setEnabled(true);
    av().checkUsarGrupo2->setChecked(true);
    av().cbAgrupGrupo2->clear();
    av().cbAgrupGrupo2->addItem(QStringLiteral("DATA"));
    av().cbAgrupGrupo2->setCurrentIndex(0);
    av().checkUsarSubTot2->setChecked(true);
    // Level 2 uses row 4 and level 1 row 3. Per the handler test below, that makes the subtotal
    // handler "SomaContaSubSubTotal".
    av().lbFuncaoGrupo2->setCurrentRow(4);
    d.MostraDadosTotal();
    d.MostraDadosSubTotal();
    foAvGrupo->MostraDadosSubSubTotal(GradeRelatorio);
    d.MontaRelatorio();
    EXPECT_FALSE(MontagemCancelada);
    for (auto* rotulos : {&LabelsTotalGeral, &LabelsSubTotal, &LabelsSubSubTotal}) {
        EXPECT_EQ((*rotulos)[1], nullptr);
        // Each VALOR label reads "0" before printing. It sits at top 3, is right-aligned and
        // auto-sized, and its right edge matches the data text's.
        ASSERT_NE((*rotulos)[3], nullptr);
        EXPECT_EQ((*rotulos)[3]->text(), QStringLiteral("0"));
        EXPECT_EQ((*rotulos)[3]->top(), 3);
        EXPECT_EQ((*rotulos)[3]->alignment(), Alignment::Right);
        EXPECT_TRUE((*rotulos)[3]->autoSize());
        EXPECT_DOUBLE_EQ((*rotulos)[3]->geometry().right(), TextosDados[3]->geometry().right());
    }
    EXPECT_EQ(LabelsTotalGeral[3]->band(), qr->qrbandSumario);
    EXPECT_EQ(LabelsSubSubTotal[3]->band(), qr->qrbandSubTot2);
    ASSERT_TRUE(ManipuladorTotalGeral && ManipuladorSubTotais);
    EXPECT_EQ(ManipuladorTotalGeral->Nome(), QStringLiteral("SomaTotal"));
    EXPECT_EQ(ManipuladorSubTotais->Nome(), QStringLiteral("SomaContaSubSubTotal"));
    // With totals asked for, both detail-band events are set.
    EXPECT_TRUE(qr->qrbandDetalhe->beforePrint && qr->qrbandDetalhe->afterPrint);
}

// Twenty-five columns: every one placed by the layout rule, and a grand
// total on each numeric one, past the twentieth too.
TEST_F(Montagem, GradeDeVinteECincoColunas) {
    QStringList colunas, titulos, utilizados;
    for (int i = 1; i <= 25; ++i) {
        // Odd columns are VALOR and even ones CODCLIENTE, aliased C1 to C25. C22 is therefore an
        // integer column and C25 a money column.
        colunas << QStringLiteral("%1 as C%2")
                       .arg(i % 2 ? QStringLiteral("VALOR") : QStringLiteral("CODCLIENTE"))
                       .arg(i);
        titulos << QStringLiteral("Coluna %1").arg(i);
        utilizados << QStringLiteral("NOTA.%1").arg(i % 2 ? "VALOR" : "CODCLIENTE");
    }
    TfoCfgRelat& d = designerSobre(QStringLiteral("select %1 from NOTA where NOTA.CODEMPRESA = 1")
                                       .arg(colunas.join(QStringLiteral(", "))),
                                   titulos, utilizados);
    auto& u = ui(d);
    ASSERT_EQ(u.lbCampos->count(), 25);
    for (int i = 0; i < 25; ++i)
        u.lbLargura->item(i)->setText(QStringLiteral("40"));
    u.checkSumario->setChecked(true);
    u.ListaFuncaoSumario->setCurrentRow(3);
    d.MostraDadosTotal();
    d.MontaRelatorio();
    // The totals of the columns past the twentieth run too.
    const kovrel::report::Document doc = qr->QuickRep1.generate();
    // Column 22's total prints in general format, while money column 25's prints as " 1270,00".
    EXPECT_EQ(textos(doc, "LabelsTotalGeral22"), QStringList{"15"});
    EXPECT_EQ(textos(doc, "LabelsTotalGeral25"), QStringList{" 1270,00"});
    for (int p = 1; p <= 25; ++p) {
        SCOPED_TRACE(p);
        ASSERT_NE(TextosDados[p], nullptr);
        // Every width is 40, so each column starts 45 further on. Column 25 starts at 6 + 24 × 45
        // = 1086.
        EXPECT_EQ(TextosDados[p]->left(), 6 + (p - 1) * 45);
        EXPECT_EQ(LabelsTituloColuna[p]->text(), titulos[p - 1]);
        ASSERT_NE(LabelsTotalGeral[p], nullptr);
        EXPECT_DOUBLE_EQ(LabelsTotalGeral[p]->geometry().right(),
                         TextosDados[p]->geometry().right());
    }
    EXPECT_EQ(TextosDados[22]->dataField(), QStringLiteral("C22"));
    d.DesmontaRelatorio();
    // After dismantling, the summary band holds only its own text control; every total label is
    // removed.
    EXPECT_EQ(qr->qrbandSumario->controls().size(), 1u); // its own text only
}

// The handler of each choice, by the names the three lists give.
TEST_F(Montagem, ManipuladorDeCadaEscolha) {
    TfoCfgRelat& d = designer();
    auto& u = ui(d);
    u.checkUsarGrupo1->setChecked(true);
    u.cbAgrupGrupo1->setCurrentIndex(0);
    u.checkUsarSubTot1->setChecked(true);
    // The order of the function lists: row 0 is Media and row 4 is Conta.
    const char* funcoes[] = {"Media", "Minimo", "Maximo", "Soma", "Conta"};
    for (int f1 = 0; f1 < 5; ++f1) {
        av().checkUsarSubTot2->setChecked(false);
        u.lbFuncaoGrupo1->setCurrentRow(f1);
        u.checkSumario->setChecked(true);
        u.ListaFuncaoSumario->setCurrentRow(f1);
        d.MontaRelatorio();
        d.DesmontaRelatorio();
        // A name is the function plus "Total" or "SubTotal", for example row 3 gives "SomaTotal".
        EXPECT_EQ(ManipuladorTotalGeral->Nome(), QString::fromUtf8(funcoes[f1]) + "Total");
        EXPECT_EQ(ManipuladorSubTotais->Nome(), QString::fromUtf8(funcoes[f1]) + "SubTotal");
        for (int f2 = 0; f2 < 5; ++f2) {
            av().checkUsarSubTot2->setChecked(true);
            av().lbFuncaoGrupo2->setCurrentRow(f2);
            d.MontaRelatorio();
            d.DesmontaRelatorio();
            // The level-2 function is added only when it differs. For example f1=3, f2=4 gives
            // "SomaContaSubSubTotal", while f1=f2=0 gives "MediaSubSubTotal".
            const QString esperado = QString::fromUtf8(funcoes[f1]) +
                                     (f1 == f2 ? QString() : QString::fromUtf8(funcoes[f2])) +
                                     QStringLiteral("SubSubTotal");
            EXPECT_EQ(ManipuladorSubTotais->Nome(), esperado);
        }
    }
    EXPECT_FALSE(MontagemCancelada);
    // Unchecked, both events are cleared.
    u.checkSumario->setChecked(false);
    // With the summary and level-1 subtotals unchecked, the build installs neither handler, and
    // both detail events end up empty.
    u.checkUsarSubTot1->setChecked(false);
    d.MontaRelatorio();
    EXPECT_FALSE(qr->qrbandDetalhe->beforePrint);
    EXPECT_FALSE(qr->qrbandDetalhe->afterPrint);
    EXPECT_FALSE(ManipuladorTotalGeral || ManipuladorSubTotais);
}

// Printing from the menu starts with the printer dialog; cancelled,
// nothing is built and the settings are not copied.
TEST_F(Montagem, ImpressaoComDialogoCancelada) {
    TfoCfgRelat& d = designer();
    ListaRelatorio.clear();
    // Preview dialogs that cancel every choice. The printer dialog returns false, so printing
    // stops right there.
    struct Cancela : kovrel::report::PreviewDialogs {
        bool choosePrinter(QWidget*, QPrinter&, int) override { return false; }
        std::optional<kovrel::report::SaveTarget>
        chooseSaveFile(QWidget*, const std::vector<kovrel::report::ExportFormat>&) override {
            return {};
        }
        QString chooseOpenFile(QWidget*) override { return {}; }
        void showError(QWidget*, const QString&, const QString&) override {}
    } cancela;
    // Installed only for the menu action and reset to nullptr after it.
    kovrel::report::setPreviewDialogs(&cancela);
    d.Imprimir1->trigger();
    kovrel::report::setPreviewDialogs(nullptr);
    // Nothing was added to ListaRelatorio, no control was built and no message box was shown.
    EXPECT_TRUE(ListaRelatorio.isEmpty());
    EXPECT_EQ(qr->qrbandDetalhe->controls().size(), 0u);
    EXPECT_TRUE(dialogos.shown().isEmpty());
}

} // namespace
