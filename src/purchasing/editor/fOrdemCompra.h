#pragma once

#include "purchasing/editor/lines/itemretiradooc.h"
#include "purchasing/editor/save/gravacaoordemcompra.h"
#include "ui/form.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class TEditorLinhas;
struct TOrdemDasLinhas;
class QMenu;
class QMenuBar;
struct TOrdemCompra;
namespace Ui {
class TfOrdemCompra;
}
namespace kovrel::db {
class Query;
class StoredProc;
class Table;
} // namespace kovrel::db

// " FENKWin - Ordem de Compras": one purchase order at a time out of the
// ERP's order list (dmDados->OrdemCompra). The header is kept in a
// TOrdemCompra, the lines in the local table TabelaTemporariaOC.
//
// Modes: "A" an existing order (browsing, or changing under its edit
// lock), "I" a new order, "G" a new order from the requirements list, "C"
// a new order from a quotation. The caller sets Modo (and for "G" the
// project cost centre) and calls MostraOrdem.
class TfOrdemCompra : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uOrdemCompra")
public:
    explicit TfOrdemCompra(QWidget* parent = nullptr);
    ~TfOrdemCompra() override;

    // The host's menu entry whose level rules this screen (1 read-only).
    static constexpr char kItemMenu[] = "mnuOrdemCompra";

    Ui::TfOrdemCompra& ui() const { return *ui_; }

    // Makes the line table and shows the editor modally; the modal result.
    int MostraOrdem();
    void AtribuiOrdemCompra(const QString& Numero);

    // ---- Editor core: list, load, new, change, delete, copy, close ----
    void FormActivate();
    void CriaOrdemCompra();
    // True when C_ACHAORDEMCOMPRACODIGO finds NumeroOC; its outputs stay
    // in spAchaOrdemCompra for AtualizaCamposOrdemCompra.
    bool AchaOrdemCompraCodigo();
    void AtualizaCamposOrdemCompra();
    // CAD_ACHAPESSOACODIGO; its outputs stay in spAchaPessoa.
    bool AchaPessoaCodigo(int Codigo);
    void LimpaCampos();
    void NovaOrdemCompra();
    // Leaving the order shown: "Deseja salvar as alterações?" (Pergunta)
    // and, for changed instalments not saved, the warning Aviso. False:
    // the order stays (cancelled, or its save refused).
    bool DestroiOrdemCompra(int Pergunta = 55, int Aviso = 56);
    void TestaNavegador();
    void AtribuiReadOnly(bool Valor);
    void ArmazenaCondPgto();
    void LimpaTabelaTempCondEsp();
    void CarregaTempDetalhes();
    void LimpaTempDetalhes();
    // The stored lines into the line table (GeraTabelaTemp) with the
    // grid's updates suspended.
    void ListaItensdaOrdemCompra();

    void sbNovoClick();
    void sbAlterarClick();
    void spExcluirClick();
    void CopiarClick();
    void PrimeiraClick();
    void AnteriorClick();
    void ProximaClick();
    void UltimaClick();
    void cbOdemCompraAbertaClick();
    void AssistenteClick();

    // Releases the edit lock of the order shown, when this editor holds
    // one (the end of an edit: saved, discarded, closed).
    void LiberaBloqueio();
    bool BloqueioTomado() const { return !Bloqueado_.isEmpty(); }

    // The state.
    QString Modo = QStringLiteral("A");
    QString NumeroOC = QStringLiteral("0");
    bool SomenteLeitura = false;
    bool Alterado = false;
    bool ItensAlterados = false;
    bool CondEspAlterada = false;
    bool EdicaoEmCurso = false;
    bool Copiando = false;
    QString AutorizadoPorGuardado;
    double TotalFaturarOriginal = 0.0;
    int CodCondPgtoOriginal = 0;
    double UltimoTotal = 0.0;
    int CodCotacao = 0;
    QList<TItemRetiradoDaOC> ItensRetirados;
    // Mode "G": the project cost centre handed over by the requirements
    // list (internal code and code used).
    int CodCCProjetosProgramacao = 0;
    QString CodUsadoCCProjetosProgramacao;
    // Mode "C": what the quotation screen hands over.
    int CodCotacaoOrigem = 0;
    int CodFornecedorCotacao = 0;
    int CodCCProjetosCotacao = 0;
    QString CodUsadoCCProjetosCotacao;
    // Controls being filled by the program: change handlers do nothing.
    bool Carregando() const { return isLoading(); }

    // The order shown (from CriaOrdemCompra to the next
    // DestroiOrdemCompra); null in between.
    TOrdemCompra* OrdemCompra = nullptr;

    // Components of the editor.
    kovrel::db::Table* TabelaTemporariaOC = nullptr;
    kovrel::db::Table* tOC = nullptr;
    kovrel::db::StoredProc* spAchaOrdemCompra = nullptr;
    kovrel::db::StoredProc* spAchaPessoa = nullptr;
    kovrel::db::StoredProc* CAD_INSPECAOOC = nullptr;
    kovrel::db::StoredProc* CAD_ACHAUSUARIONOME = nullptr;

    // Tool bar menu and popups.
    QMenuBar* mmOrdemCompra = nullptr;
    QAction *miNovo = nullptr, *miAlterar = nullptr, *miSalvar = nullptr, *miExcluir = nullptr,
            *miCopiar = nullptr, *miImprimir = nullptr, *miAssistente = nullptr;
    QAction *miPrimeira = nullptr, *miAnterior = nullptr, *miProxima = nullptr, *miUltima = nullptr,
            *miFechar = nullptr;
    QMenu* pmObs = nullptr;
    QAction *miImportarRTF = nullptr, *miSalvarRTF = nullptr;
    QMenu* pmItens = nullptr;
    QAction *Incluir1 = nullptr, *Incluirservio1 = nullptr, *miObsItem = nullptr,
            *miConciliacao = nullptr, *miBaixaItem = nullptr, *Excluir2 = nullptr;

    // ---- Header fields, totals, authorisation ----
    // Alterado and "&Salvar" unless the order is consulted; Modificado
    // also stays silent while Carregando.
    void Modificado();
    void Altera();
    // Takes the authorisation away (not while Carregando). A delivery date
    // changed in the grid keeps it through the lines' own rule.
    void RetiraAutorizado();
    void CalculaTotal();
    void CalculaTotalFaturado();
    bool PodeAutorizarOC();
    void ListaContatosFornecedores();
    void ListaContatosTransportadoras();
    // The control's value into the field its Tag names, then Modificado.
    void AtualizaValorObjetoCompra(QWidget* Controle);
    bool PrazoVencido(const QDate& Data) const;
    bool UltimaCotacaoMoeda();
    // Every money value of the lines from MoedaAnterior into the order's
    // currency; both totals.
    void ConverteMoedaItens(int MoedaAnterior);
    void UsuarioEscolhido(bool Solicitante);
    void deDataChange();
    void dePrazoFinanceiroChange();
    void dePrazoDesejadoChange();
    void dePrazoFinanceiroExit();
    void edEncaminhadoChange();
    void mObsChange();
    void DBLCBStatusOCClick();
    void edCentroCustosChange();
    void btPesqFornecClick();
    void edFornecChange();
    void btPesqTranspClick();
    void edTranspChange();
    void lbContatosClick();
    void lbContatosTransportadoraClick();
    void rbCondicaoClick(bool Normal);
    void cbCondPgtoClick();
    void checkNaoGerarFinanceiroClick();
    void btPesqCondEspClick();
    void cbMoedaClick();
    void btSelecionaCCContaClick();
    void btSelecionaCCProjetoClick();
    void edCCContaExit();
    void edCCProjetoExit();
    void edCCProjetoKeyUp();
    void btAutorizarClick();

