// A document apportioned through the real screens: the picker's
// "&Rateio", the list and its line dialog.
#include "costcentres/centrosfixture.h"

#include "costcentres/apportionment/uIncluiRateioCC.h"
#include "costcentres/apportionment/uRateioCC.h"
#include "costcentres/apportionment/uSelecionaCCRateio.h"
#include "costcentres/pickers/uSelecionaCentroCustos.h"
#include "support/textocabe.h"
#include "support/userinput.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cmath>

using kovrel::ui::mrNone;

namespace {

// The same four centres as the operations tests. The destructor deletes the shared picker, so each
// test starts with a new one.
class Rateio : public CentrosFixture {
protected:
    Rateio() {
        centro(false, 1, 0, "1", "Produção", "P.1");
        centro(false, 10, 1, "1.1", "Estampagem", "P.010");
        centro(false, 11, 1, "1.2", "Usinagem", "P.011");
        centro(false, 12, 1, "1.3", "Pintura", "P.012");
    }
    ~Rateio() override { delete &fSelecionaCentroCustos(); }

    // The next line dialog: the code used typed and, unless proposed, the
    // percentage; OK pressed.
    void linha(const char* usado, double percentual, double* proposto = nullptr) {
        // The answer is queued before the click that opens the line dialog. It reads the proposed
        // percentage before overwriting it and returns mrNone, so the dialog's own OK decides
        // whether it closes.
        dialogs.answerModal([=](QDialog& f) {
            auto& d = static_cast<TfIncluiRateioCC&>(f);
            if (proposto)
                *proposto = filho<kovrel::ui::TNumEdit>(d, "nePercent").value();
            filho<kovrel::ui::TNumEdit>(d, "nePercent").setValue(percentual);
            filho<QLineEdit>(d, "edCCProjeto").setText(usado);
            filho<QPushButton>(d, "btOK").click();
            return mrNone;
        });
    }

