/*
 * Creates and frees the mail object, whose texts are set and released through the host text
 * helpers, and hands a folder of images to the EnviarEmail export of an e-mail library.
 * CarregaMail always uses the default library name. CarregaMailPela loads the named library for
 * the span of one call and turns any exception from it into message 105. A library without the
 * export is reported the same way.
 */
#include "services/uMailFenk.h"

#include "host/exports.h"
#include "host/hosttext.h"
#include "host/siblinglibrary.h"
#include "services/uTradutor.h"
#include "text/exception.h"

using kovrel::host::assignHostText;
using kovrel::host::hostTextBytes;
using kovrel::host::hostTextChars;
using kovrel::ui::MsgDlgType;

namespace {

// A library that loads but lacks the entry: reported as a failure of the
// call, never called.
class EExportAusente : public kovrel::Exception {
public:
    using kovrel::Exception::Exception;
    QString className() const override { return QStringLiteral("EExportAusente"); }
};

void mensagemFalha(const QString& classe, const QString& mensagem) {
    // Example: the class EExportAusente with the text X gives "Exceção @@1EExportAusente1@@ gerou
    // o erro : @@2X2@@. No evento CarregaMail em TMailFenk".
    MensagemParam(QStringLiteral("Geral"),
                  QStringLiteral("Exceção @@1") + classe +
                      QStringLiteral("1@@ gerou o erro : @@2") + mensagem +
                      QStringLiteral("2@@. No evento CarregaMail em TMailFenk"),
                  MsgDlgType::Error, QStringLiteral("FenkWin"), 105);
}

} // namespace

TMailFenk* CriaMailFenk(const QString& DiretorioBase, const QString& EmailDestino,
                        const QString& TipoDocumento, const QString& Documento,
                        const QString& InfoExtra) {
    // The caller owns the result and frees it with LiberaMailFenk, or through MailFenkPtr.
    auto* mail = new TMailFenk{};
    assignHostText(mail->EmailDestino, EmailDestino);
    assignHostText(mail->DiretorioBase, DiretorioBase);
    assignHostText(mail->TipoDocumento, TipoDocumento);
    assignHostText(mail->Documento, Documento);
    assignHostText(mail->InfoExtra, InfoExtra);
    return mail;
}

void LiberaMailFenk(TMailFenk* Mail) {
    if (!Mail)
        return;
    kovrel::host::releaseTexts(*Mail);
    delete Mail;
}

void CarregaMail(TMailFenk& Mail, TEmpresa* Empresa, TUsuario* Usuario, const QString& Pasta,
                 int /*N*/) {
    CarregaMailPela(QString::fromLatin1(kovrel::host::kPosvelLibrary), Mail, Empresa, Usuario,
                    Pasta);
}

void CarregaMailPela(const QString& Biblioteca, TMailFenk& Mail, TEmpresa* Empresa,
                     TUsuario* Usuario, const QString& Pasta) {
    kovrel::host::SiblingLibrary biblioteca(Biblioteca);
    if (!biblioteca.isLoaded()) {
        Mensagem(QStringLiteral("Geral"),
                 QStringLiteral("Impossível localizar a DLL '%1'.").arg(Biblioteca),
                 MsgDlgType::Error, QStringLiteral("FenkWin"), 104);
        return;
    }
    try {
        auto* envia =
            biblioteca.function<kovrel::host::EnviarEmailProc>(kovrel::host::kEnviarEmail);
        // A missing export is thrown into the same handlers as a failing call, so both end in
        // message 105 with the loader's error text.
        if (!envia)
            throw EExportAusente(biblioteca.errorString());
        // DiretorioImagens is set only once the export has been found, so a library without it
        // leaves the field unchanged.
        assignHostText(Mail.DiretorioImagens, Pasta);
        // The library gets its own copy of the extra text.
        const QByteArray infoExtra = hostTextBytes(Mail.InfoExtra);
        envia(Empresa, Usuario, hostTextChars(Mail.DiretorioImagens),
              hostTextChars(Mail.EmailDestino), infoExtra.constData());
    } catch (const kovrel::Exception& e) {
        // The exception object may live in the library's code.
        biblioteca.keepLoaded();
        mensagemFalha(e.className(), e.message());
    } catch (const std::exception& e) {
        biblioteca.keepLoaded();
        mensagemFalha(QStringLiteral("Exception"), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        biblioteca.keepLoaded();
        mensagemFalha(QStringLiteral("Exception"), QStringLiteral("Exceção desconhecida"));
    }
}

// Slashes are replaced first, then each ".." pair. Example: "../x\y" becomes ".._x_y" and then
// "__x_y", and "..." leaves "_.".
QString NomeDePasta(QString Texto) {
    Texto.replace(u'/', u'_');
    Texto.replace(u'\\', u'_');
    Texto.replace(QStringLiteral(".."), QStringLiteral("_"));
    return Texto;
}
