/*
 * Runs the query assistant's save and open commands around two globals: NomeArquivoConsulta, the
 * open definition's path, and CodigoAcesso, the owner the next save writes. Saving asks for a name
 * when there is none or the command always asks, sets both globals, then writes through
 * GravaArquivoConsulta. Opening sets the name, reads and checks the file and returns its
 * information. Any refusal or error while opening clears the name again, so no later save can
 * replace that file.
 */
#include "query/file/comandosarquivo.h"

#include "host/hostobjects.h"
#include "query/file/arquivoconsulta.h"
#include "query/model/atual.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "text/exception.h"
#include "ui/dialogs.h"
#include "ui/savetarget.h"

using kovrel::ui::Dialogs;
using kovrel::ui::FileRequest;
using kovrel::ui::MsgDlgType;

TSalvarRelatorio SalvarRelatorioConsulta;

namespace {

const QString tituloFENKWin = QStringLiteral("FENKWin");

// The check with its message; the file stays at its first line.
bool verificaEAvisa(TArquivoConsulta& arquivo, const QString& pai, int* dono) {
    // The message numbers shown are the same codes VerificaConteudo returns.
    switch (VerificaConteudo(arquivo, UsuarioAtualConsulta().CodUsuario, dono)) {
    case 22:
        Mensagem(pai, QStringLiteral("Arquivo corrompido."), MsgDlgType::Warning, tituloFENKWin,
                 22);
        return false;
    case 23:
        Mensagem(pai, QStringLiteral("Este arquivo não está disponível para leitura."),
                 MsgDlgType::Warning, tituloFENKWin, 23);
        return false;
    default:
        return true;
    }
}

// A file whose values do not convert (a truncated or foreign file) is
// reported by its name, as not being a definition.
template <typename F> auto comoDefinicao(const QString& Caminho, F&& Le) {
    // Only EConvertError becomes DefinicaoInvalida; read errors and other exceptions pass through
    // unchanged.
    try {
        return Le();
    } catch (const kovrel::EConvertError&) {
        throw kovrel::EConvertError(DefinicaoInvalida(Caminho));
    }
}

void avisa(const std::function<void()>& acao) {
    // An empty callback is skipped.
    if (acao)
        acao();
}

} // namespace

bool VerificaArquivo(const QString& Pai, int* Dono) {
    // The file at NomeArquivoConsulta is read again from disk, so the check sees what is saved
    // there now.
    return comoDefinicao(NomeArquivoConsulta, [&] {
        TArquivoConsulta arquivo;
        arquivo.AbrirArquivoLer(NomeArquivoConsulta);
        return verificaEAvisa(arquivo, Pai, Dono);
    });
}

void GravaArquivoConsulta(const QString& Caminho, const TInformacoesConsulta& Info,
                          int CodigoAcesso, const TSalvarRelatorio& SalvarInformacoesRelatorio) {
    TArquivoConsulta arquivo;
    arquivo.AbrirArquivoEscrever(Caminho);
    SalvarInformacoes(arquivo, Info, CodigoAcesso);
    // The report lines follow the query's own lines, and GerarChecksum runs last so its sum covers
    // both.
    if (SalvarInformacoesRelatorio)
        SalvarInformacoesRelatorio(arquivo);
    GerarChecksum(arquivo);
    // Nothing reaches the disk until here.
    arquivo.FecharArquivo();
}

TComandoSalvar ComandoSalvarConsulta() {
    TComandoSalvar c;
    c.TituloDialogo = QStringLiteral("  Salvar");
    c.Filtro = QStringLiteral("Arquivos de consultas (*.sql)|*.sql");
    c.TituloConfirma = tituloFENKWin;
    c.NumeroConfirma = 42;
    c.TituloMensagem = tituloFENKWin;
    c.NumeroMensagemNomeado = 24;
    c.NumeroMensagemSalvo = 25;
    return c;
}

TComandoSalvar ComandoSalvarComoConsulta() {
    TComandoSalvar c = ComandoSalvarConsulta();
    // The dialog shows even for a named file, and both the new-name and the saved case report with
    // message 25.
    c.SemprePergunta = true;
    c.TituloDialogo = QStringLiteral("  Salvar como");
    c.NumeroMensagemNomeado = 25;
    return c;
}

