/*
 * Prints a purchase order and its follow-up diary through two sibling libraries, and builds texts
 * the order print uses. ImprimeOC fills the supplier's person from a stored procedure and reads
 * the supplier's e-mail. It converts its strings to host text and hands everything, with the
 * logged company and user, to the library's entry. ImprimeFollowUp passes only the connection
 * handle and the order number as text. TextoPagamentoEspecial reads a temporary table, while
 * TextoContato and ImpressaoLiberada work from their arguments alone.
 */
#include "purchasing/editor/followup/impressaooc.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "host/exports.h"
#include "host/hosttext.h"
#include "host/siblinglibrary.h"
#include "purchasing/order/uPessoa.h"
#include "services/uFENK.h"
#include "services/uMailFenk.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "text/cp1252.h"
#include "text/format.h"

using kovrel::db::Query;
using kovrel::host::HostText;
using kovrel::ui::MsgDlgType;

namespace {

const QString kTela = QStringLiteral("fOrdemCompra");
const QString kTitulo = QStringLiteral("FENKWin");

// The supplier as CAD_ACHAPESSOACODIGO gives it; the defaults when the
// code names nobody.
void PreencheFornecedor(kovrel::db::Connection& Conexao, int CodFornecedor, TPessoa& Pessoa) {
    kovrel::db::StoredProc acha(&Conexao, QStringLiteral("CAD_ACHAPESSOACODIGO"));
    acha.paramByName(QStringLiteral("XCODIGO")).setAsInteger(CodFornecedor);
    acha.execProc();
    // Only the exact text TRUE fills the person. Any other answer leaves it as CriaPessoa made it.
    if (acha.paramByName(QStringLiteral("XEXISTEPESSOA")).asString() == u"TRUE")
        PreenchePessoaCodigo(Pessoa, CodFornecedor, acha.params());
}

QString EmailFornecedor(kovrel::db::Connection& Conexao, int CodFornecedor) {
    Query q(&Conexao);
    q.setSql(QStringLiteral("Select Email From Pessoa\nWhere CodPessoa =  :xCodPessoa"));
    q.paramByName(QStringLiteral("xCodPessoa")).setAsInteger(CodFornecedor);
    q.open();
    // A code with no row gives an empty address instead of an error.
    return q.eof() ? QString() : q.fieldByName(QStringLiteral("Email"))->asString();
}

} // namespace

void ImprimeOC(const TImpressaoOC& I) {
    kovrel::host::SiblingLibrary biblioteca(QString::fromLatin1(kovrel::host::kPradelLibrary));
    if (!biblioteca.isLoaded()) {
        Mensagem(kTela, QStringLiteral("Impossível localizar a DLL 'Lib\\Pradel.dll'."),
                 MsgDlgType::Error, kTitulo, 34);
        return;
    }
    const int fornecedor = I.Ordem->CodFornecedor;
    PessoaPtr pessoa(CriaPessoa());
    PreencheFornecedor(*I.Conexao, fornecedor, *pessoa);
    // The library reads the observation up to its zero byte.
    QByteArray obs = I.ObsRtf;
    obs.append('\0');
    // The payment goes over as Windows-1252 bytes, held in pagamento until after the call returns.
    const QByteArray pagamento = kovrel::text::toCp1252(I.Pagamento);
    try {
        auto* imprime =
            biblioteca.function<kovrel::host::ImpOrdemCompraProc>(kovrel::host::kImpOrdemCompra);
        // A missing entry is thrown so that it reaches the same TrataErro handler as a failure
        // inside the call.
        if (!imprime)
            throw kovrel::Exception(biblioteca.errorString());
        MailFenkPtr mail(CriaMailFenk(I.PastaEmail, EmailFornecedor(*I.Conexao, fornecedor),
                                      QStringLiteral("OC"), I.NumeroOC, QString()));
        // Each HostText holds its converted string until the end of the try block, after imprime
        // has returned.
        HostText numero(I.NumeroOC), autorizado(I.AutorizadoPor), contato(I.Contato);
        imprime(I.Conexao->hostHandle(), numero.get(), autorizado.get(), I.Itens, EmpresaLogada,
                UsuarioLogado, pessoa.get(), obs.constData(), I.Ordem, pagamento.constData(),
                contato.get(), mail.get());
    } catch (const kovrel::Exception& e) {
        TrataErro(e, true, false, FormularioAtivo(), ControleAtivo(), I.Unidade);
    }
}

void ImprimeFollowUp(kovrel::db::Connection& Conexao, int CodOC, int Paineis) {
    // Checked before loading, so an empty diary never loads the library.
    if (Paineis == 0) {
        Mensagem(kTela, QStringLiteral("Não há itens para imprimir!"), MsgDlgType::Information,
                 kTitulo, 51);
        return;
    }
    kovrel::host::SiblingLibrary biblioteca(QString::fromLatin1(kovrel::host::kSarvexLibrary));
    if (!biblioteca.isLoaded()) {
        Mensagem(kTela, QStringLiteral("Impossível localizar a DLL 'Lib\\Sarvex.dll'."),
                 MsgDlgType::Error, kTitulo, 50);
        return;
    }
    auto* imprime = biblioteca.function<kovrel::host::ImprimeProc>(kovrel::host::kImprime);
    // Unlike ImprimeOC, nothing here catches this exception, so it reaches the caller.
    if (!imprime)
        throw kovrel::Exception(biblioteca.errorString());
    HostText numero(QString::number(CodOC));
    imprime(Conexao.hostHandle(), numero.get());
}

QString TextoPagamentoEspecial(kovrel::db::Connection& Conexao, int CodEmpresa, int CodUsuario) {
    Query q(&Conexao);
    q.setSql(QStringLiteral("select Vencimento, Valor\n"
                            "  from Temp_CondEspOC\n"
                            " where CodEmpresa = :xCodEmpresa\n"
                            "   and CodUsuario = :xCodUsuario\n"
                            " order by Vencimento"));
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa);
    q.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(CodUsuario);
    q.open();
    // Example: two rows give one line: the first due date, five blanks, its value, five blanks,
    // then the second row in the same way. Rows come in due-date order, and no rows give an empty
    // text.
    const QString brancos(5, u' ');
    QString texto;
    for (; !q.eof(); q.next())
        texto += kovrel::text::dateToStr(
                     q.fieldByName(QStringLiteral("VENCIMENTO"))->asDateTime().date()) +
                 brancos +
                 kovrel::text::format(QStringLiteral("%f"),
                                      {q.fieldByName(QStringLiteral("VALOR"))->asFloat()}) +
                 brancos;
    return texto;
}

QString TextoContato(const QStringList& Contatos, int Selecionado) {
    if (Contatos.isEmpty())
        return {};
    // Any index outside the list falls back to the first contact. For example, three contacts with
    // index 5 give the first.
    if (Selecionado < 0 || Selecionado >= Contatos.size())
        return Contatos.first();
    return Contatos.at(Selecionado);
}

bool ImpressaoLiberada(int BloqueiaOCNaoAutorizada, const QString& AutorizadoPor) {
    // The name is trimmed, so one made only of blanks counts as not authorised. Any flag other
    // than 1 lets the order print.
    return BloqueiaOCNaoAutorizada != 1 || !AutorizadoPor.trimmed().isEmpty();
}
