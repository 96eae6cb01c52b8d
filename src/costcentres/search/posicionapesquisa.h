#pragma once

class QLineEdit;
class QTreeWidget;

// The description search of the kind (Indice 0 accounts, else projects):
// the centre chosen is selected in `Arvore`. The register runs it for its
// own tree and the pickers for theirs.
void PesquisaCentroCustoNaArvore(QTreeWidget& Arvore, int Indice, QLineEdit* Pesquisa);
// Selects in `Arvore` the first node that shows the centre; message 10
// when the centre is not an active one of the tree, and then the focus
// goes back to `Pesquisa` (the shown register's search edit; null for
// none).
void SelecionaNodoNaArvore(int CodCentroCusto, QTreeWidget& Arvore, int Indice,
                           QLineEdit* Pesquisa);
