/*
 * Checks CalculaSubstituicaoTributaria, the substituted ICMS due on a purchase line, against
 * results worked by hand from rate tables the fixture writes. It also checks the two table
 * lookups, ClassificacaoFiscalItem and ReducaoBaseCalculo. The fixture fills the tables, creates
 * the data modules and points the globals EmpresaLogada and ConfigSistema at its own objects. Each
 * case then sets the company and config options and resets the global BaseCalculoST before
 * calling, since the call reports its base there. Separate tests cover the pure
 * calculaSubstituicao with its step text, the verification switch and t2's rounding to cents at
 * half cents.
 */
#include "purchasing/tax/calculosubstituicao.h"
#include "purchasing/tax/uSubstituicaoTributaria.h"

#include "datamodules/modulos.h"
#include "host/hosttext.h"
#include "services/uFENK.h"
#include "support/fixturedb.h"
#include "text/format.h"

#include <gtest/gtest.h>

#include <cmath>

using kovrel::host::HostText;
using kovrel::purchasing::t2;

namespace {

// Rates by hand: item A1 (class 100), B2 (class 200, with a reduced base
// from SC), C3 (class 300, no rate row), D4 (class 400, ST rate 0).
class Substituicao : public ::testing::Test {
protected:
    // Supplier 501 has a state registration, 503 is "isento", and 710 exists only as a natural
    // person. Those last two both end in zero.
    Substituicao() {
        db.rows("PJ", {"CODPESSOA", "RAZAOSOCIAL", "INSCRESTADUAL"},
                {{501, "Aços Paulista Ltda", "635.012.447.110"}, {503, "Elétrica ME", "isento"}});
        db.rows("PF", {"CODPESSOA", "NOME"}, {{710, "José Prestador"}});
        // Classes are looked up per company, family and code. Company 2 maps A1 to class 200
        // instead of 100.
        db.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE", "CODCLASSFISCAL"},
                {{1, 10, "A1", 100},
                 {1, 20, "B2", 200},
                 {1, 30, "C3", 300},
                 {1, 40, "D4", 400},
                 {2, 10, "A1", 200}});
        // Columns per row: own rate, margin, ST rate, then the final consumer's margin and ST
        // rate. Class 100 SP to SP gives 18, 40, 17, 50, 18.
        db.rows("ALIQUOTAICMSDIFERENCIADA",
                {"CODCLASSFISCAL", "ORIGEM", "DESTINO", "ALIQUOTA", "MARGEM_SUBSTITUICAO",
                 "ICMS_SUBSTITUICAO", "MARGEM_SUBSTITUICAO_CFINAL", "ICMS_SUBSTITUICAO_CFINAL"},
                {{100, "SP", "SP", 18, 40, 17, 50, 18},
                 {100, "PR", "SP", 12, 50, 17, 60, 19},
                 {100, "SP", "SC", 12, 40, 17, 40, 17},
                 {200, "SC", "SP", 12, 30, 18, 35, 18},
                 {400, "SP", "SP", 18, 40, 0, 40, 0}});
        // The CFOP 0 row holds the general reduction (20, final consumer 10). The 5102 row
        // overrides it with 50.
        db.rows("REDUCAOBASECALCULO",
                {"ORIGEM", "DESTINO", "CODCLASSFISCAL", "CODCFOP", "REDBASECALC", "REDBASECALC_CF"},
                {{"SC", "SP", 200, 0, 20, 10}, {"SC", "SP", 200, 5102, 50, 50}});
        // The modules are created only after the rows exist. The globals point at this fixture's
        // objects and are cleared in reverse by the destructor.
        CriaModulosDados(&db.connection());
        empresa.CodEmpresa = 1;
        EmpresaLogada = &empresa;
        ConfigSistema = &config;
    }
    ~Substituicao() override {
        LiberaModulosDados();
        EmpresaLogada = nullptr;
        ConfigSistema = nullptr;
        kovrel::host::releaseTexts(empresa);
        kovrel::host::clearHostText(config.IpiNaBaseST);
    }

