/*
 * Holds the formatting and input helpers: Oracle date text, decimal masks set on fields or query
 * columns by one shared mask rule, an empty-date check that warns and refocuses the edit, a blank
 * test and character removal, and the default printer's name.
 */
#include "services/uFormatos.h"

#include "db/dataset.h"
#include "db/query.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/dateedit.h"

#include <QPrinterInfo>

namespace {

// 1 and 3 to 6 decimals as asked; any other number gives two.
QString mascaraNumerica(int decimais) {
    // Example: 4 gives "#,##0.0000", while 2, 0, 7 or any negative number gives "#,##0.00".
    const bool valido = decimais == 1 || (decimais >= 3 && decimais <= 6);
    return QStringLiteral("#,##0.") + QString(valido ? decimais : 2, u'0');
}

} // namespace

QString DataOracle(const QDate& Data) {
    // The month abbreviations are fixed English text that does not follow the locale, indexed by
    // month minus one.
    static const char* const meses[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (!Data.isValid())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(Data.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(meses[Data.month() - 1]))
        .arg(Data.year(), 4, 10, QLatin1Char('0'));
}

QString MascaraDecimais(int N) {
    // An N of zero or below is raised to 1, so the mask always has at least one decimal. Example:
    // 3 gives "0.000".
    return QStringLiteral("0.") + QString(std::max(N, 1), QLatin1Char('0'));
}

void FormataCampoNumerico(int Decimais, kovrel::db::Field& Campo) {
    Campo.setDisplayFormat(mascaraNumerica(Decimais));
}

void FormataCampoNumerico(int Decimais, kovrel::db::Query& Consulta, const QString& Campo) {
    Consulta.setDisplayFormat(Campo, mascaraNumerica(Decimais));
}

bool ValidaData(kovrel::ui::TDateEdit& Edit) {
    if (Edit.dateText() != QLatin1String(kovrel::ui::TDateEdit::emptyText))
        return true;
    Mensagem(FormularioAtivo(),
             QStringLiteral("Data inválida.<enter>Preencha com um valor correto."),
             kovrel::ui::MsgDlgType::Error, QStringLiteral("FenkWin"), 18);
    Edit.setFocus();
    return false;
}

bool EstaEmBranco(const QString& Texto) {
    for (const QChar c : Texto)
        if (c != u' ')
            return false;
    return true;
}

QString RemoveCaractere(const QString& Texto, QChar C) {
    QString out = Texto;
    out.remove(C);
    return out;
}

QString ImpressoraPadrao() {
    return QPrinterInfo::defaultPrinterName();
}
