// The management report's e-mail button as a host meets it: the module
// loaded with dlopen, the report previewed, the button pressed, and what
// reached the folder and the recording e-mail library checked.
#include "entrysupport.h"
#include "host/exports.h"
#include "host/hosttext.h"
#include "report/render/painter.h"
#include "support/doubles_log.h"
#include "support/fixturedb.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace entrytest;
using kovrel::testing::DoublesLog;
using kovrel::testing::FixtureDb;

namespace {

// ModuloCarregado loads the module. This fixture then fills the ERP, scripts the period dialog for
// company 7, and installs a hook that presses the preview's mail button.
class EmailDoRelatorio : public ModuloCarregado {
protected:
    void SetUp() override {
        ModuloCarregado::SetUp();
        // If loading the module failed fatally, the rest of the setup is skipped.
        if (HasFatalFailure())
            return;
        fillErp(fx);
        DialogInput input;
        input.empresa = 7;
        // Only the period dialog is answered. Any further dialog, such as the error in the second
        // test, is only recorded.
        answerDialog(dialogs, input);
        // The host's own window stands for the user pressing the button.
        preview.whileOpen = [] {
            // Runs while the preview is open. It finds the visible QRStandardPreview window and
            // triggers its tbMail action as a user click would.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "QRStandardPreview" && w->isVisible())
                    if (auto* tbMail = w->findChild<QAction*>(QStringLiteral("tbMail")))
                        tbMail->trigger();
        };
    }

    // Stores the mail folder as a company-0 DiretorioEmail row in CONFIGGERAL. The first test
    // expects the library to receive this folder's LC subfolder.
    void pastaDeEmail(const QString& pasta) {
        fx.insert(QStringLiteral("CONFIGGERAL"),
                  {{QStringLiteral("CODEMPRESA"), 0},
                   {QStringLiteral("VARIAVEL"), QStringLiteral("DiretorioEmail")},
                   {QStringLiteral("VALOR"), pasta}});
    }

    FixtureDb fx;
    kovrel::ui::ScriptedDialogs dialogs;
    DoublesLog log;
    QTemporaryDir tmp;
    PreviewCatcher preview;
};

// Writes a few bytes. An ASSERT failing here only returns from this helper, not from the test.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("antiga");
}

TEST_F(EmailDoRelatorio, SendsThePagesOfTheReportFromTheLCFolder) {
    const QString pasta = tmp.filePath(QStringLiteral("LC"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // These three stale images have .jpg extensions in mixed case. All of them are gone
    // afterwards, while leia-me.txt remains beside the new 0001.jpg page.
    for (const char* stale : {"0001.jpg", "0002.JPG", "capa.Jpg"})
        touch(pasta + u'/' + QLatin1String(stale));
    touch(pasta + QStringLiteral("/leia-me.txt"));
    pastaDeEmail(tmp.path());
    HostObjects host(7, QStringLiteral("Ferragens Tupi Ltda"), QStringLiteral("MARIA"));
    host.usuario.CodNivel = 3;
    // The working directory is saved so the test can confirm sending the pages does not leave it
    // changed.
    const QString antes = QDir::currentPath();

    imprime_(fx.handle(), &host.empresa, &host.usuario);

    ASSERT_EQ(preview.previews(), 1);
    // Only the period dialog may appear. On failure, the message shows the text of a second
    // dialog, if there was one.
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.shown().value(1).text.toStdString();
    const kovrel::report::Document& doc = preview.document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name),
              QStringList({"0001.jpg", "leia-me.txt"}));
    const QImage pagina(pasta + QStringLiteral("/0001.jpg"), "JPEG");
    // The exported page image must have the page's pixel size at kPixelsPerInch.
    EXPECT_EQ(pagina.size(),
              kovrel::report::pagePixelSize(doc.pages.front(), kovrel::report::kPixelsPerInch));
    EXPECT_EQ(QDir::currentPath(), antes);

    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].library, "Posvel");
    EXPECT_EQ(calls[0].exportName, "EnviarEmail");
    const QJsonObject& a = calls[0].args;
    EXPECT_EQ(a["empresa"].toObject()["CodEmpresa"].toInt(), 7);
    EXPECT_EQ(a["empresa"].toObject()["RazaoSocial"].toString(), "Ferragens Tupi Ltda");
    // The user code 2 comes from the HostObjects constructor. CodNivel 3 was set above.
    EXPECT_EQ(a["usuario"].toObject()["CodUsuario"].toInt(), 2);
    EXPECT_EQ(a["usuario"].toObject()["UserName"].toString(), "MARIA");
    EXPECT_EQ(a["usuario"].toObject()["CodNivel"].toInt(), 3);
    // The library receives tmp/LC, not the tmp folder stored in the configuration row.
    EXPECT_EQ(a["pasta"].toString(), pasta);
    EXPECT_EQ(a["emailDestino"].toString(), "");
    EXPECT_EQ(a["infoExtra"].toString(), "");
    // The host's objects come back untouched.
    EXPECT_EQ(kovrel::host::hostTextRefCount(host.empresa.RazaoSocial), 1);
}

// No DIRETORIOEMAIL row exists here. The second dialog is an error naming that variable, and the
// e-mail library is never called.
TEST_F(EmailDoRelatorio, WithoutAMailFolderTheButtonShowsWhyAndSendsNothing) {
    HostObjects host(7);

    imprime_(fx.handle(), &host.empresa, &host.usuario);

    ASSERT_EQ(preview.previews(), 1);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].type, kovrel::ui::MsgDlgType::Error);
    EXPECT_TRUE(dialogs.shown()[1].text.contains("DIRETORIOEMAIL"));
    EXPECT_TRUE(log.calls().isEmpty());
}

} // namespace
