// ASCII tables: a fixed-width text file, Windows-1252, one record per
// line ending in CR LF, and beside it the schema file "<name>.sch" that
// describes it:
//
//   [NAME]
//   Filetype=Fixed
//   CharSet=windows-1252
//   Field1=CODIGO,NUMBER,11,00,0
//   Field2=NOME,CHAR,31,00,11
//
// one line per field: name, type, width, decimals and offset (from 0).
// Texts are left-aligned; numbers right-aligned with "." before the
// decimals (NUMBER for integers, FLOAT with 4 decimals); DATE dd/mm/yyyy,
// TIME hh:mm:ss, TIMESTAMP both; BOOL T or F; an empty field is blank.
// Memo and binary fields are refused.
#include "db/value.h"
#include "files/safewrite.h"
#include "query/exports/localtablewriter.h"
#include "query/model/caracteres.h"
#include "text/cp1252.h"
#include "text/exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kovrel::localdb {

namespace {

// The format name passed to each refusal, so its message names this export.
const QString kFormato = QStringLiteral("ASCII");

// One field's layout in the text file: the schema type word, the width in characters and the
// decimals.
struct Coluna {
    FieldDef def;
    const char* tipo = "CHAR";
    int largura = 0;
    int decimais = 0;
};

// Widths fit the longest text each type prints. Smallint and Word take 6 ("-32768", "65535").
// Integer takes 11 ("-2147483648"). Dates take 10, times 8 and timestamps 19. A string column
// takes its declared size, which must be at least 1.
Coluna colunaDe(const FieldDef& f) {
    switch (f.type) {
    case db::FieldType::String:
        if (f.size < 1)
            refuseWidth(f, kFormato);
        return {f, "CHAR", f.size, 0};
    case db::FieldType::Smallint:
    case db::FieldType::Word:
        return {f, "NUMBER", 6, 0};
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
        return {f, "NUMBER", 11, 0};
    case db::FieldType::Float:
    case db::FieldType::Currency:
        return {f, "FLOAT", 20, 4};
    case db::FieldType::Date:
        return {f, "DATE", 10, 0};
    case db::FieldType::Time:
        return {f, "TIME", 8, 0};
    case db::FieldType::DateTime:
        return {f, "TIMESTAMP", 19, 0};
    case db::FieldType::Boolean:
        return {f, "BOOL", 1, 0};
    default:
        refuseType(f, kFormato);
    }
}

class AsciiWriter : public TableWriter {
public:
    // All columns are resolved first, so a refused field type or width stops the writer before any
    // PendingFile is made.
    AsciiWriter(const QString& fileName, const QString& schemaName, const QList<FieldDef>& fields) {
        const QStringList nomes = fieldNames(fields, 0, kFormato);
        for (const FieldDef& f : fields)
            colunas_.push_back(colunaDe(f));
        files_.push_back(std::make_unique<PendingFile>(fileName));
        files_.push_back(std::make_unique<PendingFile>(schemaName));

        // The section is the data file's complete base name, upper-cased: "clientes.txt" gives
        // "[CLIENTES]" and "a.b.txt" gives "[A.B]".
        QByteArray esquema = "[" +
                             text::toCp1252(QFileInfo(fileName).completeBaseName().toUpper()) +
                             "]\r\nFiletype=Fixed\r\nCharSet=windows-1252\r\n";
        // The running offset starts at 0 and grows by each width. With CODIGO 11 wide and NOME 31
        // wide, NOME starts at 11.
        int posicao = 0;
        for (size_t i = 0; i < colunas_.size(); ++i) {
            const Coluna& c = colunas_[i];
            // Fields are numbered from 1. The decimals are padded to two digits, so 0 becomes "00"
            // and 4 becomes "04".
            esquema += text::toCp1252(QStringLiteral("Field%1=%2,%3,%4,%5,%6\r\n")
                                          .arg(i + 1)
                                          .arg(nomes[int(i)], QLatin1String(c.tipo))
                                          .arg(c.largura)
                                          .arg(c.decimais, 2, 10, QLatin1Char('0'))
                                          .arg(posicao));
            posicao += c.largura;
        }
        // The schema is written and finished in full before the data file is opened.
        grava(*files_[1], esquema);

        dados_ = std::make_unique<files::CheckedFile>(files_[0]->path(), files_[0]->target());
    }

    void append(const QVariantList& values) override {
        // The line buffer is reused for each record, and values map to columns by position.
        linha_.clear();
        for (int i = 0; i < values.size(); ++i)
            linha_ += campo(colunas_[size_t(i)], values[i]);
        linha_ += "\r\n";
        // A short write is turned into the CheckedFile's own failure through finish.
        if (dados_->write(linha_) != linha_.size())
            dados_->finish(); // raises with the system's reason
    }

    void finish() override { dados_->finish(); }

private:
    // Writes the whole content in one go and finishes it, so a failure surfaces here.
    static void grava(const PendingFile& arquivo, const QByteArray& conteudo) {
        files::CheckedFile f(arquivo.path(), arquivo.target());
        f.write(conteudo);
        f.finish();
    }

    static QByteArray campo(const Coluna& c, const QVariant& valor) {
        if (db::isNullValue(valor))
            return QByteArray(c.largura, ' ');
        QByteArray texto;
        bool aDireita = false;
        const auto type = c.def.type;
        if (type == db::FieldType::String) {
            // A line break would split the record for every line reader.
            texto = text::toCp1252(SemQuebrasDeLinha(valor.toString()));
        } else if (type == db::FieldType::Boolean) {
            texto = valor.toBool() ? "T" : "F";
        } else if (type == db::FieldType::Date || type == db::FieldType::Time ||
                   type == db::FieldType::DateTime) {
            const QDateTime dt = db::valueAsDateTime(valor);
            const QString formato = type == db::FieldType::Date ? QStringLiteral("dd/MM/yyyy")
                                    : type == db::FieldType::Time
                                        ? QStringLiteral("HH:mm:ss")
                                        : QStringLiteral("dd/MM/yyyy HH:mm:ss");
            // The formatted date and time hold only digits and separators, so Latin-1 keeps them
            // byte for byte.
            texto = dt.toString(formato).toLatin1();
        } else if (c.decimais > 0) {
            // Only FLOAT columns have decimals: 3.5 gives "3.5000", right-aligned in 20.
            texto = QByteArray::number(db::valueAsFloat(valor), 'f', c.decimais);
            aDireita = true;
        } else {
            texto = QByteArray::number(db::valueAsInteger(valor));
            aDireita = true;
        }
        // A value wider than its column is refused, never cut. For example, a string of 12
        // characters in CHAR 10, or a number needing more than 11 characters.
        if (texto.size() > c.largura)
            refuseValue(c.def, valor, kFormato);
        return aDireita ? texto.rightJustified(c.largura, ' ')
                        : texto.leftJustified(c.largura, ' ');
    }

    std::vector<Coluna> colunas_;
    std::unique_ptr<files::CheckedFile> dados_;
    // Kept as a member so its buffer survives between rows.
    QByteArray linha_;
};

} // namespace

std::unique_ptr<TableWriter> makeAsciiWriter(const QString& fileName, const QString& schemaName,
                                             const QList<FieldDef>& fields) {
    return std::make_unique<AsciiWriter>(fileName, schemaName, fields);
}

} // namespace kovrel::localdb
