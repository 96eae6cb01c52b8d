#pragma once

#include "db/query.h"
#include "ui/form.h"

#include <QString>
#include <memory>

namespace Ui {
class TfDadosCentroCustos;
}

// The fields of a new ("I") or altered ("A") cost centre and their checks.
// The register sets the state and the layout, shows the dialog, and on OK
// reads the accepted state back. One instance is kept.
class TfDadosCentroCustos : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uDadosCentroCustos")
public:
    explicit TfDadosCentroCustos(QWidget* parent = nullptr);
    ~TfDadosCentroCustos() override;

    // The state the register writes before showing and reads after OK.
    bool Inativo = false;
    QString CodUsado;
    QString Descricao;
    bool Encerrado = false;
    QString Operacao; // "I" new, "A" alteration
    QString CodArvore;
    int CodDRE = 0; // 0 none
    int FluxoCaixa = 0;
    QString CodContabil;
    QString CdCategoria;

    // The register's kind: the accounts tree ("Contas") or the projects'.
    bool Contas = true;

    // The layout the register chooses for each showing.
    void Layout(const QString& Titulo, int Altura, bool EncerradoVisivel, bool DREVisivel,
                bool ContabilVisivel, bool ArvoreSomenteLeitura);
    // Places the DRE combo on a group (0 none); CodDRE follows when the
    // dialog is left.
    void SelecionaDRE(int CodGrupo);
    // Opens qDRE for the current company.
    void AbreDRE();

    void BitBtn1Click();
    void BitBtn2Click();
    void dblcbDREExit();

    kovrel::db::Query qDRE;

protected:
    void formShow() override;

private:
    void SeparaCodArvore();
    QString CodArvoreDigitado() const;
    bool CodArvoreRepetido();
    bool CodUsadoRepetido();
    void Aviso(int numero, const QString& texto);

    std::unique_ptr<Ui::TfDadosCentroCustos> ui_;
    bool inativoInicial_ = false;
};

// The application's data dialog, made on first use.
TfDadosCentroCustos& fDadosCentroCustos();
