#pragma once

#include "costcentres/selector/seletorcentrocustos.h"

class QMenu;

// The cost-centre picker of the other screens. The calling contract:
// RecebeCentroCustos, then (a purchase document on the projects tree)
// RecebeDocumento, ShowModal, and the outcome: Nenhum() = no centre;
// otherwise RetornaCodigo "*" cancelled, "999999" with RetornaCodigoUsado
// "<< Rateio >>" apportioned, "0" no registered centre, else the centre's
// internal code. One instance is kept and reused.
class TfSelecionaCentroCustos : public TSeletorCentroCustos {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uSelecionaCentroCustos")
public:
    explicit TfSelecionaCentroCustos(QWidget* parent = nullptr);
    ~TfSelecionaCentroCustos() override;

    // Also forgets the previous call's document: a picker used without one
    // never acts on a stale document.
    void RecebeCentroCustos(const QString& Tipo, int Indice) override;
    // The document whose value may be apportioned; switches the
    // apportionment mode on. Comes after RecebeCentroCustos.
    void RecebeDocumento(int Doc, int NumSerie, int CodPessoa, const QString& TipoDoc,
                         double Valor);

    void bInserirClick();
    void bCancelarClick();
    void btRateioClick();
    void Expande1Click();

    QMenu* PopupMenu1 = nullptr;
    QAction* Expande1 = nullptr;

protected:
    void formShow() override;

private:
    void inserirCCContas();
    void inserirCCProjetos();
    void inserirCCProjetosComRateio();
    void inserirCCProjetosSemRateio();

    bool rateio_ = false;
    QString tipoDoc_;
    int doc_ = 0, numSerie_ = 0, codPessoa_ = 0;
    double valor_ = 0;
};

// The application's picker, made on first use.
TfSelecionaCentroCustos& fSelecionaCentroCustos();
