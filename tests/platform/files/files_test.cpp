// Saves of whole files: the checked write, the files the program uses,
// the kinds of files a save may replace.
#include "files/filekind.h"
#include "files/filesinuse.h"
#include "files/ioerror.h"
#include "files/safewrite.h"
#include "support/fulldisk.h"
#include "text/exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

namespace {

using namespace kovrel::files;
using kovrel::testing::fileBytes;
using kovrel::testing::folderEntries;

// Writes the old content directly with QFile; an ASSERT failure here ends only this helper, not
// the calling test.
void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every way of writing, on a disk that fills up at its first bytes or
// just short of its last: the old file stays byte for byte, nothing else
// is left in the folder, and the error gives the system's reason.
TEST(WriteWhole, AFullDiskKeepsTheOldFile) {
    // 3000 bytes, so the second limit of 2999 stops the write one byte short.
    const QByteArray novo(3000, 'n');
    const struct {
        const char* caso;
        // Each way takes the target path and writes novo through a different entry point.
        std::function<void(const QString&)> escreve;
    } casos[] = {
        {"bytes", [&](const QString& c) { writeWhole(c, novo); }},
        {"many small writes",
         [&](const QString& c) {
             // Three hundred writes of ten bytes each.
             writeWhole(c, [&](QIODevice& d) {
                 for (int i = 0; i < novo.size(); i += 10)
                     d.write(novo.mid(i, 10));
             });
         }},
        {"a writer that gives up",
         [&](const QString& c) {
             // A short write throws from inside the writer, and the save must still leave the old
             // file.
             writeWhole(c, [&](QIODevice& d) {
                 if (d.write(novo) != novo.size())
                     throw kovrel::EInOutError(QStringLiteral("desisto"));
             });
         }},
        {"by name",
         [&](const QString& c) {
             // The callback gets a temporary name; CheckedFile writes there but names the target
             // in its errors, and finish reports any failure.
             writeWholeByName(c, [&](const QString& temporario) {
                 CheckedFile f(temporario, c);
                 f.write(novo);
                 f.finish();
             });
         }},
    };
    for (const auto& c : casos) {
        // A limit of one byte fails at the first write; novo.size() - 1 fails on the last byte.
        for (const rlim_t limite : {rlim_t(1), rlim_t(novo.size() - 1)}) {
            SCOPED_TRACE(std::string(c.caso) + " " + std::to_string(limite));
            QTemporaryDir pasta;
            // A non-ASCII name checks that the path in the message and the folder listing survive
            // encoding.
            const QString alvo = pasta.filePath(QStringLiteral("relatório.txt"));
            grava(alvo, "antigo, com 26 caracteres");
            QString erro;
            {
                kovrel::testing::FullDisk cheio(limite);
                try {
                    c.escreve(alvo);
                } catch (const kovrel::EInOutError& e) {
                    erro = e.message();
                }
            }
            // The message names the target, never a temporary, and gives the reason for a size
            // exceeded.
            EXPECT_EQ(erro, QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo "
                                           "excede o tamanho permitido.")
                                .arg(alvo));
            EXPECT_EQ(fileBytes(alvo), "antigo, com 26 caracteres");
            // The target is the only entry: no temporary file is left after the failure.
            EXPECT_EQ(folderEntries(pasta.path()), QStringList{"relatório.txt"});
        }
    }
}

// A real full device: every write to it fails with ENOSPC.
TEST(CheckedFile, AWriteToAFullDeviceFailsWithItsReason) {
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    // Writes go to the full device while errors name the second path.
    CheckedFile f(QStringLiteral("/dev/full"), QStringLiteral("/srv/dados.txt"));
    // write returns -1 and keeps the errno in failure(); finish then throws with that reason in
    // words.
    EXPECT_EQ(f.write("x"), -1);
    EXPECT_EQ(f.failure(), ENOSPC);
    try {
        f.finish();
        FAIL() << "no error";
    } catch (const kovrel::EInOutError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não foi possível gravar o arquivo \"/srv/dados.txt\": "
                                 "não há espaço livre no disco."));
    }
}

TEST(WriteWhole, ReplacesTheFileKeepingItsModeAndWritesThroughALink) {
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("a.txt"));
    const QString atalho = pasta.filePath(QStringLiteral("atalho.txt"));
    grava(alvo, "antigo");
    // Owner read and write only, so a kept mode can be told apart from a default one.
    ASSERT_TRUE(QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner));
    const QFile::Permissions modo = QFile::permissions(alvo);
    ASSERT_TRUE(QFile::link(alvo, atalho));
    // Through the link the target's content is replaced; the link stays a link and the target
    // keeps its mode.
    writeWhole(atalho, QByteArray("novo"));
    EXPECT_EQ(fileBytes(alvo), "novo");
    EXPECT_TRUE(QFileInfo(atalho).isSymLink());
    EXPECT_EQ(QFile::permissions(alvo), modo);

    WriteOptions trocaLink;
    trocaLink.replaceLink = true;
    // With replaceLink the link itself becomes a regular file holding the new bytes, and the
    // target is untouched.
    writeWhole(atalho, QByteArray("só o link"), trocaLink);
    EXPECT_FALSE(QFileInfo(atalho).isSymLink());
    EXPECT_EQ(fileBytes(alvo), "novo");
}

