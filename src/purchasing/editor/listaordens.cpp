#include "purchasing/editor/listaordens.h"

#include "datamodules/dmDados.h"
#include "db/param.h"
#include "db/query.h"
#include "services/uFENK.h"
#include "ui/dateedit.h"

#include <QComboBox>
#include <QDateTime>

namespace {

// The sort is the place of the chosen field in the list, so no text of
// the main form ever reaches the statement.
int Ordenacao(const QStringList& Campos) {
    const QString escolhido =
        fFENK && fFENK->cbOrdenacao ? fFENK->cbOrdenacao->currentText().trimmed() : QString();
    for (int i = 0; i < Campos.size(); ++i)
        if (Campos[i].compare(escolhido, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 1; // CodOC
}

QStringList CamposDaLista(kovrel::db::Query& Lista) {
    QStringList campos;
    for (int i = 0; i < Lista.fieldCount(); ++i)
        campos << Lista.field(i)->fieldName();
    return campos;
}

} // namespace

void AbreListaOrdensCompra() {
    kovrel::db::Query& lista = *dmDados->OrdemCompra;
    // Before the list is first opened, only the default sort is known.
    const QStringList campos = CamposDaLista(lista);
    lista.close();
    lista.setSql(QString());
    QString sql;
    kovrel::db::Params valores;
    fFENK->SQLPesquisa(sql, 8, &valores);
    lista.setSql(sql + QStringLiteral(" ORDER BY ") + QString::number(Ordenacao(campos)));
    lista.params().assignValues(valores);
    lista.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
    const QDate inicio = fFENK->dePeriodoInicial ? fFENK->dePeriodoInicial->date() : QDate();
    const QDate fim = fFENK->dePeriodoFinal ? fFENK->dePeriodoFinal->date() : QDate();
    lista.paramByName(QStringLiteral("xLimInf"))
        .setAsDate(inicio.isValid() ? inicio : QDate(1900, 1, 1));
    // The period's end covers its whole last day.
    lista.paramByName(QStringLiteral("xLimSup"))
        .setAsDateTime(QDateTime(fim.isValid() ? fim : QDate(9999, 12, 31), QTime(23, 59, 59)));
    lista.open();
}
