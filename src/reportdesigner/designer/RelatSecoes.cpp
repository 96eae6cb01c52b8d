// The sections of the report half, in the line layout that the definition
// file and the designer's in-memory copy share.
#include "reportdesigner/designer/Relat.h"

#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "reportdesigner/model/valoresrelatorio.h"
#include "ui/checklist.h"
#include "ui/dbgrid.h"
#include "ui_AvGrupo.h"
#include "ui_Relat.h"
#include "ui_camposlista.h"

#include "ui/application.h"
#include "ui/updownedit.h"

#include <QFile>

// After the tag come borders, width, background, three text-and-font pairs, the logo path and two
// flags. LeCabecalho reads the same lines in the same order, starting after the tag.
void TfoCfgRelat::SalvarCabecalho(EscritorRelatorio& e) {
    const Ui::TfoCfgRelat& u = *ui;
    e.Texto(kTagCabecalho);
    e.Bordas(u.checkSupCabPag, u.checkInfCabPag, u.checkEsqCabPag, u.checkDirCabPag);
    e.Largura(u.edBordaCabPag);
    e.Cor(u.edFundoCab);
    e.Texto(u.edRazaoSocial->text());
    e.Fonte(u.pnRazaoSocial);
    e.Texto(u.edTitulo->text());
    e.Fonte(u.pnTituloRelatorio);
    e.Texto(u.edTextoCab->text());
    e.Fonte(u.pnTextoCab);
    e.Texto(u.edLogo->text());
    e.Flag(u.checkNaoUsarLogo);
    e.Flag(u.checkNaoUsarCabPag);
}

void TfoCfgRelat::SalvarDados(EscritorRelatorio& e) {
    const Ui::TfoCfgRelat& u = *ui;
    e.Texto(kTagListaDados);
    // One line triple for each column: name, checked flag and width text. A column with no width
    // entry gets an empty line, so the triples stay aligned.
    for (int i = 0; i < u.lbCampos->count(); ++i) {
        e.Texto(u.lbCampos->item(i)->text());
        e.Flag(u.lbCampos->isChecked(i));
        e.Texto(i < u.lbLargura->count() ? u.lbLargura->item(i)->text() : QString());
    }
    // This tag ends the column list; LeColumnas stops on it, and the column-title and data look
    // follow.
    e.Texto(kTagDados);
    e.Bordas(u.checkSupCol, u.checkInfCol, u.checkEsqCol, u.checkDirCol);
    e.Largura(u.edBordaCol);
    e.Cor(u.edFundoCol);
    e.Fonte(u.pnTitCol);
    e.Bordas(u.checkSupDados, u.checkInfDados, u.checkEsqDados, u.checkDirDados);
    e.Largura(u.edBordaDados);
    e.Cor(u.edFundoDados);
    e.Fonte(u.laAuxDados);
    e.Flag(u.checkNaoUsarCol);
}

void TfoCfgRelat::SalvarRodape(EscritorRelatorio& e) {
    const Ui::TfoCfgRelat& u = *ui;
    e.Texto(kTagRodape);
    // Each footer item writes its flag, text and font, in ItensRodape order.
    for (const auto& [caixa, texto] : ItensRodape()) {
        e.Flag(caixa);
        e.Texto(texto->text());
        e.Fonte(texto);
    }
    e.Bordas(u.checkSupRodape, u.checkInfRodape, u.checkEsqRodape, u.checkDirRodape);
    e.Largura(u.edBordaRodape);
    e.Cor(u.edFundoRodape);
    e.Flag(u.checkNaoUsarRodape);
}

// The callback supplies the lines after the grouped-list tag; the in-memory copy passes the
// subtotal dialog's list.
void TfoCfgRelat::SalvarAgrupamento(EscritorRelatorio& e,
                                    const std::function<void(EscritorRelatorio&)>& Pares) {
    e.Texto(kTagAgrupamento);
    EscreveGrupo(e, ControlesGrupo1());
    e.Flag(ui->checkUsarGrupo1);
    e.Texto(kTagListaAgrupados);
    Pares(e);
}

