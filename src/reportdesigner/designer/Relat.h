#pragma once

#include "reportdesigner/model/globaisrelatorio.h"
#include "ui/form.h"

#include <QSet>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

class EscritorRelatorio;
class LeitorRelatorio;
class QAction;
class QCheckBox;
class TArquivoConsulta;
class QLineEdit;
struct ControlesGrupo;
class QMenuBar;
class QWidget;

namespace Ui {
class TfoCfgRelat;
}
namespace kovrel::db {
class Dataset;
class Field;
} // namespace kovrel::db
namespace kovrel::ui {
class CheckListBox;
class TDBGrid3D;
} // namespace kovrel::ui
namespace kovrel::report {
class Band;
}
class TfoQR;

// The report designer (" FENKWin - Assistente de Relatórios"): turns the
// query assistant's result into a report. Every setting is the state of
// one of its controls; the builder reads them. Made once per call of
// AssistenteConsulta and kept between its shows.
class TfoCfgRelat : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "Relat")
public:
    explicit TfoCfgRelat(QWidget* parent = nullptr);
    ~TfoCfgRelat() override;

    // The controls, by their names.
    std::unique_ptr<Ui::TfoCfgRelat> ui;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Salvar1 = nullptr;
    QAction* SalvarComo1 = nullptr;
    QAction* ConfigurarPagina1 = nullptr;
    QAction* VisualizarImpressao1 = nullptr;
    QAction* Imprimir1 = nullptr;
    QAction* Fechar1 = nullptr;

    // The entry: with a dataset, the fixed-style report of the caller's
    // grid is previewed at once; without, the designer is shown over a
    // copy of the assistant's query.
    void AssistenteRelatorio(kovrel::ui::TDBGrid3D* Grade, kovrel::db::Dataset* DataSet,
                             const QStringList& Configuracao, const QStringList& Parametros);

    void FormShow();
    // The defaults of a new report.
    void LimpaCampos();
    // Before a refill from the in-memory copy.
    void LimpaCamposEspecial();
    void MostraDadosLarguras();
    void MostraDadosAgrupados();
    void AtualizarCamposChecked();
    void LerTitulos();
    // Fill the check lists of the sub-total, total and number-format dialogs.
    void MostraDadosSubTotal();
    void MostraDadosTotal();
    void MostraDadosConfigNum();

    // The in-memory copy of the settings kept between visits.
    void AtualizoListaRelatorio();
    void LerListaRelatorio();
    void LerCamposRelatorioAv();

    // The report half of the definition file: written after the query
    // half; read, section by section, from a file open for reading.
    void SalvarInformacoesRelatorio(TArquivoConsulta& Arquivo);
    void LerCabecalho(LeitorRelatorio& Arquivo);
    void LerDados(LeitorRelatorio& Arquivo);
    void LerRodape(LeitorRelatorio& Arquivo);
    void LerAgrupamento(LeitorRelatorio& Arquivo);
    // Reads the file again from its first line, up to and including
    // the "<PAGINARELATORIO>" line.
    void LerDadosAvancados(TArquivoConsulta& Arquivo);
    void LerPagina(LeitorRelatorio& Arquivo);
    void LerConfigCamposNum(LeitorRelatorio& Arquivo);

    // The width rule with the report's current title and data fonts.
    int MedeLargura(const kovrel::db::Field& Campo, const QString& Titulo) const;

    // The report builder: the settings become a report on the template
    // form (refusals set MontagemCancelada); DesmontaRelatorio takes the
    // per-column controls down again.
    void MontaRelatorio();
    void DesmontaRelatorio();
    // The fixed-style report of a caller's grid on the template form:
    // every column, the caller's title and header text, an optional group
    // band and one level of sums. SomaSubTotalPronto runs after each
    // detail, ZeraSubTotalPronto before each print run.
    void MontaRelatorioPronto();
    void SomaSubTotalPronto();
    void ZeraSubTotalPronto();
    // The level-1 group's controls in the order of its lines.
    ControlesGrupo ControlesGrupo1() const;

    // Handlers.
    void btOKCfgPagClick();
    void Imprimir1Click();
    void SpeedButton3Click();
    void sbFecharClick();
    void Fechar1Click();
    void btVoltarClick();
    void cbTamPagChange();
    void cbOrientacaoChange();
    void ConfigurarPagina1Click();
    void Salvar1Click();
    void SalvarComo1Click();
    void cbAgrupGrupo1Change();
    void checkUsarGrupo1Click();
    void checkParcialAgrupGrupo1Click();
    void lbCamposClick(int Indice);
    void lbCamposClickCheck(int Indice);
    void edTitColLargChange();
    void edTitColLargExit();
    void edTextoCabecalhoChange();
    void edLogoExit();
    void btProcurarLogoClick();
    void btCamposSubTotalClick();
    void btCamposTotalClick();
    void btConfigNumClick();
    void btAvancadoClick();
    // "Padrão" of each area; each asks first.
    void btPadraoCabClick();
    void btPadraoColClick();
    void btPadraoDadosClick();
    void btPadraoRodapeClick();
    void btPadraoCabGrupo1Click();
    void btPadraoRodaGrupo1Click();
    void btPadraoPaginaClick();
    void btPadraoSumarioClick();
    // "Fonte..." on its target; "Cor de Fundo..." on its targets.
    void EscolheFonte(const QList<QWidget*>& Alvos);
    void EscolheCor(const QList<QWidget*>& Alvos, kovrel::report::Band* TfoQR::*Faixa = nullptr);

