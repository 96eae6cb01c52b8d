#pragma once

// What the requirements list's source files share: its messages and how
// it reads the list's current row and calls the ERP's procedures.
#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "purchasing/requirements/dialogs/programacaolida.h"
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

// Inside an action's transaction: refuses the list's current row when
// another session deleted it or changed one of `Colunas` since the list
// read it.
inline void ConfereLinhaLida(const kovrel::db::Query& q, const QStringList& Colunas) {
    progcompras::ConfereProgramacaoLida(Inteiro(q, "CODPROG"), Texto(q, "ORIGEM"),
                                        progcompras::LidosDa(q, Colunas));
}

inline std::unique_ptr<kovrel::db::StoredProc> Procedimento(const char* Nome) {
    return std::make_unique<kovrel::db::StoredProc>(dmDados->Conexao(), QString::fromLatin1(Nome));
}

} // namespace progcompras::interno
