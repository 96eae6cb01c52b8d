/*
 * Reads exported tables back into a TabelaLida so tests can compare them. leDBase and leParadox
 * first walk each field's descriptor through shapelib or pxlib, then each record, turning every
 * cell into a QVariant by the field's type. leAscii takes the field layout from the schema's Field
 * lines and cuts each CRLF-terminated record by byte offset. An empty field becomes a null
 * QVariant in all three readers. A file that won't open records a gtest failure and returns what
 * was filled so far; the readers share no state and can be called in any order.
 */
#include "query/exports/tabelaslocais.h"

#include "text/cp1252.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTime>
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <shapefil.h>
// pxlib declares its functions without C linkage for C++.
extern "C" {
#include <paradox.h>
}

namespace {

// Passes the day count plus a fixed offset to pxlib's serial-day conversion and builds the QDate
// from the year, month and day it writes back; leParadox uses it for Date fields and for the day
// part of Timestamps.
QDate diaParadox(long dia) {
    int ano = 0, mes = 0, d = 0;
    PX_SdnToGregorian(dia + 1721425, &ano, &mes, &d);
    return QDate(ano, mes, d);
}

} // namespace

// Opens the file read-only, records each field's name and type text, then reads every record cell
// by cell; DBFClose runs after the last record.
TabelaLida leDBase(const QString& arquivo) {
    TabelaLida t;
    DBFHandle dbf = DBFOpen(QFile::encodeName(arquivo).constData(), "rb");
    if (!dbf) {
        ADD_FAILURE() << "não abriu " << arquivo.toStdString();
        return t;
    }
    const int campos = DBFGetFieldCount(dbf);
    std::vector<char> tipos;
    for (int i = 0; i < campos; ++i) {
        // Zero-filled and one longer than the read limit, so the name is always NUL-terminated.
        char nome[XBASE_FLDNAME_LEN_READ + 1] = {};
        int largura = 0, decimais = 0;
        DBFGetFieldInfo(dbf, i, nome, &largura, &decimais);
        const char tipo = DBFGetNativeFieldType(dbf, i);
        tipos.push_back(tipo);
        t.nomes << QString::fromLatin1(nome);
        // Numeric fields keep width and decimals, e.g. width 20 with 4 decimals gives "N20.4"; any
        // other type is its letter plus width, such as "C21".
        t.tipos << (tipo == 'N' ? QStringLiteral("N%1.%2").arg(largura).arg(decimais)
                                : QStringLiteral("%1%2").arg(QChar(tipo)).arg(largura));
    }
    for (int r = 0; r < DBFGetRecordCount(dbf); ++r) {
        QVariantList linha;
        for (int i = 0; i < campos; ++i) {
            // Blanks are an empty field to dBASE, whatever the type.
            const char* bruto = DBFReadStringAttribute(dbf, r, i);
            // Checking the raw string before the switch means a blank date or number never reaches
            // the parsers below.
            if (DBFIsAttributeNULL(dbf, r, i) || QByteArray(bruto).trimmed().isEmpty()) {
                linha << QVariant();
                continue;
            }
            switch (tipos[size_t(i)]) {
            case 'N':
                linha << DBFReadDoubleAttribute(dbf, r, i);
                break;
            case 'D':
                // A string that doesn't match yyyyMMdd yields an invalid QDate, not a null cell.
                linha << QDate::fromString(QString::fromLatin1(bruto), u"yyyyMMdd");
                break;
            case 'L':
                // Only a leading 'T' counts as true; every other non-blank letter gives false.
                linha << (bruto[0] == 'T');
                break;
            default:
                // Character fields and every type not listed above come back as text decoded from
                // Windows-1252.
                linha << kovrel::text::fromCp1252(QByteArray(bruto));
            }
        }
        t.linhas << linha;
    }
    DBFClose(dbf);
    return t;
}

