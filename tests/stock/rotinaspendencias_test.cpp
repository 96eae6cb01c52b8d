// The stock routines that change pendencies, on the fixture's item CH-1.
#include "db/common/errors.h"
#include "db/storedproc.h"
#include "stock/support/estoquefixture.h"

using kovrel::db::StoredProc;

namespace {

class RotinasPendencias : public EstoqueFixture {
protected:
    // FALTANTE/EMPENHO of a pendency of CH-1.
    QString pendencia(int doc, const char* tipo) {
        const QList<QVariantList> r = db.select(
            "select QTDADEFALTANTE, EMPENHO from PENDENCIA where CODIE = 'CH-1' and DOC = ? "
            "and TIPODOC = ?",
            {doc, QLatin1String(tipo)});
        if (r.isEmpty())
            return QStringLiteral("-");
        return QStringLiteral("%1/%2").arg(r[0][0].toDouble()).arg(r[0][1].toDouble());
    }
    void chama(const QString& nome,
               const std::initializer_list<std::pair<const char*, QVariant>>& valores) {
        StoredProc sp(&db.connection(), nome);
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(1);
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(1);
        sp.paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(10);
        sp.paramByName(QStringLiteral("XCODIE")).setAsString(QStringLiteral("CH-1"));
        for (const auto& [n, v] : valores)
            sp.paramByName(QLatin1String(n)).setValue(v);
        sp.execProc();
    }
};

TEST_F(RotinasPendencias, AlterarEmpenhoDevolveAoFaltante) {
    chama("E_ALTERA_EMPENHO_ITEM",
          {{"XDOC", 500}, {"XTIPODOC", "P"}, {"XNOVOEMPENHO", 4}, {"XDIFERENCA", 4}});
    EXPECT_EQ(pendencia(500, "P"), u"10/8");
    for (const double d : {-1.0, 8.5}) // below 0, above the commitment
        EXPECT_THROW(
            chama("E_ALTERA_EMPENHO_ITEM",
                  {{"XDOC", 500}, {"XTIPODOC", "P"}, {"XNOVOEMPENHO", 0}, {"XDIFERENCA", d}}),
            kovrel::db::DatabaseError);
    EXPECT_THROW(chama("E_ALTERA_EMPENHO_ITEM",
                       {{"XDOC", 999}, {"XTIPODOC", "P"}, {"XNOVOEMPENHO", 0}, {"XDIFERENCA", 0}}),
                 kovrel::db::DatabaseError);
    EXPECT_EQ(pendencia(500, "P"), u"10/8");
}

// The commitment the caller read (new + difference, the difference over
// the line's coefficient except for a production order of a produced
// item) must still be the stored one.
TEST_F(RotinasPendencias, AlterarEmpenhoLidoAntesDeOutraAlteracaoEhRecusado) {
    db.rows("PENDENCIA",
            {"CODEMPRESA", "CODFAMILIA", "CODIE", "DOC", "TIPODOC", "QTDADEFALTANTE", "EMPENHO"},
            {{1, 70, "CJ-1", 703, "OF", 0, 5}});
    struct {
        const char* codie;
        int familia, doc;
        const char* tipo;
        double novo, diferenca;
        bool aceita;
        const char* depois;
    } const cases[] = {
        {"CH-1", 10, 500, "P", 5, 2, true, "8/10"},     // read 6 (12 / 2)
        {"CH-1", 10, 500, "P", 4, 4, false, "8/10"},    // read 6, now 5 (10 / 2)
        {"CH-1", 10, 800, "OS", 1, 1.5, true, "1.5/1"}, // no sales line: coefficient 1
        {"CJ-1", 70, 703, "OF", 3, 2, true, "2/3"},     // read 5, no coefficient
        {"CJ-1", 70, 703, "OF", 4, 1, false, "2/3"},    // read 5, stored 3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.codie) + " " + std::to_string(c.doc) + " " +
                     std::to_string(c.novo));
        StoredProc sp(&db.connection(), QStringLiteral("E_ALTERA_EMPENHO_ITEM"));
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(1);
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(1);
        sp.paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(c.familia);
        sp.paramByName(QStringLiteral("XCODIE")).setAsString(QLatin1String(c.codie));
        sp.paramByName(QStringLiteral("XDOC")).setAsInteger(c.doc);
        sp.paramByName(QStringLiteral("XTIPODOC")).setAsString(QLatin1String(c.tipo));
        sp.paramByName(QStringLiteral("XNOVOEMPENHO")).setAsFloat(c.novo);
        sp.paramByName(QStringLiteral("XDIFERENCA")).setAsFloat(c.diferenca);
        if (c.aceita)
            EXPECT_NO_THROW(sp.execProc());
        else
            EXPECT_THROW(sp.execProc(), kovrel::db::DatabaseError);
        const QList<QVariantList> r =
            db.select("select QTDADEFALTANTE, EMPENHO from PENDENCIA where CODIE = ? and DOC = ?",
                      {QLatin1String(c.codie), c.doc});
        EXPECT_EQ(QStringLiteral("%1/%2").arg(r[0][0].toDouble()).arg(r[0][1].toDouble()),
                  QLatin1String(c.depois));
    }
}

