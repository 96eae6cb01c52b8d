#pragma once

#include <QString>
#include <functional>

class QTreeWidget;

// What the text search reports besides a centre found.
inline constexpr int kPesquisaVarios = 1; // several found: the first registered is selected
inline constexpr int kPesquisaNenhum = 2; // none found

// The text search of a tree view (kind Indice, 0 accounts, else projects)
// through CAD_PESQUISA_CENTROCUSTOS: by code (code used or tree code) or
// by description, the text taken literally. The node found is selected;
// `Aviso(kPesquisa..., text)` tells of several or none. An empty text does
// nothing.
void PesquisaTexto(QTreeWidget& Arvore, int Indice, bool PorCodigo, const QString& Texto,
                   int CodEmpresa, const std::function<void(int, const QString&)>& Aviso);
