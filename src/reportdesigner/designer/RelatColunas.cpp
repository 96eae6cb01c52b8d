// The designer's columns: editing widths, the printed marks, and the group
// columns held out of print while they group.
#include "reportdesigner/designer/Relat.h"

#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/model/itensgrupo.h"
#include "reportdesigner/model/listasrelatorio.h"
#include "services/uTradutor.h"
#include "ui/checklist.h"
#include "ui_Relat.h"

using kovrel::ui::MsgDlgType;

// An index outside the combo gives an empty string. The group handlers read an empty string as
// "nothing to give back".
QString TfoCfgRelat::ItemGrupo1(int Indice) const {
    return Indice >= 0 && Indice < ui->cbAgrupGrupo1->count() ? ui->cbAgrupGrupo1->itemText(Indice)
                                                              : QString();
}

QString TfoCfgRelat::ItemGrupo2(int Indice) const {
    // Before the advanced dialog exists, foAvGrupo is null, so level 2 has no items and is never
    // in use.
    QComboBox* combo = foAvGrupo ? foAvGrupo->cbAgrupGrupo2() : nullptr;
    return combo && Indice >= 0 && Indice < combo->count() ? combo->itemText(Indice) : QString();
}

bool TfoCfgRelat::Grupo2EmUso() const {
    return foAvGrupo && foAvGrupo->checkUsarGrupo2()->isChecked();
}

// The name is compared without regard to case, and it only counts while the level-1 box is
// checked.
bool TfoCfgRelat::Grupo1Coluna(const QString& Nome) const {
    return ui->checkUsarGrupo1->isChecked() &&
           ui->cbAgrupGrupo1->currentText().compare(Nome, Qt::CaseInsensitive) == 0;
}

bool TfoCfgRelat::Grupo2Coluna(const QString& Nome) const {
    return Grupo2EmUso() &&
           foAvGrupo->cbAgrupGrupo2()->currentText().compare(Nome, Qt::CaseInsensitive) == 0;
}

void TfoCfgRelat::RetiraColuna(const QString& Nome) {
    const int item = PosicaoOuZero(ItensLista(ui->lbCampos), Nome);
    // The method returns only when the position lies past the list's items, as with an empty list.
    if (item >= ui->lbCampos->count())
        return;
    ui->lbCampos->setChecked(item, false);
    // ColunasMarcadas is indexed by the field's position in CamposRelatorio, not by its row in the
    // list. The "0" keeps the column out of the printed columns.
    Grava(ColunasMarcadas, PosicaoOuZero(CamposRelatorio, ui->lbCampos->item(item)->text()),
          QStringLiteral("0"));
}

void TfoCfgRelat::DevolveColuna(const QString& Nome, bool MarcaNaLista) {
    const int item = PosicaoOuZero(ItensLista(ui->lbCampos), Nome);
    if (item >= ui->lbCampos->count())
        return;
    // MarcaNaLista is false while the other group level still uses this column, so its list box
    // stays unchecked.
    if (MarcaNaLista)
        ui->lbCampos->setChecked(item, true);
    Grava(ColunasMarcadas, PosicaoOuZero(CamposRelatorio, ui->lbCampos->item(item)->text()),
          QStringLiteral("1"));
}

void TfoCfgRelat::cbAgrupGrupo1Change() {
    // Loading a report sets the combo without taking columns out or putting them back.
    if (CarregandoRelatorio)
        return;
    const int indice = ui->cbAgrupGrupo1->currentIndex();
    const QString escolhida = ui->cbAgrupGrupo1->currentText();
    if (ui->checkUsarGrupo1->isChecked()) {
        // For example, with the report grouped by "Cidade", choosing "Estado" gives "Cidade" back
        // (unless it is level 2's column) and holds "Estado" out.
        if (GrupoRetirado1 != -1) {
            const QString anterior = ItemGrupo1(GrupoRetirado1);
            if (!anterior.isEmpty())
                DevolveColuna(anterior, !Grupo2Coluna(anterior));
        }
        RetiraColuna(escolhida);
        GrupoRetirado1 = indice;
    }
    // The header text is reset to the chosen column's title from the grid. It is then focused and
    // selected so that typing replaces it.
    ui->edTextoCabGrupo1->setText(TituloDoGrupo(GradeRelatorio, escolhida));
    ui->edTextoCabGrupo1->setFocus();
    ui->edTextoCabGrupo1->selectAll();
}

