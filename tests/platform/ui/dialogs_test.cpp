/*
 * Exercises the dialog layer two ways: through ScriptedDialogs, which answers message, input, file
 * and modal boxes from a queue filled before the calls and records each box shown, and through the
 * real MessageDialog, InputDialog and Form widgets driven by clicks, close and Escape. Each
 * scripted test queues its answers first and then calls the static Dialogs entry points in the
 * same order, because answers are taken in queue order and one of the wrong kind stays queued for
 * a later box. The widget tests check the mr results, the window titles and the Portuguese text
 * the boxes show.
 */
#include "ui/application.h"
#include "ui/form.h"
#include "ui/messagedialog.h"
#include "ui/scripteddialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace kovrel::ui;

namespace {

// A Yes/No box with the buttons recaptioned as the translated dialogs do.
MessageRequest confirmation(const QString& text) {
    // The captions are replaced after messageRequest has built the buttons, so a scripted answer
    // by caption must match the replaced text; the order Yes then No also fixes the results list
    // checked later as mrYes, mrNo.
    MessageRequest r =
        messageRequest(MsgDlgType::Confirmation, text, {MsgDlgBtn::Yes, MsgDlgBtn::No}, "FENKWin");
    r.buttons[0].caption = QStringLiteral("Sim");
    r.buttons[1].caption = QStringLiteral("Não");
    return r;
}

} // namespace

TEST(ScriptedDialogs, AnswersByCaptionResultOrCloseBoxAndRecordsEachBox) {
    ScriptedDialogs dialogs;
    dialogs.answerButton("Não");
    dialogs.answerCloseBox();
    dialogs.answer(mrYes);
    // The answers are used in order: the caption matches the second button, giving mrNo; the close
    // box gives mrCancel although this box has no Cancel button; the third returns mrYes as
    // queued.
    EXPECT_EQ(Dialogs::message(confirmation("Confirma a exclusão?")), mrNo);
    EXPECT_EQ(Dialogs::message(confirmation("Sair?")), mrCancel);
    EXPECT_EQ(Dialogs::message(confirmation("Gravar?")), mrYes);

    // Every box is recorded, with its caption, text, button captions and their results, all in
    // button order.
    ASSERT_EQ(dialogs.shown().size(), 3);
    const auto& first = dialogs.shown()[0];
    EXPECT_EQ(first.kind, ScriptedDialogs::Shown::Message);
    EXPECT_EQ(first.type, MsgDlgType::Confirmation);
    EXPECT_EQ(first.caption, "FENKWin");
    EXPECT_EQ(first.text, "Confirma a exclusão?");
    EXPECT_EQ(first.buttons, QStringList({"Sim", "Não"}));
    EXPECT_EQ(first.results, QList<int>({mrYes, mrNo}));
    // Three answers met three boxes, so no box went unanswered and nothing is left queued.
    EXPECT_EQ(dialogs.unanswered(), 0);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST(ScriptedDialogs, UnexpectedBoxesCloseAsByTheCloseBoxAndAreCounted) {
    ScriptedDialogs dialogs;
    dialogs.answerInput("resposta"); // wrong kind for the first box: stays queued
    // The head of the queue is an input answer, which a message box cannot use: the box closes as
    // by its close box, is counted as unanswered, and the input answer stays pending.
    EXPECT_EQ(Dialogs::information("Pronto", "FenkWin"), mrCancel);
    EXPECT_EQ(dialogs.unanswered(), 1);
    EXPECT_EQ(dialogs.pending(), 1);
    dialogs.answerButton("Talvez"); // no such button
    // The input box now takes the answer still queued; the confirm box then meets a caption none
    // of its buttons has, so it also gives mrCancel and raises the unanswered count to 2.
    EXPECT_EQ(Dialogs::inputBox("FenkWin", "Código:", "1"), "resposta");
    EXPECT_EQ(Dialogs::confirm("Continuar?"), mrCancel);
    EXPECT_EQ(dialogs.unanswered(), 2);
}

TEST(ScriptedDialogs, InputBoxGivesTheTextOrTheDefault) {
    ScriptedDialogs dialogs;
    dialogs.answerInput("123");
    // A cancelled input box returns its default, the third argument; the first call's default is
    // empty and the second's is "padrão".
    dialogs.cancelInput();
    EXPECT_EQ(Dialogs::inputBox("FenkWin", " Digite o código da OC:", ""), "123");
    EXPECT_EQ(Dialogs::inputBox("FenkWin", "Digite o código da OC:", "padrão"), "padrão");
    QString value = "antes";
    dialogs.cancelInput();
    EXPECT_FALSE(Dialogs::inputQuery("FenkWin", "Nome:", value));
    EXPECT_EQ(value, "antes");
    // The recorded prompt keeps its leading space, and the recorded value of a cancelled box is
    // the default it returned.
    EXPECT_EQ(dialogs.shown()[1].value, "padrão");
    EXPECT_EQ(dialogs.shown()[0].text, " Digite o código da OC:");
}

namespace {
// A form with Ok and Cancel bound to mrOk and mrCancel and Cancel set as its cancel button;
// formShow counts its calls and puts "1" in the edit, so a scripted answer can tell the show
// handler ran before it.
class Period : public Form {
public:
    Period() : Form("fDatas") {
        setWindowTitle("Contas a Pagar - Datas - FENKWin");
        ok = new QPushButton("&Ok", this);
        cancel = new QPushButton("&Cancela", this);
        edit = new QLineEdit(this);
        bindModalResult(ok, mrOk);
        bindModalResult(cancel, mrCancel);
        // This is what lets Escape close the form in the Form test below; the plain form there,
        // without it, stays open.
        setCancelButton(cancel);
    }
    QPushButton* ok;
    QPushButton* cancel;
    QLineEdit* edit;
    int shows = 0;

protected:
    void formShow() override {
        ++shows;
        edit->setText("1");
    }
};
} // namespace

TEST(ScriptedDialogs, ModalFormsRunTheirShowHandlerAndTakeTheFormsResult) {
    ScriptedDialogs dialogs;
    Period form;
    // The first answer works on the form itself: it sees the show handler's "1", types "4" and
    // clicks Ok; returning mrNone leaves the result to the button's bound mrOk.
    dialogs.answerModal([](QDialog& d) {
        auto& f = static_cast<Period&>(d);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.edit->text(), "1"); // the show handler ran first
        f.edit->setText("4");
        f.ok->click();
        return mrNone; // the button's result
    });
    // The second answer gives mrCancel without touching the form, yet formShow still runs, so
    // shows reaches 2.
    dialogs.answerModal(mrCancel);
    EXPECT_EQ(form.showModal(), mrOk);
    EXPECT_EQ(form.edit->text(), "4");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.showModal(), mrCancel);
    EXPECT_EQ(form.shows, 2);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].formName, "fDatas");
    EXPECT_EQ(dialogs.shown()[0].caption, "Contas a Pagar - Datas - FENKWin");
}

