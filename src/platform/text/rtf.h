#pragma once

#include <QByteArray>

class QTextDocument;

namespace kovrel::text::rtf {

// RTF for the subset the ERP writes: font table, sizes, bold, italic,
// underline, strike-out, colour table, alignment, paragraphs, \'xx
// Windows-1252 escapes and \uN; unknown destinations are skipped.
// Text written by write() reads back identical through read().
QByteArray write(const QTextDocument& document);
// Replaces the document's content; raises EConvertError on text that is
// not RTF at all.
void read(const QByteArray& rtf, QTextDocument& document);
// True when the bytes start an RTF document ("{\rtf").
bool looksLikeRtf(const QByteArray& bytes);

} // namespace kovrel::text::rtf
