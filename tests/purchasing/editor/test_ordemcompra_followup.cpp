// The follow-up diary, the receipt inspection's storage, the attachment
// and the two prints of a purchase order, on a small database with the
// recording print libraries.
#include "editorfixture.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "db/table.h"
#include "host/hosttext.h"
#include "purchasing/editor/fOrdemCompra.h"
#include "purchasing/editor/followup/anexoinspecao.h"
#include "purchasing/editor/followup/diariofollowup.h"
#include "purchasing/editor/followup/followuppanel.h"
#include "purchasing/editor/followup/impressaooc.h"
#include "purchasing/editor/followup/inspecaooc.h"
#include "purchasing/editor/followup/paginainspecao.h"
#include "purchasing/order/uOrdemCompra.h"
#include "support/doubles_log.h"
#include "support/estadoerp.h"
#include "support/fixturedb.h"
#include "support/realdialogs.h"
#include "support/textocabe.h"
#include "support/userinput.h"
#include "text/format.h"
#include "ui/desktop.h"
#include "ui/radiogroup.h"
#include "ui/scripteddialogs.h"
#include "ui_fOrdemCompra.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

using kovrel::db::Query;
using kovrel::testing::date;
using kovrel::testing::FixtureDb;

namespace {

// Company 1 (logged, user 1 "ana") and company 2, user 2 "bruno"; supplier
// 700 with its address, registration and e-mail.
class FollowUpFixture : public ::testing::Test {
protected:
    FollowUpFixture() {
        db.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL"}, {{1, "Tupi"}, {2, "Guarani"}});
        db.rows("USUARIO", {"CODUSUARIO", "USERNAME"}, {{1, "ana"}, {2, "bruno"}});
        db.rows("PESSOA",
                {"CODPESSOA", "FANTASIA", "EMAIL", "RUA", "COMPLEMENTO", "BAIRRO", "CEP", "CIDADE",
                 "ESTADO", "FONE", "FAX"},
                {{700, "Aços Paulista", "compras@acos.com.br", "Rua do Aço, 12", "sala 3", "Centro",
                  "09010-000", "Santo André", "SP", "11 4444-0000", "11 4444-0001"}});
        db.rows("PJ", {"CODPESSOA", "RAZAOSOCIAL", "CGC", "INSCRESTADUAL"},
                {{700, "Aços Paulista Ltda", "61.412.110/0001-55", "635.012.447.110"}});
        kovrel::host::assignHostText(config.PastaEmail, QStringLiteral("/tmp/kovrel-email"));
        kovrel::host::assignHostText(usuario.UserName, QStringLiteral("ana"));
        estado.emplace(db.connection(), QStringLiteral("mnuOrdemCompra"), empresa, usuario, config);
        box.resize(600, 400);
    }
    ~FollowUpFixture() override {
        estado.reset();
        kovrel::host::assignHostText(config.PastaEmail, QString());
        kovrel::host::assignHostText(usuario.UserName, QString());
    }

    QStringList descricoesDoBanco(int CodOC, int CodEmpresa) {
        QStringList t;
        for (const auto& r : db.select("select DESCRICAO from OC_FOLLOWUP where CODOC = ? and "
                                       "CODEMPRESA = ? order by DATA, rowid",
                                       {CodOC, CodEmpresa}))
            t << r[0].toString();
        return t;
    }
    QStringList paineis(const TDiarioFollowUp& d) {
        QStringList t;
        for (int i = 0; i < d.Paineis(); ++i)
            t << d.Painel(i)->LabelUsuario()->text() + ": " + d.Painel(i)->LabelDescricao()->text();
        return t;
    }
    QStringList mensagens() const {
        QStringList t;
        for (const auto& m : dialogos.shown())
            t << m.text;
        return t;
    }

    FixtureDb db;
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};
    std::optional<kovrel::testing::EstadoERP> estado;
    kovrel::ui::ScriptedDialogs dialogos;
    QScrollArea box;
};

// --- follow-up diary --------------------------------------------------

using DiarioFollowUp = FollowUpFixture;

// Order 10 gets two entries under company 1 and one under company 2. A false first argument with a
// non-zero order stores each entry at once, so three rows exist right away. The sixth argument
// becomes the row's CDFOLLOWUP. The apostrophes and the semicolon check that the text is stored
// and shown unchanged.
TEST_F(DiarioFollowUp, CadaEmpresaVeSoOsSeusEOTextoVaiComoFoiDigitado) {
    TDiarioFollowUp diario(box);
    diario.IncluiFollowUp(false, 10, 1, 1, "ana", "{A1}", "Fornecedor confirmou o prazo");
    diario.IncluiFollowUp(false, 10, 2, 2, "bruno", "{B1}", "Outra empresa, mesmo número");
    diario.IncluiFollowUp(false, 10, 1, 2, "bruno", "{A2}", "O'Brien ligou; entrega 'amanhã'");
    EXPECT_EQ(db.count("OC_FOLLOWUP"), 3);
    EXPECT_EQ(db.scalar("select CDFOLLOWUP from OC_FOLLOWUP where CODEMPRESA = 2").toString(),
              "{B1}");

    // Loading by order and company together means the shared order number 10 never mixes the two
    // companies. Company 1 sees its two entries in the order they were typed, and company 2 sees
    // only its one.
    diario.CarregaFollowUp(10, 1, true, false);
    EXPECT_EQ(paineis(diario), (QStringList{"ana: Fornecedor confirmou o prazo",
                                            "bruno: O'Brien ligou; entrega 'amanhã'"}));
    diario.CarregaFollowUp(10, 2, true, false);
    EXPECT_EQ(paineis(diario), QStringList{"bruno: Outra empresa, mesmo número"});
    // Another page: the box stays empty and the query closed.
    diario.CarregaFollowUp(10, 1, false, false);
    EXPECT_EQ(diario.Paineis(), 0);
    EXPECT_FALSE(diario.Consulta().active());
}

