#pragma once

#include <QString>

namespace kovrel::db {
class Query;
}

// What the lookup's popup asks of the lookup edit that opened it: the
// registration form its "Novo..." opens, the query its grid shows, and
// the key of the record to select.
class TOrigemPesquisa {
public:
    virtual const QString& rlFormInclusao() const = 0;
    virtual kovrel::db::Query& Consulta() = 0;
    virtual void SetrlValorChave(const QString& Valor) = 0;

protected:
    ~TOrigemPesquisa() = default;
};
