// The report half of the query definition file: the designer writes it
// after the wizard's query half, reads it back on the show of a named
// file, and saves both halves with its own "&Salvar" and "Salvar &como...".
#include "reportdesigner/designer/Relat.h"

#include "query/file/arquivoconsulta.h"
#include "query/file/comandosarquivo.h"
#include "query/wizard/UnitConsulta.h"
#include "query/wizard/assistenteconsulta.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "reportdesigner/model/colunanumerica.h"
#include "reportdesigner/model/itensgrupo.h"
#include "reportdesigner/model/listasrelatorio.h"
#include "reportdesigner/model/valoresrelatorio.h"
#include "text/exception.h"
#include "ui/application.h"
#include "ui/checklist.h"
#include "ui/dbgrid.h"
#include "ui/updownedit.h"
#include "ui_AvGrupo.h"
#include "ui_Relat.h"
#include "ui_camposlista.h"

namespace {

// Every numeric grid column with "1": what an empty list of a saved
// report is rebuilt as.
void NumericasDaGrade(QStringList& Campos, QStringList& Marcas) {
    // Without a grid, or with a grid that has no dataset, nothing is added and both lists stay as
    // they were read, possibly empty.
    if (!GradeRelatorio || !GradeRelatorio->dataset())
        return;
    // Columns are taken in grid order, and each one gets its own "1". Columns whose field the
    // dataset cannot find, and fields that ColunaNumerica rejects, are skipped.
    for (int i = 0; i < GradeRelatorio->columnCount(); ++i) {
        const QString nome = GradeRelatorio->column(i).fieldName;
        const kovrel::db::Field* campo = GradeRelatorio->dataset()->findField(nome);
        if (campo && ColunaNumerica(campo->dataType())) {
            Campos << nome;
            Marcas << QStringLiteral("1");
        }
    }
}

// Pairs up to the tag; the grid's numeric columns when none was saved.
void ParesOuNumericas(LeitorRelatorio& l, const QString& Fim, QStringList& Campos,
                      QStringList& Marcas) {
    // The tag line in front of the list is stepped over unread. The pairs then run until the line
    // given as Fim.
    l.Pula(); // the list's tag
    l.Pares(Fim, Campos, Marcas);
    if (Campos.isEmpty())
        NumericasDaGrade(Campos, Marcas);
}

} // namespace

// The sections are first collected in memory, in the order the reader consumes them: header, data,
// footer, group, advanced group, page and number format. The file gets them only after every
// section has been built, and it gets them after whatever the caller has already written there.
void TfoCfgRelat::SalvarInformacoesRelatorio(TArquivoConsulta& Arquivo) {
    QStringList linhas;
    EscritorRelatorio e(linhas);
    SalvarCabecalho(e);
    SalvarDados(e);
    SalvarRodape(e);
    // The sub-total pairs travel inside the group section and the total pairs inside the page
    // section. These are the places where LerAgrupamento and LerPagina read them back.
    SalvarAgrupamento(e, [](EscritorRelatorio& p) { p.Pares(CamposSubTotal, MarcaSubTotal); });
    SalvarAgrupamentoAvancado(e);
    SalvarPagina(e, [](EscritorRelatorio& p) { p.Pares(CamposTotal, MarcaTotal); });
    SalvarConfigCamposNum(e);
    for (const QString& linha : linhas)
        Arquivo.EscreverNoArquivo(linha);
}

// The tag is searched for rather than assumed to be next. The false marks the file form of the
// section, not the in-memory copy.
void TfoCfgRelat::LerCabecalho(LeitorRelatorio& l) {
    l.ProcuraTag(kTagCabecalho);
    LeCabecalho(l, false);
}

void TfoCfgRelat::LerDados(LeitorRelatorio& l) {
    // The columns and the data lines are read one after the other from the same position.
    LeColunas(l, false);
    LeDados(l);
}

void TfoCfgRelat::LerRodape(LeitorRelatorio& l) {
    LeRodape(l);
}

void TfoCfgRelat::LerAgrupamento(LeitorRelatorio& l) {
    const int indice = LeAgrupamento(l);
    // No group column saved: the first one, held out as if chosen.
    GrupoRetirado1 = indice == -1 ? 0 : indice;
    // An index past the combo's items (for example, any index on an empty combo) leaves no item
    // selected instead of failing.
    ui->cbAgrupGrupo1->setCurrentIndex(GrupoRetirado1 < ui->cbAgrupGrupo1->count() ? GrupoRetirado1
                                                                                   : -1);
    // Setting the boxes runs their handlers, as a click would; "Parcial"
    // was set among the group's lines.
    checkParcialAgrupGrupo1Click();
    // The "use group" box is read only after the group's lines, just before the sub-total pairs.
    l.Flag(ui->checkUsarGrupo1);
    ParesOuNumericas(l, kTagAvancado, CamposSubTotal, MarcaSubTotal);
}

