/*
 * Stores and loads rich text in a table's memo column, finding the row by a key that may be one
 * value or a list for several key fields. The RTF is kept as Windows-1252 text, and loading swaps
 * the MS Sans Serif font name.
 */
#include "services/uMemoRTF.h"

#include "db/table.h"
#include "text/cp1252.h"
#include "ui/richedit.h"

#include <QBuffer>
#include <QRegularExpression>

namespace {

bool localiza(kovrel::db::Table& Tabela, const QString& CampoChave, const QVariant& Chave) {
    // A single key value is wrapped in a one-item list, so locate always receives a list.
    const QVariantList valores =
        Chave.typeId() == QMetaType::QVariantList ? Chave.toList() : QVariantList{Chave};
    return Tabela.locate(CampoChave, valores, {});
}

} // namespace

QString TrocaMsSansSerif(QString Texto) {
    static const QRegularExpression msSansSerif(QStringLiteral("MS Sans Serif"),
                                                QRegularExpression::CaseInsensitiveOption);
    return Texto.replace(msSansSerif, QStringLiteral("Arial"));
}

QString StreamParaTexto(QIODevice& Stream) {
    // A sequential stream cannot seek, so it is read from its current position.
    if (!Stream.isSequential())
        Stream.seek(0);
    return kovrel::text::fromCp1252(Stream.readAll());
}

void GravaRTFMemo(kovrel::db::Table& Tabela, const kovrel::ui::RichTextEditor& Editor,
                  const QString& Campo, const QString& CampoChave, const QVariant& Chave) {
    // The table is reopened even when already open, unlike CarregaRTFMemo, which only opens a
    // closed table.
    Tabela.close();
    Tabela.open();
    if (!localiza(Tabela, CampoChave, Chave))
        return;
    Tabela.edit();
    QByteArray rtf = Editor.rtf();
    QBuffer stream(&rtf);
    stream.open(QIODevice::ReadOnly);
    Tabela.setFieldValue(Campo, StreamParaTexto(stream));
    Tabela.post();
}

void CarregaRTFMemo(kovrel::db::Table& Tabela, kovrel::ui::RichTextEditor& Editor,
                    const QString& Campo, const QString& CampoChave, const QVariant& Chave) {
    if (!Tabela.active())
        Tabela.open();
    if (!localiza(Tabela, CampoChave, Chave)) {
        Editor.clear();
        return;
    }
    const QString texto = TrocaMsSansSerif(Tabela.fieldByName(Campo)->asString());
    Editor.clear();
    Editor.loadRtf(kovrel::text::toCp1252(texto));
}
