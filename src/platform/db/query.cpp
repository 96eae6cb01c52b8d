/*
 * Runs one SQL statement on a SQLite connection, translated from the Oracle dialect by the adapter
 * or run as written, and keeps the prepared statement until the text, dialect or connection
 * changes. open() prepares, binds the named parameters, fetches all rows into the ResultStore,
 * settles each column's field type and hands the columns to BufferedDataset, which reads cells
 * back through rowValue(). execSQL() runs a statement that returns no rows. Display properties are
 * saved by field name in close() and restored in fieldsCreated().
 */
#include "db/query.h"

#include "db/common/errors.h"
#include "db/connection.h"
#include "db/oracle/adapter.h"
#include "db/sqlitevalue.h"
#include "db/value.h"

#include <QSet>
#include <sqlite3.h>

namespace kovrel::db {

// Skips quoted spans and both comment forms, so a colon inside them is not a parameter. Example:
// "select :a, ':b' from t where x = :A" gives only "a", because ':b' is quoted and :A repeats a
// when case is ignored, so the first spelling is kept.
QStringList parameterNames(const QString& sql) {
    QStringList names;
    QSet<QString> seen;
    const qsizetype n = sql.size();
    auto isNameChar = [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // The span ends only at the same quote character; an unclosed quote runs the scan to the
        // end of the text.
        if (c == u'\'' || c == u'"') {
            // A quoted text or name; a doubled quote stays inside.
            for (++i; i < n; ++i) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // i lands on the closing '/' so the loop's ++i passes it; an unclosed comment ends the
            // scan.
            i = end < 0 ? n : end + 1;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            if (!seen.contains(name.toUpper())) {
                seen.insert(name.toUpper());
                names.append(name);
            }
            i = j - 1;
        }
    }
    return names;
}

Query::Query(Connection* connection) : connection_(connection) {}

Query::~Query() {
    releaseStatement();
}

// The cached statement is kept; prepare() prepares again when the connection's serial differs from
// the one the statement was prepared on.
void Query::setConnection(Connection* connection) {
    close();
    connection_ = connection;
}

void Query::setDatabaseName(const QString& name) {
    close();
    databaseName_ = name;
}

Connection& Query::connection() const {
    if (connection_)
        return *connection_;
    if (!databaseName_.isEmpty())
        return connectionByName(databaseName_);
    throw DatabaseError(QStringLiteral("Consulta sem banco de dados"));
}

// The old parameters are copied before clearing so that assignValues can carry over the values of
// names that remain; the new list follows the order of first use in the text.
void Query::setSql(const QString& sql) {
    close();
    releaseStatement();
    const Params old = params_;
    params_.clear();
    for (const QString& name : parameterNames(sql))
        params_.add(name);
    params_.assignValues(old);
    sql_ = sql;
}

void Query::setDialect(SqlDialect dialect) {
    close();
    releaseStatement();
    dialect_ = dialect;
}

// sqlite3_finalize accepts a null statement; serial 0 marks that none is prepared.
void Query::releaseStatement() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    stmtConnection_ = 0;
}

// The cached statement is reused only for the same connection serial. Otherwise Oracle-dialect
// text is translated, and the adapter's result column types are kept for open().
sqlite3_stmt* Query::prepare(Connection& c) {
    if (stmt_ && stmtConnection_ == c.serial())
        return stmt_;
    releaseStatement();
    QString text = sql_;
    columnTypes_.clear();
    if (dialect_ == SqlDialect::Oracle) {
        oracle::Translation t = oracle::translate(sql_, c.sqlite());
        text = oracle::withoutNeedlessNulls(t, c.sqlite());
        columnTypes_ = std::move(t.columnTypes);
    }
    const QByteArray utf8 = text.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(c.sqlite(), utf8.constData(), int(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK)
        c.raiseError(rc);
    // SQLite reports success with a null statement when the text holds no statement, for example
    // when it is only a comment.
    if (!stmt)
        throw DatabaseError(QStringLiteral("Consulta sem texto SQL"));
    // Anything but whitespace after the first statement is refused; the statement is finalized
    // here because stmt_ does not own it yet.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(stmt);
        throw DatabaseError(QStringLiteral("Apenas uma instrução SQL por consulta"));
    }
    stmt_ = stmt;
    stmtConnection_ = c.serial();
    return stmt_;
}

// Bindings are cleared so that no earlier value stays. SQLite gives names with their prefix, which
// is dropped, so ":xCod" is looked up as "xCod"; each one must have a bound Param.
void Query::bindParams(Connection& c, sqlite3_stmt* stmt) {
    sqlite3_clear_bindings(stmt);
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, i);
        const QString name = raw ? QString::fromUtf8(raw + 1) : QString();
        const Param* p = params_.findParam(name);
        if (!p)
            throw DatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
        if (!p->isBound())
            throw DatabaseError(QStringLiteral("Parâmetro '%1' sem valor").arg(p->name()));
        const int rc = bindValue(stmt, i, p->value(), p->dataType());
        if (rc != SQLITE_OK)
            c.raiseError(rc);
    }
}

