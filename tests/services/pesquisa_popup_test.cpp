/*
 * Drives the TrlPesquisa customer lookup through its popup, TfrmPesquisa, with modal dialogs
 * answered by scripted handlers queued on dialogos before the action that opens them. Each test
 * queues one answer per expected dialog, then checks the lookup's key and edit text, or the popup
 * built by MontaPopup: its size limits, its position relative to the control and the screen, and
 * the Novo button tied to the registration form. The Popup fixture registers a working and a
 * throwing form class in the application's registry and removes them again; CriaFormulario is
 * checked against that registry.
 */
#include "pesquisa.h"
#include "services/FormPesquisa.h"
#include "ui/application.h"
#include "ui/dbgrid.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

using kovrel::ui::mrCancel;
using kovrel::ui::mrNone;
using kovrel::ui::mrOk;

class TfCadastroCliente : public kovrel::ui::Form {
public:
    explicit TfCadastroCliente(QWidget* parent = nullptr)
        : Form(QStringLiteral("fCadastroCliente"), parent) {}
};

class Popup : public PesquisaClientes {
protected:
    Popup() {
        // The registry is application-wide, so the destructor must unregister both names or later
        // tests would still find them. TfQuebrado's factory throws to exercise CriaFormulario's
        // error path.
        classes().registerClass<TfCadastroCliente>(QStringLiteral("TfCadastroCliente"));
        classes().registerClass(QStringLiteral("TfQuebrado"), [](QWidget*) -> QWidget* {
            throw kovrel::Exception(QStringLiteral("falhou"));
        });
    }
    ~Popup() override {
        classes().unregisterClass(QStringLiteral("TfCadastroCliente"));
        classes().unregisterClass(QStringLiteral("TfQuebrado"));
    }
    static kovrel::ui::FormClassRegistry& classes() {
        return kovrel::ui::Application::instance().classes();
    }
    // dynamic_cast to a reference throws std::bad_cast when the shown dialog is not a
    // TfrmPesquisa, so a wrong dialog fails the test instead of being misread.
    static TfrmPesquisa& popup(QDialog& form) { return dynamic_cast<TfrmPesquisa&>(form); }
    static QStringList titulos(const kovrel::ui::TDBGrid3D& grade) {
        QStringList lista;
        for (int i = 0; i < grade.columnCount(); ++i)
            lista << grade.columnTitle(i);
        return lista;
    }
    // The registration form stores client 5 and hands its key back.
    void cadastraCliente5() {
        // Queued answer for the registration form; it records the dialog so a test can check it
        // was freed afterwards.
        dialogos.answerModal([this](QDialog& cadastro) {
            cadastro_ = &cadastro;
            db.insert(QStringLiteral("CADCLIENTE"), {{QStringLiteral("CODCLIENTE"), 5},
                                                     {QStringLiteral("NOME"), "Zeca Ferragens"},
                                                     {QStringLiteral("CIDADE"), "Bauru"},
                                                     {QStringLiteral("ESTADO"), "SP"}});
            // The key travels back as the form's HelpFile property, as a string.
            cadastro.setProperty("HelpFile", QStringLiteral("5"));
            return mrOk;
        });
    }
    // Replaces every client with n rows that carry only a code and a name, Cliente 1 to Cliente n.
    void semRegistros(int n) {
        db.exec(QStringLiteral("DELETE FROM CADCLIENTE"));
        QList<QVariantList> linhas;
        for (int i = 1; i <= n; ++i)
            linhas.append({i, QStringLiteral("Cliente %1").arg(i)});
        db.rows(QStringLiteral("CADCLIENTE"),
                {QStringLiteral("CODCLIENTE"), QStringLiteral("NOME")}, linhas);
    }

    QPointer<QDialog> cadastro_;
};