private:
    void LigaCabecalho();
    // Question 53 answered: the lines the new supplier does not supply go.
    void RetiraItensNaoFornecidos();
    bool CamposPadraoDefinidos() const;
    void CarregaPadroesFornecedor();
    bool ContatoAlteravel() const;
    void AplicaCondicao(bool Normal);
    // Focus leaving the header's edits and lookups.
    class FiltroCabecalho : public QObject {
    public:
        explicit FiltroCabecalho(TfOrdemCompra& E) : QObject(&E), Editor(E) {}
        bool eventFilter(QObject* Objeto, QEvent* Evento) override;
        TfOrdemCompra& Editor;
    };
    FiltroCabecalho* filtroCabecalho_ = nullptr;
    // The cost-centre texts last checked: leaving an edit checks it only
    // when it changed since.
    QString CCContaVerificado_, CCProjetoVerificado_;

public:
    // ---- Lines ----
    void GeraTabelaTemp();
    void AtualizaTabelaTemp();
    // Binds the line grid and its popup (the constructor, once).
    void LigaLinhas();
    // The line editor over DBGItens.
    TEditorLinhas& EditorLinhas() const;
    // What the line dialogs and new lines take from the order shown.
    TOrdemDasLinhas OrdemDasLinhas() const;
    void pmItensPopup();
    void Incluir1Click();
    void Incluirservio1Click();
    void ObservacaoItem();
    void AbreConciliacao();
    void miBaixaItemClick();
    void Excluir2Click();
    void DBGItensDblClick();
    void DBGItensEditButtonClick();
    // Codes of the lines closed by hand ("Baixar este Item") since the
    // order was loaded: the save writes their log entries with the order
    // (GravaBaixasManuais, purchasing/editor/lines/acoeslinhas.h).
    QStringList BaixasManuais;
    class TLinhasDoEditor;
    TLinhasDoEditor* Linhas_ = nullptr; // a child of the form

    // ---- Save ----
    // Messages 9 and 10, then SalvaOrdemCompra; true when the order was
    // stored (it is then shown read-only in mode "A").
    bool SalvamentoOrdemCompra();
    // The checks (messages 12 to 23), then the order written in one
    // transaction; a refusal or failure stores nothing and the edit goes
    // on (the edit lock kept).
    bool SalvaOrdemCompra();
    // Mode "G": the requirements marked in the requirements list, read at
    // the save; the list sets it when it opens the editor.
    std::function<QList<kovrel::purchasing::ProgramacaoMarcada>()> ProgramacoesMarcadas;
    // What other areas store with the order: inside the save's
    // transaction, after the order's rows and before the commit (a failure
    // rolls the whole save back), with NumeroOC the order's number; and
    // after the commit.
    QList<std::function<void()>> GravaComAOrdem;
    QList<std::function<void()>> AposGravarOrdem;

    // ---- Follow-up, inspection, printing ----
    // The "Follow Up" page's panels for the order shown (empty on any
    // other page).
    void CarregaFollowUp();
    // "Incluir": the entry typed in edtDescricao.
    void IncluiFollowUp();
    void AdicionaPainelFollowUp(const QString& Data, const QString& Usuario,
                                const QString& Descricao);
    void CarregaInspecao();
    // Empties the inspection page and drops the follow-ups typed on a new
    // order (the order's fields are cleared).
    void LimpaInspecao();
    // For the save, inside its transaction: the inspection shown
    // (CAD_INSPECAOOC with Operacao, 0 to store it) and the follow-ups
    // typed on the new order, under its number CodOC. Outside a
    // transaction SalvaInspecao stores in one of its own.
    void SalvaInspecao(int Operacao);
    void GravaFollowUpsPendentes(int CodOC);
    void sbImprimirClick();
    void ImprimeOC();
    void ImprimeFollowUp();
    // With BloqueiaOCNaoAutorizada 1, "&Imprimir" only for an authorised
    // order.
    void HabilitaImpressao();
    class TDiarioFollowUp* DiarioFollowUp();
    class TPaginaInspecao* PaginaInspecao();

