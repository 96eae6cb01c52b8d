/*
 * Prints one request-for-quotation sheet per chosen supplier through a function taken from a
 * sibling library. For each supplier, a stored procedure looks up the person by code and trade
 * name. A match fills the shared person object and readdresses the single mail object. MontaFolha
 * then refills the user's temporary sheet table with the items that supplier is registered for.
 * The sheet query is reopened on that table and passed to the library with the connection handle,
 * company, user, person, observation and mail. The user's item query is walked once per supplier,
 * with its controls suspended for the whole print, and the result counts sheets printed and names
 * skipped.
 */
#include "purchasing/consultation/impressaoconsulta.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "host/exports.h"
#include "host/hosttext.h"
#include "host/siblinglibrary.h"
#include "purchasing/order/uPessoa.h"
#include "services/uMailFenk.h"
#include "services/uTradutor.h"

using kovrel::db::Query;
using kovrel::db::StoredProc;
using kovrel::ui::MsgDlgType;

namespace {

const QString kTela = QStringLiteral("fConsultaPrecos");
const QString kTitulo = QStringLiteral("FENKWin");

// The grid repaints again however the print ends.
class ControlesSuspensos {
public:
    // Suspends the query's controls on construction and restores them in the destructor, so a
    // return or an exception out of the print loop still re-enables them; copying is deleted so
    // the restore cannot run twice.
    explicit ControlesSuspensos(Query& q) : q_(q) { q_.disableControls(); }
    ~ControlesSuspensos() { q_.enableControls(); }
    ControlesSuspensos(const ControlesSuspensos&) = delete;
    ControlesSuspensos& operator=(const ControlesSuspensos&) = delete;

private:
    Query& q_;
};

// Rebuilds the user's sheet with the list's items the supplier is
// registered for.
void MontaFolha(const TImpressaoConsulta& I, qint64 CodPessoa) {
    const qint64 usuario = I.Usuario->CodUsuario;
    // The user's earlier rows are deleted first, so each sheet holds only the current supplier's
    // items and never rows left over from the previous supplier.
    StoredProc apaga(I.Conexao, QStringLiteral("C_APAGA_TEMP_ITENSCOTARFORNEC"));
    apaga.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuario);
    apaga.execProc();
    // Both procedures are built once and reused for every item; their parameters are set again on
    // each pass.
    StoredProc info(I.Conexao, QStringLiteral("C_BUSCA_INFO_FORNECEDORIE"));
    StoredProc insere(I.Conexao, QStringLiteral("C_INS_ITEMCOTAR_FORNEC"));
    Query& itens = *I.ItensCotar;
    // Every row of the user's list is visited from the first, which moves the cursor of the shared
    // item query.
    for (itens.first(); !itens.eof(); itens.next()) {
        const qint64 familia = itens.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger();
        const QString codigo = itens.fieldByName(QStringLiteral("CODIE"))->asString();
        info.paramByName(QStringLiteral("XORIGEM")).setAsString(QStringLiteral("ITEM"));
        info.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(I.Empresa->CodEmpresa);
        info.paramByName(QStringLiteral("XCODPESSOA")).setAsInteger(CodPessoa);
        info.paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(familia);
        info.paramByName(QStringLiteral("XCODIE")).setAsString(codigo);
        info.execProc();
        // A result of 0 means the supplier has no registration for this item, so the item is left
        // off that supplier's sheet; for example, 5 items with 2 unregistered give a 3-line sheet.
        if (info.paramByName(QStringLiteral("XRESULTADO")).asInteger() == 0)
            continue;
        insere.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuario);
        insere.paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(familia);
        insere.paramByName(QStringLiteral("XCODIE")).setAsString(codigo);
        // The quantity comes from the user's list row, not from the supplier registration.
        insere.paramByName(QStringLiteral("XQTDADE"))
            .setAsFloat(itens.fieldByName(QStringLiteral("QTDADE"))->asFloat());
        // The three outputs of the lookup are copied into the insert's parameters of the same
        // names, so the sheet carries the supplier's own values for that item.
        for (const char* saida : {"XCODITEMFORNECEDOR", "XUNIDADEENTRADA", "XCOEFENTRADA"})
            insere.paramByName(QString::fromLatin1(saida))
                .setValue(info.paramByName(QString::fromLatin1(saida)).value());
        insere.execProc();
    }
}

} // namespace