TEST_F(Popup, TheShortcutAndTheButtonShowThePopupEvenForOneMatch) {
    digita(QStringLiteral("madeiras"));
    // The shortcut is 114 with no modifier bits, so Shift+F3 must not open the popup.
    QTest::keyClick(&edit(), Qt::Key_F3, Qt::ShiftModifier); // not the shortcut
    EXPECT_TRUE(dialogos.shown().isEmpty());

    dialogos.answerModal([](QDialog& form) {
        TfrmPesquisa& p = popup(form);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Clientes"));
        EXPECT_EQ(titulos(*p.grdPesquisa), QStringList({"Nome", "Cidade", "Limite"}));
        // Only Tupi Madeiras matches "madeiras", yet the shortcut still shows the popup with that
        // single row.
        EXPECT_EQ(p.grdPesquisa->rowCount(), 1);
        return mrOk;
    });
    QTest::keyClick(&edit(), Qt::Key_F3);
    ASSERT_EQ(dialogos.shown().size(), 1);
    // Confirming the one row sets key 3, and the edit shows NOME - CIDADE.
    EXPECT_EQ(pesquisa->rlValorChave(), QStringLiteral("3"));
    EXPECT_EQ(edit().text(), QStringLiteral("Tupi Madeiras - Curitiba"));

    // With the display text the popup offers every row, on the selection.
    dialogos.answerModal([](QDialog& form) {
        EXPECT_EQ(popup(form).grdPesquisa->rowCount(), 4);
        // In name order the rows are Ferragens Tupi, Oficina 200, Padaria D'Ávila and Tupi
        // Madeiras, so key 3 sits at row 3.
        EXPECT_EQ(popup(form).grdPesquisa->currentRow(), 3);
        return mrCancel;
    });
    pesquisa->Botao()->click();
    EXPECT_EQ(dialogos.shown().size(), 2);
    // Both queued answers were consumed; none was left over for a dialog that never opened.
    EXPECT_EQ(dialogos.unanswered(), 0);
}

TEST_F(Popup, ConfirmingTakesTheRowChosenInTheGrid) {
    digita(QStringLiteral("tupi"));
    dialogos.answerModal([](QDialog& form) {
        TfrmPesquisa& p = popup(form);
        // The two tupi matches in name order: row 0 is Ferragens Tupi, key 1, and row 1 is Tupi
        // Madeiras, key 3.
        p.grdPesquisa->setCurrentIndex(p.grdPesquisa->model()->index(1, 0));
        p.btnConfirmar->click();
        // The confirm click closes the popup; the handler answers mrNone so the outcome comes from
        // the button.
        return mrNone;
    });
    pesquisa->Pesquisar(false);
    EXPECT_EQ(pesquisa->rlValorChave(), QStringLiteral("3"));

    dialogos.answerModal([](QDialog& form) {
        TfrmPesquisa& p = popup(form);
        p.grdPesquisa->setCurrentIndex(p.grdPesquisa->model()->index(0, 0));
        // A double click on the grid confirms the current row as the button does.
        emit p.grdPesquisa->dblClick();
        return mrNone;
    });
    pesquisa->Pesquisar(true);
    EXPECT_EQ(pesquisa->rlValorChave(), QStringLiteral("1"));
}

TEST_F(Popup, HeightFollowsTheRowCountWithinTheConstraints) {
    // Pairs of row count and expected height: no rows still gives the 200 minimum, 10 rows give
    // 290, and 100 rows stop at 307.
    const QList<QPair<int, int>> casos{{0, 200}, {10, 290}, {100, 307}};
    for (const auto& [registros, altura] : casos) {
        semRegistros(registros);
        pesquisa->ExecutaPesquisa(QString());
        EXPECT_EQ(pesquisa->MontaPopup()->height(), altura) << registros;
    }
}