// Order 0 stands for an order not yet saved. Its entries stay pending in memory whatever the first
// argument is, and they show as panels without reaching the table.
TEST_F(DiarioFollowUp, DigitadoNumaOrdemNovaFicaSoNelaAoSerSalva) {
    TDiarioFollowUp diario(box);
    diario.IncluiFollowUp(true, 0, 1, 1, "ana", "{N1}", "Pedido urgente");
    diario.IncluiFollowUp(false, 0, 1, 1, "ana", "{N2}", "Cotar frete"); // no number yet
    EXPECT_EQ(db.count("OC_FOLLOWUP"), 0);                               // never under order 0
    EXPECT_EQ(paineis(diario), (QStringList{"ana: Pedido urgente", "ana: Cotar frete"}));

    // A save that is rolled back stores none and keeps them.
    dmDados->IniciaTransacao();
    diario.GravaFollowUpsPendentes(55, 1);
    dmDados->DesfazTransacao();
    EXPECT_EQ(db.count("OC_FOLLOWUP"), 0);
    diario.CarregaFollowUp(0, 1, true, true);
    EXPECT_EQ(diario.Paineis(), 2);

    // Once the transaction is committed, both entries are stored under order 55 and company 1, in
    // the order they were typed.
    dmDados->IniciaTransacao();
    diario.GravaFollowUpsPendentes(55, 1);
    dmDados->ConfirmaTransacao();
    EXPECT_EQ(descricoesDoBanco(55, 1), (QStringList{"Pedido urgente", "Cotar frete"}));
    // Saved again: found stored, not written twice.
    dmDados->IniciaTransacao();
    diario.GravaFollowUpsPendentes(55, 1);
    dmDados->ConfirmaTransacao();
    EXPECT_EQ(diario.Pendentes(), 0);
    EXPECT_EQ(db.count("OC_FOLLOWUP"), 2);
    // A pending entry that is discarded never reaches the table, so no row exists under any order
    // but 55.
    diario.IncluiFollowUp(true, 0, 1, 1, "ana", "{N3}", "Outra ordem nova");
    diario.DescartaFollowUpsPendentes();
    EXPECT_EQ(db.count("OC_FOLLOWUP", "CODOC <> 55"), 0);
    diario.CarregaFollowUp(55, 1, true, false);
    EXPECT_EQ(paineis(diario), (QStringList{"ana: Pedido urgente", "ana: Cotar frete"}));
    // The next new order starts with an empty diary.
    diario.CarregaFollowUp(0, 1, true, true);
    EXPECT_EQ(diario.Paineis(), 0);
}

// Inside a transaction the caller already opened, IncluiFollowUp stores the entry and leaves that
// transaction open for the caller to commit. With none open, it manages its own. A duplicate
// CDFOLLOWUP makes the insert throw, and no transaction stays open afterwards.
TEST_F(DiarioFollowUp, NaoEncerraTransacaoAlheiaEDesfazAPropriaQueFalha) {
    TDiarioFollowUp diario(box);
    dmDados->IniciaTransacao(); // e.g. the order's edit
    diario.IncluiFollowUp(false, 10, 1, 1, "ana", "{T1}", "Dentro da edição");
    EXPECT_TRUE(dmDados->EmTransacao());
    dmDados->ConfirmaTransacao();
    EXPECT_EQ(descricoesDoBanco(10, 1), QStringList{"Dentro da edição"});

    // The same identifier again: the insert fails, nothing stays open.
    EXPECT_ANY_THROW(diario.IncluiFollowUp(false, 10, 1, 1, "ana", "{T1}", "Repetido"));
    EXPECT_FALSE(dmDados->EmTransacao());
    EXPECT_EQ(descricoesDoBanco(10, 1), QStringList{"Dentro da edição"});
}

TEST_F(DiarioFollowUp, PaineisNaOrdemDasDatasComDataFormatadaEAlturaDoTexto) {
    // The later-dated row is inserted first. Loading must still place the earlier one in panel 0,
    // because loading sorts by DATA and not by insertion order.
    db.rows("OC_FOLLOWUP", {"CODOC", "CODEMPRESA", "CODUSUARIO", "CDFOLLOWUP", "DATA", "DESCRICAO"},
            {{10, 1, 2, "{2}", kovrel::testing::dateTime("2013-03-05 14:30:00"), "Segundo"},
             {10, 1, 1, "{1}", kovrel::testing::dateTime("2013-03-04 09:05:00"),
              QString("Primeiro, com um texto longo ").repeated(12)}});
    TDiarioFollowUp diario(box);
    diario.CarregaFollowUp(10, 1, true, false);
    ASSERT_EQ(diario.Paineis(), 2);
    // The date label is formatted as day/month/year, then hours:minutes.
    EXPECT_EQ(diario.Painel(0)->LabelData()->text(), "04/03/2013 09:05");
    EXPECT_EQ(diario.Painel(1)->LabelData()->text(), "05/03/2013 14:30");
    EXPECT_EQ(diario.Painel(1)->LabelUsuario()->text(), "bruno");
    for (int i = 0; i < 2; ++i) {
        const TFollowUpPanel& p = *diario.Painel(i);
        const QLabel& d = *p.LabelData();
        const QLabel& t = *p.LabelDescricao();
        // A panel's height is the taller of its two labels' height for their own width, plus 8.
        // The long description, repeated 12 times, therefore makes panel 0 more than 20 pixels
        // taller than panel 1.
        EXPECT_EQ(p.height(),
                  std::max(d.heightForWidth(d.width()), t.heightForWidth(t.width())) + 8);
        // 72 at least, and the date whole.
        EXPECT_GE(d.width(), TFollowUpPanel::LarguraData);
        EXPECT_EQ(kovrel::testing::faltaParaOTexto(d), 0);
    }
    EXPECT_GT(diario.Painel(0)->height(), diario.Painel(1)->height() + 20);
    // Limpa removes every panel. The same diary object can then be loaded again.
    diario.Limpa();
    EXPECT_EQ(diario.Paineis(), 0);
}

// --- receipt inspection ------------------------------------------------

using Inspecao = FollowUpFixture;