    kovrel::testing::FixtureDb db;
    TEmpresa empresa{};
    TConfigSistema config{};
};

struct Caso {
    const char* nome;
    int fornecedor;
    const char* consumidorFinal;
    const char* codIE;
    int familia;
    const char* origem;
    const char* destino;
    double preco, qtdade, ipi, icms, frete, despesa1, despesa2;
    const char* optante;
    const char* icmsPelaSubstituicao;
    const char* ipiNaBaseST;
    int despesasNaBaseST;
    // valor is the net amount due. base is what the call leaves in BaseCalculoST.
    double valor; // computed by hand from the rows above
    double base;
    // Defaults to 0, so only the CFOP case needs to give it.
    int cfop = 0;
};

TEST_F(Substituicao, TabelaCalculadaAMao) {
    // Several cases give valor 0 and base 0: the "isento" supplier, the natural person, a class or
    // state pair without a rate row, an ST rate of zero, and quantity zero. Their base of 0, not
    // -1, shows the call still writes BaseCalculoST. "nao optante em sc": base T2(100 x 1.4) =
    // 140; M = 23.80; J = 12; due 11.80.
    const Caso casos[] = {
        // P = 100; base T2(110 x 1.40) = 154; J = 12; M = 26.18.
        {"exemplo", 501, "Não", "A1", 10,    "SP",  "SP",  10, 10,    10,
         12,        0,   0,     0,    "Sim", "Não", "Sim", 0,  14.18, 154},
        // The row's rate 18 instead of the line's 12.
        {"icms da linha de substituicao",
         501,
         "Não",
         "A1",
         10,
         "SP",
         "SP",
         10,
         10,
         10,
         12,
         0,
         0,
         0,
         "Sim",
         "Sim",
         "Sim",
         0,
         8.18,
         154},
        // P = 102; base T2(107.1 x 1.5) = 160.65; J = 12.24; M = T2(27.3105) = 27.31.
        {"interestadual", 501,   "Não", "A1", 10,    "PR",  "SP", 25.5, 4, 5, 12, 0, 0, 0,
         "Sim",           "Não", "Sim", 0,    15.07, 160.65},
        // H = 20; base T2(80 x 1.3) = 104; J = 9.6; M = 18.72.
        {"base reduzida", 501,   "Não", "B2", 20,   "SC", "SP", 10, 10, 0, 12, 0, 0, 0,
         "Sim",           "Não", "Sim", 0,    9.12, 104},
        // The reduction of the operation code 5102 is 50: H = 50; base 65; J = 6; M = 11.70.
        {"reducao do cfop",
         501,
         "Não",
         "B2",
         20,
         "SC",
         "SP",
         10,
         10,
         0,
         12,
         0,
         0,
         0,
         "Sim",
         "Não",
         "Sim",
         0,
         5.70,
         65,
         5102},
        {"isento", 503, "Não", "A1", 10,    "SP",  "SP",  10, 10, 10,
         12,       0,   0,     0,    "Sim", "Não", "Sim", 0,  0,  0},
        {"pessoa fisica", 710,   "Não", "A1", 10, "SP", "SP", 10, 10, 10, 12, 0, 0, 0,
         "Sim",           "Não", "Sim", 0,    0,  0},
        {"sem linha de aliquota",
         501,
         "Não",
         "C3",
         30,
         "SP",
         "SP",
         10,
         10,
         10,
         12,
         0,
         0,
         0,
         "Sim",
         "Não",
         "Sim",
         0,
         0,
         0},
        {"estados sem linha",
         501,
         "Não",
         "A1",
         10,
         "MG",
         "SP",
         10,
         10,
         10,
         12,
         0,
         0,
         0,
         "Sim",
         "Não",
         "Sim",
         0,
         0,
         0},
        {"aliquota st zero",
         501,
         "Não",
         "D4",
         40,
         "SP",
         "SP",
         10,
         10,
         10,
         12,
         0,
         0,
         0,
         "Sim",
         "Não",
         "Sim",
         0,
         0,
         0},
        // Final consumer row (50, 18): base T2(110 x 1.5) = 165; B = 100; J = 12; M = 29.70.
        {"consumidor final",
         501,
         "Sim",
         "A1",
         10,
         "SP",
         "SP",
         10,
         10,
         10,
         12,
         0,
         0,
         0,
         "Sim",
         "Não",
         "Sim",
         0,
         17.70,
         165},
        // B = 100 x 10 / 100 x 1 + 100 = 110: J = 13.20.
        {"consumidor final com despesas",
         501,
         "Sim",
         "A1",
         10,
         "SP",
         "SP",
         10,
         10,
         10,
         12,
         0,
         0,
         0,
         "Sim",
         "Não",
         "Sim",
         1,
         16.50,
         165},
        // Final consumer's reduction 10: H = 10; base T2(90 x 1.35) = 121.50; J = 10.80; M = 21.87.
        {"consumidor final reduzido",
         501,
         "Sim",
         "B2",
         20,
         "SC",
         "SP",
         10,
         10,
         0,
         12,
         0,
         0,
         0,
         "Sim",
         "Não",
         "Sim",
         0,
         11.07,
         121.5},
        // FI = 22; base T2((100 + 10 + 22 + 3 + 5) x 1.4) = 196; J = 12; M = 33.32.
        {"frete com ipi na base",
         501,
         "Não",
         "A1",
         10,
         "SP",
         "SP",
         10,
         10,
         10,
         12,
         20,
         5,
         3,
         "Sim",
         "Não",
         "Sim",
         0,
         21.32,
         196},
        // No freight in the ST base: base T2(118 x 1.4) = 165.20; M = 28.08.
        {"ipi fora da base",
         501,
         "Não",
         "A1",
         10,
         "SP",
         "SP",
         10,
         10,
         10,
         12,
         20,
         5,
         3,
         "Sim",
         "Não",
         "Não",
         0,
         16.08,
         165.2},
        // A = 128 enters the own base: J = 15.36.
        {"despesas na base",
         501,
         "Não",
         "A1",
         10,
         "SP",
         "SP",
         10,
         10,
         10,
         12,
         20,
         5,
         3,
         "Sim",
         "Não",
         "Sim",
         1,
         17.96,
         196},
        {"quantidade zero",
         501,
         "Não",
         "A1",
         10,
         "SP",
         "SP",
         10,
         0,
         10,
         12,
         0,
         0,
         0,
         "Sim",
         "Não",
         "Sim",
         0,
         0,
         0},
        // J = 25 above M = 23.80: nothing due, the base stays.
        {"icms proprio acima",
         501,
         "Não",
         "A1",
         10,
         "SP",
         "SP",
         10,
         10,
         0,
         25,
         0,
         0,
         0,
         "Sim",
         "Não",
         "Sim",
         0,
         0,
         140},
        // A simple-tax buyer in SC: margin 40 x 30 / 100 = 12; base 112; M = 19.04.
        {"optante simples em sc",
         501,
         "Não",
         "A1",
         10,
         "SP",
         "SC",
         10,
         10,
         0,
         12,
         0,
         0,
         0,
         "1",
         "Não",
         "Sim",
         0,
         7.04,
         112},
        {"nao optante em sc",
         501,
         "Não",
         "A1",
         10,
         "SP",
         "SC",
         10,
         10,
         0,
         12,
         0,
         0,
         0,
         "Sim",
         "Não",
         "Sim",
         0,
         11.80,
         140},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both texts are assigned on every pass, since the company and config objects carry them
        // from one case into the next.
        kovrel::host::assignHostText(empresa.IcmsPelaSubstituicao,
                                     QString::fromUtf8(c.icmsPelaSubstituicao));
        kovrel::host::assignHostText(config.IpiNaBaseST, QString::fromUtf8(c.ipiNaBaseST));
        // 1 puts freight and expenses into the own ICMS base, as "despesas na base" shows: A =
        // 128, J = 15.36.
        config.DespesasNaBaseST = c.despesasNaBaseST;
        // Set to -1 so a case whose call left the base untouched cannot pass on an earlier case's
        // value.
        BaseCalculoST = -1;
        // Arguments in order: supplier, final consumer, item code, price, family, company (always
        // 1), origin, destination, CFOP, quantity, IPI, ICMS, freight, simple-tax option, then the
        // two expenses.
        const long double valor = CalculaSubstituicaoTributaria(
            c.fornecedor, QString::fromUtf8(c.consumidorFinal), QString::fromLatin1(c.codIE),
            c.preco, c.familia, 1, QString::fromLatin1(c.origem), QString::fromLatin1(c.destino),
            c.cfop, c.qtdade, c.ipi, c.icms, c.frete, QString::fromUtf8(c.optante), c.despesa1,
            c.despesa2);
        // Compared within 1e-9 after conversion, since the call returns extended precision.
        EXPECT_NEAR(static_cast<double>(valor), c.valor, 1e-9);
        EXPECT_NEAR(static_cast<double>(BaseCalculoST), c.base, 1e-9);
    }
}

