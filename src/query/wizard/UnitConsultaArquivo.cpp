// The wizard's menu "Consulta / Relatório" on definition files: open,
// save and save as, over the file commands of comandosarquivo.h.
#include "query/wizard/UnitConsulta.h"

#include "query/file/arquivoconsulta.h"
#include "query/file/comandosarquivo.h"
#include "query/model/listas.h"
#include "query/wizard/estadoconsulta.h"
#include "query/wizard/listaswidget.h"
#include "ui/radiogroup.h"
#include "ui_UnitConsulta.h"

// Bundles the controls' snapshot with copies of the four global lists of chosen, computed, sorted
// and grouped columns; ListaRelatorio is not part of it.
TInformacoesConsulta TfoRel::InformacoesConsulta() const {
    TInformacoesConsulta info;
    info.Definicao = Definicao();
    info.ListaCampo = ListaCampo;
    info.ListaCampoAvancado = ListaCampoAvancado;
    info.ListaClassificado = ListaClassificado;
    info.ListaAgrupado = ListaAgrupado;
    return info;
}

// Restores the global lists before MostraCampos runs, so the refreshed column list already leaves
// out the columns in use. The controls are filled under a LoadingScope so their handlers stay
// silent.
void TfoRel::MostraInformacoes(const TInformacoesConsulta& Info) {
    LoadingScope carga(*this);
    Ui::TfoRel& u = *ui_;
    const TDefinicaoConsulta& d = Info.Definicao;
    ListaCampo = Info.ListaCampo;
    ListaCampoAvancado = Info.ListaCampoAvancado;
    ListaClassificado = Info.ListaClassificado;
    ListaAgrupado = Info.ListaAgrupado;
    DefineItens(u.lbUtilizadosCampos, d.lbUtilizadosCampos);
    DefineItens(u.lbTituloCampo, d.lbTituloCampo);
    u.mmFiltro->setPlainText(d.mmFiltro);
    u.cbUpper->setChecked(d.cbUpper);
    u.chkDistinct->setChecked(d.chkDistinct);
    DefineItens(u.lbRelacionamentos, d.lbRelacionamentos);
    DefineItens(u.lbClassificados, d.lbClassificados);
    u.rgClassificacao->setItemIndex(d.rgClassificacao);
    DefineItens(u.lbTotalizados, d.lbTotalizados);
    u.mmTotAvancado->setPlainText(d.mmTotAvancado);
    SelecionaTabela();
    MostraCampos();
    AtualizaBotoes();
}

// The reset and the title update are handed to AbreArquivoConsulta as callbacks; the wizard shows
// the file's contents only when that call returns some.
void TfoRel::Abrir1Click() {
    const auto limpa = [this] {
        LoadingScope carga(*this);
        // The report of the file before, both levels of it.
        ListaRelatorio.clear();
        ListaRelatorioAvancado.clear();
        ui_->tnFichas->setCurrentIndex(0);
        LimpaCampos();
        LimpaListasConsulta();
        MostraTabelas();
    };
    const auto titulo = [this] { setWindowTitle(TituloAssistenteConsultas()); };
    if (const auto info = AbreArquivoConsulta(objectName(), limpa, titulo))
        MostraInformacoes(*info);
}

// Differs from Salvarcomo1Click only in the command object passed; both refresh the title through
// the same callback.
void TfoRel::Salvar1Click() {
    SalvaArquivoConsulta(ComandoSalvarConsulta(), objectName(), InformacoesConsulta(),
                         SalvarRelatorioConsulta,
                         [this] { setWindowTitle(TituloAssistenteConsultas()); });
}

void TfoRel::Salvarcomo1Click() {
    SalvaArquivoConsulta(ComandoSalvarComoConsulta(), objectName(), InformacoesConsulta(),
                         SalvarRelatorioConsulta,
                         [this] { setWindowTitle(TituloAssistenteConsultas()); });
}