bool SalvaArquivoConsulta(const TComandoSalvar& Comando, const QString& Pai,
                          const TInformacoesConsulta& Info,
                          const TSalvarRelatorio& SalvarInformacoesRelatorio,
                          const std::function<void()>& ArquivoNomeado) {
    int numeroMensagem = Comando.NumeroMensagemSalvo;
    // A cancelled dialog or a refused target returns false before either global changes.
    if (NomeArquivoConsulta.isEmpty() || Comando.SemprePergunta) {
        FileRequest pedido;
        pedido.kind = FileRequest::Save;
        pedido.title = Comando.TituloDialogo;
        pedido.initialDir = PastaConsultas();
        pedido.filter = Comando.Filtro;
        pedido.defaultExt = Comando.ExtensaoPadrao;
        if (!Dialogs::fileDialog(pedido))
            return false;
        if (!kovrel::ui::confirmSaveTarget(pedido.fileName,
                                           kovrel::files::FileKind::QueryDefinition))
            return false;
        const int todos = Confirma(
            Pai, Comando.TituloConfirma,
            QStringLiteral(
                "Este arquivo de consulta deve ser de acesso para todos os usuários do sistema?"),
            Comando.NumeroConfirma);
        // Answering yes opens the file to all users (owner 0); any other answer gives it to the
        // current user.
        CodigoAcesso = todos == kovrel::ui::mrYes ? 0 : UsuarioAtualConsulta().CodUsuario;
        NomeArquivoConsulta = pedido.fileName;
        avisa(ArquivoNomeado);
        numeroMensagem = Comando.NumeroMensagemNomeado;
    }
    // If writing throws, the success message below is never shown.
    GravaArquivoConsulta(NomeArquivoConsulta, Info, CodigoAcesso, SalvarInformacoesRelatorio);
    Mensagem(Pai, QStringLiteral("Arquivo salvo com sucesso."), MsgDlgType::Information,
             Comando.TituloMensagem, numeroMensagem);
    return true;
}

std::optional<TInformacoesConsulta>
AbreArquivoConsulta(const QString& Pai, const std::function<void()>& Limpa,
                    const std::function<void()>& ArquivoNomeado) {
    FileRequest pedido;
    pedido.kind = FileRequest::Open;
    pedido.title = QStringLiteral("  Abrir");
    pedido.initialDir = PastaConsultas();
    pedido.filter = QStringLiteral("Arquivos de consulta (*.sql)|*.sql");
    if (!Dialogs::fileDialog(pedido))
        return std::nullopt;

    // Checked after the dialog: with no main form, nothing is logged and no global changes.
    if (!fFENK)
        throw kovrel::EInvalidOperation(QStringLiteral("Nenhum formulário principal"));
    // The access is logged before the file is read, so it is recorded even when the file is then
    // refused.
    fFENK->RegistraAcao(UsuarioAtualConsulta().CodUsuario,
                        QStringLiteral("Acessou relatório ") + pedido.fileName);
    // The wizard is cleared before reading, so a refused file leaves it empty instead of showing
    // the previous query.
    avisa(Limpa);
    NomeArquivoConsulta = pedido.fileName;
    avisa(ArquivoNomeado);

    // Nothing of a file that is refused or cannot be read reaches the
    // wizard, and no later save can write over it.
    const auto recusa = [&] {
        NomeArquivoConsulta.clear();
        avisa(ArquivoNomeado);
    };
    try {
        return comoDefinicao(NomeArquivoConsulta, [&]() -> std::optional<TInformacoesConsulta> {
            TArquivoConsulta arquivo;
            arquivo.AbrirArquivoLer(NomeArquivoConsulta);
            int dono = 0;
            if (!verificaEAvisa(arquivo, Pai, &dono)) {
                recusa();
                return std::nullopt;
            }
            TInformacoesConsulta info = LerInformacoes(arquivo);
            // The owner is taken only after LerInformacoes succeeded, so the next save writes the
            // same owner back.
            CodigoAcesso = dono;
            return info;
        });
    } catch (...) {
        // Any error, converted or not, clears the name before it propagates.
        recusa();
        throw;
    }
}

QString TituloAssistenteConsultas() {
    QString titulo = QStringLiteral(" FENKWin - Assistente de Consultas");
    // Only the file name is shown: a path ending in "vendas.sql" adds " - vendas.sql" to the
    // title.
    if (!NomeArquivoConsulta.isEmpty())
        titulo += QStringLiteral(" - ") + NomeSemPasta(NomeArquivoConsulta);
    return titulo;
}
