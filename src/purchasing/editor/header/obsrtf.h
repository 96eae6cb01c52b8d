#pragma once

namespace kovrel::ui {
class RichTextEditor;
}

// The order's observation to and from RTF files, through the file
// dialogs. A cancelled dialog changes nothing; a file that cannot be read
// or written raises EInOutError.

// Replaces the editor's content with the chosen file.
void ImportaObsRTF(kovrel::ui::RichTextEditor& Obs);
// Writes the editor's content as RTF into the chosen file (whole: a
// temporary file renamed over it).
void ExportaObsRTF(kovrel::ui::RichTextEditor& Obs);
