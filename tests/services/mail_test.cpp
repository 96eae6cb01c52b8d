// The mail object and the preview's e-mail button: the folder of the page
// images, the stale images it clears, the JPEG pages, and the call to the
// recording e-mail library with its failures.
#include "services/QRStandardPreview.h"
#include "services/uMailFenk.h"

#include "ambienteerp.h"

#include "db/dataset.h"
#include "host/hosttext.h"
#include "report/render/painter.h"
#include "report/report.h"
#include "support/doubles_log.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using kovrel::host::readHostText;
using kovrel::testing::DoublesLog;
using kovrel::ui::ScriptedDialogs;

namespace {

// Mail objects must be freed through LiberaMailFenk, so the unique_ptr calls it in place of
// delete.
struct MailDeleter {
    void operator()(TMailFenk* m) const { LiberaMailFenk(m); }
};
using Mail = std::unique_ptr<TMailFenk, MailDeleter>;

// Fixed destination and extra text; the type defaults to LC and the document to empty, which gives
// the image folder "LC".
Mail mail(const QString& base, const QString& tipo = QStringLiteral("LC"),
          const QString& documento = {}) {
    return Mail(CriaMailFenk(base, QStringLiteral("compras@fornecedor.com.br"), tipo, documento,
                             QStringLiteral("Pedido em anexo")));
}

// Hidden files are listed too, so a file named ".jpg" shows up, and names come sorted.
QStringList files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The ASSERT ends only this helper on failure, not the calling test.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

class EnvioDeEmail : public ::testing::Test {
protected:
    // Twelve rows on a detail band 100 high make two pages, which the mailing tests expect as two
    // JPEG images.
    EnvioDeEmail() {
        kovrel::db::MemoryDataset::Column n{QStringLiteral("N"), kovrel::db::FieldType::Integer};
        QList<QVariantList> rows;
        for (int i = 1; i <= 12; ++i)
            rows.append(QVariantList{i});
        dados = std::make_unique<kovrel::db::MemoryDataset>(QList{n}, rows);
        report.setTitle(QStringLiteral("Relatório de Teste"));
        report.setDataset(dados.get(), QStringLiteral("q"));
        report.addBand(kovrel::report::BandType::Detail, QStringLiteral("D"))->setHeight(100);
        report.generate();
        EXPECT_EQ(report.document().pageCount(), 2);

        empresa.CodEmpresa = 7;
        kovrel::host::assignHostText(empresa.RazaoSocial, QStringLiteral("Ferragens Tupi Ltda"));
        usuario.CodUsuario = 2;
        kovrel::host::assignHostText(usuario.UserName, QStringLiteral("MARIA"));
        base = tmp.filePath(QStringLiteral("Mail"));
    }
    ~EnvioDeEmail() override {
        // The preview is held by a QPointer, so if it already deleted itself on close the pointer
        // is null and the delete does nothing.
        delete preview.data();
        kovrel::host::releaseTexts(empresa);
        kovrel::host::releaseTexts(usuario);
    }

    // Creates a preview of the fixture's report and attaches the mail object, company and user
    // that the mail button passes on.
    TQRStandardPreview* abre(TMailFenk* m) {
        preview = TQRStandardPreview::CreateForPrinter(nullptr, report);
        preview->FMail = m;
        preview->FEmpresa = &empresa;
        preview->FUsuario = &usuario;
        return preview;
    }

