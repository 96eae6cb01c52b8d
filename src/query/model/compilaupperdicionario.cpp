// CompilaUpper with the data dictionary's column types; kept apart so the
// compiler itself needs no database.
#include "query/model/compilaupper.h"
#include "query/model/dicionario.h"

void CompilaUpper(QString& Texto) {
    CompilaUpper(Texto, [](const QString& Tabela, const QString& Campo) {
        return TipoCampo(Tabela, Campo);
    });
}