TEST_F(Inspecao, GravadaVoltaIgualComOsNomesDosUsuariosPeloCodigo) {
    // GravaInspecaoOC writes through the CAD_INSPECAOOC procedure, using the order number and
    // company given. The user codes are stored, and only the codes: the names are not part of what
    // is saved.
    kovrel::db::StoredProc proc(&db.connection(), "CAD_INSPECAOOC");
    TInspecaoOC i;
    i.NF = "4711";
    i.StatusInspecao = 0;
    i.StatusQtdade = 1;
    i.StatusPreco = 0; // Prazo left unanswered
    i.CodQtdade = "CH-1";
    i.Obs = "Faltaram 3 chapas";
    i.Obs2 = "Devolver";
    i.CodUsuarioRecebimento = 2;
    i.DataRecebimento = QDate(2013, 3, 5);
    i.Disposicao = 2;
    i.Emitir = 0;
    i.CodUsuarioDisposicao = 1;
    i.DataDisposicao = QDate(2013, 3, 6);
    i.RNCR = "/srv/rncr/4711.pdf";
    GravaInspecaoOC(proc, 0, 1, 55, i);

    Query q(&db.connection());
    TInspecaoOC esperada = i;
    esperada.UsuarioRecebimento = "bruno";
    esperada.UsuarioDisposicao = "ana";
    // Loading returns every field as it was saved. StatusPrazo, which was never set, comes back
    // unset. Both user names are filled in from their codes: code 2 gives the second fixture user
    // and code 1 the first.
    EXPECT_EQ(CarregaInspecaoOC(q, 55, 1), esperada);
    // Another company's order of the same number has none.
    EXPECT_EQ(CarregaInspecaoOC(q, 55, 2), TInspecaoOC{});

    // Saved again without answers: replaced, the empty ones stored as NULL.
    GravaInspecaoOC(proc, 0, 1, 55, TInspecaoOC{});
    EXPECT_EQ(db.count("INSPECAOOC"), 1);
    EXPECT_EQ(db.count("INSPECAOOC", "STATUS_QTDADE is null and CODUSUARIOAUTORIZADOR is null and "
                                     "DATA1 is null and EMITIR is null"),
              1);
    EXPECT_EQ(CarregaInspecaoOC(q, 55, 1), TInspecaoOC{});
    // The same data saved with 1 as the second argument instead of 0 is expected to throw.
    EXPECT_ANY_THROW(GravaInspecaoOC(proc, 1, 1, 55, i));
}

// The page's controls, named as the editor names them.
class PaginaInspecao : public FollowUpFixture {
protected:
    // Builds a bare form whose children carry the object names the page looks up. There are four
    // two-item conformity groups, a four-item disposition group and a two-item emission group. The
    // group box holds the document edit and its open button. The first callback counts
    // modifications and the second counts save requests. The form is shown so that isVisible can
    // reflect what the page hides.
    PaginaInspecao() {
        for (const char* n : {"rgEspecificacao", "rgQuantidade", "rgPrazo", "rgPreco"})
            radio(n, {"Conforme", "Não Conforme"});
        radio("rgDisposicao", {"Aceitar", "Retrabalhar", "Rejeitar", "Outros"});
        radio("rgEmitirRNCR", {"Sim", "Não"});
        for (const char* n :
             {"edNF", "edEspecificacao", "edQtdade", "edPrazo", "edPreco", "edOBS", "edOBS2"})
            (new QLineEdit(&form))->setObjectName(n);
        for (const char* n : {"pnRecebimento", "pnDTRecebimento", "pnDisposicao", "pnDTDisposicao"})
            (new QLabel(&form))->setObjectName(n);
        for (const char* n : {"btConfirmaInspecao", "btConfirmaDisposicao"})
            (new QPushButton(&form))->setObjectName(n);
        auto* anexo = new QGroupBox(&form);
        anexo->setObjectName("gbAnexo");
        (new QLineEdit(anexo))->setObjectName("feDocumento");
        // Enabled, as the form lays it out.
        (new QPushButton(anexo))->setObjectName("bAbrir");
        pagina.emplace(form,
                       TPaginaInspecao::Acoes{[this] { ++modificado; }, [this] { ++salvar; }});
        form.show();
    }
    void radio(const char* nome, const QStringList& itens) {
        auto* r = new kovrel::ui::RadioGroup(&form);
        r->setObjectName(nome);
        r->setItems(itens);
    }
    // Finds a child by object name. It returns null if no child of type T has that name.
    template <class T> T* c(const char* nome) { return form.findChild<T*>(nome); }

    // The form owns every control created in the constructor, so they live exactly as long as the
    // fixture.
    QWidget form;
    std::optional<TPaginaInspecao> pagina;
    int modificado = 0;
    int salvar = 0;
};

// Filling the controls through Mostra must fire neither callback. Otherwise simply showing an
// order would mark it as changed. Le must rebuild the same inspection from the controls.
TEST_F(PaginaInspecao, MostraEDevolveSemMarcarAlteracao) {
    TInspecaoOC i;
    i.NF = "4711";
    i.StatusQtdade = 1;
    i.CodQtdade = "CH-1";
    i.Obs2 = "Devolver";
    i.CodUsuarioRecebimento = 2;
    i.UsuarioRecebimento = "bruno";
    i.DataRecebimento = QDate(2013, 3, 5);
    i.Disposicao = 2;
    i.Emitir = 0;
    i.RNCR = "/srv/rncr/4711.pdf";
    pagina->Mostra(i);
    EXPECT_EQ(pagina->Le(), i);
    EXPECT_EQ(modificado + salvar, 0);
    EXPECT_EQ(c<QLabel>("pnDTRecebimento")->text(), "05/03/2013");
    // Emitir 0 selects the first emission item. That item keeps the attachment group visible, and
    // the non-empty RNCR enables Abrir.
    EXPECT_TRUE(c<QGroupBox>("gbAnexo")->isVisible());
    EXPECT_TRUE(c<QPushButton>("bAbrir")->isEnabled());

    // An empty inspection hides the group, disables Abrir and clears the receipt user label.
    // Nothing from the previous order remains on screen.
    pagina->Mostra(TInspecaoOC{}); // an order without inspection
    EXPECT_EQ(pagina->Le(), TInspecaoOC{});
    EXPECT_FALSE(c<QGroupBox>("gbAnexo")->isVisible());
    EXPECT_FALSE(c<QPushButton>("bAbrir")->isEnabled());
    EXPECT_EQ(c<QLabel>("pnRecebimento")->text(), "");
}

// "Abrir" follows the attachment's name from the start: disabled without
// one at creation and when an order without one is shown (the edit's text
// does not change then).
TEST_F(PaginaInspecao, AbrirSoComNomeDesdeACriacao) {
    // Disabled at creation even though the button was built enabled. This shows the page sets its
    // state up front and does not rely on a text-change signal.
    EXPECT_FALSE(c<QPushButton>("bAbrir")->isEnabled());
    c<QPushButton>("bAbrir")->setEnabled(true);
    // The edit's text stays empty, so no change signal fires. Mostra must still disable the button
    // that was forced on.
    pagina->Mostra(TInspecaoOC{});
    EXPECT_FALSE(c<QPushButton>("bAbrir")->isEnabled());
    TInspecaoOC i;
    i.RNCR = "/srv/rncr/1.pdf";
    pagina->Mostra(i);
    EXPECT_TRUE(c<QPushButton>("bAbrir")->isEnabled());
    c<QPushButton>("bAbrir")->setEnabled(false);
    // Showing the same name again emits no text change either. The button is re-enabled by Mostra
    // itself.
    pagina->Mostra(i);
    EXPECT_TRUE(c<QPushButton>("bAbrir")->isEnabled());
    EXPECT_EQ(modificado + salvar, 0);
}

