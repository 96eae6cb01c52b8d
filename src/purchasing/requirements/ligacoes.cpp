/*
 * Turns each outside screen the requirements list opens into one call: a supplier search that
 * DefinePesquisaFornecedor can replace, the purchase-order editor in mode "G", and the list's
 * dialogs. Three dialogs are kept in function-local static QPointers, made on first use and freed
 * together by LiberaDialogos; the rest live for one modal show. The supplier search and
 * AbreOrdemCompraGerada share qPesqCliente, whose current row carries the chosen supplier.
 */
#include "purchasing/requirements/ligacoes.h"

#include "datamodules/dmCadastroSQL.h"
#include "datamodules/dmDados.h"
#include "db/param.h"
#include "db/query.h"
#include "host/pesquisapessoa.h"
#include "purchasing/editor/fOrdemCompra.h"
#include "purchasing/requirements/dialogs/uAltProgCompras.h"
#include "purchasing/requirements/dialogs/uDesmembraProgramacaoCompra.h"
#include "purchasing/requirements/dialogs/uEstruturasOndeUsa.h"
#include "purchasing/requirements/dialogs/uFornecedorProgCompras.h"
#include "purchasing/requirements/dialogs/uItensDuplicados.h"
#include "purchasing/requirements/dialogs/uSelecionaFamilia.h"
#include "purchasing/requirements/dialogs/uSolicitacaoCompras.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "ui/application.h"
#include "ui/lookupcombo.h"

#include <QDateTime>
#include <QPlainTextEdit>
#include <QPointer>