TEST_F(Substituicao, ClassificacaoEReducaoSemLinhaSaoZero) {
    // Code, family and company pick the class. A code absent for that company and family gives 0.
    EXPECT_EQ(ClassificacaoFiscalItem("B2", 20, 1), 200);
    EXPECT_EQ(ClassificacaoFiscalItem("A1", 10, 2), 200); // per company
    EXPECT_EQ(ClassificacaoFiscalItem("ZZ", 10, 1), 0);
    // "Não" reads REDBASECALC (20) and "Sim" reads REDBASECALC_CF (10); an origin and destination
    // pair without a row gives 0.
    EXPECT_EQ(ReducaoBaseCalculo("SC", "SP", 200, 0, "Não"), 20);
    EXPECT_EQ(ReducaoBaseCalculo("SC", "SP", 200, 0, "Sim"), 10);
    EXPECT_EQ(ReducaoBaseCalculo("SP", "SP", 200, 0, "Sim"), 0);
}

TEST_F(Substituicao, FalhaDoBancoChegaAoChamador) {
    // With the reduction table gone the lookup fails, and the test expects the error to reach the
    // caller as an exception rather than a zero.
    db.exec("DROP TABLE REDUCAOBASECALCULO");
    EXPECT_ANY_THROW(CalculaSubstituicaoTributaria(501, "Não", "A1", 10, 10, 1, "SP", "SP", 0, 10,
                                                   10, 12, 0, "Sim", 0, 0));
}

