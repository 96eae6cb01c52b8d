// The definition file's lines, bytes, checksum and safe replacement.
#include "query/file/arquivoconsulta.h"
#include "text/exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns "<ausente>" for a file that can't be opened, so a missing file never compares equal to
// an empty one.
QByteArray conteudoDe(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Quebra {
    const char* nome;
    QByteArray bytes;
    QStringList linhas;
};

// Lets gtest name each case by its nome instead of printing its bytes.
void PrintTo(const Quebra& c, std::ostream* os) {
    *os << c.nome;
}

class ArquivoConsultaLinhas : public ::testing::TestWithParam<Quebra> {};

// Reads until FimDoArquivo. CRLF, a bare LF and a lone CR each end a line, and an unterminated
// last line still counts. Bytes are decoded as Windows-1252, where 0x80 is the euro sign.
TEST_P(ArquivoConsultaLinhas, SplitsAsWritten) {
    TArquivoConsulta a;
    a.AbrirConteudo(GetParam().bytes);
    QStringList lidas;
    while (!a.FimDoArquivo())
        lidas << a.LerDoArquivo();
    EXPECT_EQ(lidas, GetParam().linhas);
    EXPECT_EQ(a.LerDoArquivo(), QString()); // past the end
}

INSTANTIATE_TEST_SUITE_P(Ends, ArquivoConsultaLinhas,
                         ::testing::Values(Quebra{"CrLf", "a\r\n\r\nb\r\n", {"a", "", "b"}},
                                           Quebra{"LfAndLoneCr", "a\nb\rc", {"a", "b", "c"}},
                                           Quebra{"Windows1252", "A\xe7\xe3o\x80\r\n", {"Ação€"}},
                                           Quebra{"Empty", "", {}}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(ArquivoConsulta, ChecksumIsTheByteSumOfLinesThreeOnInWindows1252) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("acentos.sql");
    TArquivoConsulta a;
    // The first written line is empty, so it becomes the blank third line after the two checksum
    // lines and adds nothing to the sum.
    a.AbrirArquivoEscrever(caminho);
    for (const char* linha : {"", "<ACESSO>", "0", "Título"})
        a.EscreverNoArquivo(QString::fromUtf8(linha));
    GerarChecksum(a);
    EXPECT_FALSE(QFile::exists(caminho)); // nothing on disk before the close
    a.FecharArquivo();
    // "<ACESSO>" 60+65+67+69+83+83+79+62 = 568; "0" 48;
    // "Título" 84+237+116+117+108+111 = 773 (í is 0xED); 568+48+773 = 1389.
    EXPECT_EQ(conteudoDe(caminho),
              QByteArray("<CHECKSUM>\r\n1389\r\n\r\n<ACESSO>\r\n0\r\nT\xedtulo\r\n"));
}

TEST(ArquivoConsulta, SumWrapsAroundAsA32BitInteger) {
    // 8,421,505 bytes of 255 add up to 2^31 + 127.
    const QList<QByteArray> linhas{QByteArray(8421505, '\xff')};
    // The true total, 2147483775, exceeds INT_MAX; less 2^32 it is -2147483521.
    EXPECT_EQ(SomaDosBytes(linhas), -2147483521);
}

TEST(ArquivoConsulta, CloseReplacesTheFileAndFailuresLeaveItAlone) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("c.sql");
    grava(caminho, "antigo\r\n");

    TArquivoConsulta a;
    a.AbrirArquivoEscrever(caminho);
    a.EscreverNoArquivo(QStringLiteral("novo"));
    // Writing alone changes nothing on disk; only FecharArquivo replaces the old bytes, and the
    // folder listing below shows no leftover temporary file.
    EXPECT_EQ(conteudoDe(caminho), "antigo\r\n");
    a.FecharArquivo();
    EXPECT_EQ(conteudoDe(caminho), "novo\r\n");
    EXPECT_NO_THROW(a.FecharArquivo()); // already closed
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"c.sql"});

    TArquivoConsulta semPasta;
    semPasta.AbrirArquivoEscrever(pasta.filePath("nao/existe.sql"));
    semPasta.EscreverNoArquivo(QStringLiteral("x"));
    // A missing folder surfaces only when the close tries to write, not at open or write.
    EXPECT_THROW(semPasta.FecharArquivo(), kovrel::EInOutError);

    TArquivoConsulta ausente;
    // Opening for reading throws at once when the file is absent.
    EXPECT_THROW(ausente.AbrirArquivoLer(pasta.filePath("ausente.sql")), kovrel::EInOutError);
}

TEST(ArquivoConsulta, FileNameIsWhatFollowsTheLastSeparator) {
    // Slash and backslash both count as separators, and a bare name comes back unchanged.
    EXPECT_EQ(NomeSemPasta(QStringLiteral("/home/ana/consultas/vendas.sql")), "vendas.sql");
    EXPECT_EQ(NomeSemPasta(QStringLiteral("C:\\consultas\\vendas.sql")), "vendas.sql");
    EXPECT_EQ(NomeSemPasta(QStringLiteral("vendas.sql")), "vendas.sql");
}

} // namespace
