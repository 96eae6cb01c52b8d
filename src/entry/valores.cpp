/*
 * Defines the module-wide report values and the helpers that derive from them the company text
 * parameter, the period's bounds as midnight of the first day and 23:59:59 of the last, and the
 * dates as printed.
 */
#include "entry/valores.h"

#include "text/format.h"

TValoresRelatorio ValoresRelatorio;
bool ListraCinza = false;
QString MascaraConta;

QString TValoresRelatorio::CodEmpresaTexto() const {
    return CodEmpresa == 0 ? QStringLiteral("%") : QString::number(CodEmpresa);
}

namespace {
QDate ouDataZero(const QDateTime& data) {
    return data.isValid() ? data.date() : QDate(1899, 12, 30);
}
} // namespace

QDateTime TValoresRelatorio::InicioDoPeriodo() const {
    return QDateTime(ouDataZero(LimInf), QTime(0, 0));
}

QDateTime TValoresRelatorio::FimDoPeriodo() const {
    return QDateTime(ouDataZero(LimSup), QTime(23, 59, 59));
}

QString TValoresRelatorio::TextoData(const QDateTime& data) {
    return data.isValid() ? kovrel::text::dateToStr(data.date()) : QString();
}
