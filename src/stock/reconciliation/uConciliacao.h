#pragma once

#include "stock/actions/itemconciliacao.h"
#include "stock/prints/listasimpressao.h"
#include "ui/form.h"

#include <QString>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Ui {
class TfConciliacao;
}
namespace kovrel::db {
class Query;
}
namespace kovrel::ui {
class TDateEdit;
class TDBGrid3D;
class TNumEdit;
} // namespace kovrel::ui

// The reconciliation of one stock item of the current company (" FENKWin
// - Conciliação de Item de Estoque"): its summary, its pendencies per
// document, its pending purchases or production, and its entries and
// exits in a date window. Made once, then only hidden between uses.
class TfConciliacao : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uConciliacao")
public:
    explicit TfConciliacao(QWidget* parent = nullptr);
    ~TfConciliacao() override;

    // Gives the screen its item; the caller then shows it modally. An
    // omitted kind keeps the kind of the previous use; an omitted
    // programmed total or minimum stock leaves its box as it was.
    void RecebeItem(int CodFamilia, const QString& CodIE, const QString& Titulo,
                    std::optional<int> Comprado = std::nullopt,
                    std::optional<QString> ProgCompras = std::nullopt,
                    std::optional<int> QtdadeMinEstoque = std::nullopt);

    // The item shown.
    int CodFamilia() const { return CodFamilia_; }
    QString CodIE() const;
    int Comprado() const { return Comprado_; } // 1 bought, 0 produced
    bool SomenteConsulta() const { return SomenteConsulta_; }

    // The full refresh (also after every change of a pendency).
    void FormShow();
    void CarregaPendencias();
    void CarregaMovimentos();
    void CalculaTotais();
    void AtualizaNavegacao();

    void rbDataClick();
    void btAplicarClick();
    void dbgEntradasTitleClick(int Coluna);
    void dbgSaidasTitleClick(int Coluna);
    void sb_anteriorClick();
    void sb_proximoClick();
    // "&Conciliação Interna": the item's internal transfers.
    void cConciliacaoClick();
    // The prints: the reconciliation and average-cost reports (sibling
    // libraries) and the pendencies, entries, exits, purchases and
    // production lists (fixed-style report).
    void sbImprimirClick();
    void RelatriodeCustoMdioPermanente1Click();
    void Imprimir3Click();
    void Imprimir1Click();
    void Imprimir2Click();
    void Imprimir4Click();
    void Imprimir5Click();
    void ConfiguradordeGrid1Click(QObject* Sender);
    // The changing actions of the pendency popup, enabled by the current
    // pendency, the available quantity and the user's level.
    void popEmpenhoFaltantePopup();
    void miObsOCClick();
    // The screen's item as the actions on its pendencies see it.
    TItemConciliacao ItemDaTela();
    void FormClose();

    kovrel::ui::TDBGrid3D *dbgFaltante, *dbgCompras, *dbgProducao, *dbgEntradas, *dbgSaidas;
    // The print grids: the entries' and exits' columns, never shown.
    kovrel::ui::TDBGrid3D *DBGrid1, *DBGrid2;
    kovrel::ui::TNumEdit *eQtdade, *eFaltante, *eEmpenho, *eDisponivel, *eIndisponivel;
    kovrel::ui::TNumEdit *eCompras, *eProducao, *eQtdadeMinEstoque, *eProgCompras;
    QLineEdit* eUnidade;
    QLabel *pTitulo, *lCodIE, *lEmRegularizacao, *lAEstocar, *lCompras, *lProducao;
    QGroupBox *gbCompras, *gbProducao;
    kovrel::ui::TDateEdit *deLimInf, *deLimSup;
    QPushButton *btAplicar, *cConciliacao;
    QRadioButton *rbData, *rbPrazo;
    QCheckBox* cbDecrescente;
    QToolButton *sbImprimir, *sb_anterior, *sb_proximo, *sb_fechar;

    QMenu *popEmpenhoFaltante, *popEntradas, *popSaidas, *ppCompras, *ppProducao;
    QAction *AlterarQuantidadeEmpenhada1, *ExcluirEmpenhoFaltante1, *Imprimir3, *miDestinarMat;
    QAction *Imprimir1, *RelatriodeCustoMdioPermanente1, *miObsOC, *Grfico1, *Imprimir2;
    QAction *Grfico2, *Imprimir4, *Imprimir5;
    QAction *ConfiguradordeGrid1, *ConfiguradordeGrid2, *ConfiguradordeGrid3, *ConfiguradordeGrid4;

    // The last ordered column of each list, shared by every instance
    // (-1: none yet).
    static int ColunaOrdenadaEntradas;
    static int ColunaOrdenadaSaidas;

public slots:
    void done(int Resultado) override;

protected:
    void formShow() override;

private:
    void CriaColunas();
    void CriaMenus();
    void AplicaLayout(kovrel::ui::TDBGrid3D& Grade, const QString& NomeTabela);
    void AbreMovimentos(kovrel::db::Query& Consulta);
    void OrdenaPorTitulo(kovrel::ui::TDBGrid3D& Grade, kovrel::db::Query& Consulta,
                         int& ColunaOrdenada, int Coluna, const QString& Sql);
    void MostraItemDaLista();
    struct TDadosItem {
        QString Tipo;
        QString Descricao;
    };
    TDadosItem DadosDoItem() const;
    TItemImpressao ItemImpressao() const;
    void ImprimeMovimentos(bool Entradas);

    std::unique_ptr<Ui::TfConciliacao> ui_;
    int CodFamilia_ = 0;
    int Comprado_ = 0; // a new form starts with a produced item
    bool SomenteConsulta_ = true;
};

// The screen, made on first use (owned by the application).
TfConciliacao& Conciliacao();

// The menu entry of the main form whose level decides what the screen may
// change.
inline constexpr const char* kItemMenuConciliacao = "mnuConciliacaoEstoque";

// The main program's way in: the screen for the current row of the
// company's item list (opened first when closed), shown modally.
void AbreConciliacaoItemAtual();

// Frees the screen, its movement chart, the transfer dialog and the item
// search when they exist: their lists live in the data modules, so they
// go before them.
void LiberaConciliacao();
