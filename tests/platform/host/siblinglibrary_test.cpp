/*
 * Tests loading helper libraries named in the host's Windows style from beside the running
 * program. Names are turned into paths under the program's folder, Lib\X.dll becoming Lib/X.so,
 * and any name that points outside that folder is refused. A SiblingLibrary loads one such path,
 * looks up exports by name and reports whether the library itself or only the export was missing.
 * The handle unloads on destruction unless keepLoaded was called, and a move hands the loaded
 * library over. Calls go to test doubles that record their arguments in a DoublesLog, which the
 * tests read back.
 */
#include "host/exports.h"
#include "host/hosttext.h"
#include "host/siblinglibrary.h"
#include "support/doubles_log.h"
#include "text/exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <ostream>

using namespace kovrel::host;
using kovrel::testing::DoublesLog;

namespace {

QString binFolder() {
    // canonicalPath resolves symbolic links, so the comparison does not fail when the folder is
    // reached through one.
    return QDir(QStringLiteral(KOVREL_BIN_DIR)).canonicalPath();
}

// A library without the export, from the test tree's folder of doubles.
QString noExport() {
    return kovrel::testing::doublesFolder() + "/Lib/NoExport.so";
}

bool isMapped(const QString& path) {
    // With RTLD_NOLOAD, dlopen returns a handle only if the library is already mapped, and it then
    // adds a reference, so the handle is closed at once to leave the count as it was.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

TEST(SiblingLibrary, ProgramFolderIsTheRunningProgramsFolder) {
    EXPECT_EQ(programFolder(), binFolder());
}

struct PathCase {
    const char* name;
    const char* expected; // relative to the program folder; null = refused
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

class SiblingLibraryPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SiblingLibraryPath, ResolvesBesideTheProgram) {
    const PathCase& c = GetParam();
    const QString path = siblingLibraryPath(QString::fromUtf8(c.name));
    if (!c.expected)
        EXPECT_TRUE(path.isEmpty()) << path.toStdString();
    else
        EXPECT_EQ(path, binFolder() + u'/' + QString::fromUtf8(c.expected));
}

// Both separators and any case of the .dll extension are accepted, and a doubled separator
// collapses; drive letters, a leading separator, absolute paths, a .. that climbs out of the
// folder and the empty name all give an empty path.
INSTANTIATE_TEST_SUITE_P(Names, SiblingLibraryPath,
                         ::testing::Values(PathCase{"Lib\\Posvel.DLL", "Lib/Posvel.so"},
                                           PathCase{"Lib\\Dexlo.dll", "Lib/Dexlo.so"},
                                           PathCase{"Lib/Marduc.Dll", "Lib/Marduc.so"},
                                           PathCase{"Lib\\\\Quelto.dll", "Lib/Quelto.so"},
                                           PathCase{"C:\\Lib\\Posvel.dll", nullptr},
                                           PathCase{"\\Lib\\Posvel.dll", nullptr},
                                           PathCase{"/usr/lib/Posvel.dll", nullptr},
                                           PathCase{"Lib\\..\\..\\Posvel.dll", nullptr},
                                           PathCase{"", nullptr}));

TEST(SiblingLibrary, CallsTheRecordingDoubleWithTheArgumentsInOrder) {
    DoublesLog log;
    HostText razao(QStringLiteral("Construtora São João Ltda"));
    HostText nome(QStringLiteral("joão"));
    // Value-initialised, so every field not set below is zero or null.
    TEmpresa empresa{};
    empresa.CodEmpresa = 7;
    // The HostText owners keep both texts alive, so the pointers stored in the records stay valid
    // through the call.
    empresa.RazaoSocial = razao.get();
    TUsuario usuario{};
    usuario.CodUsuario = 12;
    usuario.UserName = nome.get();

    SiblingLibrary library(QString::fromLatin1(kPosvelLibrary));
    ASSERT_TRUE(library.isLoaded()) << library.errorString().toStdString();
    auto* enviar = library.function<EnviarEmailProc>(kEnviarEmail);
    ASSERT_NE(enviar, nullptr) << library.errorString().toStdString();
    // The empty last argument must be recorded as an empty string, not as null, as the last two
    // checks require.
    enviar(&empresa, &usuario, "/srv/mail/LC", "compras@exemplo.com.br", "");

    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].library, "Posvel");
    EXPECT_EQ(calls[0].exportName, "EnviarEmail");
    const QJsonObject args = calls[0].args;
    EXPECT_EQ(args["empresa"]["CodEmpresa"].toInt(), 7);
    EXPECT_EQ(args["empresa"]["RazaoSocial"].toString(), "Construtora São João Ltda");
    EXPECT_EQ(args["usuario"]["CodUsuario"].toInt(), 12);
    EXPECT_EQ(args["usuario"]["UserName"].toString(), "joão");
    EXPECT_EQ(args["pasta"].toString(), "/srv/mail/LC");
    EXPECT_EQ(args["emailDestino"].toString(), "compras@exemplo.com.br");
    EXPECT_TRUE(args["infoExtra"].isString());
    EXPECT_EQ(args["infoExtra"].toString(), "");
}

