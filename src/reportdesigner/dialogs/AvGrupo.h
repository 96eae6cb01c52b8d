#pragma once

#include "ui/form.h"

#include <QStringList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;

namespace Ui {
class TfoAvGrupo;
}
namespace kovrel::ui {
class TDBGrid3D;
}
struct ControlesGrupo;
class EscritorRelatorio;
class LeitorRelatorio;

// The second grouping level (" FENKWin - Agrupamento de dados -
// Avançado"): a group inside the first one, with its own column, partial
// key, header, footer and sub-total. Its settings live in its controls and
// reach the in-memory copy ListaRelatorioAvancado through "&Ok".
class TfoAvGrupo : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "AvGrupo")
public:
    explicit TfoAvGrupo(QWidget* parent = nullptr);
    ~TfoAvGrupo() override;

    std::unique_ptr<Ui::TfoAvGrupo> ui;
    QComboBox* cbAgrupGrupo2() const;
    QCheckBox* checkUsarGrupo2() const;
    // The level's controls in the order of its lines.
    ControlesGrupo Controles() const;

    // Keeps the grid and shows the dialog modally.
    int AgrupAvancado(kovrel::ui::TDBGrid3D* Grade);
    // Fills the level-2 check-list dialog from the grid.
    void MostraDadosSubSubTotal(kovrel::ui::TDBGrid3D* Grade);
    void AtualizoRelatorioAvancado();
    // The level-2 section of the report half up to its pairs, which come
    // from the lists given; and its lines after the tag read back.
    void EscreveSecao(EscritorRelatorio& E,
                      const std::function<void(EscritorRelatorio&)>& Pares) const;
    void LeSecao(LeitorRelatorio& L);
    void LerListaRelatorioAv();
    void LerAgrupamentoAvancado();

    void FormShow();
    void LimpaCampos();
    void MostraCamposAvancados();
    void MostraTitulosAvancados();
    void cbAgrupGrupo2Change();
    void checkParcialAgrupGrupo2Click();
    void btPadraoCabGrupo2Click();
    void btPadraoRodaGrupo2Click();
    void btOkGrupo1Click();

protected:
    void formShow() override;
};

extern TfoAvGrupo* foAvGrupo;
// The dialog that AssistenteConsulta keeps for one call: found, else created.
TfoAvGrupo& AvGrupo();
// The grid handed to AgrupAvancado.
extern kovrel::ui::TDBGrid3D* GradeAvGrupo;