void TfoCfgRelat::SalvarAgrupamentoAvancado(EscritorRelatorio& e) {
    // The advanced grouping dialog writes its own section, followed by the sub-subtotal pairs.
    AvGrupo().EscreveSecao(
        e, [](EscritorRelatorio& p) { p.Pares(CamposSubSubTotal, MarcaSubSubTotal); });
}

void TfoCfgRelat::SalvarPagina(EscritorRelatorio& e,
                               const std::function<void(EscritorRelatorio&)>& Pares) {
    const Ui::TfoCfgRelat& u = *ui;
    e.Texto(kTagPagina);
    // Orientation is stored as the combo's index, so the combo's entry order is part of the
    // layout.
    e.Inteiro(u.cbOrientacao->currentIndex());
    for (const QLineEdit* margem : {u.edMargemSup, u.edMargemInf, u.edMargemEsq, u.edMargemDir})
        e.Margem(margem);
    e.Bordas(u.checkPaginaSup, u.checkPaginaInf, u.checkPaginaEsq, u.checkPaginaDir);
    e.Largura(u.edBordaPagina);
    e.Flag(u.checkSumario);
    e.Texto(kTagListaSumario);
    // The callback writes the summary list's pairs, which the reader takes up to the closing tag.
    Pares(e);

    e.Texto(kTagResto);
    e.Texto(u.edSumario->text());
    // With no function selected, currentRow is -1, and that value is stored.
    e.Inteiro(u.ListaFuncaoSumario->currentRow());
    e.Bordas(u.checkSupSumario, u.checkInfSumario, u.checkEsqSumario, u.checkDirSumario);
    e.Largura(u.edBordaSumario);
    e.Fonte(u.laAuxTotalGeral);
    e.Cor(u.edFundoSumario);
}

// Writes the tag, the thousands-separator flag, the decimal places through the width writer, and
// then the dialog's own pairs.
void TfoCfgRelat::SalvarConfigCamposNum(EscritorRelatorio& e) {
    TfConfigCampoNumerico& dialogo = ConfigCampoNumerico();
    e.Texto(kTagConfigNum);
    e.Flag(dialogo.ui->checkSeparadorMilhar);
    e.Largura(dialogo.ui->sedCasaDecimal);
    e.Pares(dialogo.Lista());
}

// Copia is true for the in-memory copy: the background colour then also reaches the free-text
// panel, and the logo path is taken as it stands.
void TfoCfgRelat::LeCabecalho(LeitorRelatorio& l, bool Copia) {
    Ui::TfoCfgRelat& u = *ui;
    l.Bordas(u.checkSupCabPag, u.checkInfCabPag, u.checkEsqCabPag, u.checkDirCabPag);
    l.Largura(u.edBordaCabPag);
    if (Copia)
        l.Cor({u.edFundoCab, u.pnRazaoSocial, u.pnTituloRelatorio, u.pnTextoCab});
    else
        l.Cor({u.edFundoCab, u.pnRazaoSocial, u.pnTituloRelatorio});
    for (const auto& [texto, painel] :
         {std::pair{u.edRazaoSocial, u.pnRazaoSocial}, std::pair{u.edTitulo, u.pnTituloRelatorio},
          std::pair{u.edTextoCab, u.pnTextoCab}}) {
        // Each text goes both to its edit and to its preview panel, which then takes the font.
        const QString valor = l.Texto();
        texto->setText(valor);
        painel->setText(valor);
        l.Fonte(painel);
    }
    const QString logo = l.Texto();
    if (Copia) {
        u.edLogo->setText(logo);
    } else {
        // A logo that is gone from the disk is dropped, not reported.
        u.edLogo->setText(QFile::exists(logo) ? logo : QString());
        // Shows or hides the picture to match the path that was kept.
        edLogoExit();
    }
    l.Flag(u.checkNaoUsarLogo);
    l.Flag(u.checkNaoUsarCabPag);
}

// Appends to the three parallel lists together, so index i refers to the same column in each. A
// grid column starts checked, with its measured width.
void TfoCfgRelat::AcrescentaColunaDaGrade(int Coluna) {
    CamposRelatorio << GradeRelatorio->column(Coluna).fieldName;
    ColunasMarcadas << QStringLiteral("1");
    LargurasColunas << QString::number(LarguraDaColuna(Coluna));
    LargurasMedidas_.insert(CamposRelatorio.last());
}