    QTemporaryDir tmp;
    QString base;
    std::unique_ptr<kovrel::db::MemoryDataset> dados;
    kovrel::report::Report report;
    TEmpresa empresa{};
    TUsuario usuario{};
    QPointer<TQRStandardPreview> preview;
    ScriptedDialogs dialogs;
    DoublesLog log;
};

// Each text must land in its own slot with a single reference, and the image folder stays null
// until a mailing sets it.
TEST(MailFenk, CreateStoresTheTextsInTheirSlotsAndLeavesTheImageFolderEmpty) {
    Mail m(CriaMailFenk("/srv/mail", "a@b.com", "OC", "1234", "extra"));
    EXPECT_EQ(readHostText(m->DiretorioBase), "/srv/mail");
    EXPECT_EQ(readHostText(m->EmailDestino), "a@b.com");
    EXPECT_EQ(readHostText(m->TipoDocumento), "OC");
    EXPECT_EQ(readHostText(m->Documento), "1234");
    EXPECT_EQ(readHostText(m->InfoExtra), "extra");
    EXPECT_EQ(m->DiretorioImagens, nullptr);
    EXPECT_EQ(kovrel::host::hostTextRefCount(m->DiretorioBase), 1);
}

struct CasoPasta {
    const char* tipo;
    const char* documento;
    const char* nome; // below the base folder
};

class PastaDasImagens : public ::testing::TestWithParam<CasoPasta> {};

// The folder is type plus document, with each ".." and each slash or backslash turned into one
// underscore: "../x" gives "__x", "..\\..\\etc" gives "____etc", so the result always stays one
// level below the base.
TEST_P(PastaDasImagens, StaysOneFolderBelowTheBase) {
    const CasoPasta& c = GetParam();
    Mail m = mail(QStringLiteral("/srv/mail"), c.tipo, c.documento);
    EXPECT_EQ(TQRStandardPreview::PastaImagens(*m), QStringLiteral("/srv/mail/") + c.nome);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PastaDasImagens,
    ::testing::Values(CasoPasta{"LC", "", "LC"}, CasoPasta{"OC", "1234", "OC1234"},
                      CasoPasta{"OC", "../x", "OC__x"}, CasoPasta{"CP", "..\\..\\etc", "CP____etc"},
                      CasoPasta{"", "..", "_"}, CasoPasta{"Relat", "a/b", "Relata_b"}));

// A null base and a base of spaces only both throw.
TEST(PastaDasImagensSemBase, AnEmptyMailFolderIsRefused) {
    for (const QString& base : {QString(), QStringLiteral("  ")}) {
        Mail m = mail(base);
        EXPECT_THROW(TQRStandardPreview::PastaImagens(*m), kovrel::Exception);
    }
}

// The preview is assigned to the global, which later reads null once the preview deletes itself.
TEST_F(EnvioDeEmail, PreviewCarriesTheMailButtonBeforeCloseAndFreesItselfOnClose) {
    TQRStandardPreview* p = abre(nullptr);
    QRStandardPreview = p;
    EXPECT_EQ(p->objectName(), "QRStandardPreview");
    EXPECT_EQ(p->windowTitle(), "Relatório de Teste");
    EXPECT_EQ(p->zoomMode(), kovrel::report::PreviewWindow::ZoomMode::PageWidth);
    EXPECT_EQ(p->tbMail->toolTip(), "Enviar EMail");
    QStringList order;
    for (QAction* a : p->toolBar()->actions())
        order << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    // The mail button comes directly after "load", and a separator follows it before the close
    // button.
    EXPECT_EQ(order.indexOf("tbMail"), order.indexOf("load") + 1);
    EXPECT_EQ(order.at(order.indexOf("tbMail") + 1), "|"); // then the close button

    p->ShowWithPageCount();
    EXPECT_TRUE(p->isMaximized());
    EXPECT_EQ(p->statusText(), "Página 1 de 2");
    p->close();
    // Delivering the deferred deletes is what lets the global QPointer see the destroyed preview.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QRStandardPreview.isNull());
}

// Old images of any case spelling of .jpg, including a bare ".jpg", are deleted; a .jpeg file, a
// text file and a directory named sub.jpg stay.
TEST_F(EnvioDeEmail, MailingWritesEveryPageAfterClearingOldImagesAndCallsTheLibrary) {
    Mail m = mail(base, QStringLiteral("OC"), QStringLiteral("1234"));
    const QString pasta = base + QStringLiteral("/OC1234");
    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/sub.jpg")));
    for (const char* stale : {"0003.jpg", "antiga.JPG", "Outra.Jpg", ".jpg"})
        touch(pasta + u'/' + QLatin1String(stale));
    touch(pasta + QStringLiteral("/leia.txt"));
    touch(pasta + QStringLiteral("/foto.jpeg"));

    abre(m.get())->tbMail->trigger();

    EXPECT_EQ(files(pasta), QStringList({"0001.jpg", "0002.jpg", "foto.jpeg", "leia.txt"}));
    EXPECT_TRUE(QFileInfo(pasta + QStringLiteral("/sub.jpg")).isDir());
    for (int i = 0; i < 2; ++i) {
        // Page images are numbered from 0001 and must have the pixel size of their page at
        // kPixelsPerInch.
        const QImage image(pasta + QStringLiteral("/000%1.jpg").arg(i + 1), "JPEG");
        EXPECT_EQ(image.size(), kovrel::report::pagePixelSize(report.document().pages[size_t(i)],
                                                              kovrel::report::kPixelsPerInch));
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(readHostText(m->DiretorioImagens), pasta);

    // One recorded call to EnviarEmail in library Posvel, with company, user, folder, destination
    // and extra text as arguments.
    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].library, "Posvel");
    EXPECT_EQ(calls[0].exportName, "EnviarEmail");
    const QJsonObject& a = calls[0].args;
    EXPECT_EQ(a["empresa"].toObject()["CodEmpresa"].toInt(), 7);
    EXPECT_EQ(a["empresa"].toObject()["RazaoSocial"].toString(), "Ferragens Tupi Ltda");
    EXPECT_EQ(a["usuario"].toObject()["CodUsuario"].toInt(), 2);
    EXPECT_EQ(a["usuario"].toObject()["UserName"].toString(), "MARIA");
    EXPECT_EQ(a["pasta"].toString(), pasta);
    EXPECT_EQ(a["emailDestino"].toString(), "compras@fornecedor.com.br");
    EXPECT_EQ(a["infoExtra"].toString(), "Pedido em anexo");
}

