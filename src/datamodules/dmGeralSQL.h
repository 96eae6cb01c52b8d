#pragma once

#include "datamodules/datamodule.h"
#include "db/query.h"

// General queries (grid layouts, decision cube, currencies, mail addresses).
class TdmGeralSQL : public DataModule {
public:
    explicit TdmGeralSQL(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmGeralSQL"), conexao),
          DecisionQuery1(Add<kovrel::db::Query>(QStringLiteral("DecisionQuery1"), conexao)),
          qListaCampos(Add<kovrel::db::Query>(QStringLiteral("qListaCampos"), conexao)) {}

    // The decision cube's query: the result window's statement.
    kovrel::db::Query* DecisionQuery1;
    // The grid-layout query: ConfiguraGrid gives it its statement.
    kovrel::db::Query* qListaCampos;
};

extern TdmGeralSQL* dmGeralSQL;
