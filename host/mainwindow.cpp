#include "mainwindow.h"

#include "db/query.h"
#include "host/hosttext.h"
#include "host/moduleoperations.h"
#include "loadedmodule.h"
#include "session.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/slotguard.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

using kovrel::host::ModuleOperations;

namespace {

// The export, called as the ERP's menu calls it; every other screen is a
// module operation of that name.
const QString kRelatorioGerencial = QStringLiteral("ImprimeRelatorio");

struct MenuEntry {
    const char* menu;
    const char* itemMenu; // the ERP's menu item name: the action's name and permission key
    const char* caption;
    QString screen;
};

// One line per screen of the module that the main program opens.
const MenuEntry kEntries[] = {
    {"&Relatórios", "mnuRelatorioGerencial", "Relatório Gerencial", kRelatorioGerencial},
    {"&Consultas", "mnuAssistenteConsulta", "Assistente de Consultas",
     QStringLiteral("AssistenteConsulta")},
    {"&Estoque", "mnuConciliacaoEstoque", "Conciliação de Item de Estoque",
     QStringLiteral("ConciliacaoEstoque")},
    {"&Cadastros", "mnuCentroCustos", "Centro de Custos", QStringLiteral("CadastroCentroCustos")},
    {"&Estoque", "mnuTransferenciaInterna", "Transferência entre Locais de Armazenamento",
     QStringLiteral("TransferenciaLocaisArmazenamento")},
    {"C&ompras", "mnuConsultaPrecos", "Consulta de Preços", QStringLiteral("ConsultaPrecos")},
    {"C&ompras", "mnuOrdemCompra", "Ordem de Compra", QStringLiteral("OrdemCompra")},
    {"C&ompras", "mnuProgramacaoCompras", "Programação de Compras",
     QStringLiteral("TfProgCompras")},
};

// Entries of the ERP's main form that open no screen of the module but
// whose levels its screens read.
const char* const kPermissionEntries[] = {"mnuSolicitacaoCompras"};

} // namespace

MainWindow::MainWindow(kovrel::db::Connection& connection, HostSession& session,
                       LoadedModule& module)
    : connection_(connection), session_(session), module_(module) {
    kovrel::host::ErpWideState state;
    state.connection = &connection;
    state.empresa = session.empresa();
    state.usuario = session.usuario();
    state.config = session.config();
    state.filtroAtivo = session.filtroAtivo();
    form_ = ModuleOperations::instance().setUpState(state);

    try {
        form_->setWindowTitle(QStringLiteral("FENKWin - %1 - %2")
                                  .arg(kovrel::host::readHostText(session.empresa()->RazaoSocial),
                                       kovrel::host::readHostText(session.usuario()->UserName)));
        auto* bar = new QMenuBar(form_);
        form_->layout()->setMenuBar(bar);
        QMap<QString, QMenu*> menus;
        for (const MenuEntry& e : kEntries) {
            const QString title = QString::fromUtf8(e.menu);
            QMenu*& menu = menus[title];
            if (!menu)
                menu = bar->addMenu(title);
            QAction* action = menu->addAction(QString::fromUtf8(e.caption));
            action->setObjectName(QLatin1String(e.itemMenu));
            const int level = session.nivelPermissao(action->objectName());
            action->setProperty("Tag", level);
            // Level 0: the user has no access to the screen.
            action->setEnabled(level > 0);
            QObject::connect(
                action, &QAction::triggered, form_,
                kovrel::ui::guarded(form_, [this, screen = e.screen] { open(screen); }));
        }

        for (const char* name : kPermissionEntries) {
            if (form_->findChild<QAction*>(QLatin1String(name)))
                continue;
            auto* entry = new QAction(form_);
            entry->setObjectName(QLatin1String(name));
            entry->setProperty("Tag", session.nivelPermissao(entry->objectName()));
        }

        // The demo list: the customers, in the main form's search grid.
        list_ = form_->findChild<kovrel::ui::TDBGrid3D*>(QStringLiteral("dbgPesquisa"));
        if (list_) {
            listQuery_ = std::make_unique<kovrel::db::Query>(&connection);
            listQuery_->setDialect(kovrel::db::SqlDialect::Sqlite);
            listQuery_->setName(QStringLiteral("CLIENTE"));
            listQuery_->setSql(QStringLiteral("select * from CLIENTE order by CODCLIENTE"));
            listQuery_->open();
            list_->setDataset(listQuery_.get());
            list_->addFieldColumns();
            // Money as a Brazilian reads it: thousands separated.
            for (int i = 0; i < list_->columnCount(); ++i) {
                kovrel::ui::GridColumn c = list_->column(i);
                if (c.fieldName.compare(QLatin1String("LIMITECREDITO"), Qt::CaseInsensitive))
                    continue;
                c.displayFormat = QStringLiteral("#,##0.00");
                list_->setColumn(i, c);
            }
            // A list to look at: what is typed into a query's cells is
            // stored nowhere.
            list_->setReadOnly(true);
        }
        form_->resize(900, 600);
    } catch (...) {
        ModuleOperations::instance().releaseState();
        throw;
    }
}

MainWindow::~MainWindow() {
    // The form and its grid go first; the list's query after them.
    ModuleOperations::instance().releaseState();
}

QAction* MainWindow::entry(const QString& itemMenu) const {
    return form_->findChild<QAction*>(itemMenu);
}

void MainWindow::open(const QString& screen) {
    if (screen == kRelatorioGerencial) {
        module_.imprimeRelatorio(connection_, session_.empresa(), session_.usuario());
        return;
    }
    // The ERP creates some screens by their class name, as registered by
    // the module; the others are module operations.
    auto& classes = kovrel::ui::Application::instance().classes();
    if (classes.isRegistered(screen)) {
        if (QWidget* form = kovrel::ui::Application::instance().forms().find(QStringLiteral("f") +
                                                                             screen.mid(2))) {
            form->raise();
            form->activateWindow();
            return;
        }
        classes.create(screen)->show();
        return;
    }
    ModuleOperations::instance().openScreen(screen, list_);
}
