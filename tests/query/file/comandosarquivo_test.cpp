// Checking, saving and opening definition files as the user does.
#include "files/ioerror.h"
#include "query/file/arquivoconsulta.h"
#include "query/file/comandosarquivo.h"
#include "query/file/exemploarquivo.h"
#include "query/support/consultafixture.h"
#include "support/fulldisk.h"
#include "text/cp1252.h"
#include "text/exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

namespace {

using kovrel::ui::MsgDlgType;
using Shown = kovrel::ui::ScriptedDialogs::Shown;

// Parent form name passed to every command; message texts are looked up under it, which
// numeraMensagens relies on.
const QString kPai = QStringLiteral("foRel");
const QString kSalvo = QStringLiteral("Arquivo salvo com sucesso.");
const QString kPergunta = QStringLiteral(
    "Este arquivo de consulta deve ser de acesso para todos os usuários do sistema?");

QByteArray conteudoDe(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The report designer's part of a save: a stand-in section.
void relatorio(TArquivoConsulta& a) {
    a.EscreverNoArquivo(QStringLiteral("<CABECALHORELATORIO>"));
    a.EscreverNoArquivo(QStringLiteral("Relatório de notas"));
}

// The owner code a file on disk carries and whether it passes the check
// for user Usuario.
int verifica(const QString& caminho, int usuario, int* dono = nullptr) {
    // Returns VerificaConteudo's code: 0 when the file passes for that user, and 22 or 23 on
    // refusal, as the cases below show. When dono is given, it receives the owner.
    TArquivoConsulta a;
    a.AbrirArquivoLer(caminho);
    return VerificaConteudo(a, usuario, dono);
}

class ArquivoConsultaComandos : public ConsultaFixture {
protected:
    // Every test starts and ends with no file name and access code 0, since both are globals the
    // commands read and change.
    ArquivoConsultaComandos() {
        fFENK = &principal;
        NomeArquivoConsulta.clear();
        CodigoAcesso = 0;
    }
    ~ArquivoConsultaComandos() override {
        fFENK = nullptr;
        NomeArquivoConsulta.clear();
        CodigoAcesso = 0;
    }

    QString caminho(const char* nome) const { return pasta.filePath(QString::fromUtf8(nome)); }
    // A saved definition of ExemploCompleto owned by Dono.
    QString salvo(const char* nome, int dono) {
        const QString c = caminho(nome);
        GravaArquivoConsulta(c, ExemploCompleto(), dono, relatorio);
        return c;
    }
    void numeraMensagens() {
        // Adds a translation row for each message number the commands show, so each dialog text
        // becomes "#n" and a test can see which message appeared.
        for (int n : {22, 23, 24, 25, 42})
            db.insert("TRADUTOR", {{"PAI", kPai},
                                   {"OBJETO", QString::number(n)},
                                   {"IDIOMA", "PT-BR"},
                                   {"TEXTO", "x"},
                                   {"TRADUCAO", QStringLiteral("#%1").arg(n)}});
    }
    QList<QVariantList> log() {
        return db.select("select CODUSUARIO, ACAO from LOGACAO order by CODLOG");
    }
    // The caption hook records NomeArquivoConsulta each time the command updates the title, so
    // nomeados shows when a name was set.
    bool salva(const TComandoSalvar& comando, const TSalvarRelatorio& rel = relatorio) {
        return SalvaArquivoConsulta(comando, kPai, ExemploCompleto(), rel,
                                    [this] { nomeados << NomeArquivoConsulta; });
    }
    // The first hook records "<limpo>" where the wizard would be cleared, and the second records
    // the name at each caption update; their order in nomeados shows the open's steps.
    std::optional<TInformacoesConsulta> abre() {
        return AbreArquivoConsulta(
            kPai, [this] { nomeados << QStringLiteral("<limpo>"); },
            [this] { nomeados << NomeArquivoConsulta; });
    }

    TfFENK principal;
    QTemporaryDir pasta;
    QStringList nomeados; // what the caption hooks saw, in order
};

// ---- The check ----

struct Verificacao {
    const char* nome;
    int dono;
    std::function<void(QByteArray&)> altera;
    int codigo;
};

void PrintTo(const Verificacao& c, std::ostream* os) {
    *os << c.nome;
}

class ArquivoConsultaVerifica : public ArquivoConsultaComandos,
                                public ::testing::WithParamInterface<Verificacao> {};

// Saves a fresh file, applies the case's change to its bytes and writes them back before checking.
// VerificaArquivo returns true only for code 0. Code 22 shows the corruption warning and code 23
// the not-available warning, and dono is filled for both 23 and success.
TEST_P(ArquivoConsultaVerifica, AcceptsOrRefusesWithItsMessage) {
    const Verificacao& c = GetParam();
    NomeArquivoConsulta = salvo("v.sql", c.dono);
    QByteArray bytes = conteudoDe(NomeArquivoConsulta);
    c.altera(bytes);
    grava(NomeArquivoConsulta, bytes);

    int dono = -1;
    EXPECT_EQ(VerificaArquivo(kPai, &dono), c.codigo == 0);
    if (c.codigo == 22) {
        ASSERT_EQ(dialogos.shown().size(), 1);
        EXPECT_EQ(dialogos.shown()[0].text, "Arquivo corrompido.");
    } else if (c.codigo == 23) {
        ASSERT_EQ(dialogos.shown().size(), 1);
        EXPECT_EQ(dialogos.shown()[0].text, "Este arquivo não está disponível para leitura.");
        EXPECT_EQ(dono, c.dono);
    } else {
        EXPECT_TRUE(dialogos.shown().isEmpty());
        EXPECT_EQ(dono, c.dono);
    }
    for (const Shown& s : dialogos.shown()) {
        EXPECT_EQ(s.type, MsgDlgType::Warning);
        EXPECT_EQ(s.caption, "FENKWin");
    }
}

// Replaces the first From in the file by To.
std::function<void(QByteArray&)> troca(const char* de, const char* para) {
    // ASSERT_GE inside the lambda only leaves the lambda, but it still fails the test when the
    // text isn't found.
    return [de, para](QByteArray& b) {
        const qsizetype i = b.indexOf(de);
        ASSERT_GE(i, 0);
        b.replace(i, qstrlen(de), para);
    };
}

// Changes a title and writes the sum that matches it.
void editaERecalcula(QByteArray& b) {
    b.replace("Valor\r\n", "Preco\r\n");
    // The body starts after the second CRLF, that is from line three on. Its sum counts every byte
    // except CR and LF as unsigned, and the first two lines are rebuilt with it.
    const qsizetype corpo = b.indexOf("\r\n", b.indexOf("\r\n") + 2) + 2;
    quint32 soma = 0;
    for (qsizetype i = corpo; i < b.size(); ++i)
        if (b[i] != '\r' && b[i] != '\n')
            soma += static_cast<unsigned char>(b[i]);
    b = "<CHECKSUM>\r\n" + QByteArray::number(soma) + "\r\n" + b.mid(corpo);
}

// Each change that keeps the stored sum alters the byte sum: NUMNOTA to NUMNOTB adds 1, 0xEA to
// 0xE9 takes away 1, owner 0 to 2 adds 2, and text on line three adds the x, so each gives 22. The
// edited file with a recomputed sum is accepted.
INSTANTIATE_TEST_SUITE_P(
    Files, ArquivoConsultaVerifica,
    ::testing::Values(
        Verificacao{"ForAllUsers", 0, [](QByteArray&) {}, 0},
        Verificacao{"OwnPrivateFile", 2, [](QByteArray&) {}, 0},
        Verificacao{"AnotherUsersFile", 7, [](QByteArray&) {}, 23},
        Verificacao{"OneByteChanged", 0, troca("NUMNOTA", "NUMNOTB"), 22},
        Verificacao{"AccentChanged", 0, troca("M\xea", "M\xe9"), 22},
        Verificacao{"OwnerLineChanged", 0, troca("<ACESSO>\r\n0", "<ACESSO>\r\n2"), 22},
        Verificacao{"TextOnTheThirdLine", 0, troca("\r\n\r\n<ACESSO>", "\r\nx\r\n<ACESSO>"), 22},
        Verificacao{"EditedWithARecomputedSum", 2, editaERecalcula, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// A sum line that isn't a number throws EConvertError before any dialog is shown.
TEST_F(ArquivoConsultaComandos, NonNumericSumIsAConversionError) {
    NomeArquivoConsulta = caminho("lixo.sql");
    grava(NomeArquivoConsulta, "<CHECKSUM>\r\nabc\r\n\r\n<ACESSO>\r\n0\r\n");
    EXPECT_THROW(VerificaArquivo(kPai), kovrel::EConvertError);
    EXPECT_TRUE(dialogos.shown().isEmpty());
}

// ---- Saving ----

TEST_F(ArquivoConsultaComandos, SaveWithoutANameAsksWhereAndForWhom) {
    // With no name, the command asks for a file and then whether everyone may read it; "Não" makes
    // the file private to the current user, code 2 here.
    const QString destino = caminho("vendas.sql");
    dialogos.answerFile(destino);
    dialogos.answerButton(QStringLiteral("Não"));
    ASSERT_TRUE(salva(ComandoSalvarConsulta()));

    EXPECT_EQ(NomeArquivoConsulta, destino);
    EXPECT_EQ(CodigoAcesso, 2);
    EXPECT_EQ(nomeados, QStringList{destino});
    ASSERT_EQ(dialogos.shown().size(), 3);
    const Shown& arquivo = dialogos.shown()[0];
    EXPECT_EQ(arquivo.kind, Shown::File);
    EXPECT_EQ(arquivo.file.kind, kovrel::ui::FileRequest::Save);
    EXPECT_EQ(arquivo.file.title, "  Salvar");
    EXPECT_EQ(arquivo.file.filter, "Arquivos de consultas (*.sql)|*.sql");
    // The save dialog starts in a consultas folder beside the working directory.
    EXPECT_EQ(QDir(arquivo.file.initialDir), QDir(QDir::currentPath() + "/../consultas"));
    EXPECT_EQ(dialogos.shown()[1].text, kPergunta);
    EXPECT_EQ(dialogos.shown()[1].caption, "FENKWin");
    EXPECT_EQ(dialogos.shown()[2].text, kSalvo);
    EXPECT_EQ(dialogos.shown()[2].type, MsgDlgType::Information);

    // Query half, then the report half, all under the checksum.
    const QByteArray bytes = conteudoDe(destino);
    EXPECT_TRUE(bytes.endsWith("<LISTAAGRUPADOAVANCADO>\r\n SUM(NOTA.VALOR)  > 1000 \r\n"
                               "<CABECALHORELATORIO>\r\nRelat\xf3rio de notas\r\n"));
    // The owner written is 2, so user 2 passes and user 7 gets 23.
    int dono = -1;
    EXPECT_EQ(verifica(destino, 2, &dono), 0);
    EXPECT_EQ(dono, 2);
    EXPECT_EQ(verifica(destino, 7), 23);
}

TEST_F(ArquivoConsultaComandos, CancellingTheSaveDialogWritesNothing) {
    // Cancelling the file dialog stops the command: only that dialog shows, no name is set, no
    // hook runs and nothing is written.
    dialogos.cancelFile();
    EXPECT_FALSE(salva(ComandoSalvarConsulta()));
    EXPECT_TRUE(NomeArquivoConsulta.isEmpty());
    EXPECT_TRUE(nomeados.isEmpty());
    EXPECT_EQ(dialogos.shown().size(), 1);
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}

TEST_F(ArquivoConsultaComandos, SaveWithANameWritesTheCurrentOwnerWithoutAsking) {
    // A named file is saved straight over with the current access code, 7 here, and only the
    // success message shows; the caption hook isn't called because the name doesn't change.
    NomeArquivoConsulta = caminho("nomeado.sql");
    CodigoAcesso = 7;
    ASSERT_TRUE(salva(ComandoSalvarConsulta()));
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].text, kSalvo);
    EXPECT_TRUE(nomeados.isEmpty());
    EXPECT_EQ(verifica(NomeArquivoConsulta, 7), 0);
    EXPECT_EQ(verifica(NomeArquivoConsulta, 2), 23);
}

// Save as asks for a file even when one is already named; "Sim" writes owner 0, which any user
// passes, e.g. user 7.
TEST_F(ArquivoConsultaComandos, SaveAsAlwaysAsksAndSimSharesTheFile) {
    NomeArquivoConsulta = caminho("antigo.sql");
    CodigoAcesso = 2;
    const QString destino = caminho("novo.sql");
    dialogos.answerFile(destino);
    dialogos.answerButton(QStringLiteral("Sim"));
    ASSERT_TRUE(salva(ComandoSalvarComoConsulta()));
    EXPECT_EQ(dialogos.shown()[0].file.title, "  Salvar como");
    EXPECT_EQ(NomeArquivoConsulta, destino);
    EXPECT_EQ(CodigoAcesso, 0);
    EXPECT_EQ(nomeados, QStringList{destino});
    EXPECT_EQ(verifica(destino, 7), 0);
}

// messages() lists only message dialogs, not file dialogs. Each save that chooses a file shows
// question 42 first, and the success message is 24 on the first save and 25 on the later ones.
TEST_F(ArquivoConsultaComandos, MessagesCarryTheirNumbers) {
    numeraMensagens();
    dialogos.answerFile(caminho("a.sql"));
    dialogos.answerButton(QStringLiteral("Sim"));
    salva(ComandoSalvarConsulta()); // 42, 24
    salva(ComandoSalvarConsulta()); // 25
    dialogos.answerFile(caminho("b.sql"));
    dialogos.answerButton(QStringLiteral("Sim"));
    salva(ComandoSalvarComoConsulta()); // 42, 25
    EXPECT_EQ(dialogos.messages(), (QStringList{"#42", "#24", "#25", "#42", "#25"}));
}

TEST_F(ArquivoConsultaComandos, ASaveThatFailsHalfWayLeavesTheOldDefinition) {
    NomeArquivoConsulta = salvo("guardado.sql", 0);
    const QByteArray antes = conteudoDe(NomeArquivoConsulta);
    // The report writer writes its lines and then throws, so the save fails after part of the new
    // content exists.
    const auto falha = [](TArquivoConsulta& a) {
        relatorio(a);
        throw kovrel::EConvertError(QStringLiteral("'x' is not a valid integer value"));
    };
    // The exception reaches the caller, the old file keeps its bytes, no success message shows and
    // no temporary file is left in the folder.
    EXPECT_THROW(salva(ComandoSalvarConsulta(), falha), kovrel::EConvertError);
    EXPECT_EQ(conteudoDe(NomeArquivoConsulta), antes);
    EXPECT_TRUE(dialogos.shown().isEmpty());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"guardado.sql"});
}

// The disk fills up while the definition is written: the old file stays
// byte for byte, no temporary file is left, the system's reason reaches
// the user and the success message is not shown.
TEST_F(ArquivoConsultaComandos, ASaveOnAFullDiskKeepsTheOldDefinitionAndSaysWhy) {
    NomeArquivoConsulta = salvo("def.sql", 0);
    const QByteArray antes = conteudoDe(NomeArquivoConsulta);
    // Makes sure the saved definition is larger than the 100 passed to cheio.
    ASSERT_GT(antes.size(), 200);
    QString erro;
    {
        kovrel::testing::FullDisk cheio(100);
        try {
            // If no EInOutError is thrown, erro stays empty and the comparison below fails.
            salva(ComandoSalvarConsulta());
        } catch (const kovrel::EInOutError& e) {
            erro = e.message();
        }
    }
    // The message names the file and gives the system's text for EFBIG.
    EXPECT_EQ(erro, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                        .arg(NomeArquivoConsulta, kovrel::files::ioErrorText(EFBIG)));
    EXPECT_EQ(conteudoDe(NomeArquivoConsulta), antes);
    EXPECT_EQ(kovrel::testing::folderEntries(pasta.path()), QStringList{"def.sql"});
    EXPECT_TRUE(dialogos.shown().isEmpty());
}

// A chosen name that holds a file of another kind is replaced only after
// "Sim"; a definition over a definition keeps the dialog's way (no
// question).
TEST_F(ArquivoConsultaComandos, ReplacingAnotherKindOfFileAsksFirst) {
    // resposta is queued as the answer to the replace question only when one is expected; "Sim"
    // then answers the access question that follows.
    const struct {
        const char* caso;
        QByteArray existente;
        int resposta; // to the replace question; 0: none asked
        bool gravado;
    } casos[] = {
        {"banco SQLite, Não", QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\1'),
         kovrel::ui::mrNo, false},
        {"banco SQLite, Sim", QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\1'),
         kovrel::ui::mrYes, true},
        {"documento PDF, Não", "%PDF-1.4\n%...", kovrel::ui::mrNo, false},
        {"outra definição", "<CHECKSUM>\r\n0\r\n", 0, true},
        {"arquivo vazio", "", 0, true},
    };
    // Each case starts with no dialogs and no file name, and overwrites alvo.sql with its own
    // bytes.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogos.clear();
        NomeArquivoConsulta.clear();
        const QString destino = caminho("alvo.sql");
        grava(destino, c.existente);
        dialogos.answerFile(destino);
        if (c.resposta)
            dialogos.answer(c.resposta);
        dialogos.answerButton(QStringLiteral("Sim"));
        EXPECT_EQ(salva(ComandoSalvarComoConsulta()), c.gravado);
        const QStringList textos = dialogos.messages();
        ASSERT_FALSE(textos.isEmpty());
        // When a replace question is asked it is the first message; otherwise the first message is
        // the access question.
        EXPECT_EQ(textos.first().contains(QStringLiteral("Deseja substituí-lo?")), c.resposta != 0)
            << textos.first().toStdString();
        if (c.gravado) {
            EXPECT_EQ(NomeArquivoConsulta, destino);
            // A saved file gets owner 0 from "Sim", so user 2 passes.
            EXPECT_EQ(verifica(destino, 2), 0);
        } else {
            EXPECT_TRUE(NomeArquivoConsulta.isEmpty());
            // A refused replacement leaves the other file byte for byte and sets no name.
            EXPECT_EQ(conteudoDe(destino), c.existente);
        }
    }
}

