#pragma once

#include "ui/form.h"

#include <QString>
#include <memory>

class QPlainTextEdit;
namespace Ui {
class TfFornecedorProgCompras;
}
namespace kovrel::db {
class Query;
}
namespace kovrel::ui {
class TDBGrid3D;
}

// "FENKWin - Fornecedor": the suppliers of one item (qFornecedorItemProgCompras
// of dmCadastroSQL) and the contacts of the supplier on the current row.
// A title click sorts the suppliers by that column.
//
// Calling contract (the requirements list, "&Mostrar dados do Fornecedor",
// when the current row is marked): MostraFornecedoresItem(CodEmpresa,
// CodIE, CodFamilia) opens the query, makes the dialog, hands it the
// three values (RecebeItemFornecedor), shows it modally and frees it.
class TfFornecedorProgCompras : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uFornecedorProgCompras")
public:
    explicit TfFornecedorProgCompras(QWidget* parent = nullptr);
    ~TfFornecedorProgCompras() override;

    void RecebeItemFornecedor(qint64 CodEmpresa, const QString& CodIE, qint64 CodFamilia);
    void dbGridFornecProgComprasTitleClick(int Coluna);
    void AbreContatos();

    kovrel::ui::TDBGrid3D *dbGridFornecProgCompras, *dbgContatos;
    QPlainTextEdit* mmFornecedor;
    kovrel::db::Query *qFornecedorItemProgCompras, *qContatos;

private:
    void DefineParametros(kovrel::db::Query& Q) const;

    std::unique_ptr<Ui::TfFornecedorProgCompras> ui_;
    qint64 CodEmpresa_ = 0;
    QString CodIE_;
    qint64 CodFamilia_ = 0;
};

// Opens qFornecedorItemProgCompras for the item and shows its suppliers.
void MostraFornecedoresItem(qint64 CodEmpresa, const QString& CodIE, qint64 CodFamilia);