TEST_F(PaginaInspecao, MudancasDoUsuarioMarcamAOrdemEAnexoSegueEmitir) {
    // A text edit and a radio selection each count one modification, so the total is 2.
    c<QLineEdit>("edNF")->setText("12");
    c<kovrel::ui::RadioGroup>("rgPrazo")->setItemIndex(0);
    EXPECT_EQ(modificado, 2);
    // Selecting the first emission item shows the attachment group, and selecting the second hides
    // it.
    c<kovrel::ui::RadioGroup>("rgEmitirRNCR")->setItemIndex(0);
    EXPECT_TRUE(c<QGroupBox>("gbAnexo")->isVisible());
    c<kovrel::ui::RadioGroup>("rgEmitirRNCR")->setItemIndex(1);
    EXPECT_FALSE(c<QGroupBox>("gbAnexo")->isVisible());
    // Typing a document name enables Abrir and requests one save through the second callback.
    // Clearing the name disables Abrir again.
    c<QLineEdit>("feDocumento")->setText("/srv/rncr/1.pdf");
    EXPECT_TRUE(c<QPushButton>("bAbrir")->isEnabled());
    EXPECT_EQ(salvar, 1);
    c<QLineEdit>("feDocumento")->clear();
    EXPECT_FALSE(c<QPushButton>("bAbrir")->isEnabled());
}

TEST_F(PaginaInspecao, ConfirmacoesCarimbamUsuarioLogadoPeloCodigoSoNoSim) {
    // Answering no leaves the inspection empty and counts no modification. The confirmation text
    // shown uses \r as its line break.
    dialogos.answerButton("Não");
    c<QPushButton>("btConfirmaInspecao")->click();
    EXPECT_EQ(pagina->Le(), TInspecaoOC{});
    EXPECT_EQ(modificado, 0);
    EXPECT_EQ(mensagens(), QStringList{"Inspeção de material/serviço.\rConfirma ?"});

    // Each yes stamps the logged user's code 1, that user's name and today's date, then counts one
    // modification, so two confirmations give 2.
    dialogos.answerButton("Sim");
    c<QPushButton>("btConfirmaInspecao")->click();
    dialogos.answerButton("Sim");
    c<QPushButton>("btConfirmaDisposicao")->click();
    const TInspecaoOC i = pagina->Le();
    EXPECT_EQ(i.CodUsuarioRecebimento, 1);
    EXPECT_EQ(i.UsuarioRecebimento, "ana");
    EXPECT_EQ(i.DataRecebimento, QDate::currentDate());
    EXPECT_EQ(i.CodUsuarioDisposicao, 1);
    EXPECT_EQ(i.DataDisposicao, QDate::currentDate());
    EXPECT_EQ(c<QLabel>("pnDTDisposicao")->text(), kovrel::text::dateToStr(QDate::currentDate()));
    EXPECT_EQ(modificado, 2);
    EXPECT_EQ(dialogos.shown().last().text, "Disposição de material/serviço.\rConfirma ?");
}

// --- attachment ----------------------------------------------------------

class DesktopGravado : public kovrel::ui::DesktopBackend {
public:
    // While alive, this object records each path it is asked to open instead of opening it. The
    // constructor and destructor register and unregister it as the desktop backend, so it must
    // stay in scope for every call it should capture.
    DesktopGravado() { kovrel::ui::Desktop::setBackend(this); }
    ~DesktopGravado() override { kovrel::ui::Desktop::setBackend(nullptr); }
    bool openFile(const QString& path) override {
        abertos << path;
        return true;
    }
    QStringList abertos;
};

using AnexoInspecao = FollowUpFixture;

TEST_F(AnexoInspecao, AbreSoArquivoExistenteEProgramaSoConfirmado) {
    // Two empty files are created: a PDF whose name contains a space, and a script with owner
    // execute permission so it is treated as a program.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("rncr 1.pdf");
    const QString programa = pasta.filePath("instala.sh");
    for (const QString& f : {pdf, programa}) {
        QFile arq(f);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    }
    QFile(programa).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DesktopGravado desktop;
    struct Caso {
        QString nome;
        QString resposta; // to the confirmation, if asked
        bool abre;
        QString mensagem;
    };
    // A quoted PDF path opens with no message. A missing file, a folder and an empty name each
    // show "not found" and open nothing. The program always asks first: a no opens nothing and a
    // yes opens it.
    const Caso casos[] = {
        {'"' + pdf + '"', {}, true, {}},
        {pasta.filePath("nao existe.pdf"), {}, false, "Arquivo não encontrado."},
        {pasta.path(), {}, false, "Arquivo não encontrado."}, // a folder
        {QString(), {}, false, "Arquivo não encontrado."},
        {programa, "Não", false, "O anexo é um programa e será executado.\rConfirma ?"},
        {programa, "Sim", true, "O anexo é um programa e será executado.\rConfirma ?"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.nome + " " + c.resposta).toStdString());
        // Dialogs and recorded paths are cleared before each case, so the counts describe only
        // that case. An answer is queued only for the cases that expect a question.
        dialogos.clear();
        desktop.abertos.clear();
        if (!c.resposta.isEmpty())
            dialogos.answerButton(c.resposta);
        EXPECT_EQ(AbreAnexoInspecao(c.nome), c.abre);
        EXPECT_EQ(desktop.abertos.size(), c.abre ? 1 : 0);
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
    }
    // Because the record is cleared every iteration, only the last case's path remains.
    EXPECT_EQ(desktop.abertos, QStringList{programa});
}

// --- prints --------------------------------------------------------------

class ImpressaoOrdemCompra : public FollowUpFixture {
protected:
    // A two-row items table is created and opened before the order is built. The order total of 85
    // matches the lines, since 4 × 12.5 + 100 × 0.35 = 50 + 35.
    ImpressaoOrdemCompra() : linhas(&db.connection(), "OCLINHAS") {
        db.exec("create table OCLINHAS (CODIGO varchar(25), QTDADE float, PRECO float)");
        db.exec("insert into OCLINHAS values ('CH-1', 4, 12.5), ('AA-1', 100, 0.35)");
        linhas.open();
        ordem = CriaOrdemCompra();
        ordem->CodEmpresa = 1;
        ordem->CodOC = 55;
        ordem->CodFornecedor = 700;
        ordem->Total = 85.0;
        kovrel::host::assignHostText(ordem->Reserva1, "Entrega na portaria 2");
    }
    // The order comes from CriaOrdemCompra, so it is released through LiberaOrdemCompra.
    ~ImpressaoOrdemCompra() override { LiberaOrdemCompra(ordem); }

