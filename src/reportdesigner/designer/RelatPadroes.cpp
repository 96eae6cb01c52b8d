// The designer's defaults: a new report's settings, the "Padrão" button of
// each area, the font and colour commands and the logo.
#include "reportdesigner/designer/Relat.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "host/hosttext.h"
#include "report/colors.h"
#include "reportdesigner/dialogs/camposnumericos.h"
#include "reportdesigner/model/aparencia.h"
#include "reportdesigner/model/listasrelatorio.h"
#include "reportdesigner/template/QReport.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "ui/checklist.h"
#include "ui/dbgrid.h"
#include "ui/updownedit.h"
#include "ui_Relat.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

using kovrel::report::FontSpec;
using kovrel::ui::MsgDlgType;

namespace {

// The background colour that every default and each Padrão button sets.
const QColor kBranco(Qt::white);

// Sets the four border boxes in the order top, bottom, left, right.
void Bordas(QCheckBox* Sup, QCheckBox* Inf, QCheckBox* Esq, QCheckBox* Dir, bool S, bool I, bool E,
            bool D) {
    Sup->setChecked(S);
    Inf->setChecked(I);
    Esq->setChecked(E);
    Dir->setChecked(D);
}

void Brancos(std::initializer_list<QWidget*> Controles) {
    for (QWidget* c : Controles)
        DefineCorControle(c, kBranco);
}

} // namespace

// Each area's defaults, shared by a new report and the "Padrão" buttons.
namespace {

// Holds only a reference to the form's controls, so one is built on the spot for each call. Each
// method resets one area without asking, which leaves confirmation to the buttons.
struct Padroes {
    Ui::TfoCfgRelat& ui;

