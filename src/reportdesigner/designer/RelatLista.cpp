// The designer's in-memory copy of its settings (ListaRelatorio), kept
// between its visits within one call of AssistenteConsulta, in the line
// layout of the report half of a definition file.
#include "reportdesigner/designer/Relat.h"

#include "query/wizard/assistenteconsulta.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "reportdesigner/model/listasrelatorio.h"
#include "reportdesigner/model/valoresrelatorio.h"
#include "ui/checklist.h"
#include "ui_AvGrupo.h"
#include "ui_Relat.h"

namespace {

// Clears the refill flag however the refill ends.
struct Carregando {
    // CarregandoRelatorio stays set for the object's whole lifetime; LerListaRelatorio holds one
    // for its entire read.
    Carregando() { CarregandoRelatorio = true; }
    ~Carregando() { CarregandoRelatorio = false; }
};

} // namespace

// EscreveGrupo and LeGrupo both walk this one list, so the first group's lines are written and
// read in this order; reordering it changes the line layout.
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

// Rebuilds the copy from nothing: header, data, footer, grouping, advanced flag and page, in the
// same order that LerListaRelatorio reads them back.
void TfoCfgRelat::AtualizoListaRelatorio() {
    ListaRelatorio.clear();
    EscritorRelatorio e(ListaRelatorio);
    SalvarCabecalho(e);
    SalvarDados(e);
    SalvarRodape(e);
    SalvarAgrupamento(e, [](EscritorRelatorio& p) { p.Pares(CampoSubTotal().Lista()); });
    // Only whether the second level is used; its settings have their own copy.
    e.Texto(kTagAvancado);
    // When foAvGrupo was never created, the flag is written as false.
    e.Flag(foAvGrupo && foAvGrupo->ui->checkUsarGrupo2->isChecked());
    SalvarPagina(e, [](EscritorRelatorio& p) { p.Pares(CampoTotal().Lista()); });
}

void TfoCfgRelat::LerListaRelatorio() {
    Carregando carregando;
    LeitorRelatorio l(ListaRelatorio, 1);
    LeCabecalho(l, true);
    LeColunas(l, true);
    LeDados(l);
    LeRodape(l);
    const int indice = LeAgrupamento(l);
    // An index past the combo's entries gives no selection (-1) instead of a wrong group.
    ui->cbAgrupGrupo1->setCurrentIndex(indice < ui->cbAgrupGrupo1->count() ? indice : -1);
    l.Flag(ui->checkUsarGrupo1);
    l.Pula(); // <LISTADADOSAGRUPADOS>
    // Subtotal pairs are read into CamposSubTotal and MarcaSubTotal until the advanced tag.
    l.Pares(kTagAvancado, CamposSubTotal, MarcaSubTotal);
    // The advanced flag is not read back; the search for the page tag steps over it.
    l.ProcuraTag(kTagPagina);
    LePagina(l);
    l.Pula(); // <LISTADADOSSUMARIO>
    // Total pairs run up to the closing tag, after which LeResto reads the summary settings.
    l.Pares(kTagResto, CamposTotal, MarcaTotal);
    LeResto(l);
}

void TfoCfgRelat::LerCamposRelatorioAv() {
    // With no advanced list tag, nothing is read and CamposSubSubTotal and MarcaSubSubTotal keep
    // what they held.
    const int tag = int(ListaRelatorioAvancado.indexOf(kTagListaAvancado));
    if (tag < 0)
        return;
    LeitorRelatorio l(ListaRelatorioAvancado, tag + 1);
    l.Pares(kTagPagina, CamposSubSubTotal, MarcaSubSubTotal);
}

// SalvarRodape and LeRodape both follow this order of the five footer items.
QList<std::pair<QCheckBox*, QLineEdit*>> TfoCfgRelat::ItensRodape() const {
    return {{ui->checkTextoGenerico, ui->edTextoGenerico},
            {ui->checkUsuario, ui->edUsuario},
            {ui->checkData, ui->edData},
            {ui->checkHora, ui->edHora},
            {ui->checkPagina, ui->edPagina}};
}
