// The cube over a grouped query: plain columns become dimensions,
// aggregates summaries; the cross-tab's cells and totals combine the rows
// as each aggregate allows.
#include "db/query.h"
#include "query/result/decisioncube.h"
#include "query/result/decisiongrid.h"
#include "query/result/uDecCube.h"
#include "query/support/impressao.h"
#include "support/fixturedb.h"

#include <QMap>
#include <QPair>
#include <gtest/gtest.h>
#include <optional>

namespace {

using kovrel::cube::Combine;
using kovrel::cube::DecisionCube;
using kovrel::testing::date;

// Company 1's invoices: customer 1 twice in January and once in
// February, customer 2 once in February, one invoice without customer.
class CuboDecisao : public ::testing::Test {
protected:
    // Invoice 2 is CANCELADA, but no query in this fixture filters on SITUACAO, so it counts.
    // Invoice 5's null customer becomes a dimension value of its own.
    CuboDecisao() {
        db.rows("NOTAFISCAL", {"CODEMPRESA", "NUMNOTA", "CODCLIENTE", "DATA", "VALOR", "SITUACAO"},
                {{1, 1, 1, date("2024-01-05"), 100.0, "EMITIDA"},
                 {1, 2, 1, date("2024-01-20"), 50.0, "CANCELADA"},
                 {1, 3, 1, date("2024-02-03"), 30.0, "EMITIDA"},
                 {1, 4, 2, date("2024-02-10"), 200.0, "EMITIDA"},
                 {1, 5, QVariant(), date("2024-01-15"), 5.0, "EMITIDA"}});
    }

    // The query is opened before the cube takes it, and build() runs last, so the cube is built
    // over rows that are already open. Calling abre again rebuilds the same cube over a new
    // statement.
    void abre(const QString& sql) {
        consulta.setSql(sql);
        consulta.open();
        cubo.setDataSet(&consulta);
        cubo.build();
    }

    // Declared before consulta, which is initialised from db.connection(). Members are built in
    // declaration order, so this order must stay.
    kovrel::testing::FixtureDb db;
    kovrel::db::Query consulta{&db.connection()};
    DecisionCube cubo;
};

// Yields four groups: customer 1 in January (100 and 50), customer 1 in February (30), customer 2
// in February (200), and no customer in January (5). RAZAO is a figure computed from two
// aggregates.
const QString kPorClienteEMes = QStringLiteral(
    "select CODCLIENTE, trunc(DATA, 'month') as MES, sum(VALOR) as TOTAL, min(VALOR) as MENOR, "
    "max(VALOR) as MAIOR, avg(VALOR) as MEDIA, count(*) as QTD, sum(VALOR) / count(*) as RAZAO "
    "from NOTAFISCAL group by CODCLIENTE, trunc(DATA, 'month')");

TEST_F(CuboDecisao, ColunasSimplesSaoDimensoesEAgregadosResumos) {
    abre(kPorClienteEMes);
    // The two plain select items become the dimensions and the six aggregates become the
    // summaries, each kept in select order.
    ASSERT_EQ(cubo.dimensionCount(), 2);
    EXPECT_EQ(cubo.dimension(0).fieldName, "CODCLIENTE");
    EXPECT_EQ(cubo.dimension(1).fieldName, "MES");
    ASSERT_EQ(cubo.summaryCount(), 6);
    // Sum and count combine by adding, and min and max combine by taking the least and greatest.
    // The average and the ratio get None, since no combination of the group values gives their
    // totals.
    const QList<std::pair<QString, Combine>> esperados{
        {"TOTAL", Combine::Sum},  {"MENOR", Combine::Min}, {"MAIOR", Combine::Max},
        {"MEDIA", Combine::None}, {"QTD", Combine::Sum},   {"RAZAO", Combine::None}};
    for (int s = 0; s < cubo.summaryCount(); ++s) {
        EXPECT_EQ(cubo.summary(s).fieldName, esperados[s].first);
        EXPECT_EQ(cubo.summary(s).combine, esperados[s].second) << s;
    }
    // Values ascending, the customer-less invoice last.
    EXPECT_EQ(cubo.values(0), (QVariantList{qlonglong(1), qlonglong(2), QVariant()}));
    // The truncated month is shown as day/month/year text.
    EXPECT_EQ(cubo.dimensionText(1, 0), "01/01/2024");
    EXPECT_EQ(cubo.dimensionText(1, 1), "01/02/2024");
}

// One summary's cells row by row, then row totals, column totals, total.
struct Tabela {
    const char* resumo;
    // Cells are row-major, 3 rows by 2 columns: customers 1, 2 and none down, January and February
    // across. N marks a pair that has no group.
    QVariantList celulas;
    QVariantList totaisLinha;
    QVariantList totaisColuna;
    QVariant total;
};

void PrintTo(const Tabela& t, std::ostream* os) {
    *os << t.resumo;
}

class CuboCruzado : public CuboDecisao, public ::testing::WithParamInterface<Tabela> {};

TEST_P(CuboCruzado, CelulasETotaisCombinamAsLinhas) {
    abre(kPorClienteEMes);
    int s = 0;
    // The summary is found by field name, so the table may list the summaries in any order.
    while (cubo.summary(s).fieldName != QLatin1String(GetParam().resumo))
        ++s;
    const DecisionCube::CrossTab t = cubo.crossTab(s);
    // Rows are the first dimension's three values and columns are the second's two.
    ASSERT_EQ(t.rows, 3);
    ASSERT_EQ(t.columns, 2);
    QVariantList celulas;
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.columns; ++c)
            celulas << t.cell(r, c);
    EXPECT_EQ(celulas, GetParam().celulas);
    EXPECT_EQ(QVariantList(t.rowTotals.begin(), t.rowTotals.end()), GetParam().totaisLinha);
    EXPECT_EQ(QVariantList(t.columnTotals.begin(), t.columnTotals.end()), GetParam().totaisColuna);
    EXPECT_EQ(t.total, GetParam().total);
}