TEST(PassosSubstituicao, ListaDoExemplo) {
    kovrel::purchasing::EntradaSubstituicao e;
    e.ConsumidorFinal = "Não";
    e.UFOrigem = "SP";
    e.UFDestino = "SP";
    e.OptanteSimples = "Sim";
    e.Preco = 10;
    e.Qtdade = 10;
    e.AliquotaIPI = 10;
    e.AliquotaICMS = 12;
    // Margin 40 and ST rate 17 are the values the steps below show; the trailing 0 matches the
    // reduction printed as step B.
    const auto r = kovrel::purchasing::calculaSubstituicao(e, {40, 17, 18}, 0);
    // The text ends in CR, so the split gives 23 parts, the last one empty.
    QStringList linhas = r.Passos.split(u'\r');
    ASSERT_EQ(linhas.size(), 23);
    EXPECT_EQ(linhas.takeLast(), QString()); // every line ends in CR
    EXPECT_EQ(linhas[0], "Verificação dos parâmetros da Substituição Tributária");
    EXPECT_EQ(linhas.mid(2, 3), QStringList({"", "", ""}));
    // Money uses a decimal comma. In the step text J shows the amount due (14,18) and M the ST
    // ICMS on the base (26,18), the reverse of the letters in the hand-worked table above.
    EXPECT_EQ(
        linhas.mid(5),
        QStringList({"Origem:  SP", "Destino: SP", "Consumidor Final?  Não",
                     "Cliente Optante Simples?  Sim", "Frete Relativo Item:  0",
                     "A) Valor Total dos Produtos:  10 x 10 = 100",
                     "B) Aliquota de Redução do ICMS:  0", "C) BC do ICMS c/ Redução:  100",
                     "D) ICMS c/ Redução:  (12%) 12", "E) Aliquota IPI:  10%", "F) Subtotal:  110",
                     "G) Margem ST:  40", "G) Margem ST com Redução***:  40",
                     "H) Subtotal (Prod + Margem):  154", "I) Aliquota ICMS ST:  17%",
                     "J) Valor Substituição:  14,18", "M) ICMS a Recolher:  26,18"}));

    // An own ICMS above the substituted one: nothing due, shown as 0.
    e.AliquotaIPI = 0;
    // Base 100 x 1.4 = 140 and M = 23,8, below the own 25, so J is shown as 0; M prints without a
    // trailing zero.
    e.AliquotaICMS = 25;
    const auto acima = kovrel::purchasing::calculaSubstituicao(e, {40, 17, 18}, 0);
    EXPECT_TRUE(acima.Passos.contains("\rJ) Valor Substituição:  0\r"));
    EXPECT_TRUE(acima.Passos.contains("\rM) ICMS a Recolher:  23,8\r"));
}

