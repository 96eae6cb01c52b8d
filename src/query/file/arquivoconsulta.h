#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The query definition file that is open in the assistant: its path
// (empty: not saved yet) and the owner written by the next save (0: all
// users, else the owner's user code).
extern QString NomeArquivoConsulta;
extern int CodigoAcesso;

// The largest definition file read: far above any real definition (a few
// kilobytes), far below what would strain memory.
inline constexpr qint64 kTamanhoMaximoDefinicao = 4 * 1024 * 1024;

// "The file ... is not a valid query definition", naming the file.
QString DefinicaoInvalida(const QString& Caminho);

// A query definition file: Windows-1252 text, one value per line, lines
// ended by CR LF (a lone LF or CR also ends a line when reading).
//
// Reading takes the whole file at once. Writing collects the lines and
// puts them on disk only when the file is closed, through a temporary
// file renamed over the old one: a save that fails half-way leaves the
// previous definition as it was.
class TArquivoConsulta {
public:
    TArquivoConsulta() = default;
    TArquivoConsulta(const TArquivoConsulta&) = delete;
    TArquivoConsulta& operator=(const TArquivoConsulta&) = delete;

    // Reads the file from its first line; EInOutError when it cannot be
    // read, EConvertError (DefinicaoInvalida) when it is larger than
    // kTamanhoMaximoDefinicao.
    void AbrirArquivoLer(const QString& Caminho);
    // The same on a file's bytes.
    void AbrirConteudo(const QByteArray& Conteudo);
    // The next line; past the end, an empty one.
    QString LerDoArquivo();
    bool FimDoArquivo() const;

    // Starts a new content for the file (nothing is written yet).
    void AbrirArquivoEscrever(const QString& Caminho);
    // One value on one line: a line break inside it becomes a blank, so a
    // value can never split into two lines of the file.
    void EscreverNoArquivo(const QString& Linha);
    // Writing: replaces the file with the lines written (EInOutError when
    // that fails; the old file then stays). Reading: forgets the lines.
    // Closing a closed file does nothing.
    void FecharArquivo();

    // The lines as Windows-1252 bytes, without line ends: read, or written
    // so far.
    const QList<QByteArray>& Linhas() const { return linhas_; }
    // Replaces the lines written so far (the checksum step).
    void TrocarLinhas(QList<QByteArray> Linhas);
    // The bytes the file holds (or will hold): every line followed by CR LF.
    QByteArray Conteudo() const;

private:
    enum class Modo { Fechado, Leitura, Escrita };
    Modo modo_ = Modo::Fechado;
    QString caminho_;
    QList<QByteArray> linhas_;
    qsizetype proxima_ = 0;
};

// The unsigned values of the bytes of Linhas from index Inicio on, line
// ends excluded, added into a 32-bit integer that wraps around.
qint32 SomaDosBytes(const QList<QByteArray>& Linhas, qsizetype Inicio = 0);

// After both halves are written: puts "<CHECKSUM>" and the byte sum of
// every line written before them, so the sum covers lines 3 to the end.
void GerarChecksum(TArquivoConsulta& Arquivo);

// The check of a file read from its first line: 0 accepted, 22 the byte
// sum of lines 3 on differs from line 2 ("Arquivo corrompido."), 23 the
// owner on line 5 is neither 0 nor CodUsuario. Dono receives the owner
// when the sum matches. A non-numeric sum or owner raises EConvertError.
// The reading position does not move.
int VerificaConteudo(const TArquivoConsulta& Arquivo, int CodUsuario, int* Dono = nullptr);

// "..\consultas" beside the current directory, where the open and save
// dialogs start.
QString PastaConsultas();

// The file name after the last separator.
QString NomeSemPasta(const QString& Caminho);