void TfoCfgRelat::LerDadosAvancados(TArquivoConsulta& Arquivo) {
    // The file is reopened so the search starts again from its first line. The caller's reader
    // works on this same TArquivoConsulta, and LerPagina goes on from wherever this pass stops.
    Arquivo.FecharArquivo();
    Arquivo.AbrirArquivoLer(NomeArquivoConsulta);
    LeitorRelatorio l(Arquivo);
    l.ProcuraTag(kTagAvancado);
    TfoAvGrupo& avancado = AvGrupo();
    avancado.LeSecao(l);
    QComboBox* combo = avancado.cbAgrupGrupo2();
    combo->addItems(ItensDeGrupo());
    // The stored IndiceGrupo2 is kept only if the freshly filled combo has that many items;
    // otherwise nothing is selected.
    combo->setCurrentIndex(IndiceGrupo2 < combo->count() ? IndiceGrupo2 : -1);
    l.ProcuraTag(kTagListaAvancado);
    // Here the list tag was found with ProcuraTag rather than skipped with Pula. The same
    // numeric-columns fallback follows when the list is empty.
    l.Pares(kTagPagina, CamposSubSubTotal, MarcaSubSubTotal);
    if (CamposSubSubTotal.isEmpty())
        NumericasDaGrade(CamposSubSubTotal, MarcaSubSubTotal);
}

void TfoCfgRelat::LerPagina(LeitorRelatorio& l) {
    LePagina(l);
    ParesOuNumericas(l, kTagResto, CamposTotal, MarcaTotal);
    LeResto(l);
}

void TfoCfgRelat::LerConfigCamposNum(LeitorRelatorio& l) {
    if (l.Texto() != kTagConfigNum)
        return; // an older file: the number format keeps its defaults
    TfConfigCampoNumerico& dialogo = ConfigCampoNumerico();
    // The thousands-separator flag comes first, then the number of decimal places.
    l.Flag(dialogo.ui->checkSeparadorMilhar);
    dialogo.ui->sedCasaDecimal->setText(QString::number(l.Inteiro()));
    // Pairs of lines, a field name and then its mark, run until the file ends or a name is empty.
    // A mark of "1" checks the field in the dialog. The lists are appended to, not cleared, here.
    while (!l.Fim()) {
        const QString campo = l.Texto();
        if (campo.isEmpty())
            break;
        const QString marca = l.Texto();
        CamposConfigNum << campo;
        MarcaConfigNum << marca;
        dialogo.Lista()->addItem(campo, marca == QLatin1String("1"));
    }
}

void TfoCfgRelat::LeArquivoRelatorio() {
    TArquivoConsulta arquivo;
    arquivo.AbrirArquivoLer(NomeArquivoConsulta);
    setWindowTitle(TituloAssistenteRelatorios());
    // While the flag is set, checkUsarGrupo1Click returns at once, so the defaults do not hold a
    // group column out of print.
    AgrupamentoIndisponivel = true;
    LimpaCampos();
    AgrupamentoIndisponivel = false;
    LeitorRelatorio l(arquivo);
    // These calls must follow the order in which SalvarInformacoesRelatorio writes the sections.
    // LerTitulos runs between the header and the columns.
    LerCabecalho(l);
    LerTitulos();
    LerDados(l);
    LerRodape(l);
    LerAgrupamento(l);
    LerDadosAvancados(arquivo);
    LerPagina(l);
    LerConfigCamposNum(l);
    arquivo.FecharArquivo();
}

void TfoCfgRelat::SalvaRelatorio(bool Como) {
    // The first half of the file comes from the query assistant's InformacoesConsulta, so saving
    // cannot go on without it.
    if (!foRel)
        throw kovrel::Exception(QStringLiteral("O assistente de consultas não está aberto."));
    TComandoSalvar comando;
    comando.SemprePergunta = Como;
    comando.TituloDialogo = Como ? QStringLiteral("  Salvar como") : QStringLiteral("  Salvar");
    comando.Filtro = Como ? QStringLiteral("Arquivos de Consulta - *.sql")
                          : QStringLiteral("Arquivos de Relatório - *.sql");
    comando.ExtensaoPadrao = QStringLiteral("sql");
    comando.TituloConfirma = QStringLiteral("Confirmação");
    comando.NumeroConfirma = 17;
    comando.TituloMensagem = QStringLiteral("FenkWin");
    // Save-as uses message 8 for both the named and the saved message. Plain save uses 3.
    comando.NumeroMensagemNomeado = comando.NumeroMensagemSalvo = Como ? 8 : 3;
    TfoRel* assistente = foRel;
    setWindowTitle(TituloAssistenteRelatorios());
    // The query half is written first, then the report half through SalvarInformacoesRelatorio.
    // The last callback refreshes both windows' captions after the save.
    SalvaArquivoConsulta(
        comando, objectName(), assistente->InformacoesConsulta(),
        [this](TArquivoConsulta& Arquivo) { SalvarInformacoesRelatorio(Arquivo); },
        [this, assistente] {
            assistente->setWindowTitle(TituloAssistenteConsultas());
            setWindowTitle(TituloAssistenteRelatorios());
        });
}

void TfoCfgRelat::Salvar1Click() {
    SalvaRelatorio(false);
}

void TfoCfgRelat::SalvarComo1Click() {
    SalvaRelatorio(true);
}
