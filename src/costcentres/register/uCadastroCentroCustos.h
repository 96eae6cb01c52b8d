#pragma once

#include "ui/form.h"

class QLineEdit;
class QTreeWidget;

// The cost-centre register. Here: its creation and the description search
// that places a tree on the centre found, which the pickers use; the
// register's own screen is built on this.
class TfCadastroCentroCustos : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uCadastroCentroCustos")
public:
    explicit TfCadastroCentroCustos(QWidget* parent = nullptr);
    ~TfCadastroCentroCustos() override;

    // The description search of the kind (Indice 0 accounts, else
    // projects); the centre chosen is selected in `Arvore`.
    void PesquisaCentroCusto(QTreeWidget& Arvore, int Indice);
    // Selects in `Arvore` the first node that shows the centre; message 10
    // when the centre is not an active one of the tree.
    void SelecionaNodo(int CodCentroCusto, QTreeWidget& Arvore, int Indice);

    QLineEdit* ePesquisa = nullptr;
};