// A null QVariant, the cross-tab's value for an empty slot.
const QVariant N;
INSTANTIATE_TEST_SUITE_P(
    Resumos, CuboCruzado,
    ::testing::Values(
        Tabela{
            "TOTAL", {150.0, 30.0, N, 200.0, 5.0, N}, {180.0, 200.0, 5.0}, {155.0, 230.0}, 385.0},
        Tabela{"MENOR", {50.0, 30.0, N, 200.0, 5.0, N}, {30.0, 200.0, 5.0}, {5.0, 30.0}, 5.0},
        Tabela{
            "MAIOR", {100.0, 30.0, N, 200.0, 5.0, N}, {100.0, 200.0, 5.0}, {100.0, 200.0}, 200.0},
        // An average of averages would be wrong: a total of several rows
        // is the average of the invoices behind it, as is a computed summary.
        Tabela{"MEDIA",
               {75.0, 30.0, N, 200.0, 5.0, N},
               {60.0, 200.0, 5.0},
               {51.6666666666667, 115.0},
               77.0},
        Tabela{"RAZAO",
               {75.0, 30.0, N, 200.0, 5.0, N},
               {60.0, 200.0, 5.0},
               {51.6666666666667, 115.0},
               77.0},
        Tabela{"QTD",
               {qlonglong(2), qlonglong(1), N, qlonglong(1), qlonglong(1), N},
               {qlonglong(3), qlonglong(1), qlonglong(1)},
               {qlonglong(3), qlonglong(2)},
               qlonglong(5)}),
    [](const auto& info) { return std::string(info.param.resumo); });

TEST_F(CuboDecisao, TerceiraDimensaoSomaNasCelulasDasDuas) {
    abre("select CODCLIENTE, trunc(DATA, 'month') as MES, sum(VALOR) as TOTAL, "
         "sum(VALOR) * 1.5 as VEZES, avg(VALOR) as MEDIA from NOTAFISCAL "
         "group by CODCLIENTE, trunc(DATA, 'month')");
    // The two-dimension layout is recorded first, one cross-tab per summary.
    std::vector<DecisionCube::CrossTab> duas;
    for (int s = 0; s < 3; ++s)
        duas.push_back(cubo.crossTab(s));
    // The same cube is rebuilt with SITUACAO as a third dimension. The cross-tab over the first
    // two must fold the situations into each cell and give the same tables, averages included.
    abre("select CODCLIENTE, trunc(DATA, 'month') as MES, SITUACAO, sum(VALOR) as TOTAL, "
         "sum(VALOR) * 1.5 as VEZES, avg(VALOR) as MEDIA from NOTAFISCAL "
         "group by CODCLIENTE, trunc(DATA, 'month'), SITUACAO");
    ASSERT_EQ(cubo.dimensionCount(), 3);
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const DecisionCube::CrossTab tres = cubo.crossTab(s);
        EXPECT_EQ(tres.cells, duas[size_t(s)].cells);
        EXPECT_EQ(tres.rowTotals, duas[size_t(s)].rowTotals);
        EXPECT_EQ(tres.columnTotals, duas[size_t(s)].columnTotals);
        EXPECT_EQ(tres.total, duas[size_t(s)].total);
    }
    // Customer 1's January: 100 and 50 under two situations, one cell.
    EXPECT_EQ(cubo.crossTab(1).cell(0, 0), QVariant(225.0));
    EXPECT_EQ(cubo.crossTab(1).total, QVariant(577.5));
}