// ---- Opening ----

TEST_F(ArquivoConsultaComandos, CancellingTheOpenDialogDoesNothing) {
    // Cancelling the open dialog returns no definition, runs no hook and logs nothing.
    dialogos.cancelFile();
    EXPECT_FALSE(abre().has_value());
    EXPECT_TRUE(nomeados.isEmpty());
    EXPECT_TRUE(log().isEmpty());
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].file.kind, kovrel::ui::FileRequest::Open);
    EXPECT_EQ(dialogos.shown()[0].file.title, "  Abrir");
    EXPECT_EQ(dialogos.shown()[0].file.filter, "Arquivos de consulta (*.sql)|*.sql");
    // Opening uses the same start folder as saving, with its own title and filter wording.
    EXPECT_EQ(QDir(dialogos.shown()[0].file.initialDir),
              QDir(QDir::currentPath() + "/../consultas"));
}

// Owner 2 passes for the current user. The hooks run clear and then caption, and one log row
// records user 2 with the path.
TEST_F(ArquivoConsultaComandos, OpeningAPrivateFileReadsItAndSavingKeepsItPrivate) {
    const QString arquivo = salvo("privado.sql", 2);
    dialogos.answerFile(arquivo);
    const auto info = abre();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Definicao.lbUtilizadosCampos, ExemploCompleto().Definicao.lbUtilizadosCampos);
    EXPECT_EQ(info->Definicao.lbClassificados, ExemploCompleto().Definicao.lbClassificados);
    EXPECT_EQ(info->Definicao.mmTotAvancado, ExemploCompleto().Definicao.mmTotAvancado);
    EXPECT_EQ(nomeados, (QStringList{"<limpo>", arquivo}));
    EXPECT_EQ(NomeArquivoConsulta, arquivo);
    EXPECT_EQ(TituloAssistenteConsultas(), " FENKWin - Assistente de Consultas - privado.sql");
    const auto entradas = log();
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_EQ(entradas[0][0].toInt(), 2);
    EXPECT_EQ(entradas[0][1].toString(), "Acessou relatório " + arquivo);

    // The access code comes from the file, so a plain save keeps it private and user 7 is refused.
    EXPECT_EQ(CodigoAcesso, 2);
    ASSERT_TRUE(salva(ComandoSalvarConsulta()));
    EXPECT_EQ(verifica(arquivo, 7), 23);
}

