/*
 * Builds a computed-column expression. The constructor fills the operator and function combos,
 * wires every button and combo, and then hands the three memos to the base. On show, FormActivate
 * clears everything, fills both table combos from the user's tables, selects the caller's table,
 * and only then fills the column combos. The first table/column pair feeds the plain column
 * button, and the second pair feeds the function's argument. OK copies the memo into ListaCampoAv,
 * which BuscaListaCampoAvancado reads after the dialog is freed.
 */
#include "query/builders/UnitCampoAv.h"

#include "query/builders/avancado.h"
#include "query/wizard/listaswidget.h"
#include "ui_UnitCampoAv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Bound by reference as the base's result: OK stores the memo text here and Cancelar empties it;
// before any run it is empty.
QString ListaCampoAv; // the result: it outlives the dialog

} // namespace

TFoCampoAv::TFoCampoAv(QWidget* parent)
    : TFoAvancado(QStringLiteral("foCampoAv"), ListaCampoAv, parent), ui_(new Ui::TFoCampoAv) {
    Ui::TFoCampoAv& u = *ui_;
    u.setupUi(this);
    // The combo order must match TextoOperador and TextoFuncao, since the handlers pass the
    // selected index, not the text.
    u.cbOperador->addItems(TextosOperadorAvancado());
    u.cbFuncao->addItems(TextosFuncaoAvancado());

    connectHandler(u.btInserirCampo, &QPushButton::clicked, [this] { btInserirCampoClick(); });
    connectHandler(u.btInserirOperador, &QPushButton::clicked,
                   [this] { btInserirOperadorClick(); });
    connectHandler(u.btInserirValor, &QPushButton::clicked, [this] { btInserirValorClick(); });
    connectHandler(u.btInserirFuncao, &QPushButton::clicked, [this] { btInserirFuncaoClick(); });
    LigaComandosComuns(u.btParEsq, u.btParDir, u.btOk, u.btCancelar, u.btLimpar, u.cbTabela,
                       u.cbCampo, [this] { MostraCampos(); });
    // The function's own pair is wired apart from the common commands: the columns are refilled
    // before the descriptions, so these describe the selection of the new list.
    connectChange(u.cbTabelaFuncao, &QComboBox::currentIndexChanged, [this] {
        MostraCamposFuncao();
        MostraDescricoes(ui_->cbTabelaFuncao, ui_->cbCampoFuncao);
    });
    connectChange(u.cbCampoFuncao, &QComboBox::currentIndexChanged, [this] {
        MostraDescricoes(ui_->cbTabelaFuncao, ui_->cbCampoFuncao);
        // The type rule runs after the descriptions: message 3 when AVG or SUM meets a column that
        // is not numeric.
        cbCampoFuncaoChange();
    });
    connectChange(u.cbFuncao, &QComboBox::currentIndexChanged, [this] { cbFuncaoChange(); });

    // This must come after setupUi: it stores the memo pointers that Insere and OK dereference,
    // and it translates controls that must already exist.
    FormCreate(u.mmExpressao, u.mmDescTabela, u.mmDescCampo);
}

TFoCampoAv::~TFoCampoAv() = default;

void TFoCampoAv::formShow() {
    FormActivate();
}

void TFoCampoAv::FormActivate() {
    LimpaCampos();
    MostraTabelas();
    // The table is selected before the columns are filled, so the column combos list the caller's
    // table.
    SelecionaTabela();
    MostraCampos();
    MostraCamposFuncao();
}

void TFoCampoAv::LimpaCampos() {
    LoadingScope carga(*this);
    Ui::TFoCampoAv& u = *ui_;
    u.cbOperador->setCurrentIndex(0);
    u.cbFuncao->setCurrentIndex(0);
    for (QComboBox* c : {u.cbTabela, u.cbCampo, u.cbTabelaFuncao, u.cbCampoFuncao})
        c->clear();
    u.edValor->clear();
    u.mmExpressao->clear();
    u.mmDescTabela->clear();
    u.mmDescCampo->clear();
}

void TFoCampoAv::MostraTabelas() {
    const QStringList tabelas = TabelasDoUsuario();
    TFoAvancado::MostraTabelas(ui_->cbTabela, tabelas);
    TFoAvancado::MostraTabelas(ui_->cbTabelaFuncao, tabelas);
}

void TFoCampoAv::SelecionaTabela() {
    TFoAvancado::SelecionaTabela(ui_->cbTabela);
    TFoAvancado::SelecionaTabela(ui_->cbTabelaFuncao);
}

void TFoCampoAv::MostraCampos() {
    TFoAvancado::MostraCampos(ui_->cbTabela, ui_->cbCampo);
    VerificaRepetidoCamposAv();
}

void TFoCampoAv::MostraCamposFuncao() {
    TFoAvancado::MostraCampos(ui_->cbTabelaFuncao, ui_->cbCampoFuncao);
    VerificaRepetidoFuncaoAv();
}

void TFoCampoAv::VerificaRepetidoCamposAv() {
    RemoveRepetidosVizinhos(ui_->cbCampo);
}

void TFoCampoAv::VerificaRepetidoFuncaoAv() {
    RemoveRepetidosVizinhos(ui_->cbCampoFuncao);
}

void TFoCampoAv::btInserirCampoClick() {
    InsereCampo(ui_->cbTabela, ui_->cbCampo, 1);
}

void TFoCampoAv::btInserirOperadorClick() {
    Insere(TextoOperador(ui_->cbOperador->currentIndex()));
}

void TFoCampoAv::btInserirValorClick() {
    const QString valor = ui_->edValor->text();
    // For example, "15" is inserted bare, while "5" or "R$15" go between quotes; an empty box
    // shows message 2 and inserts nothing.
    InsereValor(valor, ValorContaComoNumero(valor), 2);
}

void TFoCampoAv::btInserirFuncaoClick() {
    // Messages 1, 3 and 4 cover no column, a type that is not numeric, and a grouped list shorter
    // than the plain-column list.
    InsereFuncao(ui_->cbFuncao, ui_->cbTabelaFuncao, ui_->cbCampoFuncao,
                 {1, 3, 4,
                  QStringLiteral("Antes de incluir uma função agregada na consulta, é necessário "
                                 "que exista o campo totalizado referente a esta função definido. "
                                 "Este campo é definido na tela anterior, ficha \"Totalizado "
                                 "por\".")});
}

void TFoCampoAv::cbCampoFuncaoChange() {
    CampoFuncaoEscolhido(ui_->cbFuncao, ui_->cbTabelaFuncao, ui_->cbCampoFuncao, 3);
}

void TFoCampoAv::cbFuncaoChange() {
    FuncaoEscolhida(ui_->cbFuncao, ui_->cbTabelaFuncao, ui_->cbCampoFuncao, 3);
}

int UnitCampoAv::FuncaoAvancada(kovrel::ui::TDBGrid3D* Grade) {
    return MostraConstrutorAvancado<TFoCampoAv>(QStringLiteral("foCampoAv"), Grade);
}

void BuscaListaCampoAvancado(QString& Lista) {
    Lista = ListaCampoAv;
}
