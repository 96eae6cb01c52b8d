// The check-list dialogs: the grid's numeric columns only, a new column's
// default flag, and each check recorded in the designer's pair of lists.
#include "designerfixture.h"

#include "query/wizard/assistenteconsulta.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "ui/checklist.h"
#include "ui/updownedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using kovrel::ui::CheckListBox;

// The checked state of every item, in list order.
QList<bool> marcas(CheckListBox* lista) {
    QList<bool> r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->isChecked(i);
    return r;
}

// The user toggles an item's box.
void alterna(CheckListBox* lista, int indice) {
    lista->setChecked(indice, !lista->isChecked(indice));
    emit lista->clickCheck(indice);
}

using Dialogos = DesignerFixture;

// The three total dialogs put a new column in checked ("1") and the numeric-configuration dialog
// puts it in unchecked ("0"). A toggle is written to the dialog's own flag list, and refilling the
// dialog keeps that flag.
TEST_F(Dialogos, ColunaNovaEntraComAMarcaPadraoDoDialogo) {
    designerAvulso();
    struct Caso {
        TfCamposLista* dialogo;
        QStringList* campos;
        QStringList* marcas;
        bool padrao;
    };
    const Caso casos[] = {
        {&CampoSubTotal(), &CamposSubTotal, &MarcaSubTotal, true},
        {&CampoSubSubTotal(), &CamposSubSubTotal, &MarcaSubSubTotal, true},
        {&CampoTotal(), &CamposTotal, &MarcaTotal, true},
        {&ConfigCampoNumerico(), &CamposConfigNum, &MarcaConfigNum, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dialogo->objectName().toStdString());
        // Empty lists make every numeric column of the grid new to the dialog.
        c.campos->clear();
        c.marcas->clear();
        c.dialogo->MostraDados(grade.get());
        // The date column is not numeric.
        EXPECT_EQ(*c.campos, (QStringList{"CODCLIENTE", "VALOR"}));
        const QString flag = c.padrao ? QStringLiteral("1") : QStringLiteral("0");
        EXPECT_EQ(*c.marcas, (QStringList{flag, flag}));
        EXPECT_EQ(marcas(c.dialogo->Lista()), (QList<bool>{c.padrao, c.padrao}));
        // A check toggled by the user is recorded at its position.
        alterna(c.dialogo->Lista(), 1);
        // For example, a total dialog starts at "1", and toggling item 1 records "0" at position
        // 1.
        EXPECT_EQ(c.marcas->at(1), c.padrao ? QStringLiteral("0") : QStringLiteral("1"));
        // Filling again keeps the recorded flags.
        c.dialogo->MostraDados(grade.get());
        // Refilling reads the flags back from the lists, so for a total dialog the items show
        // {true, false}.
        EXPECT_EQ(marcas(c.dialogo->Lista()), (QList<bool>{c.padrao, !c.padrao}));
    }
}

// The dialog lists only the grid's numeric columns, while the flag list also keeps an entry that
// is no longer in the grid. Toggling VALOR (list item 1) changes only the first entry with that
// name, at position 1, and position 3 keeps "1".
TEST_F(Dialogos, TotalGeralRegistraPeloNomeNaPrimeiraOcorrencia) {
    designerAvulso();
    // A column no longer in the grid stays listed first; VALOR appears twice.
    CamposTotal = {"ANTIGA", "VALOR", "CODCLIENTE", "valor"};
    MarcaTotal = {"1", "1", "1", "1"};
    CampoTotal().MostraDados(grade.get());
    CheckListBox* lista = CampoTotal().Lista();
    // Only two items are listed: the stale entry and the second VALOR get no items.
    ASSERT_EQ(lista->count(), 2); // CODCLIENTE, VALOR in grid order
    alterna(lista, 1);
    EXPECT_EQ(MarcaTotal, (QStringList{"1", "0", "1", "1"}));
}

TEST_F(Dialogos, MarcaQueNaoENumeroFalha) {
    designerAvulso();
    CamposSubTotal = {"VALOR"};
    MarcaSubTotal = {"x"};
    // A flag that cannot be read as a number makes filling the dialog throw instead of guessing a
    // state.
    EXPECT_THROW(CampoSubTotal().MostraDados(grade.get()), kovrel::Exception);
}

