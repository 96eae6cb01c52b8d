/*
 * Reads and writes query definition files as lists of Windows-1252 lines held in memory, and adds
 * and checks the byte-sum checksum that guards them. TArquivoConsulta is in one mode at a time.
 * AbrirArquivoLer or AbrirConteudo fills the lines for LerDoArquivo; AbrirArquivoEscrever starts
 * an empty list that EscreverNoArquivo and TrocarLinhas change, and FecharArquivo writes it.
 * GerarChecksum must run after all lines are written and before FecharArquivo. VerificaConteudo
 * reads the lines of an open file without moving its position.
 */
#include "query/file/arquivoconsulta.h"

#include "files/safewrite.h"
#include "query/model/caracteres.h"
#include "text/cp1252.h"
#include "text/exception.h"
#include "text/format.h"

#include <QDir>
#include <QFile>

using kovrel::EInOutError;

QString NomeArquivoConsulta;
int CodigoAcesso = 0;

namespace {

// CR LF, a lone CR and a lone LF each end one line, and a last line without an end is kept.
// "a\r\nb\n\nc" gives "a", "b", "" and "c"; empty content gives no lines.
QList<QByteArray> separaLinhas(const QByteArray& conteudo) {
    QList<QByteArray> linhas;
    const qsizetype n = conteudo.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = conteudo[i];
        if (c != '\r' && c != '\n')
            continue;
        linhas.append(conteudo.mid(inicio, i - inicio));
        if (c == '\r' && i + 1 < n && conteudo[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.append(conteudo.mid(inicio));
    return linhas;
}

} // namespace

QString DefinicaoInvalida(const QString& Caminho) {
    return QStringLiteral("O arquivo \"%1\" não é uma definição de consulta válida.").arg(Caminho);
}

void TArquivoConsulta::AbrirArquivoLer(const QString& Caminho) {
    QFile f(Caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(Caminho, f.errorString()));
    // Checked before reading: the whole file is read into memory.
    if (f.size() > kTamanhoMaximoDefinicao)
        throw kovrel::EConvertError(DefinicaoInvalida(Caminho));
    const QByteArray conteudo = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(Caminho, f.errorString()));
    AbrirConteudo(conteudo);
    // Set after AbrirConteudo, because that call clears the path.
    caminho_ = Caminho;
}

void TArquivoConsulta::AbrirConteudo(const QByteArray& Conteudo) {
    modo_ = Modo::Leitura;
    caminho_.clear();
    linhas_ = separaLinhas(Conteudo);
    proxima_ = 0;
}

QString TArquivoConsulta::LerDoArquivo() {
    if (modo_ != Modo::Leitura)
        throw EInOutError(QStringLiteral("File not open for input"));
    if (proxima_ >= linhas_.size())
        return {};
    return kovrel::text::fromCp1252(linhas_[proxima_++]);
}

bool TArquivoConsulta::FimDoArquivo() const {
    return modo_ != Modo::Leitura || proxima_ >= linhas_.size();
}

void TArquivoConsulta::AbrirArquivoEscrever(const QString& Caminho) {
    modo_ = Modo::Escrita;
    caminho_ = Caminho;
    linhas_.clear();
    proxima_ = 0;
}

void TArquivoConsulta::EscreverNoArquivo(const QString& Linha) {
    if (modo_ != Modo::Escrita)
        throw EInOutError(QStringLiteral("File not open for output"));
    linhas_.append(kovrel::text::toCp1252(SemQuebrasDeLinha(Linha)));
}

void TArquivoConsulta::FecharArquivo() {
    const Modo modo = modo_;
    // The mode becomes closed before writing, so a write that throws still leaves the file closed
    // and a second call does nothing.
    modo_ = Modo::Fechado;
    if (modo != Modo::Escrita) {
        linhas_.clear();
        return;
    }
    kovrel::files::writeWhole(caminho_, Conteudo());
}

void TArquivoConsulta::TrocarLinhas(QList<QByteArray> Linhas) {
    if (modo_ != Modo::Escrita)
        throw EInOutError(QStringLiteral("File not open for output"));
    linhas_ = std::move(Linhas);
}

QByteArray TArquivoConsulta::Conteudo() const {
    QByteArray r;
    for (const QByteArray& l : linhas_) {
        r += l;
        r += "\r\n";
    }
    return r;
}

qint32 SomaDosBytes(const QList<QByteArray>& Linhas, qsizetype Inicio) {
    quint32 soma = 0;
    // A negative Inicio counts from 0. Summing in quint32 makes the wrap defined before the cast:
    // lines "AB" and "C" give 65 + 66 + 67 = 198.
    for (qsizetype i = std::max<qsizetype>(Inicio, 0); i < Linhas.size(); ++i)
        for (const char c : Linhas[i])
            soma += static_cast<unsigned char>(c);
    return static_cast<qint32>(soma);
}

void GerarChecksum(TArquivoConsulta& Arquivo) {
    QList<QByteArray> linhas = Arquivo.Linhas();
    const qint32 soma = SomaDosBytes(linhas);
    // Prepended in reverse order, so the file starts with "<CHECKSUM>", then the sum, then the
    // summed lines from index 2 on.
    linhas.prepend(QByteArray::number(soma));
    linhas.prepend(QByteArrayLiteral("<CHECKSUM>"));
    Arquivo.TrocarLinhas(std::move(linhas));
}

int VerificaConteudo(const TArquivoConsulta& Arquivo, int CodUsuario, int* Dono) {
    const QList<QByteArray>& linhas = Arquivo.Linhas();
    const int soma = kovrel::text::strToInt(kovrel::text::fromCp1252(linhas.value(1)));
    // Index 2 is where GerarChecksum put the first summed line. On a mismatch, 22 returns before
    // the owner is read, so Dono is untouched.
    if (soma != SomaDosBytes(linhas, 2))
        return 22;
    const int dono = kovrel::text::strToInt(kovrel::text::fromCp1252(linhas.value(4)));
    if (Dono)
        *Dono = dono;
    // An owner of 0 opens the file to every user.
    return dono == 0 || dono == CodUsuario ? 0 : 23;
}

QString PastaConsultas() {
    // cleanPath folds the "..": from "/app/bin" the result is "/app/consultas".
    return QDir::cleanPath(QDir::currentPath() + QStringLiteral("/../consultas"));
}

QString NomeSemPasta(const QString& Caminho) {
    const qsizetype barra = std::max(Caminho.lastIndexOf(u'/'), Caminho.lastIndexOf(u'\\'));
    // With no separator, lastIndexOf gives -1 and the whole path comes back.
    return Caminho.mid(barra + 1);
}
