// The save's checks in their order, and the texts of its log entries.
#include "purchasing/editor/save/registrossalva.h"
#include "purchasing/editor/save/verificacoes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kovrel::purchasing;

namespace {

// An order that passes every check ("Normal" condition).
DadosVerificacao valida() {
    // Each field holds a value that passes its check; the cases below spoil one or two of them.
    DadosVerificacao d;
    d.CodFornecedor = 501;
    d.Solicitante = 2;
    d.CodCCProjetos = 10;
    d.CodCCContas = 212;
    d.PrazoReal = QStringLiteral("05/04/2013");
    d.Normal = true;
    d.CodCondPgto = 2;
    d.Moeda = 1;
    // Two lines, each with a price, a quantity and a project centre, none of them zero.
    d.Linhas = {{5.0, 2.0, 10, 5.0}, {7.5, 1.0, 20, 7.5}};
    return d;
}

// Codes 12 to 23 follow the order of the checks, and 0 means no refusal.
TEST(VerificacoesSalva, CadaVerificacaoRecusaComASuaMensagem) {
    struct Caso {
        const char* nome;
        std::function<void(DadosVerificacao&)> estraga;
        int mensagem;
    };
    const Caso casos[] = {
        {"nada", [](DadosVerificacao&) {}, 0},
        {"fornecedor", [](DadosVerificacao& d) { d.CodFornecedor = 0; }, 12},
        {"solicitante", [](DadosVerificacao& d) { d.Solicitante = 0; }, 13},
        {"projetos", [](DadosVerificacao& d) { d.CodCCProjetos = 0; }, 14},
        {"contas", [](DadosVerificacao& d) { d.CodCCContas = 0; }, 15},
        {"prazo vazio", [](DadosVerificacao& d) { d.PrazoReal.clear(); }, 16},
        {"prazo apagado", [](DadosVerificacao& d) { d.PrazoReal = "  /  /    "; }, 16},
        {"prazo zerado", [](DadosVerificacao& d) { d.PrazoReal = "00/00/0000"; }, 16},
        {"sem condição", [](DadosVerificacao& d) { d.CodCondPgto = 0; }, 17},
        {"sem condição, sem financeiro",
         [](DadosVerificacao& d) {
             // Without financial, a missing condition is no longer refused.
             d.CodCondPgto = 0;
             d.NaoGerarFinanceiro = true;
         },
         0},
        {"especial sem parcela",
         [](DadosVerificacao& d) {
             // A special condition without any instalment is refused as a missing condition, even
             // though it would balance.
             d.Normal = false;
             d.Especial = true;
             d.CondicaoEspecialFecha = [] { return true; };
         },
         17},
        {"moeda", [](DadosVerificacao& d) { d.Moeda = 0; }, 18},
        {"sem linhas", [](DadosVerificacao& d) { d.Linhas.clear(); }, 19},
        {"especial não fecha",
         [](DadosVerificacao& d) {
             d.Normal = false;
             d.Especial = true;
             d.TemParcela = true;
             d.CondicaoEspecialFecha = [] { return false; };
         },
         20},
        {"preço vazio", [](DadosVerificacao& d) { d.Linhas[1].PrecoBruto = QVariant(); }, 21},
        {"quantidade 0", [](DadosVerificacao& d) { d.Linhas[0].Qtdade = 0.0; }, 22},
        {"centro vazio", [](DadosVerificacao& d) { d.Linhas[1].CodCCProjetos = QString(); }, 23},
        // Below 0 is no price nor quantity either; nor a discount that
        // takes the net price below 0.
        {"preço negativo", [](DadosVerificacao& d) { d.Linhas[1].PrecoBruto = -299.0; }, 21},
        {"quantidade negativa", [](DadosVerificacao& d) { d.Linhas[0].Qtdade = -2.0; }, 22},
        {"desconto acima da linha",
         [](DadosVerificacao& d) {
             // The net price of the first line falls below 0, and that refusal comes before the
             // second line's quantity of 0.
             d.Linhas[0].Preco = -0.5;
             d.Linhas[1].Qtdade = 0.0;
         },
         21},
        {"desconto de toda a linha", [](DadosVerificacao& d) { d.Linhas[0].Preco = 0.0; }, 0},
        // What the order's total and payables (NUMBER(15,2)) cannot hold,
        // refused before the instalments are compared with it.
        {"quantidade enorme",
         [](DadosVerificacao& d) {
             // 1e20 exceeds the largest NUMBER(15,2) value, 9999999999999.99.
             d.Linhas[0].Qtdade = 1e20;
             d.Total = 5e20;
         },
         RecusaValorExcessivo},
        {"enorme e especial que não fecha",
         [](DadosVerificacao& d) {
             d.Normal = false;
             d.Especial = true;
             d.TemParcela = true;
             d.CondicaoEspecialFecha = [] { return false; };
             // The excess is refused before the special condition is compared with the total.
             d.Linhas[0].Qtdade = 1e20;
         },
         RecusaValorExcessivo},
        {"preço enorme", [](DadosVerificacao& d) { d.Linhas[1].Preco = 1e13; },
         RecusaValorExcessivo},
        {"total no limite", [](DadosVerificacao& d) { d.Total = 9999999999999.99; }, 0},
        {"total além do limite", [](DadosVerificacao& d) { d.Total = 1e13; }, RecusaValorExcessivo},
        {"total negativo enorme", [](DadosVerificacao& d) { d.Total = -1e13; },
         RecusaValorExcessivo},
        // Order: each refusal comes before the later ones.
        {"fornecedor e moeda",
         [](DadosVerificacao& d) {
             // Both fields fail, and only the first check's code, 12, is returned.
             d.CodFornecedor = 0;
             d.Moeda = 0;
         },
         12},
        // Prices of all lines before quantities of any line.
        {"quantidade na 1ª, preço na 2ª",
         [](DadosVerificacao& d) {
             d.Linhas[0].Qtdade = 0.0;
             d.Linhas[1].PrecoBruto = 0.0;
         },
         21},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DadosVerificacao d = valida();
        c.estraga(d);
        // PrimeiraRecusa returns the code of the first check that fails, or 0 when every check
        // passes.
        EXPECT_EQ(PrimeiraRecusa(d), c.mensagem);
    }
}

// CondicaoEspecialFecha is called only once the earlier checks have passed.
TEST(VerificacoesSalva, CondicaoEspecialSoPerguntadaQuandoAlcancada) {
    int perguntas = 0;
    DadosVerificacao d = valida();
    d.Normal = false;
    d.Especial = true;
    d.TemParcela = true;
    // The comma expression counts the call, then reports that the condition balances.
    d.CondicaoEspecialFecha = [&perguntas] { return ++perguntas, true; };
    d.Moeda = 0;
    // The currency refusal (18) comes first, so the condition is never asked.
    EXPECT_EQ(PrimeiraRecusa(d), 18);
    EXPECT_EQ(perguntas, 0);
    d.Moeda = 1;
    EXPECT_EQ(PrimeiraRecusa(d), 0);
    EXPECT_EQ(perguntas, 1);
}

TEST(RegistrosSalva, TextosDoLog) {
    // Prices use "R$" and quantities use none; both take a decimal comma and two decimals.
    EXPECT_EQ(LogPrecoItem(1202, "PAR-M12", 10, 12),
              "Alterado na OC 1202 o valor do item [PAR-M12] de R$ 10,00 para R$ 12,00.");
    EXPECT_EQ(LogQtdadeItem(1202, "PAR-M12", 1000, 1000.5),
              "Alterado na OC 1202 a quantidade do item [PAR-M12] de 1000,00 para 1000,50.");
    EXPECT_EQ(LogCondicaoPagamento("1202", "À vista", "30/60 dias"),
              "Alterado na OC 1202 a condição de pagamento de [À vista] para [30/60 dias].");
    EXPECT_EQ(LogProgramacaoAtendida("31", "1300"),
              "Programação de Compras nº: 31 atendida pela Ordem de Compra nº: 1300");
    EXPECT_EQ(AvisoProgramacaoAtendida("31", "1300"),
              QString("Programação de Compras nº: @@1311@@ atendida pela Ordem de Compra nº: "
                      "@@213002@@"));
    // A difference below one cent is not a change; 0 to 0.01 is.
    EXPECT_FALSE(MudouEmCentavos(1000.0, 1000.004));
    EXPECT_TRUE(MudouEmCentavos(10, 12));
    EXPECT_TRUE(MudouEmCentavos(0, 0.01));
}

} // namespace
