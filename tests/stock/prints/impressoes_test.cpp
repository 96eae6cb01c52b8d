// The reconciliation screen's prints: the two print libraries (recording
// doubles) and the five lists handed to the fixed-style report.
#include "datamodules/dmDados.h"
#include "datamodules/dmEstoqueSQL.h"
#include "db/query.h"
#include "query/wizard/assistenteconsulta.h"
#include "query/wizard/etapasassistente.h"
#include "stock/prints/listasimpressao.h"
#include "stock/reconciliation/uConciliacao.h"
#include "stock/support/estoquefixture.h"
#include "support/doubles_log.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"
#include "ui/scripteddialogs.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <memory>

using kovrel::testing::DoublesLog;
using kovrel::ui::GridColumn;

namespace {

// Every test starts with the screen shown on item CH-1 of family 10, which is bought, for 2 Jan to
// 4 Mar 2024, with company 1 and user 7. Reports go through a hook that only records the grid and
// dataset it got and counts its calls.
class Impressoes : public EstoqueFixture {
protected:
    Impressoes() {
        empresa.CodEmpresa = 1;
        usuario.CodUsuario = 7;
        // DefineAssistenteRelatorio returns the hook it replaces. That hook is kept in anterior
        // and put back in the destructor, so the recording lambda never outlives this fixture.
        anterior =
            DefineAssistenteRelatorio([this](kovrel::ui::TDBGrid3D* g, kovrel::db::Dataset* d,
                                             const QStringList&, const QStringList&) {
                grade = g;
                dados = d;
                ++chamadas;
            });
        tela = std::make_unique<TfConciliacao>();
        // The last argument, 1, marks the item as bought. The purchase print later checks this as
        // "C" and qCompras, where 0 would give "P" and qProducao. The title is the text the prints
        // use as their heading.
        tela->RecebeItem(10, QStringLiteral("CH-1"), QStringLiteral("CH-1  -  Chapa 1 mm"), 1);
        tela->show();
        // These dates come back in the average-cost print as 2024-01-02T00:00:00 and
        // 2024-03-04T00:00:00. In the list titles they read "02/01/2024" and "04/03/2024".
        tela->deLimInf->setDate(QDate(2024, 1, 2));
        tela->deLimSup->setDate(QDate(2024, 3, 4));
    }
    ~Impressoes() override {
        // The screen is destroyed first, while the recording hook is still installed and its
        // captured members still exist. Only then is the previous hook restored.
        tela.reset();
        DefineAssistenteRelatorio(anterior);
    }

    kovrel::ui::ScriptedDialogs dialogos;
    std::unique_ptr<TfConciliacao> tela;
    TAssistenteRelatorio anterior;
    // grade, dados and chamadas are written only by the hook lambda. chamadas is reset by hand
    // before each case that counts calls.
    kovrel::ui::TDBGrid3D* grade = nullptr;
    kovrel::db::Dataset* dados = nullptr;
    int chamadas = 0;
};

TEST_F(Impressoes, ConciliacaoRecebeOItemDaTela) {
    DoublesLog log;
    // The item list stands on another item: the print is still CH-1's.
    dmDados->ItensEstoque->paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
    dmDados->ItensEstoque->open();
    // Answers the print confirmation with Yes. Without a Yes, no library call is made.
    dialogos.answer(kovrel::ui::mrYes);
    tela->sbImprimirClick();
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].text, u"Confirma a impressão destas informações ?");
    // DoublesLog records each call made to the print library doubles. The reconciliation print
    // must make exactly one call, to ImpConciliacaoEstoque.
    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 1);
    const QJsonObject a = calls[0].args;
    EXPECT_EQ(calls[0].exportName, u"ImpConciliacaoEstoque");
    EXPECT_TRUE(a["hDB"].toBool());
    // The lists are passed by their dataset names. The purchases-or-production slot follows the
    // item's kind.
    EXPECT_EQ(a["pendencias"].toString(), u"Empenho_Faltante");
    EXPECT_EQ(a["comprasOuProducao"].toString(), u"qCompras");
    EXPECT_EQ(a["entradas"].toString(), u"qEntradas");
    EXPECT_EQ(a["saidas"].toString(), u"qSaidas");
    EXPECT_EQ(a["empresa"].toObject()["CodEmpresa"].toInt(), 1);
    EXPECT_EQ(a["usuario"].toObject()["CodUsuario"].toInt(), 7);
    EXPECT_EQ(a["titulo"].toString(), u"CH-1  -  Chapa 1 mm");
    EXPECT_EQ(a["tipo"].toString(), u"C");
    EXPECT_DOUBLE_EQ(a["qtdade"].toDouble(), tela->eQtdade->value());
    EXPECT_DOUBLE_EQ(a["faltante"].toDouble(), tela->eFaltante->value());
    // Compared with a fixed number rather than the box. On the fixture, commitment is 12 + 2.5 =
    // 14.5.
    EXPECT_DOUBLE_EQ(a["empenho"].toDouble(), 14.5);
    EXPECT_DOUBLE_EQ(a["disponivel"].toDouble(), tela->eDisponivel->value());
    EXPECT_DOUBLE_EQ(a["comprasOuProducaoQtdade"].toDouble(), tela->eCompras->value());
}

