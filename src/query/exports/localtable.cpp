/*
 * Builds a local table file in three steps shared by all formats. LocalTable holds the path, type
 * and field definitions, and createTable hands them to a format's TableWriter. appendRecord passes
 * each row to that writer, and close finishes it and commits its PendingFiles over the targets.
 * Rows stay in temporary files beside the target until that commit, and dropping the writer
 * (cancel, a failed close, or destruction) removes those files. fieldNames and the refuse
 * functions give every format the same name checks and the same error texts.
 */
#include "query/exports/localtable.h"

#include "db/common/errors.h"
#include "db/value.h"
#include "files/filesinuse.h"
#include "files/safewrite.h"
#include "query/exports/localtablewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace kovrel::localdb {

namespace {

// Gives a type's name for the refusal messages; every type without a case of its own reads as
// unknown.
QString typeName(db::FieldType type) {
    switch (type) {
    case db::FieldType::String:
        return QStringLiteral("texto");
    case db::FieldType::Memo:
        return QStringLiteral("memo");
    case db::FieldType::Blob:
    case db::FieldType::Bytes:
        return QStringLiteral("binário");
    case db::FieldType::Time:
        return QStringLiteral("hora");
    default:
        return QStringLiteral("desconhecido");
    }
}

} // namespace

// Ascii breaks out to the shared return, so every enum value gets an extension and the function
// never falls off its end.
QString defaultExtension(TableType type) {
    switch (type) {
    case TableType::DBase:
        return QStringLiteral("dbf");
    case TableType::Paradox:
        return QStringLiteral("db");
    case TableType::Ascii:
        break;
    }
    return QStringLiteral("txt");
}

// ------------------------------------------------------------ PendingFile

PendingFile::PendingFile(const QString& target, const QString& extension) : target_(target) {
    // An explicit extension wins over the target's own: for a target "t.tmp" with extension "dbf"
    // the temporary ends in ".dbf". With neither, the temporary gets no suffix at all.
    const QString sufixo = extension.isEmpty() ? QFileInfo(target).suffix() : extension;
    // The target is refused before the temporary exists, so a target in use leaves nothing behind.
    files::refuseFileInUse(target);
    path_ = files::makeTemporaryBeside(target, sufixo.isEmpty() ? QString() : u'.' + sufixo);
}

PendingFile::~PendingFile() {
    // A commit that threw leaves committed_ false, so its temporary is removed here as well.
    if (!committed_)
        QFile::remove(path_);
}

void PendingFile::commit() {
    // Checked again: the name may have come to stand for a file in use.
    files::refuseFileInUse(target_);
    files::replaceWithTemporary(path_, target_);
    // Set only after the replace returned, so a failed replace still counts as uncommitted.
    committed_ = true;
}

// ------------------------------------------------------------ refusals

QStringList fieldNames(const QList<FieldDef>& fields, int maxLength, const QString& format) {
    QStringList names;
    QSet<QString> seen;
    for (const FieldDef& f : fields) {
        // Names are cut before the checks, so with maxLength 10 both "CodigoCliente1" and
        // "CodigoCliente2" become "CodigoClie", and the second one raises.
        const QString name = maxLength > 0 ? f.name.left(maxLength) : f.name;
        if (name.trimmed().isEmpty())
            throw db::DatabaseError(
                QStringLiteral("Um campo sem nome não pode ser criado em arquivo %1").arg(format));
        // Compared in upper case: "Nome" and "NOME" count as the same name.
        if (seen.contains(name.toUpper()))
            throw db::DatabaseError(
                QStringLiteral("O nome do campo %1 se repete no arquivo %2 (que guarda até %3 "
                               "caracteres por nome)")
                    .arg(f.name, format)
                    .arg(maxLength));
        seen.insert(name.toUpper());
        names << name;
    }
    return names;
}

void refuseType(const FieldDef& field, const QString& format) {
    throw db::DatabaseError(QStringLiteral("O campo %1 é do tipo %2, que o arquivo %3 não aceita")
                                .arg(field.name, typeName(field.type), format));
}

