// Every screen of the module that kovrel-host reaches, opened as a user
// opens it on the demo database at 1366x768: the window fits the screen and
// every text fits its control. Each screen is a test of its own, so what
// one screen lacks shows apart from the others; a failure lists what was
// found by control.
//
// Screenshots of the screens as inspected (every page of their tabs):
//   KOVREL_LAYOUT_SHOTS=/tmp/telas build/bin/test_layout --gtest_filter='*Conciliacao*'
#include "databasefile.h"
#include "db/connection.h"
#include "db/query.h"
#include "erpdb/demo.h"
#include "layout/layoutcheck.h"
#include "loadedmodule.h"
#include "mainwindow.h"
#include "menuhost.h"
#include "session.h"
#include "support/previewcatcher.h"
#include "ui/application.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/gridlayoutfile.h"
#include "ui/lookupcombo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using kovrel::testing::layoutProblemsOfAllPages;
using kovrel::testing::settle;

namespace {

const QSize kScreen(1366, 768);

// Before main makes the application: the offscreen platform's one screen
// becomes a 1366x768 desktop. A real display (Xvfb) keeps its own.
const bool telaConfigurada = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return false;
    static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/kovrel-tela-XXXXXX.json"));
    if (!config.open())
        return false;
    config.write(QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1,
                 "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(kScreen.width())
                     .arg(kScreen.height())
                     .toUtf8());
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    return true;
}();

// Screens mended apart from this change (the reconciliation, the order
// editor and its dialogs, the cost-centre data dialog): until that work
// lands, what is found on them is listed as a skip instead of a failure.
// Empty this list once it has.

struct Tela {
    const char* nome;
    const char* entrada; // the host's menu entry; null: the host's main window
    // Buttons clicked, actions triggered, list or tree items clicked
    // ("lista#n", the n-th item shown), tabs clicked ("fichas#n") and
    // texts typed ("edit=text", as a user types
    // the demo's data), in order, in the windows on the way (each in the
    // first window that has it).
    std::vector<const char*> passos;
    const char* alvo; // the window inspected (object name)
    // Changes to the demo database before the host starts.
    void (*prepara)(kovrel::db::Connection&) = nullptr;
    // Controls whose findings are expected (a screen spoilt on purpose);
    // any other finding fails.
    std::vector<const char*> esperados = {};
};

void PrintTo(const Tela& t, std::ostream* os) {
    *os << t.nome;
}

