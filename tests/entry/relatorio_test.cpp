// The report's rows on small trees: what is printed, its stripes, its
// fonts and its totals.
#include "entry/ImprimeRelatorio.h"
#include "entry/valores.h"
#include "entrysupport.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace entrytest;
using kovrel::testing::FixtureDb;

namespace {

// Company 1 with leaf revenue accounts at level 1 and their March amounts.
class Relatorio : public ::testing::Test {
protected:
    Relatorio() {
        fx.insert("EMPRESA", {{"CODEMPRESA", 1}, {"RAZAOSOCIAL", "Ferragens Tupi Ltda"}});
    }

    void receita(int conta, const QString& arvore, double valor,
                 const QString& descricao = "Conta") {
        addAccount(fx, 1, conta, 0, arvore, descricao, 1);
        addEntry(fx, 1, conta, "2013-03-10 10:00:00", valor);
    }

    // One company, or all of them (nothing).
    QList<PrintedBand> run(std::optional<int> empresa = 1) {
        kovrel::ui::ScriptedDialogs dialogs;
        DialogInput input;
        input.empresa = empresa;
        input.arvoreReceitas = QStringLiteral("1");
        answerDialog(dialogs, input);
        ImprimeRelatorio(fx.handle(), &host.empresa, &host.usuario);
        EXPECT_EQ(preview.previews(), ++runs);
        return printedBands(preview.document(), "qrsdReceitas");
    }

    FixtureDb fx;
    HostObjects host{1};
    PreviewCatcher preview;
    int runs = 0;
};

QStringList fills(const QList<PrintedBand>& rows) {
    QStringList t;
    for (const PrintedBand& b : rows)
        t << (b.fill.isValid() ? b.fill.name() : QStringLiteral("white"));
    return t;
}

TEST_F(Relatorio, ZeroRowsAreLeftOutAndKeepTheStripes) {
    receita(11, "11", 5);
    receita(12, "12", 0);
    receita(13, "13", 7);
    receita(14, "14", 3);
    struct {
        bool flag;
        QStringList colours;
    } const cases[] = {{false, {"white", "#dfdfdf", "white"}},
                       {true, {"#dfdfdf", "white", "#dfdfdf"}}};
    for (const auto& c : cases) {
        ListraCinza = c.flag;
        const QList<PrintedBand> rows = run();
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(fills(rows), c.colours);
        EXPECT_EQ(ListraCinza, !c.flag); // three printed rows toggled it
    }
    // The next report goes on from where the last one left the flag.
    const bool left = ListraCinza;
    EXPECT_EQ(fills(run()).first(), left ? "#dfdfdf" : "white");
}

TEST_F(Relatorio, AmountsAndTheirTotal) {
    struct {
        const char* label;
        double amount;
        const char* shown;
        const char* total;
    } const cases[] = {
        {"negative in parentheses", -12.5, "(12,50)", "-12,50"},
        {"four decimals kept, two shown", 1234.56789, "1.234,57", "1.234,57"},
        {"thousands", 1000000, "1.000.000,00", "1.000.000,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fx.exec("delete from CCCONTAS; delete from FILHOCCCONTAS; delete from LANCAMENTOREALIZADO");
        receita(11, "11", c.amount);
        const QList<PrintedBand> rows = run();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].text("qrlSoma1"), c.shown);
        EXPECT_EQ(printedBand(preview.document(), "footerReceitas").text("qrlTotalReceitas"),
                  c.total);
    }
}

TEST_F(Relatorio, TotalsAddRoundedFixedPointUnits) {
    // 0.00004 is 0.4 of a unit of 0.0001 and rounds away on every addition:
    // 150 rows total 0,00, where a double sum (0.006) would show 0,01.
    for (int i = 0; i < 150; ++i)
        receita(100 + i, QStringLiteral("1%1").arg(100 + i), 0.00004);
    EXPECT_EQ(run().size(), 150);
    EXPECT_EQ(printedBand(preview.document(), "footerReceitas").text("qrlTotalReceitas"), "0,00");
}

