#pragma once

#include "datamodules/modulos.h"
#include "services/uFENK.h"
#include "support/estadoerp.h"
#include "support/fixturedb.h"

#include <QAction>
#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// One company's stock around two items, dated from today (T):
//
// CH-1 (family 10, bought, minimum 25): 100 in A1 (available, enabled),
// 20 in A2 (available, not enabled), 7 in QUA (not available).
//   Pendencies: sales order 500 (P, date T-10, due T+5, project P.010,
//   line coefficient 2): shortage 6, commitment 12; work order 700 (OF,
//   T-20, due T+40): shortage 4; service order 800 (OS, T-5, due T-1):
//   commitment 2.5; sales order 501: nothing left (not listed).
//   Purchases: order 900 (Aços, 50, 20 received, due T-3), order 901 (all
//   received), order 902 (Ferragens, 15, due T+10).
//   Programming: 5 (M), 7 (P of order 500), 3 (typed), 100 (OF 700 whose
//   project does not exist) and 50 already attended.
//   Entries: two of document 1 at T-2 10:00 (10 and 4 at 5,00), one of
//   document 2 at T-30 (3 at 7,00), one at T-200 (outside the window).
//   Exits: two of document 3 at T-1 09:00 (2 and 1 at 5,00), one at T-60
//   (6 at 5,50), one at T+1 (outside).
// CJ-1 (family 70, produced): OF 700 programs 10, produced 2, scrap 1;
//   OF 701 complete; OF 702 cancelled; OF 703 programs 4 (due T+10).
//   Pendency: OS 800, shortage 3.
// Items of the list (ItensEstoque): AA-1, CH-1, CJ-1, ZZ-9.
class EstoqueFixture : public ::testing::Test {
protected:
    EstoqueFixture();
    // The same on a database file (another connection may open it).
    explicit EstoqueFixture(const QString& arquivo);
    ~EstoqueFixture() override;

    static QDateTime dia(int deslocamento, int hora = 0, int minuto = 0);
    // The level of the main form's menu entry of the screen.
    void nivel(int Nivel) { estado_->nivel(Nivel); }

    kovrel::testing::FixtureDb db;
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};

private:
    void preenche();

    std::optional<kovrel::testing::EstadoERP> estado_;
};