TEST_F(CuboDecisao, GradeMostraResumoComTotais) {
    abre(kPorClienteEMes);
    // summary() hands back an entry that can be changed. Its name heads the grid's corner, and its
    // display format shapes every figure, here with a comma as the decimal separator.
    cubo.summary(0).name = "Valor";
    cubo.summary(0).displayFormat = "#,##0.00";
    kovrel::cube::DecisionGrid grade;
    grade.setCube(&cubo);
    grade.setCurrentSummary(0);
    QList<QStringList> celulas;
    for (int r = 0; r < grade.rowCount(); ++r) {
        QStringList linha;
        for (int c = 0; c < grade.columnCount(); ++c)
            linha << grade.cellText(r, c);
        celulas << linha;
    }
    // Row 0 holds the summary name and the column dimension's name. Row 1 holds the row
    // dimension's name, the months and "Total". Then comes one row per customer, with the null
    // customer as empty text, and the totals row last.
    EXPECT_EQ(celulas, (QList<QStringList>{{"Valor", "MES", "", ""},
                                           {"CODCLIENTE", "01/01/2024", "01/02/2024", "Total"},
                                           {"1", "150,00", "30,00", "180,00"},
                                           {"2", "", "200,00", "200,00"},
                                           {"", "5,00", "", "5,00"},
                                           {"Total", "155,00", "230,00", "385,00"}}));
    // Hiding totals drops the totals row and column, so 6 rows by 4 columns become 5 by 3.
    grade.setShowTotals(false);
    EXPECT_EQ(grade.rowCount(), 5);
    EXPECT_EQ(grade.columnCount(), 3);
}

// Grouped by more than it shows: a cell, a row or column total holds
// several query rows. Each summary's slot is its figure over the invoices
// behind it, as sqlite3 computes it; every slot with invoices is filled,
// and the summaries that add (SUM, SUM x 1,5, COUNT) add up to the totals.
struct Disposicao {
    const char* nome;
    const char* mostradas; // the select's plain items
    const char* grupo;     // its GROUP BY, the hidden column among them
    // How many plain items the cube lays out, from 0 to 2. The rest of the GROUP BY stays hidden.
    int dimensoes;
    // The shown dimensions' values as the cube shows them, in sqlite3.
    const char* primeira;
    const char* segunda;
    // Its WHERE, and in sqlite3 the rows behind the groups it keeps (a
    // HAVING leaves some out).
    const char* onde = "";
    // The default keeps every row while still giving esperado's WHERE a condition.
    const char* linhas = "1 = 1";
};

// Renders a null customer as empty text, the way the cube shows it.
constexpr const char* kCliente = "ifnull(CODCLIENTE, '')";
// Renders the month's first day as day/month/year text, so 2024-02-10 gives "01/02/2024".
constexpr const char* kMes = "strftime('01/%m/%Y', DATA)";

void PrintTo(const Disposicao& d, std::ostream* os) {
    *os << d.nome;
}

