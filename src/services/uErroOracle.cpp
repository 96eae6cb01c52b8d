/*
 * Turns a database exception into a text for the user. CodigoErroOracle reads the ORA number out
 * of the message. MensagemErroOracle looks that number up among the stored procedures' refusals,
 * and otherwise falls back to the engine's translated message or, failing that, the raw one. The
 * table is built once, on first use, and then only read.
 */
#include "services/uErroOracle.h"

#include "db/common/enginemessages.h"
#include "text/exception.h"
#include "text/format.h"

#include <QHash>

namespace {

// The refusals of the ERP's stored procedures, by number. The texts live
// here, not in TRADUTOR.
const QHash<int, QString>& textosOracle() {
    // Keyed by the negative number as read from the message, e.g. "ORA-20101" is -20101; the
    // entries cover -20101 to -20135, -20197 to -20200 and -20301 to -20305.
    static const QHash<int, QString> textos{
        {-20101, QStringLiteral("É obrigatório informar a contrapartida contábil \"CCContas\" para "
                                "este lançamento!")},
        {-20102,
         QStringLiteral("É obrigatório informar o Centro de Custos \"CCProjetos\" para este "
                        "lançamento!")},
        {-20103,
         QStringLiteral("A contrapartida contábil Bancos Conta Movimento não está cadastrada!")},
        {-20104, QStringLiteral("O Histórico Padrão de Pagamento de Títulos não está cadastrado!")},
        {-20105, QStringLiteral("A contrapartida contábil Fornecedor não está cadastrada!")},
        {-20106, QStringLiteral("A contrapartida contábil Cliente não está cadastrada!")},
        {-20107, QStringLiteral("A contrapartida contábil Vendedor não está cadastrada!")},
        {-20108, QStringLiteral("A contrapartida contábil Transportadora não está cadastrada!")},
        {-20109,
         QStringLiteral("O Histórico Padrão de Recebimento de Títulos não está cadastrado!")},
        {-20110, QStringLiteral("A contrapartida contábil para Juros Pagos não está cadastrada!")},
        {-20111, QStringLiteral("O Centro de Custos para Juros Pagos não está cadastrado!")},
        {-20112,
         QStringLiteral("A contrapartida contábil para Juros Recebidos não está cadastrada!")},
        {-20113, QStringLiteral("O Centro de Custos para Juros Recebidos não está cadastrado!")},
        {-20114,
         QStringLiteral("A contrapartida contábil para Descontos Concedidos não está cadastrada!")},
        {-20115,
         QStringLiteral("O Centro de Custos para Descontos Concedidos não está cadastrado!")},
        {-20116,
         QStringLiteral("A contrapartida contábil para Descontos Recebidos não está cadastrada!")},
        {-20117,
         QStringLiteral("O Centro de Custos para Descontos Recebidos não está cadastrado!")},
        {-20118, QStringLiteral("O Histórico Padrão para Retirada Bancária não está cadastrado!")},
        {-20119,
         QStringLiteral("O Histórico Padrão para Depósitos Bancários não está cadastrado!")},
        {-20120,
         QStringLiteral("O Histórico Padrão para Transferência Bancária entre Contas não está "
                        "cadastrado!")},
        {-20121, QStringLiteral("O Histórico Padrão para Notas Recebidas não está cadastrado!")},
        {-20122,
         QStringLiteral("A Conta Contrapartida Contábil das Retenções não está cadastrada!")},
        {-20123, QStringLiteral("O Histórico Padrão para Notas Emitidas não está cadastrado!")},
        {-20124,
         QStringLiteral("A Conta Contrapartida Contábil dos Impostos não está cadastrada!")},
        {-20125, QStringLiteral("A Conta Contrapartida Contábil dos Impostos a Recolher não está "
                                "cadastrada!")},
        {-20126, QStringLiteral("A Conta Contrapartida Contábil dos Impostos a Recuperar não está "
                                "cadastrada!")},
        {-20127, QStringLiteral("A Conta Contábil Receitas de Vendas não está configurada!")},
        {-20128, QStringLiteral("A Conta Lançamento da Nota não está configurada!")},
        {-20129,
         QStringLiteral("O Histórico Padrão de Estorno de Lançamentos não está cadastrado!")},
        {-20130, QStringLiteral("A Centro de Custos lançamento da Nota não está configurado!")},
        {-20131, QStringLiteral("A Contrapartida Contábil da entidade Cliente possui uma conta "
                                "sintética configurada!")},
        {-20132, QStringLiteral("A Contrapartida Contábil da entidade Fornecedor possui uma conta "
                                "sintética configurada!")},
        {-20133,
         QStringLiteral("A Contrapartida Contábil da entidade Transportadora possui uma conta "
                        "sintética configurada!")},
        {-20134, QStringLiteral("A Contrapartida Contábil da entidade Vendedor possui uma conta "
                                "sintética configurada!")},
        {-20135, QStringLiteral("O Histórico Padrão de Emissão de Títulos não está cadastrado!")},
        {-20197, QStringLiteral("O Custo do item não pode ser negativo!")},
        {-20198, QStringLiteral("Não são permitidos lançamentos contábeis em conta sintética!")},
        {-20199, QStringLiteral(
                     "Não é permitido informar uma conta sintética na alteração de lançamentos!")},
        {-20200, QStringLiteral("A Conta Contábil de Consignação não está configurada!")},
        {-20301, QStringLiteral("A Sigla da Espécie do Documento Fiscal não foi encontrada!")},
        {-20302,
         QStringLiteral("O Código do Serviço para o Frete não está cadastrado na configuração "
                        "do sistema!")},
        {-20303, QStringLiteral("Falta configurar a Variável ICMS no ConfigGeral!")},
        {-20304, QStringLiteral("Falta configurar a Variável IPI no ConfigGeral!")},
        {-20305, QStringLiteral("Falta configurar a Variável ISS no ConfigGeral!")},
    };
    return textos;
}

} // namespace

// At most six characters are read, sign included, so a five-digit code fits exactly.
int CodigoErroOracle(const kovrel::Exception& E) {
    const QString& mensagem = E.message();
    // Three characters on from where "ORA-" starts is its hyphen; without
    // it the reading starts at the third character all the same.
    const qsizetype inicio = mensagem.indexOf(QStringLiteral("ORA-")) + 3;
    int codigo = 0;
    // A failed conversion gives 0, which the table lacks, so MensagemErroOracle falls through to
    // the engine's text.
    if (!kovrel::text::tryStrToInt(mensagem.mid(inicio, 6), codigo))
        return 0;
    return codigo;
}

QString MensagemErroOracle(const kovrel::Exception& E, bool* Mapeada) {
    // A code of 0, meaning none was read, is never found.
    const auto texto = textosOracle().constFind(CodigoErroOracle(E));
    const bool mapeada = texto != textosOracle().constEnd();
    // Mapeada is optional; with a null pointer the result is only returned.
    if (Mapeada)
        *Mapeada = mapeada;
    if (mapeada)
        return *texto;
    // An error of the engine itself reads in Portuguese; its own text, with
    // its code, stays in the log.
    const QString motor = kovrel::db::engineMessageText(E.message());
    // If the engine has no translation, the exception's own message is shown as it is.
    return motor.isEmpty() ? E.message() : motor;
}
