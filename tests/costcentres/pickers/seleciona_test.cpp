// The cost-centre picker as its callers use it: what it returns, whether it
// stays open, and which apportionment lines it leaves.
#include "costcentres/centrosfixture.h"

#include "costcentres/pickers/uSelecionaCentroCustos.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

using kovrel::ui::mrNone;

namespace {

// Every test sees two trees: accounts (first argument true) with 10 and its child 10.1, and
// projects with 1 and its children 1.1 to 1.3, each node shown as tree code, description and used
// code, e.g. "1.2 - Usinagem/P.011".
class Seleciona : public CentrosFixture {
protected:
    Seleciona() {
        centro(true, 100, 0, "10", "Receitas", "1");
        centro(true, 110, 100, "10.1", "Vendas", "1.01");
        centro(false, 1, 0, "1", "Produção", "P.1");
        centro(false, 10, 1, "1.1", "Estampagem", "P.010");
        centro(false, 11, 1, "1.2", "Usinagem", "P.011");
        centro(false, 12, 1, "1.3", "Pintura", "P.012");
    }

    // A line in progress: user, kind, project, percentage, code.
    void linha(int usuario, const char* tipo, int projeto, double percentual, int seq,
               int codRateio = 40) {
        // Writes one in-progress apportionment line for company 1; the default code 40 is the one
        // the document tests expect surviving lines to keep.
        db.insert("TEMP_RATEIO_DOCUMENTO", {{"CODEMPRESA", 1},
                                            {"CODUSUARIO", usuario},
                                            {"CODSEQ", seq},
                                            {"CODRATEIO", codRateio},
                                            {"CODCCPROJETOS", projeto},
                                            {"TIPO_DOC", tipo},
                                            {"PERCENTUAL", percentual}});
    }
    // Sorted by user, kind and project so the result compares with an expected list whatever order
    // the picker wrote in.
    QList<QVariantList> linhas() {
        return db.select("select CODUSUARIO, TIPO_DOC, CODCCPROJETOS, PERCENTUAL, CODRATEIO from "
                         "TEMP_RATEIO_DOCUMENTO order by CODUSUARIO, TIPO_DOC, CODCCPROJETOS");
    }

    // `fechou` is read while the picker is still in its modal loop; the other fields are read from
    // the picker after showModal returns.
    struct Resultado {
        bool fechou;
        bool nenhum;
        QString codigo, usado;
    };
    // Shows the picker; `acao` works on it (the node whose text starts
    // with `nodo` selected first, when given).
    Resultado usa(const QString& nodo, std::function<void(TfSelecionaCentroCustos&)> acao) {
        bool fechou = false;
        // Registered before showModal, which runs this handler once the picker opens.
        dialogs.answerModal([&](QDialog& f) {
            auto& p = static_cast<TfSelecionaCentroCustos&>(f);
            // Every node whose text starts with `nodo` becomes current in turn, so the last match
            // wins; callers end the prefix with a space, so "1 " picks "1 - Produção" and not "1.1
            // - Estampagem".
            if (!nodo.isEmpty())
                for (QTreeWidgetItemIterator it(&filho<QTreeWidget>(p, "tvCentroCustos")); *it;
                     ++it)
                    if ((*it)->text(0).startsWith(nodo))
                        filho<QTreeWidget>(p, "tvCentroCustos").setCurrentItem(*it);
            acao(p);
            // Hidden after the action means the picker accepted and closed itself; a refusal
            // leaves it visible.
            fechou = !p.isVisible();
            return mrNone;
        });
        picker().showModal();
        return {fechou, picker().Nenhum(), picker().RetornaCodigo(), picker().RetornaCodigoUsado()};
    }
    static void insere(TfSelecionaCentroCustos& p) { filho<QPushButton>(p, "bInserir").click(); }
    // Ticking cbNenhum before inserting makes the picker report no centre.
    static void nenhum(TfSelecionaCentroCustos& p) {
        filho<QCheckBox>(p, "cbNenhum").setChecked(true);
        filho<QPushButton>(p, "bInserir").click();
    }

    TfSelecionaCentroCustos& picker() { return fSelecionaCentroCustos(); }