private:
    // Makes the diary and the inspection page and wires the two pages
    // and the print enabling, once.
    void PreparaFollowUp();
    class TDiarioFollowUp* Diario_ = nullptr;         // owned by ScrollBox1
    class TPaginaInspecao* PaginaInspecao_ = nullptr; // owned by the form

public:
    // Closing (FormClose): refused while DestroiOrdemCompra refuses.
    void done(int result) override;

protected:
    void formShow() override;

private:
    void CriaMenus();
    void LigaEventos();
    // Runs a routine over the user's temporary delivery details of the order.
    void DetalhesTemporarios(const char* Rotina);
    // Enables the four commands of an order shown (buttons and menus).
    void HabilitaComandos(bool Novo, bool Excluir, bool Alterar, bool Copiar);
    void HabilitaSalvar(bool Valor);
    // The list moved: the order of its current row is shown.
    void MostraOrdemDaLista();
    void Navega(void (TfOrdemCompra::*Move)());
    void MovePrimeira();
    void MoveAnterior();
    void MoveProxima();
    void MoveUltima();
    // CAD_LOCKORDEMCOMPRA for "&Alterar" and "E&xcluir": true when taken;
    // the refusals show their messages (NumeroOcupado, NumeroInexistente).
    bool TomaBloqueio(int NumeroOcupado, int NumeroInexistente);
    // Reloads the order just locked and opens it for change.
    void AbreParaAlteracao(bool ComDetalhes);
    void DesfazProgramacaoProvisoria();
    bool ExigeAlteracao();
    // False: the close is refused.
    bool FormClose();
    double TotalFaturar() const;

    std::unique_ptr<Ui::TfOrdemCompra> ui_;
    std::unique_ptr<kovrel::db::Table> tabela_;
    std::unique_ptr<kovrel::db::Table> tOC_;
    std::unique_ptr<kovrel::db::StoredProc> procs_[4];
    QString Bloqueado_; // the order number whose edit lock this editor holds
    bool Ativado_ = false;
    bool Fechando_ = false;
};

// The open editor, or null.
extern TfOrdemCompra* fOrdemCompra;

// The main program's way in: the editor on the order list of the main
// form's search (mode "A"; "I" on an empty list), shown modally and freed
// when closed. Refused while an editor is open.
void AbreOrdemCompra();
