#pragma once

#include <QString>

// The unit state of the price consultation generated from the list: the
// lines of the items that were already in the user's consultation and the
// last "exists" answer. Both live until the module unloads.
namespace progcompras {

QString& BufferDuplicados();
int& UltimoExiste();
void LimpaDuplicados();

// One line of the duplicates list: code + " - " + description, then tabs
// so that the quantity lines up on 8-character tab stops, then the
// quantity as decimal text.
QString LinhaDuplicado(const QString& Codigo, const QString& Descricao, double Qtdade);

} // namespace progcompras
