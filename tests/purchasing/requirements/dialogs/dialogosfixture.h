#pragma once

#include "services/uFENK.h"
#include "support/estadoerp.h"
#include "support/fixturedb.h"
#include "ui/scripteddialogs.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

// Company 1, user 1; family 10 "CH" (Chapas) with CH-1 and CH-2, family 20
// "TI" (Tintas) with TI-1; supplier 501 "Aços" delivers CH-1 in 12 days,
// 502 "Ferragens" in 5 (lead times), CH-2 has no lead time. External
// stages PINT (code 1) and SOLD (2), internal MONT (3).
//
// Requirements: item row 7 (CH-1, 30, released, order date 10/03/2024,
// sales order 5001) and service row 4 (PINT, 8).
class DialogosFixture : public ::testing::Test {
protected:
    DialogosFixture();
    ~DialogosFixture() override;

    // Texts of the message boxes shown so far, and their captions.
    QStringList mensagens() const;
    QStringList titulos() const;
    // Quantities of the item rows of CH-1 (or of the service rows of
    // stage 1), in code order.
    QList<double> quantidades(bool Servico = false);

    kovrel::testing::FixtureDb db;
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};
    kovrel::ui::ScriptedDialogs dialogos;

private:
    std::optional<kovrel::testing::EstadoERP> estado_;
};