// Owner 7 is refused after the access is logged. The warning follows the file dialog, the caption
// hook runs again with an empty name once the file is forgotten, and the access code is back at 0.
TEST_F(ArquivoConsultaComandos, ARefusedFileIsLoggedAndForgotten) {
    const QString arquivo = salvo("alheio.sql", 7);
    dialogos.answerFile(arquivo);
    EXPECT_FALSE(abre().has_value());
    EXPECT_EQ(log().size(), 1); // the access is recorded before the check
    ASSERT_EQ(dialogos.shown().size(), 2);
    EXPECT_EQ(dialogos.shown()[1].text, "Este arquivo não está disponível para leitura.");
    EXPECT_EQ(nomeados, (QStringList{"<limpo>", arquivo, ""}));
    EXPECT_TRUE(NomeArquivoConsulta.isEmpty());
    EXPECT_EQ(CodigoAcesso, 0);
    EXPECT_EQ(TituloAssistenteConsultas(), " FENKWin - Assistente de Consultas");
}

TEST_F(ArquivoConsultaComandos, AnUnreadableFileIsForgottenAndItsErrorPropagates) {
    // A sum that matches a position line that is not a number.
    const QString arquivo = caminho("ruim.sql");
    // Computes the sum the way the check does, so the check passes and the failure comes from
    // reading the position line "x".
    const QByteArray corpo = "\r\n<ACESSO>\r\n0\r\n<LISTACAMPO>\r\nNOTA\r\nVALOR\r\nx\r\nValor\r\n";
    quint32 soma = 0;
    for (const char c : corpo)
        if (c != '\r' && c != '\n')
            soma += static_cast<unsigned char>(c);
    grava(arquivo, "<CHECKSUM>\r\n" + QByteArray::number(soma) + "\r\n" + corpo);
    dialogos.answerFile(arquivo);
    // The EConvertError reaches the caller only after the name is cleared and the caption updated
    // with it empty.
    EXPECT_THROW(abre(), kovrel::EConvertError);
    EXPECT_TRUE(NomeArquivoConsulta.isEmpty());
    EXPECT_EQ(nomeados, (QStringList{"<limpo>", arquivo, ""}));
}

