/*
 * Builds the register query module, starting with the tax queries. Of the queries added here, only
 * qStatusOC and qPesqCliente get a statement. The others get theirs from CriaComponentesTributos
 * or from the code that uses them.
 */
#include "datamodules/dmCadastroSQL.h"

#include "db/query.h"

TdmCadastroSQL::TdmCadastroSQL(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmCadastroSQL"), conexao) {
    CriaComponentesTributos();
    qSalvaLong = Add<kovrel::db::Query>(QStringLiteral("qSalvaLong"), conexao);
    qCarregaLong = Add<kovrel::db::Query>(QStringLiteral("qCarregaLong"), conexao);
    qCondPgtoEspecial = Add<kovrel::db::Query>(QStringLiteral("qCondPgtoEspecial"), conexao);
    qStatusOC = Add<kovrel::db::Query>(QStringLiteral("qStatusOC"), conexao);
    qStatusOC->setSql(QStringLiteral("select * from statusoc"));
    qPesqCliente = Add<kovrel::db::Query>(QStringLiteral("qPesqCliente"), conexao);
    qPesqCliente->setSql(
        QStringLiteral("select CodPessoa, Fantasia from Pessoa Order By Fantasia"));
}

TdmCadastroSQL::~TdmCadastroSQL() = default;
