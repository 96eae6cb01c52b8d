#pragma once

#include "text/exception.h"

namespace kovrel::report {

// A report file that cannot be created or written.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EFCreateError"); }
};

// A report file that cannot be opened or is not a valid report file.
class EReadError : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EReadError"); }
};

// A printer that cannot print.
class EPrinter : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EPrinter"); }
};

} // namespace kovrel::report
