// The query half of the definition file: its layout, the round trip, the
// older layouts and damaged files.
#include "query/file/arquivoconsulta.h"
#include "query/file/exemploarquivo.h"
#include "query/file/informacoesconsulta.h"
#include "text/cp1252.h"
#include "text/exception.h"

#include <gtest/gtest.h>

namespace {

// Flattens each record to one "Tabela|Campo|Posicao|Titulo" string so whole lists compare with
// EXPECT_EQ and a mismatch prints readably; the two-string arg fills %1 and %2 in one call.
QStringList texto(const QList<TReg>& regs) {
    QStringList r;
    for (const TReg& g : regs)
        r << QStringLiteral("%1|%2|%3|%4").arg(g.Tabela, g.Campo).arg(g.Posicao).arg(g.Titulo);
    return r;
}

// Same flattening for computed records, which carry an expression instead of table and column.
QStringList texto(const QList<TRegistroAvancado>& regs) {
    QStringList r;
    for (const TRegistroAvancado& g : regs)
        r << QStringLiteral("%1|%2|%3").arg(g.Expressao).arg(g.Posicao).arg(g.Titulo);
    return r;
}

// Compares field by field instead of whole structs, so a failure names the list or field that
// differs.
void esperaIguais(const TInformacoesConsulta& a, const TInformacoesConsulta& b) {
    EXPECT_EQ(texto(a.ListaCampo), texto(b.ListaCampo));
    EXPECT_EQ(texto(a.ListaCampoAvancado), texto(b.ListaCampoAvancado));
    EXPECT_EQ(texto(a.ListaClassificado), texto(b.ListaClassificado));
    EXPECT_EQ(texto(a.ListaAgrupado), texto(b.ListaAgrupado));
    const TDefinicaoConsulta& x = a.Definicao;
    const TDefinicaoConsulta& y = b.Definicao;
    EXPECT_EQ(x.lbUtilizadosCampos, y.lbUtilizadosCampos);
    EXPECT_EQ(x.lbTituloCampo, y.lbTituloCampo);
    EXPECT_EQ(x.mmFiltro, y.mmFiltro);
    EXPECT_EQ(x.cbUpper, y.cbUpper);
    EXPECT_EQ(x.chkDistinct, y.chkDistinct);
    EXPECT_EQ(x.lbRelacionamentos, y.lbRelacionamentos);
    EXPECT_EQ(x.lbClassificados, y.lbClassificados);
    EXPECT_EQ(x.rgClassificacao, y.rgClassificacao);
    EXPECT_EQ(x.lbTotalizados, y.lbTotalizados);
    EXPECT_EQ(x.mmTotAvancado, y.mmTotAvancado);
}

// The query half as SalvarInformacoes writes it, one string per line.
QStringList escrito(const TInformacoesConsulta& info, int dono = 0) {
    // The lines are taken back from memory through Linhas() and decoded from Windows-1252, so
    // expectations are written as ordinary strings; dono becomes the line after <ACESSO>.
    TArquivoConsulta a;
    a.AbrirArquivoEscrever(QStringLiteral("nunca-gravado.sql"));
    SalvarInformacoes(a, info, dono);
    QStringList r;
    for (const QByteArray& l : a.Linhas())
        r << kovrel::text::fromCp1252(l);
    return r;
}

// The query half read from a file of these lines (the two envelope lines
// in front).
TInformacoesConsulta lido(const QStringList& corpo) {
    // The checksum tag and its value are put in front so the body sits where it would in a real
    // file.
    TArquivoConsulta a;
    a.AbrirConteudo(ArquivoDe(QStringList{"<CHECKSUM>", "0"} + corpo));
    return LerInformacoes(a);
}

// Lines 3 to 5 and the empty query sections that follow them.
QStringList envelopeVazio() {
    // Exactly what a save of an empty definition with owner 0 writes before the upper-case flag:
    // blank line, access tag and owner, then three section tags with nothing between them.
    return {"", "<ACESSO>", "0", "<LISTACAMPO>", "<LISTACAMPOAVANCADO>", "<LISTACLAUSULA>"};
}

// The expected text shows the layout: column records take four lines (table, column, position,
// title); the filter memo is split at its newline; flags are TRUE/FALSE; the sort section opens
// with OrdenaCampoClass and the direction word, rgClassificacao 1 giving descendente; sort records
// take three lines, a computed one with an empty table; grouped records take two lines and no
// position.
TEST(ArquivoConsultaMetade, WritesEveryListInItsSectionWithPositionsAndTitles) {
    // clang-format off
    const QStringList esperado = {
        "", "<ACESSO>", "7",
        "<LISTACAMPO>",
        "NOTA", "NUMNOTA", "0", "Número",
        "NOTA", "VALOR", "3", "Valor",
        "CLIENTE", "NOME", "1", "Cliente",
        "<LISTACAMPOAVANCADO>",
        "SUM(NOTA.VALOR)", "4", "Total",
        "trunc(NOTA.DATA,'month')", "2", "Mês",
        "<LISTACLAUSULA>",
        " NOTA.VALOR  > 100 ", " E  CLIENTE.NOME  CONTÉM \"...Ávila...\" ",
        "<USARUPPER>", "TRUE",
        "<USARDISTINCT>", "TRUE",
        "<LISTARELACIONAMENTO>",
        "NOTA.CODCLIENTE = CLIENTE.CODCLIENTE(+)",
        "<LISTACLASSIFICADO>",
        "OrdenaCampoClass", "descendente",
        "CLIENTE", "NOME", "1",
        "", "SUM(NOTA.VALOR)", "0",
        "<LISTAAGRUPADO>",
        "NOTA", "NUMNOTA", "CLIENTE", "NOME", "NOTA", "trunc(NOTA.DATA,'month')",
        "<LISTAAGRUPADOAVANCADO>",
        " SUM(NOTA.VALOR)  > 1000 "};
    // clang-format on
    EXPECT_EQ(escrito(ExemploCompleto(), 7), esperado);
}

// Reading back what was written must rebuild every field, consume the whole file and write the
// same lines again, so nothing is lost or added either way.
TEST(ArquivoConsultaMetade, RoundTripGivesTheSameDefinitionAndTheSameBytes) {
    const TInformacoesConsulta original = ExemploCompleto();
    TArquivoConsulta a;
    a.AbrirConteudo(ArquivoDe(QStringList{"<CHECKSUM>", "0"} + escrito(original)));
    const TInformacoesConsulta relido = LerInformacoes(a);
    esperaIguais(relido, original);
    EXPECT_TRUE(a.FimDoArquivo());
    EXPECT_EQ(escrito(relido), escrito(original));
}

// Positions come from the lists, not the records: " nota . Valor " matches NOTA.VALOR at index 1
// once blanks and case are dropped, and sum(nota.valor) matches at 2. An unmatched record gets 0
// and so takes the title of entry 0, "Data".
TEST(ArquivoConsultaMetade, PositionsIgnoreBlanksAndCaseAndAbsentEntriesGetZero) {
    TInformacoesConsulta info;
    TDefinicaoConsulta& d = info.Definicao;
    d.lbUtilizadosCampos = {"NOTA.DATA", " nota . Valor ", "sum(nota.valor)"};
    d.lbTituloCampo = {"Data", "Valor", "Soma"};
    info.ListaCampo = {{"NOTA", "VALOR", 0, {}}, {"NOTA", "SUMIDA", 0, {}}};
    info.ListaCampoAvancado = {{"SUM(NOTA.VALOR)", 0, {}}, {"AVG(NOTA.VALOR)", 0, {}}};
    d.lbClassificados = {"NOTA.DATA", "sum(nota.valor)", "nota.valor"};
    info.ListaClassificado = {
        {"NOTA", "VALOR", 0, {}}, {{}, "SUM(NOTA.VALOR)", 0, {}}, {"NOTA", "FORA", 0, {}}};
    const QStringList linhas = escrito(info);
    // Skips the blank line, <ACESSO>, owner and <LISTACAMPO>; two records of four lines each
    // follow.
    const QStringList campos = linhas.mid(4, 8);
    EXPECT_EQ(campos, (QStringList{"NOTA", "VALOR", "1", "Valor", "NOTA", "SUMIDA", "0", "Data"}));
    // Index 12 holds <LISTACAMPOAVANCADO>, right after the eight column lines.
    const QStringList avancados = linhas.mid(13, 6);
    EXPECT_EQ(avancados,
              (QStringList{"SUM(NOTA.VALOR)", "2", "Soma", "AVG(NOTA.VALOR)", "0", "Data"}));
    const qsizetype ordem = linhas.indexOf("OrdenaCampoClass");
    ASSERT_GT(ordem, 0);
    // The default direction writes ascendente; NOTA.VALOR sits at 2 in lbClassificados, the sum at
    // 1, and FORA, absent from it, at 0.
    EXPECT_EQ(linhas.mid(ordem + 1, 10),
              (QStringList{"ascendente", "NOTA", "VALOR", "2", "", "SUM(NOTA.VALOR)", "1", "NOTA",
                           "FORA", "0"}));
}

// Memos of blanks write no lines, so each section is only its tag, and such a filter reads back
// empty.
TEST(ArquivoConsultaMetade, EmptyListsAndBlankMemosWriteOnlyTheTags) {
    TInformacoesConsulta info;
    info.Definicao.mmFiltro = QStringLiteral("   \n  ");
    info.Definicao.mmTotAvancado = QStringLiteral(" ");
    const QStringList resto{"<USARUPPER>",           "FALSE",
                            "<USARDISTINCT>",        "FALSE",
                            "<LISTARELACIONAMENTO>", "<LISTACLASSIFICADO>",
                            "<LISTAAGRUPADO>",       "<LISTAAGRUPADOAVANCADO>"};
    EXPECT_EQ(escrito(info), envelopeVazio() + resto);
    const TInformacoesConsulta relido = lido(escrito(info));
    EXPECT_TRUE(relido.Definicao.mmFiltro.isEmpty());
    EXPECT_TRUE(relido.Definicao.lbClassificados.isEmpty());
}

// A newline inside a value would split it over two file lines and shift everything after it, so it
// is written as a space and read back in that one-line form.
TEST(ArquivoConsultaMetade, AValueWithALineBreakStaysOnOneLine) {
    TInformacoesConsulta info;
    info.Definicao.lbUtilizadosCampos = {"SUM(NOTA.VALOR)\n+ 1"};
    info.Definicao.lbTituloCampo = {"Soma"};
    info.ListaCampoAvancado = {{"SUM(NOTA.VALOR)\n+ 1", 0, "Soma"}};
    const QStringList linhas = escrito(info);
    EXPECT_EQ(linhas.mid(4, 4),
              (QStringList{"<LISTACAMPOAVANCADO>", "SUM(NOTA.VALOR) + 1", "0", "Soma"}));
    EXPECT_EQ(lido(linhas).Definicao.lbUtilizadosCampos, QStringList{"SUM(NOTA.VALOR) + 1"});
}

TEST(ArquivoConsultaMetade, ReaderRebuildsTheListsByPosition) {
    // Positions out of order, shared, and beyond the number of records.
    // clang-format off
    const TInformacoesConsulta info = lido({
        "", "<ACESSO>", "0", "<LISTACAMPO>",
        "NOTA", "VALOR", "2", "Valor",
        "NOTA", "DATA", "0", "Data",
        "NOTA", "FORA", "9", "Fora",
        "<LISTACAMPOAVANCADO>",
        "SUM(NOTA.VALOR)", "0", "Soma  Total",
        "<LISTACLAUSULA>",
        "<USARUPPER>", "FALSE", "<USARDISTINCT>", "FALSE", "<LISTARELACIONAMENTO>",
        "<LISTACLASSIFICADO>",
        "OrdenaCampoClass", "ascendente",
        "NOTA", "VALOR", "1",
        "", "SUM(NOTA.VALOR)", "0",
        "NOTA", "FORA", "5",
        "<LISTAAGRUPADO>",
        "NOTA", "VALOR", "", "SUM(NOTA.VALOR)", "NOTA", "trunc(NOTA.DATA,'year')",
        "<LISTAAGRUPADOAVANCADO>"});
    // clang-format on
    const TDefinicaoConsulta& d = info.Definicao;
    // DATA and the sum share position 0 and come before VALOR at 2; FORA at 9 is past the end and
    // stays out of the list, though the record is kept, hence three records.
    EXPECT_EQ(d.lbUtilizadosCampos, (QStringList{"NOTA.DATA", "SUM(NOTA.VALOR)", "NOTA.VALOR"}));
    // Blanks are taken out of titles: "Soma  Total" reads as "SomaTotal".
    EXPECT_EQ(d.lbTituloCampo, (QStringList{"Data", "SomaTotal", "Valor"}));
    EXPECT_EQ(info.ListaCampo.size(), 3);
    EXPECT_EQ(info.ListaCampoAvancado.at(0).Titulo, "SomaTotal");
    // Sort entries follow positions 0 and 1; FORA at 5 is left out of the list but kept among the
    // three records.
    EXPECT_EQ(d.lbClassificados, (QStringList{"SUM(NOTA.VALOR)", "NOTA.VALOR"}));
    EXPECT_EQ(info.ListaClassificado.size(), 3);
    // Grouped entries follow record order; a bare computed field and the year expression stay
    // unqualified even with a table in front.
    EXPECT_EQ(d.lbTotalizados,
              (QStringList{"NOTA.VALOR", "SUM(NOTA.VALOR)", "trunc(NOTA.DATA,'year')"}));
}

// One older layout: the body after the empty column sections, and what the reader must rebuild
// from it.
struct Antigo {
    const char* nome;
    QStringList corpo; // after the empty column sections
    QStringList relacionamentos;
    bool distinct;
    QStringList classificados;
    int direcao;
};

void PrintTo(const Antigo& c, std::ostream* os) {
    *os << c.nome;
}

class ArquivoConsultaAntigo : public ::testing::TestWithParam<Antigo> {};

// All layouts share filter "A = 1", upper-case on, grouping NOTA.DATA and group condition "X > 1";
// the parameter holds only what differs.
TEST_P(ArquivoConsultaAntigo, Reads) {
    const Antigo& c = GetParam();
    const TInformacoesConsulta info = lido(envelopeVazio() + c.corpo);
    EXPECT_EQ(info.Definicao.mmFiltro, "A = 1");
    EXPECT_TRUE(info.Definicao.cbUpper);
    EXPECT_EQ(info.Definicao.chkDistinct, c.distinct);
    EXPECT_EQ(info.Definicao.lbRelacionamentos, c.relacionamentos);
    EXPECT_EQ(info.Definicao.lbClassificados, c.classificados);
    EXPECT_EQ(info.Definicao.rgClassificacao, c.direcao);
    EXPECT_EQ(info.Definicao.lbTotalizados, QStringList{"NOTA.DATA"});
    EXPECT_EQ(info.Definicao.mmTotAvancado, "X > 1");
}

// WithoutDistinct lacks <USARDISTINCT> and carries a trailing <CABECALHORELATORIO> section;
// SortWithoutMarkOrPositions opens the sort section with the direction word and gives two-line
// records; OldestOfAll has neither mark nor positions, and the unknown word "qualquer" reads as
// direction 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ArquivoConsultaAntigo,
    ::testing::Values(Antigo{"WithoutDistinct",
                             {"A = 1", "<USARUPPER>", "TRUE", "<LISTARELACIONAMENTO>", "A.B = C.D",
                              "<LISTACLASSIFICADO>", "OrdenaCampoClass", "descendente", "NOTA",
                              "VALOR", "0", "<LISTAAGRUPADO>", "NOTA", "DATA",
                              "<LISTAAGRUPADOAVANCADO>", "X > 1", "<CABECALHORELATORIO>", "1"},
                             {"A.B = C.D"},
                             false,
                             {"NOTA.VALOR"},
                             1},
                      Antigo{"SortWithoutMarkOrPositions",
                             {"A = 1", "<USARUPPER>", "TRUE", "<USARDISTINCT>", "TRUE",
                              "<LISTARELACIONAMENTO>", "<LISTACLASSIFICADO>", "descendente", "NOTA",
                              "VALOR", "", "SUM(NOTA.VALOR)", "<LISTAAGRUPADO>", "NOTA", "DATA",
                              "<LISTAAGRUPADOAVANCADO>", "X > 1"},
                             {},
                             true,
                             {"NOTA.VALOR", "SUM(NOTA.VALOR)"},
                             1},
                      Antigo{"OldestOfAll",
                             {"A = 1", "<USARUPPER>", "TRUE", "<LISTARELACIONAMENTO>",
                              "<LISTACLASSIFICADO>", "qualquer", "NOTA", "VALOR", "<LISTAAGRUPADO>",
                              "NOTA", "DATA", "<LISTAAGRUPADOAVANCADO>", "X > 1"},
                             {},
                             false,
                             {"NOTA.VALOR"},
                             0}),
    [](const auto& info) { return std::string(info.param.nome); });

// Cut at every byte count from 0 to the full size, the reader must either return or throw
// EConvertError, since any other exception fails the test; at least one cut must hit a position
// line so that path is known to run.
TEST(ArquivoConsultaMetade, EveryTruncationEndsCleanlyOrRaisesAConversionError) {
    const QByteArray inteiro =
        ArquivoDe(QStringList{"<CHECKSUM>", "0"} + escrito(ExemploCompleto()));
    int convertidos = 0;
    for (qsizetype n = 0; n <= inteiro.size(); ++n) {
        TArquivoConsulta a;
        a.AbrirConteudo(inteiro.left(n));
        try {
            LerInformacoes(a);
        } catch (const kovrel::EConvertError&) {
            ++convertidos; // an empty or cut position line
        }
    }
    EXPECT_GT(convertidos, 0);
}

TEST(ArquivoConsultaMetade, ANonNumericPositionIsAConversionError) {
    QStringList corpo = escrito(ExemploCompleto());
    // Index 6 is the position of the first column record: blank, <ACESSO>, owner, <LISTACAMPO>,
    // NOTA, NUMNOTA, then the position.
    corpo[6] = QStringLiteral("zero");
    EXPECT_THROW(lido(corpo), kovrel::EConvertError);
}

} // namespace
