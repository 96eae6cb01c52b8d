/*
 * Sizes a report column's starting width from text measurements. AmostraColuna picks a sample
 * string by field type, and LarguraColuna measures that sample and the title in their fonts. For a
 * numeric field with a mask it also measures the sample through the mask that MascaraNumerica
 * builds. The wider result is rounded to whole pixels.
 */
#include "reportdesigner/designer/larguracoluna.h"

#include "db/dataset.h"
#include "report/metrics.h"
#include "reportdesigner/model/colunanumerica.h"
#include "text/format.h"
#include "text/formatsettings.h"

#include <algorithm>
#include <cmath>

QString AmostraColuna(const kovrel::db::Field& Campo) {
    using kovrel::db::FieldType;
    if (ColunaNumerica(Campo.dataType()))
        return QString(Campo.dataSize() + 1, u'm');
    if (Campo.dataType() == FieldType::Date)
        return QString(10, u'8');
    if (Campo.dataType() == FieldType::DateTime) {
        // As the column shows a value: its display format, else the short
        // date (the ERP's dates carry no time), every digit an "8".
        const QString formato = Campo.displayFormat().isEmpty()
                                    ? kovrel::text::formatSettings().shortDateFormat
                                    : Campo.displayFormat();
        QString amostra = kovrel::text::formatDateTime(
            formato, QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)));
        for (QChar& c : amostra)
            if (c.isDigit())
                c = u'8';
        return amostra;
    }
    return QString(Campo.size() + 1, u'm');
}

QString MascaraNumerica(bool Milhar, int Casas) {
    QString mascara = Milhar ? QStringLiteral("#,##0") : QStringLiteral("0");
    // Casas of 0 or less adds no decimal point: (false, 2) gives "0.00" and (false, 0) gives "0".
    if (Casas > 0)
        mascara += u'.' + QString(Casas, u'0');
    return mascara;
}

int LarguraColuna(const kovrel::db::Field& Campo, const QString& Titulo,
                  const kovrel::report::FontSpec& FonteTitulo,
                  const kovrel::report::FontSpec& FonteDados, const QString& Mascara) {
    // A canvas measures in whole pixels.
    const QString amostra = AmostraColuna(Campo);
    const double titulo = kovrel::report::textWidth(FonteTitulo, Titulo);
    double dados = kovrel::report::textWidth(FonteDados, amostra);
    if (!Mascara.isEmpty() && ColunaNumerica(Campo.dataType())) {
        // A numeric sample has DataSize + 1 characters, so a DataSize of 4 gives "88888", the
        // number 88888, which is formatted through the mask before it is measured.
        const double oitos = QString(amostra.size(), u'8').toDouble();
        dados = std::max(dados, kovrel::report::textWidth(
                                    FonteDados, kovrel::text::formatFloat(Mascara, oitos)));
    }
    return int(std::lround(std::max(titulo, dados)));
}
