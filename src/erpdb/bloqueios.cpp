/*
 * Keeps record locks as rows of BLOQUEIO keyed by table and key, each stamped with the session
 * string that sessaoDe builds from this machine's name, the process id, the process start time and
 * the connection's serial. Taking and releasing run inside naTransacao. Before a lock held by
 * another session is refused, sessaoRoda checks whether that session still runs: a session of this
 * process by the in-memory set that sessaoViva tokens fill and empty, another process of this
 * machine by its start time read from /proc. Without a live sessaoViva token, a connection's locks
 * look ended to other connections of the same process and can be taken over.
 */
#include "erpdb/bloqueios.h"

#include "erpdb/transacao.h"

#include "db/connection.h"
#include "db/query.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QSysInfo>

#include <unistd.h>

namespace kovrel::erpdb {

namespace {

// The start of a process in clock ticks since boot (field 22 of
// /proc/<pid>/stat); empty when there is no such process.
QString inicioDoProcesso(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = f.readAll();
    // The command name (field 2) is in parentheses and may hold blanks.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    // Skipping the ") " after the name makes fields[0] field 3 of the stat line, so fields[19] is
    // field 22, the start time.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

struct Processo {
    QString maquina = QSysInfo::machineHostName();
    qint64 pid = ::getpid();
    QString inicio = inicioDoProcesso(::getpid());
};

const Processo& esteProcesso() {
    static const Processo p;
    return p;
}

// The connections of this process that are open, by serial.
QMutex mutexVivas;
QSet<quint64>& sessoesVivas() {
    static QSet<quint64> vivas;
    return vivas;
}

// SESSAO is "machine|pid|start|serial".
bool sessaoRoda(const QString& sessao) {
    const QStringList parts = sessao.split(u'|');
    // A SESSAO that does not split into four parts counts as not running, so its lock can be taken
    // over.
    if (parts.size() != 4)
        return false;
    const Processo& eu = esteProcesso();
    if (parts[0] != eu.maquina)
        return true; // nothing to check it against
    const qint64 pid = parts[1].toLongLong();
    // Same process: the start time tells it apart from an earlier process that had this pid, and
    // the session runs only while a token for its serial is live.
    if (pid == eu.pid && parts[2] == eu.inicio) {
        QMutexLocker lock(&mutexVivas);
        return sessoesVivas().contains(parts[3].toULongLong());
    }
    // Another process of this machine runs only if /proc still shows that pid with the same start
    // tick, so a dead process or a pid reused by a later process reads as ended.
    const QString inicio = inicioDoProcesso(pid);
    return !inicio.isEmpty() && inicio == parts[2];
}

} // namespace

QString sessaoDe(const db::Connection& connection) {
    const Processo& eu = esteProcesso();
    return QStringLiteral("%1|%2|%3|%4")
        .arg(eu.maquina)
        .arg(eu.pid)
        .arg(eu.inicio)
        .arg(connection.serial());
}

std::shared_ptr<void> sessaoViva(const db::Connection& connection) {
    const quint64 serial = connection.serial();
    {
        QMutexLocker lock(&mutexVivas);
        sessoesVivas().insert(serial);
    }
    // The token owns nothing; its deleter runs when the last copy is dropped and removes the
    // serial, after which this process treats the session as ended.
    return std::shared_ptr<void>(nullptr, [serial](void*) {
        QMutexLocker lock(&mutexVivas);
        sessoesVivas().remove(serial);
    });
}

bool tomaBloqueio(db::Connection& c, const QString& tabela, const QString& chave,
                  qint64 codUsuario) {
    const QString minha = sessaoDe(c);
    return naTransacao(c, [&] {
        db::Query q(&c);
        q.setDialect(db::SqlDialect::Sqlite);
        q.setSql(QStringLiteral("select SESSAO from BLOQUEIO where TABELA = :t and CHAVE = :k"));
        q.paramByName(QStringLiteral("t")).setAsString(tabela);
        q.paramByName(QStringLiteral("k")).setAsString(chave);
        q.open();
        // A row of this session returns true with no write, a row of a running other session
        // refuses, and a row of an ended session falls through to the write with this session.
        if (!q.eof()) {
            const QString dono = q.field(0)->asString();
            q.close();
            if (dono == minha)
                return true;
            if (sessaoRoda(dono))
                return false;
        }
        db::Query w(&c);
        w.setDialect(db::SqlDialect::Sqlite);
        w.setSql(QStringLiteral("insert or replace into BLOQUEIO (TABELA, CHAVE, SESSAO, "
                                "CODUSUARIO, DATAHORA) values (:t, :k, :s, :u, :d)"));
        w.paramByName(QStringLiteral("t")).setAsString(tabela);
        w.paramByName(QStringLiteral("k")).setAsString(chave);
        w.paramByName(QStringLiteral("s")).setAsString(minha);
        w.paramByName(QStringLiteral("u")).setAsInteger(codUsuario);
        w.paramByName(QStringLiteral("d")).setAsDateTime(QDateTime::currentDateTime());
        w.execSQL();
        return true;
    });
}

bool liberaBloqueio(db::Connection& c, const QString& tabela, const QString& chave) {
    const QString minha = sessaoDe(c);
    return naTransacao(c, [&] {
        db::Query w(&c);
        w.setDialect(db::SqlDialect::Sqlite);
        w.setSql(QStringLiteral(
            "delete from BLOQUEIO where TABELA = :t and CHAVE = :k and SESSAO = :s"));
        w.paramByName(QStringLiteral("t")).setAsString(tabela);
        w.paramByName(QStringLiteral("k")).setAsString(chave);
        w.paramByName(QStringLiteral("s")).setAsString(minha);
        w.execSQL();
        // Only a row of this session is deleted, so false means it held no lock on that key, also
        // when another session holds one.
        return w.rowsAffected() > 0;
    });
}

bool detemBloqueio(db::Connection& c, const QString& tabela, const QString& chave) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral("select 1 from BLOQUEIO where TABELA = :t and CHAVE = :k and "
                            "SESSAO = :s"));
    q.paramByName(QStringLiteral("t")).setAsString(tabela);
    q.paramByName(QStringLiteral("k")).setAsString(chave);
    q.paramByName(QStringLiteral("s")).setAsString(sessaoDe(c));
    q.open();
    return !q.eof();
}

QStringList chavesDeOutrasSessoes(db::Connection& c, const QString& tabela) {
    const QString minha = sessaoDe(c);
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral("select CHAVE, SESSAO from BLOQUEIO where TABELA = :t"));
    q.paramByName(QStringLiteral("t")).setAsString(tabela);
    QStringList chaves;
    // Rows of this session and of ended sessions are left out, so the list holds only keys this
    // session cannot take now.
    for (q.open(); !q.eof(); q.next()) {
        const QString dono = q.field(1)->asString();
        if (dono != minha && sessaoRoda(dono))
            chaves << q.field(0)->asString();
    }
    return chaves;
}

// No naTransacao here, so the delete joins whatever transaction the caller has open.
void apagaBloqueios(db::Connection& c, const QString& tabela, const QString& chave) {
    db::Query w(&c);
    w.setDialect(db::SqlDialect::Sqlite);
    w.setSql(QStringLiteral("delete from BLOQUEIO where TABELA = :t and CHAVE = :k"));
    w.paramByName(QStringLiteral("t")).setAsString(tabela);
    w.paramByName(QStringLiteral("k")).setAsString(chave);
    w.execSQL();
}

} // namespace kovrel::erpdb
