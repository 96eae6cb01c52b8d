#include "reportdesigner/designer/larguracoluna.h"

#include "db/dataset.h"
#include "report/metrics.h"
#include "reportdesigner/designer/colunanumerica.h"

#include <algorithm>
#include <cmath>

QString AmostraColuna(const kovrel::db::Field& Campo) {
    using kovrel::db::FieldType;
    if (ColunaNumerica(Campo.dataType()))
        return QString(Campo.dataSize() + 1, u'm');
    if (Campo.dataType() == FieldType::Date)
        return QString(10, u'8');
    return QString(Campo.size() + 1, u'm');
}

int LarguraColuna(const kovrel::db::Field& Campo, const QString& Titulo,
                  const kovrel::report::FontSpec& FonteTitulo,
                  const kovrel::report::FontSpec& FonteDados) {
    // A canvas measures in whole pixels.
    const double titulo = kovrel::report::textWidth(FonteTitulo, Titulo);
    const double dados = kovrel::report::textWidth(FonteDados, AmostraColuna(Campo));
    return int(std::lround(std::max(titulo, dados)));
}
