#pragma once

#include <QByteArray>
#include <QString>

namespace kovrel::erpdb {

// The text of one of the *.sql scripts of this folder, compiled into the
// program ("schema.sql", ...); empty when there is no such script.
QByteArray embeddedScript(const QString& name);

} // namespace kovrel::erpdb
