/*
 * The group-condition builder: like the filter, it runs on TFoCondicaoAv, here with
 * ListaAgrupadoAv as its result, and it adds a function combo and the logical connector buttons.
 * Its only table and column combos are the function's, so the column refill on a table change is
 * MostraCamposFuncao.
 */
#include "query/builders/UnitTotAv.h"

#include "query/builders/avancado.h"
#include "ui_UnitTotAv.h"

#include <QComboBox>
#include <QPushButton>

namespace {

QString ListaAgrupadoAv; // the result: it outlives the dialog

} // namespace

TFoTotAv::TFoTotAv(QWidget* parent)
    : TFoCondicaoAv(QStringLiteral("foTotAv"), ListaAgrupadoAv, 4, parent), ui_(new Ui::TFoTotAv) {
    Ui::TFoTotAv& u = *ui_;
    u.setupUi(this);
    u.cbFuncao->addItems(TextosFuncaoAvancado());
    connectHandler(u.btInserirFuncao, &QPushButton::clicked, [this] { btInserirFuncaoClick(); });
    connectHandler(u.btE, &QPushButton::clicked, [this] { btEClick(); });
    connectHandler(u.btOu, &QPushButton::clicked, [this] { btOuClick(); });
    connectHandler(u.btNao, &QPushButton::clicked, [this] { btNaoClick(); });
    LigaCondicao({u.cbClausula, u.cbOperador, u.edValor, u.cbTabela, u.cbCampo, u.mmExpressao,
                  u.mmDescTabela, u.mmDescCampo, u.btInserirClausula, u.btInserirOperador,
                  u.btInserirValor, u.btParEsq, u.btParDir, u.btOk, u.btCancelar, u.btLimpar},
                 [this] { MostraCamposFuncao(); });
}

TFoTotAv::~TFoTotAv() = default;

// Override of the base's LimpaProprios: resets only this builder's own control, the function
// combo, to index 0 (AVG).
void TFoTotAv::LimpaProprios() {
    ui_->cbFuncao->setCurrentIndex(0);
}

void TFoTotAv::MostraCamposFuncao() {
    MostraCamposCondicao();
}

void TFoTotAv::btInserirFuncaoClick() {
    // This builder uses messages 1, 2 and 3, not those of the computed-column builder; the table
    // and column come from the condition's combos.
    InsereFuncao(ui_->cbFuncao, ui_->cbTabela, ui_->cbCampo,
                 {1, 2, 3,
                  QStringLiteral("Antes de incluir uma função agregada na consulta, é necessário "
                                 "que exista todos os campos simples selecionadosestejam também "
                                 "listados em totalizados. Este campo é definido na tela "
                                 "anterior, ficha \"Totalizado por\".")});
}

void TFoTotAv::btEClick() {
    // Spaces on both sides keep the connector apart from the pieces inserted around it.
    Insere(QStringLiteral(" E "));
}

void TFoTotAv::btOuClick() {
    Insere(QStringLiteral(" OU "));
}

void TFoTotAv::btNaoClick() {
    Insere(QStringLiteral(" NÃO "));
}

int UnitTotAv::FuncaoAvancada(kovrel::ui::TDBGrid3D* Grade) {
    return MostraConstrutorAvancado<TFoTotAv>(QStringLiteral("foTotAv"), Grade);
}

void BuscaListaAgrupadoAvancado(QString& Lista) {
    Lista = ListaAgrupadoAv;
}
