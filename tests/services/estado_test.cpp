/*
 * Checks shared ERP state: GUID text from the utility object, how long a base form holds its
 * utility object, the fifteen data module globals of the EstadoERP fixture, loading and unloading
 * the services units through a unit registry, and the dialog-button rows in the demo translation
 * data. The ModulosDeDados fixture provides the modules and the database connection they share.
 * LiberaModulosDados frees the modules, clears every module global and removes the connection by
 * name, so tests that use the modules must not call it first.
 */
#include "ambienteerp.h"
#include "db/connection.h"
#include "db/storedproc.h"
#include "erpdb/demo.h"
#include "services/carga.h"
#include "services/uImportadorScript.h"
#include "services/uRuloUtil.h"
#include "ui/unitregistry.h"

#include <QRegularExpression>

namespace {

// The pattern allows only upper-case hex digits in groups of 8-4-4-4-12 inside braces, so the
// length is 32 digits plus 4 hyphens plus 2 braces, 38 in all.
TEST(NovoGUID, GivesANewRegistryFormIdentifierEachTime) {
    TRuloUtil util;
    const QString a = util.NovoGUID();
    const QString b = util.NovoGUID();
    const QRegularExpression formato(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(formato.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(formato.match(b).hasMatch()) << b.toStdString();
    EXPECT_EQ(a.size(), 38);
    EXPECT_NE(a, b);
}

TEST(TFormBase, CarriesItsUtilityObjectUntilItCloses) {
    struct Caso {
        const char* nome;
        std::function<void(TFormBase&)> fecha;
    };
    const Caso casos[] = {
        {"resultadoModal", [](TFormBase& f) { f.setModalResult(kovrel::ui::mrOk); }},
        {"close", [](TFormBase& f) { f.close(); }},
    };
    // Each case builds its own form, so the modal-result path and the close path are checked
    // separately; either one must clear the utility object that showing the form created.
    for (const Caso& c : casos) {
        TFormBase form(QStringLiteral("fBase"));
        form.show();
        ASSERT_NE(form.Util(), nullptr) << c.nome;
        EXPECT_FALSE(form.Util()->NovoGUID().isEmpty()) << c.nome;
        c.fecha(form);
        EXPECT_EQ(form.Util(), nullptr) << c.nome;
    }
}

class ModulosDeDados : public EstadoERP {};

// The names are looked up as "VEDEZU", "veDEZU" and "vedezu", so connection and component lookups
// ignore case.
TEST_F(ModulosDeDados, TheConnectionIsTheDatabaseNamedVedezuWhileTheModulesLive) {
    EXPECT_EQ(kovrel::db::findConnection(QStringLiteral("VEDEZU")), &db.connection());
    EXPECT_EQ(dmDados->FindComponent<kovrel::db::Database>(QStringLiteral("veDEZU")),
              dmDados->veDEZU);
    // After freeing, the connection can no longer be found by name and every module global in the
    // list below reads null.
    LiberaModulosDados();
    EXPECT_EQ(kovrel::db::findConnection(QStringLiteral("vedezu")), nullptr);
    for (DataModule* m : std::initializer_list<DataModule*>{
             dmDados, dmGeral, dmGeralSQL, dmCadastro, dmCadastroSQL, dmVenda, dmVendaSQL,
             dmDataSource, dmEstoque, dmEstoqueSQL, dmLotes, dmCompra, dmCompraSQL,
             dmGerenteRateioCC, dmFinanceiro})
        EXPECT_EQ(m, nullptr);
}

// Each module is checked for its own name and for sharing the fixture's single connection.
TEST_F(ModulosDeDados, EachIsReachedThroughItsGlobalAndItsComponentsByNameOrPlace) {
    const std::pair<DataModule*, const char*> modulos[] = {
        {dmDados, "dmDados"},
        {dmGeral, "dmGeral"},
        {dmGeralSQL, "dmGeralSQL"},
        {dmCadastro, "dmCadastro"},
        {dmCadastroSQL, "dmCadastroSQL"},
        {dmVenda, "dmVenda"},
        {dmVendaSQL, "dmVendaSQL"},
        {dmDataSource, "dmDataSource"},
        {dmEstoque, "dmEstoque"},
        {dmEstoqueSQL, "dmEstoqueSQL"},
        {dmLotes, "dmLotes"},
        {dmCompra, "dmCompra"},
        {dmCompraSQL, "dmCompraSQL"},
        {dmGerenteRateioCC, "dmGerenteRateioCC"},
        {dmFinanceiro, "dmFinanceiro"},
    };
    for (const auto& [modulo, nome] : modulos) {
        ASSERT_NE(modulo, nullptr) << nome;
        EXPECT_EQ(modulo->Name(), QLatin1String(nome));
        EXPECT_EQ(modulo->Conexao(), &db.connection()) << nome;
    }

    // The component is found by a lower-case name but reports "REGISTRA_LOG", so index lookup
    // ignores case while the stored name keeps its own.
    const int i = dmGeral->IndexOfComponent(QStringLiteral("registra_log"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(dmGeral->ComponentName(i), QStringLiteral("REGISTRA_LOG"));
    EXPECT_EQ(dmGeral->ComponentDataset(i), dmGeral->REGISTRA_LOG);
    EXPECT_EQ(dmGeral->FindComponent<kovrel::db::StoredProc>(QStringLiteral("Registra_Log")),
              dmGeral->REGISTRA_LOG);
    EXPECT_EQ(dmGeral->FindComponent<kovrel::db::Dataset>(QStringLiteral("REGISTRA_LOG")),
              dmGeral->REGISTRA_LOG);
    // FindComponent also matches on type: the stored procedure is found as StoredProc and as
    // Dataset but not as Database, and a missing name gives index -1.
    EXPECT_EQ(dmGeral->FindComponent<kovrel::db::Database>(QStringLiteral("REGISTRA_LOG")),
              nullptr);
    EXPECT_EQ(dmGeral->IndexOfComponent(QStringLiteral("qNaoExiste")), -1);
    // veDEZU is a Database, not a dataset, so its slot gives a null dataset.
    EXPECT_EQ(dmDados->ComponentDataset(dmDados->IndexOfComponent(QStringLiteral("veDEZU"))),
              nullptr);
}

// Registering the units creates nothing: RuloUtil stays null until startUp, and shutDown frees
// both globals and clears them.
TEST(Carga, TheServicesUnitsMakeTheirObjectsAtLoadAndFreeThemAtUnload) {
    kovrel::ui::UnitRegistry unidades;
    RegistraUnidadesServicos(unidades);
    EXPECT_EQ(RuloUtil, nullptr);
    unidades.startUp();
    ASSERT_NE(RuloUtil, nullptr);
    ASSERT_NE(ImportadorScript, nullptr);
    const auto* propriedades = ImportadorScript->Propriedades(QStringLiteral("TNumEdit"));
    ASSERT_NE(propriedades, nullptr);
    QStringList nomes;
    for (const auto& p : *propriedades)
        nomes << p.Nome;
    // The list is compared as a whole, so the order and the upper-case spelling of the property
    // names both count.
    EXPECT_EQ(nomes, QStringList({"VALUE", "ENABLED", "TEXT", "READONLY", "MAXVALUE", "MINVALUE"}));
    EXPECT_EQ(ImportadorScript->Conjuntos().size(), 6);

    unidades.shutDown();
    EXPECT_EQ(RuloUtil, nullptr);
    EXPECT_EQ(ImportadorScript, nullptr);
}

// Counts the PT-BR rows of form fFENK whose OBJETO lies between '9991' and '9994' and whose text
// equals its translation; the demo data must supply all four.
TEST_F(ModulosDeDados, TheDemoDatabaseCarriesTheDialogButtonTexts) {
    kovrel::erpdb::loadDemoData(db.connection());
    EXPECT_EQ(db.count(QStringLiteral("TRADUTOR"),
                       QStringLiteral("PAI = 'fFENK' and OBJETO between '9991' and '9994' and "
                                      "IDIOMA = 'PT-BR' and TEXTO = TRADUCAO")),
              4);
}

} // namespace
