// dBASE tables through shapelib. Texts are Windows-1252 (language driver
// 87); integers are N(6,0) or N(11,0), floating values N(20,4); dates and
// date-times are D (the format keeps no time of day); booleans L; an empty
// value is blanks. Time, memo and binary fields are refused.
#include "db/value.h"
#include "files/ioerror.h"
#include "query/exports/dbasehooks.h"
#include "query/exports/localtablewriter.h"
#include "text/cp1252.h"
#include "text/exception.h"

#include <QDate>
#include <QDir>
#include <shapefil.h>

namespace kovrel::localdb {

namespace {

const QString kFormato = QStringLiteral("dBASE");
// The name limit passed to fieldNames, because dBASE field names hold at most ten characters.
constexpr int kMaxNome = 10;
// The widest C field dBASE allows. Wider string fields are refused.
constexpr int kMaxTexto = 254;

// One field and the dBASE type letter it was given.
struct Coluna {
    FieldDef def;
    char tipo = 'C';
};

class DBaseWriter : public TableWriter {
public:
    // Types are resolved first, so a refused field stops the writer before any file is created.
    DBaseWriter(const QString& fileName, const QList<FieldDef>& fields) {
        const QStringList nomes = fieldNames(fields, kMaxNome, kFormato);
        for (const FieldDef& f : fields)
            colunas_.push_back({f, tipoDe(f)});
        // shapelib names its file ".dbf" whatever the extension asked.
        files_.push_back(std::make_unique<PendingFile>(fileName, QStringLiteral("dbf")));
        // Cleared before DBFCreateLL, so every failure recorded afterwards belongs to this table.
        resetDBaseWriteFailure();
        dbf_ = DBFCreateLL(QFile::encodeName(files_[0]->path()).constData(), "LDID/87",
                           checkedDBaseHooks());
        if (!dbf_)
            throw EInOutError(QStringLiteral("Não foi possível criar o arquivo %1")
                                  .arg(QDir::toNativeSeparators(fileName)));
        // The header carries the day the table was written.
        const QDate hoje = QDate::currentDate();
        // The header stores the year counted from 1900.
        DBFSetLastModifiedDate(dbf_, hoje.year() - 1900, hoje.month(), hoje.day());
        // N fields get width 6, 11 or 20, with 4 decimals only for Float and Currency. D is 8 for
        // yyyyMMdd, L is 1, and C takes the declared size.
        for (size_t i = 0; i < colunas_.size(); ++i) {
            const Coluna& c = colunas_[i];
            int largura = 0, decimais = 0;
            switch (c.tipo) {
            case 'C':
                largura = c.def.size;
                break;
            case 'N':
                largura = larguraNumerica(c.def.type);
                decimais =
                    c.def.type == db::FieldType::Float || c.def.type == db::FieldType::Currency ? 4
                                                                                                : 0;
                break;
            case 'D':
                largura = 8;
                break;
            case 'L':
                largura = 1;
                break;
            }
            if (DBFAddNativeFieldType(dbf_, text::toCp1252(nomes[int(i)]).constData(), c.tipo,
                                      largura, decimais) < 0)
                throw EInOutError(QStringLiteral("Não foi possível criar o campo %1 no arquivo %2")
                                      .arg(c.def.name, QDir::toNativeSeparators(fileName)));
        }
    }

    // Closes a table whose finish never ran, for example after a refusal.
    ~DBaseWriter() override {
        if (dbf_)
            DBFClose(dbf_);
    }

    void append(const QVariantList& values) override {
        // Each field of the record is written at index registro_, and the count only moves on once
        // the whole record is written.
        for (int i = 0; i < int(colunas_.size()); ++i)
            grava(colunas_[size_t(i)], i, values[i]);
        ++registro_;
    }

    void finish() override {
        // Closing writes the header and flushes the data, so a disk failure may only show up after
        // this call.
        DBFClose(dbf_);
        // Cleared so the destructor does not close the handle a second time.
        dbf_ = nullptr;
        if (dbaseWriteFailure() != 0)
            files::throwWriteError(files_[0]->target(), dbaseWriteFailure());
    }

private:
    // The same widths as the text export: 6 for Smallint and Word, 11 for Integer and AutoInc, 20
    // for the others.
    static int larguraNumerica(db::FieldType tipo) {
        switch (tipo) {
        case db::FieldType::Smallint:
        case db::FieldType::Word:
            return 6;
        case db::FieldType::Integer:
        case db::FieldType::AutoInc:
            return 11;
        default:
            return 20;
        }
    }

    static char tipoDe(const FieldDef& f) {
        switch (f.type) {
        case db::FieldType::String:
            if (f.size < 1 || f.size > kMaxTexto)
                refuseWidth(f, kFormato);
            return 'C';
        case db::FieldType::Smallint:
        case db::FieldType::Word:
        case db::FieldType::Integer:
        case db::FieldType::AutoInc:
        case db::FieldType::Float:
        case db::FieldType::Currency:
            return 'N';
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            return 'D';
        case db::FieldType::Boolean:
            return 'L';
        default:
            refuseType(f, kFormato);
        }
    }

    void grava(const Coluna& c, int campo, const QVariant& valor) {
        bool ok = true;
        if (db::isNullValue(valor)) {
            // Blanks, as dBASE readers take an empty field (the library's
            // own NULL is the overflow marker for numbers, zeros for dates).
            char vazio[] = "";
            ok = DBFWriteAttributeDirectly(dbf_, registro_, campo, vazio);
        } else {
            switch (c.tipo) {
            case 'C':
                ok = DBFWriteStringAttribute(dbf_, registro_, campo,
                                             text::toCp1252(valor.toString()).constData());
                break;
            case 'N':
                ok = DBFWriteDoubleAttribute(dbf_, registro_, campo, db::valueAsFloat(valor));
                break;
            case 'D': {
                // An invalid date formats as empty text, and the size check below turns that into
                // a refusal.
                const QByteArray data =
                    db::valueAsDateTime(valor).date().toString(u"yyyyMMdd").toLatin1();
                ok = data.size() == 8 &&
                     DBFWriteAttributeDirectly(dbf_, registro_, campo,
                                               const_cast<char*>(data.constData()));
                break;
            }
            case 'L':
                // Logical fields store T or F.
                ok = DBFWriteLogicalAttribute(dbf_, registro_, campo, valor.toBool() ? 'T' : 'F');
                break;
            }
        }
        // A recorded disk failure takes precedence, so a full disk is not reported as a bad value.
        if (!ok && dbaseWriteFailure() != 0) // the disk, not the value
            files::throwWriteError(files_[0]->target(), dbaseWriteFailure());
        if (!ok)
            refuseValue(c.def, valor, kFormato);
    }

    std::vector<Coluna> colunas_;
    DBFHandle dbf_ = nullptr;
    // The index of the next record to write, starting at 0.
    int registro_ = 0;
};

} // namespace

std::unique_ptr<TableWriter> makeDBaseWriter(const QString& fileName,
                                             const QList<FieldDef>& fields) {
    return std::make_unique<DBaseWriter>(fileName, fields);
}

} // namespace kovrel::localdb
