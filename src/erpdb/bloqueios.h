#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace kovrel::db {
class Connection;
}

namespace kovrel::erpdb {

// Record locks: rows of table BLOQUEIO, one per locked record, each held by
// the session (one connection of one running program) that took it. A
// lock is committed when taken, so other sessions see it at once, and
// holds until its session releases it or no longer runs, whatever commits
// happen in between. Inside a transaction of the caller the row is written
// in that transaction instead (an SQLite connection commits all or
// nothing), and goes with its commit or rollback.
//
// A session no longer runs when its connection was closed (same process),
// or its process ended (same machine: the process id no longer names a
// process started at the same time). A session of another machine is
// taken to run.

// Takes the lock on (tabela, chave) for this connection's session: true
// when taken now or already held by it; false while another running
// session holds it. A lock of a session that no longer runs is taken over.
bool tomaBloqueio(db::Connection& connection, const QString& tabela, const QString& chave,
                  qint64 codUsuario);

// Releases this session's lock on (tabela, chave): true when it held one.
// Another session's lock is left alone.
bool liberaBloqueio(db::Connection& connection, const QString& tabela, const QString& chave);

// Removes every lock on (tabela, chave), whoever holds it (the record was
// deleted). Runs in the caller's transaction.
void apagaBloqueios(db::Connection& connection, const QString& tabela, const QString& chave);

// This connection's session holds the lock on (tabela, chave).
bool detemBloqueio(db::Connection& connection, const QString& tabela, const QString& chave);

// The keys of `tabela` that another running session holds locked.
QStringList chavesDeOutrasSessoes(db::Connection& connection, const QString& tabela);

// This connection's session, as stored in BLOQUEIO.SESSAO.
QString sessaoDe(const db::Connection& connection);

// Marks the connection's session as running while the returned token
// lives (the lock routines keep it with the connection's routines).
std::shared_ptr<void> sessaoViva(const db::Connection& connection);

} // namespace kovrel::erpdb
