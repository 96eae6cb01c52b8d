#include "datamodules/dmCadastroSQL.h"

#include "db/query.h"

TdmCadastroSQL::TdmCadastroSQL(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmCadastroSQL"), conexao) {
    CriaComponentesTributos();
    qSalvaLong = Add<kovrel::db::Query>(QStringLiteral("qSalvaLong"), conexao);
    qCarregaLong = Add<kovrel::db::Query>(QStringLiteral("qCarregaLong"), conexao);
    qCondPgtoEspecial = Add<kovrel::db::Query>(QStringLiteral("qCondPgtoEspecial"), conexao);
    CriaComponentesCabecalhoOC();
}

TdmCadastroSQL::~TdmCadastroSQL() = default;
