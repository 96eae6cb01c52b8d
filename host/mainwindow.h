#pragma once

#include "personalizacaogrid.h"
#include "pesquisapessoa.h"

#include <QString>
#include <memory>

class QAction;
class QWidget;
class HostSession;
class LoadedModule;

namespace kovrel::db {
class Connection;
class Query;
} // namespace kovrel::db
namespace kovrel::ui {
class TDBGrid3D;
}

// The ERP's main form as the host plays it. Making it puts the ERP-wide
// state in place through the module (the company, user and configuration
// of the session, the data modules on the host's connection, the main
// form fFENK, which the module makes), then puts the host's menus on that
// form, each entry carrying the user's permission level for it in its
// "Tag" property, and the demo list (the customers) into its grid, and
// offers the module its person search and its answer for the grid
// personalisation dialog while it lives. The
// state is released when the window object goes, before the module may.
class MainWindow {
public:
    MainWindow(kovrel::db::Connection& connection, HostSession& session, LoadedModule& module);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    QWidget* form() const { return form_; }
    // The menu entry of that ERP menu item name, or null.
    QAction* entry(const QString& itemMenu) const;
    // The demo list handed to the "Assistente de Consultas" entry.
    kovrel::ui::TDBGrid3D* list() const { return list_; }

private:
    void open(const QString& screen);

    kovrel::db::Connection& connection_;
    HostSession& session_;
    LoadedModule& module_;
    HostPesquisaPessoa pesquisaPessoa_;
    HostPersonalizacaoGrid personalizacaoGrid_;
    std::unique_ptr<kovrel::db::Query> listQuery_;
    QWidget* form_ = nullptr;
    kovrel::ui::TDBGrid3D* list_ = nullptr;
};
