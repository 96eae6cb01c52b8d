#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// The checks a purchase order passes before it is written, in their order;
// each refusal is a message number of the editor (12 to 23), or
// RecusaValorExcessivo.
namespace kovrel::purchasing {

// A line or the order worth more than the order's total and its payables
// can hold (NUMBER(15,2)): refused before anything is written.
constexpr int RecusaValorExcessivo = 1000;

// One line as the checks read it (fields of the line table).
struct LinhaVerificada {
    QVariant PrecoBruto;
    QVariant Qtdade;
    QVariant CodCCProjetos;
    QVariant Preco; // the net price, after the discount
};

struct DadosVerificacao {
    int CodFornecedor = 0;
    int Solicitante = 0; // key of the requester lookup
    int CodCCProjetos = 0;
    int CodCCContas = 0;
    QString PrazoReal; // text of "Prazo Real"
    bool NaoGerarFinanceiro = false;
    bool Normal = false;
    bool Especial = false;
    int CodCondPgto = 0;     // key of the condition lookup
    bool TemParcela = false; // the special condition has an instalment
    int Moeda = 0;           // key of the currency lookup
    QList<LinhaVerificada> Linhas;
    double Total = 0; // the order's total as shown
    // Check 20, asked only when reached with "Especial" ticked: the
    // instalments total the total to invoice.
    std::function<bool()> CondicaoEspecialFecha;
};

// The message number of the first check that refuses; 0 when all pass.
int PrimeiraRecusa(const DadosVerificacao& Dados);
// The text of refusal Numero (12 to 23, RecusaValorExcessivo).
QString TextoRecusa(int Numero);

// A date edit's text that holds no date: empty, "  /  /    " or
// "00/00/0000".
bool SemData(const QString& Texto);

} // namespace kovrel::purchasing
