/*
 * Drives the edit widgets directly, by setters, synthesized keys and emitted Qt signals, and
 * checks their text, values and signal counts. TDateEdit is checked for its dd/mm/yyyy mask, its
 * two empty forms and a strict parse that throws EConvertError; TNumEdit for dot-grouped,
 * comma-decimal text with decimals set at run time; UpDownEdit for free text against
 * range-restricted input; RadioGroup and CheckListBox for index handling and for which changes
 * emit signals.
 */
#include "text/exception.h"
#include "ui/checklist.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"
#include "ui/radiogroup.h"
#include "ui/updownedit.h"

#include "support/userinput.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::ui;

TEST(TDateEdit, StartsEmptyAndReadsBothEmptyFormsAsEmpty) {
    TDateEdit edit;
    EXPECT_EQ(edit.text(), "00/00/0000");
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_FALSE(edit.date().isValid());

    // Every digit erased by the user leaves the mask's blanks.
    edit.lineEdit()->selectAll();
    QTest::keyClick(edit.lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "  /  /    ");
    EXPECT_TRUE(edit.isEmpty());
    // Both empty forms count as empty, and dateText turns the blanks back into the zero form.
    EXPECT_EQ(edit.dateText(), "00/00/0000");
    EXPECT_FALSE(edit.date().isValid());
}

TEST(TDateEdit, ParsesStrictDayMonthFourDigitYear) {
    struct Case {
        const char* text;
        QDate date; // invalid: raises EConvertError
    };
    // Valid dates include a leap day and a year before 1900; rejected are days past the month's
    // end, 29 February of a non-leap year, month 13, day 00, year 0000, a blank inside a field, a
    // year with blanks and fields without zero padding.
    const Case cases[] = {
        {"05/03/2013", QDate(2013, 3, 5)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"31/12/1899", QDate(1899, 12, 31)},
        {"31/02/2020", {}},
        {"29/02/2023", {}},
        {"12/13/2020", {}},
        {"00/01/2020", {}},
        {"01/01/0000", {}},
        {"1 /01/2020", {}},
        {"01/01/20  ", {}},
        {"5/3/2013", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.date.isValid()) {
            EXPECT_EQ(TDateEdit::parse(c.text), c.date);
        } else {
            try {
                TDateEdit::parse(c.text);
                ADD_FAILURE() << "no conversion error";
            } catch (const EConvertError& e) {
                // The message quotes the text exactly as given.
                EXPECT_EQ(e.message(), QStringLiteral("'%1' não é uma data válida").arg(c.text));
                EXPECT_EQ(e.className(), "EConvertError");
            }
        }
    }
}

TEST(TDateEdit, TypedBadDateRaisesWhenRead) {
    TDateEdit edit;
    edit.lineEdit()->selectAll();
    edit.lineEdit()->setFocus();
    // The digits fill the mask around its slashes; typing a bad date is allowed, only reading it
    // with date() throws.
    QTest::keyClicks(edit.lineEdit(), "31022020");
    EXPECT_EQ(edit.text(), "31/02/2020");
    EXPECT_FALSE(edit.isEmpty());
    EXPECT_THROW(edit.date(), EConvertError);
}

TEST(TDateEdit, SetDateAndCalendarPick) {
    TDateEdit edit;
    QSignalSpy changed(&edit, &TDateEdit::changed);
    edit.setDate(QDate(2013, 3, 5));
    EXPECT_EQ(edit.text(), "05/03/2013");
    EXPECT_EQ(edit.date(), QDate(2013, 3, 5));
    edit.setDate(QDate());
    EXPECT_TRUE(edit.isEmpty());
    // Both setDate calls emit changed, the second clearing the edit with an invalid QDate.
    EXPECT_EQ(changed.count(), 2);

    edit.show();
    edit.dropDownButton()->click();
    QCalendarWidget* cal = edit.calendar();
    ASSERT_TRUE(cal->isVisible());
    // Emitting the calendar's clicked stands for the user's pick: the edit takes the date and
    // hides the popup.
    emit cal->clicked(QDate(2024, 1, 31));
    EXPECT_EQ(edit.date(), QDate(2024, 1, 31));
    EXPECT_FALSE(cal->isVisible());
}