// Appends to whatever the three lists already hold; nothing is cleared here. The lines CODIGO, 1
// and 80, for example, add one checked column 80 wide.
void TfoCfgRelat::LeColunas(LeitorRelatorio& l, bool Copia) {
    // The widths read are the file's own.
    LargurasMedidas_.clear();
    l.Pula(); // <LISTADADOS>
    while (!l.Fim()) {
        const QString campo = l.Texto();
        // Stops at the data tag or at the end of the lines, and either way the tag is consumed.
        if (campo == kTagDados)
            break;
        CamposRelatorio << campo;
        ColunasMarcadas << l.Texto();
        LargurasColunas << l.Texto();
    }
    // A file saved without columns takes the grid's, as a new report does.
    if (!Copia && CamposRelatorio.isEmpty() && GradeRelatorio)
        for (int i = 0; i < GradeRelatorio->columnCount(); ++i)
            AcrescentaColunaDaGrade(i);
    MostraDadosLarguras();
    MostraDadosAgrupados();
}

void TfoCfgRelat::LeDados(LeitorRelatorio& l) {
    Ui::TfoCfgRelat& u = *ui;
    l.Bordas(u.checkSupCol, u.checkInfCol, u.checkEsqCol, u.checkDirCol);
    l.Largura(u.edBordaCol);
    l.Cor({u.edFundoCol, u.pnTitCol});
    l.Fonte(u.pnTitCol);
    // The measuring label takes the title font just read, so widths are measured with it.
    u.laAuxTitulo->setFont(u.pnTitCol->font());
    l.Bordas(u.checkSupDados, u.checkInfDados, u.checkEsqDados, u.checkDirDados);
    l.Largura(u.edBordaDados);
    l.Cor({u.edFundoDados});
    l.Fonte(u.laAuxDados);
    l.Flag(u.checkNaoUsarCol);
}

void TfoCfgRelat::LeRodape(LeitorRelatorio& l) {
    Ui::TfoCfgRelat& u = *ui;
    l.Pula(); // <RODAPERELATORIO>
    for (const auto& [caixa, texto] : ItensRodape()) {
        l.Flag(caixa);
        texto->setText(l.Texto());
        l.Fonte(texto);
    }
    l.Bordas(u.checkSupRodape, u.checkInfRodape, u.checkEsqRodape, u.checkDirRodape);
    l.Largura(u.edBordaRodape);
    l.Cor({u.edFundoRodape});
    l.Flag(u.checkNaoUsarRodape);
}

// Returns the group combo index that LeGrupo read; LerListaRelatorio clamps it to the combo's
// range.
int TfoCfgRelat::LeAgrupamento(LeitorRelatorio& l) {
    l.Pula(); // <AGRUPAMENTORELATORIO>
    return LeGrupo(l, ControlesGrupo1());
}

void TfoCfgRelat::LePagina(LeitorRelatorio& l) {
    Ui::TfoCfgRelat& u = *ui;
    // The reader must already be past the page tag, since the orientation index comes first.
    u.cbOrientacao->setCurrentIndex(l.Inteiro());
    for (QLineEdit* margem : {u.edMargemSup, u.edMargemInf, u.edMargemEsq, u.edMargemDir})
        l.Margem(margem);
    l.Bordas(u.checkPaginaSup, u.checkPaginaInf, u.checkPaginaEsq, u.checkPaginaDir);
    l.Largura(u.edBordaPagina);
    l.Flag(u.checkSumario);
}

void TfoCfgRelat::LeResto(LeitorRelatorio& l) {
    Ui::TfoCfgRelat& u = *ui;
    // Mirrors the tail of SalvarPagina: summary text, function row, borders, width, font and
    // background.
    u.edSumario->setText(l.Texto());
    u.ListaFuncaoSumario->setCurrentRow(l.Inteiro());
    l.Bordas(u.checkSupSumario, u.checkInfSumario, u.checkEsqSumario, u.checkDirSumario);
    l.Largura(u.edBordaSumario);
    l.Fonte(u.laAuxTotalGeral);
    l.Cor({u.edFundoSumario});
}
