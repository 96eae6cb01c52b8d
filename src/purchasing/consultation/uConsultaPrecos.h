#pragma once

#include "ui/form.h"

#include <QString>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;
class TfIncItemCotar;
namespace Ui {
class TfConsultaPrecos;
}
namespace kovrel::db {
class Query;
}
namespace kovrel::ui {
class RichTextEditor;
class TDBGrid3D;
} // namespace kovrel::ui

// " FENKWin - Consulta de Preços": the user's list of stock items to be
// quoted, the suppliers chosen for them, the observation, the item's last
// purchases, and the print of one request-for-quotation sheet per
// supplier.
class TfConsultaPrecos : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uConsultaPrecos")
public:
    explicit TfConsultaPrecos(QWidget* parent = nullptr);
    ~TfConsultaPrecos() override;

    // The host's menu entry whose level rules this screen (1 read-only).
    static constexpr char kItemMenu[] = "mnuConsultaPrecos";

    void FormActivate();
    void CarregaFornecedores();
    void Incluir();
    void Alterar();
    void SalvaItemCotar(const QString& Modo);
    void Excluir();
    void ExcluirTodos();
    void ExcluiTudo();
    void btIncluirSelecionadosClick();
    void btExcluirSelecionadosClick();
    void lbdisponiveisClick();
    void sbImprimirClick();
    void ImprimirItensCotar();
    void ImprimirUltimasCompras();

    QToolButton *sbNovo, *sbSalvar, *sbFechar, *sbImprimir, *sbAnterior, *sbProximo, *sbExcluir;
    kovrel::ui::TDBGrid3D *dbgItensCotar, *dbgUltimasCompras;
    QListWidget *lbdisponiveis, *lbUtilizados;
    QPushButton *btIncluirSelecionados, *btExcluirSelecionados, *btOk, *btCancelar;
    kovrel::ui::RichTextEditor* wpObs;
    QMenu *pmItensCotar, *pmUltimasCompras;
    QAction *mnIncluir, *mnAlterar, *mnExcluir, *mnExcluirTodos, *mnImprimirItensCotar;
    QAction* mnImprimirUltimasCompras;
    QMenuBar* mmPrincipal;
    QAction *mnConsIncluir, *mnConsExcluir, *mnFechar;
    kovrel::db::Query *qItensCotar, *qItensCotarFornec, *qObsConsultaPreco, *qFornObrig, *qFornOpc,
        *qUltimasCompras;
    TfIncItemCotar* fIncItemCotar = nullptr;

protected:
    void formShow() override;
    void done(int result) override;

private:
    bool SomenteConsulta() const;
    void ExigeAlteracao() const;
    void ReabreItensCotar();
    void SalvaObservacao();

    std::unique_ptr<Ui::TfConsultaPrecos> ui_;
    std::unique_ptr<kovrel::db::Query> queries_[6];
};

// The consultation for its callers: the open screen or a new one, shown
// modally and freed when closed.
void AbreConsultaPrecos();