void Query::open() {
    if (active())
        return;
    Connection& c = connection();
    sqlite3_stmt* stmt = prepare(c);
    const int columnCount = sqlite3_column_count(stmt);
    if (columnCount == 0)
        throw DatabaseError(QStringLiteral("A instrução não retorna registros"));
    bindParams(c, stmt);

    // Names and declared types first: the declared date columns are read
    // as dates while fetching.
    QList<Column> columns;
    QSet<QString> names;
    std::vector<bool> declaredDates(static_cast<size_t>(columnCount), false);
    // Whether an expression column of ISO texts may read as dates: not when
    // the adapter knows the expression is text or a number.
    std::vector<bool> readDates(static_cast<size_t>(columnCount), true);
    for (int i = 0; i < columnCount; ++i) {
        const QString base = QString::fromUtf8(sqlite3_column_name(stmt, i)).toUpper();
        QString name = base;
        // Three columns named COD become COD, COD_1 and COD_2.
        for (int k = 1; names.contains(name); ++k)
            name = QStringLiteral("%1_%2").arg(base).arg(k);
        names.insert(name);
        int size = 0;
        const char* decl = sqlite3_column_decltype(stmt, i);
        FieldType type =
            decl ? fieldTypeFromDeclaration(QString::fromUtf8(decl), &size) : FieldType::Unknown;
        // Text stays text; dates come from DATE columns and date expressions.
        const auto typed =
            size_t(i) < columnTypes_.size() ? columnTypes_[size_t(i)] : oracle::ValueType::Unknown;
        // An undeclared column that the adapter types as a date becomes DateTime, so its ISO texts
        // are parsed while fetching.
        if (type == FieldType::Unknown && typed == oracle::ValueType::Date)
            type = FieldType::DateTime;
        declaredDates[static_cast<size_t>(i)] = isDateType(type);
        readDates[static_cast<size_t>(i)] = typed == oracle::ValueType::Unknown;
        columns.append({name, type, size});
    }

    store_.reset(columnCount);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        // The statement is reset and the partial rows are dropped before the error is raised.
        if (rc != SQLITE_ROW) {
            sqlite3_reset(stmt);
            store_.clear();
            c.raiseError(rc);
        }
        store_.appendRow(stmt, declaredDates);
    }
    sqlite3_reset(stmt);

    types_.clear();
    for (int i = 0; i < columnCount; ++i) {
        Column& column = columns[i];
        // Only columns that are still Unknown are typed from their values. An inferred date column
        // is parsed now, because parseDates reads the unpacked payloads that finish() discards.
        if (column.type == FieldType::Unknown) {
            column.type = store_.inferType(i, &column.size, readDates[static_cast<size_t>(i)]);
            if (isDateType(column.type))
                store_.parseDates(i);
        }
        types_.push_back(column.type);
    }
    store_.finish();

    setData(std::move(columns), {});
    BufferedDataset::open();
}

void Query::close() {
    if (!active())
        return;
    rememberDisplayProps();
    BufferedDataset::close();
    setData({}, {});
    store_.clear();
    types_.clear();
}

int Query::storedRowCount() const {
    return store_.rowCount();
}

QVariant Query::rowValue(Bookmark row, int index) const {
    if (index < 0 || index >= static_cast<int>(types_.size()))
        return {};
    return coerceValue(store_.value(static_cast<int>(row), index),
                       types_[static_cast<size_t>(index)]);
}

// Rows are stepped through and discarded. The change count is the difference in the connection's
// total-changes counter, so rows changed by triggers count too.
void Query::execSQL() {
    close();
    Connection& c = connection();
    sqlite3_stmt* stmt = prepare(c);
    bindParams(c, stmt);
    const qint64 before = sqlite3_total_changes64(c.sqlite());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        c.raiseError(rc);
    rowsAffected_ = int(sqlite3_total_changes64(c.sqlite()) - before);
}

// The format is stored under the upper-case name so later openings apply it; on an open query the
// current field also gets it now.
void Query::setDisplayFormat(const QString& fieldName, const QString& mask) {
    displayProps_[fieldName.toUpper()].format = mask;
    if (active())
        if (Field* f = findField(fieldName))
            f->setDisplayFormat(mask);
}

// The keys are field names, which open() makes upper case, so they match setDisplayFormat's keys.
// A label equal to the field name is saved as empty.
void Query::rememberDisplayProps() {
    for (int i = 0; i < fieldCount(); ++i) {
        const Field* f = field(i);
        DisplayProps& p = displayProps_[f->fieldName()];
        p.label = f->displayLabel() == f->fieldName() ? QString() : f->displayLabel();
        p.format = f->displayFormat();
        p.width = f->displayWidth();
        p.visible = f->visible();
    }
}

void Query::fieldsCreated() {
    for (int i = 0; i < fieldCount(); ++i) {
        Field* f = field(i);
        const auto it = displayProps_.constFind(f->fieldName());
        if (it == displayProps_.constEnd())
            continue;
        f->setDisplayLabel(it->label);
        f->setDisplayFormat(it->format);
        f->setDisplayWidth(it->width);
        f->setVisible(it->visible);
    }
}

} // namespace kovrel::db
