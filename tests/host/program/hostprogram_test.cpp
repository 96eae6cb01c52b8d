/*
 * Runs the built host program as a child process and checks its exit status, stdout and stderr,
 * and what it handed a recording module placed beside it as libkovrel.so. runHost starts each run
 * with a private runtime folder plus environment changes. HostFolder gives each test its own copy
 * of the program with the platform library linked beside it and, optionally, the recording or real
 * module. fillErp and FixtureDb write the ERP databases the host is pointed at, and a DoublesLog
 * created before a run returns the calls the module recorded. Failures must be one "kovrel-host: "
 * line on stderr, and refused files must stay untouched.
 */
#include "db/connection.h"
#include "db/query.h"
#include "erpdb/database.h"
#include "erpdb/routines.h"
#include "support/doubles_log.h"
#include "support/fixturedb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using kovrel::testing::DoublesLog;
using kovrel::testing::FixtureDb;

namespace {

// The build's binary folder, fixed at compile time. HostFolder copies the program and modules from
// it, and the one-argument runHost runs the program in place.
const QString kBin = QStringLiteral(KOVREL_BIN_DIR);
// Opens the management report at once, without the main window.
const QStringList kReport = {QStringLiteral("--relatorio-gerencial")};

struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Environment changes: a name with a value sets it, a name with a null
// value removes it.
using Environment = QList<std::pair<QString, QString>>;

Outcome runHost(const QString& program, const QStringList& arguments,
                const Environment& changes = {}) {
    // Qt warns on stderr when the session has no runtime folder.
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    for (const auto& [name, value] : changes) {
        if (value.isNull())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // After 60 seconds the child is killed and a failure recorded, but whatever output was read is
    // still returned, so the caller's checks also run.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "kovrel-host did not finish";
    }
    // exitCode is only meaningful after a normal exit, so a crash fails here even if the code
    // happens to match.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Used by the help case and the bad-argument cases, which run the program where it was built
// rather than a copy.
Outcome runHost(const QStringList& arguments) {
    return runHost(kBin + "/kovrel-host", arguments);
}

// The host's failures: exactly one line on stderr, nothing on stdout.
void expectOneLineFailure(const Outcome& o, int status, const QString& containing) {
    EXPECT_EQ(o.status, status);
    EXPECT_TRUE(o.out.isEmpty()) << o.out.toStdString();
    EXPECT_TRUE(o.err.startsWith("kovrel-host: ")) << o.err.toStdString();
    EXPECT_TRUE(o.err.endsWith('\n'));
    EXPECT_EQ(o.err.count('\n'), 1) << o.err.toStdString();
    EXPECT_TRUE(QString::fromLocal8Bit(o.err).contains(containing)) << o.err.toStdString();
}

// A folder holding a copy of the host program (it looks for its module
// beside itself), optionally with the recording module as libkovrel.so.
class HostFolder {
public:
    // The copy looks for libkovrel.so in its own folder. With withModule false the folder lacks
    // it, unless addRealModule is called later. The platform library is symlinked, not copied.
    explicit HostFolder(bool withModule) {
        copy(kBin + "/kovrel-host", "kovrel-host");
        // The copy finds the platform library beside it.
        QFile::link(kBin + "/libkovrel_platform.so", dir_.filePath("libkovrel_platform.so"));
        if (withModule)
            copy(kovrel::testing::doublesFolder() + "/Lib/RecordingModule.so", "libkovrel.so");
    }
    QString program() const { return dir_.filePath("kovrel-host"); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // The built module itself, for the main window's start.
    void addRealModule() { copy(kBin + "/libkovrel.so", "libkovrel.so"); }

private:
    void copy(const QString& from, const QString& to) {
        ASSERT_TRUE(QFile::copy(from, dir_.filePath(to))) << from.toStdString();
    }
    // Owns the folder; it and everything written into it are deleted with the HostFolder.
    QTemporaryDir dir_;
};

// Help is the one run that prints on stdout, with status 0 and nothing on stderr.
TEST(HostProgram, HelpGoesToStdoutAndSucceeds) {
    const Outcome o = runHost({"--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(o.out.startsWith("Usage: kovrel-host [options] [database]")) << o.out.toStdString();
    EXPECT_TRUE(o.err.isEmpty());
}

// One bad command line, with a substring of the message expected. PrintTo names each instance by
// its arguments in gtest's output.
struct BadArguments {
    QStringList arguments;
    const char* message;
};

void PrintTo(const BadArguments& c, std::ostream* os) {
    *os << c.arguments.join(u' ').toStdString();
}

class HostProgramBadArguments : public ::testing::TestWithParam<BadArguments> {};

// Status 2 marks a usage error, distinct from the status 1 that every runtime failure below
// expects.
TEST_P(HostProgramBadArguments, GiveOneLineAndUsageStatus) {
    expectOneLineFailure(runHost(GetParam().arguments), 2, QString::fromUtf8(GetParam().message));
}

// The last two rows show that "V" is accepted only as the second argument of the whole command
// line. Placed after options, or after "--" and a database, it is refused with "must come second".
// With "a.db V v", the extra "v" counts as another database.
INSTANTIATE_TEST_SUITE_P(
    Table, HostProgramBadArguments,
    ::testing::Values(BadArguments{{"--empresa", "x"}, "--empresa needs a whole number, not 'x'"},
                      BadArguments{{"--usuario=1.5"}, "--usuario needs a whole number"},
                      BadArguments{{"--usuario"}, "--usuario needs a value"},
                      BadArguments{{"--relatorio", "1"}, "unknown option '--relatorio'"},
                      BadArguments{{"a.db", "b.db"}, "only one database"},
                      BadArguments{{"a.db", "V", "v"}, "only one database"},
                      // The module reads "V" as the program's second argument.
                      BadArguments{{"--empresa", "1", "a.db", "V"}, "must come second"},
                      BadArguments{{"--", "a.db", "v"}, "must come second"}));

// Opening a missing path must not create an empty file there.
TEST(HostProgram, MissingDatabaseIsReportedAndNotCreated) {
    HostFolder folder(true);
    const QString path = folder.filePath("nao-existe.db");
    expectOneLineFailure(runHost(folder.program(), {path}), 1, path + ": database not found");
    EXPECT_FALSE(QFile::exists(path));
}

// 4096 'x' bytes are not a database. Only the status and the single line are checked here, and the
// module must not be called.
TEST(HostProgram, AFileThatIsNoDatabaseIsReported) {
    HostFolder folder(true);
    const QString path = folder.filePath("notas.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    DoublesLog log;
    const Outcome o = runHost(folder.program(), {path});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err.count('\n'), 1) << o.err.toStdString();
    EXPECT_TRUE(log.calls().isEmpty());
}

// The module is checked first: without it no demo.db is built.
TEST(HostProgram, MissingModuleIsReportedBeforeAnythingElse) {
    HostFolder folder(false);
    expectOneLineFailure(runHost(folder.program(), {}), 1,
                         "module not found: " + folder.filePath("libkovrel.so"));
    EXPECT_FALSE(QFile::exists(folder.filePath("demo.db")));
}

// The ERP database of the end-to-end cases: two companies, two users.
void fillErp(const QString& path) {
    FixtureDb db(path);
    db.rows("EMPRESA",
            {"CODEMPRESA", "RAZAOSOCIAL", "ESTADO", "ICMSPELASUBSTITUICAO", "CAMINHOLOGO",
             "LARGURALOGO", "ALTURALOGO", "ARQUIVOOBSOC"},
            {{3, "Ferragens Tupi Ltda", "SP", "Sim", "/srv/logo/tupi.bmp", 80, 50, "/srv/obs.rtf"},
             {5, "Construtora Não-Me-Toque S.A.", "RS", "Não", QVariant(), QVariant(), QVariant(),
              QVariant()}});
    db.rows("USUARIO", {"CODUSUARIO", "USERNAME", "CODNIVEL"}, {{4, "ana", 2}, {8, "joão", 5}});
}

struct Login {
    QStringList options;
    int codEmpresa;
    const char* razaoSocial;
    int codUsuario;
    const char* userName;
};

void PrintTo(const Login& c, std::ostream* os) {
    *os << "[" << c.options.join(u' ').toStdString() << "]";
}

class HostProgramLogin : public ::testing::TestWithParam<Login> {};

// The table's first row expects company 3 and user 4 without options. The second row expects both
// choices, given once as a separate value and once with "=".
TEST_P(HostProgramLogin, HandsTheModuleItsConnectionCompanyAndUser) {
    const Login& c = GetParam();
    HostFolder folder(true);
    const QString database = folder.filePath("erp.db");
    fillErp(database);
    DoublesLog log;

    const Outcome o = runHost(folder.program(), kReport + c.options + QStringList{database});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();

    const auto calls = log.calls();
    // kReport opens the report without the main window, so exactly one call must reach the module,
    // to ImprimeRelatorio.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].exportName, "ImprimeRelatorio");
    const QJsonObject args = calls[0].args;
    EXPECT_EQ(args["database"].toString(), database);
    EXPECT_TRUE(args["application"].toBool());
    EXPECT_EQ(args["empresa"]["CodEmpresa"].toInt(), c.codEmpresa);
    EXPECT_EQ(args["empresa"]["RazaoSocial"].toString(), QString::fromUtf8(c.razaoSocial));
    EXPECT_EQ(args["usuario"]["CodUsuario"].toInt(), c.codUsuario);
    EXPECT_EQ(args["usuario"]["UserName"].toString(), QString::fromUtf8(c.userName));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostProgramLogin,
    ::testing::Values(
        Login{{}, 3, "Ferragens Tupi Ltda", 4, "ana"},
        Login{{"--empresa", "5", "--usuario=8"}, 5, "Construtora Não-Me-Toque S.A.", 8, "joão"}));

// With only --usuario 8, the company is still 3. Its columns must pass through unchanged, and
// CodNivel 5 must come from user 8's row.
TEST(HostProgram, FillsEveryFieldTheModuleReads) {
    HostFolder folder(true);
    const QString database = folder.filePath("erp.db");
    fillErp(database);
    DoublesLog log;
    ASSERT_EQ(runHost(folder.program(), kReport + QStringList{"--usuario", "8", database}).status,
              0);

    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 1);
    const QJsonObject empresa = calls[0].args["empresa"].toObject();
    EXPECT_EQ(empresa["Estado"].toString(), "SP");
    EXPECT_EQ(empresa["IcmsPelaSubstituicao"].toString(), "Sim");
    EXPECT_EQ(empresa["CaminhoLogo"].toString(), "/srv/logo/tupi.bmp");
    EXPECT_EQ(empresa["ArquivoObsOC"].toString(), "/srv/obs.rtf");
    EXPECT_EQ(empresa["LarguraLogo"].toInt(), 80);
    EXPECT_EQ(empresa["AlturaLogo"].toInt(), 50);
    EXPECT_EQ(calls[0].args["usuario"]["CodNivel"].toInt(), 5);
}

// "V" (any case) right after the database, as the ERP's main program
// passes it for the ICMS tax substitution's steps: accepted, and the
// options after it still count.
TEST(HostProgram, AcceptsVAsTheSecondArgument) {
    HostFolder folder(true);
    const QString database = folder.filePath("erp.db");
    fillErp(database);
    // A new DoublesLog per spelling, so each round's calls hold only that run.
    for (const char* v : {"V", "v"}) {
        DoublesLog log;
        const Outcome o =
            runHost(folder.program(), {database, v, "--relatorio-gerencial", "--usuario", "8"});
        ASSERT_EQ(o.status, 0) << v << o.err.toStdString();
        const auto calls = log.calls();
        ASSERT_EQ(calls.size(), 1) << v;
        EXPECT_EQ(calls[0].args["usuario"]["CodUsuario"].toInt(), 8) << v;
    }
}

// The routines register themselves from static objects, which a linker
// may drop from an archive: the program's connection must carry them all.
TEST(HostProgram, ItsConnectionCarriesEveryErpRoutine) {
    HostFolder folder(true);
    const QString database = folder.filePath("erp.db");
    fillErp(database);
    DoublesLog log;
    ASSERT_EQ(runHost(folder.program(), kReport + QStringList{database}).status, 0);

    // A fresh Connection given installRoutines lists the routines present in this test binary. The
    // two asserts rule out a nearly empty reference list, which a host missing the same routines
    // would still match.
    kovrel::db::Connection reference;
    kovrel::erpdb::installRoutines(reference);
    QStringList expected = reference.routines().names();
    ASSERT_TRUE(expected.contains("F1_CONTA_CONTABIL"));
    ASSERT_TRUE(expected.contains("CORTESA_BUSCA_REALIZADO"));
    QStringList received;
    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 1);
    for (const QJsonValue& name : calls[0].args["routines"].toArray())
        received.append(name.toString());
    // Both lists are sorted and joined, so order does not matter and a mismatch prints both lists
    // whole.
    expected.sort();
    received.sort();
    EXPECT_EQ(received.join(' ').toStdString(), expected.join(' ').toStdString());
}

// With no database argument, demo.db is built in the program's folder and handed over with a
// company that has a name.
TEST(HostProgram, WithoutADatabaseBuildsTheDemoBesideTheProgram) {
    HostFolder folder(true);
    DoublesLog log;
    const Outcome o = runHost(folder.program(), kReport);
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].args["database"].toString(), folder.filePath("demo.db"));
    EXPECT_TRUE(QFile::exists(folder.filePath("demo.db")));
    EXPECT_FALSE(calls[0].args["empresa"]["RazaoSocial"].toString().isEmpty());
}

// Two first starts at once (a double click, two terminals): both build
// the demo, and both then write to the one demo.db left in place, never
// to a file the other's build replaced under it. Repeated, as the race
// does not show every time.
TEST(HostProgram, TwoFirstStartsAtOnceBothWriteToTheOneDemo) {
    // One runtime folder is shared by both hosts in every round. KOVREL_DOUBLE_WRITE gives each
    // host a distinct text. That text must end up in LOGACAO, and any write failure comes back as
    // writeError.
    QTemporaryDir runtime;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        HostFolder folder(true);
        DoublesLog log;
        QProcess hosts[2];
        for (int i = 0; i < 2; ++i) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("XDG_RUNTIME_DIR", runtime.path());
            environment.insert("KOVREL_DOUBLE_WRITE", QStringLiteral("host %1").arg(i));
            hosts[i].setProcessEnvironment(environment);
            hosts[i].start(folder.program(), kReport);
        }
        for (QProcess& p : hosts) {
            ASSERT_TRUE(p.waitForFinished(120000));
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        }
        const auto calls = log.calls();
        ASSERT_EQ(calls.size(), 2);
        for (const auto& call : calls)
            EXPECT_EQ(call.args["writeError"].toString(), QString())
                << call.args["writeError"].toString().toStdString();
        // No *.partial file, hidden or not, may remain. The demo must hold 3 companies and both
        // hosts' rows, sorted so start order does not matter: "host 0,host 1".
        const QString demo = folder.filePath("demo.db");
        EXPECT_EQ(QDir(QFileInfo(demo).path())
                      .entryList({"*.partial", ".*.partial"}, QDir::Files | QDir::Hidden),
                  QStringList());
        auto connection = kovrel::erpdb::openExistingDatabase(demo);
        kovrel::db::Query q(connection.get());
        // The query is in SQLite's own SQL (group_concat), so it is set to the Sqlite dialect.
        q.setDialect(kovrel::db::SqlDialect::Sqlite);
        q.setSql("select (select count(*) from EMPRESA), (select group_concat(ACAO, ',') from "
                 "(select ACAO from LOGACAO where ACAO like 'host %' order by ACAO))");
        q.open();
        EXPECT_EQ(q.field(0)->asInteger(), 3);
        EXPECT_EQ(q.field(1)->asString(), QStringLiteral("host 0,host 1"));
    }
}