// The difference comes as the list shows the origin (sales order 500:
// 12 stock units over coefficient 2, shown as 6) and moves in stock units.
TEST_F(RotinasPendencias, PassarEmpenhoParaOutraOrdem) {
    chama("E_ALTERA_EMPENHO_ITEMOF", {{"XDOC", 500},
                                      {"XTIPODOC", "P"},
                                      {"XDOCDESTINO", 700},
                                      {"XTIPODOCDESTINO", "OF"},
                                      {"XNOVOEMPENHO", 4.5},
                                      {"XDIFERENCA", 1.5}});
    EXPECT_EQ(pendencia(500, "P"), u"9/9");
    EXPECT_EQ(pendencia(700, "OF"), u"1/3");
    const struct {
        double novo, diferenca;
    } recusas[] = {
        {3.5, 1},   // 2 stock units: more than the destination still misses
        {5, 0.5},   // read 5.5, but 4.5 is stored: another session changed it
        {4.5, 0.5}, // ... and read 5 the same
    };
    for (const auto& r : recusas)
        EXPECT_THROW(chama("E_ALTERA_EMPENHO_ITEMOF", {{"XDOC", 500},
                                                       {"XTIPODOC", "P"},
                                                       {"XDOCDESTINO", 700},
                                                       {"XTIPODOCDESTINO", "OF"},
                                                       {"XNOVOEMPENHO", r.novo},
                                                       {"XDIFERENCA", r.diferenca}}),
                     kovrel::db::DatabaseError)
            << r.novo << " " << r.diferenca;
    EXPECT_EQ(pendencia(500, "P"), u"9/9");
    EXPECT_EQ(pendencia(700, "OF"), u"1/3");
}

// Every routine of the pendency actions takes its quantity as the list
// shows the document (stock over the sales line's coefficient, here 2)
// but the common commitment dialog's difference, which comes in stock
// units.
TEST_F(RotinasPendencias, QuantidadesDaListaViramUnidadesDeEstoque) {
    // A production order of CH-1 whose number has a sales line (coefficient
    // 4), as the list's join finds it; CH-1 counts as produced here.
    db.exec("update EMPRESAIE set TIPO = 'P' where CODIE = 'CH-1'");
    db.rows("ITEMPEDIDO",
            {"CODEMPRESA", "NUMPEDIDO", "CODFAMILIA", "CODIE", "UNIDADESAIDA", "COEFSAIDA"},
            {{1, 700, 10, "CH-1", "CX", 4}});
    db.exec("update PENDENCIA set EMPENHO = 8 where CODIE = 'CH-1' and DOC = 700");
    struct {
        const char* rotina;
        std::initializer_list<std::pair<const char*, QVariant>> valores;
        int doc;
        const char* tipo;
        const char* depois;
    } const cases[] = {
        // destines 1.5 as listed: 3 stock units of sales order 500's shortage
        {"E_DESTINA_MATERIAL_DISP_STQ",
         {{"XDOC", 500}, {"XTIPODOC", "P"}, {"XQTDADEDESTINAR", 1.5}},
         500,
         "P",
         "3/15"},
        // the common dialog: new 6 of 7.5 listed, 3 stock units released
        {"E_ALTERA_EMPENHO_ITEM",
         {{"XDOC", 500}, {"XTIPODOC", "P"}, {"XNOVOEMPENHO", 6}, {"XDIFERENCA", 3}},
         500,
         "P",
         "6/12"},
        // the production-order dialog: new 1 of 2 listed, 1 listed released
        {"E_ALTERA_EMPENHO_ITEM",
         {{"XDOC", 700}, {"XTIPODOC", "OF"}, {"XNOVOEMPENHO", 1}, {"XDIFERENCA", 1}},
         700,
         "OF",
         "8/4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotina);
        EXPECT_NO_THROW(chama(QLatin1String(c.rotina), c.valores));
        EXPECT_EQ(pendencia(c.doc, c.tipo), QLatin1String(c.depois));
    }
}

TEST_F(RotinasPendencias, ExcluirPendencia) {
    chama("E_EXCLUI_EMPENHOFALTANTE", {{"XDOC", 800}, {"XTIPODOC", "OS"}});
    EXPECT_EQ(pendencia(800, "OS"), u"-");
    EXPECT_EQ(db.count("PENDENCIA", "CODIE = 'CH-1'"), 3);
}

TEST_F(RotinasPendencias, DestinarMaterialDisponivel) {
    // A1 holds 100 available and enabled; 14.5 is committed: 85.5 free.
    chama("E_DESTINA_MATERIAL_DISP_STQ",
          {{"XDOC", 700}, {"XTIPODOC", "OF"}, {"XQTDADEDESTINAR", 3}});
    EXPECT_EQ(pendencia(700, "OF"), u"1/3");
    const struct {
        int doc;
        const char* tipo;
        double q;
    } recusas[] = {{700, "OF", 1.5}, {700, "OF", 0}, {500, "P", 7}};
    for (const auto& r : recusas)
        EXPECT_THROW(chama("E_DESTINA_MATERIAL_DISP_STQ",
                           {{"XDOC", r.doc}, {"XTIPODOC", r.tipo}, {"XQTDADEDESTINAR", r.q}}),
                     kovrel::db::DatabaseError)
            << r.doc << " " << r.q;
    // The free stock bounds it: commit 80 more elsewhere, leaving 2.5.
    db.exec("update PENDENCIA set EMPENHO = EMPENHO + 80 where DOC = 800 and CODIE = 'CH-1'");
    db.exec("update PENDENCIA set QTDADEFALTANTE = 6 where DOC = 500 and CODIE = 'CH-1'");
    EXPECT_THROW(chama("E_DESTINA_MATERIAL_DISP_STQ",
                       {{"XDOC", 500}, {"XTIPODOC", "P"}, {"XQTDADEDESTINAR", 3}}),
                 kovrel::db::DatabaseError);
    EXPECT_EQ(pendencia(500, "P"), u"6/12");
}

} // namespace
