#pragma once

#include <QString>

// Trim as the ERP's texts are trimmed: every character up to the blank
// (control characters included) goes from both ends; other white space,
// such as the no-break space, stays.
QString delphiTrim(const QString& texto);
