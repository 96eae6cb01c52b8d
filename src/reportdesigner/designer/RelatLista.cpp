// The designer's in-memory copy of its settings (ListaRelatorio), kept
// between its visits within one call of AssistenteConsulta, in the line
// layout of the report half of a definition file.
#include "reportdesigner/designer/Relat.h"

#include "query/wizard/assistenteconsulta.h"
#include "reportdesigner/designer/listasrelatorio.h"
#include "reportdesigner/designer/valoresrelatorio.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "ui/checklist.h"
#include "ui_AvGrupo.h"
#include "ui_Relat.h"

namespace {

const QString kCabecalho = QStringLiteral("<CABECALHORELATORIO>");
const QString kListaDados = QStringLiteral("<LISTADADOS>");
const QString kDados = QStringLiteral("<DADOSRELATORIO>");
const QString kRodape = QStringLiteral("<RODAPERELATORIO>");
const QString kAgrupamento = QStringLiteral("<AGRUPAMENTORELATORIO>");
const QString kListaAgrupados = QStringLiteral("<LISTADADOSAGRUPADOS>");
const QString kAvancado = QStringLiteral("<AGRUPAMENTOAVANCADORELATORIO>");
const QString kListaAvancado = QStringLiteral("<LISTADADOSAGRUPADOSAVANCADO>");
const QString kPagina = QStringLiteral("<PAGINARELATORIO>");
const QString kListaSumario = QStringLiteral("<LISTADADOSSUMARIO>");
const QString kResto = QStringLiteral("<RESTO>");

void EscrevePares(EscritorRelatorio& E, const kovrel::ui::CheckListBox* Lista) {
    for (int i = 0; i < Lista->count(); ++i) {
        E.Texto(Lista->item(i)->text());
        E.Flag(Lista->isChecked(i));
    }
}

// Pairs of name and flag up to the tag, into the two lists.
void LePares(LeitorRelatorio& L, const QString& Fim, QStringList& Campos, QStringList& Marcas) {
    for (QString linha = L.Texto(); linha != Fim; linha = L.Texto()) {
        Campos << linha;
        Marcas << L.Texto();
    }
}

// Clears the refill flag however the refill ends.
struct Carregando {
    Carregando() { CarregandoRelatorio = true; }
    ~Carregando() { CarregandoRelatorio = false; }
};

} // namespace

ControlesGrupo TfoCfgRelat::ControlesGrupo1() const {
    return {ui->edTextoCabGrupo1,   ui->cbAgrupGrupo1,      ui->checkParcialAgrupGrupo1,
            ui->edInAgrupGrupo1,    ui->edQuantAgrupGrupo1, ui->checkSupCabGrupo1,
            ui->checkInfCabGrupo1,  ui->checkEsqCabGrupo1,  ui->checkDirCabGrupo1,
            ui->edBordaCabGrupo1,   ui->laAuxTitCabGrupo1,  ui->edFundoCabGrupo1,
            ui->checkUsarSubTot1,   ui->edTextoRodaGrupo1,  ui->lbFuncaoGrupo1,
            ui->checkSupRodaGrupo1, ui->checkInfRodaGrupo1, ui->checkEsqRodaGrupo1,
            ui->checkDirRodaGrupo1, ui->edBordaRodaGrupo1,  ui->laAuxTitRodaGrupo1,
            ui->edFundoRodaGrupo1};
}

void TfoCfgRelat::AtualizoListaRelatorio() {
    ListaRelatorio.clear();
    EscritorRelatorio e(ListaRelatorio);
    const Ui::TfoCfgRelat& u = *ui;

    e.Texto(kCabecalho);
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

    e.Texto(kListaDados);
    for (int i = 0; i < u.lbCampos->count(); ++i) {
        e.Texto(u.lbCampos->item(i)->text());
        e.Flag(u.lbCampos->isChecked(i));
        e.Texto(i < u.lbLargura->count() ? u.lbLargura->item(i)->text() : QString());
    }

    e.Texto(kDados);
    e.Bordas(u.checkSupCol, u.checkInfCol, u.checkEsqCol, u.checkDirCol);
    e.Largura(u.edBordaCol);
    e.Cor(u.edFundoCol);
    e.Fonte(u.pnTitCol);
    e.Bordas(u.checkSupDados, u.checkInfDados, u.checkEsqDados, u.checkDirDados);
    e.Largura(u.edBordaDados);
    e.Cor(u.edFundoDados);
    e.Fonte(u.laAuxDados);
    e.Flag(u.checkNaoUsarCol);

    e.Texto(kRodape);
    for (const auto& [caixa, texto] : ItensRodape()) {
        e.Flag(caixa);
        e.Texto(texto->text());
        e.Fonte(texto);
    }
    e.Bordas(u.checkSupRodape, u.checkInfRodape, u.checkEsqRodape, u.checkDirRodape);
    e.Largura(u.edBordaRodape);
    e.Cor(u.edFundoRodape);
    e.Flag(u.checkNaoUsarRodape);

    e.Texto(kAgrupamento);
    EscreveGrupo(e, ControlesGrupo1());
    e.Flag(u.checkUsarGrupo1);
    e.Texto(kListaAgrupados);
    EscrevePares(e, CampoSubTotal().Lista());

    e.Texto(kAvancado);
    e.Flag(foAvGrupo && foAvGrupo->ui->checkUsarGrupo2->isChecked());

    e.Texto(kPagina);
    e.Inteiro(u.cbOrientacao->currentIndex());
    for (const QLineEdit* margem : {u.edMargemSup, u.edMargemInf, u.edMargemEsq, u.edMargemDir})
        e.Texto(margem->text());
    e.Bordas(u.checkPaginaSup, u.checkPaginaInf, u.checkPaginaEsq, u.checkPaginaDir);
    e.Largura(u.edBordaPagina);
    e.Flag(u.checkSumario);
    e.Texto(kListaSumario);
    EscrevePares(e, CampoTotal().Lista());

    e.Texto(kResto);
    e.Texto(u.edSumario->text());
    e.Inteiro(u.ListaFuncaoSumario->currentRow());
    e.Bordas(u.checkSupSumario, u.checkInfSumario, u.checkEsqSumario, u.checkDirSumario);
    e.Largura(u.edBordaSumario);
    e.Fonte(u.laAuxTotalGeral);
    e.Cor(u.edFundoSumario);
}