    // The request points at the fixture's table and order, so it must not outlive the fixture.
    TImpressaoOC impressao() {
        TImpressaoOC i;
        i.Conexao = &db.connection();
        i.NumeroOC = "55";
        i.AutorizadoPor = "Carla";
        i.Itens = &linhas;
        i.Ordem = ordem;
        i.ObsRtf = "{\\rtf1\\ansi Entregar de manh\\'e3}";
        i.Pagamento = "30/60 dias";
        i.Contato = "José    11 4444-0002";
        i.PastaEmail = "/tmp/kovrel-email";
        i.Unidade = "uOrdemCompra";
        return i;
    }

    // Records each call the print libraries receive, with its library name and its arguments as
    // JSON.
    kovrel::testing::DoublesLog log;
    kovrel::db::Table linhas;
    TOrdemCompra* ordem = nullptr;
};

TEST_F(ImpressaoOrdemCompra, OrdemChegaABibliotecaComPessoaObservacaoEMail) {
    ImprimeOC(impressao());
    EXPECT_TRUE(mensagens().isEmpty());
    const auto chamadas = log.calls();
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chamadas[0].library, "Pradel");
    const QJsonObject a = chamadas[0].args;
    // The connection reaches the library as its handle's address, written in hexadecimal text.
    EXPECT_EQ(a["banco"].toString(), QString::number(reinterpret_cast<quintptr>(db.handle()), 16));
    EXPECT_EQ(a["numero"].toString(), "55");
    EXPECT_EQ(a["autorizadoPor"].toString(), "Carla");
    // Each item line becomes an array of code, quantity and price, in table order.
    EXPECT_EQ(a["linhas"].toArray(),
              (QJsonArray{QJsonArray{"CH-1", 4.0, 12.5}, QJsonArray{"AA-1", 100.0, 0.35}}));
    EXPECT_EQ(a["empresa"]["CodEmpresa"].toInt(), 1);
    EXPECT_EQ(a["usuario"]["UserName"].toString(), "ana");
    const QJsonObject p = a["fornecedor"].toObject();
    // The supplier is read from the person row and the legal-entity row together. The code is sent
    // as text and the type is J. Status is A, and Dado1 carries the legal-entity name.
    EXPECT_EQ(p, (QJsonObject{{"CodigoTexto", "700"},
                              {"TipoPessoa", "J"},
                              {"Fantasia", "Aços Paulista"},
                              {"Rua", "Rua do Aço, 12"},
                              {"Complemento", "sala 3"},
                              {"Bairro", "Centro"},
                              {"CEP", "09010-000"},
                              {"Cidade", "Santo André"},
                              {"Estado", "SP"},
                              {"Fone", "11 4444-0000"},
                              {"Fax", "11 4444-0001"},
                              {"Status", "A"},
                              {"CGC", "61.412.110/0001-55"},
                              {"InscricaoEstadual", "635.012.447.110"},
                              {"Dado1", "Aços Paulista Ltda"}}));
    EXPECT_EQ(a["obs"].toString(), "{\\rtf1\\ansi Entregar de manh\\'e3}");
    const QJsonObject o = a["ordem"].toObject();
    EXPECT_EQ(o["CodOC"].toInt(), 55);
    EXPECT_EQ(o["CodFornecedor"].toInt(), 700);
    EXPECT_EQ(o["Total"].toDouble(), 85.0);
    EXPECT_EQ(o["Reserva1"].toString(), "Entrega na portaria 2");
    EXPECT_EQ(o["CodMoeda"].toInt(), 1);
    EXPECT_EQ(a["pagamento"].toString(), "30/60 dias");
    EXPECT_EQ(a["contato"].toString(), "José    11 4444-0002");
    // The e-mail goes to the supplier's address, under the request's folder. The document type is
    // "OC" and the document is the order number as text.
    EXPECT_EQ(a["mail"].toObject(), (QJsonObject{{"EmailDestino", "compras@acos.com.br"},
                                                 {"DiretorioBase", "/tmp/kovrel-email"},
                                                 {"TipoDocumento", "OC"},
                                                 {"Documento", "55"},
                                                 {"InfoExtra", ""}}));
}

// Supplier 999 exists in neither table. The print still makes its single call, with a default
// person: empty code text, type J and no e-mail destination.
TEST_F(ImpressaoOrdemCompra, FornecedorDesconhecidoVaiComAPessoaPadrao) {
    ordem->CodFornecedor = 999;
    ImprimeOC(impressao());
    const auto chamadas = log.calls();
    ASSERT_EQ(chamadas.size(), 1);
    const QJsonObject p = chamadas[0].args["fornecedor"].toObject();
    EXPECT_EQ(p["CodigoTexto"].toString(), "");
    EXPECT_EQ(p["TipoPessoa"].toString(), "J");
    EXPECT_EQ(chamadas[0].args["mail"]["EmailDestino"].toString(), "");
}

TEST_F(ImpressaoOrdemCompra, FalhaDaBibliotecaVaiAoTratamentoSemAvisoESemDesfazer) {
    // Makes the recorded library call raise, carrying the given text.
    log.raiseInDoubles("Impressora desligada");
    dmDados->IniciaTransacao();
    ImprimeOC(impressao());
    // A library failure leaves the caller's transaction open. It is reported as exactly one error
    // dialog containing the library's text.
    EXPECT_TRUE(dmDados->EmTransacao()); // no rollback
    dmDados->DesfazTransacao();
    EXPECT_EQ(log.calls().size(), 1);
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_TRUE(dialogos.shown()[0].text.contains("Impressora desligada"));
    EXPECT_EQ(dialogos.shown()[0].type, kovrel::ui::MsgDlgType::Error);
}

TEST_F(ImpressaoOrdemCompra, FollowUpSoComEntradasENumeroEmTexto) {
    // A zero last argument means no entries. The print shows the "no items" message and never
    // calls the library.
    ImprimeFollowUp(db.connection(), 55, 0);
    EXPECT_EQ(mensagens(), QStringList{"Não há itens para imprimir!"});
    EXPECT_TRUE(log.calls().isEmpty());

    dialogos.clear();
    ImprimeFollowUp(db.connection(), 55, 2);
    EXPECT_TRUE(mensagens().isEmpty());
    const auto chamadas = log.calls();
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chamadas[0].library, "Sarvex");
    // The order number reaches the follow-up library as text, together with the same hexadecimal
    // connection handle.
    EXPECT_EQ(chamadas[0].args["codOC"].toString(), "55");
    EXPECT_EQ(chamadas[0].args["banco"].toString(),
              QString::number(reinterpret_cast<quintptr>(db.handle()), 16));
}