TEST(TNumEdit, FormatsWithRunTimeDecimalsAndModuleSeparators) {
    TNumEdit edit;
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    struct Case {
        int decimals;
        double value;
        const char* shown;
    };
    // With 0 decimals 1234.5 shows as 1.235; a negative keeps its sign before the grouped digits;
    // zero still shows its decimals.
    const Case cases[] = {
        {2, 1234.5, "1.234,50"}, {3, 1234.5, "1.234,500"},
        {0, 1234.5, "1.235"},    {2, -1234567.891, "-1.234.567,89"},
        {2, 0.0, "0,00"},        {2, 1000000.0, "1.000.000,00"},
    };
    for (const Case& c : cases) {
        edit.setDecimals(c.decimals);
        edit.setValue(c.value);
        EXPECT_EQ(edit.text(), c.shown) << c.decimals << " " << c.value;
    }
}

TEST(TNumEdit, ReadsTypedTextAndReformatsWhenEditingEnds) {
    TNumEdit edit;
    edit.setDecimals(2);
    // value() parses the grouped, comma-decimal text on each read; editingFinished then rewrites
    // it with the set number of decimals.
    edit.setText("1.234,5");
    EXPECT_DOUBLE_EQ(edit.value(), 1234.5);
    emit edit.editingFinished();
    EXPECT_EQ(edit.text(), "1.234,50");
    edit.setText("");
    EXPECT_DOUBLE_EQ(edit.value(), 0.0);
    edit.setText("12a");
    // Empty text reads as 0, but text with a non-digit throws instead of reading as a number.
    EXPECT_THROW(edit.value(), EConvertError);

    // Decimals changed at run time re-format the value shown.
    edit.setValue(2.5);
    edit.setDecimals(3);
    EXPECT_EQ(edit.text(), "2,500");

    // Typed text that is already formatted still reports the new value.
    QSignalSpy values(&edit, &TNumEdit::valueChanged);
    // "7,000" already has the formatted form of 7, yet editingFinished still emits valueChanged
    // once; a second editingFinished with no change emits nothing.
    edit.setText("7,000");
    emit edit.editingFinished();
    ASSERT_EQ(values.count(), 1);
    EXPECT_DOUBLE_EQ(values.at(0).at(0).toDouble(), 7.0);
    emit edit.editingFinished();
    EXPECT_EQ(values.count(), 1);

    // Read only, the edit ignores typed keys even with its text selected.
    edit.setReadOnly(true);
    edit.selectAll();
    QTest::keyClicks(&edit, "9");
    EXPECT_EQ(edit.text(), "7,000");
}

TEST(UpDownEdit, KeepsFreeTextAndStepsFromTheNumberShown) {
    UpDownEdit edit;
    edit.setRange(0, 100);
    edit.setText("4");
    EXPECT_EQ(edit.position(), 4);
    // The up button steps from the typed 4 to 5.
    edit.upButton()->click();
    EXPECT_EQ(edit.text(), "5");

    // Typed text that is not a number reaches the caller as it is.
    edit.lineEdit()->setText("x");
    EXPECT_EQ(edit.text(), "x");
    edit.stepDown(); // from the up-down's own position
    EXPECT_EQ(edit.text(), "4");

    // At 0 the down button stays at the minimum; at 100 the Up key stays at the maximum and Down
    // then gives 99.
    edit.setText("0");
    edit.downButton()->click();
    EXPECT_EQ(edit.text(), "0"); // minimum 0
    edit.setText("100");
    QTest::keyClick(edit.lineEdit(), Qt::Key_Up);
    EXPECT_EQ(edit.text(), "100");
    QTest::keyClick(edit.lineEdit(), Qt::Key_Down);
    EXPECT_EQ(edit.text(), "99");
}

