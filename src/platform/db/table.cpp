#include "db/table.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/query.h"

#include <QStringList>

namespace kovrel::db {

namespace {

QString quoted(const QString& identifier) {
    QString out = identifier;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

const QString kRowId = QStringLiteral("KV$ROWID");

} // namespace

Table::Table(Connection* connection, const QString& tableName)
    : connection_(connection), tableName_(tableName) {}

Table::~Table() = default;

void Table::setConnection(Connection* connection) {
    close();
    connection_ = connection;
}

void Table::setDatabaseName(const QString& name) {
    close();
    databaseName_ = name;
}

Connection& Table::connection() const {
    if (connection_)
        return *connection_;
    if (databaseName_.isEmpty())
        throw DatabaseError(QStringLiteral("Tabela '%1' sem banco de dados").arg(tableName_));
    return connectionByName(databaseName_);
}

void Table::setTableName(const QString& name) {
    close();
    tableName_ = name;
}

Table::State Table::state() const {
    if (!active())
        return State::Inactive;
    return editing_ ? State::Edit : State::Browse;
}

void Table::readRows(Connection& c) {
    // The name is looked up in the schema (bound), and only the schema's
    // own spelling goes into the statement.
    Query schema(&c);
    schema.setDialect(SqlDialect::Sqlite);
    schema.setSql(QStringLiteral("select name from sqlite_schema where type = 'table' and "
                                 "lower(name) = lower(:nome)"));
    schema.paramByName(QStringLiteral("nome")).setAsString(tableName_);
    schema.open();
    if (schema.isEmpty())
        throw DatabaseError(QStringLiteral("Tabela '%1' não encontrada").arg(tableName_));
    storedName_ = schema.field(0)->asString();

    Query read(&c);
    read.setDialect(SqlDialect::Sqlite);
    read.setSql(QStringLiteral("select rowid as %1, * from %2 order by rowid")
                    .arg(quoted(kRowId), quoted(storedName_)));
    read.open();
    QList<Column> columns;
    for (int i = 1; i < read.fieldCount(); ++i) {
        const Field* f = read.field(i);
        columns.append({f->fieldName(), f->dataType(), f->size()});
    }
    QList<QVariantList> rows;
    QList<qint64> ids;
    for (read.first(); !read.eof(); read.next()) {
        ids.append(read.currentValue(0).toLongLong());
        QVariantList row;
        for (int i = 1; i < read.fieldCount(); ++i)
            row.append(read.currentValue(i));
        rows.append(std::move(row));
    }
    rowIds_ = std::move(ids);
    if (active()) {
        // Same columns: keep the fields, replace the rows (one notice).
        replaceRows(std::move(rows));
    } else {
        setData(std::move(columns), std::move(rows));
    }
}

void Table::open() {
    if (active())
        return;
    readRows(connection());
    BufferedDataset::open();
}

void Table::close() {
    editing_ = false;
    if (!active())
        return;
    BufferedDataset::close();
    setData({}, {});
    rowIds_.clear();
}

void Table::refresh() {
    if (!active()) {
        open();
        return;
    }
    editing_ = false;
    const Bookmark current = bookmark();
    const qint64 id = current >= 0 && current < rowIds_.size() ? rowIds_[current] : -1;
    readRows(connection());
    const int at = rowIds_.indexOf(id);
    if (at >= 0)
        gotoBookmark(at);
    else
        first();
}

void Table::edit() {
    if (!active() || isEmpty() || bookmark() < 0)
        throw EInvalidOperation(
            QStringLiteral("Tabela '%1' fechada ou sem registro para alterar").arg(tableName_));
    if (editing_)
        return;
    editRow_ = bookmark();
    buffer_.clear();
    for (int i = 0; i < fieldCount(); ++i)
        buffer_.append(BufferedDataset::currentValue(i));
    changed_ = QList<bool>(fieldCount(), false);
    editing_ = true;
}

void Table::setFieldValue(const QString& fieldName, const QVariant& value) {
    if (!editing_)
        throw EInvalidOperation(
            QStringLiteral("Tabela '%1' não está em modo de edição").arg(tableName_));
    const int i = fieldByName(fieldName)->index();
    buffer_[i] = value;
    changed_[i] = true;
    rowsChanged();
    notify(Change::DataChanged);
}

void Table::post() {
    if (!editing_)
        throw EInvalidOperation(
            QStringLiteral("Tabela '%1' não está em modo de edição").arg(tableName_));
    QStringList sets;
    for (int i = 0; i < fieldCount(); ++i)
        if (changed_[i])
            sets << QStringLiteral("%1 = :p%2").arg(quoted(field(i)->fieldName())).arg(i);
    if (sets.isEmpty()) {
        editing_ = false;
        return;
    }
    Query update(&connection());
    update.setDialect(SqlDialect::Sqlite);
    update.setSql(QStringLiteral("update %1 set %2 where rowid = :kvrowid")
                      .arg(quoted(storedName_), sets.join(QStringLiteral(", "))));
    for (int i = 0; i < fieldCount(); ++i) {
        if (!changed_[i])
            continue;
        Param& p = update.paramByName(QStringLiteral("p%1").arg(i));
        p.setDataType(field(i)->dataType());
        p.setValue(buffer_[i]);
    }
    update.paramByName(QStringLiteral("kvrowid")).setAsInteger(rowIds_.at(editRow_));
    update.execSQL();
    refresh();
}

void Table::cancel() {
    if (!editing_)
        return;
    editing_ = false;
    rowsChanged();
    notify(Change::DataChanged);
}

QVariant Table::rowValue(Bookmark row, int index) const {
    if (editing_ && row == editRow_)
        return buffer_.value(index);
    return BufferedDataset::rowValue(row, index);
}

} // namespace kovrel::db