TEST_F(Relatorio, TotalsAreShownFromTheirExactValue) {
    // Each amount as a double shows rounded down (0.505 and 0.105 lie just
    // below their decimal); the fixed-point totals hold the exact ties.
    struct {
        const char* label;
        std::vector<double> amounts;
        const char* total;
        const char* result;
    } const cases[] = {
        {"two leaves tie upwards", {0.50, 0.505}, "1,01", "1,01"},
        {"one leaf", {0.105}, "0,11", "0,11"},
        {"negative tie", {-0.105}, "-0,11", "(0,11)"},
        {"below the tie", {0.1049}, "0,10", "0,10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fx.exec("delete from CCCONTAS; delete from FILHOCCCONTAS; delete from LANCAMENTOREALIZADO");
        int conta = 11;
        for (double v : c.amounts) {
            receita(conta, QString::number(conta), v);
            ++conta;
        }
        run();
        EXPECT_EQ(printedBand(preview.document(), "footerReceitas").text("qrlTotalReceitas"),
                  c.total);
        EXPECT_EQ(printedBand(preview.document(), "ChildBand1").text("qrlResultado"), c.result);
    }
}

TEST_F(Relatorio, AllCompaniesPrintEachTreeCodeOnceInAFixedOrder) {
    fx.insert("EMPRESA", {{"CODEMPRESA", 2}, {"RAZAOSOCIAL", "Comercial Sul Ltda"}});
    // Tree code 10 is a parent in company 1 and a leaf in company 2; the
    // order of insertion must not decide which row prints or what it counts.
    auto pai1 = [&] {
        addAccount(fx, 1, 10, 0, "10", "Vendas", 1, "A");
        addAccount(fx, 1, 11, 10, "1001", "Balcão", 2);
        addEntry(fx, 1, 11, "2013-03-02 10:00:00", 60);
    };
    auto folha2 = [&] {
        addAccount(fx, 2, 20, 0, "10", "Vendas", 1, "B");
        addEntry(fx, 2, 20, "2013-03-04 10:00:00", 30);
    };
    for (bool folhaPrimeiro : {true, false}) {
        SCOPED_TRACE(folhaPrimeiro ? "leaf first" : "parent first");
        fx.exec("delete from CCCONTAS; delete from FILHOCCCONTAS; delete from LANCAMENTOREALIZADO");
        if (folhaPrimeiro) {
            folha2();
            pai1();
        } else {
            pai1();
            folha2();
        }
        const QList<PrintedBand> rows = run(std::nullopt);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].text("qrlSoma1"), "90,00"); // both companies
        EXPECT_EQ(rows[0].text("qrdbCodUsado1"), "A");
        EXPECT_TRUE(rows[0].texts.value("qrlSoma1").font.bold);
        EXPECT_EQ(rows[1].text("qrlSoma1"), "60,00");
        EXPECT_FALSE(rows[1].texts.value("qrlSoma1").font.bold);
        // The total is what the first-level row shows: company 2's leaf
        // counts too.
        EXPECT_EQ(printedBand(preview.document(), "footerReceitas").text("qrlTotalReceitas"),
                  "90,00");
    }
}

TEST_F(Relatorio, AllCompaniesDoNotTakeAnotherCompanysChildren) {
    fx.insert("EMPRESA", {{"CODEMPRESA", 2}, {"RAZAOSOCIAL", "Comercial Sul Ltda"}});
    // Account id 5 is a leaf in company 2 and a parent in company 1.
    addAccount(fx, 2, 5, 0, "13", "Fretes", 1);
    addEntry(fx, 2, 5, "2013-03-02 10:00:00", 7);
    addAccount(fx, 1, 5, 0, "15", "Servicos", 1);
    addAccount(fx, 1, 6, 5, "1501", "Consultoria", 2);
    addEntry(fx, 1, 6, "2013-03-03 10:00:00", 3);
    const QList<PrintedBand> rows = run(std::nullopt);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].text("qrlConta1").endsWith("FRETES"));
    EXPECT_FALSE(rows[0].texts.value("qrlSoma1").font.bold);
    EXPECT_TRUE(rows[1].texts.value("qrlSoma1").font.bold);
    EXPECT_EQ(printedBand(preview.document(), "footerReceitas").text("qrlTotalReceitas"), "10,00");
}

