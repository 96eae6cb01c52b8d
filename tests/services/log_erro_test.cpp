#include "logerro.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kRegua(62, u'-');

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

void grava(const QString& formulario, const QString& mensagem) {
    GravaLogErro(formulario, QStringLiteral("btSalvar"), QStringLiteral("uOrdemCompra"),
                 QStringLiteral("EDBEngineError"), QStringLiteral("ORA-20105: sem contrapartida"),
                 mensagem);
}

// The ten lines of an entry, the date line checked apart.
QStringList entrada(const QString& formulario, const QString& mensagem) {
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
    EXPECT_TRUE(
        bytes.startsWith("RULO\r\nFenk - Sistema de Gest\xE3o Empresarial - V.6.0.0.0\r\n"));
    EXPECT_TRUE(bytes.contains("Tipo de Exce\xE7\xE3o......: EDBEngineError\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));

    const QStringList linhas = semData(log.linhas());
    EXPECT_EQ(linhas, cabecalho().mid(0, 3) +
                          entrada(QStringLiteral("fOrdemCompra"),
                                  QStringLiteral("A contrapartida contábil Fornecedor")) +
                          cabecalho().mid(3));
}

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
    DefinePastaLogErro(QDir(log.pasta.path()).filePath(QStringLiteral("falta/pasta")));
    try {
        grava(QStringLiteral("fX"), QStringLiteral("m"));
        FAIL() << "no error";
    } catch (const EErroLog& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EFCreateError"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("errorsys.log"))) << e.what();
    }
}

TEST(GravaLogErro, TheLogLiesInTheProgramsFolderUnlessRedirected) {
    DefinePastaLogErro({});
    EXPECT_EQ(
        ArquivoLogErro(),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("errorsys.log")));
}

} // namespace
