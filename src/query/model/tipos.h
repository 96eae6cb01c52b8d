#pragma once

#include <QString>
#include <functional>

// The column types of the data dictionary: "inteiro", "real", "moeda",
// "data" and "string".
using TBuscaTipoCampo = std::function<QString(const QString& Tabela, const QString& Campo)>;

inline bool EhTipoNumerico(const QString& Tipo) {
    return Tipo == u"inteiro" || Tipo == u"real" || Tipo == u"moeda";
}
