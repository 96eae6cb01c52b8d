#pragma once

#include "host/hostobjects.h"
#include "support/estadoerp.h"
#include "support/fixturedb.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// Company 1 (SP), user 1, and its purchase requirements, dated from today
// (d(n) = today + n days):
//   stock (ORIGEM "ESTOQUE"), CODPROG:
//     1 CH-1  5  sales order 500 (project P.010, due d(10)), need d(-10), order date d(-1)
//     2 AA-1  7  sales order 501 (no project, due d(20)), need d(-40), released d(-5),
//                order date d(0)
//     3 CH-1  3  OF 700 (due d(15), assembly d(5)), need d(-5), released d(-20), attended by
//                OC 900, order date d(-30)
//     4 TI-1  2  technical assistance 800, need d(-3), order date d(5)
//     5 CH-1  4  minimum stock (generator -1), need d(-2)
//     6 AA-1  6  typed by user 1 (no kind), no need date
//     7 AA-1  9  typed by user 2, need d(-1)
//     8 CH-1  1  OF 702 (no project): never listed
//     9 CH-1  1  of company 2: never listed
//   services (ORIGEM "SERVICO", stage 7 "PINT"):
//     1 OF 700, need d(-4), released d(-1), order date d(1)
//     2 typed by user 1, need d(-6)
// Suppliers: 501 (PR) supplies CH-1 and AA-1; 502 (SP) supplies TI-1 and
// stage 7.
// For an order's save: project P.010 (10), the accounts centre C.212 (212,
// analytic, under C.2) and the payment condition 1 "À vista".
// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class ProgComprasFixture : public ::testing::Test {
protected:
    ProgComprasFixture() : ProgComprasFixture(QStringLiteral(":memory:")) {}
    // On a database file, for a second session to open it too.
    explicit ProgComprasFixture(const QString& Arquivo);
    ~ProgComprasFixture() override;

    static QDate d(int dias) { return QDate::currentDate().addDays(dias); }
    static QVariant dt(int dias) { return d(dias).startOfDay(); }

    // The ERP-wide state with the list's menu entry at `nivel`, the order,
    // consultation and request entries at 2.
    void estado(int nivel = 2);
    void nivel(const QString& entrada, int nivel);
    // The first column of the first row of a native statement; null when
    // there is none.
    QVariant valor(const QString& sql);

    kovrel::testing::FixtureDb db;
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};

private:
    std::optional<kovrel::testing::EstadoERP> estado_;
};
