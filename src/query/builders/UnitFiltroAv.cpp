/*
 * The filter builder: TFoCondicaoAv gets ListaClausulaAv as its result text and receives the
 * controls through LigaCondicao, with MostraCampos as the column refill on a table change. Only
 * the column button is wired here; it shows message 1 when no column is chosen, and otherwise
 * inserts table.column at the caret.
 */
#include "query/builders/UnitFiltroAv.h"

#include "ui_UnitFiltroAv.h"

#include <QPushButton>

namespace {

QString ListaClausulaAv; // the result: it outlives the dialog

} // namespace

TFoFiltroAv::TFoFiltroAv(QWidget* parent)
    : TFoCondicaoAv(QStringLiteral("foFiltroAv"), ListaClausulaAv, 2, parent),
      ui_(new Ui::TFoFiltroAv) {
    Ui::TFoFiltroAv& u = *ui_;
    u.setupUi(this);
    connectHandler(u.btInserirCampo, &QPushButton::clicked, [this] { btInserirCampoClick(); });
    LigaCondicao({u.cbClausula, u.cbOperador, u.edValor, u.cbTabela, u.cbCampo, u.mmExpressao,
                  u.mmDescTabela, u.mmDescCampo, u.btInserirClausula, u.btInserirOperador,
                  u.btInserirValor, u.btParEsq, u.btParDir, u.btOk, u.btCancelar, u.btLimpar},
                 [this] { MostraCampos(); });
}

TFoFiltroAv::~TFoFiltroAv() = default;

void TFoFiltroAv::MostraCampos() {
    MostraCamposCondicao();
}

void TFoFiltroAv::btInserirCampoClick() {
    InsereCampo(ui_->cbTabela, ui_->cbCampo, 1);
}

int UnitFiltroAv::FuncaoAvancada(kovrel::ui::TDBGrid3D* Grade) {
    return MostraConstrutorAvancado<TFoFiltroAv>(QStringLiteral("foFiltroAv"), Grade);
}

void BuscaListaClausulaAvancado(QString& Lista) {
    // Empty after Cancelar and before any run.
    Lista = ListaClausulaAv;
}
