#pragma once

#include "ui/form.h"

#include <QString>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
namespace Ui {
class TfEstruturasOndeUsa;
}
namespace kovrel::db {
class Query;
}
namespace kovrel::ui {
class TDBGrid3D;
}

// " FENKWin - Estruturas Onde o Item é Usado": the product structures in
// which an item is used, with the quantity per structure line; "&Onde Usa
// ..." climbs to where the parent is used, level by level.
//
// Calling contract (the requirements list, "&Onde Usa..."): the list makes
// one when it is created and frees it when destroyed; for the current row
// it calls DefineItem(CodFamilia, CodIE, Descricao) (eCodIE's text and
// Tag, eDescricao) and showModal().
class TfEstruturasOndeUsa : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uEstruturasOndeUsa")
public:
    explicit TfEstruturasOndeUsa(QWidget* parent = nullptr);
    ~TfEstruturasOndeUsa() override;

    void DefineItem(qint64 CodFamilia, const QString& CodIE, const QString& Descricao);

    void AtualizaOndeUsa();
    void btPesqClick();
    void OndeUsaClick();
    void ImprimirClick();

    QLineEdit *eCodIE, *eDescricao;
    QPushButton* btPesq;
    QToolButton* sbImprimir;
    kovrel::ui::TDBGrid3D* dbgOndeUsa;
    QMenu* popOndeUsa;
    QAction *miImprimir, *miOndeUsa;
    kovrel::db::Query* qEstruturasOndeUsa;

protected:
    void formShow() override;

private:
    qint64 CodFamilia() const;

    std::unique_ptr<Ui::TfEstruturasOndeUsa> ui_;
};