TEST_F(ImpressaoOrdemCompra, BibliotecaAusenteMostraSuaMensagem) {
    QTemporaryDir vazia; // no Lib/ at all
    // Points the library lookup at an empty folder. Each print then shows its own error naming the
    // library file it needed, and neither library is called.
    kovrel::testing::SiblingFolder semBibliotecas(vazia.path());
    ImprimeOC(impressao());
    ImprimeFollowUp(db.connection(), 55, 3);
    EXPECT_EQ(mensagens(), (QStringList{"Impossível localizar a DLL 'Lib\\Pradel.dll'.",
                                        "Impossível localizar a DLL 'Lib\\Sarvex.dll'."}));
    for (const auto& m : dialogos.shown())
        EXPECT_EQ(m.type, kovrel::ui::MsgDlgType::Error);
    EXPECT_TRUE(log.calls().isEmpty());
}

TEST_F(ImpressaoOrdemCompra, PagamentoEspecialPorParcelasDoUsuario) {
    // Only the first user's instalments for company 1 and order 55 belong in the text. The rows of
    // the other user and of company 2, each 999, must stay out.
    db.rows("TEMP_CONDESPOC", {"CODUSUARIO", "CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{1, 1, 55, date("2004-06-10"), 150.0},
             {1, 1, 55, date("2004-05-10"), 100.0},
             {2, 1, 55, date("2004-07-10"), 999.0},
             {1, 2, 55, date("2004-07-10"), 999.0}});
    const QString b(5, ' ');
    // The instalments are sorted by due date, so the 100,00 row inserted second comes first. Each
    // instalment is written as a date, five spaces, the value with a comma and two decimals, and
    // five spaces.
    EXPECT_EQ(TextoPagamentoEspecial(db.connection(), 1, 1),
              "10/05/2004" + b + "100,00" + b + "10/06/2004" + b + "150,00" + b);
    // With 3 as the last argument no row matches, and the text is empty.
    EXPECT_EQ(TextoPagamentoEspecial(db.connection(), 1, 3), "");
}

TEST(ImpressaoOC, ContatoELiberacao) {
    const QStringList contatos{"José    11 1111", "Maria    11 2222"};
    // An empty contact list gives an empty text. Index -1 gives the first contact, and any other
    // index picks that contact.
    EXPECT_EQ(TextoContato({}, -1), "");
    EXPECT_EQ(TextoContato(contatos, -1), "José    11 1111");
    EXPECT_EQ(TextoContato(contatos, 1), "Maria    11 2222");
    struct Caso {
        int bloqueia;
        QString autorizado;
        bool liberada;
    };
    // Setting 0 always allows printing. Setting 1 needs a non-blank authoriser, and spaces alone
    // count as blank. Setting 2 allows printing even without one.
    for (const Caso& c : {Caso{0, "", true}, Caso{1, "", false}, Caso{1, "  ", false},
                          Caso{1, "Carla", true}, Caso{2, "", true}}) {
        SCOPED_TRACE(c.bloqueia);
        EXPECT_EQ(ImpressaoLiberada(c.bloqueia, c.autorizado), c.liberada);
    }
}

// --- in the editor ---------------------------------------------------------

// The editor's pages on the core fixture's orders 100 (special condition,
// authorised), 101 (condition "À vista", not authorised) and 102.
class EditorFollowUp : public EditorFixture {
protected:
    // Adds one entry for order 100 in each company by user 2, and one entry for order 101 in
    // company 1 by user 1. The editor shows user names in upper case.
    EditorFollowUp() {
        db.rows("OC_FOLLOWUP",
                {"CODOC", "CODEMPRESA", "CODUSUARIO", "CDFOLLOWUP", "DATA", "DESCRICAO"},
                {{100, 1, 2, "{1}", kovrel::testing::dateTime("2013-05-08 10:00:00"), "Cotado"},
                 {100, 2, 2, "{2}", kovrel::testing::dateTime("2013-05-08 11:00:00"), "Alheio"},
                 {101, 1, 1, "{3}", kovrel::testing::dateTime("2013-05-21 09:00:00"), "Outra"}});
    }
    static QStringList paineis(TfOrdemCompra& t) {
        QStringList p;
        for (int i = 0; i < t.DiarioFollowUp()->Paineis(); ++i)
            p << t.DiarioFollowUp()->Painel(i)->LabelUsuario()->text() + ": " +
                     t.DiarioFollowUp()->Painel(i)->LabelDescricao()->text();
        return p;
    }
    static void paginaFollowUp(TfOrdemCompra& t) {
        // Switching to this tab is what makes the diary load. On any other page it stays empty.
        t.ui().pcOrdemCompra->setCurrentWidget(t.ui().tsFollowUp);
    }
    // Clicking the include button stores the entry at once when the order already has a number.
    static void inclui(TfOrdemCompra& t, const QString& texto) {
        t.ui().edtDescricao->setText(texto);
        t.ui().btnIncluir->click();
    }
};

TEST_F(EditorFollowUp, PaginaDaOrdemComOsDaEmpresaEIncluirGravaNaHora) {
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        EXPECT_EQ(t.DiarioFollowUp()->Paineis(), 0); // another page
        // Entering change mode takes the order's single lock. The follow-up commit below must
        // leave that lock in place.
        u.sbAlterar->click();                        // the order open for change under its lock
        ASSERT_EQ(Bloqueios(), 1);
        paginaFollowUp(t);
        EXPECT_EQ(paineis(t), QStringList{"MARIA: Cotado"});
        // Text made only of spaces keeps Incluir disabled.
        u.edtDescricao->setText("   ");
        EXPECT_FALSE(u.btnIncluir->isEnabled());
        inclui(t, "Fornecedor pediu 5 dias");
        // The new entry is stored with the logged user's code 1 and appended under the existing
        // panel. The edit is then cleared, which disables Incluir again.
        EXPECT_EQ(paineis(t), (QStringList{"MARIA: Cotado", "ADMIN: Fornecedor pediu 5 dias"}));
        EXPECT_TRUE(u.edtDescricao->text().isEmpty());
        EXPECT_FALSE(u.btnIncluir->isEnabled());
        EXPECT_EQ(db.count("OC_FOLLOWUP", "CODOC = 100 and CODEMPRESA = 1 and CODUSUARIO = 1 and "
                                          "DESCRICAO = 'Fornecedor pediu 5 dias'"),
                  1);
        EXPECT_FALSE(dmDados->EmTransacao());
        EXPECT_EQ(Bloqueios(), 1); // the entry's commit left the edit alone
        EXPECT_TRUE(t.EdicaoEmCurso);
        // Moving to order 101 while the follow-up page is current reloads the diary with that
        // order's entry only.
        t.miProxima->trigger();
        EXPECT_EQ(paineis(t), QStringList{"ADMIN: Outra"});
        // Leaving the follow-up page empties the diary.
        u.pcOrdemCompra->setCurrentIndex(0);
        EXPECT_EQ(t.DiarioFollowUp()->Paineis(), 0);
    });
}

