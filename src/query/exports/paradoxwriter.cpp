// Paradox tables through pxlib: a table without primary index, texts in
// Windows-1252 (code page 1252 in the header). pxlib seeks and reads back
// its block headers for every record, so the table is built in memory and
// written out whole. Small integers are Short,
// other integers Long (32 bits), floating values Number, currency
// Currency, dates Date, times Time, date-times Timestamp, booleans
// Logical. Memo and binary fields are refused.
#include "db/common/errors.h"
#include "db/value.h"
#include "files/safewrite.h"
#include "query/exports/localtablewriter.h"
#include "text/cp1252.h"
#include "text/exception.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
// pxlib declares its functions without C linkage for C++.
extern "C" {
#include <paradox.h>
}

namespace kovrel::localdb {

namespace {

const QString kFormato = QStringLiteral("Paradox");
// Longer field names are cut by fieldNames, and two names that become equal after the cut are
// refused.
constexpr int kMaxNome = 25;
// The widest Alpha field accepted; any width outside 1 to this raises.
constexpr int kMaxTexto = 255;
// Days from 1 January of year 1 (day 1) in Paradox's count.
constexpr long kDiaZero = 1721425;
// 24 × 60 × 60 × 1000, the milliseconds of one day, used to build Timestamp values.
constexpr double kMsPorDia = 86400000.0;

// erro_ is the data passed to PX_new3, so pxlib's messages for this document arrive here. Only the
// first one is kept, so the text shown comes from the first failure and not from what followed it.
void erroPx(pxdoc_t*, int, const char* mensagem, void* dados) {
    // Called from C: keep the text, the caller raises.
    auto* destino = static_cast<QString*>(dados);
    if (destino->isEmpty())
        *destino = QString::fromLocal8Bit(mensagem);
}

char tipoDe(const FieldDef& f) {
    switch (f.type) {
    case db::FieldType::String:
        // Width counts bytes of Windows-1252, one per character; a width of 0 or above 255 raises
        // before any file is created.
        if (f.size < 1 || f.size > kMaxTexto)
            refuseWidth(f, kFormato);
        return pxfAlpha;
    case db::FieldType::Smallint:
        return pxfShort;
    case db::FieldType::Word:
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
        return pxfLong;
    case db::FieldType::Float:
        return pxfNumber;
    case db::FieldType::Currency:
        return pxfCurrency;
    case db::FieldType::Date:
        return pxfDate;
    case db::FieldType::Time:
        return pxfTime;
    case db::FieldType::DateTime:
        return pxfTimestamp;
    case db::FieldType::Boolean:
        return pxfLogical;
    default:
        // refuseType never returns, so the switch needs no return after it.
        refuseType(f, kFormato);
    }
}

// The bytes each field takes in a record: the declared width for Alpha and fixed sizes otherwise.
// The default case covers Number, Currency and Timestamp, which take 8.
int larguraDe(char tipo, const FieldDef& f) {
    switch (tipo) {
    case pxfAlpha:
        return f.size;
    case pxfShort:
        return 2;
    case pxfLogical:
        return 1;
    case pxfLong:
    case pxfDate:
    case pxfTime:
        return 4;
    default:
        return 8;
    }
}

// A growable file in memory for pxlib's stdio calls.
struct Memoria {
    QByteArray dados;
    qsizetype posicao = 0;

