/*
 * Links the purchase-programming screens to the rest of the module. A supplier search can be
 * registered at run time and is then called through PesquisaFornecedor. AbreOrdemCompraGerada
 * opens the purchase-order list and the person search when they are closed, places the search on
 * the supplier, and shows a purchase-order editor in mode "G". The dialog entry points raise an
 * Erro naming their screen instead of opening it.
 */
#include "purchasing/progcompras/ligacoes.h"

#include "datamodules/dmCadastroSQL.h"
#include "datamodules/dmDados.h"
#include "db/param.h"
#include "db/query.h"
#include "purchasing/editor/fOrdemCompra.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "ui/application.h"

#include <QDateTime>
#include <QPointer>

namespace progcompras {

namespace {

// A function-local static, so one registered search exists from first use and every caller shares
// it.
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

std::optional<qint64> PesquisaFornecedor() {
    // With no search registered the call raises instead of returning; an empty optional is
    // therefore always the search's own answer.
    if (!pesquisa())
        Indisponivel(QStringLiteral("Pesquisa de Fornecedor"));
    return pesquisa()();
}

bool EditorOrdemCompraAberto() {
    // True while any application form named "fOrdemCompra" is registered, including one not opened
    // by this file.
    return kovrel::ui::Application::instance().forms().find(QStringLiteral("fOrdemCompra")) !=
           nullptr;
}

void AbreOrdemCompraGerada(qint64 Fornecedor, int CodCCProjetos, const QString& CodUsado) {
    kovrel::db::Query& lista = *dmDados->OrdemCompra;
    // A list that is already open is used as it stands, keeping its current window.
    if (!lista.active()) {
        const auto dias = [](std::int32_t configurado) {
            // A setting of 0 stands for seven days: DiasLimInf 0 and DiasLimSup 10 give a window
            // from seven days ago at midnight to ten days ahead at 23:59:59.
            return configurado == 0 ? 7 : configurado;
        };
        fFENK->TagPesquisa = 0;
        QString sql;
        kovrel::db::Params valores;
        // The statement and its base values come from search 8 of the service. The company and the
        // date window are set after assignValues, so they replace any value it copied.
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
    // Must happen before the editor is made, because the editor reads the supplier from this row.
    pessoas.locate(QStringLiteral("CodPessoa"), Fornecedor);

    auto* editor = new TfOrdemCompra;
    // The guard turns null if the editor is destroyed during MostraOrdem, so the deletes below
    // then delete nothing instead of freeing it twice.
    QPointer<TfOrdemCompra> vivo(editor);
    editor->Modo = QStringLiteral("G");
    editor->AtribuiOrdemCompra(QStringLiteral("0"));
    editor->CodCCProjetosProgramacao = CodCCProjetos;
    editor->CodUsadoCCProjetosProgramacao = CodUsado;
    try {
        editor->MostraOrdem();
    } catch (...) {
        delete vivo.data();
        throw;
    }
    delete vivo.data();
}

bool DialogoAlteracao(const kovrel::db::Dataset&, int) {
    Indisponivel(QStringLiteral("Alteração de Programação de Compras"));
}

bool DialogoDesmembramento(qint64, const QString&, const QString&, const QString&, double) {
    Indisponivel(QStringLiteral("Desmembra Programação"));
}

bool DialogoSolicitacao() {
    Indisponivel(QStringLiteral("Solicitação de Compras"));
}

void DialogoFornecedores(int, const QString&, int) {
    Indisponivel(QStringLiteral("Fornecedor"));
}

std::optional<int> DialogoFamilia() {
    Indisponivel(QStringLiteral("Seleção de Familia"));
}

void DialogoOndeUsa(const QString&, int, const QString&) {
    Indisponivel(QStringLiteral("Estruturas Onde o Item é Usado"));
}

void DialogoItensDuplicados(const QString&) {
    Indisponivel(QStringLiteral("Itens Duplicados na Consulta de Preço"));
}

// There is nothing to free.
void LiberaDialogos() {}

} // namespace progcompras