// An order of the demo with ten lines: the first order the editor shows
// gets copies of its line for other items of its family.
void dezLinhas(kovrel::db::Connection& c) {
    c.executeScript(QStringLiteral(R"(
        insert into ITENSOC (CODEMPRESA, CODOC, CODFAMILIA, CODIE, CODCCPROJETOS, QTDADE,
                             QTDADERECEBIDA, QTDADEFATURADA, PRECO, IPI, PRAZOENTREGA, STATUS)
        select i.CODEMPRESA, i.CODOC, e.CODFAMILIA, e.CODIE, i.CODCCPROJETOS, 10 + e.rowid, 0, 0,
               1234.5678, 0, i.PRAZOENTREGA, 'A'
          from (select * from ITENSOC where CODEMPRESA = 1
                 order by CODOC limit 1) i
          join EMPRESAIE e on e.CODEMPRESA = 1
         where not exists (select 1 from ITENSOC o where o.CODEMPRESA = 1 and o.CODOC = i.CODOC
                                                    and o.CODIE = e.CODIE)
         limit 9;)"));
}

// Captions lengthened on purpose, through the translation table as a
// company's translator would: the layout test must see them.
void legendasLongas(kovrel::db::Connection& c) {
    c.executeScript(QStringLiteral(R"(
        insert into TRADUTOR (PAI, OBJETO, IDIOMA, TEXTO, TRADUCAO) values
          ('fConsultaPrecos', 'btOk', 'PT-BR', 'Ok', 'Confirmar a consulta de preços'),
          ('fConsultaPrecos', 'lDisponiveis', 'PT-BR', 'Disponíveis:',
           'Fornecedores disponíveis para esta consulta de preços:');)"));
}

// Walks to the screen through the dialog service: every modal window on
// the way shows, takes its steps, and closes as by its close box; message
// boxes are closed as by Escape.
class Caminho : public kovrel::ui::DialogBackend {
public:
    Caminho(const Tela& tela, QSize screen)
        : nome_(QString::fromLatin1(tela.nome)), alvo_(QString::fromLatin1(tela.alvo)),
          screen_(screen), previous_(&kovrel::ui::Dialogs::backend()) {
        for (const char* p : tela.passos)
            passos_ << QString::fromUtf8(p);
        kovrel::ui::Dialogs::setBackend(this);
    }
    ~Caminho() override { kovrel::ui::Dialogs::setBackend(previous_); }
    Caminho(const Caminho&) = delete;
    Caminho& operator=(const Caminho&) = delete;

    int message(const kovrel::ui::MessageRequest& request) override {
        mensagens << request.text;
        return kovrel::ui::escapeResult(request);
    }
    bool input(kovrel::ui::InputRequest&) override { return false; }
    bool file(kovrel::ui::FileRequest&) override { return false; }
    int modal(QDialog& form) override {
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form)) << form.objectName().toStdString();
        settle();
        if (form.objectName() == QLatin1String("fDatas") && alvo_ != form.objectName())
            return periodo(form);
        visita(form);
        form.hide();
        return kovrel::ui::mrCancel;
    }

    void visita(QWidget& window) {
        while (!passos_.isEmpty()) {
            QObject* alvo =
                window.findChild<QObject*>(passos_.front().section(u'#', 0, 0).section(u'=', 0, 0));
            if (!alvo)
                break;
            const QString passo = passos_.takeFirst();
            if (auto* edit = qobject_cast<QLineEdit*>(alvo)) {
                edit->setFocus();
                QTest::keyClicks(edit, passo.section(u'=', 1));
            } else if (auto* vista = qobject_cast<QAbstractItemView*>(alvo)) {
                // "lista#n": the n-th item shown (0 the first), clicked.
                const int n = passo.section(u'#', 1).toInt();
                QModelIndex item = vista->model()->index(0, 0, vista->rootIndex());
                if (auto* arvore = qobject_cast<QTreeView*>(vista))
                    for (int i = n; i > 0 && item.isValid(); --i)
                        item = arvore->indexBelow(item);
                else
                    item = vista->model()->index(n, 0, vista->rootIndex());
                EXPECT_TRUE(item.isValid()) << passo.toStdString();
                vista->scrollTo(item);
                QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                                  vista->visualRect(item).center());
            } else if (auto* fichas = qobject_cast<QTabWidget*>(alvo)) {
                // "fichas#n": the n-th tab, clicked.
                QTabBar* barra = fichas->tabBar();
                QTest::mouseClick(barra, Qt::LeftButton, {},
                                  barra->tabRect(passo.section(u'#', 1).toInt()).center());
            } else if (auto* botao = qobject_cast<QAbstractButton*>(alvo)) {
                EXPECT_TRUE(botao->isEnabled()) << passo.toStdString();
                // A radio button or check box takes the click on its mark.
                const bool marca =
                    qobject_cast<QRadioButton*>(botao) || qobject_cast<QCheckBox*>(botao);
                QTest::mouseClick(botao, Qt::LeftButton, {},
                                  marca ? QPoint(6, botao->height() / 2) : botao->rect().center());
            } else if (auto* acao = qobject_cast<QAction*>(alvo)) {
                EXPECT_TRUE(acao->isEnabled()) << passo.toStdString();
                acao->trigger();
            } else if (auto* composto = qobject_cast<QWidget*>(alvo)) {
                // A control made of an edit and a button: its button.
                auto* botao = composto->findChild<QAbstractButton*>();
                EXPECT_TRUE(botao && botao->isEnabled()) << passo.toStdString();
                if (botao)
                    QTest::mouseClick(botao, Qt::LeftButton, {}, botao->rect().center());
            }
            settle();
        }
        if (window.objectName() != alvo_ || visto)
            return;
        visto = true;
        problemas = layoutProblemsOfAllPages(window, screen_, [&](const QString& pagina) {
            const QString pasta = qEnvironmentVariable("KOVREL_LAYOUT_SHOTS");
            if (pasta.isEmpty())
                return;
            QDir().mkpath(pasta);
            const QString nome = pagina.isEmpty() ? nome_ : nome_ + u'-' + pagina;
            window.grab().save(QDir(pasta).filePath(nome.simplified().replace(u' ', u'_') +
                                                    QStringLiteral(".png")));
        });
    }

    // The window holds what the next step clicks.
    bool temOProximoPasso(QWidget& window) const {
        return !passos_.isEmpty() &&
               window.findChild<QObject*>(passos_.front().section(u'#', 0, 0).section(u'=', 0, 0));
    }

    bool visto = false;
    QStringList problemas;
    QStringList mensagens;
    QStringList passosRestantes() const { return passos_; }

