/*
 * Carries what the three expression builders share. The derived constructor calls setupUi, then
 * FormCreate to store the memo pointers, then LigaComandosComuns or its own wiring;
 * MostraConstrutorAvancado calls DefineChamador before showModal, so nomeTabela_ is set before the
 * dialog shows. Tables come from the wizard's open query or from TabelasPermitidas, columns from
 * configTabelas for the current user, and descriptions from two stored procedures of dmDados. The
 * insert buttons validate first, then write at the memo's caret. OK and Cancelar write the unit's
 * result string through the reference held since construction.
 */
#include "query/builders/construtoravancado.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "host/hostobjects.h"
#include "query/builders/avancado.h"
#include "query/model/atual.h"
#include "query/model/dicionario.h"
#include "query/model/execucao.h"
#include "query/model/listas.h"
#include "query/model/tipos.h"
#include "query/wizard/UnitConsulta.h"
#include "query/wizard/listaswidget.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/dbgrid.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

using kovrel::ui::MsgDlgType;

const QString kAvisoSemCampo = QStringLiteral("É necessário selecionar um campo!!");
const QString kAvisoSemValor = QStringLiteral("É necessário digitar algum valor!!");
const QString kAvisoOutraFuncao =
    QStringLiteral("Este campo não permite a função selecionada.Selecione outra função!");
const QString kAvisoOutroCampo =
    QStringLiteral("Este campo não permite a função selecionada.Selecione outro campo!");

TFoAvancado::TFoAvancado(const QString& Nome, QString& Resultado, QWidget* parent)
    : Form(Nome, parent), resultado_(Resultado) {}