TEST_F(Popup, WidthFollowsTheColumnsWithinTheConstraints) {
    pesquisa->setRlCampos({QStringLiteral("ESTADO|UF")});
    pesquisa->ExecutaPesquisa(QString());
    auto estreito = pesquisa->MontaPopup();
    EXPECT_EQ(estreito->width(), 200); // no registration form: minimum 200
    // The narrow column grows to fill the grid.
    const kovrel::ui::TDBGrid3D& grade = *estreito->grdPesquisa;
    const int padrao =
        grade.defaultColumnWidth(*pesquisa->Consulta().fieldByName(QStringLiteral("ESTADO")), "UF");
    const int cliente = grade.width() - 2 * grade.frameWidth();
    // The expected width is the default width plus the client space left after 50 pixels and that
    // default, plus 38, so it tracks the grid's actual frame and size.
    EXPECT_EQ(grade.column(0).width, padrao + (cliente - (50 + padrao)) + 38);

    pesquisa->setRlFormInclusao(QStringLiteral("TfCadastroCliente"));
    // With a registration form the minimum rises to 300, even for the same single narrow column.
    EXPECT_EQ(pesquisa->MontaPopup()->width(), 300);

    pesquisa->setRlCampos({QStringLiteral("NOME|Nome"), QStringLiteral("CIDADE|Cidade"),
                           QStringLiteral("NOME|Nome"), QStringLiteral("CIDADE|Cidade")});
    pesquisa->ExecutaPesquisa(QString());
    // Four wide columns push the width past the minimum, to 600.
    EXPECT_EQ(pesquisa->MontaPopup()->width(), 600);
}

TEST_F(Popup, OpensBelowTheControlOrAboveAndFlushRightAtTheScreensEdges) {
    const QSize tela = QGuiApplication::primaryScreen()->geometry().size();
    // Control at (10, 20) inside the form; the expected points below are the popup's top-left on
    // screen.
    pesquisa->move(10, 20);
    pesquisa->ExecutaPesquisa(QString()); // 4 rows: height 200
    struct Caso {
        QPoint form;
        bool semBorda;
        QPoint esperado; // -1: computed from the popup's size below
    };
    // Below the control, the popup's top is the form's y plus 67 (167 for y 100); above it, the
    // top is the form's y plus 46 less the popup's 200 height. The fourth case sits near the right
    // edge, where the popup's right side is flush with the screen.
    const QList<Caso> casos{
        {{100, 100}, false, {114, 167}},
        {{100, 100}, true, {110, 141}},
        {{100, tela.height() - 150}, false, {114, tela.height() - 150 + 46 - 200}},
        {{tela.width() - 100, 100}, false, {-1, 167}},
    };
    for (const Caso& c : casos) {
        // The frame moves the control on screen: frameless, x is 110 rather than 114 and y 141
        // rather than 167.
        form.setWindowFlag(Qt::FramelessWindowHint, c.semBorda);
        form.move(c.form);
        auto p = pesquisa->MontaPopup();
        const int esquerda = c.esperado.x() < 0 ? tela.width() - p->width() : c.esperado.x();
        EXPECT_EQ(p->pos(), QPoint(esquerda, c.esperado.y())) << c.form.x() << "," << c.form.y();
    }
}

TEST_F(Popup, InsertOpensTheRegistrationFormAndTakesItsKey) {
    pesquisa->setRlFormInclusao(QStringLiteral("TfCadastroCliente"));
    digita(QStringLiteral("tupi"));
    bool abertoDepois = false;
    dialogos.answerModal([&](QDialog& form) {
        // Insert on the grid opens the registration form while the popup is still running; the
        // queued cadastraCliente5 answer handles it.
        QTest::keyClick(popup(form).grdPesquisa, Qt::Key_Insert);
        // Sampled after Insert returns, to show the inclusion did not close the popup.
        abertoDepois = form.isVisible();
        EXPECT_EQ(pesquisa->rlValorChave(), QStringLiteral("5"));
        EXPECT_EQ(popup(form).grdPesquisa->rowCount(), 5); // reopened with the new record
        return mrCancel;
    });
    cadastraCliente5();
    pesquisa->Pesquisar(true);

    EXPECT_TRUE(abertoDepois);
    ASSERT_EQ(dialogos.shown().size(), 2);
    EXPECT_EQ(dialogos.shown()[0].formName, QStringLiteral("fCadastroCliente"));
    EXPECT_TRUE(cadastro_.isNull()); // freed after the inclusion
    EXPECT_EQ(pesquisa->rlValorChave(), QStringLiteral("5"));
    EXPECT_EQ(edit().text(), QStringLiteral("Zeca Ferragens - Bauru"));
}

