#pragma once

#include "services/uLogErro.h"
#include "text/cp1252.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Sends the error log into a folder of the test's own for its lifetime.
class LogErroTemporario {
public:
    LogErroTemporario() { DefinePastaLogErro(pasta.path()); }
    ~LogErroTemporario() { DefinePastaLogErro({}); }

    QString arquivo() const { return pasta.filePath(QStringLiteral("errorsys.log")); }
    QByteArray bytes() const {
        QFile f(arquivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The lines as written: Windows-1252, each ended by CR LF.
    QStringList linhas() const {
        QStringList out = kovrel::text::fromCp1252(bytes()).split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    QTemporaryDir pasta;
};
