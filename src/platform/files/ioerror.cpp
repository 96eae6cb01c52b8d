/*
 * Turns errno values into Portuguese reasons, and raises EInOutError for a failed write, naming
 * the file with native separators.
 */
#include "files/ioerror.h"

#include "text/exception.h"

#include <QDir>
#include <cerrno>
#include <cstring>

namespace kovrel::files {

QString ioErrorText(int errnum) {
    // EACCES/EPERM and EMFILE/ENFILE share one text each; any value not listed gets a generic text
    // with the number and the system's own message.
    switch (errnum) {
    case ENOSPC:
        return QStringLiteral("não há espaço livre no disco");
    case EDQUOT:
        return QStringLiteral("a cota de disco do usuário se esgotou");
    case EFBIG:
        return QStringLiteral("o arquivo excede o tamanho permitido");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case EROFS:
        return QStringLiteral("o disco é somente leitura");
    case ENOENT:
        return QStringLiteral("a pasta não existe");
    case ENOTDIR:
        return QStringLiteral("um nome do caminho não é uma pasta");
    case EISDIR:
        return QStringLiteral("o nome é de uma pasta");
    case ENAMETOOLONG:
        return QStringLiteral("o nome do arquivo é longo demais");
    case EIO:
        return QStringLiteral("erro de entrada/saída do dispositivo");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("arquivos abertos demais");
    case EEXIST:
        return QStringLiteral("o arquivo já existe");
    case EXDEV:
        return QStringLiteral("o arquivo está em outro disco");
    case ETXTBSY:
        return QStringLiteral("o arquivo está em uso");
    case ELOOP:
        return QStringLiteral("links demais no caminho");
    default:
        return QStringLiteral("erro de entrada/saída %1 (%2)")
            .arg(errnum)
            .arg(QString::fromLocal8Bit(std::strerror(errnum)));
    }
}

void throwWriteError(const QString& path, int errnum) {
    // Both overloads end in the same message, so this one only supplies the reason text.
    throwWriteError(path, ioErrorText(errnum));
}

void throwWriteError(const QString& path, const QString& reason) {
    const QString arquivo = QDir::toNativeSeparators(path);
    // An empty reason gives the sentence without a colon; otherwise the reason follows the colon
    // and a full stop closes it.
    throw EInOutError(
        reason.isEmpty()
            ? QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo)
            : QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(arquivo, reason));
}

} // namespace kovrel::files
