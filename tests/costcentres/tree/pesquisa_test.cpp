// The searches of the database answer with the very text the tree shows
// for the centre, so the pickers and the register can select its node.
#include "costcentres/centrosfixture.h"

#include "db/storedproc.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The mask "#.##.###" turns "1.2.15" into "1.02.015". The descriptions hold " - " and "/", so the
// searches must build exactly the text the tree shows.
class Pesquisa : public CentrosFixture {
protected:
    Pesquisa() {
        db.insert("T1005_PARAMETRIZACAO_CONTABIL",
                  {{"CODEMPRESA", 1}, {"D1005_MASCARA_CONTA", "#.##.###"}});
        centro(true, 100, 0, "1", "Receitas - Brutas", "R");
        centro(true, 110, 100, "1.2", "Vendas/Serviços", "R.2");
        centro(true, 111, 110, "1.2.15", "Balcão", "R.2.15");
        centro(true, 200, 0, "2", "Despesas", "D");
        centro(false, 1, 0, "1", "Produção", "P.1");
        centro(false, 10, 1, "1.1", "Linha - Estampagem", "P.010");
        centro(false, 11, 10, "1.1.12", "Prensa/400 t", "P.011");
    }

    // Searches by internal code and answers the node text in XCENTROCUSTOS.
    QString avancada(int tipo, int codigo) {
        kovrel::db::StoredProc sp(&db.connection(), "CAD_PESQUISA_CC_AVANCADO");
        sp.paramByName("XTIPO").setAsInteger(tipo);
        sp.paramByName("XCODCENTROCUSTOS").setAsInteger(codigo);
        sp.paramByName("XCODEMPRESA").setAsInteger(1);
        sp.execProc();
        return sp.paramByName("XCENTROCUSTOS").asString();
    }
    // Searches by code used, with ordering 0, and answers the node text in the same parameter.
    QString porCodigo(int tipo, const QString& usado) {
        kovrel::db::StoredProc sp(&db.connection(), "CAD_PESQUISA_CENTROCUSTOS");
        sp.paramByName("XTIPO").setAsInteger(tipo);
        sp.paramByName("XORDENACAO").setAsInteger(0);
        sp.paramByName("XPESQUISA").setAsString(usado);
        sp.paramByName("XCODEMPRESA").setAsInteger(1);
        sp.execProc();
        return sp.paramByName("XCENTROCUSTOS").asString();
    }

    // Every node but the root against both searches.
    void comparaTodos(const TCentroCustos& cc, int tipo, int esperados) {
        int vistos = 0;
        for (QTreeWidgetItemIterator it(cc.Arvore()); *it; ++it) {
            const DadosNodo* d = TCentroCustos::DadosDe(*it);
            if (!d || d->CodCentroCusto == 0)
                continue;
            ++vistos;
            EXPECT_EQ(avancada(tipo, d->CodCentroCusto), (*it)->text(0));
            EXPECT_EQ(porCodigo(tipo, d->CodUsado), (*it)->text(0));
        }
        EXPECT_EQ(vistos, esperados);
    }
};

TEST_F(Pesquisa, WholeTreesShowWhatTheSearchesAnswer) {
    // Kind 0 is the accounts tree with 4 centres, and kind 1 is the projects tree with 3.
    comparaTodos(*carrega(true), 0, 4);
    comparaTodos(*carrega(false), 1, 3);
    EXPECT_NE(nodoQueComeca(*carrega(true), "1.02.015 - Balcão/R.2.15"), nullptr);
}

// Two expansions bring Balcão into the on-demand tree. All four account centres must then match
// both searches.
TEST_F(Pesquisa, AnOnDemandLevelShowsWhatTheSearchesAnswer) {
    sobDemanda(true);
    auto cc = carrega(true);
    QTreeWidgetItem* receitas = nodoQueComeca(*cc, "1 ");
    ASSERT_NE(receitas, nullptr);
    cc->SetNodo(receitas->text(0));
    cc->ExpandeNodo(receitas);
    QTreeWidgetItem* vendas = receitas->child(0);
    ASSERT_NE(vendas, nullptr);
    cc->SetNodo(vendas->text(0));
    cc->ExpandeNodo(vendas);
    comparaTodos(*cc, 0, 4);
}

} // namespace
