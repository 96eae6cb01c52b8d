/*
 * Checks GravaLogErro, which writes error entries to errorsys.log in Windows-1252 with CR LF line
 * ends. Each new entry goes in after the first three lines of the file, so the newest stands first
 * and the older lines follow; empty or short files are filled out with the standard header.
 * LogErroTemporario redirects the log to a temporary folder for each test; the helpers here build
 * the expected header and entry lines and mask the changing date line. A failed write raises
 * EErroLog.
 */
#include "logerro.h"

#include "files/filesinuse.h"
#include "files/ioerror.h"
#include "support/fulldisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Sixty-two dashes: the ruler under the title that also closes each entry.
const QString kRegua(62, u'-');

// Eight lines: name, title, ruler and five blank lines; in a new log the first three stand above
// the entry and the five blanks below it.
QStringList cabecalho() {
    return {QStringLiteral("RULO"),
            QStringLiteral("Fenk - Sistema de Gestão Empresarial - V.6.0.0.0"),
            kRegua,
            {},
            {},
            {},
            {},
            {}};
}

// Only the form and the message vary; the control, unit, exception class and exception text are
// fixed and match the lines entrada expects.
void grava(const QString& formulario, const QString& mensagem) {
    GravaLogErro(formulario, QStringLiteral("btSalvar"), QStringLiteral("uOrdemCompra"),
                 QStringLiteral("EDBEngineError"), QStringLiteral("ORA-20105: sem contrapartida"),
                 mensagem);
}

// The ten lines of an entry, the date line checked apart.
QStringList entrada(const QString& formulario, const QString& mensagem) {
    // Ten lines, opening with a blank line and closing with the ruler and another blank, so
    // consecutive entries stack without extra separators.
    return {{},
            QStringLiteral("DATA/HORA"),
            QStringLiteral("Formulario ativo.....: ") + formulario,
            QStringLiteral("Controle ativo.......: btSalvar"),
            QStringLiteral("Unidade com o erro...: uOrdemCompra"),
            QStringLiteral("Tipo de Exceção......: EDBEngineError"),
            QStringLiteral("Mensagem da Exceção..: ORA-20105: sem contrapartida"),
            QStringLiteral("Mensagem do FENK.....: ") + mensagem,
            kRegua,
            {}};
}

// The date line's value is now: compared by its shape.
QStringList semData(QStringList linhas) {
    // The label is padded with twelve dots, followed by a dd/mm/yyyy date and an optional hh:mm:ss
    // time.
    static const QRegularExpression data(
        QStringLiteral("^DATA/HORA\\.{12}: \\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d:\\d\\d)?$"));
    for (QString& l : linhas)
        if (l.startsWith(QStringLiteral("DATA/HORA"))) {
            EXPECT_TRUE(data.match(l).hasMatch()) << l.toStdString();
            l = QStringLiteral("DATA/HORA");
        }
    return linhas;
}