// CJ-1 of family 70 with kind 0 is a made item. FormShow is called again because the screen is
// already visible from the fixture, so the new item's lists get refreshed.
TEST_F(Impressoes, ItemProduzidoLevaAProducao) {
    DoublesLog log;
    tela->RecebeItem(70, QStringLiteral("CJ-1"), QStringLiteral("CJ-1"), 0);
    tela->FormShow();
    dialogos.answer(kovrel::ui::mrYes);
    tela->sbImprimirClick();
    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].args["comprasOuProducao"].toString(), u"qProducao");
    EXPECT_EQ(calls[0].args["tipo"].toString(), u"P");
    EXPECT_DOUBLE_EQ(calls[0].args["comprasOuProducaoQtdade"].toDouble(), tela->eProducao->value());
}

// The average-cost print gets the code and description split from the title "CH-1  -  Chapa 1 mm".
// It also gets family 10 and the screen's two dates as date-times at midnight.
TEST_F(Impressoes, CustoMedioComOPeriodoDaTela) {
    DoublesLog log;
    dialogos.answer(kovrel::ui::mrYes);
    tela->RelatriodeCustoMdioPermanente1Click();
    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 1);
    const QJsonObject a = calls[0].args;
    EXPECT_EQ(a["codie"].toString(), u"CH-1");
    EXPECT_EQ(a["descricao"].toString(), u"Chapa 1 mm");
    EXPECT_EQ(a["familia"].toInt(), 10);
    EXPECT_EQ(a["limInf"].toString(), u"2024-01-02T00:00:00");
    EXPECT_EQ(a["limSup"].toString(), u"2024-03-04T00:00:00");
    EXPECT_EQ(a["usuario"].toObject()["CodUsuario"].toInt(), 7);
}

// Two ways no call is made: a No at the confirmation, and a library that cannot be loaded.
TEST_F(Impressoes, NaoNaConfirmacaoOuSemBibliotecaNaoChama) {
    {
        DoublesLog log;
        dialogos.answer(kovrel::ui::mrNo);
        tela->sbImprimirClick();
        EXPECT_TRUE(log.calls().isEmpty());
    }
    // SiblingFolder is given an empty temporary folder. With it, loading the library fails, and a
    // warning names the library path instead of printing.
    QTemporaryDir vazia;
    kovrel::testing::SiblingFolder pasta(vazia.path());
    // Earlier dialogs are dropped, so the single expected entry is the warning.
    dialogos.clear();
    tela->RelatriodeCustoMdioPermanente1Click();
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].text, u"Impossível carregar a DLL 'Lib\\Bistam.dll'.");
    EXPECT_EQ(dialogos.shown()[0].type, kovrel::ui::MsgDlgType::Warning);
}

