/*
 * Checks that PersonalizaGrid shows the formConfigGrid dialog modally on the given grid, with
 * GradeConfig pointing at that grid and a working list during the modal run, and that the list is
 * freed afterwards.
 */
#include "services/uConfigGrid.h"
#include "ui/scripteddialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(PersonalizaGrid, ShowsTheDialogWithTheGridAndAWorkingListThenFreesTheList) {
    kovrel::ui::ScriptedDialogs dialogos;
    TformConfigGrid dialogo;
    kovrel::ui::TDBGrid3D grade;
    bool visto = false;
    dialogos.answerModal([&](QDialog& form) {
        visto = true;
        EXPECT_EQ(&form, &dialogo);
        EXPECT_EQ(GradeConfig.data(), &grade);
        EXPECT_NE(dialogo.Lista(), nullptr);
        return int(kovrel::ui::mrOk);
    });

    dialogo.PersonalizaGrid(&grade);

    EXPECT_TRUE(visto);
    EXPECT_EQ(dialogos.shown().front().formName, QStringLiteral("formConfigGrid"));
    EXPECT_EQ(dialogo.Lista(), nullptr);
    EXPECT_EQ(GradeConfig.data(), &grade);
}

} // namespace
