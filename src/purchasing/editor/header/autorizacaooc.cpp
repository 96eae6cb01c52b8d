/*
 * Decides the authorisation rules of a purchase order: a user's permission read from a shared
 * menu-configuration query, whether a header change removes an authorisation under the system
 * configuration, and whether a deadline is already past.
 */
#include "purchasing/editor/header/autorizacaooc.h"

#include "datamodules/dmCadastroSQL.h"
#include "db/query.h"
#include "host/configsistema.h"

bool PodeAutorizarOC(int CodUsuario, int CodEmpresa) {
    kovrel::db::Query& q = *dmCadastroSQL->qConfiguracaoMenus;
    q.close();
    q.paramByName(QStringLiteral("xcodusuario")).setAsInteger(CodUsuario);
    q.paramByName(QStringLiteral("xcodempresa")).setAsInteger(CodEmpresa);
    q.open();
    struct Fecha {
        kovrel::db::Query& q;
        ~Fecha() { q.close(); }
    } fecha{q};
    // The first row with that menu and item decides; with no such row the user cannot authorise.
    for (; !q.eof(); q.next())
        if (q.fieldByName(QStringLiteral("NOMEMENU"))->asString() == u"miFinanceiro" &&
            q.fieldByName(QStringLiteral("NOMEITEMMENU"))->asString() == u"miAutorizarOC")
            return q.fieldByName(QStringLiteral("PERMISSAO"))->asString() == u"2";
    return false;
}

bool RetiraAutorizacaoPor(MudancaCabecalhoOC Mudanca, const TConfigSistema& Config) {
    switch (Mudanca) {
    case MudancaCabecalhoOC::Transportadora:
        return Config.MantemAutorizacaoTransp == 0;
    case MudancaCabecalhoOC::Observacao:
        return Config.MantemAutorizacaoObs == 0;
    case MudancaCabecalhoOC::CondicaoPagamento:
    case MudancaCabecalhoOC::NaoGerarFinanceiro:
    case MudancaCabecalhoOC::ParcelasEspeciais:
        return Config.RetiraAutorizacaoCondEsp == 1;
    default:
        return true;
    }
}

bool PrazoVencido(const QDate& Data, const QDate& Hoje, const TConfigSistema& Config) {
    // A deadline of today is not yet past.
    return Config.IgnoraPrazoVencido == 0 && Hoje > Data;
}