TEST_F(EditorFollowUp, DigitadoNaOrdemNovaSoApareceNelaDepoisDeSalva) {
    Abre([&](TfOrdemCompra& t) {
        t.ui().sbNovo->click();
        // Mode "I" is a new order without a number. The entry is only shown, and the table keeps
        // its 3 fixture rows.
        ASSERT_EQ(t.Modo, "I");
        paginaFollowUp(t);
        EXPECT_EQ(t.DiarioFollowUp()->Paineis(), 0);
        inclui(t, "Urgente");
        EXPECT_EQ(paineis(t), QStringList{"ADMIN: Urgente"});
        EXPECT_EQ(db.count("OC_FOLLOWUP"), 3); // nothing stored yet
        // The save stores it under the new number in its transaction.
        dmDados->IniciaTransacao();
        // The editor's save stores pending entries under the number just assigned, inside the
        // save's transaction.
        t.GravaFollowUpsPendentes(103);
        dmDados->ConfirmaTransacao();
        EXPECT_EQ(
            db.count("OC_FOLLOWUP", "CODOC = 103 and CODEMPRESA = 1 and DESCRICAO = 'Urgente'"), 1);
        // Saved, the order shows it from the database.
        t.Modo = "A";
        t.OrdemCompra->CodOC = 103;
        t.CarregaFollowUp();
        EXPECT_EQ(paineis(t), QStringList{"ADMIN: Urgente"});
        // The next new order starts without it.
        t.NovaOrdemCompra();
        t.CarregaFollowUp();
        EXPECT_EQ(t.DiarioFollowUp()->Paineis(), 0);
    });
    // After the editor closes, nothing was ever stored under order 0.
    EXPECT_EQ(db.count("OC_FOLLOWUP", "CODOC = 0"), 0);
}

using EditorInspecao = EditorFixture;

TEST_F(EditorInspecao, CarregadaComAOrdemGravadaSoPeloSalvamentoQueConfirma) {
    // CODUSUARIOAUTORIZADOR and DATA1 hold the receipt user and date. The editor resolves code 2
    // to its name on load. STATUS_PRAZO is left unset, so the deadline group shows no choice (-1).
    db.rows("INSPECAOOC",
            {"CODEMPRESA", "CODOC", "NF", "STATUS_QTDADE", "COD_QTDADE", "CODUSUARIOAUTORIZADOR",
             "DATA1", "EMITIR", "RNCR"},
            {{1, 100, "4711", 1, "CH-5MM", 2, date("2013-06-02"), 0, "/srv/rncr/4711.pdf"}});
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        EXPECT_EQ(u.edNF->text(), "4711");
        EXPECT_EQ(u.rgQuantidade->itemIndex(), 1);
        EXPECT_EQ(u.rgPrazo->itemIndex(), -1);
        EXPECT_EQ(u.pnRecebimento->text(), "MARIA");
        EXPECT_EQ(u.pnDTRecebimento->text(), "02/06/2013");
        // Loading the inspection with the order must not mark the order as changed. A user edit in
        // change mode does, and that enables save.
        EXPECT_FALSE(t.Alterado);
        u.sbAlterar->click();
        u.edNF->setText("4712");
        EXPECT_TRUE(t.Alterado);
        EXPECT_TRUE(u.sb_salvar->isEnabled());

        // SalvaInspecao writes inside the caller's transaction. A rollback keeps the old NF.
        dmDados->IniciaTransacao(); // a save that fails after storing it
        t.SalvaInspecao(0);
        dmDados->DesfazTransacao();
        EXPECT_EQ(db.scalar("select NF from INSPECAOOC").toString(), "4711");
        dmDados->IniciaTransacao();
        t.SalvaInspecao(0);
        dmDados->ConfirmaTransacao();
        // The committed save changes only the NF. The receipt user code and the attachment path
        // are written back unchanged.
        EXPECT_EQ(db.select("select NF, CODUSUARIOAUTORIZADOR, RNCR from INSPECAOOC"),
                  (QList<QVariantList>{{"4712", 2, "/srv/rncr/4711.pdf"}}));

        // A new order does not take this order's answers.
        t.Alterado = false;
        u.sbNovo->click();
        // A new order clears every answer on the inspection page.
        EXPECT_EQ(t.PaginaInspecao()->Le(), TInspecaoOC{});
    });
}

class EditorImpressao : public EditorFixture {
protected:
    QStringList mensagens() const { return Mensagens(); }
    kovrel::testing::DoublesLog log;
};

// Which print runs depends on the current page. The main page prints the order, and the follow-up
// page prints the follow-up. Order 101 has no follow-up until one is included, so the first
// follow-up print shows "no items". A new order has no stored number, so it shows "no order".
TEST_F(EditorImpressao, OrdemNaPaginaPrincipalFollowUpNaSuaPaginaOrdemNovaNao) {
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        u.sbImprimir->click(); // order 100, special condition
        t.miProxima->trigger();
        t.miImprimir->trigger(); // order 101, condition "À vista"
        u.pcOrdemCompra->setCurrentWidget(u.tsFollowUp);
        u.sbImprimir->click(); // no follow-up: message 51
        u.edtDescricao->setText("Conferir nota");
        u.btnIncluir->click();
        u.sbImprimir->click();
        u.sbNovo->click();
        u.sbImprimir->click(); // not stored: message 35
    });
    EXPECT_EQ(Mensagens(), (QStringList{"Não há itens para imprimir!",
                                        "Não existe nenhuma Ordem de Compras para ser impressa."}));
    const auto chamadas = log.calls();
    ASSERT_EQ(chamadas.size(), 3);
    const QString b(5, ' ');
    EXPECT_EQ(chamadas[0].library, "Pradel");
    EXPECT_EQ(chamadas[0].args["numero"].toString(), "100");
    EXPECT_EQ(chamadas[0].args["autorizadoPor"].toString(), "ADMIN");
    // Order 100 has a special payment condition. Its payment text is built from the two 60,00
    // instalments, whereas order 101 sends its condition's text as it is.
    EXPECT_EQ(chamadas[0].args["pagamento"].toString(),
              "10/06/2013" + b + "60,00" + b + "10/07/2013" + b + "60,00" + b);
    EXPECT_EQ(chamadas[0].args["ordem"]["CodOC"].toInt(), 100);
    EXPECT_EQ(chamadas[0].args["fornecedor"]["Fantasia"].toString(), "Aços");
    EXPECT_EQ(chamadas[0].args["mail"]["Documento"].toString(), "100");
    EXPECT_FALSE(chamadas[0].args["linhas"].toArray().isEmpty());
    EXPECT_EQ(chamadas[1].args["numero"].toString(), "101");
    EXPECT_EQ(chamadas[1].args["pagamento"].toString(), "À vista");
    EXPECT_EQ(chamadas[2].library, "Sarvex");
    EXPECT_EQ(chamadas[2].args["codOC"].toString(), "101");
}

