/*
 * Builds a 100,000-row SQLite file once per process and hands out one shared connection on it,
 * plus a probe of heap use. resultConnection opens the file through resultFile, so the table
 * already exists on first use.
 */
#include "resultado.h"

#include "db/query.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <malloc.h>

namespace kovrel::bench {

const QString& resultFile() {
    // The directory lives until the process exits, so the file stays on disk for every later
    // benchmark.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("resultado.db"));
        db::Connection c(file);
        c.executeScript(QStringLiteral("create table NOTAS (NUMNOTA INTEGER, CLIENTE "
                                       "VARCHAR2(60), DATA DATE, VALOR NUMBER)"));
        c.startTransaction();
        db::Query insert(&c);
        insert.setDialect(db::SqlDialect::Sqlite);
        insert.setSql(QStringLiteral("insert into NOTAS values (:n, :c, :d, :v)"));
        const QDateTime start(QDate(2013, 1, 1), QTime(8, 0));
        // All the rows go in inside one transaction. NUMNOTA runs from 100000 up, client names
        // repeat every 997 rows, and dates step 613 seconds from the start.
        for (int i = 0; i < kResultRows; ++i) {
            insert.paramByName(QStringLiteral("n")).setAsInteger(100000 + i);
            insert.paramByName(QStringLiteral("c"))
                .setAsString(
                    QStringLiteral("Cliente número %1 da praça de São Paulo").arg(i % 997));
            insert.paramByName(QStringLiteral("d")).setAsDateTime(start.addSecs(qint64(i) * 613));
            insert.paramByName(QStringLiteral("v")).setAsFloat((i % 100000) * 1.37);
            insert.execSQL();
        }
        c.commit();
        return file;
    }();
    return path;
}

db::Connection& resultConnection() {
    static db::Connection c(resultFile());
    return c;
}

double heapBytes() {
    // glibc's mallinfo2: uordblks counts bytes in allocated arena chunks, and hblkhd counts bytes
    // in mmapped blocks; together they give the live heap.
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

} // namespace kovrel::bench