    void FontesCabecalho() {
        // Header defaults: company name at Arial 10 bold, title at 16 bold italic, free text at 10
        // italic, all on white. Only the top and bottom borders are on, and both the logo and the
        // page header are in use.
        DefineFonteControle(ui.pnRazaoSocial, Arial(10, true));
        DefineFonteControle(ui.pnTituloRelatorio,
                            Arial(16, true, true, kovrel::report::colorFromInt(0x800000)));
        DefineFonteControle(ui.pnTextoCab, Arial(10, false, true));
        Brancos({ui.pnRazaoSocial, ui.pnTituloRelatorio, ui.pnTextoCab, ui.edFundoCab});
        Bordas(ui.checkSupCabPag, ui.checkInfCabPag, ui.checkEsqCabPag, ui.checkDirCabPag, true,
               true, false, false);
        ui.edBordaCabPag->setText(QStringLiteral("1"));
        ui.checkNaoUsarLogo->setChecked(false);
        ui.checkNaoUsarCabPag->setChecked(false);
    }
    void TitulosColunas() {
        // The column-title panel and the label used for measuring get the same font.
        DefineFonteControle(ui.pnTitCol, Arial(10, true));
        DefineFonteControle(ui.laAuxTitulo, Arial(10, true));
        Brancos({ui.pnTitCol, ui.edFundoCol});
        Bordas(ui.checkSupCol, ui.checkInfCol, ui.checkEsqCol, ui.checkDirCol, false, true, false,
               false);
        ui.edBordaCol->setText(QStringLiteral("1"));
    }
    void Dados() {
        // Data defaults to Arial 8 with no borders, though the width field still holds 1.
        DefineFonteControle(ui.laAuxDados, Arial(8));
        Bordas(ui.checkSupDados, ui.checkInfDados, ui.checkEsqDados, ui.checkDirDados, false, false,
               false, false);
        ui.edBordaDados->setText(QStringLiteral("1"));
        Brancos({ui.edFundoDados});
    }
    void Rodape() {
        // The five footer items all become Arial 8 italic on white, with only the top border on.
        for (QLineEdit* item :
             {ui.edTextoGenerico, ui.edUsuario, ui.edData, ui.edHora, ui.edPagina}) {
            DefineFonteControle(item, Arial(8, false, true));
            DefineCorControle(item, kBranco);
        }
        Bordas(ui.checkSupRodape, ui.checkInfRodape, ui.checkEsqRodape, ui.checkDirRodape, true,
               false, false, false);
        ui.edBordaRodape->setText(QStringLiteral("1"));
        ui.checkNaoUsarRodape->setChecked(false);
        Brancos({ui.edFundoRodape});
    }
    void CabecalhoGrupo() {
        // Resets fonts, borders and background but leaves the header's border width as it is.
        DefineFonteControle(ui.laAuxTitCabGrupo1, Arial(10, true, true));
        Bordas(ui.checkSupCabGrupo1, ui.checkInfCabGrupo1, ui.checkEsqCabGrupo1,
               ui.checkDirCabGrupo1, false, true, false, false);
        Brancos({ui.edFundoCabGrupo1});
    }
    void RodapeGrupo() {
        // Group footer defaults to Arial 10 bold with the top border only, and the subtotal
        // unticked.
        DefineFonteControle(ui.laAuxTitRodaGrupo1, Arial(10, true));
        Bordas(ui.checkSupRodaGrupo1, ui.checkInfRodaGrupo1, ui.checkEsqRodaGrupo1,
               ui.checkDirRodaGrupo1, true, false, false, false);
        ui.edBordaRodaGrupo1->setText(QStringLiteral("1"));
        ui.checkUsarSubTot1->setChecked(false);
        Brancos({ui.edFundoRodaGrupo1});
    }
    void Pagina(const char* Sup, const char* Inf, const char* Esq, const char* Dir) {
        // Margins are given as text in the fields' comma-decimal form. If no "A4" entry exists,
        // findText yields -1 and no size is selected; orientation goes to the first entry.
        Bordas(ui.checkPaginaSup, ui.checkPaginaInf, ui.checkPaginaEsq, ui.checkPaginaDir, false,
               false, false, false);
        ui.edBordaPagina->setText(QStringLiteral("1"));
        ui.edMargemSup->setText(QLatin1String(Sup));
        ui.edMargemInf->setText(QLatin1String(Inf));
        ui.edMargemEsq->setText(QLatin1String(Esq));
        ui.edMargemDir->setText(QLatin1String(Dir));
        ui.cbTamPag->setCurrentIndex(ui.cbTamPag->findText(QStringLiteral("A4")));
        ui.cbOrientacao->setCurrentIndex(0);
    }
    void TotalGeral() {
        // The grand total is bold Arial 10 with a top border, and it starts switched off.
        DefineFonteControle(ui.laAuxTotalGeral, Arial(10, true));
        Bordas(ui.checkSupSumario, ui.checkInfSumario, ui.checkEsqSumario, ui.checkDirSumario, true,
               false, false, false);
        ui.edBordaSumario->setText(QStringLiteral("1"));
        ui.checkSumario->setChecked(false);
        Brancos({ui.edFundoSumario});
    }
};

// The colour of a band of the template form, when the form exists.
void CorFaixa(kovrel::report::Band* TfoQR::*Faixa, const QColor& Cor) {
    // Skipped when the template form, the member pointer or that band is null.
    if (foQR && Faixa && foQR->*Faixa)
        (foQR->*Faixa)->setColor(Cor);
}

} // namespace

// Resets every area for a new report, from header through columns, data, footer, group and page to
// the summary, and then empties the total lists.
void TfoCfgRelat::LimpaCampos() {
    Padroes p{*ui};
    ui->edRazaoSocial->setText(
        EmpresaLogada ? kovrel::host::readHostText(EmpresaLogada->RazaoSocial) : QString());
    ui->edTitulo->setText(QStringLiteral("Título do Relatório"));
    ui->edTextoCab->clear();
    p.FontesCabecalho();
    // Reads the company's logo from the database when one is on file.
    CarregaLogoEmpresa();

    ui->lbCampos->clear();
    ui->lbLargura->clear();
    ui->mmTitulo->clear();
    ui->edTitColLarg->clear();
    ui->edTitColLarg->setEnabled(false);
    p.TitulosColunas();
    p.Dados();

    for (QCheckBox* item :
         {ui->checkTextoGenerico, ui->checkUsuario, ui->checkData, ui->checkHora, ui->checkPagina})
        item->setChecked(true);
    ui->edTextoGenerico->setText(TextoGenericoPadrao);
    ui->edUsuario->setText(QStringLiteral("Usuario:"));
    ui->edData->setText(QStringLiteral("Data:"));
    ui->edHora->setText(QStringLiteral("Hora:"));
    ui->edPagina->setText(QStringLiteral("Página:"));
    p.Rodape();

    ui->cbAgrupGrupo1->clear();
    ui->checkUsarGrupo1->setChecked(false);
    ui->checkUsarSubTot1->setChecked(false);
    // The partial-grouping box takes ParcialGrupo1, and AplicaParcial then applies its state.
    ui->checkParcialAgrupGrupo1->setChecked(ParcialGrupo1);
    AplicaParcial();
    ui->edTextoCabGrupo1->clear();
    p.CabecalhoGrupo();
    ui->edTextoRodaGrupo1->setText(QStringLiteral("SubTotal:"));
    p.RodapeGrupo();
    ui->lbFuncaoGrupo1->setCurrentRow(-1);

    // A new report gets margins of 10, 10, 15 and 10 (top, bottom, left, right); the page's Padrão
    // button gives 20, 10, 20 and 10 instead.
    p.Pagina("10,00", "10,00", "15,00", "10,00");
    ui->edSumario->setText(QStringLiteral("Total Geral:"));
    p.TotalGeral();

    LimpaCheckListsTotais();
}

