#pragma once

#include <QString>

namespace kovrel::files {

// What a file holds, told by its first bytes.
enum class FileKind {
    None, // no file, or an empty one
    Text, // plain text (exported text, CSV, HTML, a table's schema)
    QueryDefinition,
    SQLite,
    DBase,
    Paradox,
    Pdf,
    Rtf,
    PageFile,
    Jpeg,
    Bmp,
    Gif,
    Png,
    Wmf,
    Emf,
    Zip, // a spreadsheet among others
    Executable,
    Other, // binary of a kind not listed
};

FileKind kindOfContent(const QByteArray& head);
FileKind kindOfFile(const QString& path);

// The kind as a sentence names it ("um banco de dados SQLite").
QString kindName(FileKind kind);

// The question to ask before a save of `writing` replaces `path`: empty
// when nothing is there or it holds the same kind; otherwise a question
// naming what is there.
QString replaceQuestion(const QString& path, FileKind writing);

} // namespace kovrel::files
