/*
 * Reads and writes rich text in a long column by building SQL on the caller's query. filtraChave
 * checks the table and column names against a fixed set, appends the key conditions and binds
 * their values. SalvaLong then adds the text parameter and executes an update, while CarregaLong
 * opens a select and loads the result into the editor. The text travels as Windows-1252 RTF.
 * FormataValorSQL turns a key value into SQL literal text.
 */
#include "purchasing/order/uCampoLong.h"

#include "db/query.h"
#include "services/uMemoRTF.h"
#include "text/cp1252.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/richedit.h"

#include <QDate>
#include <QDateTime>

namespace {

// Where the module keeps long text: table and its columns (long column
// first, then the key columns).
bool nomePermitido(const QString& tabela, const QString& campo, const QStringList& campos) {
    // Only table OC passes, compared without case, and the stored column and every key column must
    // each be OBS, CODOC or CODEMPRESA.
    static const QStringList oc = {QStringLiteral("OBS"), QStringLiteral("CODOC"),
                                   QStringLiteral("CODEMPRESA")};
    if (tabela.compare(u"OC", Qt::CaseInsensitive) != 0 || !oc.contains(campo.toUpper()))
        return false;
    for (const QString& c : campos)
        if (!oc.contains(c.toUpper()))
            return false;
    // An empty key list is refused, so no update or select runs without a where clause.
    return !campos.isEmpty();
}

// "where" and "and" lines of the key, bound as :xChave0, :xChave1, ...
void filtraChave(kovrel::db::Query& q, QString sql, const QString& tabela, const QString& campo,
                 const QStringList& campos, const QVariantList& valores) {
    // Fewer values than keys is refused; any extra values are ignored.
    if (!nomePermitido(tabela, campo, campos) || valores.size() < campos.size())
        throw kovrel::EInvalidOperation(
            QStringLiteral("Coluna longa não permitida: %1.%2").arg(tabela, campo));
    // Example: keys CODOC and CODEMPRESA append " where CODOC = :xChave0", then "\nand CODEMPRESA
    // = :xChave1".
    for (int i = 0; i < campos.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" where ") : QStringLiteral("\nand ")) + campos[i] +
               QStringLiteral(" = :xChave") + QString::number(i);
    // The query is closed before setSql, and the parameters are bound only after it, since they
    // come from the new text.
    q.close();
    q.setSql(sql);
    for (int i = 0; i < campos.size(); ++i) {
        kovrel::db::Param& p = q.paramByName(QStringLiteral("xChave") + QString::number(i));
        const QVariant& v = valores[i];
        // The QVariant's type picks the binding. Any other type, including bool, goes through
        // toLongLong, so an invalid QVariant binds 0.
        if (v.typeId() == QMetaType::QDate)
            p.setAsDate(v.toDate());
        else if (v.typeId() == QMetaType::QDateTime)
            p.setAsDateTime(v.toDateTime());
        else if (v.typeId() == QMetaType::QString)
            p.setAsString(v.toString());
        else if (v.typeId() == QMetaType::Double)
            p.setAsFloat(v.toDouble());
        else
            p.setAsInteger(v.toLongLong());
    }
}

} // namespace

void TCampoLong::SalvaLong(kovrel::db::Query& Consulta, const kovrel::ui::RichTextEditor& Editor,
                           const QString& Tabela, const QString& Campo, const QStringList& Campos,
                           const QVariantList& Valores) const {
    kovrel::db::ClosesOnExit f{Consulta};
    // The RTF as lines, each ended by CR LF.
    const QStringList linhas = kovrel::text::fromCp1252(Editor.rtf())
                                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   .split(u'\n', Qt::SkipEmptyParts);
    QString texto;
    for (const QString& l : linhas)
        texto += l + QStringLiteral("\r\n");
    // This yields "Update OC set OBS = :xLong where ...". :xLong exists only once filtraChave has
    // set the SQL, so it is bound afterwards. A key that matches no row updates nothing and
    // inserts nothing.
    filtraChave(Consulta,
                QStringLiteral("Update ") + Tabela + QStringLiteral(" set ") + Campo +
                    QStringLiteral(" = :xLong"),
                Tabela, Campo, Campos, Valores);
    Consulta.paramByName(QStringLiteral("xLong")).setAsMemo(texto);
    Consulta.execSQL();
}

void TCampoLong::CarregaLong(kovrel::db::Query& Consulta, kovrel::ui::RichTextEditor& Editor,
                             const QString& Tabela, const QString& Campo, const QStringList& Campos,
                             const QVariantList& Valores) const {
    kovrel::db::ClosesOnExit f{Consulta};
    // The column is selected under the alias xLong and read back through that alias.
    filtraChave(Consulta,
                QStringLiteral("select ") + Campo + QStringLiteral(" as xLong from ") + Tabela,
                Tabela, Campo, Campos, Valores);
    Consulta.open();
    Editor.clear();
    if (Consulta.eof())
        return;
    const QString texto =
        TrocaMsSansSerif(Consulta.fieldByName(QStringLiteral("XLONG"))->asString()) + u' ';
    // The text is converted back to Windows-1252, the encoding SalvaLong reads the editor's RTF
    // from.
    Editor.loadRtf(kovrel::text::toCp1252(texto));
}

QVariant TCampoLong::FormataValorSQL(const QVariant& Valor) const {
    if (Valor.typeId() == QMetaType::QDate || Valor.typeId() == QMetaType::QDateTime) {
        static const char* const meses[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        // Example: if dateToStr gives "25/12/2003", the pass for m = 12 replaces "/12/" with
        // "-DEC-", and the result is to_date('25-DEC-2003'). A short date format without "/MM/"
        // keeps its numeric month. A QDateTime loses its time in toDate.
        QString texto = u'\'' + kovrel::text::dateToStr(Valor.toDate()) + u'\'';
        for (int m = 1; m <= 12; ++m)
            texto.replace(QStringLiteral("/%1/").arg(m, 2, 10, QChar(u'0')),
                          QStringLiteral("-%1-").arg(QLatin1String(meses[m - 1])));
        return QStringLiteral("to_date(") + texto + u')';
    }
    // A text is wrapped in single quotes as it stands; numbers and other types become their
    // toString text.
    if (Valor.typeId() == QMetaType::QString)
        return u'\'' + Valor.toString() + u'\'';
    return Valor.toString();
}