void TfoCfgRelat::LerListaRelatorio() {
    Carregando carregando;
    Ui::TfoCfgRelat& u = *ui;
    LeitorRelatorio l(ListaRelatorio, 1);

    l.Bordas(u.checkSupCabPag, u.checkInfCabPag, u.checkEsqCabPag, u.checkDirCabPag);
    l.Largura(u.edBordaCabPag);
    l.Cor({u.edFundoCab, u.pnRazaoSocial, u.pnTituloRelatorio, u.pnTextoCab});
    for (const auto& [texto, painel] :
         {std::pair{u.edRazaoSocial, u.pnRazaoSocial}, std::pair{u.edTitulo, u.pnTituloRelatorio},
          std::pair{u.edTextoCab, u.pnTextoCab}}) {
        const QString valor = l.Texto();
        texto->setText(valor);
        painel->setText(valor);
        l.Fonte(painel);
    }
    u.edLogo->setText(l.Texto());
    l.Flag(u.checkNaoUsarLogo);
    l.Flag(u.checkNaoUsarCabPag);

    l.Pula(); // <LISTADADOS>
    for (QString campo = l.Texto(); campo != kDados; campo = l.Texto()) {
        CamposRelatorio << campo;
        ColunasMarcadas << l.Texto();
        LargurasColunas << l.Texto();
    }
    MostraDadosLarguras();
    MostraDadosAgrupados();

    l.Bordas(u.checkSupCol, u.checkInfCol, u.checkEsqCol, u.checkDirCol);
    l.Largura(u.edBordaCol);
    l.Cor({u.edFundoCol, u.pnTitCol});
    l.Fonte(u.pnTitCol);
    u.laAuxTitulo->setFont(u.pnTitCol->font());
    l.Bordas(u.checkSupDados, u.checkInfDados, u.checkEsqDados, u.checkDirDados);
    l.Largura(u.edBordaDados);
    l.Cor({u.edFundoDados});
    l.Fonte(u.laAuxDados);
    l.Flag(u.checkNaoUsarCol);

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

    l.Pula(); // <AGRUPAMENTORELATORIO>
    const int indice = LeGrupo(l, ControlesGrupo1());
    u.cbAgrupGrupo1->setCurrentIndex(indice < u.cbAgrupGrupo1->count() ? indice : -1);
    l.Flag(u.checkUsarGrupo1);
    l.Pula(); // <LISTADADOSAGRUPADOS>
    LePares(l, kAvancado, CamposSubTotal, MarcaSubTotal);
    while (l.Texto() != kPagina) {
    }

    u.cbOrientacao->setCurrentIndex(l.Inteiro());
    for (QLineEdit* margem : {u.edMargemSup, u.edMargemInf, u.edMargemEsq, u.edMargemDir})
        margem->setText(l.Texto());
    l.Bordas(u.checkPaginaSup, u.checkPaginaInf, u.checkPaginaEsq, u.checkPaginaDir);
    l.Largura(u.edBordaPagina);
    l.Flag(u.checkSumario);
    l.Pula(); // <LISTADADOSSUMARIO>
    LePares(l, kResto, CamposTotal, MarcaTotal);

    u.edSumario->setText(l.Texto());
    u.ListaFuncaoSumario->setCurrentRow(l.Inteiro());
    l.Bordas(u.checkSupSumario, u.checkInfSumario, u.checkEsqSumario, u.checkDirSumario);
    l.Largura(u.edBordaSumario);
    l.Fonte(u.laAuxTotalGeral);
    l.Cor({u.edFundoSumario});
}

void TfoCfgRelat::LerCamposRelatorioAv() {
    const int tag = int(ListaRelatorioAvancado.indexOf(kListaAvancado));
    if (tag < 0)
        return;
    LeitorRelatorio l(ListaRelatorioAvancado, tag + 1);
    LePares(l, kPagina, CamposSubSubTotal, MarcaSubSubTotal);
}

QList<std::pair<QCheckBox*, QLineEdit*>> TfoCfgRelat::ItensRodape() const {
    return {{ui->checkTextoGenerico, ui->edTextoGenerico},
            {ui->checkUsuario, ui->edUsuario},
            {ui->checkData, ui->edData},
            {ui->checkHora, ui->edHora},
            {ui->checkPagina, ui->edPagina}};
}
