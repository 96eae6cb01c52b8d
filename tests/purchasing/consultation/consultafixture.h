#pragma once

#include "datamodules/modulos.h"
#include "services/uFENK.h"
#include "support/estadoerp.h"
#include "support/fixturedb.h"

#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// One company, user 1, three stock items and four suppliers:
//   501 "Aços" (aços@…): obligatory for CH-1 and AA-1, his code "AC-CH"
//     for CH-1 (unit "KG", coefficient 2);
//   502 "Ferragens": optional for CH-1;
//   503 "Ferragens" (same trade name), obligatory for AA-1;
//   504 "Inativa": obligatory for CH-1 but inactive;
//   505 "Sem Itens": registered as supplier, for no item.
// ZZ-9 has no supplier.
class ConsultaFixture : public ::testing::Test {
protected:
    ConsultaFixture();
    ~ConsultaFixture() override;

    // Adds an item to user 1's list.
    void item(int Familia, const QString& Codigo, double Qtdade);
    // The level of the main form's menu entry of the screen.
    void nivel(int Nivel) { estado_->nivel(Nivel); }

    kovrel::testing::FixtureDb db;
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};

private:
    std::optional<kovrel::testing::EstadoERP> estado_;
};