TResultadoImpressao ImprimeFolhas(const TImpressaoConsulta& I,
                                  const QList<TFornecedorCotar>& Utilizados,
                                  const QByteArray& ObsRtf) {
    TResultadoImpressao resultado;
    // The library is loaded for the duration of this call; when the entry cannot be resolved, the
    // user sees the message and an empty result with zero sheets.
    kovrel::host::SiblingLibrary biblioteca(QString::fromLatin1(kovrel::host::kQueltoLibrary));
    auto* imprime =
        biblioteca.function<kovrel::host::ImpConsultaPrecosProc>(kovrel::host::kImpConsultaPrecos);
    if (!imprime) {
        Mensagem(kTela, QStringLiteral("Não foi possível carregar a DLL 'Lib\\Quelto.dll'."),
                 MsgDlgType::Error, kTitulo, 3);
        return resultado;
    }
    // The library reads the observation up to its zero byte.
    QByteArray obs = ObsRtf;
    obs.append('\0');

    Query& itens = *I.ItensCotar;
    // Read before the loop, while the item cursor still sits on the row the user had selected;
    // MontaFolha moves the cursor afterwards. The code names the mail folder.
    const QString documento = itens.fieldByName(QStringLiteral("CODIE"))->asString();
    MailFenkPtr mail(CriaMailFenk(I.PastaEmail, QString(), QStringLiteral("CP"),
                                  NomeDePasta(documento), QString()));
    // One person object and one mail object serve every supplier; each pass overwrites their
    // fields before the call.
    PessoaPtr pessoa(CriaPessoa());
    ControlesSuspensos suspensos(itens);

    StoredProc acha(I.Conexao, QStringLiteral("C_ACHA_PESSOA_FANTASIA"));
    for (const TFornecedorCotar& fornecedor : Utilizados) {
        // The entry's person is asked for by code and name: a supplier
        // renamed or removed since it was chosen is skipped, never
        // printed with another person's data.
        acha.paramByName(QStringLiteral("XFANTASIA")).setAsString(fornecedor.Fantasia);
        acha.paramByName(QStringLiteral("XCODPESSOA")).setAsInteger(fornecedor.CodPessoa);
        acha.execProc();
        if (acha.paramByName(QStringLiteral("XCODPESSOA")).asInteger() != fornecedor.CodPessoa) {
            resultado.NaoEncontrados << fornecedor.Fantasia;
            continue;
        }
        // Fills the person from the lookup's parameters; the trade name is then set to the one the
        // list shows.
        PreenchePessoaFantasia(*pessoa, acha.params());
        kovrel::host::assignHostText(pessoa->Fantasia, fornecedor.Fantasia);
        kovrel::host::assignHostText(mail->EmailDestino,
                                     acha.paramByName(QStringLiteral("XEMAIL")).asString());
        MontaFolha(I, fornecedor.CodPessoa);
        // Reopened only after MontaFolha has rewritten the temporary table, so the library reads
        // this supplier's rows.
        I.ItensCotarFornec->close();
        I.ItensCotarFornec->open();
        imprime(I.Conexao->hostHandle(), I.ItensCotarFornec, I.Empresa, I.Usuario, pessoa.get(),
                obs.constData(), mail.get());
        // Only suppliers actually handed to the library are counted; for example, 3 chosen with 1
        // skipped give 2 sheets and one name in NaoEncontrados.
        ++resultado.Folhas;
    }
    // Checked after the loop: with no suppliers, the loop does nothing and the result stays at 0
    // sheets.
    if (Utilizados.isEmpty())
        Mensagem(kTela, QStringLiteral("Não existem fornecedores selecionados."),
                 MsgDlgType::Warning, kTitulo, 4);
    // Skipped names are gathered during the loop and reported together in one message after the
    // last sheet.
    if (!resultado.NaoEncontrados.isEmpty())
        Mensagem(kTela,
                 QStringLiteral("Fornecedores não encontrados (não impressos): ") +
                     resultado.NaoEncontrados.join(QStringLiteral(", ")),
                 MsgDlgType::Warning, kTitulo, 0);
    return resultado;
}