TEST(PassosSubstituicao, SegundoArgumentoVEmQualquerCaixa) {
    using kovrel::purchasing::modoVerificacao;
    // Only the third argument decides: exactly one letter V in either case. Further arguments are
    // ignored, and fewer than three give false.
    EXPECT_TRUE(modoVerificacao({"fenk", "1", "V"}));
    EXPECT_TRUE(modoVerificacao({"fenk", "1", "v", "x"}));
    EXPECT_FALSE(modoVerificacao({"fenk", "V"}));
    EXPECT_FALSE(modoVerificacao({"fenk", "1", "VV"}));
    EXPECT_FALSE(modoVerificacao({"fenk", "1", ""}));
    EXPECT_FALSE(modoVerificacao({}));
}

// Expected texts from Free Pascal's FormatFloat('0.00') (pt-BR) of the
// same doubles, each step stored in a double: k / 100 + 0.005,
// (123400 + 37 k) / 100 + 0.005 and the negatives of the first ten.
TEST(T2, IgualAoFormatFloatDoFreePascalEmMeiosCentavos) {
    const char* pequenos[] = {"0,01", "0,01", "0,03", "0,03", "0,04", "0,06", "0,07", "0,08",
                              "0,09", "0,10", "0,11", "0,12", "0,13", "0,14", "0,15", "0,16",
                              "0,17", "0,18", "0,19", "0,20", "0,21", "0,22", "0,23", "0,24",
                              "0,25", "0,26", "0,27", "0,28", "0,29", "0,29", "0,30", "0,32",
                              "0,33", "0,34", "0,35", "0,35", "0,36", "0,38", "0,39", "0,40"};
    const char* grandes[] = {"1234,01", "1234,38", "1234,75", "1235,12", "1235,49",
                             "1235,86", "1236,23", "1236,60", "1236,97", "1237,34",
                             "1237,71", "1238,08", "1238,45", "1238,82", "1239,19",
                             "1239,56", "1239,93", "1240,30", "1240,67", "1241,04"};
    auto esperado = [](const char* texto) { return kovrel::text::strToFloat(texto); };
    // Each x is built in doubles, so some land just under their half cent. For example, k = 1 is
    // expected as 0,01, not 0,02.
    for (int k = 0; k < 40; ++k) {
        const double x = k / 100.0 + 0.005;
        EXPECT_EQ(static_cast<double>(t2(x)), esperado(pequenos[k])) << k;
        if (k < 10) {
            // The first ten negatives mirror the positives: t2(-x) is -t2(x).
            EXPECT_EQ(static_cast<double>(t2(-x)), -esperado(pequenos[k])) << k;
        }
    }
    for (int k = 0; k < 20; ++k) {
        // From 1234,005 upward in steps of 0,37, each expected one cent up.
        const double x = (123400 + k * 37) / 100.0 + 0.005;
        EXPECT_EQ(static_cast<double>(t2(x)), esperado(grandes[k])) << k;
    }
}

