#pragma once

#include "text/exception.h"

// A failure of the host itself (no such company, no module, ...); the
// message is one line.
class HostError : public kovrel::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("HostError"); }
};
