#pragma once

#include <QByteArray>
#include <QString>

namespace kovrel::text {

// Windows-1252, the 8-bit code page of the host's texts, the definition
// files and the error log. Characters outside it become '?'.
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);
QString fromCp1252(const char* bytes, qsizetype length);

} // namespace kovrel::text
