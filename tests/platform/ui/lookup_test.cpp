/*
 * Tests two data-bound controls over the companies fixture. LookupCombo maps a key field to the
 * text of one or more list fields taken from a list source. TDBFind moves a dataset's cursor to
 * the first row whose chosen field starts with typed text. The combo can be given its source
 * before or after its fields, and it follows the source as it closes and reopens. It reports a
 * change of key through keyValueChanged when its current index is changed.
 */
#include "fixtures.h"
#include "ui/dbfind.h"
#include "ui/lookupcombo.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::ui;
using kovrel::ui::fixtures::companies;

TEST(LookupCombo, SelectsByKeyAndReportsTheShownText) {
    auto ds = companies();
    LookupCombo combo;
    combo.setKeyField("CODEMPRESA");
    combo.setListField("RAZAOSOCIAL");
    combo.setListSource(ds.get());
    EXPECT_EQ(combo.count(), 3);
    EXPECT_TRUE(combo.keyValue().isNull());

    struct Case {
        QVariant key;
        bool found;
        QString shown;
    };
    // Keys are matched by value, not by type: the string "12", the padded " 07" and the double
    // 12.0 all find their rows. Key 0 is found too and shows "---Todas---". Key 99 matches
    // nothing, so setKeyValue returns false, the text is empty and the key is null.
    const Case cases[] = {
        {7, true, "Acme Indústria Ltda"},
        {QString("12"), true, "Beta Comércio S.A."},   // the key read from text
        {QString(" 07"), true, "Acme Indústria Ltda"}, // compared as numbers
        {12.0, true, "Beta Comércio S.A."},
        {0, true, "---Todas---"},
        {99, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toString().toStdString());
        EXPECT_EQ(combo.setKeyValue(c.key), c.found);
        EXPECT_EQ(combo.text(), c.shown);
        EXPECT_EQ(combo.keyValue().isNull(), !c.found);
        if (c.found) {
            EXPECT_TRUE(sameKey(combo.keyValue(), c.key));
        }
    }
}

TEST(LookupCombo, KeepsTheKeyWhileTheListIsReopened) {
    auto ds = companies();
    LookupCombo combo;
    combo.setListSource(ds.get());
    combo.setKeyField("CODEMPRESA");
    combo.setListField("RAZAOSOCIAL;UF");
    combo.setKeyValue(12);
    QSignalSpy changes(&combo, &LookupCombo::keyValueChanged);
    // Closing the source empties the list and nulls the key. Reopening brings back key 12 and its
    // text without any keyValueChanged, so the combo keeps the key apart from the rows it lists.
    ds->close();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_TRUE(combo.keyValue().isNull());
    ds->open();
    EXPECT_EQ(combo.text(), "Beta Comércio S.A.");
    EXPECT_EQ(combo.keyValue().toInt(), 12);
    EXPECT_EQ(changes.count(), 0);
    // Two list fields: the drop-down shows both.
    EXPECT_EQ(combo.model()->columnCount(), 2);
}

TEST(LookupCombo, UserChoiceReportsTheNewKey) {
    auto ds = companies();
    LookupCombo combo;
    combo.setKeyField("CODEMPRESA");
    combo.setListField("RAZAOSOCIAL");
    combo.setListSource(ds.get());
    QSignalSpy changes(&combo, &LookupCombo::keyValueChanged);
    // Index 1 holds key 7, so a change of index emits the row's key as the signal's only argument.
    combo.setCurrentIndex(1); // as picking in the drop-down does
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 7);
    EXPECT_EQ(combo.keyValue().toInt(), 7);
}

TEST(TDBFind, LocatesByPrefixOnTheChosenField) {
    auto ds = companies();
    TDBFind find;
    find.setDataset(ds.get());
    find.setFieldName("RAZAOSOCIAL");
    QSignalSpy located(&find, &TDBFind::located);
    find.setFocus();
    // "be" matches Beta's name with case ignored; Backspace then leaves "b", which still matches
    // Beta, so the cursor does not move.
    QTest::keyClicks(&find, "be");
    EXPECT_EQ(ds->fieldValue("CODEMPRESA").toInt(), 12); // case ignored
    QTest::keyClick(&find, Qt::Key_Backspace);
    EXPECT_EQ(ds->fieldValue("CODEMPRESA").toInt(), 12); // "b" still matches Beta
    find.setText("");
    QTest::keyClicks(&find, "a");
    EXPECT_EQ(ds->fieldValue("CODEMPRESA").toInt(), 7);

    // Not found: the cursor stays.
    EXPECT_FALSE(find.find("Zeta"));
    EXPECT_EQ(ds->fieldValue("CODEMPRESA").toInt(), 7);

    find.setFieldName("UF");
    // After switching the field, searches run on UF: "rj" finds company 12. An empty text finds
    // nothing.
    EXPECT_TRUE(find.find("rj"));
    EXPECT_EQ(ds->fieldValue("CODEMPRESA").toInt(), 12);
    EXPECT_FALSE(find.find(""));
    // Only a lower bound is checked, because each keystroke and each find call may emit located.
    EXPECT_GE(located.count(), 5);
}
