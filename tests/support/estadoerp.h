#pragma once

// Header only: it needs the services and data modules, which only the
// programs of the module's areas link.

#include "datamodules/modulos.h"
#include "db/connection.h"
#include "services/uFENK.h"
#include "services/uLogErro.h"

#include <QAction>
#include <QTemporaryDir>

namespace kovrel::testing {

// The ERP-wide state a module screen reads, put in place on a test
// database as the host does: the data modules, company and user 1 as the
// logged ones, the configuration, the error log in a temporary folder and
// the main form with the screen's menu entry at level 2.
class EstadoERP {
public:
    EstadoERP(db::Connection& Conexao, const QString& Entrada, TEmpresa& Empresa, TUsuario& Usuario,
              TConfigSistema& Config) {
        DefinePastaLogErro(pastaLog_.path());
        CriaModulosDados(&Conexao);
        Empresa.CodEmpresa = 1;
        Usuario.CodUsuario = 1;
        EmpresaLogada = &Empresa;
        UsuarioLogado = &Usuario;
        ConfigSistema = &Config;
        principal_ = new TfFENK;
        fFENK = principal_;
        entrada_ = new QAction(principal_);
        entrada_->setObjectName(Entrada);
        nivel(2);
    }
    ~EstadoERP() {
        fFENK = nullptr;
        delete principal_;
        LiberaModulosDados();
        EmpresaLogada = nullptr;
        UsuarioLogado = nullptr;
        ConfigSistema = nullptr;
        DefinePastaLogErro({});
    }
    EstadoERP(const EstadoERP&) = delete;
    EstadoERP& operator=(const EstadoERP&) = delete;

    // The level of the screen's menu entry.
    void nivel(int Nivel) { entrada_->setProperty("Tag", Nivel); }

private:
    QTemporaryDir pastaLog_;
    TfFENK* principal_ = nullptr;
    QAction* entrada_ = nullptr;
};

} // namespace kovrel::testing
