#pragma once

#include "ui/form.h"

#include <QString>
#include <memory>
#include <optional>

class QCheckBox;
class QPushButton;
class QRadioButton;
namespace Ui {
class TfPesqItemEstoque;
}
namespace kovrel::db {
class Query;
}
namespace kovrel::ui {
class TDBFind;
class TDBGrid3D;
} // namespace kovrel::ui

// The item a search returns.
struct TItemEstoqueEscolhido {
    QString CodIE;
    int CodFamilia = 0;
    QString Descricao;
    QString Unidade;
};

// " FENKWin - Itens de Estoque": the company's families on the left, its
// active items on the right (of the chosen family, or all with "Não
// filtrar por Família"), each ordered and found by code or description.
class TfPesqItemEstoque : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uPesqItemEstoque")
public:
    explicit TfPesqItemEstoque(QWidget* parent = nullptr);
    ~TfPesqItemEstoque() override;

    void FormActivate();
    void rbFamCodigoClick();
    void rbCodigoClick();
    void Button1Click();
    // The item chosen by the last OK.
    const std::optional<TItemEstoqueEscolhido>& ItemEscolhido() const { return Escolhido_; }

    kovrel::ui::TDBGrid3D *dbgFamilias, *dbgItensEstoque;
    QRadioButton *rbFamCodigo, *rbFamDescricao, *rbCodigo, *rbDescricao;
    kovrel::ui::TDBFind *lookLocFamilia, *lookLocItem;
    QCheckBox* checkTodasFamilias;
    QPushButton *Button1, *Button2;
    kovrel::db::Query *qFamilias, *qItensEstoque;

protected:
    // A search of the same screen over other statements (the purchasing
    // item search): its form name and the two queries it lists.
    TfPesqItemEstoque(const QString& nome, kovrel::db::Query* familias, kovrel::db::Query* itens,
                      QWidget* parent);

    void formShow() override;
    // The family list and the item list (of the current family unless
    // `todas`), ordered by code or by description, with their parameters.
    virtual QString SqlFamilias(bool porCodigo) const;
    virtual QString SqlItens(bool todas, bool porCodigo) const;
    virtual void ParametrosFamilias(kovrel::db::Query& q) const;
    virtual void ParametrosItens(kovrel::db::Query& q) const;

private:
    std::unique_ptr<Ui::TfPesqItemEstoque> ui_;
    std::optional<TItemEstoqueEscolhido> Escolhido_;
};

// The search for every caller: the open form or a new one (owned by the
// application), modal; the chosen item, or nothing on cancel.
std::optional<TItemEstoqueEscolhido> PesquisaItemEstoque();
// The same for one use: a search made here is freed afterwards, whatever
// happens; an open one stays.
std::optional<TItemEstoqueEscolhido> PesquisaItemEstoqueAvulsa();
