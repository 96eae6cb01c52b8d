#pragma once

#include <QDate>

struct TConfigSistema;

// The authorisation of a purchase order.

// True when the user's permission row for the menu item "miAutorizarOC"
// of the menu "miFinanceiro" in the company (qConfiguracaoMenus of
// dmCadastroSQL) has permission "2".
bool PodeAutorizarOC(int CodUsuario, int CodEmpresa);

// The header changes that may take the authorisation away.
enum class MudancaCabecalhoOC {
    Solicitante,
    Comprador,
    Fornecedor,
    Transportadora,
    Observacao,
    CondicaoPagamento,  // the normal condition chosen in its lookup
    NaoGerarFinanceiro, // "Não Gerar Programação Financeira" clicked
    ParcelasEspeciais,  // instalments saved in their dialog
    DataPedido,
    CentroCustos, // either cost-centre edit
};

// Whether that change removes the authorisation under the configuration:
// the carrier when MantemAutorizacaoTransp is 0, the observation when
// MantemAutorizacaoObs is 0, the payment condition, the financial
// programming box and the instalments when RetiraAutorizacaoCondEsp is 1;
// every other change always.
bool RetiraAutorizacaoPor(MudancaCabecalhoOC Mudanca, const TConfigSistema& Config);

// A date of "Prazo Real" or "Prazo Desejado" already past: Hoje is later
// than Data while IgnoraPrazoVencido is 0.
bool PrazoVencido(const QDate& Data, const QDate& Hoje, const TConfigSistema& Config);
