#pragma once

#include "host/hostobjects.h"

#include <QString>

// The purchase-order header (TOrdemCompra, a plain struct: its layout
// crosses to the purchase-order print library).

// Create: every field at its default (Data = today as short date text,
// CodMoeda 1, the contacts and the status -1, Texto25 "0").
TOrdemCompra* CriaOrdemCompra();
// Releases the texts and frees the object; null is allowed.
void LiberaOrdemCompra(TOrdemCompra* Ordem);

// Stores Texto into the field that the editor control's Tag names (2 to
// 26); other tags change nothing. Integer fields of the editor's controls
// keep their value on an empty text; tags 22, 23, 24 and 26 need a valid
// integer. A text that is not an integer raises EConvertError.
void AtribuiValor(TOrdemCompra& Ordem, int Tag, const QString& Texto);
