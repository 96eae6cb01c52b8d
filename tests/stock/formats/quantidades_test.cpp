// One display format per quantity field across the stock screens, whatever
// screen opened the shared queries before: the reconciliation's production
// list, the item history and the location history, each shown for real.
#include "stock/history/uMovInternaItem.h"
#include "stock/history/uMovInternaLocal.h"
#include "stock/reconciliation/uConciliacao.h"
#include "stock/support/estoquefixture.h"
#include "support/userinput.h"
#include "ui/dbgrid.h"

#include <QPushButton>
#include <QToolButton>

namespace {

using kovrel::testing::click;
using kovrel::ui::TDBGrid3D;

class QuantidadesEstoque : public EstoqueFixture {
protected:
    QuantidadesEstoque() {
        // Three decimal places apply to every quantity column checked below, so a stored 2.5 shows
        // as "2,500" and 4 as "4,000".
        config.CasasDecimaisQtdade = 3;
        // A move of 2.5 CH-1 from A1 to QUA yesterday.
        db.rows("MOVSTQINTERNA",
                {"CODSEQ", "CODEMPRESA", "CODFAMILIA", "CODIE", "QTDADE", "LOCALORIGEM",
                 "LOCALDESTINO", "DATAHORA", "CODUSUARIO"},
                {{1, 1, 10, "CH-1", 2.5, 1, 3, dia(-1, 10), 1}});
    }
    // The texts of a column of a grid, top to bottom.
    static QStringList coluna(const TDBGrid3D& g, const char* campo) {
        QStringList textos;
        // Field names match without regard to case. If several columns match, their texts follow
        // one another in column order, and no match gives an empty list.
        for (int c = 0; c < g.columnCount(); ++c)
            if (g.column(c).fieldName.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
                for (int r = 0; r < g.rowCount(); ++r)
                    textos << g.cellText(r, c);
        return textos;
    }

    kovrel::testing::ModalScript roteiro;
};

TEST_F(QuantidadesEstoque, CadaCampoDeQuantidadeComAsCasasConfiguradas) {
    QStringList programada, produzida;
    // The handler runs once the reconciliation shows. It reads both columns before closing, so
    // showModal returns with the texts captured.
    roteiro.on([&](QWidget& janela) {
        auto& t = static_cast<TfConciliacao&>(janela);
        programada = coluna(*t.dbgProducao, "QTDADEPROG");
        produzida = coluna(*t.dbgProducao, "QTDADEPROD");
        click(*t.sb_fechar);
    });
    TfConciliacao conciliacao;
    conciliacao.RecebeItem(70, QStringLiteral("CJ-1"), QStringLiteral("CJ-1"), 0);
    conciliacao.showModal();
    EXPECT_EQ(programada, (QStringList{"4,000", "10,000"}));
    EXPECT_EQ(produzida, (QStringList{"0,000", "2,000"}));

    QStringList historico, noLocal;
    roteiro.on([&](QWidget& janela) {
        auto& t = static_cast<TfMovInternaItem&>(janela);
        historico = coluna(*t.dbgHistorico, "QTDADE");
        noLocal = coluna(*t.dbgQtdadeLocal, "QUANTIDADE");
        click(*t.sb_fechar);
    });
    // The item history opens after the reconciliation has already opened the shared queries, so
    // its formats are checked in that order.
    MostraMovInternaItem(10, QStringLiteral("CH-1"));
    EXPECT_EQ(historico, QStringList{"2,500"});
    // The location grid lists more than one location, so only A1's 100 is looked for, not the
    // whole column.
    EXPECT_TRUE(noLocal.contains(u"100,000")) << noLocal.join(u' ').toStdString();

    QStringList saidas;
    roteiro.on([&](QWidget& janela) {
        auto& t = static_cast<TfMovInternaLocal&>(janela);
        saidas = coluna(*t.DbgPara, "QTDADE");
        click(*t.btFechar);
    });
    MostraMovInternaLocal(1);
    EXPECT_EQ(saidas, QStringList{"2,500"});
    // Each handler queued on the script was used, and no window appeared that the script did not
    // expect.
    EXPECT_EQ(roteiro.remaining(), 0);
    EXPECT_TRUE(roteiro.unexpected().isEmpty()) << roteiro.unexpected().join(u',').toStdString();
}

} // namespace
