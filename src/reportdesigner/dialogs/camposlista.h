#pragma once

#include "ui/form.h"

#include <QStringList>
#include <memory>

namespace Ui {
class TfCamposLista;
}
namespace kovrel::ui {
class CheckListBox;
class TDBGrid3D;
} // namespace kovrel::ui

// A check list of numeric columns with an "Ok" button, over one pair of
// the designer's lists: each check mark recorded as "1"/"0" as the user
// sets it.
class TfCamposLista : public kovrel::ui::Form {
    Q_OBJECT
public:
    ~TfCamposLista() override;

    kovrel::ui::CheckListBox* Lista() const;
    std::unique_ptr<Ui::TfCamposLista> ui;

    // Fills the check list from the grid and the pair of lists.
    void MostraDados(const kovrel::ui::TDBGrid3D* Grade);

protected:
    TfCamposLista(const QString& Nome, const QString& Caption, const QString& Prompt,
                  const QString& NomeLista, QStringList& Campos, QStringList& Marcas,
                  const QString& Padrao, QWidget* parent);
    // Records the check mark of the item at the check-list position.
    virtual void RegistraMarca(int Indice);

    QStringList& Campos_;
    QStringList& Marcas_;

private:
    QString Padrao_;
};

// The level-1 sub-total's columns.
class TfCampoSubTotal : public TfCamposLista {
    Q_OBJECT
public:
    explicit TfCampoSubTotal(QWidget* parent = nullptr);
};

// The level-2 sub-total's columns.
class TfCampoSubSubTotal : public TfCamposLista {
    Q_OBJECT
public:
    explicit TfCampoSubSubTotal(QWidget* parent = nullptr);
};

// The grand total's columns: a check is recorded by the column's name.
class TfCampoTotal : public TfCamposLista {
    Q_OBJECT
public:
    explicit TfCampoTotal(QWidget* parent = nullptr);

protected:
    void RegistraMarca(int Indice) override;
};

// The columns that take the number format, with the format: decimals and
// thousands separator, one setting for all of them.
class TfConfigCampoNumerico : public TfCamposLista {
    Q_OBJECT
public:
    explicit TfConfigCampoNumerico(QWidget* parent = nullptr);
};

extern TfCampoSubTotal* fCampoSubTotal;
extern TfCampoSubSubTotal* fCampoSubSubTotal;
extern TfCampoTotal* fCampoTotal;
extern TfConfigCampoNumerico* fConfigCampoNumerico;

// The dialogs of the report designer that AssistenteConsulta keeps for one
// call: each one found by its name, else created.
TfCampoSubTotal& CampoSubTotal();
TfCampoSubSubTotal& CampoSubSubTotal();
TfCampoTotal& CampoTotal();
TfConfigCampoNumerico& ConfigCampoNumerico();
