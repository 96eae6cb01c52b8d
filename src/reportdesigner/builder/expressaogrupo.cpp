/*
 * Builds a group level's break expression as text for the report engine, choosing one of three
 * forms by whether a partial key was typed and by the field's type. The result is parsed once
 * before it is returned, so an expression the engine rejects raises here instead of at print time.
 */
#include "reportdesigner/builder/expressaogrupo.h"

#include "db/dataset.h"
#include "report/expression.h"
#include "reportdesigner/model/colunanumerica.h"
#include "text/format.h"

using kovrel::db::FieldType;

QString ExpressaoGrupo(const QString& Nome, const kovrel::db::Field* Campo,
                       const std::optional<TParcialGrupo>& Parcial) {
    const QString campo = QStringLiteral("qConsulta.") + Nome;
    QString expressao;
    if (Parcial) {
        // A typed text that is no number would turn the break into
        // something else than a cut of the column.
        kovrel::text::strToInt(Parcial->Inicio);
        kovrel::text::strToInt(Parcial->Quantidade);
        expressao =
            QStringLiteral("copy(%1,%2,%3)").arg(campo, Parcial->Inicio, Parcial->Quantidade);
    } else if (Campo && ColunaNumerica(Campo->dataType())) {
        expressao = campo;
    } else {
        int tamanho = Campo ? Campo->dataSize() : 0;
        if (Campo &&
            (Campo->dataType() == FieldType::Date || Campo->dataType() == FieldType::DateTime))
            tamanho = 10;
        // For example, a DateTime field named DATA gives copy(qConsulta.DATA,1,10).
        expressao = QStringLiteral("copy(%1,1,%2)").arg(campo).arg(tamanho);
    }
    // Built only to be parsed: a failing parse raises out of here, and the text is never returned.
    kovrel::report::Expression verifica(expressao);
    return expressao;
}
