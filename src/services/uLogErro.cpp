#include "services/uLogErro.h"

#include "files/filesinuse.h"
#include "files/safewrite.h"
#include "host/siblinglibrary.h"
#include "text/cp1252.h"
#include "text/format.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

QString& pastaDefinida() {
    static QString pasta;
    return pasta;
}

const QString kRegua = QString(62, u'-');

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

// The entries go in below the two title lines and the rule.
constexpr qsizetype kLinhaDasEntradas = 3;

// CR LF, a lone CR and a lone LF all end a line.
QString soLF(QString texto) {
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return texto.replace(u'\r', u'\n');
}

QStringList leLinhas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.exists())
        return cabecalho();
    if (!f.open(QIODevice::ReadOnly))
        throw EErroLog(QStringLiteral("EFOpenError"),
                       QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                           .arg(arquivo, f.errorString()));
    QStringList linhas = soLF(kovrel::text::fromCp1252(f.readAll())).split(u'\n');
    if (linhas.last().isEmpty()) // the break at the very end opens no line
        linhas.removeLast();
    // A file cut short where the entries go gets its header back.
    const QStringList padrao = cabecalho();
    if (linhas.size() < kLinhaDasEntradas)
        linhas << padrao.mid(linhas.size());
    return linhas;
}

void gravaLinhas(const QString& arquivo, const QStringList& linhas) {
    // A line with breaks of its own (a server message of several lines)
    // is written with CR LF as well.
    const QByteArray bytes = kovrel::text::toCp1252(
        soLF(linhas.join(u'\n') + u'\n').replace(u'\n', QStringLiteral("\r\n")));
    // The whole log goes to a temporary file first: a full disk keeps the
    // earlier entries as they were.
    kovrel::files::WriteOptions opcoes;
    opcoes.programFile = true;
    try {
        kovrel::files::writeWhole(arquivo, bytes, opcoes);
    } catch (const kovrel::EInOutError& e) {
        throw EErroLog(QStringLiteral("EFCreateError"), e.message());
    }
}

} // namespace

QString ArquivoLogErro() {
    const QString pasta =
        pastaDefinida().isEmpty() ? kovrel::host::programFolder() : pastaDefinida();
    return QDir(pasta).filePath(QStringLiteral("errorsys.log"));
}

namespace {

// No save of a user's writes over the log.
const kovrel::files::InUseSource logEmUso(kovrel::files::Use::ErrorLog,
                                          [] { return ArquivoLogErro(); });

} // namespace

void DefinePastaLogErro(const QString& Pasta) {
    pastaDefinida() = Pasta;
}

void GravaLogErro(const QString& Formulario, const QString& Controle, const QString& Unidade,
                  const QString& TipoExcecao, const QString& MensagemExcecao,
                  const QString& MensagemSistema) {
    const QString arquivo = ArquivoLogErro();
    QStringList linhas = leLinhas(arquivo);
    const QStringList entrada{
        {},
        QStringLiteral("DATA/HORA............: ") +
            kovrel::text::dateTimeToStr(QDateTime::currentDateTime()),
        QStringLiteral("Formulario ativo.....: ") + Formulario,
        QStringLiteral("Controle ativo.......: ") + Controle,
        QStringLiteral("Unidade com o erro...: ") + Unidade,
        QStringLiteral("Tipo de Exceção......: ") + TipoExcecao,
        QStringLiteral("Mensagem da Exceção..: ") + MensagemExcecao,
        QStringLiteral("Mensagem do FENK.....: ") + MensagemSistema,
        kRegua,
        {},
    };
    for (qsizetype i = 0; i < entrada.size(); ++i)
        linhas.insert(kLinhaDasEntradas + i, entrada.at(i));
    gravaLinhas(arquivo, linhas);
}