class CuboComColunaOculta : public CuboDecisao, public ::testing::WithParamInterface<Disposicao> {
protected:
    // Runs after CuboDecisao's constructor, so these rows add to its five invoices: nine in all,
    // over three months and three customers. The values carry cents, so figures are compared
    // within a tolerance.
    CuboComColunaOculta() {
        db.rows("NOTAFISCAL", {"CODEMPRESA", "NUMNOTA", "CODCLIENTE", "DATA", "VALOR", "SITUACAO"},
                {{1, 6, 2, date("2024-02-25"), 9158.25, "CANCELADA"},
                 {1, 7, 3, date("2024-03-01"), 14415.3, "EMITIDA"},
                 {1, 8, 1, date("2024-03-09"), 35011.13, "EMITIDA"},
                 {1, 9, 2, date("2024-03-20"), 0.1, "EMITIDA"}});
    }

    // What sqlite3 answers per slot, by the texts of the two laid-out
    // dimensions' values, empty for one the slot covers whole.
    QMap<QPair<QString, QString>, double> esperado(const QString& funcao, bool primeira,
                                                   bool segunda) {
        // A dimension the slot covers whole is the constant '', so "group by 1, 2" merges all its
        // values into one group keyed by empty text.
        const QString a = primeira ? QString::fromLatin1(GetParam().primeira) : "''";
        const QString b = segunda ? QString::fromLatin1(GetParam().segunda) : "''";
        QMap<QPair<QString, QString>, double> r;
        // No company filter is needed here, because every invoice belongs to company 1.
        for (const QVariantList& l :
             db.select("select " + a + ", " + b + ", " + funcao + " from NOTAFISCAL where " +
                       QLatin1String(GetParam().linhas) + " group by 1, 2"))
            r[{l[0].toString(), l[1].toString()}] = l[2].toDouble();
        return r;
    }
};

TEST_P(CuboComColunaOculta, CadaFatiaEAFiguraDasNotasPorTras) {
    struct Resumo {
        const char* campo;
        const char* funcao;
        bool soma;
    };
    // soma marks the summaries whose cells add up to their totals; the average is the one that
    // does not.
    const Resumo resumos[] = {{"TOTAL", "sum(VALOR)", true},
                              {"VEZES", "sum(VALOR) * 1.5", true},
                              {"MEDIA", "avg(VALOR)", false},
                              {"QTD", "count(*)", true}};
    // arg with three strings fills %1, %2 and %3 in order. The plain items, with their trailing
    // comma, the GROUP BY and the WHERE each land where their placeholder stands, with the WHERE
    // before the GROUP BY.
    abre(QStringLiteral("select %1 sum(VALOR) as TOTAL, sum(VALOR) * 1.5 as VEZES, avg(VALOR) as "
                        "MEDIA, count(*) as QTD from NOTAFISCAL %3 group by %2")
             .arg(QLatin1String(GetParam().mostradas), QLatin1String(GetParam().grupo),
                  QLatin1String(GetParam().onde)));
    const int dims = GetParam().dimensoes;
    ASSERT_EQ(cubo.dimensionCount(), dims);
    ASSERT_EQ(cubo.summaryCount(), 4);
    // A dimension beyond those laid out gives empty text, matching esperado's ''.
    auto texto = [&](int d, int i) { return d < dims ? cubo.dimensionText(d, i) : QString(); };
    for (int s = 0; s < 4; ++s) {
        const Resumo& resumo = resumos[s];
        SCOPED_TRACE(resumo.campo);
        ASSERT_EQ(cubo.summary(s).fieldName, QLatin1String(resumo.campo));
        const DecisionCube::CrossTab t = cubo.crossTab(s);
        // Four views of sqlite3's answer: cells keyed by both dimensions, row totals by the first,
        // column totals by the second, and the grand total by neither.
        const auto celulas = esperado(resumo.funcao, dims > 0, dims > 1);
        const auto porLinha = esperado(resumo.funcao, dims > 0, false);
        const auto porColuna = esperado(resumo.funcao, false, dims > 1);
        const auto geral = esperado(resumo.funcao, false, false);
        // The cube's slot must be null exactly when sqlite3 has no group for it. The ASSERT leaves
        // only the lambda, so the remaining slots are still checked.
        auto confere = [](const QVariant& v, std::optional<double> e, const char* onde) {
            SCOPED_TRACE(onde);
            ASSERT_EQ(v.isNull(), !e.has_value()) << v.toString().toStdString();
            if (e) {
                EXPECT_NEAR(v.toDouble(), *e, 1e-9);
            }
        };
        auto de = [](const QMap<QPair<QString, QString>, double>& m, const QString& a,
                     const QString& b) -> std::optional<double> {
            const auto it = m.find({a, b});
            return it == m.end() ? std::nullopt : std::optional<double>(*it);
        };
        double somaGeral = 0;
        std::vector<double> somaColuna(size_t(t.columns), 0);
        for (int r = 0; r < t.rows; ++r) {
            double somaLinha = 0;
            for (int k = 0; k < t.columns; ++k) {
                confere(t.cell(r, k), de(celulas, texto(0, r), texto(1, k)), "célula");
                somaLinha += t.cell(r, k).toDouble();
                somaColuna[size_t(k)] += t.cell(r, k).toDouble();
            }
            confere(t.rowTotals[size_t(r)], de(porLinha, texto(0, r), {}), "total da linha");
            // Only the adding summaries must sum to their totals.
            if (resumo.soma) {
                EXPECT_NEAR(somaLinha, t.rowTotals[size_t(r)].toDouble(), 1e-9);
            }
            somaGeral += somaLinha;
        }
        for (int k = 0; k < t.columns; ++k) {
            confere(t.columnTotals[size_t(k)], de(porColuna, {}, texto(1, k)), "total da coluna");
            if (resumo.soma) {
                EXPECT_NEAR(somaColuna[size_t(k)], t.columnTotals[size_t(k)].toDouble(), 1e-9);
            }
        }
        confere(t.total, de(geral, {}, {}), "total");
        if (resumo.soma) {
            EXPECT_NEAR(somaGeral, t.total.toDouble(), 1e-9);
        }
    }
}

