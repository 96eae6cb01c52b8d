#include "query/builders/UnitTotAv.h"

#include "query/builders/avancado.h"
#include "query/model/clausula.h"
#include "query/wizard/listaswidget.h"
#include "ui_UnitTotAv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString ListaAgrupadoAv; // the result: it outlives the dialog

} // namespace

TFoTotAv::TFoTotAv(QWidget* parent)
    : TFoAvancado(QStringLiteral("foTotAv"), ListaAgrupadoAv, parent), ui_(new Ui::TFoTotAv) {
    Ui::TFoTotAv& u = *ui_;
    u.setupUi(this);
    u.cbClausula->addItems(TextosClausulaAvancado());
    u.cbOperador->addItems(TextosOperadorAvancado());
    u.cbFuncao->addItems(TextosFuncaoAvancado());

    connectHandler(u.btInserirClausula, &QPushButton::clicked,
                   [this] { btInserirClausulaClick(); });
    connectHandler(u.btInserirOperador, &QPushButton::clicked,
                   [this] { btInserirOperadorClick(); });
    connectHandler(u.btInserirValor, &QPushButton::clicked, [this] { btInserirValorClick(); });
    connectHandler(u.btInserirFuncao, &QPushButton::clicked, [this] { btInserirFuncaoClick(); });
    connectHandler(u.btE, &QPushButton::clicked, [this] { btEClick(); });
    connectHandler(u.btOu, &QPushButton::clicked, [this] { btOuClick(); });
    connectHandler(u.btNao, &QPushButton::clicked, [this] { btNaoClick(); });
    LigaComandosComuns(u.btParEsq, u.btParDir, u.btOk, u.btCancelar, u.btLimpar, u.cbTabela,
                       u.cbCampo, [this] { MostraCamposFuncao(); });

    FormCreate(u.mmExpressao, u.mmDescTabela, u.mmDescCampo);
}

TFoTotAv::~TFoTotAv() = default;

void TFoTotAv::formShow() {
    FormActivate();
}

void TFoTotAv::FormActivate() {
    LimpaCampos();
    MostraTabelas();
    SelecionaTabela();
    MostraCamposFuncao();
}

void TFoTotAv::LimpaCampos() {
    LoadingScope carga(*this);
    Ui::TFoTotAv& u = *ui_;
    u.cbClausula->setCurrentIndex(0);
    u.cbOperador->setCurrentIndex(0);
    u.cbFuncao->setCurrentIndex(0);
    u.cbTabela->clear();
    u.cbCampo->clear();
    u.edValor->clear();
    u.mmExpressao->clear();
    u.mmDescTabela->clear();
    u.mmDescCampo->clear();
}

void TFoTotAv::MostraTabelas() {
    TFoAvancado::MostraTabelas(ui_->cbTabela, TabelasDoAssistente());
}

void TFoTotAv::SelecionaTabela() {
    TFoAvancado::SelecionaTabela(ui_->cbTabela);
}

void TFoTotAv::MostraCamposFuncao() {
    TFoAvancado::MostraCampos(ui_->cbTabela, ui_->cbCampo);
    VerificaRepetidoTotAv();
}

void TFoTotAv::VerificaRepetidoTotAv() {
    RemoveRepetidosVizinhos(ui_->cbCampo);
}

void TFoTotAv::btInserirClausulaClick() {
    Insere(u' ' + TextoClausula(ui_->cbClausula->currentIndex()) + u' ');
}

void TFoTotAv::btInserirOperadorClick() {
    Insere(TextoOperador(ui_->cbOperador->currentIndex()));
}

void TFoTotAv::btInserirValorClick() {
    const QString valor = ui_->edValor->text();
    InsereValor(valor, ValorNumeroInteiro(valor), 4);
}

void TFoTotAv::btInserirFuncaoClick() {
    InsereFuncao(ui_->cbFuncao, ui_->cbTabela, ui_->cbCampo,
                 {1, 2, 3,
                  QStringLiteral("Antes de incluir uma função agregada na consulta, é necessário "
                                 "que exista todos os campos simples selecionadosestejam também "
                                 "listados em totalizados. Este campo é definido na tela "
                                 "anterior, ficha \"Totalizado por\".")});
}

void TFoTotAv::btEClick() {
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
