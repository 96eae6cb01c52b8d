#include "purchasing/lines/comumlinha.h"

#include "ui/dateedit.h"

#include <QDate>

namespace kovrel::purchasing {

std::unique_ptr<db::StoredProc> procedimentoERP(const char* nome) {
    auto sp = std::make_unique<db::StoredProc>();
    sp->setDatabaseName(QStringLiteral("vedezu"));
    sp->setStoredProcName(QString::fromLatin1(nome));
    return sp;
}

void definePrazo(ui::TDateEdit& edit, const QString& prazoFinanceiro) {
    if (prazoFinanceiro.isEmpty() || prazoFinanceiro == u"  /  /    ")
        edit.setDate(QDate::currentDate());
    else
        edit.setText(prazoFinanceiro);
}

double qtdadeComprar(int empresa, const QString& codigo, int familia, const char* origem) {
    const auto sp = procedimentoERP("VERIFICAQTDADECOMPRAR");
    sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(empresa);
    sp->paramByName(QStringLiteral("XCODIE")).setAsString(codigo);
    sp->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(familia);
    sp->paramByName(QStringLiteral("XORIGEM")).setAsString(QString::fromLatin1(origem));
    sp->execProc();
    return sp->paramByName(QStringLiteral("XQTDADE")).asFloat();
}

double valorConvertido(int moedaItem, int moedaAConverter, double valor) {
    const auto sp = procedimentoERP("V_RETORNAVALORCONVERTIDO");
    sp->paramByName(QStringLiteral("xCodMoedaItem")).setAsInteger(moedaItem);
    sp->paramByName(QStringLiteral("xCodMoedaAConverter")).setAsInteger(moedaAConverter);
    sp->paramByName(QStringLiteral("xValor")).setAsFloat(valor);
    sp->execProc();
    return sp->paramByName(QStringLiteral("xValorConvertido")).asFloat();
}

} // namespace kovrel::purchasing
