/*
 * Builds the batch module's traceability query and answers whether an item is traced by batches,
 * closing the query on every path.
 */
#include "datamodules/dmLotes.h"

#include "db/query.h"
#include "text/exception.h"

TdmLotes::TdmLotes(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmLotes"), conexao) {
    qItemRastreavel = Add<kovrel::db::Query>(QStringLiteral("qItemRastreavel"), conexao);
    qItemRastreavel->setName(QStringLiteral("qItemRastreavel"));
    // A null rastreabilidade counts as 'Não', which gives 0. Any value other than 'Não' or 'Sim'
    // gives null.
    qItemRastreavel->setSql(QStringLiteral(
        "select decode((nvl(rastreabilidade,'Não')),'Não',0,'Sim',1) retorno from empresaie "
        "where codie = :xcodie and codempresa = :xcodempresa and codfamilia = :xcodfamilia"));
}

TdmLotes::~TdmLotes() = default;

bool TdmLotes::VerificaItemRastreavel(int CodFamilia, const QString& CodIE, qint64 CodEmpresa) {
    kovrel::db::Query& q = *qItemRastreavel;
    try {
        q.close();
        q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(CodFamilia);
        q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa);
        q.paramByName(QStringLiteral("xCodie")).setAsString(CodIE);
        q.open();
        // No row, such as an item missing in that company, gives false.
        const bool rastreavel =
            !q.eof() && q.fieldByName(QStringLiteral("retorno"))->asInteger() == 1;
        q.close();
        return rastreavel;
    } catch (const kovrel::Exception&) {
        q.close();
        return false;
    }
}
