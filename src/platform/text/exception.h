#pragma once

#include <QString>
#include <exception>
#include <string>

namespace kovrel {

// Base of every exception the module raises. className() is the name the
// error box and the error log print, as the original's class names
// ("EConvertError", "EDBEngineError", "Erro", ...).
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& message() const noexcept { return message_; }
    virtual QString className() const { return QStringLiteral("Exception"); }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// Text that is not a valid number or date. The platform speaks the user's
// language: the conversions raise these, quoting the text.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EConvertError"); }
    static EConvertError invalidInteger(const QString& text) {
        return EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    }
    static EConvertError invalidFloat(const QString& text) {
        return EConvertError(
            QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
    }
    static EConvertError invalidDate(const QString& text) {
        return EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
    }
    static EConvertError invalidDateTime(const QString& text) {
        return EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
    }
};

// An operation that is not valid in the object's current state (a dataset
// that is closed, a field that does not exist, ...).
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EInvalidOperation"); }
};

// A floating point value that an integer cannot hold (Round of an
// infinity, a NaN or a value beyond 64 bits).
class EInvalidOp : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EInvalidOp"); }
};

// A file that cannot be opened, read or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EInOutError"); }
};

// Ends the user's action without a message (the original's Abort): the
// guards around handlers drop it silently.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
    QString className() const override { return QStringLiteral("EAbort"); }
};

} // namespace kovrel
