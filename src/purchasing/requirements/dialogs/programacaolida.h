#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovrel::db {
class Dataset;
}

// A write that rests on what a screen read of a requirement row: the row
// and the values read are checked against what is stored, inside the
// write's transaction, so another session's change or deletion since the
// read is refused instead of written over.
namespace progcompras {

// A column of the row and the value the screen read from it.
struct ValorLido {
    QString Coluna;
    QVariant Valor;
};

// The values of `Colunas` on the dataset's current row.
QList<ValorLido> LidosDa(const kovrel::db::Dataset& Linha, const QStringList& Colunas);

// Refuses (Erro), before anything is written, when requirement CodProg of
// Origem ("ESTOQUE" or "SERVICO") of the current company no longer exists
// or a column no longer holds what was read. Runs in the caller's
// transaction, which holds the database's write lock.
void ConfereProgramacaoLida(qint64 CodProg, const QString& Origem, const QList<ValorLido>& Lidos);

} // namespace progcompras
