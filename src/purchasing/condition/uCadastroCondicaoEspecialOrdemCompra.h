#pragma once

#include "ui/form.h"

#include <QString>
#include <memory>

class QAction;
class QMenuBar;

namespace Ui {
class TfCadastroCondicaoEspecialOrdemCompra;
}

// The special payment condition of a purchase order (" FENKWin - Condição
// Especial de Pagamento"): the order's instalments, one due date with an
// amount and a note each, shown one at a time. They live in the user's
// temporary instalments (Temp_CondEspOC, by user, company and order) until
// the order is saved. Each write ends only a transaction it began itself,
// so the editor's own transaction stays as it is.
class TfCadastroCondicaoEspecialOrdemCompra : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uCadastroCondicaoEspecialOrdemCompra")
public:
    explicit TfCadastroCondicaoEspecialOrdemCompra(QWidget* parent = nullptr);
    ~TfCadastroCondicaoEspecialOrdemCompra() override;

    Ui::TfCadastroCondicaoEspecialOrdemCompra& ui() const { return *ui_; }
    QMenuBar* menuBar() const { return menu_; }

    // What the caller hands over before showing it.
    void Recebe(int CodUsuario, const QString& CodEmpresa, const QString& CodOC,
                bool SomenteLeitura);
    // An instalment was saved (inserted or changed) since Recebe.
    bool Resultado() const { return Resultado_; }

    void FormActivate();
    void sbNovoClick();
    void sbAlterarClick();
    void sbSalvarClick();
    void sbExcluirClick();
    void sbFecharClick();
    void mnFecharClick();
    // Moves: first, previous, next, last.
    void Move(int Para);
    void btCalculadoraClick();

    // The commands, shared by the tool bar and the menus.
    QAction* acNovo = nullptr;
    QAction* acAlterar = nullptr;
    QAction* acSalvar = nullptr;
    QAction* acExcluir = nullptr;
    QAction* acPrimeira = nullptr;
    QAction* acAnterior = nullptr;
    QAction* acProxima = nullptr;
    QAction* acUltima = nullptr;
    QAction* mnFechar = nullptr;

protected:
    void formShow() override;

private:
    void LimpaCampos();
    void MostraCondicao();
    void AbreCondicoes();
    void TravaCampos(bool Trava);
    void HabilitaComandos(bool Habilita);
    void AjustaNavegacao();
    void ModoNovo(bool Trava);
    void ModoNavegacao();
    void MostraPrimeira();
    void Alteracao(bool Valor);
    // Asks to save pending changes; "Sim" saves.
    void ConfirmaAlteracoes();
    // Writes the instalment in a transaction of its own when none is
    // open; Erro on refusal 7.
    void Salva();

    std::unique_ptr<Ui::TfCadastroCondicaoEspecialOrdemCompra> ui_;
    QMenuBar* menu_ = nullptr;
    int CodUsuario_ = 0;
    QString CodEmpresa_;
    QString CodOC_;
    bool SomenteLeitura_ = false;
    QString VencimentoAtual_; // the key of a change
    QString ValorAtual_;
    bool Alterado_ = false;
    bool NovoRegistro_ = false;
    bool Resultado_ = false;
};

extern TfCadastroCondicaoEspecialOrdemCompra* fCadastroCondicaoEspecialOrdemCompra;

// Shows the instalments of order CodOC of company CodEmpresa for the user
// modally (the dialog is made on first use and kept); Alterou tells
// whether an instalment was saved.
void CadastraCondEspOrdem(int CodUsuario, const QString& CodEmpresa, const QString& CodOC,
                          bool SomenteLeitura, bool& Alterou);
// Frees the kept dialog (the editor's close).
void LiberaCondEspOrdem();
