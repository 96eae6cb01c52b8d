#pragma once

#include <QString>
#include <optional>

namespace kovrel::db {
class Field;
}

// The start and count edits of a "Parcial" group key, as typed.
struct TParcialGrupo {
    QString Inicio;
    QString Quantidade;
};

// The break expression of a group level on column Nome, which is also what
// its header prints. Campo is the field of the first grid column of that
// name (null when none: a text of size 0). A partial key cuts the column's
// text from the typed start for the typed count; a numeric column breaks on
// its value; any other on the first characters of its text, as many as
// the field's data size, ten for dates (the date without its time).
// Raises EConvertError when a partial start or count is not a whole
// number, and EReportError when the expression does not parse (no column).
QString ExpressaoGrupo(const QString& Nome, const kovrel::db::Field* Campo,
                       const std::optional<TParcialGrupo>& Parcial);
