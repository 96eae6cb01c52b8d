#pragma once

#include <QString>
#include <QVariant>

class QIODevice;

namespace kovrel::db {
class Table;
}
namespace kovrel::ui {
class RichTextEditor;
}

// Rich text kept in a memo column of a table. The row is the one whose
// key field equals the key; for a key of several fields, CampoChave names
// them separated by ";" and Chave is a QVariantList of their values.

// Stores the editor's content (RTF) into Campo of that row: the table is
// closed and reopened, the row edited, posted and the table refreshed.
// Nothing is written when no row has the key.
void GravaRTFMemo(kovrel::db::Table& Tabela, const kovrel::ui::RichTextEditor& Editor,
                  const QString& Campo, const QString& CampoChave, const QVariant& Chave);
// Loads Campo of that row into the editor as rich text, with every
// "MS Sans Serif" (any case) turned into "Arial"; clears the editor when
// no row has the key. Opens the table when it is closed.
void CarregaRTFMemo(kovrel::db::Table& Tabela, kovrel::ui::RichTextEditor& Editor,
                    const QString& Campo, const QString& CampoChave, const QVariant& Chave);

// The stored rich text with every "MS Sans Serif" (any case) read as
// "Arial".
QString TrocaMsSansSerif(QString Texto);

// The stream's whole content as 8-bit (Windows-1252) text.
QString StreamParaTexto(QIODevice& Stream);