    // Copies only what is left after posicao. A position past the end (after a seek) reads 0
    // bytes, which stdio takes as end of file.
    static ssize_t le(void* c, char* destino, size_t n) {
        auto* m = static_cast<Memoria*>(c);
        const qsizetype k = std::clamp<qsizetype>(m->dados.size() - m->posicao, 0, qsizetype(n));
        std::memcpy(destino, m->dados.constData() + m->posicao, size_t(k));
        m->posicao += k;
        return k;
    }
    static ssize_t grava(void* c, const char* origem, size_t n) {
        auto* m = static_cast<Memoria*>(c);
        // A write past the end grows the buffer, and any gap left by a seek is filled with zero
        // bytes.
        if (m->posicao + qsizetype(n) > m->dados.size())
            m->dados.resize(m->posicao + qsizetype(n), '\0');
        std::memcpy(m->dados.data() + m->posicao, origem, n);
        m->posicao += qsizetype(n);
        return ssize_t(n);
    }
    static int busca(void* c, off64_t* deslocamento, int origem) {
        auto* m = static_cast<Memoria*>(c);
        // SEEK_SET counts from 0, SEEK_CUR from posicao and anything else from the end. A seek
        // before byte 0 fails and leaves the position alone; a seek past the end is allowed.
        const qsizetype base = origem == SEEK_SET   ? 0
                               : origem == SEEK_CUR ? m->posicao
                                                    : m->dados.size();
        if (base + *deslocamento < 0)
            return -1;
        m->posicao = base + qsizetype(*deslocamento);
        *deslocamento = m->posicao;
        return 0;
    }
};

// The offset turns PX_GregorianToSdn's day number into Paradox's; used both for Date fields and
// for the day part of Timestamps.
long diaParadox(const QDate& data) {
    return PX_GregorianToSdn(data.year(), data.month(), data.day()) - kDiaZero;
}

class ParadoxWriter : public TableWriter {
public:
    ParadoxWriter(const QString& fileName, const QList<FieldDef>& fields) : defs_(fields) {
        static std::once_flag inicio;
        // call_once runs PX_boot once for the process, however many writers are made, and keeps
        // two threads from running it together.
        std::call_once(inicio, [] { PX_boot(); });
        // Names and types are checked before the pending file exists, so a refused definition
        // leaves no temporary behind.
        const QStringList nomes = fieldNames(fields, kMaxNome, kFormato);
        for (const FieldDef& f : fields)
            tipos_.push_back(tipoDe(f));
        // The PendingFile is in files_ before any pxlib call. If the constructor throws later,
        // files_ is destroyed with the base and the temporary is removed.
        files_.push_back(std::make_unique<PendingFile>(fileName));

        px_ = PX_new3(erroPx, nullptr, nullptr, nullptr, &erro_);
        if (!px_)
            throw EInOutError(QStringLiteral("Não foi possível criar o arquivo %1")
                                  .arg(QDir::toNativeSeparators(fileName)));
        // pxlib frees the definitions with the document.
        auto* campos = static_cast<pxfield_t*>(
            px_->malloc(px_, sizeof(pxfield_t) * size_t(fields.size()), "campos"));
        for (int i = 0; i < fields.size(); ++i) {
            // Names go to pxlib in Windows-1252, as cut by fieldNames to 25 characters.
            campos[i].px_fname = PX_strdup(px_, text::toCp1252(nomes[i]).constData());
            campos[i].px_ftype = tipos_[size_t(i)];
            campos[i].px_flen = larguraDe(tipos_[size_t(i)], fields[i]);
            campos[i].px_fdc = 0;
        }
        // pxlib writes to a stdio stream backed by memoria_. No close function is given, so
        // memoria_.dados keeps the bytes after fclose.
        arquivo_ = fopencookie(
            &memoria_, "w+",
            cookie_io_functions_t{Memoria::le, Memoria::grava, Memoria::busca, nullptr});
        if (!arquivo_ ||
            PX_create_fp(px_, campos, int(fields.size()), arquivo_, pxfFileTypNonIndexDB) < 0) {
            const QString erro = erro_;
            PX_delete(px_);
            px_ = nullptr;
            if (arquivo_)
                std::fclose(arquivo_);
            throw EInOutError(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                  .arg(QDir::toNativeSeparators(fileName), erro));
        }
        // Matches the bytes written, since names and texts are all converted with toCp1252.
        PX_set_value(px_, "codepage", 1252);
        // The table name comes from the target, not from the temporary: "vendas.db" gives
        // "vendas".
        PX_set_tablename(px_, text::toCp1252(QFileInfo(fileName).completeBaseName()).constData());
        // One pxval_t and one pointer per field, reused by every append.
        valores_.resize(size_t(fields.size()));
        ponteiros_.resize(size_t(fields.size()));
    }

    ~ParadoxWriter() override { fecha(); }

