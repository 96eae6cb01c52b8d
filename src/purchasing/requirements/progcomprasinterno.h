#pragma once

// What the requirements list's source files share: its messages and how
// it reads the list's current row and calls the ERP's procedures.
#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "services/uTradutor.h"

#include <memory>

namespace progcompras::interno {

inline const QString kNome = QStringLiteral("fProgCompras");
inline const QString kTitulo = QStringLiteral("FenkWin");

inline void Aviso(int Numero, const QString& Texto) {
    Mensagem(kNome, Texto, kovrel::ui::MsgDlgType::Warning, kTitulo, Numero);
}
inline void Informa(int Numero, const QString& Texto) {
    Mensagem(kNome, Texto, kovrel::ui::MsgDlgType::Information, kTitulo, Numero);
}

inline QString Texto(const kovrel::db::Query& q, const char* Campo) {
    return q.fieldByName(QString::fromLatin1(Campo))->asString();
}
inline qint64 Inteiro(const kovrel::db::Query& q, const char* Campo) {
    return q.fieldByName(QString::fromLatin1(Campo))->asInteger();
}
inline double Numero(const kovrel::db::Query& q, const char* Campo) {
    return q.fieldByName(QString::fromLatin1(Campo))->asFloat();
}

inline std::unique_ptr<kovrel::db::StoredProc> Procedimento(const char* Nome) {
    return std::make_unique<kovrel::db::StoredProc>(dmDados->Conexao(), QString::fromLatin1(Nome));
}

} // namespace progcompras::interno