// Each of the five list prints must call the report hook exactly once. The call must carry its own
// grid, dataset, configuration, parameter pairs and column flags, and no grouping field.
TEST_F(Impressoes, ListasComSuasConfiguracoes) {
    struct Caso {
        const char* nome;
        std::function<void()> imprime;
        kovrel::ui::TDBGrid3D* grade;
        kovrel::db::Dataset* dados;
        QStringList configuracao;
        // The first three pairs are always company, family and item. Entries and exits add xLimInf
        // and xLimSup, giving 5 pairs and so 10 strings.
        int parametros; // name/value pairs
        // ColunasFormatadas joined with no separator, one character per grid column. It is empty
        // for the pendencies list.
        QString colunas;
    };
    // Only the entries and exits titles carry the period. Pendencies, purchases and production do
    // not.
    const QString periodo = QStringLiteral(" - de: 02/01/2024 até: 04/03/2024");
    const Caso casos[] = {
        {"pendências",
         [&] { tela->Imprimir3Click(); },
         tela->dbgFaltante,
         dmDados->Empenho_Faltante,
         {"Relatório de Empenho/Faltante", "Família: 10 Item: CH-1", "1", "QTDADEFALTANTE",
          "EMPENHO"},
         3,
         ""},
        {"entradas",
         [&] { tela->Imprimir1Click(); },
         tela->DBGrid1,
         dmEstoqueSQL->qImprimeRelatorio,
         {"Entradas item CH-1  -  Chapa 1 mm" + periodo, "", "1", "QTDADE", "PRECOTOTAL"},
         5,
         "000000000000000"},
        {"saídas",
         [&] { tela->Imprimir2Click(); },
         tela->DBGrid2,
         dmEstoqueSQL->qImprimeRelatorio2,
         {"Saídas item CH-1  -  Chapa 1 mm" + periodo, "", "1", "QTDADE", "PRECOTOTAL"},
         5,
         "000000000000"},
        {"compras",
         [&] { tela->Imprimir4Click(); },
         tela->dbgCompras,
         dmEstoqueSQL->qCompras,
         {"Compras do item CH-1  -  Chapa 1 mm", "", "0", "QTDADECOMPRAS"},
         3,
         "000000"},
        {"produção",
         [&] { tela->Imprimir5Click(); },
         tela->dbgProducao,
         dmEstoqueSQL->qProducao,
         {"Produção do item CH-1  -  Chapa 1 mm", "", "0", "QTDADEPROG", "QTDADEPROD"},
         3,
         "000000"},
    };
    for (const Caso& c : casos) {
        // Reset per case, so a second call from the same print shows up as 2.
        chamadas = 0;
        c.imprime();
        EXPECT_EQ(chamadas, 1) << c.nome;
        EXPECT_EQ(grade, c.grade) << c.nome;
        EXPECT_EQ(dados, c.dados) << c.nome;
        EXPECT_EQ(ConfiguracaoConsulta, c.configuracao) << c.nome;
        // ASSERT stops the case before mid(0, 6) runs on a list that is too short.
        ASSERT_EQ(ParametrosConsulta.size(), 2 * c.parametros) << c.nome;
        EXPECT_EQ(ParametrosConsulta.mid(0, 6),
                  (QStringList{"xCodEmpresa", "1", "xCodFamilia", "10", "xCodIE", "CH-1"}))
            << c.nome;
        EXPECT_EQ(ColunasFormatadas.join(QString()), c.colunas) << c.nome;
        EXPECT_TRUE(CampoAgrupamento.isEmpty()) << c.nome;
    }
}

// The entries print copies the screen's order, column order and widths onto its print grid. A
// print-only column is kept after them.
TEST_F(Impressoes, EntradasNaOrdemDaTelaComSuasColunasDeMoeda) {
    // The user ordered by "Custo Médio" and moved it first.
    tela->dbgEntradasTitleClick(14);
    QList<GridColumn> visiveis = tela->dbgEntradas->columns();
    visiveis.move(14, 0);
    visiveis[0].width = 150;
    visiveis[0].autoWidth = false; // widened by the user
    tela->dbgEntradas->setColumns(visiveis);
    // DBGrid1 gets a PRECOTOTAL column that dbgEntradas lacks. After the visible columns are
    // copied, it must still be last.
    tela->DBGrid1->setColumns(tela->DBGrid1->columns() << GridColumn(QStringLiteral("PRECOTOTAL")));

    tela->Imprimir1Click();
    // The print dataset takes qEntradas' SQL as it stands, so the sort chosen on screen carries
    // into the print.
    EXPECT_EQ(dmEstoqueSQL->qImprimeRelatorio->sql(), dmEstoqueSQL->qEntradas->sql());
    const QList<GridColumn> impressas = tela->DBGrid1->columns();
    for (int i = 0; i < visiveis.size(); ++i)
        EXPECT_EQ(impressas[i].fieldName, visiveis[i].fieldName) << i;
    EXPECT_EQ(impressas[0].width, 150);
    // The print column past the visible ones stays where it was.
    EXPECT_EQ(impressas.last().fieldName, u"PRECOTOTAL");
    // Only one column is flagged "1", and it is the last one, PRECOTOTAL.
    EXPECT_EQ(ColunasFormatadas.last(), u"1");
    EXPECT_EQ(ColunasFormatadas.count(QStringLiteral("1")), 1);
    // The period pairs follow the three base pairs, with the dates written as dd-mon-yyyy.
    EXPECT_EQ(ParametrosConsulta.mid(6),
              (QStringList{"xLimInf", "02-jan-2024", "xLimSup", "04-mar-2024"}));
}

} // namespace
