// The reconciliation screen over the demo database, as the demo host
// opens it: the first stock item of company 1 and a walk over the next.
#include "datamodules/modulos.h"
#include "db/connection.h"
#include "db/query.h"
#include "erpdb/database.h"
#include "erpdb/demo.h"
#include "services/uFENK.h"
#include "services/uLogErro.h"
#include "stock/reconciliation/uConciliacao.h"
#include "ui/dbgrid.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QDate>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ConciliacaoDemo, PrimeirosItensDaDemonstracaoAbremSemErro) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("demo.db"));
    kovrel::erpdb::createDemoDatabase(arquivo, QDate::currentDate());
    const std::unique_ptr<kovrel::db::Connection> banco =
        kovrel::erpdb::openExistingDatabase(arquivo);
    DefinePastaLogErro(pasta.path());
    CriaModulosDados(banco.get());
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};
    empresa.CodEmpresa = 1;
    usuario.CodUsuario = 1;
    config.CasasDecimaisQtdade = 3;
    EmpresaLogada = &empresa;
    UsuarioLogado = &usuario;
    ConfigSistema = &config;
    auto principal = std::make_unique<TfFENK>();
    fFENK = principal.get();
    kovrel::ui::ScriptedDialogs dialogos;
    {
        bool comPendencias = false, comMovimentos = false;
        dialogos.answerModal([&](QDialog& f) {
            auto& tela = dynamic_cast<TfConciliacao&>(f);
            for (int i = 0; i < 20 && tela.sb_proximo->isEnabled(); ++i) {
                comPendencias |= tela.dbgFaltante->rowCount() > 0;
                comMovimentos |= tela.dbgEntradas->rowCount() > 0 && tela.dbgSaidas->rowCount() > 0;
                tela.sb_proximoClick();
            }
            return kovrel::ui::mrCancel;
        });
        AbreConciliacaoItemAtual();
        ASSERT_EQ(dialogos.shown().size(), 1); // the screen, and no error box
        EXPECT_EQ(dialogos.shown()[0].formName, u"fConciliacao");
        EXPECT_TRUE(comPendencias);
        EXPECT_TRUE(comMovimentos);
    }
    LiberaConciliacao();
    fFENK = nullptr;
    principal.reset();
    LiberaModulosDados();
    EmpresaLogada = nullptr;
    UsuarioLogado = nullptr;
    ConfigSistema = nullptr;
    DefinePastaLogErro({});
}

} // namespace
