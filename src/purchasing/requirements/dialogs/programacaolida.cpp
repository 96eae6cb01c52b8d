/*
 * Checks that a requirement row still holds what a screen read before a write rests on it. LidosDa
 * snapshots named columns of a dataset row. ConfereProgramacaoLida reads CODPROG and those columns
 * again from the stored row of the current company. It raises an Erro when the row is gone or a
 * column differs, comparing with Igual's tolerance and its empty-as-null rule.
 */
#include "purchasing/requirements/dialogs/programacaolida.h"

#include "datamodules/dmCompra.h"
#include "db/query.h"
#include "services/uErro.h"
#include "services/uFENK.h"

#include <QDateTime>
#include <cmath>

namespace progcompras {

namespace {

// Quantities are kept with at most six decimals.
constexpr double kFolga = 1e-6;

// Values that are not already QDateTime are parsed first as "yyyy-MM-dd HH:mm:ss" and then as ISO.
// Text matching neither gives an invalid QDateTime, which does not equal a valid stored date.
QDateTime comoData(const QVariant& Valor) {
    if (Valor.typeId() == QMetaType::QDateTime)
        return Valor.toDateTime();
    const QString texto = Valor.toString();
    const QDateTime d = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return d.isValid() ? d : QDateTime::fromString(texto, Qt::ISODate);
}

// A null variant, an invalid one and an empty string all count as empty.
bool Vazio(const QVariant& Valor) {
    return Valor.isNull() || !Valor.isValid() ||
           (Valor.typeId() == QMetaType::QString && Valor.toString().isEmpty());
}

// An empty text and NULL are one value, as in the ERP's database.
bool Igual(const kovrel::db::Field& Guardado, const QVariant& Lido) {
    using kovrel::db::FieldType;
    // When either side is empty they are equal only if both are: stored NULL and read "" match,
    // while stored "" and read 5 do not.
    const bool guardadoVazio = Guardado.isNull() || Guardado.asString().isEmpty();
    if (guardadoVazio || Vazio(Lido))
        return guardadoVazio && Vazio(Lido);
    switch (Guardado.dataType()) {
    case FieldType::Integer:
    case FieldType::Smallint:
    case FieldType::Float:
        // Numbers match within kFolga: stored 2.5 equals a read 2.5000004 but not 2.50001.
        return std::abs(Guardado.asFloat() - Lido.toDouble()) <= kFolga;
    case FieldType::DateTime:
        return Guardado.asDateTime() == comoData(Lido);
    default:
        return Guardado.asString() == Lido.toString();
    }
}

} // namespace

QList<ValorLido> LidosDa(const kovrel::db::Dataset& Linha, const QStringList& Colunas) {
    QList<ValorLido> lidos;
    for (const QString& coluna : Colunas)
        lidos.append({coluna, Linha.fieldByName(coluna)->value()});
    return lidos;
}

void ConfereProgramacaoLida(qint64 CodProg, const QString& Origem, const QList<ValorLido>& Lidos) {
    QStringList colunas{QStringLiteral("CODPROG")};
    for (const ValorLido& l : Lidos)
        colunas << l.Coluna;
    // Any origin other than SERVICO, after trimming and upper-casing, reads PROGRAMACAOCOMPRAS; "
    // servico " reads PROGCOMPRASSERVICO.
    const bool servico = Origem.trimmed().toUpper() == u"SERVICO";
    kovrel::db::Query guardada(dmCompra->Conexao());
    // The column list is built into the statement text, so each Coluna must name a column of the
    // chosen table. Only the company and the code are bound.
    guardada.setSql(QStringLiteral("select %1 from %2 where CODEMPRESA = :e and CODPROG = :cod")
                        .arg(colunas.join(QStringLiteral(", ")),
                             servico ? QStringLiteral("PROGCOMPRASSERVICO")
                                     : QStringLiteral("PROGRAMACAOCOMPRAS")));
    guardada.paramByName(QStringLiteral("e")).setAsInteger(EmpresaAtual()->CodEmpresa);
    guardada.paramByName(QStringLiteral("cod")).setAsInteger(CodProg);
    guardada.open();
    if (guardada.eof())
        throw Erro(QStringLiteral("A programação de compras %1 não existe mais. Pode ter sido "
                                  "excluída por outro usuário.")
                       .arg(CodProg));
    // The first column that differs raises, and the columns after it are not compared.
    for (const ValorLido& l : Lidos)
        if (!Igual(*guardada.fieldByName(l.Coluna), l.Valor))
            throw Erro(QStringLiteral("A programação de compras %1 foi alterada por outro usuário "
                                      "desde que foi lida. Atualize a tela e tente novamente.")
                           .arg(CodProg));
}

} // namespace progcompras
