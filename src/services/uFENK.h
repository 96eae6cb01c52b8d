#pragma once

#include "host/hostobjects.h"
#include "services/estadoerp.h"
#include "services/uConfigCampo.h"
#include "services/uConfigSistema.h"
#include "services/uFormBase.h"
#include "ui/dbgrid.h"

#include <QString>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class TCampoLong;
namespace kovrel::ui {
class TDateEdit;
}

namespace kovrel::db {
class Params;
}

// The ERP's main form as the module sees it: the services the screens
// call on it. The main program makes it; the module never does.
class TfFENK : public TFormBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uFENK")
public:
    explicit TfFENK(QWidget* parent = nullptr);
    ~TfFENK() override;

    // One entry in the action log (REGISTRA_LOG of dmGeral) inside the
    // shared transaction. When the call fails, a transaction it started
    // itself is rolled back before the error propagates, so nothing of it
    // is left for a later commit.
    void RegistraAcao(int CodUsuario, const QString& Acao);

    // Grid layouts (uFENKGrade.cpp): rebuilds the grid's columns from the
    // current user's layout rows of NomeTabela in ConfigTabelas, through
    // the grid-layout query qListaCampos of dmGeralSQL. Database errors of
    // that query propagate; a column whose row cannot be read goes to
    // TrataErro and the rebuild goes on.
    void ConfiguraGrid(kovrel::ui::TDBGrid3D& Grade, const QString& NomeTabela);
    // Applies each column's layout (called by ConfiguraGrid).
    void AplicaFormatoColunas(kovrel::ui::TDBGrid3D& Grade, const QString& NomeTabela);
    // Reads the layout row of NomeCampo (the current row when none
    // matches) into ConfigCampo; on a failure ConfigCampo keeps what it
    // held.
    void LeConfigCampo(const QString& NomeTabela, const QString& NomeCampo);
    TConfigCampo ConfigCampo;

    // The statement of the search screen of entity type Tipo (1 to 20;
    // other types leave SQL unchanged). Parameters :xCodEmpresa, :xLimInf
    // and :xLimSup are the caller's; a value the statement asks the user
    // for (the order code of type 8) goes into Valores, for the caller to
    // copy into its query (Params::assignValues).
    void SQLPesquisa(QString& SQL, int Tipo, kovrel::db::Params* Valores = nullptr);
    // Cell painting of the search grid's purchase-order list.
    void DesenhaCelulaOC(kovrel::ui::TDBGrid3D::CellPaint& Celula);
    // Record filter: the field chosen in cbCampoPesquisa contains the text
    // of edPesquisa, ignoring case.
    bool FiltroContem(const kovrel::db::Dataset& DataSet);

    // The search screen's components that these services read.
    kovrel::ui::TDBGrid3D* dbgPesquisa = nullptr;
    QComboBox* cbCampoPesquisa = nullptr; // field name for FiltroContem
    QLineEdit* edPesquisa = nullptr;      // text for FiltroContem
    // 1 = the purchase-order search asks for an order code first.
    int TagPesquisa = 0;
    QAction* mnuSomenteOCsAbertas = nullptr; // only open purchase-order lines
    QAction* mnuIncluirInativos = nullptr;   // no status filter in the searches
    // The two variants of the sales-order search (type 7).
    QAction* mnuPesquisaPorItem = nullptr;
    QAction* mnuPedidosPendentes = nullptr;
    // The search list's sort field and period (the purchase-order list
    // reads them).
    QComboBox* cbOrdenacao = nullptr;
    kovrel::ui::TDateEdit* dePeriodoInicial = nullptr;
    kovrel::ui::TDateEdit* dePeriodoFinal = nullptr;

private:
    void CriaComponentesPesquisa();
    QString SQLPesquisaOC(kovrel::db::Params* Valores);
    QString SQLPesquisaOCSemSomas() const;
    void DesenhoGradeOC(bool Cores);

    std::vector<TRegistro> ListaCampos_;
};
