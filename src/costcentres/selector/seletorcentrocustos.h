#pragma once

#include "ui/form.h"

#include "db/query.h"

#include <QString>
#include <memory>

class TCentroCustos;
class QTreeWidgetItem;

namespace Ui {
class TfSelecionaCentroCustos;
}

// What both cost-centre pickers share: one tree of the current (or given)
// company shown in tvCentroCustos, the centre chosen in it, the analytic
// check and the text search. The pickers differ in "&Inserir",
// "&Cancelar" and in the apportionment of TfSelecionaCentroCustos.
//
// Neither closes by its title bar or by Escape: only its own buttons end
// it.
class TSeletorCentroCustos : public kovrel::ui::Form {
    Q_OBJECT
public:
    ~TSeletorCentroCustos() override;

    // "CONTAS", 0 or "PROJETOS", 1.
    virtual void RecebeCentroCustos(const QString& Tipo, int Indice);
    void DefineEmpresa(int CodEmpresa) { empresa_ = CodEmpresa; }
    int EmpresaAtual() const;

    // The chosen internal code ("0" when none is held, "*" cancelled).
    QString RetornaCodigo() const { return codigo_.isEmpty() ? QStringLiteral("0") : codigo_; }
    QString RetornaCodigoUsado() const { return codigoUsado_; }
    QString RetornaNodo() const { return nodo_; }
    QString RetornaCodArvore() const;
    QString RetornaDescricao() const;
    bool Nenhum() const;

    // Loads the tree of the kind into the view.
    void AtualizaBancoDados();
    bool PodeSelecionar(int Empresa, const QString& Codigo);

    Ui::TfSelecionaCentroCustos& ui() const { return *ui_; }
    TCentroCustos* Arvore() const { return arvore_; }

    kovrel::db::Query qAnaliticaContas;
    kovrel::db::Query qAnaliticaProjetos;

protected:
    // `selecionaAoCarregar`: the view selects the root's first child after
    // a load (TfSelecionaCentroCustos) or nothing (TfSelecionaCCRateio).
    // `mensagens`: the text search's numbers for several centres found and
    // for none.
    TSeletorCentroCustos(const QString& nome, bool selecionaAoCarregar, int msgVarios,
                         int msgNenhum);

    // A fresh tree for the kind, loaded; the previous tree's records go
    // once the view shows the new one.
    void NovaArvore();
    // What every showing does: none unticked, the search cleared and
    // focused, a fresh tree with its top node open, no centre chosen.
    void IniciaExibicao();
    // The chosen centre may be taken: one that fails the analytic check is
    // refused silently, no centre with message `numeroSelecione`.
    bool PodeInserir(int numeroSelecione);
    void tvCentroCustosChange(QTreeWidgetItem* nodo);
    void Button1Click();
    void bPesquisaClick();
    int Indice() const { return indice_; }
    QString Tipo() const { return tipo_; }
    void EscolheCodigo(const QString& codigo) { codigo_ = codigo; }
    // The chosen code as held (empty when none).
    const QString& CodigoEscolhido() const { return codigo_; }
    void EscolheCodigoUsado(const QString& usado) { codigoUsado_ = usado; }
    void LimpaEscolha();
    // Message `numero` of this form (warning, "FenkWin").
    void Aviso(int numero, const QString& texto);

    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    bool AnaliticaContas(int Empresa, const QString& Codigo);
    bool AnaliticaProjetos(int Empresa, const QString& Codigo);

    std::unique_ptr<Ui::TfSelecionaCentroCustos> ui_;
    bool selecionaAoCarregar_;
    int msgVarios_, msgNenhum_;
    int empresa_ = 0;
    TCentroCustos* arvore_ = nullptr;
    QString tipo_ = QStringLiteral("CONTAS");
    int indice_ = 0;
    QString codigo_, nodo_, codigoUsado_, descricao_;
    bool podeFechar_ = false;
};