// Clears only the columns, the group choice and the total lists; fonts, colours, footer and page
// settings stay.
void TfoCfgRelat::LimpaCamposEspecial() {
    ui->lbCampos->clear();
    ui->lbLargura->clear();
    ui->mmTitulo->clear();
    ui->edTitColLarg->clear();
    ui->edTitColLarg->setEnabled(false);
    ui->cbAgrupGrupo1->clear();
    ui->edTextoCabGrupo1->clear();
    LimpaCheckListsTotais();
}

// True only for a Yes answer. Numero is passed on to Confirma, and each Padrão button uses its
// own, from 9 to 16.
bool TfoCfgRelat::ConfirmaPadrao(const QString& Pergunta, int Numero) {
    return Confirma(objectName(), QStringLiteral("Confirmação"), Pergunta, Numero) ==
           kovrel::ui::mrYes;
}

void TfoCfgRelat::btPadraoCabClick() {
    if (!ConfirmaPadrao(QStringLiteral("Deseja realmente restaurar padrões de cabeçalho?"), 9))
        return;
    Padroes{*ui}.FontesCabecalho();
    // The header, column and data defaults also paint their template band white; the remaining
    // Padrão buttons touch no band.
    CorFaixa(&TfoQR::qrbandPageHeader, Qt::white);
}

void TfoCfgRelat::btPadraoColClick() {
    if (!ConfirmaPadrao(QStringLiteral("Deseja realmente restaurar padrões do título das colunas?"),
                        10))
        return;
    Padroes{*ui}.TitulosColunas();
    CorFaixa(&TfoQR::qrbandColHeader, Qt::white);
}

void TfoCfgRelat::btPadraoDadosClick() {
    if (!ConfirmaPadrao(QStringLiteral("Deseja realmente restaurar padrões da área de dados?"), 11))
        return;
    Padroes{*ui}.Dados();
    CorFaixa(&TfoQR::qrbandDetalhe, Qt::white);
}

void TfoCfgRelat::btPadraoRodapeClick() {
    if (!ConfirmaPadrao(QStringLiteral("Deseja realmente restaurar padrões de rodapé?"), 12))
        return;
    Padroes{*ui}.Rodape();
}

void TfoCfgRelat::btPadraoCabGrupo1Click() {
    if (!ConfirmaPadrao(
            QStringLiteral("Deseja realmente restaurar padrões de cabeçalho do agrupamento?"), 13))
        return;
    Padroes{*ui}.CabecalhoGrupo();
    // CabecalhoGrupo does not set the header border width, so this button sets it.
    ui->edBordaCabGrupo1->setText(QStringLiteral("1"));
    ui->cbAgrupGrupo1->setCurrentIndex(-1);
    // Unchecking runs the box's handler, which gives the held column back.
    ui->checkUsarGrupo1->setChecked(false);
    ui->checkUsarSubTot1->setChecked(false);
}

void TfoCfgRelat::btPadraoRodaGrupo1Click() {
    if (!ConfirmaPadrao(
            QStringLiteral("Deseja realmente restaurar padrões de rodapé do agrupamento?"), 14))
        return;
    Padroes{*ui}.RodapeGrupo();
}

void TfoCfgRelat::btPadraoPaginaClick() {
    if (!ConfirmaPadrao(QStringLiteral("Deseja realmente restaurar padrões da página?"), 15))
        return;
    Padroes{*ui}.Pagina("20,00", "10,00", "20,00", "10,00");
}

