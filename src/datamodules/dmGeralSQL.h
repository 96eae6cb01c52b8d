#pragma once

#include "datamodules/datamodule.h"
#include "db/query.h"

// General queries (grid layouts, decision cube, currencies, mail addresses).
class TdmGeralSQL : public DataModule {
public:
    explicit TdmGeralSQL(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmGeralSQL"), conexao),
          DecisionQuery1(Add<kovrel::db::Query>(QStringLiteral("DecisionQuery1"), conexao)),
          qListaCampos(Add<kovrel::db::Query>(QStringLiteral("qListaCampos"), conexao)),
          qMoedas(Add<kovrel::db::Query>(QStringLiteral("qMoedas"), conexao)),
          qUsuarioSenha(Add<kovrel::db::Query>(QStringLiteral("qUsuarioSenha"), conexao)) {
        qMoedas->setSql(QStringLiteral("select * from Moedas Order By CodMoeda"));
        qUsuarioSenha->setSql(
            QStringLiteral("select CodUsuario, UserName from Usuario Order By UserName"));
    }

    // The decision cube's query: the result window's statement.
    kovrel::db::Query* DecisionQuery1;
    // The grid-layout query: ConfiguraGrid gives it its statement.
    kovrel::db::Query* qListaCampos;
    // The currencies and the users (the purchase-order editor's lookups).
    kovrel::db::Query* qMoedas;
    kovrel::db::Query* qUsuarioSenha;
};

extern TdmGeralSQL* dmGeralSQL;