TEST(SiblingLibrary, ADoubleAskedToFailRaisesItsOwnExceptionAfterRecording) {
    DoublesLog log;
    // raiseInDoubles makes the next call in a double record itself and then throw a
    // kovrel::Exception carrying this message.
    log.raiseInDoubles(QStringLiteral("Servidor de correio fora do ar"));
    TEmpresa empresa{};
    TUsuario usuario{};
    {
        SiblingLibrary library(QString::fromLatin1(kPosvelLibrary));
        auto* enviar = library.function<EnviarEmailProc>(kEnviarEmail);
        ASSERT_NE(enviar, nullptr);
        try {
            enviar(&empresa, &usuario, "/srv/mail/LC", "", "");
            ADD_FAILURE() << "the double did not raise";
        } catch (const kovrel::Exception& e) {
            // Called before the handle goes at the end of the block, so the library stays mapped
            // after the exception has been handled.
            library.keepLoaded();
            EXPECT_EQ(e.className(), "EDoubleFailure");
            EXPECT_EQ(e.message(), "Servidor de correio fora do ar");
        }
    }
    // The call still counts once even though it threw, since the double records before raising.
    EXPECT_EQ(log.calls().size(), 1);
}

TEST(SiblingLibrary, MissingLibraryIsReportedAndNothingIsLookedUp) {
    SiblingLibrary library(QStringLiteral("Lib\\Inexistente.dll"));
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.failure(), SiblingLibrary::Failure::LibraryMissing);
    // The message must carry the resolved path, so it shows where the program looked.
    EXPECT_TRUE(library.errorString().contains(binFolder() + "/Lib/Inexistente.so"))
        << library.errorString().toStdString();
    // With no library loaded, the lookup returns null and leaves the failure as LibraryMissing
    // instead of turning it into ExportMissing.
    EXPECT_EQ(library.function<EnviarEmailProc>(kEnviarEmail), nullptr);
    EXPECT_EQ(library.failure(), SiblingLibrary::Failure::LibraryMissing);
}

TEST(SiblingLibrary, MissingExportIsReportedApartFromAMissingLibrary) {
    // Held for the whole test; loading Lib\NoExport.dll below depends on it.
    const kovrel::testing::SiblingFolder doubles(kovrel::testing::doublesFolder());
    SiblingLibrary library(QStringLiteral("Lib\\NoExport.dll"));
    ASSERT_TRUE(library.isLoaded()) << library.errorString().toStdString();
    EXPECT_EQ(library.function<EnviarEmailProc>(kEnviarEmail), nullptr);
    EXPECT_EQ(library.failure(), SiblingLibrary::Failure::ExportMissing);
    EXPECT_TRUE(library.errorString().contains("EnviarEmail"));
}

TEST(SiblingLibrary, IsReleasedWhenTheHandleGoesUnlessKept) {
    const kovrel::testing::SiblingFolder doubles(kovrel::testing::doublesFolder());
    QString path;
    {
        SiblingLibrary library(QStringLiteral("Lib\\NoExport.dll"));
        ASSERT_TRUE(library.isLoaded());
        path = library.path();
        EXPECT_TRUE(isMapped(path));
        // Moving the handle leaves the source unloaded but the library still mapped; only the
        // destruction of moved, at the end of the block, unmaps it.
        SiblingLibrary moved = std::move(library);
        EXPECT_FALSE(library.isLoaded());
        EXPECT_TRUE(isMapped(path));
    }
    EXPECT_FALSE(isMapped(path));
}

TEST(SiblingLibrary, AKeptLibraryStaysLoadedAfterItsHandleGoes) {
    // A copy of its own, so that no other test's handle is involved.
    QTemporaryDir dir;
    const QString path = dir.filePath("Mantida.so");
    // A file name used by no other test, so no other handle keeps this path mapped and the final
    // check sees only this library.
    ASSERT_TRUE(QFile::copy(noExport(), path));
    {
        // fromPath takes a full path instead of a name resolved beside the program.
        auto library = SiblingLibrary::fromPath(path);
        ASSERT_TRUE(library.isLoaded()) << library.errorString().toStdString();
        library.keepLoaded();
        library.unload(); // also when released explicitly
    }
    // Checked after the handle is gone; the temporary folder still exists until the test ends.
    EXPECT_TRUE(isMapped(path));
}

TEST(SiblingLibrary, NeverLoadsFromTheCurrentDirectory) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Lib"));
    ASSERT_TRUE(QFile::copy(noExport(), dir.filePath("Lib/Plantada.so")));
    const QString previous = QDir::currentPath();
    // The working directory is changed only around the constructor and restored before any check,
    // so a failing expectation leaves the rest of the run in its usual folder.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    SiblingLibrary library(QStringLiteral("Lib\\Plantada.dll"));
    QDir::setCurrent(previous);
    // The copy planted in the working directory is ignored; the name resolves only beside the
    // program, where no such file exists.
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.failure(), SiblingLibrary::Failure::LibraryMissing);
}

} // namespace
