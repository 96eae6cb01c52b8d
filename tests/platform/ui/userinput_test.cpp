// The test toolkit's gestures take the path a user's input takes.
#include "support/userinput.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kovrel::testing;

namespace {

// A modal dialog with one button that closes it with result 7.
struct SevenDialog : QDialog {
    // ModalScript matches the dialog by this object name. done(7) ends exec with 7, so a scripted
    // click can be told apart from a rejection.
    SevenDialog() {
        setObjectName(QStringLiteral("dlgSete"));
        auto* layout = new QVBoxLayout(this);
        auto* button = new QPushButton(QStringLiteral("&Sete"), this);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this] { done(7); });
    }
};

} // namespace

TEST(UserInput, ModalScriptWorksAWindowInsideItsRealExec) {
    SevenDialog dialog;
    ModalScript script;
    // The handler runs while dialog.exec() is in its own event loop, so the click goes through the
    // real modal path.
    script.on(QStringLiteral("dlgSete"), [](QWidget& modal) { clickButton(modal, "Sete"); });
    EXPECT_EQ(dialog.exec(), 7);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(script.seen(), QStringList{QStringLiteral("dlgSete")});
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST(UserInput, UnexpectedModalWindowIsRejectedAndRecorded) {
    SevenDialog dialog;
    ModalScript script;
    // The script has no handler for dlgSete, so it rejects the dialog: exec returns Rejected and
    // the name is recorded as unexpected.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(script.unexpected(), QStringList{QStringLiteral("dlgSete")});
}

TEST(UserInput, WindowOutsideAModalOneTakesNoInputUntilItCloses) {
    QWidget outside;
    outside.resize(200, 100);
    outside.show();
    ASSERT_TRUE(takesInput(outside));

    SevenDialog dialog;
    bool blockedDuring = false;
    bool ownedTakesInput = false;
    ModalScript script;
    // A handler without a name, taking whichever modal window opens.
    script.on([&](QWidget& modal) {
        blockedDuring = !takesInput(outside);
        // A window parented to the modal dialog takes input, while the top-level window shown
        // earlier is blocked until the dialog ends.
        QWidget owned(&modal, Qt::Window);
        owned.resize(100, 50);
        owned.show();
        ownedTakesInput = takesInput(owned);
        clickButton(modal, "Sete");
    });
    dialog.exec();
    EXPECT_TRUE(blockedDuring);
    EXPECT_TRUE(ownedTakesInput);
    EXPECT_TRUE(takesInput(outside));
}

TEST(UserInput, ClickOnAnItemMakesItCurrentAndSelected) {
    QListWidget list;
    list.addItems({"um", "dois", "três"});
    list.show();
    int clicked = -1;
    QObject::connect(&list, &QListWidget::itemClicked,
                     [&](QListWidgetItem* item) { clicked = list.row(item); });
    // clickItem goes through the mouse. It sets the current row, the selection, itemClicked and
    // focus, so the key press afterwards reaches the list.
    clickItem(list, list.model()->index(2, 0));
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(clicked, 2);
    EXPECT_TRUE(list.item(2)->isSelected());
    EXPECT_EQ(focused(), &list);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(list.currentRow(), 1);
}
