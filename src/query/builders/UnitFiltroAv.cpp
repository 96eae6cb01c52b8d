#include "query/builders/UnitFiltroAv.h"

#include "query/builders/avancado.h"
#include "query/model/clausula.h"
#include "query/wizard/listaswidget.h"
#include "ui_UnitFiltroAv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString ListaClausulaAv; // the result: it outlives the dialog

} // namespace

TFoFiltroAv::TFoFiltroAv(QWidget* parent)
    : TFoAvancado(QStringLiteral("foFiltroAv"), ListaClausulaAv, parent), ui_(new Ui::TFoFiltroAv) {
    Ui::TFoFiltroAv& u = *ui_;
    u.setupUi(this);
    u.cbClausula->addItems(TextosClausulaAvancado());
    u.cbOperador->addItems(TextosOperadorAvancado());

    connectHandler(u.btInserirCampo, &QPushButton::clicked, [this] { btInserirCampoClick(); });
    connectHandler(u.btInserirClausula, &QPushButton::clicked,
                   [this] { btInserirClausulaClick(); });
    connectHandler(u.btInserirOperador, &QPushButton::clicked,
                   [this] { btInserirOperadorClick(); });
    connectHandler(u.btInserirValor, &QPushButton::clicked, [this] { btInserirValorClick(); });
    LigaComandosComuns(u.btParEsq, u.btParDir, u.btOk, u.btCancelar, u.btLimpar, u.cbTabela,
                       u.cbCampo, [this] { MostraCampos(); });

    FormCreate(u.mmExpressao, u.mmDescTabela, u.mmDescCampo);
}

TFoFiltroAv::~TFoFiltroAv() = default;

void TFoFiltroAv::formShow() {
    FormActivate();
}

void TFoFiltroAv::FormActivate() {
    LimpaCampos();
    MostraTabelas();
    SelecionaTabela();
    MostraCampos();
}

void TFoFiltroAv::LimpaCampos() {
    LoadingScope carga(*this);
    Ui::TFoFiltroAv& u = *ui_;
    u.cbClausula->setCurrentIndex(0);
    u.cbOperador->setCurrentIndex(0);
    u.cbTabela->clear();
    u.cbCampo->clear();
    u.edValor->clear();
    u.mmExpressao->clear();
    u.mmDescTabela->clear();
    u.mmDescCampo->clear();
}

void TFoFiltroAv::MostraTabelas() {
    TFoAvancado::MostraTabelas(ui_->cbTabela, TabelasDoAssistente());
}

void TFoFiltroAv::SelecionaTabela() {
    TFoAvancado::SelecionaTabela(ui_->cbTabela);
}

void TFoFiltroAv::MostraCampos() {
    TFoAvancado::MostraCampos(ui_->cbTabela, ui_->cbCampo);
    VerificaRepetidoCamposAv2();
}

void TFoFiltroAv::VerificaRepetidoCamposAv2() {
    RemoveRepetidosVizinhos(ui_->cbCampo);
}

void TFoFiltroAv::btInserirCampoClick() {
    InsereCampo(ui_->cbTabela, ui_->cbCampo, 1);
}

void TFoFiltroAv::btInserirClausulaClick() {
    Insere(u' ' + TextoClausula(ui_->cbClausula->currentIndex()) + u' ');
}

void TFoFiltroAv::btInserirOperadorClick() {
    Insere(TextoOperador(ui_->cbOperador->currentIndex()));
}

void TFoFiltroAv::btInserirValorClick() {
    const QString valor = ui_->edValor->text();
    InsereValor(valor, ValorNumeroInteiro(valor), 2);
}

int UnitFiltroAv::FuncaoAvancada(kovrel::ui::TDBGrid3D* Grade) {
    return MostraConstrutorAvancado<TFoFiltroAv>(QStringLiteral("foFiltroAv"), Grade);
}

void BuscaListaClausulaAvancado(QString& Lista) {
    Lista = ListaClausulaAv;
}
