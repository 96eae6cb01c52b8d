/*
 * Checks SQLPesquisa across its search types. For types 1 to 20, the built text must translate
 * through the Oracle adapter without throwing, with exactly the listed parameters in order, and
 * the "include inactive" menu may only add or remove a trailing status filter. Types outside that
 * range leave the text untouched. For type 7 (the sales-order case), the test checks which item
 * table is joined under each setting of the options.
 */
#include "db/oracle/adapter.h"
#include "principal.h"

#include <QAction>

namespace {

// The expected parameters are listed in the order and the upper-case form that the translator
// reports. filtroStatus is the status suffix, or null when the type has none.
struct Tipo {
    int tipo;
    QStringList parametros; // as the translated statement names them
    const char* filtroStatus;
};

const Tipo kTipos[] = {
    {1, {"XCODEMPRESA"}, " and (Pessoa_C.Status <> 'I' or Pessoa_C.Status is null) "},
    {2, {"XCODEMPRESA"}, " and (V_PJPF.Status <> 'I' or V_PJPF.Status is null) "},
    {3, {"XCODEMPRESA"}, " and (V_PJPF.Status <> 'I' or V_PJPF.Status is null) "},
    {4, {"XCODEMPRESA"}, " and (V_PJPF.Status <> 'I' or V_PJPF.Status is null) "},
    {5, {"XCODEMPRESA"}, " and (FamiliaIE.Status <> 'I' or FamiliaIE.Status is null) "},
    {6, {"XCODEMPRESA"}, " and IE.Status <> 'S' "},
    {7, {"XLIMINF", "XLIMSUP"}, nullptr},
    {8, {"XLIMINF", "XLIMSUP", "XCODEMPRESA"}, nullptr},
    {9, {}, " WHERE Status = 'A' "},
    {10, {"XCODEMPRESA"}, nullptr},
    {11, {}, " WHERE Status = 'A' or Status is null"},
    {12, {}, " WHERE Status = 'A' "},
    {13, {"XCODEMPRESA"}, " and Status = 'A' "},
    {14, {}, " WHERE Status = 'A' "},
    {15, {"XCODEMPRESA", "XLIMINF", "XLIMSUP"}, nullptr},
    {16, {"XLIMINF", "XLIMSUP"}, nullptr},
    {17, {"XCODEMPRESA"}, nullptr},
    {18, {"XLIMINF", "XLIMSUP"}, nullptr},
    {19, {}, " WHERE Status = 'A' "},
    {20, {"XLIMINF", "XLIMSUP", "XCODEMPRESA"}, nullptr},
};

class SQLPesquisaTipos : public PrincipalERP {
protected:
    // The seed text shows whether SQLPesquisa touched the string at all.
    QString sql(int tipo) {
        QString s = QStringLiteral("inalterado");
        principal.SQLPesquisa(s, tipo);
        return s;
    }
};

TEST_F(SQLPesquisaTipos, EveryTypeIsOneStatementWithItsParametersAndStatusFilter) {
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.tipo);
        // With inactive entries excluded, the filter is appended. For example, type 9 must end in
        // " WHERE Status = 'A' ", and with the option on it must yield exactly the text without
        // that suffix.
        principal.mnuIncluirInativos->setChecked(false);
        const QString comFiltro = sql(t.tipo);
        kovrel::db::oracle::Translation traduzida;
        ASSERT_NO_THROW(traduzida = kovrel::db::oracle::translate(comFiltro));
        EXPECT_EQ(traduzida.parameters, t.parametros);

        principal.mnuIncluirInativos->setChecked(true);
        const QString semFiltro = sql(t.tipo);
        if (t.filtroStatus) {
            EXPECT_TRUE(comFiltro.endsWith(QString::fromUtf8(t.filtroStatus)));
            EXPECT_EQ(semFiltro + QString::fromUtf8(t.filtroStatus), comFiltro);
        } else {
            EXPECT_EQ(semFiltro, comFiltro);
        }
    }
}

TEST_F(SQLPesquisaTipos, OtherTypesLeaveTheTextAlone) {
    // -1, 0 and 21 lie just outside the range 1 to 20.
    for (int tipo : {-1, 0, 21})
        EXPECT_EQ(sql(tipo), QStringLiteral("inalterado")) << tipo;
}

// For type 7, searching by item gives a DISTINCT statement over ItensDoPedido1, whatever the
// pending settings. Pending orders without by-item use ItensDoPedido2 only when
// PesquisaPedidoPendente is 1; with 0 the plain list is built.
TEST_F(SQLPesquisaTipos, SalesOrdersJoinTheItemTableTheOptionsChoose) {
    TConfigSistema config{};
    // SQLPesquisa reads PesquisaPedidoPendente through this global, which is reset at the end of
    // the test.
    ConfigSistema = &config;
    struct Caso {
        bool porItem, pendentes;
        int pesquisaPendente;
        const char* tabela; // null: the plain list
    };
    const Caso casos[] = {
        {false, false, 1, nullptr},        {true, false, 0, "ItensDoPedido1"},
        {true, true, 1, "ItensDoPedido1"}, {false, true, 1, "ItensDoPedido2"},
        {false, true, 0, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela ? c.tabela : "simples");
        principal.mnuPesquisaPorItem->setChecked(c.porItem);
        principal.mnuPedidosPendentes->setChecked(c.pendentes);
        config.PesquisaPedidoPendente = c.pesquisaPendente;
        const QString s = sql(7);
        EXPECT_EQ(s.startsWith(QLatin1String("SELECT DISTINCT ")), c.tabela != nullptr);
        EXPECT_EQ(s.contains(QLatin1String("ItensDoPedido1")),
                  c.tabela && QLatin1String(c.tabela) == QLatin1String("ItensDoPedido1"));
        EXPECT_EQ(s.contains(QLatin1String("ItensDoPedido2")),
                  c.tabela && QLatin1String(c.tabela) == QLatin1String("ItensDoPedido2"));
        EXPECT_NO_THROW(kovrel::db::oracle::translate(s));
    }
    ConfigSistema = nullptr;
}

} // namespace
