#pragma once

#include "ui/form.h"

#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class TCentroCustos;
namespace kovrel::ui {
class TDBGrid3D;
}
namespace kovrel::db {
class StoredProc;
}

// The cost-centre register: either tree of the current company, its
// searches and prints, and (above the consultation level) new centres,
// alterations, deletions and reassignments. An alteration or a deletion
// holds the centre's record lock from before its dialog until its write
// ends, it is cancelled, or the register closes; no transaction stays open
// meanwhile.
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

    void AtualizaBancoDados();
    void cbCentroCustosChange();
    void tvCentroCustosChange(QTreeWidgetItem* nodo);
    void miIncluirInativosClick();
    void bPesqClick();
    void bPesquisaClick();
    void Expande1Click();
    void miNovoClick();
    void miAlterarClick();
    void miExcluirClick();
    void miRemanejarClick();
    void miImprimirClick();
    void miImprimir2Click();

    // No writes: the user's level for the register is not above
    // consultation (or is not known).
    bool SomenteLeitura() const { return somenteLeitura_; }
    TCentroCustos* Arvore() const { return cc_.get(); }

    // The main form's entry that carries the register's permission level.
    static constexpr const char* kItemMenu = "mnuCentroCustos";

    QTreeWidget* tvCentroCustos = nullptr;
    QComboBox* cbCentroCustos = nullptr;
    QLineEdit* ePesquisa = nullptr;
    QPushButton* bPesq = nullptr;
    QPushButton* bPesquisa = nullptr;
    QStatusBar* sbCentroCustos = nullptr;
    kovrel::ui::TDBGrid3D* DBGrid1 = nullptr;
    QMenu* pmCentroCusto = nullptr;
    QAction *Expande1 = nullptr, *N6 = nullptr, *miNovo = nullptr, *miAlterar = nullptr,
            *miExcluir = nullptr, *miRemanejar = nullptr, *miIncluirInativos = nullptr,
            *miImprimir2 = nullptr, *miNovaCC = nullptr, *miAlterarCC = nullptr,
            *miExcluirCC = nullptr, *miImprimir = nullptr, *miCodigo = nullptr,
            *miDescricao = nullptr, *miFechar = nullptr;

protected:
    void formShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void criaMenus(QMenuBar& barra);
    bool Contas() const;
    int Indice() const;
    bool PodeGravar();
    bool CentroEditavel() const;
    bool Bloqueia(bool exclusao);
    void Libera();
    void Aviso(int numero, const QString& texto);
    void Sucesso(int numero);
    QString codigoInternoPorUsado(const QString& codUsado);
    kovrel::db::StoredProc& AchaCCCodArvore();

    std::unique_ptr<TCentroCustos> cc_;
    bool somenteLeitura_ = true;
    QString bloqueado_; // tree code of the centre this register holds locked
    bool bloqueadoContas_ = true;
};

// Opens the register (the way in of the ERP's menu).
void AbreCadastroCentroCustos();
