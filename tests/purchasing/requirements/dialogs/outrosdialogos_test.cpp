/*
 * Tests smaller requirement dialogs. The supplier list for an item sorts by title and shows the
 * contacts of the current supplier. A family is picked by key. The duplicated-items dialog closes
 * with Fechar. The where-used list of an item can go up one level at a time through a nested
 * dialog. The linhas helper flattens chosen grid columns into strings so that grids compare as
 * lists.
 */
#include "dialogosfixture.h"

#include "db/query.h"
#include "purchasing/requirements/dialogs/uEstruturasOndeUsa.h"
#include "purchasing/requirements/dialogs/uFornecedorProgCompras.h"
#include "purchasing/requirements/dialogs/uItensDuplicados.h"
#include "purchasing/requirements/dialogs/uSelecionaFamilia.h"
#include "ui/dbgrid.h"
#include "ui/lookupcombo.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using kovrel::ui::mrNone;
using kovrel::ui::mrOk;

namespace {

// Each row becomes its chosen cells joined by single spaces, for example "Carlos Vendas".
QStringList linhas(const kovrel::ui::TDBGrid3D& g, QList<int> colunas) {
    QStringList t;
    for (int r = 0; r < g.rowCount(); ++r) {
        QStringList l;
        for (int c : colunas)
            l << g.cellText(r, c);
        t << l.join(' ');
    }
    return t;
}

class Fornecedores : public DialogosFixture {
protected:
    // Supplier 501 gets two contacts and 502 gets one, so the contact grid shows which supplier is
    // current.
    Fornecedores() {
        db.rows("CONTATO", {"CODPESSOA", "CODCONTATO", "NOME", "CARGO"},
                {{501, 1, "Carlos", "Vendas"},
                 {501, 2, "Marta", "Gerente"},
                 {502, 3, "Pedro", "Balcão"}});
    }
};

TEST_F(Fornecedores, FornecedoresDoItemOrdenadosPeloTituloEContatosDoAtual) {
    dialogos.answerModal([](QDialog& d) {
        auto& f = dynamic_cast<TfFornecedorProgCompras&>(d);
        kovrel::ui::TDBGrid3D& g = *f.dbGridFornecProgCompras;
        // Sorting by "Fantasia" puts Aços (501) first, and the contacts follow that first row.
        f.dbGridFornecProgComprasTitleClick(3); // "Fantasia"
        EXPECT_EQ(linhas(g, {0, 2, 3, 4}),
                  (QStringList{"AC-CH KG Aços 11 4000-1000", "AA-9 PC Ferragens 11 4000-2000"}));
        EXPECT_EQ(linhas(*f.dbgContatos, {0, 3}), (QStringList{"Carlos Vendas", "Marta Gerente"}));
        // Sorting by item code puts AA-9 before AC-CH, so Ferragens comes first and only Pedro
        // shows.
        f.dbGridFornecProgComprasTitleClick(0); // "Cod. Item"
        EXPECT_EQ(linhas(g, {3}), (QStringList{"Ferragens", "Aços"}));
        EXPECT_EQ(linhas(*f.dbgContatos, {0}), QStringList{"Pedro"});
        // Selecting Aços brings back 501's two contacts.
        g.selectRow(1);
        EXPECT_EQ(linhas(*f.dbgContatos, {0}), (QStringList{"Carlos", "Marta"}));
        return mrOk;
    });
    MostraFornecedoresItem(1, "CH-1", 10);
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown().at(0).formName, "fFornecedorProgCompras");
    // Another item: only its own supplier, whatever the last sort.
    dialogos.answerModal([](QDialog& d) {
        auto& f = dynamic_cast<TfFornecedorProgCompras&>(d);
        EXPECT_EQ(linhas(*f.dbGridFornecProgCompras, {3}), QStringList{"Aços"});
        return mrOk;
    });
    // CH-2 has only supplier 501.
    MostraFornecedoresItem(1, "CH-2", 10);
    EXPECT_EQ(dialogos.unanswered(), 0);
}

TEST_F(DialogosFixture, FamiliaEscolhidaPelaChaveEDuplicadosFechamComFechar) {
    TfSelecionaFamilia familia;
    // No family is chosen at first. The two entries are the families linked to company 1.
    EXPECT_FALSE(familia.dblcFamilia->keyValue().isValid());
    EXPECT_EQ(familia.dblcFamilia->count(), 2);
    EXPECT_TRUE(familia.dblcFamilia->setKeyValue(20));
    EXPECT_EQ(familia.dblcFamilia->text(), "TI");
    familia.btOk->click();
    EXPECT_EQ(familia.result(), mrOk);
    EXPECT_EQ(familia.dblcFamilia->keyValue().toInt(), 20);

    TfItensDuplicados duplicados;
    // A line shaped like the ones LinhaDuplicado builds.
    duplicados.mItens->appendPlainText("CH-1 - Chapa 1 mm\t\t\t12");
    dialogos.answerModal([](QDialog& d) {
        dynamic_cast<TfItensDuplicados&>(d).btFechar->click();
        return mrNone;
    });
    // Fechar closes the dialog with a result other than mrOk.
    EXPECT_NE(duplicados.showModal(), mrOk);
    EXPECT_EQ(duplicados.windowTitle(), "FENKWin - Itens Duplicados na Consulta de Preço");
}

