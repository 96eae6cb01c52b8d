/*
 * Decides whether a purchase order may be saved. PrimeiraRecusa runs the header checks in a fixed
 * order and returns the number of the first one that fails, or 0 when all pass. TextoRecusa turns
 * that number into the message shown. The line checks run over all lines at once, so every line is
 * checked for a price before any line is checked for a quantity. The helpers read QVariant fields,
 * so a null, blank or zero value counts as missing.
 */
#include "purchasing/editor/save/verificacoes.h"

#include "ui/dateedit.h"

#include <algorithm>
#include <cmath>

namespace kovrel::purchasing {

namespace {

bool zeroOuVazio(const QVariant& v) {
    return v.isNull() || v.toString().trimmed().isEmpty() || v.toDouble() == 0;
}

// Null is not negative, and text that is not a number reads as 0, so neither is caught here;
// zeroOuVazio catches both.
bool negativo(const QVariant& v) {
    return !v.isNull() && v.toDouble() < 0;
}

// A line without a usable price: no gross price, a negative one, or a
// discount that takes the net price below 0.
bool semPreco(const LinhaVerificada& l) {
    // Only the gross price must be non-zero; a net price of exactly 0 passes. For example, gross
    // 10 and net 0 pass, while gross 10 and net -0.5 are refused.
    return zeroOuVazio(l.PrecoBruto) || negativo(l.PrecoBruto) || negativo(l.Preco);
}

bool semQtdade(const LinhaVerificada& l) {
    // A quantity of 0 and a negative quantity are both refused, because either one would give a
    // line with no value.
    return zeroOuVazio(l.Qtdade) || negativo(l.Qtdade);
}

bool semCentro(const LinhaVerificada& l) {
    // The centre only has to be present on the line; its value is not checked.
    return zeroOuVazio(l.CodCCProjetos);
}

// The first line refusal over all lines: a missing price anywhere comes
// before a missing quantity anywhere, and that before a missing centre.
int recusaDasLinhas(const QList<LinhaVerificada>& linhas) {
    // Each check runs over the whole list. An empty list makes every check false and gives 0, but
    // PrimeiraRecusa refuses an empty list with 19 before it gets here.
    const auto alguma = [&linhas](bool (*falta)(const LinhaVerificada&)) {
        return std::any_of(linhas.begin(), linhas.end(), falta);
    };
    if (alguma(semPreco))
        return 21;
    if (alguma(semQtdade))
        return 22;
    if (alguma(semCentro))
        return 23;
    return 0;
}

// The largest amount NUMBER(15,2) holds, and a half cent more rounds
// beyond it.
constexpr double kMaiorValor = 9999999999999.995;

bool excessivo(double v) {
    // The test is written as "not below" so that NaN, which fails every comparison, counts as
    // excessive, and so does infinity. For example, 9999999999999.99 passes and 1e13 is refused.
    return !(std::abs(v) < kMaiorValor);
}

// A line's quantity at its gross price, or the total, beyond what the
// order's total and payables can hold.
bool valorExcessivo(const QList<LinhaVerificada>& linhas, double total) {
    // Each line is checked at both its gross and its net price, using the absolute value, so a
    // large negative net amount is caught too. For example, quantity 1e6 at a price of 1e7 gives
    // 1e13, which is refused.
    return excessivo(total) || std::any_of(linhas.begin(), linhas.end(), [](const auto& l) {
               return excessivo(l.Qtdade.toDouble() * l.PrecoBruto.toDouble()) ||
                      excessivo(l.Qtdade.toDouble() * l.Preco.toDouble());
           });
}

} // namespace

// Which texts count as empty is decided by TDateEdit::isEmptyText.
bool SemData(const QString& Texto) {
    return ui::TDateEdit::isEmptyText(Texto);
}

// Only the first failing check is reported. An order with no supplier and no lines returns 12, not
// 19. Check 17 applies only when payables are generated: a normal order needs a condition code and
// a special one needs an instalment, while an order with neither box ticked passes.
int PrimeiraRecusa(const DadosVerificacao& d) {
    if (d.CodFornecedor == 0)
        return 12;
    if (d.Solicitante == 0)
        return 13;
    if (d.CodCCProjetos == 0)
        return 14;
    if (d.CodCCContas == 0)
        return 15;
    if (SemData(d.PrazoReal))
        return 16;
    if (!d.NaoGerarFinanceiro &&
        ((d.Normal && d.CodCondPgto == 0) || (d.Especial && !d.TemParcela)))
        return 17;
    if (d.Moeda == 0)
        return 18;
    if (d.Linhas.isEmpty())
        return 19;
    // Amounts no total can hold are refused before they are compared.
    if (valorExcessivo(d.Linhas, d.Total))
        return RecusaValorExcessivo;
    // An empty std::function skips check 20. The callback is reached only after the overflow check
    // has passed, so it never sees amounts that cannot be stored.
    if (d.Especial && d.CondicaoEspecialFecha && !d.CondicaoEspecialFecha())
        return 20;
    // Returns 21, 22 or 23 for the first line check that fails, or 0 when all lines pass.
    return recusaDasLinhas(d.Linhas);
}

QString TextoRecusa(int Numero) {
    // Any number without a case, 0 included, falls to the default case and gets an empty string.
    switch (Numero) {
    case 12:
        return QStringLiteral("Não é possível efetuar uma ordem de compra sem um fornecedor.");
    case 13:
        return QStringLiteral(
            "Não é possível efetuar uma ordem de compra sem um usuário solicitante.");
    case 14:
        return QStringLiteral("Não é possível efetuar uma ordem de compra sem definir o Centro "
                              "de Custo Projetos.");
    case 15:
        return QStringLiteral("Não é possível efetuar uma ordem de compra sem definir o Centro "
                              "de Custo Contas.");
    case 16:
        return QStringLiteral("Não é possível efetuar uma ordem de compra sem uma data real.");
    case 17:
        return QStringLiteral("Para efetuar uma ordem de compra é obrigatório a indicação de uma "
                              "condição de pagamento.");
    case 18:
        return QStringLiteral("Informe a moeda desta ordem de compra.");
    case 19:
        return QStringLiteral("Para efetuar uma ordem de compra é obrigatório que esta possua ao "
                              "menos um item (mínimo: código, quantidade e preço).");
    case 20:
        return QStringLiteral(
            "Não é possível salvar a ordem de compra corrente pois os valores da(s) "
            "condição(ões) especial da ordem de compra não totalizam o total a faturar da ordem "
            "de compra.");
    case 21:
        return QStringLiteral(
            "Para efetuar uma ordem de compra é obrigatório que todos os itens possuam um preço.");
    case 22:
        return QStringLiteral("Para efetuar uma ordem de compra é obrigatório que todos os itens "
                              "possuam uma quantidade.");
    case 23:
        return QStringLiteral("Para efetuar uma ordem de compra é obrigatório que todos os itens "
                              "possuam Centro de Custos Projeto.");
    case RecusaValorExcessivo:
        return QStringLiteral("O valor de um item ou o total da ordem de compra excede o maior "
                              "valor que pode ser gravado (9.999.999.999.999,99). Verifique a "
                              "quantidade e o preço dos itens.");
    default:
        return {};
    }
}

} // namespace kovrel::purchasing
