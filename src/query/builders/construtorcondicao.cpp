/*
 * Shared base of the condition builders. LigaCondicao fills the clause and operator combos, wires
 * the three insert buttons, hands the table, column and bracket commands to TFoAvancado, and then
 * runs FormCreate. It must run before the dialog is shown. On each show, FormActivate empties the
 * controls, lists the tables, selects one and runs the caller's column filler. Each insert button
 * appends one piece of text to the expression through the base's Insere or InsereValor.
 */
#include "query/builders/construtorcondicao.h"

#include "query/builders/avancado.h"
#include "query/model/clausula.h"
#include "query/wizard/listaswidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFoCondicaoAv::TFoCondicaoAv(const QString& Nome, QString& Resultado, int MsgSemValor,
                             QWidget* parent)
    : TFoAvancado(Nome, Resultado, parent), msgSemValor_(MsgSemValor) {}

void TFoCondicaoAv::LigaCondicao(const Controles& Controles,
                                 std::function<void()> MostraCamposTabela) {
    c_ = Controles;
    // A copy is kept here because the parameter is moved into LigaComandosComuns below, and
    // FormActivate still needs to call it.
    mostraCampos_ = MostraCamposTabela;
    c_.Clausula->addItems(TextosClausulaAvancado());
    c_.Operador->addItems(TextosOperadorAvancado());
    connectHandler(c_.InserirClausula, &QPushButton::clicked, [this] { btInserirClausulaClick(); });
    connectHandler(c_.InserirOperador, &QPushButton::clicked, [this] { btInserirOperadorClick(); });
    connectHandler(c_.InserirValor, &QPushButton::clicked, [this] { btInserirValorClick(); });
    LigaComandosComuns(c_.ParEsq, c_.ParDir, c_.Ok, c_.Cancelar, c_.Limpar, c_.Tabela, c_.Campo,
                       std::move(MostraCamposTabela));
    // Runs last, after the commands are wired, with the expression and description boxes the base
    // works on.
    FormCreate(c_.Expressao, c_.DescTabela, c_.DescCampo);
}

void TFoCondicaoAv::formShow() {
    FormActivate();
}

void TFoCondicaoAv::FormActivate() {
    LimpaCampos();
    MostraTabelas();
    SelecionaTabela();
    // Set by LigaCondicao. If the dialog is shown before that, this empty std::function throws
    // bad_function_call.
    mostraCampos_();
}

void TFoCondicaoAv::LimpaCampos() {
    LoadingScope carga(*this);
    // Index 0 puts both combos back on their first entry before the subclass empties its own
    // controls.
    c_.Clausula->setCurrentIndex(0);
    c_.Operador->setCurrentIndex(0);
    LimpaProprios();
    c_.Tabela->clear();
    c_.Campo->clear();
    c_.Valor->clear();
    c_.Expressao->clear();
    c_.DescTabela->clear();
    c_.DescCampo->clear();
}

void TFoCondicaoAv::MostraTabelas() {
    TFoAvancado::MostraTabelas(c_.Tabela, TabelasDoAssistente());
}

void TFoCondicaoAv::SelecionaTabela() {
    TFoAvancado::SelecionaTabela(c_.Tabela);
}

void TFoCondicaoAv::MostraCamposCondicao() {
    TFoAvancado::MostraCampos(c_.Tabela, c_.Campo);
    // Only repeats that sit next to each other are dropped, so the names must already come
    // grouped.
    RemoveRepetidosVizinhos(c_.Campo);
}

void TFoCondicaoAv::btInserirClausulaClick() {
    // The blanks on both sides keep the clause word apart from the column and value around it.
    Insere(u' ' + TextoClausula(c_.Clausula->currentIndex()) + u' ');
}

void TFoCondicaoAv::btInserirOperadorClick() {
    Insere(TextoOperador(c_.Operador->currentIndex()));
}

void TFoCondicaoAv::btInserirValorClick() {
    const QString valor = c_.Valor->text();
    // msgSemValor_ is the message InsereValor gets for an empty value.
    InsereValor(valor, ValorNumeroInteiro(valor), msgSemValor_);
}