    // Deleted at the end of each test so nothing one test gave the picker reaches the next.
    ~Seleciona() override { delete &fSelecionaCentroCustos(); }
};

// With no document the picker only returns a code: with both Livre settings 0 a synthetic node or
// a root is refused and the picker stays open, yet RetornaCodigo still gives that node's code;
// with 1 it closes on them. The projects root reports "CCProjetos" as used code, the accounts root
// an empty one.
TEST_F(Seleciona, OutcomeWithoutADocument) {
    struct {
        const char* label;
        bool contas;
        int livre;
        const char* nodo;
        void (*acao)(TfSelecionaCentroCustos&);
        bool fechou;
        const char* codigo;
        const char* usado;
    } const cases[] = {
        {"analytic project", false, 0, "1.2 ", insere, true, "11", "P.011"},
        {"synthetic project stays", false, 0, "1 ", insere, false, "1", "P.1"},
        {"synthetic project when free", false, 1, "1 ", insere, true, "1", "P.1"},
        {"the root when free", false, 1, "0 ", insere, true, "0", "CCProjetos"},
        {"analytic account", true, 0, "10.1 ", insere, true, "110", "1.01"},
        {"synthetic account stays", true, 0, "10 ", insere, false, "100", "1"},
        {"synthetic account when free", true, 1, "10 ", insere, true, "100", "1"},
        {"the accounts root, no registered centre, when free", true, 1, "0 ", insere, true, "0",
         ""},
        {"the accounts root stays", true, 0, "0 ", insere, false, "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Both settings are written for every case because the same picker and config serve all
        // cases.
        config.CCContasLivre = config.CCProjetosLivre = c.livre;
        picker().RecebeCentroCustos(c.contas ? "CONTAS" : "PROJETOS", c.contas ? 0 : 1);
        const Resultado r = usa(c.nodo, c.acao);
        EXPECT_EQ(r.fechou, c.fechou);
        EXPECT_FALSE(r.nenhum);
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_EQ(r.usado, c.usado);
    }
    EXPECT_TRUE(mensagens().isEmpty()); // refusals are silent
    // No case names a document, so no apportionment line may be written.
    EXPECT_TRUE(linhas().isEmpty());
}

// Each case starts from user 8's OC line, which must survive, plus user 7's lines of the tested
// kind at 100/n per cent, so {10, 12} gives two lines of 50; picking 1.2 (project 11) replaces a
// single line keeping its code, adds one of 100 with code 41 when none exist, leaves two lines
// alone returning "999999", adds beside old lines for CCD and CCC, and with none clears OC lines
// but keeps CC ones.
TEST_F(Seleciona, OutcomeWithADocument) {
    struct {
        const char* label;
        const char* tipoDoc;
        std::vector<int> projetosAntes; // the user's lines of the kind
        void (*acao)(TfSelecionaCentroCustos&);
        const char* codigo;
        const char* usado;
        QList<QVariantList> linhasDepois;
    } const cases[] = {
        {"one line is replaced by the project",
         "OC",
         {12},
         insere,
         "11",
         "P.011",
         {{7, "OC", 11, 100.0, 40}, {8, "OC", 10, 100.0, 40}}},
        {"no line: one of 100 per cent",
         "OC",
         {},
         insere,
         "11",
         "P.011",
         {{7, "OC", 11, 100.0, 41}, {8, "OC", 10, 100.0, 40}}}, // a new code
        {"two lines: apportioned",
         "OC",
         {10, 12},
         insere,
         "999999",
         "<< Rateio >>",
         {{7, "OC", 10, 50.0, 40}, {7, "OC", 12, 50.0, 40}, {8, "OC", 10, 100.0, 40}}},
        {"CCD keeps its other lines",
         "CCD",
         {12},
         insere,
         "11",
         "P.011",
         {{7, "CCD", 11, 100.0, 40}, {7, "CCD", 12, 100.0, 40}, {8, "OC", 10, 100.0, 40}}},
        {"CCC keeps its other lines",
         "CCC",
         {12},
         insere,
         "11",
         "P.011",
         {{7, "CCC", 11, 100.0, 40}, {7, "CCC", 12, 100.0, 40}, {8, "OC", 10, 100.0, 40}}},
        {"none clears the kind's lines",
         "OC",
         {10, 12},
         nenhum,
         "",
         "",
         {{8, "OC", 10, 100.0, 40}}},
        {"none keeps the lines of a CC",
         "CC",
         {12},
         nenhum,
         "",
         "",
         {{7, "CC", 12, 100.0, 40}, {8, "OC", 10, 100.0, 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Emptied per case because the picker writes to this table.
        db.exec("delete from TEMP_RATEIO_DOCUMENTO");
        linha(8, "OC", 10, 100, 1); // another user's
        int seq = 1;
        for (int p : c.projetosAntes)
            linha(7, c.tipoDoc, p, 100.0 / double(c.projetosAntes.size()), seq++);
        picker().RecebeCentroCustos("PROJETOS", 1);
        // 1201, 0 and 501 match the DOC, NUMSERIE and CODPESSOA of the saved apportionment in
        // CancelKeepsTheKindsOtherApportionments.
        picker().RecebeDocumento(1201, 0, 501, c.tipoDoc, 1000);
        const Resultado r = usa("1.2 ", c.acao);
        EXPECT_TRUE(r.fechou);
        // With none only the flag is checked, not the returned codes.
        if (c.acao == nenhum) {
            EXPECT_TRUE(r.nenhum);
        } else {
            EXPECT_EQ(r.codigo, c.codigo);
            EXPECT_EQ(r.usado, c.usado);
        }
        EXPECT_EQ(linhas(), c.linhasDepois);
    }
}

// A document given earlier must not count once RecebeCentroCustos starts a new call, so none
// deletes nothing and user 7's OC line stays.
TEST_F(Seleciona, NoneWithoutADocumentDeletesNothing) {
    linha(7, "OC", 10, 100, 1);
    picker().RecebeCentroCustos("PROJETOS", 1);
    picker().RecebeDocumento(1201, 0, 501, "OC", 1000);
    picker().RecebeCentroCustos("PROJETOS", 1); // the next call has no document
    const Resultado r = usa("1.2 ", nenhum);
    EXPECT_TRUE(r.fechou && r.nenhum);
    EXPECT_EQ(linhas().size(), 1);
}

// Cancel asks for confirmation each time: "Não" keeps the picker open with all four lines, "Sim"
// closes it with code "*" and deletes only user 7's OC lines, leaving the CCD line and user 8's.
TEST_F(Seleciona, CancelClearsOnlyTheDocumentsLines) {
    linha(7, "OC", 10, 60, 1);
    linha(7, "OC", 11, 40, 2);
    linha(7, "CCD", 12, 100, 3);
    linha(8, "OC", 10, 100, 1);
    picker().RecebeCentroCustos("PROJETOS", 1);
    picker().RecebeDocumento(1201, 0, 501, "OC", 1000);

    const Resultado fica = usa("1.2 ", [this](TfSelecionaCentroCustos& p) {
        // Queued before the click, since the confirmation opens inside the click handler.
        dialogs.answerButton("Não");
        filho<QPushButton>(p, "bCancelar").click();
    });
    EXPECT_FALSE(fica.fechou);
    EXPECT_EQ(linhas().size(), 4);

    const Resultado sai = usa("1.2 ", [this](TfSelecionaCentroCustos& p) {
        dialogs.answerButton("Sim");
        filho<QPushButton>(p, "bCancelar").click();
    });
    EXPECT_TRUE(sai.fechou);
    EXPECT_EQ(sai.codigo, "*");
    EXPECT_EQ(linhas(), QList<QVariantList>({{7, "CCD", 12, 100.0, 40}, {8, "OC", 10, 100.0, 40}}));
    // Both cancels asked the same question, hence two messages.
    EXPECT_EQ(mensagens(), QStringList(2, "Deseja cancelar a inserção do Centro de Custos?"));

    // Without a document nothing is deleted.
    picker().RecebeCentroCustos("PROJETOS", 1);
    usa("1.2 ", [this](TfSelecionaCentroCustos& p) {
        dialogs.answerButton("Sim");
        filho<QPushButton>(p, "bCancelar").click();
    });
    // Still the two lines left by the cancel above.
    EXPECT_EQ(linhas().size(), 2);
}

// The saved apportionment 40 belongs to this document; cancelling removes user 7's OC lines with
// code 40 and keeps the line of code 41 even though its CODSEQ of 1 puts it first.
TEST_F(Seleciona, CancelKeepsTheKindsOtherApportionments) {
    db.insert("RATEIO_DOCUMENTO", {{"CODEMPRESA", 1},
                                   {"CODRATEIO", 40},
                                   {"CODSEQ", 1},
                                   {"TIPO_DOC", "OC"},
                                   {"DOC", 1201},
                                   {"NUMSERIE", 0},
                                   {"CODPESSOA", 501},
                                   {"CODCCPROJETOS", 10},
                                   {"PERCENTUAL", 100}});
    linha(7, "OC", 11, 41, 1, 41); // another order's apportionment, listed first
    linha(7, "OC", 10, 60, 2, 40);
    linha(7, "OC", 12, 40, 3, 40);
    picker().RecebeCentroCustos("PROJETOS", 1);
    picker().RecebeDocumento(1201, 0, 501, "OC", 1000);
    usa("1.2 ", [this](TfSelecionaCentroCustos& p) {
        dialogs.answerButton("Sim");
        filho<QPushButton>(p, "bCancelar").click();
    });
    EXPECT_EQ(linhas(), QList<QVariantList>({{7, "OC", 11, 41.0, 41}}));
}

// Both close() and the Escape key are sent, and the picker must still be visible afterwards.
TEST_F(Seleciona, NeitherEscapeNorTheWindowCloseIt) {
    picker().RecebeCentroCustos("PROJETOS", 1);
    const Resultado r = usa("1.2 ", [](TfSelecionaCentroCustos& p) {
        p.close();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&p, &esc);
    });
    EXPECT_FALSE(r.fechou);
}

// Search characters are matched literally: %, _ and a quote find the descriptions containing them,
// "a%" matches nothing and puts the tree back on the root with a message, and a lowercase code
// search finds P.010.
TEST_F(Seleciona, TextSearchTakesTheTextLiterally) {
    db.exec("update CCPROJETOS set DESCRICAO = 'Linha 100% nova' where CODCCPROJETOS = 11;"
            "update CCPROJETOS set DESCRICAO = 'Linha_2 d''Ávila' where CODCCPROJETOS = 12");
    struct {
        const char* texto;
        bool porDescricao;
        const char* nodo; // selected after the search; null: none found
    } const cases[] = {
        {"%", true, "1.2 - Linha 100% nova/P.011"}, {"_", true, "1.3 - Linha_2 d'Ávila/P.012"},
        {"'", true, "1.3 - Linha_2 d'Ávila/P.012"}, {"a%", true, nullptr},
        {"p.010", false, "1.1 - Estampagem/P.010"},
    };
    picker().RecebeCentroCustos("PROJETOS", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        // Cleared per case so mensagens() holds only this case's message.
        dialogs.clear();
        QString selecionado;
        usa("0 ", [&](TfSelecionaCentroCustos& p) {
            filho<QRadioButton>(p, "rbDescricao").setChecked(c.porDescricao);
            filho<QRadioButton>(p, "rbCodigo").setChecked(!c.porDescricao);
            filho<QLineEdit>(p, "ePesquisa").setText(QString::fromUtf8(c.texto));
            filho<QPushButton>(p, "Button1").click();
            // Read inside the action, while the picker still shows the tree.
            selecionado = filho<QTreeWidget>(p, "tvCentroCustos").currentItem()->text(0);
        });
        if (c.nodo) {
            EXPECT_EQ(selecionado, QString::fromUtf8(c.nodo));
            EXPECT_TRUE(mensagens().isEmpty());
        } else {
            EXPECT_EQ(selecionado, "0 - Centro Custos Projetos/CCProjetos");
            EXPECT_EQ(mensagens(), QStringList{"Este centro de custo não está cadastrado!"});
        }
    }
}

// The description search runs in its own modal dialog: the inactive centre 13 is not listed, so
// "100%" finds one row, and "_" finds none, leaving 1.1 selected.
TEST_F(Seleciona, DescriptionSearchPlacesTheTreeOnTheCentreFound) {
    db.exec("update CCPROJETOS set DESCRICAO = 'Linha 100% nova' where CODCCPROJETOS = 11;"
            "insert into CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, CODUSADO, INATIVO) "
            "values (1, 13, 'Inativa 100% velha', 'P.013', 'Sim')");
    struct {
        const char* texto;
        int linhas;       // rows the search lists
        const char* nodo; // selected afterwards
    } const cases[] = {
        {"100%", 1, "1.2 - Linha 100% nova/P.011"},
        {"pintu", 1, "1.3 - Pintura/P.012"},
        {"_", 0, "1.1 - Estampagem/P.010"}, // nothing found: the tree stays
    };
    picker().RecebeCentroCustos("PROJETOS", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        QString selecionado;
        // -1 stays if the search dialog never opened.
        int linhas = -1;
        usa("1.1 ", [&](TfSelecionaCentroCustos& p) {
            // Registered inside the picker's action so it answers the search dialog that bPesquisa
            // opens.
            dialogs.answerModal([&](QDialog& pesquisa) {
                filho<QLineEdit>(pesquisa, "ePesquisa").setText(QString::fromUtf8(c.texto));
                filho<QPushButton>(pesquisa, "btConcluir").click();
                linhas = filho<kovrel::ui::TDBGrid3D>(pesquisa, "dbgPesquisa").rowCount();
                // OK needs a listed row; with none the dialog is cancelled.
                filho<QPushButton>(pesquisa, linhas > 0 ? "btOk" : "btCancelar").click();
                return mrNone;
            });
            filho<QPushButton>(p, "bPesquisa").click();
            selecionado = filho<QTreeWidget>(p, "tvCentroCustos").currentItem()->text(0);
        });
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(selecionado, QString::fromUtf8(c.nodo));
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

} // namespace