// CH-1 is used by MQ-1 in two structure lines (2 + 3 and 4 per position)
// and by CJ-1; MQ-1 uses CJ-1. An inactive parent, a structure of another
// company and a line of the item in itself stay out.
class OndeUsa : public DialogosFixture {
protected:
    // Family 30 items. VE-1 has STATUS "S", and MQ-1 also exists for company 2.
    OndeUsa() {
        db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO", "STATUS"},
                {{30, "MQ-1", "Máquina", "N"},
                 {30, "CJ-1", "Conjunto", "N"},
                 {30, "VE-1", "Velha", "S"}});
        db.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE"},
                {{1, 30, "MQ-1"}, {1, 30, "CJ-1"}, {1, 30, "VE-1"}, {2, 30, "MQ-1"}});
        db.rows("ESTRUTURAFILHO",
                {"CODEMPRESA", "CODSEQ", "CODFAMILIAPAI", "CODIEPAI", "CODFAMILIAFILHO",
                 "CODIEFILHO", "CURVAABC"},
                {{1, 1, 30, "MQ-1", 10, "CH-1", "A"},
                 {1, 2, 30, "MQ-1", 10, "CH-1", "B"},
                 {1, 3, 30, "CJ-1", 10, "CH-1", "C"},
                 {1, 4, 30, "MQ-1", 30, "CJ-1", "A"},
                 {1, 5, 30, "VE-1", 10, "CH-1", "A"},
                 {2, 6, 30, "MQ-1", 10, "CH-1", "A"},
                 {1, 7, 10, "CH-1", 10, "CH-1", "A"}});
        db.rows("POSICOES", {"CODSEQ", "POSICAO", "QTDADE"},
                {{1, "P1", 2},
                 {1, "P2", 3},
                 {2, "P1", 4},
                 {3, "P1", 1},
                 {4, "P1", 2},
                 {5, "P1", 9},
                 {6, "P1", 9},
                 {7, "P1", 9}});
    }
};

TEST_F(OndeUsa, ListaOndeOItemEUsadoESobeUmNivelPorVez) {
    TfEstruturasOndeUsa f;
    f.DefineItem(10, "CH-1", "Chapa 1 mm");
    dialogos.answerModal([this](QDialog& d) {
        auto& t = dynamic_cast<TfEstruturasOndeUsa&>(d);
        // The columns are code, description, ABC curve and quantity. The MQ-1 line with sequence 1
        // adds positions P1 and P2: 2 + 3 = 5.
        EXPECT_EQ(linhas(*t.dbgOndeUsa, {0, 1, 2, 3}),
                  (QStringList{"CJ-1 Conjunto C 1", "MQ-1 Máquina A 5", "MQ-1 Máquina B 4"}));
        EXPECT_TRUE(t.miOndeUsa->isEnabled());
        // Up from CJ-1 (the current row): it is used in MQ-1 only, which
        // is used nowhere.
        dialogos.answerModal([](QDialog& acima) {
            auto& a = dynamic_cast<TfEstruturasOndeUsa&>(acima);
            EXPECT_EQ(a.eCodIE->text(), "CJ-1");
            EXPECT_EQ(a.eDescricao->text(), "Conjunto");
            // CJ-1 is a child only in sequence 4, of MQ-1, with position quantity 2.
            EXPECT_EQ(linhas(*a.dbgOndeUsa, {0, 3}), QStringList{"MQ-1 2"});
            return mrOk;
        });
        t.miOndeUsa->trigger();
        // The level above was freed when it closed.
        EXPECT_EQ(t.findChildren<TfEstruturasOndeUsa*>().size(), 0);
        return mrOk;
    });
    f.showModal();

    // MQ-1 is no active child of company 1, so the grid is empty and miOndeUsa is off.
    f.DefineItem(30, "MQ-1", "Máquina");
    dialogos.answerModal([](QDialog& d) {
        auto& t = dynamic_cast<TfEstruturasOndeUsa&>(d);
        EXPECT_EQ(t.dbgOndeUsa->rowCount(), 0);
        EXPECT_FALSE(t.miOndeUsa->isEnabled());
        return mrOk;
    });
    f.showModal();
    EXPECT_EQ(dialogos.unanswered(), 0);
}

} // namespace
