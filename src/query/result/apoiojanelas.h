#pragma once

// What the result and cube windows share.

#include "host/siblinglibrary.h"
#include "text/exception.h"

#include <QAction>
#include <QString>

// A menu item named as the component it stands for.
inline QAction* NovaAcao(QObject* Dono, const char* Nome, const QString& Texto) {
    auto* acao = new QAction(Texto, Dono);
    acao->setObjectName(QLatin1String(Nome));
    return acao;
}

// The export of a loaded sibling library; a library without it raises
// rather than leave the user's command without an answer.
template <class Proc>
Proc* FuncaoExigida(kovrel::host::SiblingLibrary& Biblioteca, const char* Nome) {
    Proc* funcao = Biblioteca.function<Proc>(Nome);
    if (!funcao)
        throw kovrel::Exception(Biblioteca.errorString());
    return funcao;
}