// A child under 10.1.1 in company 2 only: with all companies 10.1.1 is a
// parent, and the amount of company 1's leaf 10.1.1 is in the rows above
// it and not in any row below. The total of each block is the amount on
// its first-level rows (those below no printed row); one company keeps
// the sum of its leaves.
TEST_F(Relatorio, TheTotalOfAllCompaniesIsTheAmountOfTheFirstLevelRows) {
    fx.insert("EMPRESA", {{"CODEMPRESA", 2}, {"RAZAOSOCIAL", "Comercial Sul Ltda"}});
    for (int empresa : {1, 2}) {
        addAccount(fx, empresa, 10, 0, "10", "Receitas", 1);
        addAccount(fx, empresa, 11, 10, "10.1", "Vendas", 2);
        addAccount(fx, empresa, 12, 11, "10.1.1", "Balcão", 3);
    }
    addAccount(fx, 2, 13, 12, "10.1.1.1", "Balcão Sul", 4);
    addEntry(fx, 1, 12, "2013-03-02 10:00:00", 100);
    addEntry(fx, 2, 13, "2013-03-03 10:00:00", 50);
    addAccount(fx, 1, 20, 0, "20", "Despesas", 1);
    addAccount(fx, 2, 20, 0, "20", "Despesas", 1);
    addAccount(fx, 2, 21, 20, "20.1", "Aluguel", 2);
    addEntry(fx, 1, 20, "2013-03-05 10:00:00", -30);
    addEntry(fx, 2, 21, "2013-03-06 10:00:00", -12);
    struct {
        const char* label;
        std::optional<int> empresa;
        QStringList receitas;
        const char* totalReceitas;
        const char* totalDespesas;
    } const cases[] = {
        {"all companies", std::nullopt, {"150,00", "150,00", "150,00", "50,00"}, "150,00", "42,00"},
        {"company 2", 2, {"50,00", "50,00", "50,00", "50,00"}, "50,00", "12,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        kovrel::ui::ScriptedDialogs dialogs;
        DialogInput input;
        input.empresa = c.empresa;
        input.nivelMaxRec = QStringLiteral("4");
        input.nivelMaxDesp = QStringLiteral("4");
        input.arvoreReceitas = QStringLiteral("1");
        input.arvoreDespesas = QStringLiteral("2");
        answerDialog(dialogs, input);
        ImprimeRelatorio(fx.handle(), &host.empresa, &host.usuario);
        ASSERT_EQ(preview.previews(), ++runs);
        QStringList receitas;
        for (const PrintedBand& b : printedBands(preview.document(), "qrsdReceitas"))
            receitas << b.text("qrlSoma1");
        EXPECT_EQ(receitas, c.receitas);
        EXPECT_EQ(printedBand(preview.document(), "footerReceitas").text("qrlTotalReceitas"),
                  c.totalReceitas);
        EXPECT_EQ(printedBand(preview.document(), "footerDespesas").text("qrlTotalDespesas"),
                  c.totalDespesas);
    }
}

TEST_F(Relatorio, ParentRowsAreBoldAndNotAdded) {
    addAccount(fx, 1, 10, 0, "10", "Vendas", 1);
    addAccount(fx, 1, 11, 10, "1001", "Balcão", 2);
    addAccount(fx, 1, 12, 10, "1002", "Internet", 2);
    addEntry(fx, 1, 11, "2013-03-02 10:00:00", 60);
    addEntry(fx, 1, 12, "2013-03-03 10:00:00", 40);
    const QList<PrintedBand> rows = run();
    ASSERT_EQ(rows.size(), 3);
    const auto parent = rows[0];
    EXPECT_EQ(parent.text("qrlSoma1"), "100,00");
    for (const char* c : {"qrlSoma1", "qrlConta1", "qrdbCodUsado1"}) {
        EXPECT_TRUE(parent.texts.value(c).font.bold) << c;
        EXPECT_EQ(parent.texts.value(c).font.pointSize, 10) << c;
        EXPECT_FALSE(rows[1].texts.value(c).font.bold) << c;
        EXPECT_EQ(rows[1].texts.value(c).font.pointSize, 9) << c;
    }
    EXPECT_EQ(printedBand(preview.document(), "footerReceitas").text("qrlTotalReceitas"), "100,00");
}

TEST_F(Relatorio, AccountTextUsesTheCompanyMaskOrTheDefault) {
    receita(11, "1001001", 1, "Vendas à vista");
    // Without a mask row the default mask applies.
    QList<PrintedBand> rows = run();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text("qrlConta1"), "1.00.10.01      VENDAS À VISTA");
    fx.insert("T1005_PARAMETRIZACAO_CONTABIL",
              {{"CODEMPRESA", 1}, {"D1005_MASCARA_CONTA", "##.##.###"}});
    rows = run();
    EXPECT_EQ(rows[0].text("qrlConta1"), "10.01.001      VENDAS À VISTA");
}

} // namespace