void TfoCfgRelat::btPadraoSumarioClick() {
    if (!ConfirmaPadrao(QStringLiteral("Deseja realmente restaurar padrões do total geral?"), 16))
        return;
    Padroes{*ui}.TotalGeral();
}

void TfoCfgRelat::EscolheFonte(const QList<QWidget*>& Alvos) {
    // A cancelled dialog or an empty target list changes nothing.
    if (!EscolheFonteControles(Alvos))
        return;
    // Widths are measured again only when the column-title label or the data label is among the
    // targets.
    if (Alvos.contains(ui->laAuxTitulo) || Alvos.contains(ui->laAuxDados))
        MedeLarguras();
}

void TfoCfgRelat::EscolheCor(const QList<QWidget*>& Alvos, kovrel::report::Band* TfoQR::*Faixa) {
    QColor cor;
    // The band is painted only when a colour was chosen; a null band pointer is skipped in
    // CorFaixa.
    if (EscolheCorControles(Alvos, &cor))
        CorFaixa(Faixa, cor);
}

void TfoCfgRelat::MedeLarguras() {
    // Without a grid there is nothing to measure.
    if (!GradeRelatorio)
        return;
    // Each grid column's width goes to its own entry; a column the grid no
    // longer shows keeps its width.
    for (int i = 0; i < GradeRelatorio->columnCount(); ++i) {
        // PosicaoSemCaixa finds the column's entry in CamposRelatorio, and its width is written
        // there as text. The field is also recorded as measured.
        Grava(LargurasColunas,
              PosicaoSemCaixa(CamposRelatorio, GradeRelatorio->column(i).fieldName),
              QString::number(LarguraDaColuna(i)));
        LargurasMedidas_.insert(GradeRelatorio->column(i).fieldName);
    }
    // The two lists are emptied and then refilled from the new widths.
    ui->lbCampos->clear();
    ui->lbLargura->clear();
    MostraDadosLarguras();
}

void TfoCfgRelat::CarregaLogo(const QString& Arquivo) {
    // A file QImage cannot read yields an empty pixmap, and the picture is shown anyway.
    ui->Image1->setPixmap(QPixmap::fromImage(QImage(Arquivo)));
    ui->Image1->show();
}

void TfoCfgRelat::CarregaLogoEmpresa() {
    // Needs the data module, its logo query and a logged-in company; without any of them, edLogo
    // and the picture are left alone.
    if (!dmDados || !dmDados->qLogoEmpresa || !EmpresaLogada)
        return;
    kovrel::db::Query& q = *dmDados->qLogoEmpresa;
    // The query is reopened for the logged-in company's code. With no row, an empty path or a
    // missing file, nothing changes.
    q.close();
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaLogada->CodEmpresa);
    q.open();
    const QString arquivo =
        q.eof() ? QString() : q.fieldByName(QStringLiteral("LOGOMARCA"))->asString();
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        return;
    ui->edLogo->setText(arquivo);
    CarregaLogo(arquivo);
}

void TfoCfgRelat::edLogoExit() {
    // An empty path hides the picture; an existing file is shown; a missing file is reported, the
    // picture hidden and focus sent to the browse button.
    const QString arquivo = ui->edLogo->text();
    if (arquivo.isEmpty()) {
        ui->Image1->hide();
    } else if (QFile::exists(arquivo)) {
        CarregaLogo(arquivo);
    } else {
        Mensagem(objectName(), QStringLiteral("O arquivo especificado não existe!"),
                 MsgDlgType::Error, QStringLiteral("FenkWin"), 1);
        ui->Image1->hide();
        ui->btProcurarLogo->setFocus();
    }
}

void TfoCfgRelat::btProcurarLogoClick() {
    kovrel::ui::FileRequest pedido;
    pedido.kind = kovrel::ui::FileRequest::Open;
    pedido.filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    // The dialog opens in the folder of the last logo picked here, not the path typed into edLogo.
    pedido.initialDir = ArquivoLogo.isEmpty() ? QString() : QFileInfo(ArquivoLogo).absolutePath();
    // Cancelling leaves ArquivoLogo, the field and the picture unchanged.
    if (!kovrel::ui::Dialogs::fileDialog(pedido))
        return;
    ArquivoLogo = pedido.fileName;
    ui->edLogo->setText(ArquivoLogo);
    CarregaLogo(ArquivoLogo);
}
