// The reconciliation screen over the demo database, as the demo host
// opens it: the first stock item of company 1 and a walk over the next.
#include "datamodules/dmDados.h"
#include "datamodules/modulos.h"
#include "db/connection.h"
#include "db/query.h"
#include "erpdb/database.h"
#include "erpdb/demo.h"
#include "services/uFENK.h"
#include "services/uLogErro.h"
#include "stock/reconciliation/uConciliacao.h"
#include "stock/support/somalista.h"
#include "support/userinput.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The demo database and the ERP-wide state the demo host sets.
class ConciliacaoDemo : public ::testing::Test {
protected:
    // Creates a demo database in a temporary folder, dated today, and opens it. It then creates
    // the data modules on it and sets the logged company, user and configuration globals, plus the
    // main form the screen is opened from.
    ConciliacaoDemo() {
        const QString arquivo = pasta.filePath(QStringLiteral("demo.db"));
        kovrel::erpdb::createDemoDatabase(arquivo, QDate::currentDate());
        banco = kovrel::erpdb::openExistingDatabase(arquivo);
        DefinePastaLogErro(pasta.path());
        CriaModulosDados(banco.get());
        empresa.CodEmpresa = 1;
        usuario.CodUsuario = 1;
        // Quantities use three decimals here. The 1e-3 tolerances below match this.
        config.CasasDecimaisQtdade = 3;
        EmpresaLogada = &empresa;
        UsuarioLogado = &usuario;
        ConfigSistema = &config;
        principal = std::make_unique<TfFENK>();
        fFENK = principal.get();
    }
    // Teardown runs in reverse order. The screen is freed before the main form and the data
    // modules, and the globals are cleared last.
    ~ConciliacaoDemo() override {
        LiberaConciliacao();
        fFENK = nullptr;
        principal.reset();
        LiberaModulosDados();
        EmpresaLogada = nullptr;
        UsuarioLogado = nullptr;
        ConfigSistema = nullptr;
        DefinePastaLogErro({});
    }

    QTemporaryDir pasta;
    std::unique_ptr<kovrel::db::Connection> banco;
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};
    std::unique_ptr<TfFENK> principal;
};

// AbreConciliacaoItemAtual opens the screen modally, and the modal answer walks up to 20 items
// from there. At least one item must have pendencies, and one must have both entries and exits.
TEST_F(ConciliacaoDemo, PrimeirosItensDaDemonstracaoAbremSemErro) {
    kovrel::ui::ScriptedDialogs dialogos;
    bool comPendencias = false, comMovimentos = false;
    dialogos.answerModal([&](QDialog& f) {
        auto& tela = dynamic_cast<TfConciliacao&>(f);
        // The walk stops at 20 items or when "next" disables, whichever comes first.
        for (int i = 0; i < 20 && tela.sb_proximo->isEnabled(); ++i) {
            comPendencias |= tela.dbgFaltante->rowCount() > 0;
            comMovimentos |= tela.dbgEntradas->rowCount() > 0 && tela.dbgSaidas->rowCount() > 0;
            tela.sb_proximoClick();
        }
        return kovrel::ui::mrCancel;
    });
    AbreConciliacaoItemAtual();
    // Exactly one dialog, the screen itself: any error box raised while walking would add a
    // second.
    ASSERT_EQ(dialogos.shown().size(), 1); // the screen, and no error box
    EXPECT_EQ(dialogos.shown()[0].formName, u"fConciliacao");
    EXPECT_TRUE(comPendencias);
    EXPECT_TRUE(comMovimentos);
}

// Every item of the demo, walked with "next": nothing available below
// zero, and each box what its list adds up to (the pendencies' list shows
// the sales line's unit: times its coefficient it is in stock units).
TEST_F(ConciliacaoDemo, CadaItemTemValoresPlausiveis) {
    int itens = 0, negativos = 0, emCentos = 0;
    kovrel::testing::ModalScript roteiro;
    roteiro.on([&](QWidget& janela) {
        auto& tela = static_cast<TfConciliacao&>(janela);
        // The item whose "next" is disabled is checked before the loop ends, so the last item is
        // covered too.
        for (bool fim = false; !fim;) {
            ++itens;
            const QString item = tela.lCodIE->text();
            SCOPED_TRACE(item.toStdString());
            negativos += tela.eDisponivel->value() < 0;
            // Pendency rows are in the sales line's unit. Each one is scaled by COEFSAIDA before
            // summing into the stock-unit commitment box.
            EXPECT_NEAR(tela.eEmpenho->value(),
                        SomaLista(*tela.dbgFaltante,
                                  [&](const auto& q) {
                                      return Campo(q, "EMPENHO") * Campo(q, "COEFSAIDA");
                                  }),
                        1e-3);
            EXPECT_NEAR(tela.eFaltante->value(),
                        SomaLista(*tela.dbgFaltante,
                                  [&](const auto& q) {
                                      return Campo(q, "QTDADEFALTANTE") * Campo(q, "COEFSAIDA");
                                  }),
                        1e-3);
            // Bought items are checked against the purchases list, and made items against
            // production's remaining quantity.
            if (tela.Comprado() == 1)
                EXPECT_NEAR(tela.eCompras->value(),
                            SomaLista(*tela.dbgCompras,
                                      [&](const auto& q) { return Campo(q, "QTDADECOMPRAS"); }),
                            1e-3);
            else
                EXPECT_NEAR(tela.eProducao->value(),
                            SomaLista(*tela.dbgProducao,
                                      [&](const auto& q) {
                                          return Campo(q, "QTDADEPROG") - Campo(q, "QTDADEPROD") -
                                                 Campo(q, "QTDADEREFUGO");
                                      }),
                            1e-3);
            // A sales line in hundreds commits half of it, in hundreds.
            kovrel::db::Dataset& pendencias = *tela.dbgFaltante->dataset();
            // For every pendency in CT, the sales line is found by item and by the row's DOC as
            // the order number. Its commitment must be half that line's quantity: a 10 CT line
            // commits 5.
            for (pendencias.first(); !pendencias.eof(); pendencias.next()) {
                if (pendencias.fieldByName(QStringLiteral("UNIDADESAIDA"))->asString() != u"CT")
                    continue;
                ++emCentos;
                kovrel::db::Query linha(banco.get());
                linha.setSql(QStringLiteral(
                    "select QTDADE from ITEMPEDIDO where CODEMPRESA = 1 and CODIE = :i and "
                    "NUMPEDIDO = :d"));
                linha.paramByName(QStringLiteral("i")).setAsString(item);
                linha.paramByName(QStringLiteral("d"))
                    .setAsInteger(pendencias.fieldByName(QStringLiteral("DOC"))->asInteger());
                linha.open();
                EXPECT_DOUBLE_EQ(Campo(pendencias, "EMPENHO"), linha.field(0)->asFloat() / 2);
            }
            fim = !tela.sb_proximo->isEnabled();
            if (!fim)
                kovrel::testing::click(*tela.sb_proximo);
        }
        // Closing the screen by button ends the modal run that AbreConciliacaoItemAtual is waiting
        // on.
        kovrel::testing::click(*tela.sb_fechar);
    });
    AbreConciliacaoItemAtual();
    // More than 300 items walked, more than five CT lines checked, no negative availability, and
    // no message boxes or unexpected windows.
    EXPECT_GT(itens, 300);
    EXPECT_GT(emCentos, 5);
    EXPECT_EQ(negativos, 0);
    EXPECT_TRUE(roteiro.messages().isEmpty());
    EXPECT_TRUE(roteiro.unexpected().isEmpty()) << roteiro.unexpected().join(u',').toStdString();
}

} // namespace