protected:
    void formShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The sections of the report half, shared by the file and the
    // in-memory copy; Copia marks the copy's differences.
    void SalvarCabecalho(EscritorRelatorio& E);
    void SalvarDados(EscritorRelatorio& E);
    void SalvarRodape(EscritorRelatorio& E);
    // The sections with a list of pairs take the writer of the pairs: the
    // file's from the lists, the copy's from the dialogs' check lists.
    void SalvarAgrupamento(EscritorRelatorio& E,
                           const std::function<void(EscritorRelatorio&)>& Pares);
    void SalvarAgrupamentoAvancado(EscritorRelatorio& E);
    void SalvarPagina(EscritorRelatorio& E, const std::function<void(EscritorRelatorio&)>& Pares);
    void SalvarConfigCamposNum(EscritorRelatorio& E);
    void LeCabecalho(LeitorRelatorio& L, bool Copia);
    void LeColunas(LeitorRelatorio& L, bool Copia);
    void LeDados(LeitorRelatorio& L);
    void LeRodape(LeitorRelatorio& L);
    // Lines 2 to 30 of the level-1 section; returns the combo index read.
    int LeAgrupamento(LeitorRelatorio& L);
    void LePagina(LeitorRelatorio& L);
    void LeResto(LeitorRelatorio& L);
    // The named-file road of the show.
    void LeArquivoRelatorio();
    // A grid column as a new report takes it: name, "1" and measured width.
    void AcrescentaColunaDaGrade(int Coluna);
    // The designer's save commands.
    void SalvaRelatorio(bool Como);
    // The five footer items: the box that shows each and its text.
    QList<std::pair<QCheckBox*, QLineEdit*>> ItensRodape() const;
    void CriaMenus();
    void LigaEventos();
    void MedeLarguras();
    // The width rule on a column of the grid, with the number format the
    // build gives its field.
    int LarguraDaColuna(int Coluna) const;
    // That format's mask: the field checked in the number-format dialog;
    // empty otherwise.
    QString MascaraDaColuna(const QString& Campo) const;
    // After the number-format dialog: the widths the designer measured
    // (not typed, not read) are measured again with their format.
    void RemedeLargurasMedidas();
    // The fields whose width entry is the designer's own measure.
    QSet<QString> LargurasMedidas_;
    // The error that ended the last show (a definition file that cannot be
    // read), for the entry to hand to its caller.
    std::exception_ptr ErroDaExibicao_;
    // Holding a group column out of the printed columns and giving it back.
    void RetiraColuna(const QString& Nome);
    void DevolveColuna(const QString& Nome, bool MarcaNaLista);
    QString ItemGrupo1(int Indice) const;
    QString ItemGrupo2(int Indice) const;
    bool Grupo2EmUso() const;
    bool Grupo2Coluna(const QString& Nome) const;
    bool Grupo1Coluna(const QString& Nome) const;
    void CarregaLogo(const QString& Arquivo);
    void CarregaLogoEmpresa();
    bool ConfirmaPadrao(const QString& Pergunta, int Numero);
    // Empties the check lists of the sub-total and total dialogs.
    void LimpaCheckListsTotais();
    void AplicaParcial();
};

extern TfoCfgRelat* foCfgRelat;

// Whatever way a build, preview or print ends, the next build starts from
// the bare template.
class DesmontagemRelatorio {
public:
    explicit DesmontagemRelatorio(TfoCfgRelat& Designer) : designer_(Designer) {}
    ~DesmontagemRelatorio() { designer_.DesmontaRelatorio(); }
    DesmontagemRelatorio(const DesmontagemRelatorio&) = delete;
    DesmontagemRelatorio& operator=(const DesmontagemRelatorio&) = delete;

private:
    TfoCfgRelat& designer_;
};

// The designer's caption: " FENKWin - Assistente de Relatórios", followed
// by " - " and the file name when a definition file is named.
QString TituloAssistenteRelatorios();