    void append(const QVariantList& values) override {
        // Each text's Windows-1252 bytes must live until PX_insert_record, because v.value.str.val
        // points into them.
        std::vector<QByteArray> textos(size_t(values.size()));
        for (int i = 0; i < values.size(); ++i) {
            pxval_t& v = valores_[size_t(i)];
            // Cleared for each row, so nothing of the previous row's value, null mark or string
            // pointer survives.
            std::memset(&v, 0, sizeof v);
            v.type = tipos_[size_t(i)];
            ponteiros_[size_t(i)] = &v;
            const QVariant& valor = values[i];
            if (db::isNullValue(valor)) {
                v.isnull = 1;
                continue;
            }
            switch (v.type) {
            case pxfAlpha:
                textos[size_t(i)] = text::toCp1252(valor.toString());
                // Measured after conversion: a String field of size 3 takes "abc" but refuses
                // "abcd".
                if (textos[size_t(i)].size() > defs_[i].size)
                    refuseValue(defs_[i], valor, kFormato);
                v.value.str.val = textos[size_t(i)].data();
                v.value.str.len = int(textos[size_t(i)].size());
                break;
            case pxfShort:
                // Short accepts -32767 to 32767 and Long -2147483647 to 2147483647. The lowest
                // value of each width is refused because it is the empty mark.
                v.value.lval = inteiro(i, valor, std::numeric_limits<short>::min() + 1,
                                       std::numeric_limits<short>::max());
                break;
            case pxfLong:
                v.value.lval = inteiro(i, valor, std::numeric_limits<qint32>::min() + 1,
                                       std::numeric_limits<qint32>::max());
                break;
            case pxfNumber:
            case pxfCurrency:
                // Currency is stored as the same double as Number.
                v.value.dval = db::valueAsFloat(valor);
                break;
            case pxfLogical:
                v.value.lval = valor.toBool() ? 1 : 0;
                break;
            case pxfDate:
                // Date holds the day number from diaParadox; only the date part of the value
                // counts.
                v.value.lval = diaParadox(db::valueAsDateTime(valor).date());
                break;
            case pxfTime:
                // Time holds milliseconds since midnight: 01:00:00.500 becomes 3600500.
                v.value.lval = db::valueAsDateTime(valor).time().msecsSinceStartOfDay();
                break;
            case pxfTimestamp: {
                const QDateTime dt = db::valueAsDateTime(valor);
                // Timestamp holds the day number times kMsPorDia plus the time in milliseconds:
                // day 2 at 00:00:01 is 2 × 86400000 + 1000 = 172801000.
                v.value.dval =
                    double(diaParadox(dt.date())) * kMsPorDia + dt.time().msecsSinceStartOfDay();
                break;
            }
            }
        }
        // The row reaches pxlib only after every value passed its check, so a refused value adds
        // nothing to the table.
        if (PX_insert_record(px_, ponteiros_.data()) < 0)
            falha(QStringLiteral("Não foi possível gravar no arquivo %1")
                      .arg(QDir::toNativeSeparators(files_[0]->target())));
    }

    void finish() override {
        // PX_close writes what pxlib still holds into the stream, and fclose flushes stdio's
        // buffer into memoria_. Only after both is memoria_.dados the whole table.
        fecha();
        // CheckedFile writes the temporary path; LocalTable::close then commits it over the
        // target.
        files::CheckedFile destino(files_[0]->path(), files_[0]->target());
        destino.write(memoria_.dados);
        destino.finish();
    }

private:
    // The lowest value of each width is Paradox's mark of an empty field.
    long inteiro(int i, const QVariant& valor, qint64 minimo, qint64 maximo) const {
        const qint64 n = db::valueAsInteger(valor);
        if (n < minimo || n > maximo)
            refuseValue(defs_[i], valor, kFormato);
        return long(n);
    }

    [[noreturn]] void falha(const QString& texto) const {
        // pxlib's first message, when there is one, is added after the caller's text.
        throw EInOutError(erro_.isEmpty() ? texto : texto + QStringLiteral(": ") + erro_);
    }

    void fecha() {
        // Each handle is nulled after release, so the call from finish and the later one from the
        // destructor release it only once.
        if (px_) {
            PX_close(px_);
            PX_delete(px_);
            px_ = nullptr;
        }
        if (arquivo_) {
            std::fclose(arquivo_);
            arquivo_ = nullptr;
        }
    }

    QList<FieldDef> defs_;
    std::vector<char> tipos_;
    std::vector<pxval_t> valores_;
    std::vector<pxval_t*> ponteiros_;
    Memoria memoria_;
    std::FILE* arquivo_ = nullptr;
    pxdoc_t* px_ = nullptr;
    QString erro_;
};

} // namespace

std::unique_ptr<TableWriter> makeParadoxWriter(const QString& fileName,
                                               const QList<FieldDef>& fields) {
    // Construction runs every check and creates the empty table, so a refused definition throws
    // here.
    return std::make_unique<ParadoxWriter>(fileName, fields);
}

} // namespace kovrel::localdb