// Restricted to its range, the edit takes only what reads back as a number
// of the range: the keys typed over its "2" (range 0 to 6), and what it
// shows once the user leaves it.
TEST(UpDownEdit, RestrictedToItsRangeRefusesOtherKeys) {
    // Traced over "2" with range 0 to 6: "x" and "9" are refused, so 2 stays; of "-1" only the 1
    // is kept; "02" ends as "0" and "6,5" as "6", so the key that spoils the number is dropped
    // while those before it stay.
    const struct {
        const char* teclas;
        const char* mostrado;
    } casos[] = {
        {"x", "2"},  {"9", "2"},   {"4", "4"}, {"-1", "1"},
        {"02", "0"}, {"6,5", "6"}, {"", "2"}, // erased: the last number comes back
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas);
        QWidget janela;
        auto* edit = new UpDownEdit(&janela);
        auto* outro = new QLineEdit(&janela);
        auto* layout = new QHBoxLayout(&janela);
        layout->addWidget(edit);
        layout->addWidget(outro);
        edit->setRange(0, 6);
        edit->setRestrictedToRange(true);
        edit->setText("2");
        janela.show();
        // Click, Ctrl+A and Backspace empty the field, so each case types into blank text.
        kovrel::testing::click(*edit->lineEdit());
        kovrel::testing::pressKey(Qt::Key_A, Qt::ControlModifier);
        kovrel::testing::pressKey(Qt::Key_Backspace);
        kovrel::testing::typeText(QString::fromUtf8(c.teclas));
        // What a reader of text() gets meanwhile is a number already.
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.mostrado));
        // Clicking the other edit takes the focus away, after which the line edit must show the
        // same number text() gave.
        kovrel::testing::click(*outro);
        EXPECT_EQ(edit->lineEdit()->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(edit->position(), edit->text().toInt());
    }
    // A value set from outside the range shows its nearest number.
    UpDownEdit edit;
    edit.setRange(0, 6);
    edit.setRestrictedToRange(true);
    // Out of range, 9 becomes the maximum 6, and the later non-number "x" leaves 6 in place.
    edit.setText("9");
    EXPECT_EQ(edit.text(), "6");
    edit.setText("x");
    EXPECT_EQ(edit.text(), "6");
}

TEST(RadioGroup, ItemsByIndex) {
    RadioGroup group("Ordem");
    QSignalSpy changed(&group, &RadioGroup::changed);
    group.setItems({"Código", "Descrição", "Data"});
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(1);
    EXPECT_TRUE(group.button(1)->isChecked());
    group.button(2)->click(); // the user
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_FALSE(group.button(1)->isChecked());
    group.setItemIndex(7); // out of range: none
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_FALSE(group.button(2)->isChecked());
    // The three changes counted are setItemIndex(1), the click and the out-of-range
    // setItemIndex(7); setItems emits none.
    EXPECT_EQ(changed.count(), 3);

    group.setItemText(0, "Code");
    EXPECT_EQ(group.items(), QStringList({"Code", "Descrição", "Data"}));
}

TEST(CheckListBox, ReportsOnlyTheUsersChecks) {
    CheckListBox list;
    QSignalSpy clicks(&list, &CheckListBox::clickCheck);
    list.setItems({"CODIGO", "NOME", "VALOR"});
    list.setChecked(2, true);
    EXPECT_EQ(list.checkedItems(), QStringList({"VALOR"}));
    list.item(1)->setText("NOME COMPLETO"); // a new text is no check
    // Neither setChecked from code nor the text change emits clickCheck.
    EXPECT_EQ(clicks.count(), 0);
    list.item(0)->setCheckState(Qt::Checked); // as a click does
    ASSERT_EQ(clicks.count(), 1);
    // The signal carries the row of the item whose check state changed.
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 0);
    EXPECT_TRUE(list.isChecked(0));
}