    QList<QVariantList> linhas() {
        // Unlike the operations tests, the apportionment code is left out and the lines are
        // ordered by kind too.
        return db.select("select CODUSUARIO, TIPO_DOC, CODCCPROJETOS, PERCENTUAL from "
                         "TEMP_RATEIO_DOCUMENTO order by CODUSUARIO, TIPO_DOC, CODSEQ");
    }
};

TEST_F(Rateio, ADocumentOverThreeProjects) {
    // Lines of another user and of another kind are no business of this one.
    db.exec("insert into TEMP_RATEIO_DOCUMENTO values (1, 8, 1, 40, 10, 'OC', 100),"
            "(1, 7, 1, 41, 12, 'CCD', 100)");
    TfSelecionaCentroCustos& picker = fSelecionaCentroCustos();
    picker.RecebeCentroCustos("PROJETOS", 1);
    // The document's value is 1000; each line's value is its percentage of that.
    picker.RecebeDocumento(1201, 0, 501, "OC", 1000);

    double proposto = 0;
    QStringList valores;
    bool fechouEm9999 = true, fechouEm100 = false;
    dialogs.answerModal([&](QDialog& f) {
        auto& p = static_cast<TfSelecionaCentroCustos&>(f);
        EXPECT_TRUE(filho<QPushButton>(p, "btRateio").isVisible());
        dialogs.answerModal([&](QDialog& l) {
            auto& lista = static_cast<TfRateioCC&>(l);
            linha("P.010", 33.33);
            filho<QPushButton>(lista, "btNovo").click();
            linha("P.011", 33.33);
            filho<QPushButton>(lista, "btNovo").click();
            // Two lines make 66.66%, so closing is refused and the list stays open.
            filho<QPushButton>(lista, "btFechar").click(); // 66.66 per cent
            // The dialog proposes what the lines leave: 100 - 66.66 = 33.34.
            linha("P.012", 33.33, &proposto);
            filho<QPushButton>(lista, "btNovo").click();
            // At 99.99% closing is refused again; this second refusal is why the message is
            // counted twice below.
            filho<QPushButton>(lista, "btFechar").click(); // 99.99 per cent
            fechouEm9999 = !lista.isVisible();
            // The last line put right: 33.34.
            lista.qRateioDoc.first();
            while (!lista.qRateioDoc.eof() &&
                   lista.qRateioDoc.fieldByName("codUsado")->asString() != "P.012")
                lista.qRateioDoc.next();
            linha("P.012", 33.34);
            filho<QPushButton>(lista, "btAlterar").click();
            for (lista.qRateioDoc.first(); !lista.qRateioDoc.eof(); lista.qRateioDoc.next())
                valores << lista.qRateioDoc.fieldByName("codUsado")->asString() + " " +
                               lista.qRateioDoc.fieldByName("valor")->displayText();
            filho<QPushButton>(lista, "btFechar").click();
            fechouEm100 = !lista.isVisible();
            return mrNone;
        });
        filho<QPushButton>(p, "btRateio").click();
        // After the list closes at 100%, the picker accepts the apportionment, and the returned
        // code becomes 999999 with "<< Rateio >>" as the code used.
        EXPECT_TRUE(filho<QPushButton>(p, "bInserir").isEnabled());
        filho<QPushButton>(p, "bInserir").click();
        return mrNone;
    });
    picker.showModal();

    EXPECT_NEAR(proposto, 33.34, 1e-9); // what the lines left
    EXPECT_FALSE(fechouEm9999);
    EXPECT_TRUE(fechouEm100);
    const QString naoFecha = "O total dos percentuais dos centro de custos deve ser igual a 100% !";
    EXPECT_EQ(mensagens().count(naoFecha), 2);
    EXPECT_EQ(picker.RetornaCodigo(), "999999");
    EXPECT_EQ(picker.RetornaCodigoUsado(), "<< Rateio >>");
    EXPECT_EQ(linhas(), QList<QVariantList>({{7, "CCD", 12, 100.0},
                                             {7, "OC", 10, 33.33},
                                             {7, "OC", 11, 33.33},
                                             {7, "OC", 12, 33.34},
                                             {8, "OC", 10, 100.0}}));
    ASSERT_EQ(valores.size(), 3);
    // 33.33% of 1000 is 333.3, shown with a decimal comma and six decimals; 33.34% gives 333.4.
    EXPECT_TRUE(valores.contains("P.010 333,300000"));
    EXPECT_TRUE(valores.contains("P.012 333,400000"));
}

TEST_F(Rateio, ValidaDadosRoundsTheTotalToTwoDecimals) {
    // User 7 already has 60% of the "OC" document, so each case is checked against a total of 60
    // plus the new line.
    db.exec("insert into TEMP_RATEIO_DOCUMENTO values (1, 7, 1, 40, 10, 'OC', 60)");
    TfIncluiRateioCC dialogo;
    struct {
        const char* usado;
        double percentual;
        bool aceita;
        const char* mensagem;
    } const cases[] = {
        {"P.011", 40.006, false, "Total dos rateios maior que o valor total do documento!"},
        {"P.1", 40, false, "Não é possível selecionar uma conta sintética ou conta raiz."},
        {"", 40, false, "Informe o Centro de Custo Projeto!"},
        {"P.011", 0, false, "O valor do percentual deve estar entre 1 e 100!"},
        {"P.011", 40.004, true, nullptr},
        {"P.011", 0.5, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usado + std::string(" ") + std::to_string(c.percentual));
        dialogs.clear();
        dialogo.DefineOperacao("I");
        dialogo.RecebeDados(40, 0, 0, "OC", "", 0, 0, 1000);
        bool aceita = false;
        dialogs.answerModal([&](QDialog&) {
            filho<QLineEdit>(dialogo, "edCCProjeto").setText(c.usado);
            filho<kovrel::ui::TNumEdit>(dialogo, "nePercent").setValue(c.percentual);
            // ValidaDados is called while the dialog is open and filled; the cancel result closes
            // it without saving.
            aceita = dialogo.ValidaDados();
            return kovrel::ui::mrCancel;
        });
        dialogo.showModal();
        EXPECT_EQ(aceita, c.aceita);
        EXPECT_EQ(mensagens(),
                  c.mensagem ? QStringList(QString::fromUtf8(c.mensagem)) : QStringList());
    }
}

// The list closes on what the line dialog accepts: the total as it reads
// it, formatted with two decimals. Closed by a click on "&Fechar".
TEST_F(Rateio, ClosingJudgesTheTotalAsTheLineDialogDoes) {
    struct {
        const char* nome;
        QList<double> percentuais;
        bool fecha;
    } const cases[] = {
        // 33,33 + 33,33 + 33,35 of a total of 100,01.
        {"three values of 100,01", {33.326667, 33.326667, 33.346665}, true},
        {"seven sevenths", QList<double>(7, 14.285714), true},
        {"exactly 100", {60, 40}, true},
        {"no line", {}, true},
        {"99,99", {60, 39.99}, false},
        {"99,996", {60, 39.996}, true},
        {"99,994", {60, 39.994}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        db.exec("delete from TEMP_RATEIO_DOCUMENTO");
        for (int i = 0; i < c.percentuais.size(); ++i)
            db.rows("TEMP_RATEIO_DOCUMENTO",
                    {"CODEMPRESA", "CODUSUARIO", "CODSEQ", "CODRATEIO", "CODCCPROJETOS", "TIPO_DOC",
                     "PERCENTUAL"},
                    {{1, 7, i + 1, 40, 10 + i % 3, "OC", c.percentuais[i]}});
        DialogosReais reais;
        kovrel::testing::ModalScript roteiro;
        bool fechou = false;
        roteiro.on([&](QWidget& janela) {
            if (!c.fecha)
                roteiro.answer(QStringLiteral("Fechar"));
            kovrel::testing::click(filho<QPushButton>(janela, "btFechar"));
            fechou = !janela.isVisible();
            if (!fechou) {
                // With no lines the list always closes, so this second click lets showModal return
                // after a refusal.
                db.exec("delete from TEMP_RATEIO_DOCUMENTO");
                kovrel::testing::click(filho<QPushButton>(janela, "btFechar"));
            }
        });
        TfRateioCC lista;
        lista.RecebeDocumento(1201, 0, 501, "OC", 100.01);
        lista.PermiteInclusao(true);
        lista.showModal();
        EXPECT_EQ(fechou, c.fecha);
        EXPECT_EQ(roteiro.messages(),
                  c.fecha ? QStringList()
                          : QStringList(QStringLiteral(
                                "O total dos percentuais dos centro de custos deve ser igual a "
                                "100% !")));
        // Any modal window the script did not expect is listed in the failure.
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(u',').toStdString();
    }
}

// The list shown for real: a line's value with six decimals shows whole
// in "Valor", the column whose width no layout gives, and every title
// shows whole.
TEST_F(Rateio, TheListShowsTheValueWhole) {
    db.rows("TEMP_RATEIO_DOCUMENTO",
            {"CODEMPRESA", "CODUSUARIO", "CODSEQ", "CODRATEIO", "CODCCPROJETOS", "TIPO_DOC",
             "PERCENTUAL"},
            {{1, 7, 1, 40, 10, "OC", 100}});
    DialogosReais reais;
    kovrel::testing::ModalScript roteiro;
    QString valor;
    int largura = 0, precisa = 0;
    QStringList titulosCortados;
    roteiro.on([&](QWidget& janela) {
        auto& grade = filho<kovrel::ui::TDBGrid3D>(janela, "dbgRateio");
        for (int c = 0; c < grade.columnCount(); ++c)
            if (grade.columnWidth(c) < grade.horizontalHeader()->sectionSizeHint(c))
                titulosCortados << grade.column(c).title;
        for (int c = 0; c < grade.columnCount(); ++c)
            if (grade.column(c).fieldName == u"VALOR") {
                valor = grade.cellText(0, c);
                const QFontMetrics fm = grade.fontMetrics();
                precisa = std::max(fm.horizontalAdvance(valor),
                                   fm.horizontalAdvance(grade.column(c).title));
                largura = grade.columnWidth(c) - 8; // the cell's margins
            }
        kovrel::testing::guardaTela(janela, QStringLiteral("rateio"));
        kovrel::testing::click(filho<QPushButton>(janela, "btFechar"));
    });
    TfRateioCC lista;
    lista.RecebeDocumento(1201, 0, 501, "OC", 3083.038332);
    lista.PermiteInclusao(true);
    lista.showModal();
    EXPECT_EQ(roteiro.remaining(), 0);
    EXPECT_EQ(valor, "3.083,038332");
    // The usable width must fit the wider of the value and the column title.
    EXPECT_GE(largura, precisa);
    EXPECT_TRUE(titulosCortados.isEmpty()) << titulosCortados.join(u'|').toStdString();
}

// The line dialog's "..." picks a project with the simpler picker.
TEST_F(Rateio, TheLineDialogPicksAProject) {
    TfIncluiRateioCC dialogo;
    // All three cases run in order inside one showing of the line dialog, so the cancelled case
    // still sees the choice made in the first case.
    dialogo.DefineOperacao("I");
    dialogo.RecebeDados(40, 0, 0, "OC", "", 0, 0, 1000);
    struct {
        const char* label;
        const char* nodo;
        const char* botao;
        bool fechou;
        const char* edicao;
        int codigo;
    } const cases[] = {
        {"an analytic project", "1.2 ", "bInserir", true, "P.011", 11},
        {"cancelled: the choice stays", "1.3 ", "bCancelar", true, "P.011", 11},
        {"none", "1.3 ", "cbNenhum", true, "", 0},
    };
    dialogs.answerModal([&](QDialog&) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.label);
            bool fechou = false;
            dialogs.answerModal([&](QDialog& p) {
                // The node is matched by its code followed by a space, so "1.2 " and "1.3 " each
                // select exactly one child.
                for (QTreeWidgetItemIterator it(&filho<QTreeWidget>(p, "tvCentroCustos")); *it;
                     ++it)
                    if ((*it)->text(0).startsWith(c.nodo))
                        filho<QTreeWidget>(p, "tvCentroCustos").setCurrentItem(*it);
                // "Nenhum" is checked before inserting, which empties the code field and sets the
                // chosen code to 0.
                if (QString(c.botao) == "cbNenhum") {
                    filho<QCheckBox>(p, "cbNenhum").setChecked(true);
                    filho<QPushButton>(p, "bInserir").click();
                } else {
                    filho<QPushButton>(p, c.botao).click();
                }
                fechou = !p.isVisible();
                return mrNone;
            });
            filho<QPushButton>(dialogo, "btCCProjeto").click();
            EXPECT_EQ(fechou, c.fechou);
            EXPECT_EQ(filho<QLineEdit>(dialogo, "edCCProjeto").text(), c.edicao);
            EXPECT_EQ(dialogo.CodigoEscolhido(), c.codigo);
        }
        return kovrel::ui::mrCancel;
    });
    dialogo.showModal();
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(Rateio, ApportionmentLinePickerRefusesASyntheticCentreSilently) {
    TfSelecionaCCRateio seletor;
    bool fechou = true;
    dialogs.answerModal([&](QDialog& f) {
        // "1 - " matches only the root centre, which has children.
        for (QTreeWidgetItemIterator it(&filho<QTreeWidget>(f, "tvCentroCustos")); *it; ++it)
            if ((*it)->text(0).startsWith("1 - "))
                filho<QTreeWidget>(f, "tvCentroCustos").setCurrentItem(*it);
        filho<QPushButton>(f, "bInserir").click();
        fechou = !f.isVisible();
        return mrNone;
    });
    seletor.showModal();
    // Inserting on that centre leaves the picker open and shows no message.
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(mensagens().isEmpty());
}

} // namespace
