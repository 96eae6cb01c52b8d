#pragma once

#include "text/exception.h"

// A business rule refused the action; raised with a translated
// Portuguese text. It reaches the error handler without the generic
// notice, as a refusal is no fault of the program.
class Erro : public kovrel::Exception {
public:
    using kovrel::Exception::Exception;
    QString className() const override { return QStringLiteral("Erro"); }
};
