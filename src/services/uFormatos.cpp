#include "services/uFormatos.h"

#include "db/dataset.h"
#include "db/query.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/dateedit.h"

#include <QPrinterInfo>

namespace {

QString mascaraNumerica(int decimais) {
    switch (decimais) {
    case 1: return QStringLiteral("#,##0.0");
    case 3: return QStringLiteral("#,##0.000");
    case 4: return QStringLiteral("#,##0.0000");
    case 5: return QStringLiteral("#,##0.00000");
    case 6: return QStringLiteral("#,##0.000000");
    default: return QStringLiteral("#,##0.00");
    }
}

} // namespace

QString DataOracle(const QDate& Data) {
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
    Mensagem(FormularioAtivo(), QStringLiteral("Data inválida.<enter>Preencha com um valor correto."),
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
