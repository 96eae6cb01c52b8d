/*
 * Presents a SQLite table as an editable buffered dataset. readRows loads every row in the current
 * index's order and keeps rowIds_ parallel to the buffered rows, so each bookmark maps to a rowid.
 * Edits collect in buffer_ with per-field changed_ flags. post checks the primary key, writes only
 * the changed fields through cached statements, and placeRow reads that one row back and puts it
 * where the database's order puts it. Closing or changing the index drops the cached statements,
 * and moving the cursor posts a pending edit first.
 */
#include "db/table.h"

#include "db/common/errors.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/sqlitevalue.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <sqlite3.h>

namespace kovrel::db {

namespace {

// Doubles every inner quote: my"tab becomes "my""tab".
QString quoted(const QString& identifier) {
    QString out = identifier;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

const QString kRowId = QStringLiteral("KV$ROWID");

QStringList indexFields(const QString& fields) {
    QStringList out;
    // Splits on semicolons and trims each name: "Name; ;City" gives Name and City.
    for (const QString& f : fields.split(u';', Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty())
            out << f.trimmed();
    return out;
}

QString declaredType(const Table::FieldDef& def) {
    // Only these field types can be created; any other raises. A String of size 0 is declared
    // VARCHAR2(1).
    switch (def.type) {
    case FieldType::String:
        return QStringLiteral("VARCHAR2(%1)").arg(qMax(1, def.size));
    case FieldType::Smallint:
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Float:
        return QStringLiteral("FLOAT");
    case FieldType::Date:
    case FieldType::DateTime:
        return QStringLiteral("DATE");
    case FieldType::Memo:
        return QStringLiteral("LONG");
    default:
        throw EInvalidOperation(
            QStringLiteral("Tipo de campo não suportado em tabela local: %1").arg(def.name));
    }
}

// The SQLite name of an index: index names are global to a database, so
// the table's name goes in front.
QString storedIndexName(const QString& table, const QString& index) {
    // Index ByDate of table Orders is stored as Orders$ByDate.
    return table + u'$' + index;
}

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

void Table::setIndexDefs(QList<IndexDef> defs) {
    indexDefs_ = std::move(defs);
    indexName_.clear();
    forgetStatements();
}

struct Table::Statements {
    Statements() = default;
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;
    // Finalizing a null statement does nothing in SQLite, so this is fine when no comparison was
    // ever run; the map releases the cached Query objects.
    ~Statements() { sqlite3_finalize(before); }

    // Native statements by text: the writes of each set of changed
    // fields, the key checks, the read of one row.
    Query& query(Connection& c, const QString& sql) {
        // operator[] inserts an empty pointer the first time a text is seen, so each distinct SQL
        // is prepared once and reused until forgetStatements.
        std::unique_ptr<Query>& q = bySql[sql];
        if (!q) {
            q = std::make_unique<Query>(&c);
            q->setDialect(SqlDialect::Sqlite);
            q->setSql(sql);
        }
        return *q;
    }
    std::map<QString, std::unique_ptr<Query>> bySql;
    // Whether one stored row sorts before another: asked a few times per
    // post, so run on SQLite's own calls.
    sqlite3_stmt* before = nullptr;
};

Table::Statements& Table::statements() {
    if (!statements_)
        statements_ = std::make_unique<Statements>();
    return *statements_;
}

void Table::forgetStatements() {
    statements_.reset();
}

const Table::IndexDef* Table::currentIndex() const {
    // With no index name, the first index flagged Primary is current. Names match ignoring case,
    // and nullptr means rowid order.
    for (const IndexDef& d : indexDefs_)
        if (indexName_.isEmpty() ? (d.options & IndexDef::Primary) != 0
                                 : d.name.compare(indexName_, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

void Table::setIndexName(const QString& name) {
    const QString old = indexName_;
    indexName_ = name;
    // An unknown name is refused, and the old name is restored before throwing, so the table keeps
    // its previous order.
    if (!name.isEmpty() && !currentIndex()) {
        indexName_ = old;
        throw EInvalidOperation(
            QStringLiteral("Índice '%1' não encontrado na tabela '%2'").arg(name, tableName_));
    }
    // The cached comparison statement encodes the old index's order, so it must be rebuilt.
    if (old.compare(name, Qt::CaseInsensitive) != 0)
        forgetStatements();
    // checkBrowseMode posts a pending edit before the rows are read again in the new order.
    if (active() && old.compare(name, Qt::CaseInsensitive) != 0) {
        checkBrowseMode();
        refresh();
    }
}

// rowid closes every order, so rows equal on the index fields still have a fixed order.
// sortsBefore uses the same last tie-break. A case-insensitive index on "Name;City" gives "Name"
// collate KVNOCASE, "City" collate KVNOCASE, rowid.
QString Table::orderBy() const {
    const IndexDef* index = currentIndex();
    if (!index)
        return QStringLiteral("rowid");
    QStringList terms;
    for (const QString& f : indexFields(index->fields))
        terms << quoted(f) + ((index->options & IndexDef::CaseInsensitive)
                                  ? QStringLiteral(" collate KVNOCASE")
                                  : QString());
    terms << QStringLiteral("rowid");
    return terms.join(QStringLiteral(", "));
}

// Column names are upper-cased, and index fields are matched against them ignoring case. The table
// is dropped first, so its existing rows are lost. Primary indexes are created as unique indexes.
void Table::createTable() {
    if (tableName_.isEmpty() || fieldDefs_.isEmpty())
        throw EInvalidOperation(QStringLiteral("Tabela sem nome ou sem campos"));
    close();
    QStringList names, columns;
    for (const FieldDef& f : fieldDefs_) {
        names << f.name.toUpper();
        columns << quoted(f.name.toUpper()) + u' ' + declaredType(f);
    }
    QStringList script;
    script << QStringLiteral("drop table if exists %1;").arg(quoted(tableName_));
    script << QStringLiteral("create table %1 (%2);")
                  .arg(quoted(tableName_), columns.join(QStringLiteral(", ")));
    for (const IndexDef& d : indexDefs_) {
        QStringList terms;
        for (const QString& f : indexFields(d.fields)) {
            if (!names.contains(f.toUpper()))
                throw EInvalidOperation(
                    QStringLiteral("Índice '%1' com campo inexistente '%2'").arg(d.name, f));
            terms << quoted(f.toUpper()) + ((d.options & IndexDef::CaseInsensitive)
                                                ? QStringLiteral(" collate KVNOCASE")
                                                : QString());
        }
        if (terms.isEmpty())
            throw EInvalidOperation(QStringLiteral("Índice '%1' sem campos").arg(d.name));
        script << QStringLiteral("create %1index %2 on %3 (%4);")
                      .arg((d.options & IndexDef::Primary) ? QStringLiteral("unique ") : QString(),
                           quoted(storedIndexName(tableName_, d.name)), quoted(tableName_),
                           terms.join(QStringLiteral(", ")));
    }
    connection().executeScript(script.join(u'\n'));
}

QString Table::schemaName(Connection& c) const {
    // The name is looked up in the schema (bound), and only the schema's
    // own spelling goes into statements.
    Query schema(&c);
    schema.setDialect(SqlDialect::Sqlite);
    schema.setSql(QStringLiteral("select name from sqlite_schema where type = 'table' and "
                                 "lower(name) = lower(:nome)"));
    schema.paramByName(QStringLiteral("nome")).setAsString(tableName_);
    schema.open();
    if (schema.isEmpty())
        throw DatabaseError(QStringLiteral("Tabela '%1' não encontrada").arg(tableName_));
    return schema.field(0)->asString();
}

void Table::deleteTable() {
    close();
    Connection& c = connection();
    c.executeScript(QStringLiteral("drop table %1;").arg(quoted(schemaName(c))));
}

Table::State Table::state() const {
    if (!active())
        return State::Inactive;
    if (inserting_)
        return State::Insert;
    return editing_ ? State::Edit : State::Browse;
}

namespace {

// The values of the current row of a read of "rowid, *".
QVariantList rowValues(const Query& read) {
    QVariantList row;
    row.reserve(read.fieldCount() - 1);
    // Column 0 holds the rowid alias, so the row's values start at column 1.
    for (int i = 1; i < read.fieldCount(); ++i)
        row.append(read.currentValue(i));
    return row;
}

} // namespace

void Table::readRows(Connection& c) {
    // storedName_ is looked up again on each full read, so later statements use the current
    // spelling.
    storedName_ = schemaName(c);

    Query read(&c);
    read.setDialect(SqlDialect::Sqlite);
    read.setSql(QStringLiteral("select rowid as %1, * from %2 order by %3")
                    .arg(quoted(kRowId), quoted(storedName_), orderBy()));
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
        rows.append(rowValues(read));
    }
    rowIds_ = std::move(ids);
    // replaceRows assumes the columns match the open dataset's; setData sets both columns and
    // rows.
    if (active()) {
        // Same columns: keep the fields, replace the rows (one notice).
        replaceRows(std::move(rows));
    } else {
        setData(std::move(columns), std::move(rows));
    }
}

// Returns false when the row is gone or the column count differs; placeRow then reads the whole
// table again. ClosesOnExit closes the cached query on both returns.
bool Table::readRow(Connection& c, qint64 id, QVariantList* row) {
    Query& read =
        statements().query(c, QStringLiteral("select rowid as %1, * from %2 where rowid = :kvrowid")
                                  .arg(quoted(kRowId), quoted(storedName_)));
    read.paramByName(QStringLiteral("kvrowid")).setAsInteger(id);
    read.open();
    ClosesOnExit closes(read);
    // A column added since the table was read: read it all again.
    if (read.isEmpty() || read.fieldCount() - 1 != fieldCount())
        return false;
    *row = rowValues(read);
    return true;
}

// There are three cases. A row that cannot be read triggers a full read, and the cursor lands on
// the row if it is still there. An edit that cannot move replaces the row in place. Otherwise the
// row is taken out and inserted where sortedPosition puts it.
void Table::placeRow(Connection& c, qint64 id, Bookmark from, bool mayMove) {
    QVariantList row;
    if (!readRow(c, id, &row)) {
        readRows(c);
        const int at = rowIds_.indexOf(id);
        if (at >= 0)
            BufferedDataset::gotoBookmark(at);
        else
            BufferedDataset::first();
        return;
    }
    if (from >= 0 && !mayMove) {
        replaceRow(int(from), std::move(row));
        notify(Change::DataChanged);
        BufferedDataset::gotoBookmark(from);
        return;
    }
    if (from >= 0) {
        // Removing the row first keeps sortedPosition from comparing it with itself.
        removeRow(int(from));
        rowIds_.removeAt(from);
    }
    const int at = sortedPosition(c, id);
    insertRow(at, std::move(row));
    rowIds_.insert(at, id);
    notify(Change::DataChanged);
    BufferedDataset::gotoBookmark(at);
}

int Table::sortedPosition(Connection& c, qint64 id) {
    if (!currentIndex()) // rowid order
        return int(std::lower_bound(rowIds_.begin(), rowIds_.end(), id) - rowIds_.begin());
    const int n = int(rowIds_.size());
    // A row that goes last (rows typed in key order) costs one comparison;
    // any other a binary search, each step asked of the database so that
    // the order is the one it reads the rows in.
    if (n == 0 || sortsBefore(c, rowIds_[n - 1], id))
        return n;
    int low = 0, high = n - 1; // row `high` does not sort before the new one
    // Trace with 4 rows, where the new row belongs between rows 1 and 2: low=0, high=3. middle=1
    // sorts before, so low=2. middle=2 does not, so high=2. The result is 2.
    while (low < high) {
        const int middle = (low + high) / 2;
        if (sortsBefore(c, rowIds_[middle], id))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Called only when an index is current, since sortedPosition handles rowid order itself. The first
// call builds one prepared statement for the current index and keeps it in Statements until
// forgetStatements.
bool Table::sortsBefore(Connection& c, qint64 a, qint64 b) {
    Statements& st = statements();
    if (!st.before) {
        // ORDER BY's order of the index's fields, then rowid: a blank
        // field sorts first; ties of the collation go to the next field.
        QString expression = QStringLiteral("a.rowid < b.rowid");
        const IndexDef* index = currentIndex();
        const QStringList fields = indexFields(index->fields);
        const QString collate = (index->options & IndexDef::CaseInsensitive)
                                    ? QStringLiteral(" collate KVNOCASE")
                                    : QString();
        // Built from the last field backward, so each field's tie-break wraps the next. With one
        // field N it reads: (a.N is null and b.N is not null) or a.N < b.N or (a.N is b.N and
        // (a.rowid < b.rowid)).
        for (qsizetype k = fields.size() - 1; k >= 0; --k) {
            const QString f = quoted(fields[k]);
            expression = QStringLiteral("(a.%1 is null and b.%1 is not null) or a.%1%2 < b.%1 or "
                                        "(a.%1%2 is b.%1 and (%3))")
                             .arg(f, collate, expression);
        }
        // coalesce turns a NULL comparison result into 0, which counts as not before.
        const QByteArray sql = QStringLiteral("select coalesce(%1, 0) from %2 a, %2 b where "
                                              "a.rowid = ?1 and b.rowid = ?2")
                                   .arg(expression, quoted(storedName_))
                                   .toUtf8();
        const int rc = sqlite3_prepare_v3(c.sqlite(), sql.constData(), int(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &st.before, nullptr);
        if (rc != SQLITE_OK)
            c.raiseError(rc);
    }
    sqlite3_bind_int64(st.before, 1, a);
    sqlite3_bind_int64(st.before, 2, b);
    const int rc = sqlite3_step(st.before);
    const bool before = rc == SQLITE_ROW && sqlite3_column_int(st.before, 0) != 0;
    // The reset comes before any error is raised, so the statement can be stepped again on the
    // next call, whose binds replace these.
    sqlite3_reset(st.before);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        c.raiseError(rc);
    return before;
}

void Table::open() {
    if (active())
        return;
    readRows(connection());
    BufferedDataset::open();
}

void Table::close() {
    // Closing drops a pending edit or insert without posting it.
    editing_ = inserting_ = false;
    forgetStatements();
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
    // A pending insert is cancelled and an edit discarded unposted. The current row is found again
    // by its rowid after the read, or the cursor goes to the first row if that row is gone.
    if (inserting_)
        cancel();
    editing_ = false;
    const Bookmark current = bookmark();
    const qint64 id = current >= 0 && current < rowIds_.size() ? rowIds_[current] : -1;
    readRows(connection());
    const int at = rowIds_.indexOf(id);
    if (at >= 0)
        BufferedDataset::gotoBookmark(at);
    else
        BufferedDataset::first();
}

int Table::storedRowCount() const {
    // While appending, the unposted row counts as one more row, at index storedRowCount.
    return BufferedDataset::storedRowCount() + (inserting_ ? 1 : 0);
}

void Table::startBuffer(Bookmark row) {
    editRow_ = row;
    buffer_.clear();
    for (int i = 0; i < fieldCount(); ++i)
        buffer_.append(row < BufferedDataset::storedRowCount() ? BufferedDataset::rowValue(row, i)
                                                               : QVariant());
    changed_ = QList<bool>(fieldCount(), false);
    editing_ = true;
}

void Table::edit() {
    if (!active() || isEmpty() || bookmark() < 0)
        throw EInvalidOperation(
            QStringLiteral("Tabela '%1' fechada ou sem registro para alterar").arg(tableName_));
    if (editing_)
        return;
    startBuffer(bookmark());
}

void Table::append() {
    if (!active())
        throw EInvalidOperation(QStringLiteral("Tabela '%1' fechada").arg(tableName_));
    checkBrowseMode();
    // The row current before the append is remembered so that cancel can return to it; -1 means
    // the table was empty.
    insertFrom_ = isEmpty() ? -1 : bookmark();
    const Bookmark row = BufferedDataset::storedRowCount();
    inserting_ = true;
    startBuffer(row);
    rowsChanged();
    notify(Change::DataChanged);
    BufferedDataset::gotoBookmark(row);
}

void Table::setFieldValue(const QString& fieldName, const QVariant& value) {
    if (!editing_)
        throw EInvalidOperation(
            QStringLiteral("Tabela '%1' não está em modo de edição").arg(tableName_));
    const Field* f = fieldByName(fieldName);
    const int i = f->index();
    // A text longer than its field is refused, never cut.
    if (f->dataType() == FieldType::String && f->size() > 0 && value.toString().size() > f->size())
        throw EInvalidOperation(QStringLiteral("O campo '%1' aceita no máximo %2 caracteres")
                                    .arg(f->fieldName())
                                    .arg(f->size()));
    // The value is coerced before it is stored, so the buffer holds the field's own type.
    buffer_[i] = coerceValue(value, f->dataType());
    changed_[i] = true;
    rowsChanged();
    notify(Change::DataChanged);
}

void Table::post() {
    if (!editing_)
        throw EInvalidOperation(
            QStringLiteral("Tabela '%1' não está em modo de edição").arg(tableName_));
    QList<int> changed;
    for (int i = 0; i < fieldCount(); ++i)
        if (changed_[i])
            changed << i;
    // An edit that changed nothing just leaves edit mode. An insert with no changed fields writes
    // default values.
    if (changed.isEmpty() && !inserting_) {
        editing_ = false;
        return;
    }
    Connection& c = connection();
    checkKey(c);
    QString sql;
    if (inserting_) {
        // The SQL text depends on which fields changed, so each combination caches its own
        // statement. Parameters are named by field index, as :p3 for field 3.
        QStringList names, values;
        for (int i : changed) {
            names << quoted(field(i)->fieldName());
            values << QStringLiteral(":p%1").arg(i);
        }
        sql = names.isEmpty()
                  ? QStringLiteral("insert into %1 default values").arg(quoted(storedName_))
                  : QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(quoted(storedName_), names.join(u','), values.join(u','));
    } else {
        QStringList sets;
        for (int i : changed)
            sets << QStringLiteral("%1 = :p%2").arg(quoted(field(i)->fieldName())).arg(i);
        sql = QStringLiteral("update %1 set %2 where rowid = :kvrowid")
                  .arg(quoted(storedName_), sets.join(QStringLiteral(", ")));
    }
    Query& write = statements().query(c, sql);
    if (!inserting_)
        write.paramByName(QStringLiteral("kvrowid")).setAsInteger(rowIds_.at(editRow_));
    for (int i : changed) {
        Param& p = write.paramByName(QStringLiteral("p%1").arg(i));
        p.setDataType(field(i)->dataType());
        p.setValue(buffer_[i]);
    }
    write.execSQL();
    const bool inserted = inserting_;
    // A new row's id is the connection's last inserted rowid.
    const qint64 id = inserted ? sqlite3_last_insert_rowid(c.sqlite()) : rowIds_.at(editRow_);
    // An edit moves the row only when it changed a field of the order.
    bool mayMove = inserted;
    // Editing only City under an index on Name leaves the row in place; changing Name lets it
    // move.
    if (const IndexDef* index = currentIndex())
        for (const QString& f : indexFields(index->fields))
            mayMove = mayMove || changed.contains(fieldByName(f)->index());
    // The flags are cleared before placeRow, so rowValue and stamps read the stored row and not
    // the buffer.
    editing_ = inserting_ = false;
    placeRow(c, id, inserted ? -1 : editRow_, mayMove);
}

void Table::checkKey(Connection& c) {
    // If several indexes are flagged Primary, the last one found is checked.
    const IndexDef* primary = nullptr;
    for (const IndexDef& d : indexDefs_)
        if (d.options & IndexDef::Primary)
            primary = &d;
    if (!primary)
        return;
    // Blank key fields count as equal (NULL "is" NULL), so a second blank
    // key is refused too.
    QStringList terms;
    const QStringList keys = indexFields(primary->fields);
    for (int k = 0; k < keys.size(); ++k)
        terms << QStringLiteral("%1 is :k%2").arg(quoted(fieldByName(keys[k])->fieldName())).arg(k);
    // On an edit, the row itself is excluded from the count. All key values come from buffer_,
    // changed or not.
    Query& check = statements().query(
        c, QStringLiteral("select count(*) from %1 where %2%3")
               .arg(quoted(storedName_), terms.join(QStringLiteral(" and ")),
                    inserting_ ? QString() : QStringLiteral(" and rowid <> :kvrowid")));
    for (int k = 0; k < keys.size(); ++k) {
        const Field* f = fieldByName(keys[k]);
        Param& p = check.paramByName(QStringLiteral("k%1").arg(k));
        p.setDataType(f->dataType());
        p.setValue(buffer_[f->index()]);
    }
    if (!inserting_)
        check.paramByName(QStringLiteral("kvrowid")).setAsInteger(rowIds_.at(editRow_));
    check.open();
    ClosesOnExit closes(check);
    if (check.field(0)->asInteger() > 0)
        throw DatabaseError(QStringLiteral("Violação de chave: a tabela '%1' já tem uma linha "
                                           "com a chave %2")
                                .arg(tableName_, primary->fields));
}

void Table::cancel() {
    if (!editing_)
        return;
    editing_ = false;
    rowsChanged();
    if (inserting_) {
        inserting_ = false;
        notify(Change::DataChanged);
        // A cancelled insert returns to the row that was current before the append, or to the last
        // row when that one no longer exists.
        if (insertFrom_ >= 0 && insertFrom_ < BufferedDataset::storedRowCount())
            BufferedDataset::gotoBookmark(insertFrom_);
        else
            BufferedDataset::last();
        return;
    }
    notify(Change::DataChanged);
}

void Table::deleteRecord() {
    // While inserting, deleting simply cancels the unposted row.
    if (inserting_) {
        cancel();
        return;
    }
    if (!active() || isEmpty() || bookmark() < 0)
        throw EInvalidOperation(
            QStringLiteral("Tabela '%1' fechada ou sem registro para excluir").arg(tableName_));
    editing_ = false;
    const int position = recNo() - 1;
    Connection& c = connection();
    Query del(&c);
    del.setDialect(SqlDialect::Sqlite);
    del.setSql(QStringLiteral("delete from %1 where rowid = :kvrowid").arg(quoted(storedName_)));
    del.paramByName(QStringLiteral("kvrowid")).setAsInteger(rowIds_.at(bookmark()));
    del.execSQL();
    const int row = int(bookmark());
    removeRow(row);
    rowIds_.removeAt(row);
    notify(Change::DataChanged);
    if (isEmpty()) {
        BufferedDataset::first();
        return;
    }
    // The cursor keeps its position number, or moves to the last row: at record 5 of 5, position 4
    // becomes bookmarkAt(3) once 4 rows remain.
    const Bookmark to = bookmarkAt(qMin(position, recordCount() - 1));
    BufferedDataset::gotoBookmark(to);
}

void Table::checkBrowseMode() {
    if (editing_)
        post();
}

void Table::first() {
    checkBrowseMode();
    BufferedDataset::first();
}

void Table::next() {
    checkBrowseMode();
    BufferedDataset::next();
}

void Table::prior() {
    checkBrowseMode();
    BufferedDataset::prior();
}

void Table::last() {
    checkBrowseMode();
    BufferedDataset::last();
}

void Table::gotoBookmark(Bookmark bookmark) {
    if (!editing_) {
        BufferedDataset::gotoBookmark(bookmark);
        return;
    }
    // Going to the row being edited keeps the edit open.
    if (bookmark == editRow_)
        return;
    // Posting may reorder the rows: go to the same row, wherever it lands.
    const qint64 id = bookmark >= 0 && bookmark < rowIds_.size() ? rowIds_[bookmark] : -1;
    post();
    const int at = rowIds_.indexOf(id);
    if (at < 0)
        throw EInvalidOperation(QStringLiteral("Marcador inválido"));
    BufferedDataset::gotoBookmark(at);
}

void Table::stamps(std::vector<quint64>& out) const {
    BufferedDataset::stamps(out);
    // While editing, the edited row's stamp is 0, so RowMemo reads it again on every walk and
    // unchanged() reports false.
    if (editing_) {
        const int position = positionOf(editRow_);
        if (position >= 0 && size_t(position) < out.size())
            out[size_t(position)] = 0;
    }
}

QVariant Table::rowValue(Bookmark row, int index) const {
    // The row being edited shows its buffered values instead of the stored ones.
    if (editing_ && row == editRow_)
        return buffer_.value(index);
    return BufferedDataset::rowValue(row, index);
}

} // namespace kovrel::db