TEST(Form, CloseBoxGivesCancelAndEscapeNeedsACancelButton) {
    Period form;
    form.show();
    form.close();
    EXPECT_EQ(form.modalResult(), mrCancel);

    // Escape clicks the cancel button.
    form.setResult(mrNone);
    // The result was set back to mrNone just above, so the mrCancel checked after Escape cannot be
    // left over from the close.
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.modalResult(), mrCancel);
    EXPECT_FALSE(form.isVisible());

    // Without one, Escape leaves the form open.
    Form plain("fPrincipal");
    plain.show();
    QTest::keyClick(&plain, Qt::Key_Escape);
    EXPECT_TRUE(plain.isVisible());
}

TEST(MessageDialog, ShowsALoneCarriageReturnAsALineBreak) {
    struct Case {
        QString given;
        QString shown;
    };
    // A lone \r becomes \n, a \r\n pair becomes one \n rather than two, \r\r becomes two, and text
    // without breaks is left as it is.
    const Case cases[] = {
        {"Erro ao encontrar o arquivo da logomarca.\rVerifique o caminho indicado no cadastro "
         "da empresa.",
         "Erro ao encontrar o arquivo da logomarca.\nVerifique o caminho indicado no cadastro "
         "da empresa."},
        {"a\r\nb", "a\nb"},
        {"a\r\rb", "a\n\nb"},
        {"sem quebra", "sem quebra"},
    };
    for (const Case& c : cases) {
        MessageDialog box(messageRequest(MsgDlgType::Warning, c.given, {MsgDlgBtn::OK}));
        EXPECT_EQ(box.text(), c.shown);
    }
}

