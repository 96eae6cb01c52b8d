#pragma once

#include "datamodules/modulos.h"
#include "services/uFENK.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

// The ERP-wide state as the main program sets it up: a small ERP
// database, the data modules on it ("vedezu" among the database names)
// and, when a test asks, a current company.
class EstadoERP : public ::testing::Test {
protected:
    EstadoERP() { CriaModulosDados(&db.connection()); }
    ~EstadoERP() override {
        LiberaModulosDados();
        EmpresaLogada = nullptr;
    }

    // Rows of TRADUTOR: PAI, OBJETO, IDIOMA, TEXTO, TRADUCAO.
    void traducoes(std::initializer_list<QVariantList> linhas) {
        db.rows(QStringLiteral("TRADUTOR"),
                {QStringLiteral("PAI"), QStringLiteral("OBJETO"), QStringLiteral("IDIOMA"),
                 QStringLiteral("TEXTO"), QStringLiteral("TRADUCAO")},
                linhas);
    }
    void configura(int codEmpresa, const QString& variavel, const QVariant& valor) {
        db.insert(QStringLiteral("CONFIGGERAL"), {{QStringLiteral("CODEMPRESA"), codEmpresa},
                                                  {QStringLiteral("VARIAVEL"), variavel},
                                                  {QStringLiteral("VALOR"), valor}});
    }
    void logaEmpresa(int codEmpresa) {
        empresa.CodEmpresa = codEmpresa;
        EmpresaLogada = &empresa;
    }

    kovrel::testing::FixtureDb db;
    TEmpresa empresa{};
};