// In the HAVING case, the WHERE drops invoice 2 (cancelled, 50) but keeps invoice 6 (cancelled,
// 9158.25). The only group at or under 1 is customer 2's March with 0.1, so linhas leaves out
// invoice 9 alone.
INSTANTIATE_TEST_SUITE_P(
    Disposicoes, CuboComColunaOculta,
    ::testing::Values(Disposicao{"MesesPorClienteOculto", "trunc(DATA, 'month') as MES,",
                                 "CODCLIENTE, trunc(DATA, 'month')", 1, kMes, ""},
                      Disposicao{"ClientePorMesComSituacaoOculta",
                                 "CODCLIENTE, trunc(DATA, 'month') as MES,",
                                 "CODCLIENTE, SITUACAO, trunc(DATA, 'month')", 2, kCliente, kMes},
                      Disposicao{"SoResumosPorClienteOculto", "", "CODCLIENTE", 0, "", ""},
                      // The groups the HAVING keeps, the one without customer
                      // among them, under a WHERE of two alternatives.
                      Disposicao{"MesesPorClienteOcultoComHaving", "trunc(DATA, 'month') as MES,",
                                 "CODCLIENTE, trunc(DATA, 'month') having sum(VALOR) > 1", 1, kMes,
                                 "", "where SITUACAO = 'EMITIDA' or VALOR > 9000",
                                 "(SITUACAO = 'EMITIDA' or VALOR > 9000) and NUMNOTA <> 9"}),
    [](const auto& info) { return std::string(info.param.nome); });

struct Maiusculas {
    const char* sql;
    const char* esperado;
};

class MaiusculasDoCubo : public ::testing::TestWithParam<Maiusculas> {};

// Text outside quotes is uppercased, accented letters included. Single-quoted literals, a doubled
// quote inside one, double-quoted names and everything after an unclosed quote all keep their
// case.
TEST_P(MaiusculasDoCubo, TextosEntreAspasGuardamSuaCaixa) {
    EXPECT_EQ(MaiusculasForaDasAspas(QString::fromUtf8(GetParam().sql)),
              QString::fromUtf8(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MaiusculasDoCubo,
    ::testing::Values(
        Maiusculas{"select Nota.Valor from Nota where Nota.Obs = 'Entrega parcial'",
                   "SELECT NOTA.VALOR FROM NOTA WHERE NOTA.OBS = 'Entrega parcial'"},
        Maiusculas{"trunc(nota.data,'month') as \"Mês\"", "TRUNC(NOTA.DATA,'month') AS \"Mês\""},
        Maiusculas{"x = 'D''Ávila' and situação = 'a'", "X = 'D''Ávila' AND SITUAÇÃO = 'a'"},
        Maiusculas{"x = 'sem fim", "X = 'sem fim"}));

} // namespace