void TFoAvancado::FormCreate(QPlainTextEdit* Expressao, QPlainTextEdit* DescTabela,
                             QPlainTextEdit* DescCampo) {
    // Until this runs the memo pointers are null, yet Insere, btOkClick and MostraDescricoes
    // dereference them.
    expressao_ = Expressao;
    descTabela_ = DescTabela;
    descCampo_ = DescCampo;
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

void TFoAvancado::LigaComandosComuns(QPushButton* ParEsq, QPushButton* ParDir, QPushButton* Ok,
                                     QPushButton* Cancelar, QPushButton* Limpar, QComboBox* Tabela,
                                     QComboBox* Campo, std::function<void()> MostraCamposTabela) {
    setCancelButton(Cancelar);
    connectHandler(ParEsq, &QPushButton::clicked, [this] { btParEsqClick(); });
    connectHandler(ParDir, &QPushButton::clicked, [this] { btParDirClick(); });
    connectHandler(Ok, &QPushButton::clicked, [this] { btOkClick(); });
    connectHandler(Cancelar, &QPushButton::clicked, [this] { btCancelarClick(); });
    connectHandler(Limpar, &QPushButton::clicked, [this] { btLimparClick(); });
    // The refill runs before the descriptions, so they follow the column selected in the new list;
    // the callback is moved into the lambda that keeps it.
    connectChange(Tabela, &QComboBox::currentIndexChanged,
                  [this, Tabela, Campo, MostraCamposTabela = std::move(MostraCamposTabela)] {
                      MostraCamposTabela();
                      MostraDescricoes(Tabela, Campo);
                  });
    connectChange(Campo, &QComboBox::currentIndexChanged,
                  [this, Tabela, Campo] { MostraDescricoes(Tabela, Campo); });
}

void TFoAvancado::btParEsqClick() {
    Insere(QStringLiteral(" ( "));
}

void TFoAvancado::btParDirClick() {
    Insere(QStringLiteral(" ) "));
}

void TFoAvancado::DefineChamador(kovrel::ui::TDBGrid3D* Grade) {
    grade_ = Grade;
    // A null grid, or one without a dataset, leaves nomeTabela_ empty: no table is preselected and
    // DescricaoCampo adds no grid title. grade_ turns null if the grid is destroyed.
    const kovrel::db::Dataset* dados = Grade ? Grade->dataset() : nullptr;
    nomeTabela_ = dados ? dados->name() : QString();
}

void TFoAvancado::btOkClick() {
    // The memo text is stored as typed; nothing here checks that the expression is well formed.
    resultado_ = expressao_->toPlainText();
    setModalResult(kovrel::ui::mrOk);
}

void TFoAvancado::btCancelarClick() {
    // Both are emptied, so the unit's BuscaLista function returns an empty text after Cancelar.
    expressao_->clear();
    resultado_.clear();
    setModalResult(kovrel::ui::mrCancel);
}

void TFoAvancado::btLimparClick() {
    // Only the memo is cleared: the result keeps the last OK until the next OK or Cancelar.
    expressao_->clear();
}

void TFoAvancado::Insere(const QString& Texto) {
    expressao_->textCursor().insertText(Texto);
    // The focus goes back to the memo so the user can keep typing after clicking a button.
    expressao_->setFocus();
}

QStringList TFoAvancado::TabelasDoUsuario() const {
    // When foRel is null or its qtabelas query is not active, the list comes from
    // TabelasPermitidas instead.
    if (!foRel || !foRel->qtabelas.active())
        return TabelasPermitidas();
    QStringList nomes;
    kovrel::db::Query& q = foRel->qtabelas;
    // Walks the wizard's own query from its first row and leaves its cursor at the end.
    for (q.first(); !q.eof(); q.next())
        nomes << q.field(0)->asString();
    return nomes;
}

QStringList TFoAvancado::TabelasDoAssistente() {
    QStringList nomes;
    for (int i = 0; i < dmDados->ComponentCount(); ++i)
        if (dmDados->ComponentTag(i) == 1)
            nomes << dmDados->ComponentName(i);
    return nomes;
}

void TFoAvancado::MostraTabelas(QComboBox* Tabelas, const QStringList& Nomes) {
    LoadingScope carga(*this);
    DefineItens(Tabelas, Nomes);
}

void TFoAvancado::SelecionaTabela(QComboBox* Tabelas) {
    LoadingScope carga(*this);
    SelecionaTexto(Tabelas, nomeTabela_);
}

QStringList TFoAvancado::BuscaListaCampos(const QString& Tabela) {
    // User and table are bound: a name never changes what the statement does.
    kovrel::db::Query& q = *dmDados->qCampos;
    // qCampos is shared on dmDados, so it is closed before its SQL is replaced and again after the
    // read. The table is uppercased to match UPPER(nomeTabela), which makes the match
    // case-insensitive. The permissao <>'N' test drops denied columns and, by SQL null rules, also
    // rows whose permissao is NULL.
    q.close();
    q.setSql(QStringLiteral("SELECT nomeCampo FROM configTabelas WHERE codUsuario = :xCodUsuario "
                            "AND UPPER(nomeTabela) = :xNomeTabela AND permissao <>'N' "
                            "ORDER BY nomeCampo "));
    q.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(UsuarioAtualConsulta().CodUsuario);
    q.paramByName(QStringLiteral("xNomeTabela")).setAsString(Tabela.toUpper());
    q.open();
    QStringList campos;
    for (q.first(); !q.eof(); q.next())
        campos << q.field(0)->asString();
    q.close();
    return campos;
}

void TFoAvancado::MostraCampos(QComboBox* Tabela, QComboBox* Campos) {
    LoadingScope carga(*this);
    const QString tabela = TextoSelecionado(Tabela);
    // With no table selected, the column list is empty and the query is not run.
    DefineItens(Campos, tabela.isEmpty() ? QStringList() : BuscaListaCampos(tabela));
}

QString TFoAvancado::DescricaoTabela(const QString& Tabela) const {
    kovrel::db::StoredProc& sp = *dmDados->spAchaDescricaoTabela;
    sp.paramByName(QStringLiteral("XNOMETABELA")).setAsString(Tabela);
    sp.execProc();
    return sp.paramByName(QStringLiteral("XDESCRICAO")).asString();
}

QString TFoAvancado::DescricaoCampo(const QString& Tabela, const QString& Campo) const {
    QString titulo;
    // The grid title is looked up only when the table is the grid's dataset, ignoring case; the
    // first column whose field matches wins. Otherwise the title stays empty and the text starts
    // with the line break.
    if (grade_ && Tabela.compare(nomeTabela_, Qt::CaseInsensitive) == 0)
        for (int i = 0; i < grade_->columnCount(); ++i)
            if (grade_->column(i).fieldName.compare(Campo, Qt::CaseInsensitive) == 0) {
                titulo = grade_->columnTitle(i);
                break;
            }
    kovrel::db::StoredProc& sp = *dmDados->spAchaDescricaoCampo;
    sp.paramByName(QStringLiteral("XNOMETABELA")).setAsString(Tabela);
    sp.paramByName(QStringLiteral("XNOMECAMPO")).setAsString(Campo);
    sp.execProc();
    // For example, title "Valor" and description "Total" give "Valor\nTotal", shown on two memo
    // lines.
    return titulo + u'\n' + sp.paramByName(QStringLiteral("XDESCRICAO")).asString();
}

void TFoAvancado::MostraDescricoes(QComboBox* Tabela, QComboBox* Campo) {
    const QString tabela = TextoSelecionado(Tabela);
    const QString campo = TextoSelecionado(Campo);
    descTabela_->setPlainText(tabela.isEmpty() ? QString() : DescricaoTabela(tabela));
    descCampo_->setPlainText(campo.isEmpty() ? QString() : DescricaoCampo(tabela, campo));
}

QString TFoAvancado::TipoCampo(const QString& Tabela, const QString& Campo) const {
    // Only the column is uppercased; the table is passed as given.
    return ::TipoCampo(Tabela, Campo.toUpper());
}

void TFoAvancado::Aviso(int Numero, const QString& Texto, MsgDlgType Tipo) const {
    // The message is chosen by this dialog's objectName and the number, so the same number means
    // different messages in different builders.
    Mensagem(objectName(), Texto, Tipo, QStringLiteral("FenkWin"), Numero);
}

bool TFoAvancado::InsereCampo(QComboBox* Tabela, QComboBox* Campo, int MsgSemCampo) {
    const QString campo = TextoSelecionado(Campo);
    if (campo.isEmpty()) {
        Aviso(MsgSemCampo, kAvisoSemCampo, MsgDlgType::Error);
        return false;
    }
    Insere(TextoSelecionado(Tabela) + u'.' + campo);
    return true;
}

bool TFoAvancado::InsereValor(const QString& Valor, bool Numero, int MsgVazio) {
    if (Valor.isEmpty()) {
        Aviso(MsgVazio, kAvisoSemValor, MsgDlgType::Error);
        return false;
    }
    Insere(TextoValor(Valor, Numero));
    return true;
}

bool TFoAvancado::InsereFuncao(QComboBox* Funcao, QComboBox* Tabela, QComboBox* Campo,
                               const MensagensFuncao& Mensagens) {
    const int funcao = Funcao->currentIndex();
    const QString tabela = TextoSelecionado(Tabela);
    const QString campo = TextoSelecionado(Campo);
    // The type is asked only when it decides.
    const QString tipo =
        !campo.isEmpty() && FuncaoNumerica(funcao) ? TipoCampo(tabela, campo) : QString();
    // For example, ListaAgrupado with 2 entries against ListaCampo with 3 refuses with the
    // information message TextoAgrupamento.
    switch (VerificaFuncao(funcao, campo, tipo, ListaAgrupado.size(), ListaCampo.size())) {
    case TRecusaFuncao::SemCampo:
        Aviso(Mensagens.SemCampo, kAvisoSemCampo, MsgDlgType::Error);
        return false;
    case TRecusaFuncao::TipoCampo:
        Aviso(Mensagens.Tipo, kAvisoOutraFuncao, MsgDlgType::Error);
        // Only the type refusal moves the focus, and it moves it to the function combo.
        Funcao->setFocus();
        return false;
    case TRecusaFuncao::Agrupamento:
        Aviso(Mensagens.Agrupamento, Mensagens.TextoAgrupamento, MsgDlgType::Information);
        return false;
    case TRecusaFuncao::Nenhuma:
        break;
    }
    Insere(TextoFuncaoCampo(funcao, tabela, campo));
    return true;
}

void TFoAvancado::CampoFuncaoEscolhido(QComboBox* Funcao, QComboBox* Tabela, QComboBox* Campo,
                                       int MsgTipo) {
    const QString campo = TextoSelecionado(Campo);
    // This only warns when the newly chosen column does not fit AVG or SUM; the selection and the
    // memo stay as they are.
    if (!campo.isEmpty() && FuncaoNumerica(Funcao->currentIndex()) &&
        !EhTipoNumerico(TipoCampo(TextoSelecionado(Tabela), campo)))
        Aviso(MsgTipo, kAvisoOutraFuncao, MsgDlgType::Error);
}

void TFoAvancado::FuncaoEscolhida(QComboBox* Funcao, QComboBox* Tabela, QComboBox* Campo,
                                  int MsgTipo) {
    const QString campo = TextoSelecionado(Campo);
    if (!campo.isEmpty() && FuncaoNumerica(Funcao->currentIndex()) &&
        !EhTipoNumerico(TipoCampo(TextoSelecionado(Tabela), campo))) {
        Aviso(MsgTipo, kAvisoOutroCampo, MsgDlgType::Error);
        // After a function change the focus goes to the column, the piece the user should change.
        Campo->setFocus();
    }
}