TEST_F(EditorImpressao, SoOrdemAutorizadaQuandoConfiguradoAssim) {
    // With the block set to 1, printing needs an authoriser. Order 100 has one, and order 101 does
    // not.
    config.BloqueiaOCNaoAutorizada = 1;
    Abre([&](TfOrdemCompra& t) {
        EXPECT_TRUE(t.ui().sbImprimir->isEnabled()); // 100 authorised by ADMIN
        t.miProxima->trigger();
        EXPECT_FALSE(t.ui().sbImprimir->isEnabled());
        EXPECT_FALSE(t.miImprimir->isEnabled());
        // Calling the handler directly, as a shortcut would, still prints nothing for the order
        // that is not authorised.
        t.sbImprimirClick(); // the shortcut's way: refused all the same
    });
    EXPECT_TRUE(log.calls().isEmpty());
}

} // namespace

namespace {

// By hand, in the editor entered through its own exec(): the "Follow Up"
// tab, a text typed and "Incluir", another ended with Enter. Each is
// stored at once and shown as a panel under the last.
using FollowUpNoEditor = EditorFixture;

TEST_F(FollowUpNoEditor, TextosDigitadosViramPaineisEFicamGravadosNaHora) {
    using namespace kovrel::testing;
    // Real dialogs plus a modal script drive the editor inside its own exec(). The handler runs
    // when the editor's window appears, and it must close the editor for AbreOrdemCompra to
    // return.
    RealDialogs reais;
    QString ordem;
    QStringList paineis;
    ModalScript script;
    script.on(QStringLiteral("fOrdemCompra"), [&](QWidget& janela) {
        auto& editor = static_cast<TfOrdemCompra&>(janela);
        Ui::TfOrdemCompra& u = editor.ui();
        // The order number is recorded so that the stored rows can be matched after the editor
        // closes.
        ordem = editor.NumeroOC;
        QTabBar* abas = u.pcOrdemCompra->tabBar();
        click(*abas, abas->tabRect(u.pcOrdemCompra->indexOf(u.tsFollowUp)).center());
        click(*u.edtDescricao);
        typeText(QStringLiteral("Fornecedor confirmou o prazo"));
        clickButton(editor, QStringLiteral("Incluir"));
        // After Incluir the focus returns to the description edit, so the second text is typed
        // without clicking. Enter includes it just as the button does.
        typeText(QStringLiteral("O'Brien liga amanhã")); // the edit has the focus again
        pressKey(Qt::Key_Return);
        const TDiarioFollowUp& diario = *editor.DiarioFollowUp();
        for (int i = 0; i < diario.Paineis(); ++i)
            paineis << diario.Painel(i)->LabelDescricao()->text();
        EXPECT_TRUE(u.edtDescricao->text().isEmpty());
        clickButton(editor, QStringLiteral("Fechar"));
    });
    AbreOrdemCompra();
    // The script must have handled the editor, and no other window may have appeared.
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u' ').toStdString();
    EXPECT_EQ(paineis, (QStringList{"Fornecedor confirmou o prazo", "O'Brien liga amanhã"}));
    // Both entries are stored at once under the shown order and company 1, in typing order.
    EXPECT_EQ(db.select("select CODOC, CODEMPRESA, DESCRICAO from OC_FOLLOWUP order by rowid"),
              (QList<QVariantList>{{ordem.toInt(), 1, "Fornecedor confirmou o prazo"},
                                   {ordem.toInt(), 1, "O'Brien liga amanhã"}}));
}

// The stored follow-up of the order shown appears when its tab is clicked:
// each description whole beside its date and user, the date whole too.
TEST_F(FollowUpNoEditor, PaginaMostraDataEDescricaoInteiras) {
    using namespace kovrel::testing;
    db.rows("OC_FOLLOWUP", {"CODOC", "CODEMPRESA", "CODUSUARIO", "CDFOLLOWUP", "DATA", "DESCRICAO"},
            {{100, 1, 1, "{1}", dateTime("2024-12-20 10:30:00"), "Fornecedor confirmou o prazo"},
             {100, 1, 2, "{2}", dateTime("2024-12-21 08:05:00"),
              QString("Entrega parcial combinada com o transportador; ").repeated(6)}});
    RealDialogs reais;
    ModalScript script;
    QStringList cortados, vazios;
    int paineis = 0;
    script.on(QStringLiteral("fOrdemCompra"), [&](QWidget& janela) {
        auto& editor = static_cast<TfOrdemCompra&>(janela);
        Ui::TfOrdemCompra& u = editor.ui();
        // Maximised on a small desktop, the panels are checked at a tight width.
        mostraMaximizada(editor, kDesktopPequeno);
        QTabBar* abas = u.pcOrdemCompra->tabBar();
        click(*abas, abas->tabRect(u.pcOrdemCompra->indexOf(u.tsFollowUp)).center());
        // Lets the layout settle after the tab switch, before any label is measured.
        QApplication::processEvents();
        const TDiarioFollowUp& diario = *editor.DiarioFollowUp();
        paineis = diario.Paineis();
        for (int i = 0; i < paineis; ++i) {
            const TFollowUpPanel& p = *diario.Painel(i);
            // A label counts as empty if it is hidden inside the scroll box or narrower than 40
            // pixels.
            for (const QLabel* l : {p.LabelData(), p.LabelUsuario(), p.LabelDescricao()})
                if (!l->isVisibleTo(u.ScrollBox1) || l->width() < 40)
                    vazios << l->text();
            cortados << textosCortados(p);
        }
        // Saves a picture of the page before the editor closes.
        guardaTela(editor, QStringLiteral("follow_up_1366"));
        clickButton(editor, QStringLiteral("Fechar"));
    });
    AbreOrdemCompra();
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(paineis, 2);
    EXPECT_TRUE(vazios.isEmpty()) << vazios.join(u'|').toStdString();
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'|').toStdString();
}

} // namespace