// raiseInDoubles makes the recording module throw. The call is still recorded once, and the host
// ends with status 1 and the exception's text in its one line.
TEST(HostProgram, AnExceptionOutOfTheModuleEndsTheHostWithOneLine) {
    HostFolder folder(true);
    const QString database = folder.filePath("erp.db");
    fillErp(database);
    DoublesLog log;
    log.raiseInDoubles("falha no módulo");
    expectOneLineFailure(runHost(folder.program(), kReport + QStringList{database}), 1,
                         "falha no módulo");
    EXPECT_EQ(log.calls().size(), 1);
}

// An unknown company or user is reported before the module is called. The line names the database,
// the table and the code looked up.
TEST(HostProgram, UnknownCompanyOrUserIsReported) {
    HostFolder folder(true);
    const QString database = folder.filePath("erp.db");
    fillErp(database);
    DoublesLog log;
    expectOneLineFailure(runHost(folder.program(), {"--empresa", "99", database}), 1,
                         database + ": no row in EMPRESA with CODEMPRESA = 99");
    expectOneLineFailure(runHost(folder.program(), {"--usuario", "1", database}), 1,
                         database + ": no row in USUARIO with CODUSUARIO = 1");
    EXPECT_TRUE(log.calls().isEmpty());
}

// A database the host did not build is never written to: each of these
// is refused with one line naming the file, and stays as it was.
struct NotADatabase {
    const char* name;
    QByteArray content; // null: a directory
    const char* problem;
};