TEST(GravaLogErro, ANewLogIsTheHeaderAndTheEntryInWindows1252WithCrLf) {
    LogErroTemporario log;
    grava(QStringLiteral("fOrdemCompra"), QStringLiteral("A contrapartida contábil Fornecedor"));

    const QByteArray bytes = log.bytes();
    // The bytes E3 and E7 are the Windows-1252 encodings of ã and ç, one byte each, so the file is
    // not UTF-8.
    EXPECT_TRUE(
        bytes.startsWith("RULO\r\nFenk - Sistema de Gest\xE3o Empresarial - V.6.0.0.0\r\n"));
    EXPECT_TRUE(bytes.contains("Tipo de Exce\xE7\xE3o......: EDBEngineError\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Every LF must be preceded by a CR and every CR followed by an LF, with no lone line end of
    // either kind.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));

    const QStringList linhas = semData(log.linhas());
    EXPECT_EQ(linhas, cabecalho().mid(0, 3) +
                          entrada(QStringLiteral("fOrdemCompra"),
                                  QStringLiteral("A contrapartida contábil Fornecedor")) +
                          cabecalho().mid(3));
}

// The second entry is inserted above the first, just below the three header lines.
TEST(GravaLogErro, TheNewestEntryStandsFirstBelowTheHeader) {
    LogErroTemporario log;
    grava(QStringLiteral("fPrimeiro"), QStringLiteral("um"));
    grava(QStringLiteral("fSegundo"), QStringLiteral("dois"));

    EXPECT_EQ(semData(log.linhas()),
              cabecalho().mid(0, 3) + entrada(QStringLiteral("fSegundo"), QStringLiteral("dois")) +
                  entrada(QStringLiteral("fPrimeiro"), QStringLiteral("um")) + cabecalho().mid(3));
}

TEST(GravaLogErro, KeepsWhatTheFileHeldAndRepairsOneCutShort) {
    struct Caso {
        const char* nome;
        QByteArray antes;
        QStringList depois; // the lines around the new entry: 3 above, the rest below
    };
    // A file with LF line ends is read line by line and rewritten keeping its own lines; empty and
    // one-line files receive the whole standard header; a two-line file keeps its second line,
    // read as Windows-1252 with í as byte ED, as the title and takes the ruler and blanks from the
    // standard header.
    const Caso casos[] = {
        {"LF line ends and lines of its own",
         "RULO\nTitulo\n---\nantiga 1\nantiga 2\n",
         {"RULO", "Titulo", "---", "antiga 1", "antiga 2"}},
        {"empty file", "", cabecalho()},
        {"one line", "RULO\r\n", cabecalho()},
        {"two lines, the last unended", "RULO\r\nOutro t\xEDtulo",
         QStringList{"RULO", QString::fromUtf8("Outro título")} + cabecalho().mid(2)},
    };
    for (const Caso& c : casos) {
        LogErroTemporario log;
        QFile f(log.arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.antes);
        f.close();

        grava(QStringLiteral("fX"), QStringLiteral("m"));
        EXPECT_EQ(semData(log.linhas()), c.depois.mid(0, 3) +
                                             entrada(QStringLiteral("fX"), QStringLiteral("m")) +
                                             c.depois.mid(3))
            << c.nome;
    }
}

TEST(GravaLogErro, ALogThatCannotBeWrittenRaisesAFileError) {
    LogErroTemporario log;
    // The folder does not exist, so creating the file fails with class EFCreateError and a message
    // naming errorsys.log.
    DefinePastaLogErro(QDir(log.pasta.path()).filePath(QStringLiteral("falta/pasta")));
    try {
        grava(QStringLiteral("fX"), QStringLiteral("m"));
        FAIL() << "no error";
    } catch (const EErroLog& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EFCreateError"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("errorsys.log"))) << e.what();
    }
}

// The disk is full when the tenth error comes: the entry is not written,
// the nine before it stay byte for byte, no temporary file is left, and
// the error says why.
TEST(GravaLogErro, AFullDiskKeepsTheEarlierEntries) {
    LogErroTemporario log;
    for (int i = 1; i <= 9; ++i)
        grava(QStringLiteral("f%1").arg(i), QStringLiteral("erro %1").arg(i));
    const QByteArray antes = log.bytes();
    QString erro;
    {
        // The size limit is the size of the nine-entry file, so the tenth write must exceed it and
        // fail with EFBIG.
        kovrel::testing::FullDisk cheio(rlim_t(antes.size()));
        try {
            grava(QStringLiteral("f10"), QStringLiteral("erro 10"));
        } catch (const EErroLog& e) {
            erro = e.message();
        }
    }
    EXPECT_EQ(erro, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                        .arg(log.arquivo(), kovrel::files::ioErrorText(EFBIG)));
    // The file keeps its nine entries byte for byte, and the folder holds nothing but
    // errorsys.log.
    EXPECT_EQ(log.bytes(), antes);
    EXPECT_EQ(kovrel::testing::folderEntries(log.pasta.path()), QStringList{"errorsys.log"});
}

// No save of a user's writes over the log, under its name or another.
TEST(GravaLogErro, SavesRefuseTheLog) {
    LogErroTemporario log;
    grava(QStringLiteral("fX"), QStringLiteral("m"));
    const QString outroNome = log.pasta.filePath(QStringLiteral("copia.txt"));
    // A link to the log must be refused like the log itself, so the refusal goes by the file
    // reached, not by the name; another file in the same folder gets an empty refusal.
    ASSERT_TRUE(QFile::link(log.arquivo(), outroNome));
    for (const QString& alvo : {log.arquivo(), outroNome})
        EXPECT_TRUE(kovrel::files::refusalToWrite(alvo).contains(
            QStringLiteral("é o registro de erros do programa")))
            << alvo.toStdString();
    EXPECT_TRUE(
        kovrel::files::refusalToWrite(log.pasta.filePath(QStringLiteral("outro.log"))).isEmpty());
}

TEST(GravaLogErro, TheLogLiesInTheProgramsFolderUnlessRedirected) {
    // An empty folder restores the default location, the folder of the running program.
    DefinePastaLogErro({});
    EXPECT_EQ(
        ArquivoLogErro(),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("errorsys.log")));
}

} // namespace
