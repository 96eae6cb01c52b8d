#pragma once

class TEditorLinhas;

// The line's own screens: its observation and the stock reconciliation of
// its item.

// "Observações deste Item": the observation dialog on the line's OBS,
// read-only while the order is not open for change; OK keeps the text
// and marks the order changed. True when the text was kept.
bool ObservacaoItem(TEditorLinhas& Editor);

// "Conciliação...": the reconciliation screen on the line's item, with its
// kind (bought or produced) when the company registers the item; message
// 49 on an empty table.
void AbreConciliacao(TEditorLinhas& Editor);