private:
    // The management report's period: last month, the first company.
    int periodo(QDialog& form) {
        const QDate mes = QDate::currentDate().addDays(1 - QDate::currentDate().day());
        form.findChild<kovrel::ui::TDateEdit*>("deLimInf")
            ->setText(mes.addMonths(-1).toString("dd/MM/yyyy"));
        form.findChild<kovrel::ui::TDateEdit*>("deLimSup")
            ->setText(mes.addDays(-1).toString("dd/MM/yyyy"));
        EXPECT_TRUE(form.findChild<kovrel::ui::LookupCombo*>("dblookEmpresa")->setKeyValue(1));
        auto* ok = form.findChild<QPushButton*>("btOk");
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        form.hide();
        return form.result();
    }

    QString nome_;
    QString alvo_;
    QSize screen_;
    QStringList passos_;
    kovrel::ui::DialogBackend* previous_;
};

class LayoutOf : public ::testing::TestWithParam<Tela> {
protected:
    static void SetUpTestSuite() {
        demo_ = new QTemporaryDir;
        kovrel::erpdb::createDemoDatabase(demo_->filePath("demo.db"));
    }
    static void TearDownTestSuite() {
        delete demo_;
        demo_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString path = dir_.filePath("demo.db");
        ASSERT_TRUE(QFile::copy(demo_->filePath("demo.db"), path));
        connection_ = openHostDatabase(path, dir_.path());
        // The grids' layouts as a new user has them: none stored by an
        // earlier run.
        kovrel::ui::setGridLayoutFile(dir_.filePath("kovrel-host.ini"));
        if (GetParam().prepara)
            GetParam().prepara(*connection_);
        // Loaded once for the program, as the ERP keeps it: Qt may still
        // hold objects of the module until the application object goes.
        if (!module_)
            module_ = new LoadedModule(QStringLiteral(KOVREL_BIN_DIR "/libkovrel.so"));
        // ADMIN in the first company: every entry open.
        session_ = std::make_unique<HostSession>(*connection_, 1, 1);
        window_ = std::make_unique<MainWindow>(*connection_, *session_, *module_);
    }
    void TearDown() override {
        window_.reset();
        session_.reset();
        kovrel::ui::setGridLayoutFile({});
    }

    static QTemporaryDir* demo_;
    QTemporaryDir dir_;
    std::unique_ptr<kovrel::db::Connection> connection_;
    static LoadedModule* module_;
    std::unique_ptr<HostSession> session_;
    std::unique_ptr<MainWindow> window_;
};

QTemporaryDir* LayoutOf::demo_ = nullptr;
LoadedModule* LayoutOf::module_ = nullptr;

