#include "datamodules/dmCadastroSQL.h"

TdmCadastroSQL::TdmCadastroSQL(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmCadastroSQL"), conexao) {
    CriaComponentesTributos();
}

TdmCadastroSQL::~TdmCadastroSQL() = default;
