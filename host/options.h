#pragma once

#include "text/exception.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the command line asks of the demo host.
struct HostOptions {
    QString database;           // empty: demo.db beside the program
    std::optional<int> empresa; // empty: the lowest company code
    std::optional<int> usuario; // empty: the lowest user code
    bool help = false;
    // Opens the management report at once and ends with it, without the
    // main window (for scripted use).
    bool relatorioGerencial = false;
    // "V" (any case) as the second argument, right after the database, as
    // the ERP's main program passes it: the ICMS tax substitution shows
    // its intermediate steps (the module reads the argument itself).
    bool passosSubstituicao = false;
};

// A command line the host cannot follow; the message is one line.
class UsageError : public kovrel::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("UsageError"); }
};

// Parses the arguments that follow the program name; raises UsageError.
HostOptions parseHostOptions(const QStringList& arguments);

// The text of --help.
QString hostUsage();