TEST_P(LayoutOf, FitsTheScreenAndEveryTextItsControl) {
    const Tela& tela = GetParam();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (telaConfigurada) {
        ASSERT_EQ(screen->size(), kScreen);
    }
    Caminho caminho(tela, screen->size());
    PreviewCatcher previews;
    previews.whileOpen = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String(tela.alvo))
                caminho.visita(*w);
    };
    if (tela.entrada) {
        choose(*window_, tela.entrada);
    } else {
        window_->form()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_->form()));
    }
    // Modeless screens stay open: the steps go on in them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!caminho.visto && w->isVisible() &&
            (w->objectName() == QLatin1String(tela.alvo) || caminho.temOProximoPasso(*w)))
            caminho.visita(*w);

    ASSERT_TRUE(caminho.visto) << "never reached " << tela.alvo << "; steps left: "
                               << caminho.passosRestantes().join(' ').toStdString()
                               << "; messages: " << caminho.mensagens.join(" | ").toStdString();
    EXPECT_TRUE(caminho.passosRestantes().isEmpty());
    QStringList inesperados = caminho.problemas;
    for (const char* controle : tela.esperados) {
        const QString nome = QString::fromLatin1(controle);
        const auto dele = [&](const QString& p) {
            const QString semPagina = p.startsWith(u'[') ? p.section(QStringLiteral("] "), 1) : p;
            return semPagina.section(u':', 0, 0).section(u'/', -1) == nome;
        };
        EXPECT_TRUE(std::any_of(inesperados.begin(), inesperados.end(), dele)) << controle;
        inesperados.removeIf(dele);
    }
    EXPECT_TRUE(inesperados.isEmpty())
        << tela.nome << " (" << tela.alvo << "):\n  "
        << caminho.problemas.join(QStringLiteral("\n  ")).toStdString();
    if (QWidget* lista = kovrel::ui::Application::instance().forms().find("fProgCompras"))
        delete lista;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutOf,
    ::testing::Values(
        Tela{"JanelaPrincipal", nullptr, {}, "fFENK"},
        Tela{"PeriodoGerencial", "mnuRelatorioGerencial", {}, "fDatas"},
        Tela{"PreviaGerencial", "mnuRelatorioGerencial", {}, "QRStandardPreview"},
        Tela{"AssistenteConsulta", "mnuAssistenteConsulta", {}, "foRel"},
        Tela{"Conciliacao", "mnuConciliacaoEstoque", {}, "fConciliacao"},
        Tela{"CadastroCentroCustos", "mnuCentroCustos", {}, "fCadastroCentroCustos"},
        Tela{"DadosCentroCustos",
             "mnuCentroCustos",
             {"tvCentroCustos#1", "miAlterar"},
             "fDadosCentroCustos"},
        Tela{"Transferencia", "mnuTransferenciaInterna", {}, "fTransferenciaLocaisArmazenamento"},
        Tela{"ConsultaPrecos", "mnuConsultaPrecos", {}, "fConsultaPrecos"},
        Tela{"OrdemCompra", "mnuOrdemCompra", {}, "fOrdemCompra"},
        Tela{"OrdemCompraDezLinhas", "mnuOrdemCompra", {}, "fOrdemCompra", dezLinhas},
        Tela{"CondicaoEspecial",
             "mnuOrdemCompra",
             {"sbAlterar", "rbEspecial", "btPesqCondEsp"},
             "fCadastroCondicaoEspecialOrdemCompra"},
        Tela{"RateioCC",
             "mnuOrdemCompra",
             {"sbAlterar", "btSelecionaCCProjeto", "btRateio"},
             "fRateioCC"},
        Tela{"ProgramacaoCompras", "mnuProgramacaoCompras", {"lookLoc=CH-5MM"}, "fProgCompras"},
        // The dialogs each menu entry's screen opens.
        Tela{"SolicitacaoCompras", "mnuProgramacaoCompras", {"Nova1"}, "fSolicitacaoCompras"},
        Tela{"AlteraProgramacao",
             "mnuProgramacaoCompras",
             {"SelecionaTudo1", "Alterar1"},
             "fAltProgCompras"},
        Tela{"OndeUsa", "mnuProgramacaoCompras", {"OndeUsa1"}, "fEstruturasOndeUsa"},
        Tela{"SelecionaFamilia",
             "mnuProgramacaoCompras",
             {"SelecionarItensporFamlia1"},
             "fSelecionaFamilia"},
        Tela{"DesmembraProgramacao",
             "mnuProgramacaoCompras",
             {"SelecionaTudo1", "miDesmembrarProgramaca"},
             "fDesmembraProgramacaoCompra"},
        Tela{"FornecedorProgramacao",
             "mnuProgramacaoCompras",
             {"SelecionaTudo1", "MostrardadosdoFornecedor"},
             "fFornecedorProgCompras"},
        Tela{"ItemOrdemCompra", "mnuOrdemCompra", {"sbAlterar", "Incluir1"}, "fItemOrdemCompra"},
        Tela{"IncluiItemCotar", "mnuConsultaPrecos", {"mnIncluir"}, "fIncItemCotar"},
        Tela{"GraficoMovimentacao", "mnuConciliacaoEstoque", {"Grfico1"}, "fGrafMovStq"},
        Tela{"RemanejaCentroCustos",
             "mnuCentroCustos",
             {"tvCentroCustos#1", "miRemanejar"},
             "fTrocaCC"},
        Tela{"PesquisaItemEstoque", "mnuTransferenciaInterna", {"bCodigo"}, "fPesqItemEstoque"},
        Tela{"CampoAvancado", "mnuAssistenteConsulta", {"btAvancadoCampos"}, "foCampoAv"},
        Tela{"FiltroAvancado",
             "mnuAssistenteConsulta",
             {"tnFichas#1", "btnFiltroAvancado"},
             "foFiltroAv"},
        Tela{"TotalizacaoAvancada",
             "mnuAssistenteConsulta",
             {"tnFichas#4", "btTotAvancado"},
             "foTotAv"},
        Tela{"ResultadoConsulta",
             "mnuAssistenteConsulta",
             {"btIncluirTodosCampos", "BitBtn5"},
             "foResultConsulta"},
        Tela{"DecisionCube",
             "mnuAssistenteConsulta",
             {"btIncluirTodosCampos", "tnFichas#4", "btTotIncluirTodos", "BitBtn5", "btDecCube"},
             "formDecCube"},
        Tela{"AssistenteRelatorios",
             "mnuAssistenteConsulta",
             {"btIncluirTodosCampos", "BitBtn5", "BitBtn5"},
             "foCfgRelat"},
        Tela{"ConfigCampoNumerico",
             "mnuAssistenteConsulta",
             {"btIncluirTodosCampos", "BitBtn5", "BitBtn5", "PageControl1#1", "btConfigNum"},
             "fConfigCampoNumerico"},
        Tela{"AgrupamentoAvancado",
             "mnuAssistenteConsulta",
             {"btIncluirTodosCampos", "tnFichas#3", "btClassIncluirTodos", "BitBtn5", "BitBtn5",
              "PageControl1#3", "checkUsarGrupo1", "btAvancado"},
             "foAvGrupo"},
        Tela{"CamposSubTotal",
             "mnuAssistenteConsulta",
             {"btIncluirTodosCampos", "tnFichas#3", "btClassIncluirTodos", "BitBtn5", "BitBtn5",
              "PageControl1#3", "checkUsarGrupo1", "btCamposSubTotal"},
             "fCampoSubTotal"},
        Tela{"CamposTotal",
             "mnuAssistenteConsulta",
             {"btIncluirTodosCampos", "BitBtn5", "BitBtn5", "PageControl1#4", "btCamposTotal"},
             "fCampoTotal"},
        Tela{"CamposSubSubTotal",
             "mnuAssistenteConsulta",
             {"btIncluirTodosCampos", "tnFichas#3", "btClassIncluirTodos", "BitBtn5", "BitBtn5",
              "PageControl1#3", "checkUsarGrupo1", "btAvancado", "checkUsarGrupo2",
              "btCamposSubSubTotal"},
             "fCampoSubSubTotal"},
        Tela{"IncluiRateioCC",
             "mnuOrdemCompra",
             {"sbAlterar", "btSelecionaCCProjeto", "btRateio", "btNovo"},
             "fIncluiRateioCC"},
        Tela{"PesquisaCategoria",
             "mnuCentroCustos",
             {"tvCentroCustos#1", "miAlterar", "psqCategoria"},
             "frmPesquisa"},
        Tela{"ItensDuplicados",
             "mnuProgramacaoCompras",
             {"SelecionaTudo1", "miGerarConsultaDePrecos"},
             "fItensDuplicados"},
        Tela{"QuantidadeDaParte",
             "mnuProgramacaoCompras",
             {"SelecionaTudo1", "miDesmembrarProgramaca", "InserirNovaProgramacao"},
             "FDesmembramentoProgramacao"},
        Tela{"AlteraEmpenho",
             "mnuConciliacaoEstoque",
             {"AlterarQuantidadeEmpenhada1"},
             "fAltEmpenhoItem"},
        Tela{"DestinaMaterial",
             "mnuConciliacaoEstoque",
             {"sb_proximo", "miDestinarMat"},
             "fAutorizaCheckListPos"},
        Tela{"ObservacaoItemOC", "mnuConciliacaoEstoque", {"miObsOC"}, "fDigitaObs"},
        Tela{"HistoricoItem", "mnuConciliacaoEstoque", {"cConciliacao"}, "fMovInternaItem"},
        Tela{"HistoricoLocal", "mnuTransferenciaInterna", {"bConciliacao"}, "fMovInternaLocal"},
        Tela{"NovoCentroCustos",
             "mnuCentroCustos",
             {"tvCentroCustos#1", "miNovo"},
             "fDadosCentroCustos"},
        Tela{"PeriodoCentroCustos",
             "mnuCentroCustos",
             {"tvCentroCustos#1", "miImprimir2"},
             "fCentroCustosData"},
        Tela{"ImpressaoCentroCustos",
             "mnuCentroCustos",
             {"tvCentroCustos#1", "miImprimir"},
             "foRel"},
        Tela{"PesquisaCentroCusto",
             "mnuCentroCustos",
             {"bPesquisa", "ePesquisa=Produ", "btConcluir"},
             "fPesquisaCentroCusto"},
        Tela{"ObservacaoLinhaOrdem", "mnuOrdemCompra", {"sbAlterar", "miObsItem"}, "fDigitaObs"},
        Tela{"ConciliacaoDaLinha", "mnuOrdemCompra", {"miConciliacao"}, "fConciliacao"},
        Tela{"ServicoOrdem", "mnuOrdemCompra", {"sbAlterar", "Incluirservio1"}, "fServicoOrdem"},
        Tela{"PesquisaServicoEtapa",
             "mnuProgramacaoCompras",
             {"Nova1", "rbServico", "btPesq"},
             "fPesqServicoEtapa"},
        Tela{"SelecionaCentroCustos",
             "mnuOrdemCompra",
             {"sbAlterar", "btSelecionaCCConta"},
             "fSelecionaCentroCustos"},
        Tela{"FollowUpOrdem",
             "mnuOrdemCompra",
             {"sbAlterar", "pcOrdemCompra#3",
              "edtDescricao=Fornecedor confirmou o embarque da chapa para sexta-feira",
              "btnIncluir"},
             "fOrdemCompra"},
        Tela{
            "InspecaoOrdem",
            "mnuOrdemCompra",
            {"sbAlterar", "pcOrdemCompra#4", "edNF=000123456", "edOBS=Chapas conferidas na doca 2"},
            "fOrdemCompra"},
        Tela{"LegendasAlongadas",
             "mnuConsultaPrecos",
             {},
             "fConsultaPrecos",
             legendasLongas,
             {"btOk", "lDisponiveis"}}),
    [](const ::testing::TestParamInfo<Tela>& info) { return std::string(info.param.nome); });

} // namespace
