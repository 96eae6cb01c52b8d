// The period dialog as designed: caption, labels, defaults, the company list.
#include "entry/uDatas.h"
#include "entrysupport.h"
#include "support/fixturedb.h"
#include "ui/lookupcombo.h"
#include "ui/updownedit.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace entrytest;

// Fills the ERP fixture and attaches the dialog to its handle. Then checks the name, caption,
// labels, buttons and the four level edits, before showing the dialog twice with scripted answers.
TEST(Datas, DesignedTextsDefaultsAndCompanyList) {
    kovrel::testing::FixtureDb fx;
    fillErp(fx);
    TfDatas dialog;
    dialog.setHandle(fx.handle());
    EXPECT_EQ(dialog.objectName(), "fDatas");
    EXPECT_EQ(dialog.windowTitle(), "Contas a Pagar - Datas - FENKWin");

    // Labels are compared in the order findChildren returns them, which is why the two "a"
    // separators appear between the level labels.
    QStringList labels;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_EQ(labels,
              QStringList({"Limite inferior: ", "Limite superior:", "Empresa:", "Nível receitas:",
                           "a", "Nível despesas:", "a", "Receitas:", "Despesas:"}));
    auto* ok = dialog.findChild<QPushButton*>("btOk");
    auto* cancela = dialog.findChild<QPushButton*>("btCancela");
    ASSERT_TRUE(ok && cancela);
    EXPECT_EQ(ok->text(), "&Ok");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(cancela->text(), "&Cancela");
    for (const char* name : {"eNivelMinRec", "eNivelMaxRec", "eNivelMinDesp", "eNivelMaxDesp"}) {
        const auto* e = dialog.findChild<kovrel::ui::UpDownEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->minimum(), 0);
        // Whatever its default, each level edit's text must read as its position.
        EXPECT_EQ(QString::number(e->position()), e->text()) << name;
    }
    auto* empresa = dialog.findChild<kovrel::ui::LookupCombo*>("dblookEmpresa");
    ASSERT_NE(empresa, nullptr);

    // The answers are queued and each showModal takes the next one in order.
    kovrel::ui::ScriptedDialogs dialogs;
    dialogs.answerModal([&](QDialog&) {
        QStringList rows;
        for (int i = 0; i < empresa->count(); ++i)
            rows << empresa->itemText(i);
        EXPECT_EQ(rows, QStringList({"---Todas---", "Agropecuária Norte S.A.", "Comercial Sul Ltda",
                                     "Ferragens Tupi Ltda"}));
        // Key 0 is the "---Todas---" row, which is selected when the dialog first shows.
        EXPECT_EQ(empresa->keyValue().toInt(), 0);
        // Key 8 is Comercial Sul Ltda in fillErp, so the displayed text must follow the key.
        empresa->setKeyValue(8);
        EXPECT_EQ(empresa->text(), "Comercial Sul Ltda");
        return int(kovrel::ui::mrOk);
    });
    // A company added meanwhile shows on the next showing, which starts
    // again on all companies.
    dialogs.answerModal([&](QDialog&) {
        // Four rows were shown before, plus Beta Ltda inserted between showings, gives 5. The list
        // is reloaded on each showing.
        EXPECT_EQ(empresa->count(), 5);
        EXPECT_EQ(empresa->text(), "---Todas---");
        return int(kovrel::ui::mrCancel);
    });
    EXPECT_EQ(dialog.showModal(), kovrel::ui::mrOk);
    fx.insert("EMPRESA", {{"CODEMPRESA", 10}, {"RAZAOSOCIAL", "Beta Ltda"}});
    EXPECT_EQ(dialog.showModal(), kovrel::ui::mrCancel);
    // Both queued answers must have been taken, one per showModal.
    EXPECT_EQ(dialogs.unanswered(), 0);
}
