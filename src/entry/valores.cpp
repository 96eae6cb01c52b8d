#include "entry/valores.h"

TValoresRelatorio ValoresRelatorio;
bool ListraCinza = false;
QString MascaraConta;

QString TValoresRelatorio::CodEmpresaTexto() const {
    return CodEmpresa == 0 ? QStringLiteral("%") : QString::number(CodEmpresa);
}

QDateTime TValoresRelatorio::FimDoPeriodo() const {
    return QDateTime(LimSup.date(), QTime(23, 59, 59));
}
