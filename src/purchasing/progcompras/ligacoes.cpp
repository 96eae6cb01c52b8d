#include "purchasing/progcompras/ligacoes.h"

#include "services/uErro.h"
#include "ui/application.h"

namespace progcompras {

namespace {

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
    if (!pesquisa())
        Indisponivel(QStringLiteral("Pesquisa de Fornecedor"));
    return pesquisa()();
}

bool EditorOrdemCompraAberto() {
    return kovrel::ui::Application::instance().forms().find(QStringLiteral("fOrdemCompra")) !=
           nullptr;
}

void AbreOrdemCompraGerada(qint64, int, const QString&) {
    Indisponivel(QStringLiteral("Ordem de Compras"));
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

void LiberaDialogos() {}

} // namespace progcompras