// Boots pxlib, opens the file, lists the fields, then copies each record into a buffer and decodes
// its fields one after another. On success the document is closed and then deleted; when the open
// fails it is only deleted.
TabelaLida leParadox(const QString& arquivo) {
    TabelaLida t;
    PX_boot();
    pxdoc_t* px = PX_new();
    if (PX_open_file(px, QFile::encodeName(arquivo).constData()) < 0) {
        ADD_FAILURE() << "não abriu " << arquivo.toStdString();
        PX_delete(px);
        return t;
    }
    const int campos = PX_get_num_fields(px);
    pxfield_t* f = PX_get_fields(px);
    for (int i = 0; i < campos; ++i) {
        t.nomes << kovrel::text::fromCp1252(QByteArray(f[i].px_fname));
        // Indexed by the type code for codes 0 to 6, where code 0 has no name; higher codes are
        // matched one by one below, and anything else becomes "?".
        const char* nomes[] = {"", "Alpha", "Date", "Short", "Long", "Currency", "Number"};
        const int tipo = f[i].px_ftype;
        const QString nomeTipo = tipo < 7               ? QLatin1String(nomes[tipo])
                                 : tipo == pxfLogical   ? QStringLiteral("Logical")
                                 : tipo == pxfTime      ? QStringLiteral("Time")
                                 : tipo == pxfTimestamp ? QStringLiteral("Timestamp")
                                                        : QStringLiteral("?");
        // The type text is the name plus the field length, e.g. "Alpha21" for a 21-byte Alpha
        // field.
        t.tipos << nomeTipo + QString::number(f[i].px_flen);
    }
    // One buffer sized to a whole record is reused for every row.
    std::vector<char> registro(size_t(PX_get_recordsize(px)));
    for (int r = 0; r < PX_get_num_records(px); ++r) {
        PX_get_record(px, r, registro.data());
        QVariantList linha;
        // Fields lie back to back in the record, so the cursor moves by each field's length after
        // decoding it; a wrong length would shift every later field.
        char* dado = registro.data();
        for (int i = 0; i < campos; ++i) {
            const int n = f[i].px_flen;
            QVariant v;
            switch (f[i].px_ftype) {
            case pxfAlpha: {
                char* texto = nullptr;
                // A result above zero means the field holds a value; otherwise v stays null. The
                // string comes from pxlib and is released through the document's own free
                // function.
                if (PX_get_data_alpha(px, dado, n, &texto) > 0) {
                    v = kovrel::text::fromCp1252(QByteArray(texto));
                    px->free(px, texto);
                }
                break;
            }
            case pxfShort: {
                short s = 0;
                // SHRT_MIN marks an empty Short, so that cell stays null.
                if (PX_get_data_short(px, dado, n, &s) > 0 && s != SHRT_MIN)
                    v = double(s);
                break;
            }
            case pxfLong:
            case pxfDate:
            case pxfTime: {
                // Time values are milliseconds since midnight, e.g. 3661000 gives 01:01:01; Date
                // values go through diaParadox; Long becomes a double, as Short does.
                long l = 0;
                // The lowest value is an empty field.
                if (PX_get_data_long(px, dado, n, &l) > 0 && l != INT_MIN)
                    v = f[i].px_ftype == pxfDate ? QVariant(diaParadox(l))
                        : f[i].px_ftype == pxfTime
                            ? QVariant(QTime::fromMSecsSinceStartOfDay(int(l)))
                            : QVariant(double(l));
                break;
            }
            case pxfNumber:
            case pxfCurrency:
            case pxfTimestamp: {
                double d = 0;
                if (PX_get_data_double(px, dado, n, &d) > 0) {
                    if (f[i].px_ftype == pxfTimestamp) {
                        // The quotient by 86400000 is the day passed to diaParadox and the
                        // remainder is the time of day, e.g. 2*86400000 + 5000 gives day 2 at
                        // 00:00:05.
                        const qint64 ms = qint64(d);
                        v = QDateTime(diaParadox(long(ms / 86400000)),
                                      QTime::fromMSecsSinceStartOfDay(int(ms % 86400000)));
                    } else {
                        v = d;
                    }
                }
                break;
            }
            case pxfLogical: {
                char b = 0;
                // Any nonzero byte is true; a failed read leaves the cell null.
                if (PX_get_data_byte(px, dado, n, &b) > 0)
                    v = b != 0;
                break;
            }
            default:
                // The failure is recorded, but the null cell is still appended and the cursor
                // still advances, so later fields stay aligned.
                ADD_FAILURE() << "tipo Paradox inesperado " << int(f[i].px_ftype);
            }
            linha << v;
            dado += n;
        }
        t.linhas << linha;
    }
    PX_close(px);
    PX_delete(px);
    return t;
}