void PrintTo(const NotADatabase& c, std::ostream* os) {
    *os << c.name;
}

// A valid SQLite file with a table of its own and none of the ERP's.
QByteArray foreignSqliteFile(const QString& path) {
    {
        kovrel::db::Connection other(path);
        other.executeScript(QStringLiteral("create table notas (texto text);"));
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class HostProgramRefusesDatabase : public ::testing::TestWithParam<NotADatabase> {};

TEST_P(HostProgramRefusesDatabase, NamesTheFileAndLeavesItUnchanged) {
    const NotADatabase& c = GetParam();
    HostFolder folder(true);
    const QString path = folder.filePath(QLatin1String(c.name));
    QByteArray before = c.content;
    // Builds the refused path in one of three ways: an empty directory, a foreign SQLite file, or
    // a plain file with the given bytes.
    if (c.content.isNull()) {
        ASSERT_TRUE(QDir().mkdir(path));
    } else if (c.content == "sqlite") {
        before = foreignSqliteFile(path);
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
    }
    DoublesLog log;
    expectOneLineFailure(runHost(folder.program(), {path}), 1,
                         path + ": " + QString::fromUtf8(c.problem));
    EXPECT_TRUE(log.calls().isEmpty());
    // A directory must stay empty, and a file must keep exactly the bytes it had before the run.
    if (c.content.isNull()) {
        EXPECT_TRUE(QDir(path).isEmpty());
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostProgramRefusesDatabase,
    ::testing::Values(NotADatabase{"vazio.db", QByteArray(""), "is an empty file, not a database"},
                      NotADatabase{"notas.txt", QByteArray("Contas a pagar\n"),
                                   "is not an SQLite database"},
                      NotADatabase{"pasta.db", QByteArray(), "is a directory, not a database"},
                      NotADatabase{"outro.db", QByteArray("sqlite"), "not an ERP database"}));

// An empty demo.db is refused, not rebuilt over: its size must still be 0 afterwards.
TEST(HostProgram, AnEmptyDemoDatabaseIsRefusedNotRebuilt) {
    HostFolder folder(true);
    const QString demo = folder.filePath("demo.db");
    QFile file(demo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    expectOneLineFailure(runHost(folder.program(), {}), 1,
                         demo + ": is an empty file, not a database");
    EXPECT_EQ(QFileInfo(demo).size(), 0);
}

// Without a display QApplication would abort with several lines.
struct NoDisplay {
    Environment environment;
    const char* message;
};

void PrintTo(const NoDisplay& c, std::ostream* os) {
    for (const auto& [name, value] : c.environment)
        *os << name.toStdString() << "=" << (value.isNull() ? "(unset)" : value.toStdString())
            << " ";
}

class HostProgramWithoutDisplay : public ::testing::TestWithParam<NoDisplay> {};

// The display check must come before the demo is built and before any module call.
TEST_P(HostProgramWithoutDisplay, SaysSoInOneLine) {
    HostFolder folder(true);
    Environment environment = {{"DISPLAY", QString()}, {"WAYLAND_DISPLAY", QString()}};
    environment += GetParam().environment;
    DoublesLog log;
    expectOneLineFailure(runHost(folder.program(), {}, environment), 1,
                         QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(log.calls().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath("demo.db")));
}

// The first three rows have no display variable at all and must name the platform requested. The
// others name a display that is absent, or a platform with no plugin, and must say the display
// cannot start. An unset QT_QPA_PLATFORM is reported as "default platform".
INSTANTIATE_TEST_SUITE_P(
    Table, HostProgramWithoutDisplay,
    ::testing::Values(NoDisplay{{{"QT_QPA_PLATFORM", QString()}},
                                "no display: DISPLAY and WAYLAND_DISPLAY are not set"},
                      NoDisplay{{{"QT_QPA_PLATFORM", "xcb"}}, "no display for QT_QPA_PLATFORM=xcb"},
                      NoDisplay{{{"QT_QPA_PLATFORM", "wayland;xcb"}},
                                "no display for QT_QPA_PLATFORM=wayland;xcb"},
                      // A display named but not there, and a platform Qt
                      // has no plugin for: Qt itself would abort.
                      NoDisplay{{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":231"}},
                                "the display cannot start (QT_QPA_PLATFORM=xcb)"},
                      NoDisplay{{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "kovrel-nao"}},
                                "the display cannot start (QT_QPA_PLATFORM=wayland)"},
                      NoDisplay{{{"QT_QPA_PLATFORM", QString()}, {"WAYLAND_DISPLAY", "kovrel-nao"}},
                                "the display cannot start (default platform)"},
                      // The Wayland client library's own complaint is
                      // folded into the one line too.
                      NoDisplay{{{"QT_QPA_PLATFORM", "wayland"},
                                 {"WAYLAND_DISPLAY", "kovrel-nao"},
                                 {"XDG_RUNTIME_DIR", QString()}},
                                "the display cannot start (QT_QPA_PLATFORM=wayland)"},
                      NoDisplay{{{"QT_QPA_PLATFORM", QString()},
                                 {"WAYLAND_DISPLAY", "kovrel-nao"},
                                 {"XDG_RUNTIME_DIR", QString()}},
                                "the display cannot start (default platform)"},
                      NoDisplay{{{"QT_QPA_PLATFORM", "nao-existe"}},
                                "the display cannot start (QT_QPA_PLATFORM=nao-existe)"}));

// Qt's Wayland plugin is installed: a Wayland session can start the host.
TEST(HostProgram, QtCarriesItsWaylandPlugin) {
    // Lists Qt's own platforms plugin folder, not the host's.
    const QStringList plugins =
        QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms").entryList();
    EXPECT_TRUE(plugins.contains("libqwayland-generic.so")) << plugins.join(' ').toStdString();
}

// Without kReport the host takes the main-window path, which asks the module for more than the
// recording module offers. The line names the loaded module file.
TEST(HostProgram, AModuleWithoutTheMainProgramsOperationsIsReported) {
    // The recording module has only the export: the main window needs more.
    HostFolder folder(true);
    const QString database = folder.filePath("erp.db");
    fillErp(database);
    expectOneLineFailure(runHost(folder.program(), {database}), 1,
                         folder.filePath("libkovrel.so") +
                             ": the loaded module offers no set-up of the ERP-wide state");
}

// An ERP database that lacks a table the main window reads: the line
// names the database.
TEST(HostProgram, AMainWindowThatCannotStartNamesTheDatabase) {
    // The real module starts the main window. With CONFIGURACAOMENU dropped, the single line must
    // carry the database path followed by SQLite's own message.
    HostFolder folder(false);
    folder.addRealModule();
    const QString database = folder.filePath("erp.db");
    fillErp(database);
    {
        kovrel::db::Connection c(database);
        c.executeScript(QStringLiteral("drop table CONFIGURACAOMENU;"));
    }
    expectOneLineFailure(runHost(folder.program(), {database}), 1,
                         database + ": no such table: CONFIGURACAOMENU");
}

// A demo database left without a company tells how to get a new one.
TEST(HostProgram, ADemoWithoutCompaniesSaysHowToRebuildIt) {
    // The temporary FixtureDb is destroyed at the end of its statement, so the companyless demo.db
    // is closed before the host opens it.
    HostFolder folder(true);
    const QString demo = folder.filePath("demo.db");
    FixtureDb{demo};
    expectOneLineFailure(runHost(folder.program(), {}), 1,
                         demo + ": the database has no row in EMPRESA (delete it to have the demo "
                                "built again)");
}

} // namespace
