/*
 * Checks TraduzMensagem and TraduzMensagemParam against a fixed set of TRADUTOR rows keyed by
 * screen, message number and language. The fixture seeds those rows. Two parameterized suites pass
 * each Caso to one of the functions and compare the result with the expected text. Two plain tests
 * cover the company's language choice and running with the data modules freed. The cases pin the
 * rules down: lookup goes by screen and number, not by the original text. A blank translation
 * counts as absent, and "<enter>" in any case becomes "\r". TraduzMensagem trims its result, while
 * TraduzMensagemParam returns it untrimmed.
 */
#include "ambienteerp.h"
#include "services/uTradutor.h"

namespace {

const QString kPai = QStringLiteral("fTeste");

class TraducaoDeMensagens : public EstadoERP {
protected:
    // Each row is screen, number, language, original text and translation. Row 0 is there to show
    // that TraduzMensagem never looks number 0 up while TraduzMensagemParam does. Row 12 holds
    // only spaces, to show a blank translation falls back to the caller's text. The fOutro row
    // shows the lookup is limited to the given screen.
    TraducaoDeMensagens() {
        traducoes({
            {kPai, "0", "PT-BR", "", "Nunca procurada"},
            {kPai, "10", "PT-BR", "Registro gravado.", "Registro salvo com sucesso."},
            {kPai, "10", "EN-US", "Registro gravado.", "Record saved."},
            {kPai, "12", "PT-BR", "Sem tradução", "   "},
            {kPai, "13", "PT-BR", "", "Primeira<ENTER>Segunda traduzida"},
            {kPai, "14", "PT-BR", "", "  Com brancos\t "},
            {kPai, "20", "PT-BR", "", "A exceção @@1 causou: @@2."},
            {kPai, "21", "PT-BR", "", "Valor: [@@1]"},
            {kPai, "22", "PT-BR", "", "Valor: [@@1] [@@2]"},
            {kPai, "23", "PT-BR", "", "@@1-@@2"},
            {"fOutro", "30", "PT-BR", "", "De outro formulário"},
        });
        // This row is written straight to the table with the language in lower case. Case
        // "idiomaEmOutraCaixa" therefore proves that the language match ignores case.
        db.insert(QStringLiteral("TRADUTOR"), {{QStringLiteral("PAI"), kPai},
                                               {QStringLiteral("OBJETO"), QStringLiteral("40")},
                                               {QStringLiteral("IDIOMA"), QStringLiteral("pt-br")},
                                               {QStringLiteral("TRADUCAO"), QStringLiteral("Ok")}});
    }
};

// One table case: nome labels the case in test output through PrintTo, pai, texto and numero are
// the call's arguments, and esperado is the exact result.
struct Caso {
    const char* nome;
    QString pai;
    QString texto;
    int numero;
    QString esperado;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class TraduzMensagemCasos : public TraducaoDeMensagens,
                            public ::testing::WithParamInterface<Caso> {};

TEST_P(TraduzMensagemCasos, GivesTheTextTheUserSees) {
    const Caso& c = GetParam();
    EXPECT_EQ(TraduzMensagem(c.pai, c.texto, c.numero), c.esperado);
}

// In TraduzMensagem only the text before the first "@@" is replaced, and the rest is appended as
// written. For example, "Registro gravado.@@ (código 7)" with 10 gives "Registro salvo com
// sucesso. (código 7)". A head of "X" is still translated, because the number picks the row. The
// tail keeps its "<enter>" unconverted and any later "@@". Control characters and "<enter>" at the
// ends are trimmed away, but a leading U+00A0 stays.
INSTANTIATE_TEST_SUITE_P(
    Tabela, TraduzMensagemCasos,
    ::testing::Values(
        Caso{"numero0SemBusca", kPai, "  Texto sem marca  ", 0, "Texto sem marca"},
        Caso{"numeroNegativoSemBusca", kPai, "Texto", -10, "Texto"},
        Caso{"traduzido", kPai, "Registro gravado.", 10, "Registro salvo com sucesso."},
        Caso{"paiEmOutraCaixa", "FTESTE", "Registro gravado.", 10, "Registro salvo com sucesso."},
        Caso{"idiomaEmOutraCaixa", kPai, "Padrão", 40, "Ok"},
        Caso{"caudaNaoTraduzida", kPai, "Registro gravado.@@ (código 7)", 10,
             "Registro salvo com sucesso. (código 7)"},
        Caso{"enterDaCaudaFica", kPai, "X@@ fim<enter>", 10,
             "Registro salvo com sucesso. fim<enter>"},
        Caso{"soPrimeiraMarcaSepara", kPai, "X@@a@@b", 10, "Registro salvo com sucesso.a@@b"},
        Caso{"semLinhaEnterEmMaiusculas", kPai, "Linha<ENTER>nova", 99, "Linha\rnova"},
        Caso{"enterEmQualquerCaixa", kPai, "a<Enter>b<eNtEr>c", 0, "a\rb\rc"},
        Caso{"enterTraduzido", kPai, "x", 13, "Primeira\rSegunda traduzida"},
        Caso{"traducaoEmBrancoEhAusente", kPai, "Padrão", 12, "Padrão"},
        Caso{"traducaoAparada", kPai, "x", 14, "Com brancos"},
        Caso{"outroPaiNaoServe", kPai, "Padrão", 30, "Padrão"},
        Caso{"controlesAparados", kPai, "<enter>\tTexto\x01<enter>", 0, "Texto"},
        Caso{"espacoRigidoFica", kPai, QStringLiteral(u"\u00a0Texto"), 0,
             QStringLiteral(u"\u00a0Texto")}));

class TraduzMensagemParamCasos : public TraducaoDeMensagens,
                                 public ::testing::WithParamInterface<Caso> {};

TEST_P(TraduzMensagemParamCasos, WritesTheValuesIn) {
    const Caso& c = GetParam();
    EXPECT_EQ(TraduzMensagemParam(c.pai, c.texto, c.numero), c.esperado);
}

// Each value sits between "@@n" and "n@@". With number 98 there is no row, so the marks are
// stripped in place. With row 20, the values fill @@1 and @@2 of the translation.
const QString kFalhaMail = QStringLiteral("Exceção @@1EDatabaseError1@@ gerou o erro : @@2tabela "
                                          "travada2@@. No evento CarregaMail em TMailFenk");

// Values go by their digit, not their position: "@@2b2@@ e @@1a1@@" filled into "@@1-@@2" gives
// "a-b". A mark with no value becomes empty. So does a value whose closing "1@@" comes before its
// opening, or one that never closes. Digits up to 9 work. Neither the text nor a stored
// translation is trimmed, so row 14 keeps its spaces and tab.
INSTANTIATE_TEST_SUITE_P(
    Tabela, TraduzMensagemParamCasos,
    ::testing::Values(
        Caso{"semLinha", kPai, kFalhaMail, 98,
             "Exceção EDatabaseError gerou o erro : tabela travada. No evento CarregaMail em "
             "TMailFenk"},
        Caso{"traduzidoRecebeValores", kPai, kFalhaMail, 20,
             "A exceção EDatabaseError causou: tabela travada."},
        Caso{"numero0Procurado", kPai, "Valor @@1x1@@", 0, "Nunca procurada"},
        Caso{"valoresForaDeOrdem", kPai, "@@2b2@@ e @@1a1@@", 23, "a-b"},
        Caso{"valorNaoDadoFicaVazio", kPai, "@@1a1@@", 22, "Valor: [a] []"},
        Caso{"fechamentoAntesDaAbertura", kPai, "1@@x@@1abc", 21, "Valor: []"},
        Caso{"fechamentoAntesSemLinha", kPai, "Fim 1@@ antes @@1valor", 98, "Fim  antes valor"},
        Caso{"semFechamento", kPai, "@@1abc", 21, "Valor: []"},
        Caso{"todasAsMarcasSaem", kPai, "@@1a1@@ e @@1b1@@", 98, "a e b"},
        Caso{"enterEmQualquerCaixa", kPai, "A<Enter>B @@1v1@@", 98, "A\rB v"},
        Caso{"naoAparado", kPai, "  @@1v1@@  ", 98, "  v  "},
        Caso{"traducaoComoGravada", kPai, "x", 14, "  Com brancos\t "},
        Caso{"nove", kPai, "@@9z9@@", 98, "z"}));

// Company 4's IDIOMAPADRAO of EN-US makes the EN-US row of number 10 win over the PT-BR one. The
// language therefore comes from the logged company's configuration.
TEST_F(TraducaoDeMensagens, TheCompanysLanguageChoosesTheRow) {
    configura(4, QStringLiteral("IDIOMAPADRAO"), QStringLiteral("EN-US"));
    logaEmpresa(4);
    EXPECT_EQ(TraduzMensagem(kPai, QStringLiteral("Registro gravado."), 10),
              QStringLiteral("Record saved."));
}

TEST_F(TraducaoDeMensagens, WithoutTheErpDatabaseTheCallersTextShows) {
    LiberaModulosDados(); // no database named "vedezu" any more
    // With no lookup possible, both functions still apply their text rules. TraduzMensagem trims
    // and turns "<enter>" into "\r", and TraduzMensagemParam strips the value marks.
    EXPECT_EQ(TraduzMensagem(kPai, QStringLiteral(" Registro gravado.<enter>Ok "), 10),
              QStringLiteral("Registro gravado.\rOk"));
    EXPECT_EQ(TraduzMensagemParam(kPai, QStringLiteral("Valor @@1x1@@"), 20),
              QStringLiteral("Valor x"));
}

} // namespace
