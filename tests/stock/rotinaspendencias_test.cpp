// The stock routines that change pendencies, on the fixture's item CH-1.
#include "db/errors.h"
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
               std::initializer_list<std::pair<const char*, QVariant>> valores) {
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

TEST_F(RotinasPendencias, PassarEmpenhoParaOutraOrdem) {
    chama("E_ALTERA_EMPENHO_ITEMOF", {{"XDOC", 500},
                                      {"XTIPODOC", "P"},
                                      {"XDOCDESTINO", 700},
                                      {"XTIPODOCDESTINO", "OF"},
                                      {"XDIFERENCA", 3}});
    EXPECT_EQ(pendencia(500, "P"), u"9/9");
    EXPECT_EQ(pendencia(700, "OF"), u"1/3");
    // More than the destination still misses.
    EXPECT_THROW(chama("E_ALTERA_EMPENHO_ITEMOF", {{"XDOC", 500},
                                                   {"XTIPODOC", "P"},
                                                   {"XDOCDESTINO", 700},
                                                   {"XTIPODOCDESTINO", "OF"},
                                                   {"XDIFERENCA", 2}}),
                 kovrel::db::DatabaseError);
    EXPECT_EQ(pendencia(700, "OF"), u"1/3");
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
