#pragma once

#include "text/exception.h"

namespace kovrel::report {

// A fault of the report itself (an expression that does not parse, a
// field that does not exist, a band set up inconsistently). It ends the
// run that met it.
class EReportError : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EReportError"); }
};

// A picture file that does not exist or cannot be opened.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EFOpenError"); }
};

// A picture file whose contents are not a known picture format.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EInvalidGraphic"); }
};

} // namespace kovrel::report