TEST_F(EnvioDeEmail, AClimbingIdentifierStaysInsideTheMailFolder) {
    Mail m = mail(base, QStringLiteral("OC"), QStringLiteral("../x"));
    abre(m.get())->tbMail->trigger();
    EXPECT_EQ(files(base + QStringLiteral("/OC__x")), QStringList({"0001.jpg", "0002.jpg"}));
    // The test's folder holds only "Mail", so nothing was created above or beside it.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"Mail"}));
    ASSERT_EQ(log.calls().size(), 1);
}

// Another local user plants a link where the mail folder, or one of its
// document folders, is to be: in a world-writable folder (as /tmp) or in a
// folder of his own. The victim's pictures stay, nothing is written there
// and nothing is sent. The user's own link in his own folder is followed.
struct CasoLink {
    const char* nome;
    const char* base;  // the mail folder, below the test's folder
    const char* link;  // where the link is planted
    const char* pasta; // created first, with its mode (0 = none)
    mode_t modo;
    uid_t dono; // 0 = this user
    // True when the mailing must refuse to go through the planted link.
    bool recusa;
};

void PrintTo(const CasoLink& c, std::ostream* os) {
    *os << c.nome;
}

class LinkPlantado : public EnvioDeEmail, public ::testing::WithParamInterface<CasoLink> {};

// A victim folder holding one picture is linked at c.link, with the folder c.pasta given mode
// c.modo and, when dono is set, a different owner.
TEST_P(LinkPlantado, NeverWritesOrDeletesThroughIt) {
    const CasoLink& c = GetParam();
    const QString vitima = tmp.filePath(QStringLiteral("vitima"));
    ASSERT_TRUE(QDir().mkpath(vitima));
    touch(vitima + QStringLiteral("/ferias.jpg"));
    const QString pasta = tmp.filePath(QLatin1String(c.pasta));
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), c.modo), 0);
    ASSERT_TRUE(QFile::link(vitima, tmp.filePath(QLatin1String(c.link))));
    if (c.dono != 0) {
        ASSERT_EQ(::lchown(QFile::encodeName(pasta).constData(), c.dono, c.dono), 0);
    }

    Mail m = mail(tmp.filePath(QLatin1String(c.base)));
    abre(m.get())->tbMail->trigger();

    // On refusal the victim keeps its picture and gets no subfolder, one dialog names the link's
    // path, and the library is never called.
    if (c.recusa) {
        EXPECT_EQ(files(vitima), QStringList{"ferias.jpg"});
        EXPECT_TRUE(QDir(vitima).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(dialogs.shown()[0].text.contains(tmp.filePath(QLatin1String(c.link))))
            << dialogs.shown()[0].text.toStdString();
        EXPECT_TRUE(log.calls().isEmpty());
    } else {
        EXPECT_EQ(files(vitima + QStringLiteral("/LC")), QStringList({"0001.jpg", "0002.jpg"}));
        EXPECT_EQ(files(vitima), QStringList{"ferias.jpg"});
        EXPECT_TRUE(dialogs.shown().isEmpty());
        ASSERT_EQ(log.calls().size(), 1);
    }
}

// Mode 01777 is world-writable with the sticky bit, 0777 a shared folder, 0755 with owner 4321
// another user's folder, and the last case the user's own folder.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinkPlantado,
    ::testing::Values(CasoLink{"mail folder a link in a world-writable folder", "tmp/kovrel-email",
                               "tmp/kovrel-email", "tmp", 01777, 0, true},
                      CasoLink{"document folder a link in a shared mail folder", "tmp/email",
                               "tmp/email/LC", "tmp/email", 0777, 0, true},
                      CasoLink{"document folder a link in another user's folder", "outro/email",
                               "outro/email/LC", "outro/email", 0755, 4321, true},
                      CasoLink{"the user's own link in his own folder", "casa/email", "casa/email",
                               "casa", 0755, 0, false}));