// The same sweep with each step kept in extended precision, as the
// computation keeps its values: every one of them lies at or just above
// its half cent there, and rounds up (through a double, 0,015 and 0,025
// would round down). Expected from the reference library's FormatFloat of
// the same extended values.
TEST(T2, ExtendidoAteOFimEmMeiosCentavos) {
    for (int k = 0; k < 40; ++k) {
        // Kept in long double, every x sits at or above its half cent, so each rounds up to (k +
        // 1) / 100.
        const long double x = static_cast<long double>(k) / 100 + 0.005L;
        const double esperado = (k + 1) / 100.0;
        EXPECT_EQ(static_cast<double>(t2(x)), esperado) << k;
        if (k < 10) {
            EXPECT_EQ(static_cast<double>(t2(-x)), -esperado) << k;
        }
    }
    const char* grandes[] = {"1234,01", "1234,38", "1234,75", "1235,12", "1235,49",
                             "1235,86", "1236,23", "1236,60", "1236,97", "1237,34",
                             "1237,71", "1238,08", "1238,45", "1238,82", "1239,19",
                             "1239,56", "1239,93", "1240,30", "1240,67", "1241,04"};
    for (int k = 0; k < 20; ++k) {
        const long double x = static_cast<long double>(123400 + k * 37) / 100 + 0.005L;
        // Compared exactly, with no conversion to double, against the extended parse of the text.
        EXPECT_EQ(t2(x), kovrel::text::strToFloatExtended(grandes[k])) << k;
    }
    // What t2 gives back is the extended value of its text, not a double.
    EXPECT_EQ(t2(0.105L), kovrel::text::strToFloatExtended("0,11"));
    // The double 0.11 widened to long double is a different value from the extended parse of
    // "0,11".
    EXPECT_NE(t2(0.105L), static_cast<long double>(0.11));
}

// 95,00 x 3, IPI 0, ICMS 18 %, margin 50 %, ST 17 %: base T2(285 x 1,5) =
// 427,50; 17 % of it is 72,675 in extended, a hair above the half cent:
// M = 72,68, less the own 51,30 gives 21,38.
TEST(CalculoSubstituicao, MeioCentavoDoValorBrutoEmPrecisaoEstendida) {
    kovrel::purchasing::EntradaSubstituicao e;
    e.ConsumidorFinal = "Não";
    e.OptanteSimples = "Sim";
    e.Preco = 95;
    e.Qtdade = 3;
    e.AliquotaICMS = 18;
    const auto r = kovrel::purchasing::calculaSubstituicao(e, {50, 17, 18}, 0);
    // Exact extended equality: T2(285 x 1.5) is the extended value of 427,5.
    EXPECT_EQ(r.BaseCalculoST, kovrel::text::strToFloatExtended("427,5"));
    // Due 72,68 less the own 51,30 (18 % of 285).
    EXPECT_EQ(static_cast<double>(r.Valor), 21.38);
    EXPECT_TRUE(r.Passos.contains("\rM) ICMS a Recolher:  72,68\r"));
}

} // namespace