// A box whose caller names no caption carries the program's window name;
// its standard buttons speak Portuguese.
TEST(MessageDialog, StandardCaptionAndButtonsArePortuguese) {
    Application::instance().ensureQApplication(); // Qt's translations
    for (MsgDlgType type : {MsgDlgType::Warning, MsgDlgType::Error, MsgDlgType::Information,
                            MsgDlgType::Confirmation}) {
        MessageDialog box(messageRequest(type, "Texto", {MsgDlgBtn::OK}));
        EXPECT_EQ(box.windowTitle(), "FENKWin");
    }
    MessageDialog box(messageRequest(MsgDlgType::Confirmation, "Texto",
                                     {MsgDlgBtn::Yes, MsgDlgBtn::No, MsgDlgBtn::Cancel}));
    QStringList captions;
    for (const QPushButton* b : box.buttons())
        captions << b->text();
    // Yes and No carry accelerator ampersands while Cancel does not.
    EXPECT_EQ(captions, QStringList({"&Sim", "&Não", "Cancelar"}));
}

// A long text wraps at a width that reads well, every line shown; a short
// one keeps its line.
TEST(MessageDialog, ALongTextWrapsAtASaneWidth) {
    const QString longa = QStringLiteral("A quantidade informada para o item excede a quantidade "
                                         "disponível no local de armazenamento de origem. ")
                              .repeated(6);
    MessageDialog wide(messageRequest(MsgDlgType::Warning, longa, {MsgDlgBtn::OK}));
    wide.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wide));
    auto* label = wide.findChild<QLabel*>("MessageText");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->wordWrap());
    // The box may be at most half the screen's available width plus 120 pixels, the label no wider
    // than 75 average characters, and the label at least as tall as its wrapped text needs, so no
    // line is cut off.
    EXPECT_LE(wide.width(), wide.screen()->availableGeometry().width() / 2 + 120);
    EXPECT_LE(label->width(), label->fontMetrics().averageCharWidth() * 75);
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));

    MessageDialog narrow(messageRequest(MsgDlgType::Warning, "Gravado.", {MsgDlgBtn::OK}));
    // Never shown, the short box is already built without word wrap.
    EXPECT_FALSE(narrow.findChild<QLabel*>("MessageText")->wordWrap());
}

TEST(MessageDialog, ButtonsCloseBoxAndEscapeGiveTheOriginalResults) {
    // Each button gives its own result.
    for (int i = 0; i < 2; ++i) {
        MessageDialog box(confirmation("Confirma?"));
        ASSERT_EQ(box.buttons().size(), 2);
        EXPECT_EQ(box.buttons()[1]->text(), "Não");
        EXPECT_EQ(box.windowTitle(), "FENKWin");
        box.show();
        box.buttons()[i]->click();
        // Index 0 is Yes and 1 is No, so the loop gives mrYes then mrNo.
        EXPECT_EQ(box.result(), i == 0 ? mrYes : mrNo);
    }
    {
        MessageDialog box(confirmation("Confirma?"));
        box.show();
        box.close(); // the window's close box
        EXPECT_EQ(box.result(), mrCancel);
    }
    struct Case {
        QList<MsgDlgBtn> buttons;
        int onEscape;
    };
    // Escape gives mrNo when only Yes and No exist, mrCancel once Cancel is present, and mrOk for
    // a box whose only button is OK.
    const Case cases[] = {
        {{MsgDlgBtn::Yes, MsgDlgBtn::No}, mrNo},
        {{MsgDlgBtn::Yes, MsgDlgBtn::No, MsgDlgBtn::Cancel}, mrCancel},
        {{MsgDlgBtn::OK}, mrOk},
    };
    for (const Case& c : cases) {
        MessageDialog box(messageRequest(MsgDlgType::Confirmation, "?", c.buttons));
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_EQ(box.result(), c.onEscape);
    }
}

TEST(InputDialog, OkAndCancelGiveTheirResults) {
    InputDialog box({"FenkWin", "Código:", "7"});
    EXPECT_EQ(box.windowTitle(), "FenkWin");
    EXPECT_EQ(box.value(), "7");
    box.edit()->setText("x");
    box.show();
    box.okButton()->click();
    EXPECT_EQ(box.result(), mrOk);
    EXPECT_EQ(box.value(), "x");
    // The same box is shown again, so the Cancel result replaces the earlier mrOk.
    box.show();
    box.cancelButton()->click();
    EXPECT_EQ(box.result(), mrCancel);
}