TEST_F(Popup, NovoIncludesThenClosesTakingTheCurrentRow) {
    pesquisa->setRlFormInclusao(QStringLiteral("TfCadastroCliente"));
    // Clicking Novo runs the registration form and then closes the popup on whatever row is
    // current.
    const auto clicaNovo = [](QDialog& form) {
        popup(form).btnNovo->click();
        return mrNone;
    };
    digita(QStringLiteral("tupi"));
    dialogos.answerModal(clicaNovo);
    cadastraCliente5();
    pesquisa->Pesquisar(true);
    EXPECT_EQ(pesquisa->rlValorChave(), QStringLiteral("5"));

    // A cancelled registration: the row that was current.
    digita(QStringLiteral("madeiras"));
    dialogos.answerModal(clicaNovo);
    // The registration form is cancelled; Novo still closes the popup, keeping Tupi Madeiras, key
    // 3.
    dialogos.answerModal(mrCancel);
    pesquisa->Pesquisar(true);
    EXPECT_EQ(pesquisa->rlValorChave(), QStringLiteral("3"));
    EXPECT_EQ(dialogos.unanswered(), 0);
}

TEST_F(Popup, WithoutARegistrationFormNovoIsHiddenAndInsertDoesNothing) {
    pesquisa->ExecutaPesquisa(QString());
    pesquisa->setRlFormInclusao(QStringLiteral("TfCadastroCliente"));
    auto com = pesquisa->MontaPopup();
    // A name of only spaces counts as no registration form.
    pesquisa->setRlFormInclusao(QStringLiteral("  "));
    auto sem = pesquisa->MontaPopup();
    EXPECT_FALSE(sem->btnNovo->isVisibleTo(sem.get()));
    EXPECT_TRUE(com->btnNovo->isVisibleTo(com.get()));
    // Same width, so the anchored buttons compare directly.
    com->resize(400, 250);
    sem->resize(400, 250);
    com->AjustaControles();
    sem->AjustaControles();
    // Without Novo, Confirmar and Cancelar each sit 96 pixels further right at the same width.
    EXPECT_EQ(sem->btnConfirmar->x(), com->btnConfirmar->x() + 96);
    EXPECT_EQ(sem->btnCancelar->x(), com->btnCancelar->x() + 96);
    EXPECT_EQ(sem->minimumWidth(), 200);
    EXPECT_EQ(com->minimumWidth(), 300);

    dialogos.answerModal([](QDialog& form) {
        QTest::keyClick(popup(form).grdPesquisa, Qt::Key_Insert);
        return mrCancel;
    });
    pesquisa->Pesquisar(true);
    // Only the popup was shown: Insert opened nothing without a registration form.
    EXPECT_EQ(dialogos.shown().size(), 1);
}

TEST_F(Popup, CriaFormularioCreatesRegisteredClassesByName) {
    // The name matches regardless of case, and the form is created without a parent, so the test
    // deletes it.
    QPointer<QWidget> criado = CriaFormulario(QStringLiteral("tfcadastrocliente"));
    ASSERT_FALSE(criado.isNull());
    EXPECT_EQ(criado->objectName(), QStringLiteral("fCadastroCliente"));
    EXPECT_EQ(criado->parent(), nullptr);
    delete criado.data();

    // Unknown and empty names give nullptr; a factory that throws is reported with a fixed message
    // rather than its own.
    EXPECT_EQ(CriaFormulario(QStringLiteral("TfNaoRegistrado")), nullptr);
    EXPECT_EQ(CriaFormulario(QString()), nullptr);
    try {
        CriaFormulario(QStringLiteral("TfQuebrado"));
        FAIL() << "no exception";
    } catch (const kovrel::Exception& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Erro: é possível que classe de formulário não esteja registrada."));
    }
}

TEST_F(Popup, TheButtonFollowsEnabledAndTheColumns) {
    EXPECT_TRUE(pesquisa->Botao()->isEnabled());
    pesquisa->setEnabled(false);
    // Disabling hides the button and disables the edit; with no columns the button is disabled.
    EXPECT_FALSE(pesquisa->Botao()->isVisibleTo(pesquisa));
    EXPECT_FALSE(edit().isEnabled());
    pesquisa->setEnabled(true);
    EXPECT_TRUE(pesquisa->Botao()->isVisibleTo(pesquisa));
    pesquisa->setRlCampos({});
    EXPECT_FALSE(pesquisa->Botao()->isEnabled());
}

} // namespace