// An empty base gives one error box naming DIRETORIOEMAIL, no library call, and an unchanged
// working directory.
TEST_F(EnvioDeEmail, AnEmptyMailFolderIsRefusedWithAMessageAndNothingIsSent) {
    Mail m = mail(QString());
    const QString antes = QDir::currentPath();
    abre(m.get())->tbMail->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].type, kovrel::ui::MsgDlgType::Error);
    EXPECT_TRUE(dialogs.shown()[0].text.contains("DIRETORIOEMAIL"));
    EXPECT_TRUE(log.calls().isEmpty());
    EXPECT_EQ(QDir::currentPath(), antes);
}

// With no mail object, pressing the button shows no message and makes no call.
TEST_F(EnvioDeEmail, WithoutAMailObjectTheButtonDoesNothing) {
    abre(nullptr)->tbMail->trigger();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(log.calls().isEmpty());
}

// The library's failures, after the pages were written.
struct CasoFalha {
    const char* nome;
    const char* biblioteca;
    const char* excecao; // the double raises this; null: it does not
    const char* texto;
    int chamadas;
};

void PrintTo(const CasoFalha& c, std::ostream* os) {
    *os << c.nome;
}

class FalhaDaBiblioteca : public EnvioDeEmail, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(FalhaDaBiblioteca, IsShownUnderGeral) {
    const CasoFalha& c = GetParam();
    // Makes the recorded library call throw with the case's text.
    if (c.excecao)
        log.raiseInDoubles(QString::fromUtf8(c.excecao));
    Mail m = mail(base);
    abre(m.get());
    const QString pasta = TQRStandardPreview::PastaImagens(*m);

    // Called directly with the library path; the message reads "Exceção <class> gerou o erro :
    // <text>. No evento CarregaMail em TMailFenk", and only the raising case reaches a call.
    CarregaMailPela(QString::fromLatin1(c.biblioteca), *m, &empresa, &usuario, pasta);

    ASSERT_EQ(dialogs.shown().size(), 1);
    const ScriptedDialogs::Shown& box = dialogs.shown()[0];
    EXPECT_EQ(box.caption, "FenkWin");
    EXPECT_EQ(box.type, kovrel::ui::MsgDlgType::Error);
    EXPECT_EQ(box.text.toStdString(), c.texto);
    EXPECT_EQ(log.calls().size(), c.chamadas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FalhaDaBiblioteca,
    ::testing::Values(
        CasoFalha{"semBiblioteca", "Lib\\Ausente.dll", nullptr,
                  "Impossível localizar a DLL 'Lib\\Ausente.dll'.", 0},
        CasoFalha{"semExport", "Lib\\NoExport.dll", nullptr,
                  "Exceção EExportAusente gerou o erro : A biblioteca Lib\\NoExport.dll não "
                  "tem a função EnviarEmail. No evento CarregaMail em TMailFenk",
                  0},
        CasoFalha{"excecao", "Lib\\Posvel.DLL", "Servidor SMTP recusou",
                  "Exceção EDoubleFailure gerou o erro : Servidor SMTP recusou. No evento "
                  "CarregaMail em TMailFenk",
                  1}),
    [](const auto& info) { return std::string(info.param.nome); });

// The pages are written before the library is called, so a raising library leaves them in place.
TEST_F(EnvioDeEmail, ALibraryRaisingLeavesTheWrittenPagesAndTheMessage) {
    log.raiseInDoubles(QStringLiteral("falhou"));
    Mail m = mail(base);
    abre(m.get())->tbMail->trigger();
    EXPECT_EQ(files(base + QStringLiteral("/LC")), QStringList({"0001.jpg", "0002.jpg"}));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("Exceção EDoubleFailure"));
}

// Both messages are looked up under "Geral" by their numbers.
class MensagensTraduzidas : public EstadoERP {
protected:
    ScriptedDialogs dialogs;
    DoublesLog log;
};

// Translations 104 and 105 under Geral replace both texts; in 105, @@1 takes the exception class
// and @@2 its message.
TEST_F(MensagensTraduzidas, AreLookedUpUnderGeral) {
    traducoes({{"Geral", "104", "PT-BR", "", "Biblioteca de e-mail ausente."},
               {"Geral", "105", "PT-BR", "", "Falha @@1: @@2"}});
    log.raiseInDoubles(QStringLiteral("sem rede"));
    Mail m = mail(QStringLiteral("/srv/mail"));
    CarregaMailPela(QStringLiteral("Lib\\Ausente.dll"), *m, nullptr, nullptr, QStringLiteral("/x"));
    // This call goes through CarregaMail and so reaches the raising double, which produces message
    // 105; the missing library above produced 104.
    CarregaMail(*m, nullptr, nullptr, QStringLiteral("/x"), 0);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, "Biblioteca de e-mail ausente.");
    EXPECT_EQ(dialogs.shown()[1].text, "Falha EDoubleFailure: sem rede");
}

} // namespace