namespace progcompras {

namespace {

// Stays empty until DefinePesquisaFornecedor stores a function. An empty std::function tests
// false, so PesquisaFornecedor then falls back to the host's search.
PesquisaFornecedorFn& pesquisa() {
    static PesquisaFornecedorFn p;
    return p;
}

// A screen this build of the module does not carry yet.
[[noreturn]] void Indisponivel(const QString& Tela) {
    throw Erro(QStringLiteral("A tela \"%1\" não está disponível nesta versão.").arg(Tela));
}

} // namespace

void DefinePesquisaFornecedor(PesquisaFornecedorFn Pesquisa) {
    pesquisa() = std::move(Pesquisa);
}

// An injected search wins. Otherwise the host search must be offered, or Indisponivel throws Erro.
// The code is read from the row the search leaves current in qPesqCliente, so a confirmed search
// that ends at eof still yields nothing.
std::optional<qint64> PesquisaFornecedor() {
    if (pesquisa())
        return pesquisa()();
    const auto& busca = kovrel::host::PesquisaPessoa::instance();
    if (!busca.oferecida())
        Indisponivel(QStringLiteral("Pesquisa de Fornecedor"));
    kovrel::host::PedidoPesquisaPessoa pedido;
    pedido.empresa = EmpresaAtual()->CodEmpresa;
    pedido.caption = QStringLiteral(" FENKWin - Pesquisa de Fornecedor");
    pedido.tiposHabilitados = {false, false, false, false};
    pedido.tipoEscolhido = kovrel::host::TipoPessoa::Fornecedores;
    pedido.nenhumHabilitado = false;
    kovrel::db::Query& pessoas = *dmCadastroSQL->qPesqCliente;
    if (busca.mostra(pedido, pessoas).cancelada || pessoas.eof())
        return std::nullopt;
    return pessoas.fieldByName(QStringLiteral("CodPessoa"))->asInteger();
}

// Looks the editor up by form name among the application's open forms, so an editor opened from
// anywhere counts.
bool EditorOrdemCompraAberto() {
    return kovrel::ui::Application::instance().forms().find(QStringLiteral("fOrdemCompra")) !=
           nullptr;
}

// Prepares what the editor reads before it shows: the order list, opened only when closed, and
// qPesqCliente moved to the supplier's row. The editor is then freed whether MostraOrdem returns
// or throws.
void AbreOrdemCompraGerada(
    qint64 Fornecedor, int CodCCProjetos, const QString& CodUsado,
    std::function<QList<kovrel::purchasing::ProgramacaoMarcada>()> Marcadas) {
    kovrel::db::Query& lista = *dmDados->OrdemCompra;
    if (!lista.active()) {
        // A configured 0 means 7 days. With DiasLimInf 0 and DiasLimSup 15, the list covers today
        // − 7 at 00:00 through today + 15 at 23:59:59.
        const auto dias = [](std::int32_t configurado) {
            return configurado == 0 ? 7 : configurado;
        };
        fFENK->TagPesquisa = 0;
        QString sql;
        kovrel::db::Params valores;
        // The host supplies the statement and its parameter values. xCodEmpresa and both limits
        // are set after assignValues, so these later values are the ones used.
        fFENK->SQLPesquisa(sql, 8, &valores);
        lista.setSql(sql);
        lista.params().assignValues(valores);
        lista.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
        const QDate hoje = QDate::currentDate();
        lista.paramByName(QStringLiteral("xLimInf"))
            .setAsDateTime(hoje.addDays(-dias(ConfigSistema->DiasLimInf)).startOfDay());
        lista.paramByName(QStringLiteral("xLimSup"))
            .setAsDateTime(
                QDateTime(hoje.addDays(dias(ConfigSistema->DiasLimSup)), QTime(23, 59, 59)));
        lista.open();
    }
    // The editor takes the supplier from the row the person search left.
    kovrel::db::Query& pessoas = *dmCadastroSQL->qPesqCliente;
    if (!pessoas.active())
        pessoas.open();
    pessoas.locate(QStringLiteral("CodPessoa"), Fornecedor);

    auto* editor = new TfOrdemCompra;
    // The QPointer turns null if the editor deletes itself while shown. Deleting a null pointer
    // does nothing, so neither delete below acts twice.
    QPointer<TfOrdemCompra> vivo(editor);
    editor->Modo = QStringLiteral("G");
    editor->AtribuiOrdemCompra(QStringLiteral("0"));
    editor->CodCCProjetosProgramacao = CodCCProjetos;
    editor->CodUsadoCCProjetosProgramacao = CodUsado;
    editor->ProgramacoesMarcadas = std::move(Marcadas);
    // On an exception the editor is freed before the exception propagates, so a failed show leaves
    // no editor behind.
    try {
        editor->MostraOrdem();
    } catch (...) {
        delete vivo.data();
        throw;
    }
    delete vivo.data();
}

namespace {

// The change dialog lives with the list (made on first use, freed with it);
// the where-used form may be shared with another screen.
QPointer<TfAltProgCompras>& dialogoAlteracao() {
    static QPointer<TfAltProgCompras> d;
    return d;
}

QPointer<TfEstruturasOndeUsa>& dialogoOndeUsa() {
    static QPointer<TfEstruturasOndeUsa> d;
    return d;
}

QPointer<TfItensDuplicados>& dialogoDuplicados() {
    static QPointer<TfItensDuplicados> d;
    return d;
}

} // namespace

// The kept dialog is reused across calls; the result is whatever AlteraProgramacao returns.
bool DialogoAlteracao(const kovrel::db::Dataset& Lista, int Marcadas) {
    auto& d = dialogoAlteracao();
    if (!d)
        d = new TfAltProgCompras;
    return AlteraProgramacao(*d, Lista, Marcadas);
}

bool DialogoDesmembramento(qint64 CodProg, const QString& Origem, const QString& Codigo,
                           const QString& Descricao, double Qtdade) {
    TfDesmembraProgramacaoCompra d;
    d.CarregaDesmembramento(CodProg, Origem, Codigo, Descricao, Qtdade);
    return d.showModal() == kovrel::ui::mrOk;
}

bool DialogoSolicitacao() {
    TfSolicitacaoCompras d;
    return d.showModal() == kovrel::ui::mrOk;
}

void DialogoFornecedores(int CodEmpresa, const QString& CodIE, int CodFamilia) {
    MostraFornecedoresItem(CodEmpresa, CodIE, CodFamilia);
}

// Gives nothing when the dialog isn't confirmed or the lookup holds no family (a null or invalid
// key).
std::optional<int> DialogoFamilia() {
    TfSelecionaFamilia d;
    if (d.showModal() != kovrel::ui::mrOk)
        return std::nullopt;
    const QVariant familia = d.dblcFamilia->keyValue();
    if (familia.isNull() || !familia.isValid())
        return std::nullopt;
    return familia.toInt();
}

void DialogoOndeUsa(const QString& CodIE, int CodFamilia, const QString& Descricao) {
    auto& d = dialogoOndeUsa();
    if (!d)
        d = new TfEstruturasOndeUsa;
    d->DefineItem(CodFamilia, CodIE, Descricao);
    d->showModal();
}

// The memo is cleared before and after, so nothing carries from one call to the next. With empty
// Linhas the dialog is not shown at all.
void DialogoItensDuplicados(const QString& Linhas) {
    auto& d = dialogoDuplicados();
    if (!d)
        d = new TfItensDuplicados;
    d->mItens->clear();
    d->mItens->setPlainText(Linhas);
    if (!Linhas.isEmpty())
        d->showModal();
    d->mItens->clear();
}

// Deleting through the QPointers leaves them null, so a later call to any of the three dialogs
// makes a fresh one.
void LiberaDialogos() {
    delete dialogoAlteracao().data();
    delete dialogoOndeUsa().data();
    delete dialogoDuplicados().data();
}

} // namespace progcompras