void refuseWidth(const FieldDef& field, const QString& format) {
    throw db::DatabaseError(QStringLiteral("O campo %1 tem tamanho %2, que o arquivo %3 não aceita")
                                .arg(field.name)
                                .arg(field.size)
                                .arg(format));
}

void refuseValue(const FieldDef& field, const QVariant& value, const QString& format) {
    throw db::DatabaseError(QStringLiteral("O valor %1 não cabe no campo %2 do arquivo %3")
                                .arg(db::valueAsString(value, field.type), field.name, format));
}

// ------------------------------------------------------------ LocalTable

LocalTable::LocalTable() = default;
LocalTable::~LocalTable() = default;

void LocalTable::setTableName(const QString& path) {
    tableName_ = path;
}

void LocalTable::setTableType(TableType type) {
    type_ = type;
}

QString LocalTable::fileName() const {
    // A path that already has a suffix is kept as it is, even when the suffix is not the type's
    // own. "saida.csv" stays "saida.csv", while "saida" as DBase becomes "saida.dbf".
    if (tableName_.isEmpty() || !QFileInfo(tableName_).suffix().isEmpty())
        return tableName_;
    return tableName_ + QLatin1Char('.') + defaultExtension(type_);
}

QString LocalTable::schemaFileName() const {
    if (type_ != TableType::Ascii || tableName_.isEmpty())
        return {};
    const QFileInfo info(fileName());
    // Built from the data file: "dados/a.txt" gives "dados/a.sch", "dados/a.b.txt" gives
    // "dados/a.b.sch", and a bare name "a" gives "./a.sch".
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".sch");
}

QList<std::pair<QString, files::FileKind>> LocalTable::targetFiles() const {
    switch (type_) {
    case TableType::DBase:
        return {{fileName(), files::FileKind::DBase}};
    case TableType::Paradox:
        return {{fileName(), files::FileKind::Paradox}};
    case TableType::Ascii:
        break;
    }
    // The data file comes first, then the schema.
    return {{fileName(), files::FileKind::Text}, {schemaFileName(), files::FileKind::Text}};
}

void LocalTable::createTable() {
    if (tableName_.isEmpty())
        throw EInvalidOperation(QStringLiteral("A tabela não tem nome"));
    if (fieldDefs_.isEmpty())
        throw db::DatabaseError(QStringLiteral("A tabela %1 não tem campos").arg(tableName_));
    // Any table still open is dropped first and its temporaries are removed. If the writer below
    // then throws, the table stays closed with no writer.
    cancel();
    switch (type_) {
    case TableType::DBase:
        writer_ = makeDBaseWriter(fileName(), fieldDefs_);
        break;
    case TableType::Paradox:
        writer_ = makeParadoxWriter(fileName(), fieldDefs_);
        break;
    case TableType::Ascii:
        writer_ = makeAsciiWriter(fileName(), schemaFileName(), fieldDefs_);
        break;
    }
    // Reset only once a writer exists, so a failed create keeps the previous table's count.
    records_ = 0;
}

void LocalTable::appendRecord(const QVariantList& values) {
    if (!writer_)
        throw EInvalidOperation(QStringLiteral("A tabela %1 não está aberta").arg(tableName_));
    // Writers read values by field position, so a row of any other length is refused before it
    // reaches them.
    if (values.size() != fieldDefs_.size())
        throw EInvalidOperation(QStringLiteral("O registro tem %1 valores e a tabela %2 campos")
                                    .arg(values.size())
                                    .arg(fieldDefs_.size()));
    writer_->append(values);
    // Counted only after the writer accepted the row; a refused value leaves the count as it was.
    ++records_;
}

void LocalTable::close() {
    if (!writer_)
        return;
    // The writer leaves the table before finish. If finish or a commit throws, the table is no
    // longer active, and destroying the local writer removes every temporary not yet committed.
    std::unique_ptr<TableWriter> writer = std::move(writer_);
    writer->finish();
    // The schema before the data: a reader never finds data without it.
    auto& files = writer->files();
    // files() lists the data file first, so walking it backwards commits the data file last.
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        (*it)->commit();
}

void LocalTable::cancel() {
    // Destroying the writer destroys its PendingFiles, which remove their temporaries; records_
    // keeps the count of rows written.
    writer_.reset();
}

} // namespace kovrel::localdb
