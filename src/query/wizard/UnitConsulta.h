#pragma once

#include "db/query.h"
#include "query/file/informacoesconsulta.h"
#include "query/model/definicao.h"
#include "query/model/registros.h"
#include "query/wizard/entradafiltro.h"
#include "ui/form.h"

#include <QList>
#include <QStringList>
#include <array>
#include <memory>

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;

namespace Ui {
class TfoRel;
}

// The query wizard (" FENKWin - Assistente de Consultas"): the pages
// "Colunas", "Filtro", "Relacionamento", "Classificado por" and
// "Totalizado por" edit the query that the generator reads from its
// lists, memos and boxes and from the assistant's lists (ListaCampo, ...);
// "Avançar >>" checks it and hands the statement to the result window.
//
// Every page has a table list, a column list of that table and their
// descriptions. The lists come from the data dictionary: while they fill,
// pending window messages are processed, and the user's input to the
// wizard waits until the lists are complete.
class TfoRel : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "UnitConsulta")
public:
    explicit TfoRel(QWidget* parent = nullptr);
    ~TfoRel() override;

    // The controls, by their design names.
    Ui::TfoRel& ui() const { return *ui_; }
    QMenuBar* MainMenu1 = nullptr;
    QAction* Novo1 = nullptr;       // "&Nova"
    QAction* Abrir1 = nullptr;      // "&Abrir..."
    QAction* Salvar1 = nullptr;     // "&Salvar"
    QAction* Salvarcomo1 = nullptr; // "Salvar &como..."
    QAction* Fechar1 = nullptr;     // "&Fechar"
    QAction* air1 = nullptr;        // hidden: closes as "&Fechar"
    QMenu* pmCampos = nullptr;      // popup of the used-columns and titles lists
    QAction* miInseriremClassificadoPor = nullptr;
    QAction* miInseriremTotalizarPor = nullptr;

    // The views the user may see in the company, one per row; open from
    // an activation on (the expression builders list them too).
    kovrel::db::Query qtabelas;

    // The query as the generator reads it from the controls.
    TDefinicaoConsulta Definicao() const;

    // Life cycle.
    void FormActivate();
    void LimpaCampos();
    void Novo1Click();
    void SpeedButton1Click();
    void sbNovoClick();
    void Fechar1Click();
    void air1Click();
    void sbFecharClick();
    void tnFichasClick();
    void BitBtn5Click();

    // Tables, columns and descriptions.
    void MostraTabelas();
    void SelecionaTabela();
    void MostraCampos();
    QString DescricaoTabela(const QString& Tabela);
    QString DescricaoCampo(const QString& Tabela, const QString& Campo);
    void VerificaRepetidoCampos();
    void VerificaRepetidoFiltro();
    void VerificaRepetidoFiltro2();
    void VerificaRepetidoRelacionamentoEsq();
    void VerificaRepetidoRelacionamentoDir();
    void VerificaRepetidoClassificado();
    void VerificaRepetidoAgrupado();

    // "Colunas".
    void btIncluirCamposClick();
    void SpeedButton3Click(); // double click on an available column
    void btIncluirTodosCamposClick();
    void btExcluirCamposClick();
    void SpeedButton6Click(); // remove all
    void btSetaCimaCamposClick();
    void btSetaBaixoCamposClick();
    void edTituloChange();
    void btAvancadoCamposClick();

    // "Filtro".
    void cbClausulaFiltroChange();
    void rbValorAbsolutoClick();
    void rbCampoTabelaClick();
    void rbVazioClick();
    void edvalorExit();
    void edValorInferiorExit();
    void edValorSuperiorExit();
    void lbCampoFiltroClick();
    void btnInserirFiltroClick();
    void btnFiltroAvancadoClick();
    void btnFiltroOpEClick();
    void btnFiltroOpOuClick();
    void btnFiltroOpNaoClick();
    void btnFiltroParEsqClick();
    void btnFiltroParDirClick();
    void btFiltroLimparClick();

    // "Relacionamento".
    void btDefRelAutoClick();
    void btDefRelacClick();
    void lbRelacionamentosClick();
    void btRelExcluirClick();
    void btRelLimparClick();
    void lbTabelaRelEsqClick();
    void lbCampoRelEsqClick();
    void cbTabelaRelDirClick();
    void lbCampoRelDirClick();

    // "Classificado por".
    void cbTabelaClassifClick();
    void lbCamposClassifClick();
    void btClassIncluirClick();
    void btClassIncluirTodosClick();
    void lbClassificadosClick();
    void btClassSetaCimaClick();
    void btClassSetaBaixoClick();
    void btClassExcluirClick();
    void btClassExcluirTodosClick();
    void miInseriremClassificadoPorClick();

    // "Totalizado por".
    void cbTabelaTotChange();
    void lbCamposTotClick();
    void btTotIncluirClick();
    void btTotIncluirTodosClick();
    void lbTotalizadosClick();
    void btTotExcluirClick();
    void btTotExcluirTodosClick();
    void btAgrupadoClick();
    void btTotAvancadoClick();
    void btTotLimparClick();
    void miInseriremTotalizarPorClick();

    // The definition file (UnitConsultaArquivo.cpp): the query half as the
    // wizard holds it and back, "&Abrir...", "&Salvar", "Salvar &como...".
    TInformacoesConsulta InformacoesConsulta() const;
    void MostraInformacoes(const TInformacoesConsulta& Info);
    void Abrir1Click();
    void Salvar1Click();
    void Salvarcomo1Click();

    // Closing frees the query's lists, whichever way the wizard closes.
    void done(int result) override;

