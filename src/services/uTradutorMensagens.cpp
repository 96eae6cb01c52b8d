// The message texts and boxes of uTradutor.
#include "services/texttrim.h"
#include "services/uTradutor.h"

#include <array>

namespace {

using kovrel::ui::DialogButton;
using kovrel::ui::MessageRequest;
using kovrel::ui::MsgDlgBtn;
using kovrel::ui::MsgDlgType;

const QString kBancoERP = QStringLiteral("vedezu");
const QString kPaiGeral = QStringLiteral("fFENK");

// Every lookup builds a fresh TTradutor on database 'vedezu' and uses the message number, as
// decimal text, as OBJETO. Default comes back when nothing is found.
QString traduz(const QString& Pai, int Numero, const QString& Default) {
    TTradutor tradutor;
    tradutor.NomeBanco = kBancoERP;
    return tradutor.TraduzTexto(Pai, QString::number(Numero), Default);
}

// Matches '<enter>' in any case, so '<ENTER>' also becomes a carriage return.
QString trocaEnter(QString texto) {
    return texto.replace(QStringLiteral("<enter>"), QStringLiteral("\r"), Qt::CaseInsensitive);
}

// Markers are built from a single digit, so only n from 0 to 9 gives a valid marker; callers use 1
// to 9. For n 3, the opening is '@@3' and the closing is '3@@'.
QString abertura(int n) {
    return QStringLiteral("@@") + QChar(u'0' + n);
}

QString fechamento(int n) {
    return QChar(u'0' + n) + QStringLiteral("@@");
}

// Button captions are themselves messages of 'fFENK', so each box shown runs one lookup per button
// on top of the message's own.
DialogButton botao(MsgDlgBtn tipo, const QString& texto, int numero, int resultado) {
    return {tipo, TraduzMensagem(kPaiGeral, texto, numero), resultado};
}

DialogButton botaoSim() {
    return botao(MsgDlgBtn::Yes, QStringLiteral("Sim"), 9991, kovrel::ui::mrYes);
}

DialogButton botaoNao() {
    return botao(MsgDlgBtn::No, QStringLiteral("Não"), 9992, kovrel::ui::mrNo);
}

DialogButton botaoCancelar() {
    return botao(MsgDlgBtn::Cancel, QStringLiteral("Cancelar"), 9993, kovrel::ui::mrCancel);
}

DialogButton botaoFechar() {
    return botao(MsgDlgBtn::OK, QStringLiteral("Fechar"), 9994, kovrel::ui::mrOk);
}

int mostra(MsgDlgType tipo, const QString& titulo, const QString& texto,
           QList<DialogButton> botoes) {
    MessageRequest pedido;
    pedido.type = tipo;
    pedido.caption = titulo;
    pedido.text = texto;
    pedido.buttons = std::move(botoes);
    return kovrel::ui::Dialogs::message(pedido);
}

} // namespace

// Splits at the first '@@' only. For 'Falha ao gravar@@ nota 12' with Numero 5, 'Falha ao gravar'
// is the default for message 5, ' nota 12' is appended after the lookup, and the whole is trimmed.
// With Numero 0 or below, no lookup runs.
QString TraduzMensagem(const QString& Pai, const QString& Texto, int Numero) {
    QString cabeca = Texto;
    QString cauda;
    const qsizetype marca = Texto.indexOf(QStringLiteral("@@"));
    if (marca >= 0) {
        cabeca = Texto.left(marca);
        cauda = Texto.mid(marca + 2);
    }
    if (Numero > 0)
        cabeca = traduz(Pai, Numero, cabeca);
    // Only the head has '<enter>' replaced; an '<enter>' in the tail stays as typed.
    return delphiTrim(trocaEnter(cabeca) + cauda);
}

QString TraduzMensagemParam(const QString& Pai, const QString& Texto, int Numero) {
    QString texto = Texto;
    std::array<QString, 10> valores;
    // For 'Item @@1ABC1@@ sem saldo', inicio is 5, deValor is 8 and fim is 11, so value 1 is
    // 'ABC'. Both markers are then removed, leaving 'Item ABC sem saldo' as the default text.
    for (int n = 1; n <= 9; ++n) {
        const qsizetype inicio = texto.indexOf(abertura(n));
        if (inicio < 0)
            continue;
        const qsizetype deValor = inicio + 3;
        const qsizetype fim = texto.indexOf(fechamento(n));
        // A closing marker missing, or before its opening, gives no value.
        if (fim >= deValor)
            valores[n] = texto.mid(deValor, fim - deValor);
        // Every occurrence of both markers is removed, so the default text keeps the values inline
        // without markers.
        texto.remove(abertura(n));
        texto.remove(fechamento(n));
    }
    texto = trocaEnter(traduz(Pai, Numero, texto));
    // Values go back only where the looked-up text has '@@n'. A stored 'Item @@1 without balance'
    // becomes 'Item ABC without balance', while the untranslated default has no marker and is
    // returned unchanged. Values are inserted after the '<enter>' replacement, so one inside a
    // value stays literal.
    for (int n = 1; n <= 9; ++n)
        texto.replace(abertura(n), valores[n]);
    return texto;
}

int Mensagem(const QString& Pai, const QString& Texto, MsgDlgType Tipo, const QString& Titulo,
             int Numero) {
    // The box has a single 'Fechar' button, which returns mrOk.
    return mostra(Tipo, Titulo, TraduzMensagem(Pai, Texto, Numero), {botaoFechar()});
}

int MensagemParam(const QString& Pai, const QString& Texto, MsgDlgType Tipo, const QString& Titulo,
                  int Numero) {
    return mostra(Tipo, Titulo, TraduzMensagemParam(Pai, Texto, Numero), {botaoFechar()});
}

int Confirma(const QString& Pai, const QString& Titulo, const QString& Texto, int Numero) {
    // Per the header, the close box returns Cancel rather than No, so callers should test for
    // mrYes.
    return mostra(MsgDlgType::Confirmation, Titulo, TraduzMensagem(Pai, Texto, Numero),
                  {botaoSim(), botaoNao()});
}

int ConfirmaCancela(const QString& Pai, const QString& Titulo, const QString& Texto, int Numero) {
    return mostra(MsgDlgType::Confirmation, Titulo, TraduzMensagem(Pai, Texto, Numero),
                  {botaoSim(), botaoNao(), botaoCancelar()});
}

QString Pergunta(int Numero, const QString& Pai, const QString& Texto, const QString& Default) {
    // The box caption is fixed; only the prompt is translated.
    return kovrel::ui::Dialogs::inputBox(QStringLiteral("FenkWin"),
                                         TraduzMensagem(Pai, Texto, Numero), Default);
}
