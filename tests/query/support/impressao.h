#pragma once

// Readable failure messages for the values the result window's tests
// compare.
#include "platform/text/printers.h"

#include <QDateTime>
#include <QVariant>

inline void PrintTo(const QVariant& v, std::ostream* os) {
    if (v.isNull()) {
        *os << "NULL";
        return;
    }
    const QString texto = v.typeId() == QMetaType::QDateTime
                              ? v.toDateTime().toString(Qt::ISODateWithMs)
                              : v.toString();
    *os << v.typeName() << '(' << texto.toStdString() << ')';
}