void TfoCfgRelat::checkUsarGrupo1Click() {
    if (AgrupamentoIndisponivel)
        return;
    const int indice = ui->cbAgrupGrupo1->currentIndex();
    // A held column that is not in the combo any more has nothing to give back.
    const QString retirada = ItemGrupo1(GrupoRetirado1);
    // Unchecking gives back the held column and records the current index, so a later check knows
    // what it is replacing.
    if (!ui->checkUsarGrupo1->isChecked()) {
        if (!retirada.isEmpty())
            DevolveColuna(retirada, !Grupo2Coluna(retirada));
        GrupoRetirado1 = indice;
        return;
    }
    // With nothing selected in the combo, there is no column to hold out.
    if (indice < 0)
        return;
    if (GrupoRetirado1 != -1 && !retirada.isEmpty())
        DevolveColuna(retirada, !Grupo2Coluna(retirada));
    RetiraColuna(ui->cbAgrupGrupo1->currentText());
    GrupoRetirado1 = indice;
}

// This is the level-2 counterpart of checkUsarGrupo1Click. It uses the advanced dialog's combo and
// box, and level 1 plays the role that level 2 plays there.
void TfoCfgRelat::AtualizarCamposChecked() {
    if (!foAvGrupo)
        return;
    QComboBox* combo = foAvGrupo->cbAgrupGrupo2();
    const int indice = combo->currentIndex();
    const QString retirada = ItemGrupo2(GrupoRetirado2);
    if (!Grupo2EmUso()) {
        if (!retirada.isEmpty())
            DevolveColuna(retirada, !Grupo1Coluna(retirada));
        GrupoRetirado2 = indice;
        return;
    }
    if (indice < 0)
        return;
    if (GrupoRetirado2 != -1 && !retirada.isEmpty())
        DevolveColuna(retirada, !Grupo1Coluna(retirada));
    RetiraColuna(combo->currentText());
    GrupoRetirado2 = indice;
}

void TfoCfgRelat::AplicaParcial() {
    // The start and count fields of partial grouping, and their labels, are usable only while
    // ParcialGrupo1 is set.
    for (QWidget* w :
         {static_cast<QWidget*>(ui->laInicioParcial), static_cast<QWidget*>(ui->laQuantParcial),
          static_cast<QWidget*>(ui->edInAgrupGrupo1),
          static_cast<QWidget*>(ui->edQuantAgrupGrupo1)})
        w->setEnabled(ParcialGrupo1);
}

void TfoCfgRelat::checkParcialAgrupGrupo1Click() {
    ParcialGrupo1 = ui->checkParcialAgrupGrupo1->isChecked();
    AplicaParcial();
}

void TfoCfgRelat::lbCamposClick(int Indice) {
    if (Indice < 0 || Indice >= ui->lbCampos->count())
        return;
    {
        // The name and width lists share row numbers, so both are moved to the same row.
        LoadingScope carga(*this);
        ui->lbCampos->setCurrentRow(Indice);
        ui->lbLargura->setCurrentRow(Indice);
    }
    // The title is looked up by the row, but the width is looked up by the field's position in
    // CamposRelatorio.
    ui->mmTitulo->setPlainText(Entrada(TitulosRelatorio, Indice));
    ui->edTitColLarg->setEnabled(true);
    const int pos = PosicaoOuZero(CamposRelatorio, ui->lbCampos->item(Indice)->text());
    ui->edTitColLarg->setText(Entrada(LargurasColunas, pos));
    ui->edTitColLarg->setFocus();
    ui->edTitColLarg->selectAll();
}

void TfoCfgRelat::lbCamposClickCheck(int Indice) {
    Grava(ColunasMarcadas, Indice,
          ui->lbCampos->isChecked(Indice) ? QStringLiteral("1") : QStringLiteral("0"));
}

void TfoCfgRelat::edTitColLargChange() {
    const int linha = ui->lbLargura->currentRow();
    // Changes are ignored while loading, or when no width row is selected.
    if (CarregandoRelatorio || linha < 0 || linha >= ui->lbLargura->count())
        return;
    const QString largura = ui->edTitColLarg->text();
    ui->lbLargura->item(linha)->setText(largura);
    if (linha < ui->lbCampos->count()) {
        const QString campo = ui->lbCampos->item(linha)->text();
        Grava(LargurasColunas, PosicaoOuZero(CamposRelatorio, campo), largura);
        // A typed width is no longer the designer's own measure, so RemedeLargurasMedidas will not
        // overwrite it.
        LargurasMedidas_.remove(campo);
    }
}

void TfoCfgRelat::edTitColLargExit() {
    // Only an empty or all-blank width is refused, and the focus is sent back to the field.
    if (!ui->edTitColLarg->text().trimmed().isEmpty())
        return;
    Mensagem(objectName(), QStringLiteral("Largura inválida!"), MsgDlgType::Error,
             QStringLiteral("FenkWin"), 2);
    ui->edTitColLarg->setFocus();
}

void TfoCfgRelat::edTextoCabecalhoChange() {
    if (CarregandoRelatorio)
        return;
    // The preview panels follow the header fields, except while a report is loading.
    ui->pnRazaoSocial->setText(ui->edRazaoSocial->text());
    ui->pnTituloRelatorio->setText(ui->edTitulo->text());
    ui->pnTextoCab->setText(ui->edTextoCab->text());
}
