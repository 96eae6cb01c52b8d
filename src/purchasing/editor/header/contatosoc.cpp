/*
 * Lists a person's contacts for the purchase-order header, each as its display text and its code,
 * reading them through the shared contact query of dmDados.
 */
#include "purchasing/editor/header/contatosoc.h"

#include "datamodules/dmDados.h"
#include "db/query.h"

QList<ContatoOC> ContatosPessoa(int CodPessoa, bool SomenteAtivos) {
    kovrel::db::Query& q = *dmDados->qContato;
    q.close();
    // The SQL is set again on every call because the status filter is added only when
    // SomenteAtivos is true.
    q.setSql(QStringLiteral("select CODCONTATO, NOME, FONE from CONTATO where CODPESSOA = "
                            ":xCodPessoa") +
             (SomenteAtivos ? QStringLiteral(" and STATUS = 'A'") : QString()));
    q.paramByName(QStringLiteral("xCodPessoa")).setAsInteger(CodPessoa);
    q.open();
    QList<ContatoOC> contatos;
    for (; !q.eof(); q.next())
        contatos.append({q.fieldByName(QStringLiteral("NOME"))->asString() +
                             QStringLiteral("    ") +
                             q.fieldByName(QStringLiteral("FONE"))->asString(),
                         int(q.fieldByName(QStringLiteral("CODCONTATO"))->asInteger())});
    return contatos;
}
