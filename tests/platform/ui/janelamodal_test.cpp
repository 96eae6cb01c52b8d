// Windows opened while a modal screen is open belong to that screen: a
// form it shows and the preview one of its commands waits for take the
// user's input and close by hand. And a list's handler of the user's
// choice runs on a click or a key, never on the program's own change.
#include "platform/report/reportfixture.h"
#include "report/preview/previewwindow.h"
#include "support/previewcatcher.h"
#include "support/userinput.h"
#include "ui/form.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace kovrel::testing;
using kovrel::report::PreviewWindow;
using kovrel::ui::Form;

namespace {

// A screen with one command button.
class Tela : public Form {
public:
    explicit Tela(std::function<void()> comando) : Form(QStringLiteral("fTela")) {
        auto* layout = new QVBoxLayout(this);
        auto* botao = new QPushButton(QStringLiteral("&Comando"), this);
        layout->addWidget(botao);
        connectHandler(botao, &QPushButton::clicked, std::move(comando));
        resize(300, 120);
    }
};

TEST(JanelaDoModal, UmFormAbertoPelaTelaModalRecebeEntradaEVaiComEla) {
    QPointer<Form> aberto;
    bool recebe = false;
    Tela tela([&] {
        auto* form = new Form(QStringLiteral("fAberto"));
        form->resize(200, 100);
        form->show();
        aberto = form;
        recebe = takesInput(*form);
    });
    ModalScript script;
    script.on(QStringLiteral("fTela"), [&](QWidget& t) {
        clickButton(t, QStringLiteral("Comando"));
        t.close();
    });
    tela.exec();
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(recebe);
    ASSERT_TRUE(aberto);
    EXPECT_EQ(aberto->parentWidget(), &tela);
    delete aberto.data();
}

// Three pages of details; the command previews them and waits.
TEST(JanelaDoModal, APrevisaoQueOComandoEsperaEPaginadaEFechadaAMao) {
    using namespace kovrel::report;
    fixture::RecordingReport r;
    QList<QVariantList> linhas;
    for (int i = 1; i <= 30; ++i)
        linhas << QVariantList{i};
    const auto dados = fixture::dataset({{"N", kovrel::db::FieldType::Integer}}, linhas);
    r.report.setDataset(dados.get(), QStringLiteral("q"));
    r.add(BandType::Detail, QStringLiteral("D"), 100);
    int comandos = 0;
    Tela tela([&] {
        r.report.preview();
        ++comandos;
    });

    bool segunda = false;
    ModalScript script;
    script.on(QStringLiteral("fTela"), [&](QWidget& t) {
        clickButton(t, QStringLiteral("Comando")); // returns when the preview closes
        EXPECT_EQ(comandos, 2) << "the second command returned at once";
        t.close();
    });
    script.on(QStringLiteral("QRStandardPreview"), [&](QWidget& janela) {
        auto& preview = static_cast<PreviewWindow&>(janela);
        if (!takesInput(preview)) {
            ADD_FAILURE() << "the modal screen blocks the preview";
            preview.close();
            return;
        }
        ASSERT_EQ(preview.pageCount(), 3);
        clickButton(preview, QStringLiteral(">"));
        EXPECT_EQ(preview.currentPage(), 2);
        // The screen is not blocked either; its command again brings the
        // open preview forward instead of running the report once more.
        const auto execucoes = r.events.count(QStringLiteral("report"));
        clickButton(tela, QStringLiteral("Comando"));
        EXPECT_EQ(comandos, 1);
        EXPECT_EQ(r.events.count(QStringLiteral("report")), execucoes);
        EXPECT_EQ(visiblePreviews(), 1);
        closePreviewByHand(preview);
    });
    closeAFurtherPreview(script, segunda);
    tela.exec();
    EXPECT_FALSE(segunda);
    EXPECT_EQ(visiblePreviews(), 0);
}

TEST(EscolhaNaLista, CliqueOuTeclaRodaOTratadorNaLinhaEscolhidaEOProgramaNao) {
    Form form(QStringLiteral("fLista"));
    auto* lista = new QListWidget(&form);
    lista->addItems({QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três")});
    lista->resize(200, 120);
    QStringList vistos; // the row, and whether it was selected then
    form.connectPick(lista, [&](int linha) {
        vistos << QString::number(linha) +
                      (linha >= 0 && lista->item(linha)->isSelected() ? u'+' : u'-');
    });
    form.show();
    // Tabbing into the list makes its first entry current, unchosen.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    lista->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(lista->currentRow(), 0);
    clickItem(*lista, lista->model()->index(1, 0));
    clickItem(*lista, lista->model()->index(1, 0)); // the same entry again
    pressKey(Qt::Key_Down);
    {
        Form::LoadingScope carga(form);
        lista->setCurrentRow(0);
    }
    EXPECT_EQ(vistos, (QStringList{"1+", "1+", "2+"}));
}

} // namespace