// A truncated, foreign or huge file is named as not being a definition;
// the huge one is refused before it is read.
TEST_F(ArquivoConsultaComandos, AFileThatIsNotADefinitionIsNamed) {
    // Cut in the middle of a column: its position line is missing.
    const QByteArray corpo = "\r\n<ACESSO>\r\n0\r\n<LISTACAMPO>\r\nNOTA\r\nVALOR\r\n";
    // The truncated file carries a valid sum, so it fails while being read, not at the check.
    quint32 soma = 0;
    for (const char c : corpo)
        if (c != '\r' && c != '\n')
            soma += static_cast<unsigned char>(c);
    struct {
        const char* nome;
        QByteArray conteudo;
    } const casos[] = {
        {"truncado.sql", "<CHECKSUM>\r\n" + QByteArray::number(soma) + "\r\n" + corpo},
        {"vazio.sql", ""},
        {"lixo.sql", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"},
    };
    // Each file, whether cut short, empty or in another binary format, throws EConvertError with a
    // message naming its path, and no name stays set.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = caminho(c.nome);
        grava(arquivo, c.conteudo);
        dialogos.answerFile(arquivo);
        try {
            abre();
            ADD_FAILURE() << "opened";
        } catch (const kovrel::EConvertError& e) {
            EXPECT_EQ(e.message(),
                      "O arquivo \"" + arquivo + "\" não é uma definição de consulta válida.");
        }
        EXPECT_TRUE(NomeArquivoConsulta.isEmpty());
    }

    const QString grande = caminho("grande.sql");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sparse: the size is there without writing the bytes.
        ASSERT_TRUE(f.resize(kTamanhoMaximoDefinicao + 1));
    }
    TArquivoConsulta leitura;
    // A file one byte over kTamanhoMaximoDefinicao is refused at open, and no lines are kept.
    EXPECT_THROW(leitura.AbrirArquivoLer(grande), kovrel::EConvertError);
    EXPECT_TRUE(leitura.Linhas().isEmpty());
}

} // namespace