// DATA is added as the second sort entry, and IndiceGrupo2 = 1 points level 2 at it. Each time the
// dialog opens, it shows that column and its title "Data" again, even after "Outro" was typed,
// while the other edits on level 2 stay.
TEST_F(Dialogos, SegundoNivelVoltaAColunaEAoTituloACadaAbertura) {
    TfoCfgRelat& d = designerAvulso();
    TReg data;
    data.Tabela = QStringLiteral("NOTA");
    data.Campo = QStringLiteral("DATA");
    ListaClassificado << data;
    IndiceGrupo2 = 1;
    TfoAvGrupo& av = *foAvGrupo;
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        dialogos.answerModal([&](QDialog&) {
            EXPECT_EQ(av.cbAgrupGrupo2()->currentIndex(), 1);
            EXPECT_EQ(controle<QLineEdit>(av, "edTextoCabGrupo2")->text(), QStringLiteral("Data"));
            // What the user changes besides the column stays.
            if (vez == 0) {
                controle<QCheckBox>(av, "checkDirRodaGrupo2")->setChecked(true);
                controle<QLineEdit>(av, "edTextoRodaGrupo2")->setText(QStringLiteral("Parcial:"));
                controle<QLineEdit>(av, "edTextoCabGrupo2")->setText(QStringLiteral("Outro"));
            } else {
                EXPECT_TRUE(controle<QCheckBox>(av, "checkDirRodaGrupo2")->isChecked());
                EXPECT_EQ(controle<QLineEdit>(av, "edTextoRodaGrupo2")->text(),
                          QStringLiteral("Parcial:"));
            }
            // Cancelling leaves the dialog, and the next opening shows what it kept.
            return kovrel::ui::mrCancel;
        });
        // AgrupAvancado opens the dialog modally, and the queued answer above runs inside that
        // call.
        av.AgrupAvancado(grade.get());
    }
    // Level 2 in use on DATA: the designer holds that column out.
    controle<QCheckBox>(av, "checkUsarGrupo2")->setChecked(true);
    d.AtualizarCamposChecked();
    // With level 2 in use on DATA, the flag at position 1 (the date column) becomes "0".
    EXPECT_EQ(ColunasMarcadas, (QStringList{"1", "0", "1"}));
    controle<QCheckBox>(av, "checkUsarGrupo2")->setChecked(false);
    d.AtualizarCamposChecked();
    EXPECT_EQ(ColunasMarcadas, (QStringList{"1", "1", "1"}));
}

// OK stores the level-2 settings as a copy in ListaRelatorioAvancado. On the second level, the
// defaults buttons act without asking, and reading the copy back restores the controls.
TEST_F(Dialogos, SegundoNivelOkGuardaACopiaEPadraoAgeSemPerguntar) {
    designerAvulso();
    TfoAvGrupo& av = *foAvGrupo;
    controle<QCheckBox>(av, "checkUsarGrupo2")->setChecked(true);
    controle<QCheckBox>(av, "checkSupCabGrupo2")->setChecked(true);
    controle<kovrel::ui::UpDownEdit>(av, "edBordaRodaGrupo2")->setText(QStringLiteral("3"));
    av.MostraDadosSubSubTotal(grade.get());
    controle<QPushButton>(av, "btOkGrupo1")->click();
    // 36 entries: a start tag, 29 values, a list tag, four entries (two column/flag pairs) and the
    // page tag.
    ASSERT_EQ(ListaRelatorioAvancado.size(), 1 + 29 + 1 + 4 + 1);
    EXPECT_EQ(ListaRelatorioAvancado[0], QStringLiteral("<AGRUPAMENTOAVANCADORELATORIO>"));
    EXPECT_EQ(ListaRelatorioAvancado[1], QStringLiteral("1"));
    EXPECT_EQ(ListaRelatorioAvancado[30], QStringLiteral("<LISTADADOSAGRUPADOSAVANCADO>"));
    EXPECT_EQ(ListaRelatorioAvancado.mid(31, 4), (QStringList{"CODCLIENTE", "1", "VALOR", "1"}));
    EXPECT_EQ(ListaRelatorioAvancado.last(), QStringLiteral("<PAGINARELATORIO>"));

    controle<QPushButton>(av, "btPadraoCabGrupo2")->click();
    controle<QPushButton>(av, "btPadraoRodaGrupo2")->click();
    // No confirmation was shown for either defaults button.
    EXPECT_EQ(dialogos.shown().size(), 0);
    EXPECT_FALSE(controle<QCheckBox>(av, "checkUsarGrupo2")->isChecked());
    EXPECT_FALSE(controle<QCheckBox>(av, "checkSupCabGrupo2")->isChecked());
    EXPECT_TRUE(controle<QCheckBox>(av, "checkInfCabGrupo2")->isChecked());
    EXPECT_EQ(controle<kovrel::ui::UpDownEdit>(av, "edBordaRodaGrupo2")->text(),
              QStringLiteral("1"));

    // The copy reads back into the controls.
    CamposSubSubTotal.clear();
    MarcaSubSubTotal.clear();
    av.LerListaRelatorioAv();
    foCfgRelat->LerCamposRelatorioAv();
    EXPECT_TRUE(controle<QCheckBox>(av, "checkUsarGrupo2")->isChecked());
    EXPECT_TRUE(controle<QCheckBox>(av, "checkSupCabGrupo2")->isChecked());
    EXPECT_EQ(controle<kovrel::ui::UpDownEdit>(av, "edBordaRodaGrupo2")->text(),
              QStringLiteral("3"));
    EXPECT_EQ(CamposSubSubTotal, (QStringList{"CODCLIENTE", "VALOR"}));
}

} // namespace