// The open database under every name a user may reach it by, its journal
// by name before it exists, and the program's own libraries.
TEST(FilesInUse, RefusesTheFileByAnyName) {
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("demo.db"));
    // The header contains a NUL byte, hence the explicit length of 16.
    grava(banco, QByteArray("SQLite format 3\0", 16));
    ASSERT_TRUE(QFile::link(banco, pasta.filePath(QStringLiteral("atalho.db"))));
    // A hard link gives the same file a name unrelated to the first; QFile only makes symbolic
    // links, so the system call is used.
    ASSERT_EQ(::link(QFile::encodeName(banco).constData(),
                     QFile::encodeName(pasta.filePath(QStringLiteral("outro.nome"))).constData()),
              0);
    // sub lets "sub/../demo.db" resolve to the database while "sub/demo.db" stays a different,
    // absent file.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("sub")));

    Dl_info info{};
    // dladdr names the shared object holding qVersion, a library the running program has loaded.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &info), 0);
    const QString biblioteca = QFile::decodeName(info.dli_fname);

    // The database counts as in use only while aberto lives.
    const InUse aberto(banco, Use::Database);
    const struct {
        QString alvo;
        const char* motivo; // null: may be written
    } casos[] = {
        {banco, "o banco de dados aberto"},
        {pasta.filePath(QStringLiteral("atalho.db")), "o banco de dados aberto"},
        {pasta.filePath(QStringLiteral("outro.nome")), "o banco de dados aberto"},
        {pasta.filePath(QStringLiteral("sub/../demo.db")), "o banco de dados aberto"},
        {pasta.filePath(QStringLiteral("demo.db-journal")), "o banco de dados aberto"},
        {biblioteca, "parte do programa em execução"},
        {QStringLiteral("/proc/self/exe"), "parte do programa em execução"},
        {pasta.filePath(QStringLiteral("demo2.db")), nullptr},
        {pasta.filePath(QStringLiteral("sub/demo.db")), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.alvo.toStdString());
        // Empty when writing is allowed, otherwise a text that includes the reason.
        const QString recusa = refusalToWrite(c.alvo);
        if (!c.motivo) {
            EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
            continue;
        }
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.motivo))) << recusa.toStdString();
        // writeWhole refuses the same targets.
        EXPECT_THROW(writeWhole(c.alvo, QByteArray("x")), kovrel::EInOutError);
    }
    // None of the refused writes changed the database.
    EXPECT_EQ(fileBytes(banco), QByteArray("SQLite format 3\0", 16));
}

TEST(FilesInUse, AClosedDatabaseMayBeReplaced) {
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("demo.db"));
    grava(banco, "x");
    { const InUse aberto(banco, Use::Database); }
    EXPECT_TRUE(refusalToWrite(banco).isEmpty());
}

TEST(FileKinds, TheFirstBytesTellWhatAFileHolds) {
    const struct {
        QByteArray bytes;
        FileKind kind;
    } casos[] = {
        {"", FileKind::None},
        {QByteArray("SQLite format 3\0", 16) + "resto", FileKind::SQLite},
        {"%PDF-1.4", FileKind::Pdf},
        {"{\\rtf1\\ansi", FileKind::Rtf},
        {"<CHECKSUM>\r\n123\r\n", FileKind::QueryDefinition},
        {"KVPG\0\0\0\1", FileKind::PageFile},
        {"\xFF\xD8\xFF\xE0", FileKind::Jpeg},
        {"GIF89a", FileKind::Gif},
        {"BM" + QByteArray(20, '\0'), FileKind::Bmp},
        {"\xD7\xCD\xC6\x9A\0\0", FileKind::Wmf},
        {"PK\x03\x04", FileKind::Zip},
        {"\x7F"
         "ELF\2\1",
         FileKind::Executable},
        {"Nome;Valor\r\nAna;1,50\r\n", FileKind::Text},
        {"Jos\xe9 A\xe7\xe3o\tx", FileKind::Text},
        {QByteArray("\x01\x02\x00\x05", 4), FileKind::Other},
    };
    // kindOfContent looks only at the leading bytes: empty content is None, text with accented
    // bytes or tabs is still Text, and control bytes with a NUL that match no kind are Other.
    for (const auto& c : casos)
        EXPECT_EQ(kindOfContent(c.bytes), c.kind) << c.bytes.toHex().toStdString();
}

TEST(FileKinds, OnlyAnotherKindIsQuestioned) {
    QTemporaryDir pasta;
    const QString a = pasta.filePath(QStringLiteral("a.db"));
    // No question when nothing exists at the path.
    EXPECT_TRUE(replaceQuestion(a, FileKind::Paradox).isEmpty()); // nothing there
    grava(a, QByteArray("SQLite format 3\0", 16));
    // An existing file of another kind yields a question naming both kinds, with \r between its
    // two lines.
    EXPECT_EQ(replaceQuestion(a, FileKind::Paradox),
              QStringLiteral("O arquivo \"%1\" já existe e é um banco de dados SQLite, não uma "
                             "tabela Paradox.\rDeseja substituí-lo?")
                  .arg(a));
    // Same kind on disk and asked for: no question.
    EXPECT_TRUE(replaceQuestion(a, FileKind::SQLite).isEmpty());
    grava(a, "texto");
    // A text file asked for as Text: no question.
    EXPECT_TRUE(replaceQuestion(a, FileKind::Text).isEmpty());
}

TEST(IoErrors, TheSystemsReasonsInPortuguese) {
    // The phrases carry no final period; the full message in the device test adds it after the
    // reason.
    EXPECT_EQ(ioErrorText(ENOSPC), QStringLiteral("não há espaço livre no disco"));
    EXPECT_EQ(ioErrorText(EACCES), QStringLiteral("permissão negada"));
    EXPECT_EQ(ioErrorText(EROFS), QStringLiteral("o disco é somente leitura"));
    EXPECT_EQ(ioErrorText(EDQUOT), QStringLiteral("a cota de disco do usuário se esgotou"));
}

} // namespace