// Reads the schema first. Each line starting with "Field" gives a name, the rest of the line as
// type text, and the type, width and byte offset used to cut records.
TabelaLida leAscii(const QString& arquivo, const QString& esquema) {
    TabelaLida t;
    QFile sch(esquema);
    if (!sch.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "sem esquema " << esquema.toStdString();
        return t;
    }
    struct Campo {
        QString tipo;
        int largura = 0, posicao = 0;
    };
    QList<Campo> campos;
    for (const QByteArray& linha : sch.readAll().split('\n')) {
        const QString l = kovrel::text::fromCp1252(linha).trimmed();
        if (!l.startsWith(QStringLiteral("Field")))
            continue;
        // Everything after '=' is split on commas, e.g. "Field1=NOME,CHAR,21,00,0" gives name
        // NOME, type text "CHAR,21,00,0", type CHAR, width 21 and offset 0; the fourth item
        // appears only in the type text.
        const QStringList partes = l.mid(l.indexOf(u'=') + 1).split(u',');
        t.nomes << partes[0];
        t.tipos << partes.mid(1).join(u',');
        campos.append({partes[1], partes[2].toInt(), partes[4].toInt()});
    }
    QFile dados(arquivo);
    if (!dados.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "sem dados " << arquivo.toStdString();
        return t;
    }
    const QByteArray conteudo = dados.readAll();
    // Every record, the last one included, must end in CRLF. Splitting on LF then leaves a
    // trailing CR on each record and an empty piece after the last one, which is skipped.
    EXPECT_TRUE(conteudo.isEmpty() || conteudo.endsWith("\r\n"));
    for (const QByteArray& registro : conteudo.split('\n')) {
        if (registro.isEmpty())
            continue;
        EXPECT_TRUE(registro.endsWith('\r'));
        QVariantList linha;
        for (const Campo& c : campos) {
            // Cuts by byte offset and width before decoding, which works because Windows-1252 uses
            // one byte per character.
            const QString texto = kovrel::text::fromCp1252(registro.mid(c.posicao, c.largura));
            const QString limpo = texto.trimmed();
            // A field of only spaces is null whatever its type.
            if (limpo.isEmpty()) {
                linha << QVariant();
            } else if (c.tipo == u"CHAR") {
                // CHAR keeps leading spaces and drops only trailing ones.
                linha << QString(texto).remove(QRegularExpression(QStringLiteral(" +$")));
            } else if (c.tipo == u"NUMBER" || c.tipo == u"FLOAT") {
                linha << limpo.toDouble();
            } else if (c.tipo == u"DATE") {
                linha << QDate::fromString(limpo, u"dd/MM/yyyy");
            } else if (c.tipo == u"TIMESTAMP") {
                linha << QDateTime::fromString(limpo, u"dd/MM/yyyy HH:mm:ss");
            } else if (c.tipo == u"BOOL") {
                linha << (limpo == u"T");
            } else {
                // An unknown type is recorded as a failure, but its trimmed text is still kept so
                // the row keeps one cell per field.
                ADD_FAILURE() << "tipo ASCII inesperado " << c.tipo.toStdString();
                linha << limpo;
            }
        }
        t.linhas << linha;
    }
    return t;
}