protected:
    // Showing the wizard starts a new query.
    void formShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The seven column lists and what each one belongs to.
    enum Lista { Campos, Filtro, Filtro2, RelEsq, RelDir, Classif, Tot, NumListas };
    // The statement variants of the column lists.
    enum class Variante { Colunas, Comum, SemBrancoFinal };
    struct ListaDeCampos {
        QWidget* Tabela;            // list or combo of tables
        QWidget* Campos;            // list or combo of columns
        QPlainTextEdit* DescTabela; // descriptions under them
        QPlainTextEdit* DescCampo;
        Variante Tipo;
        QList<TReg>* Escolhidos; // columns already chosen, left out; or null
        void (TfoRel::*VerificaRepetido)();
    };
    class Preenchimento;

    void FormCreate();
    void FormClose();
    void CriaMenus();
    void LigaEventos();
    void LigaColunas();
    void LigaFiltro();
    void LigaRelacionamento();
    void LigaClassificadoTotalizado();

    QString TabelaDe(Lista lista) const;
    QString CampoDe(Lista lista) const;
    QStringList BuscaListaCampos(Variante Tipo, const QString& Tabela);
    void MostraCampos(Lista lista);
    // A table was chosen on a page: its description and its columns.
    void TabelaEscolhida(Lista lista);
    // A column was chosen: its description.
    void CampoEscolhido(Lista lista);
    QString TituloCampo(const QString& Tabela, const QString& Campo);
    QString TipoDoCampo(const QString& Tabela, const QString& Campo) const;
    // Pending window messages during a fill; the user's input waits.
    void ProcessaMensagens();

    // "Colunas".
    void IncluiCampos(bool Todos);
    void UtilizadoEscolhido(int Linha);
    void MoveUtilizado(int Passo);
    // "Filtro".
    TOpcaoFiltro OpcaoFiltro() const;
    void ReageFiltro(TGatilhoFiltro Gatilho);
    void MostraEntrada(TEntradaFiltro Entrada);
    void AvisaFiltro(int Numero);
    bool ValorSaiValido(QWidget* Edit, bool LimiteSuperior);
    void InsereNoFiltro(const QString& Texto);
    // "Relacionamento".
    // False when the join is there already (the message is shown).
    bool AcrescentaRelacionamento(const QString& Texto, int MensagemRepetido);
    void DepoisDoRelacionamento();
    void AtualizaManual();
    // "Classificado por" and "Totalizado por" share these.
    void IncluiOrdenados(Lista lista, bool Todos);
    void InsereDoUtilizado(Lista lista, const std::array<int, 3>& Mensagens);
    void ExcluiOrdenado(Lista lista);
    void ExcluiTodosOrdenados(Lista lista, const QString& TituloConfirma);
    void AtualizaBotoes();

    // Avançar: runs the statement of a query that passed the checks.
    void Executa(const TDefinicaoConsulta& Definicao);
    void MostraPagina(int Pagina, QWidget* Foco);
    void InsereNoMemo(QPlainTextEdit* Memo, const QString& Texto);
    void DicaDaLista(QListWidget* Lista, const QPoint& Posicao);

    std::unique_ptr<Ui::TfoRel> ui_;
    std::array<ListaDeCampos, NumListas> listas_{};
    QList<QListWidget*> listasComDica_;
    QStringList dicas_;
    bool agrupadoData_ = false; // a date group exists
    int preenchendo_ = 0;
    bool verificandoSaida_ = false;
};

// The wizard of the running call of AssistenteConsulta; null otherwise.
extern TfoRel* foRel;
