// The price consultation's routines on a small registry.
#include "consultafixture.h"

#include "db/storedproc.h"

using kovrel::db::StoredProc;

namespace {

// Adds helpers that run the consultation's stored procedures as user 1 on family 10, which the
// tests below then check through the fixture's database.
class Rotinas : public ConsultaFixture {
protected:
    // Sets every input of C_SALVA_ITEMCOTAR, runs it and returns its XRESULTADO. The tests expect
    // 1 when the item was stored and 0 when XNOVO "S" meets an item the user already lists.
    int salva(const char* Novo, const char* Codigo, double Qtdade) {
        StoredProc sp(&db.connection(), "C_SALVA_ITEMCOTAR");
        sp.paramByName("XNOVO").setAsString(Novo);
        sp.paramByName("XQTDADE").setAsFloat(Qtdade);
        sp.paramByName("XCODIE").setAsString(Codigo);
        sp.paramByName("XCODFAMILIA").setAsInteger(10);
        sp.paramByName("XCODUSUARIO").setAsInteger(1);
        sp.execProc();
        return static_cast<int>(sp.paramByName("XRESULTADO").asInteger());
    }
    // Filters on user 1, so a row another user holds for the same code never answers.
    QVariant quantidade(const char* Codigo) {
        return db.scalar("select QTDADE from TEMP_ITENSCOTAR where CODUSUARIO = 1 and CODIE = ?",
                         {Codigo});
    }
};

// Trace: a first "S" stores 5 and returns 1. A second "S" returns 0 and keeps 5. An "N" returns 1
// and overwrites the quantity with 7.5. User 2's AA-1 row does not stop user 1 from adding AA-1,
// so the table ends with 3 rows.
TEST_F(Rotinas, SalvaItemRecusaRepetidoEAlteraQuantidade) {
    EXPECT_EQ(salva("S", "CH-1", 5), 1);
    EXPECT_EQ(salva("S", "CH-1", 9), 0); // already listed: unchanged
    EXPECT_EQ(quantidade("CH-1").toDouble(), 5.0);
    EXPECT_EQ(salva("N", "CH-1", 7.5), 1);
    EXPECT_EQ(quantidade("CH-1").toDouble(), 7.5);
    // Another user may list the same item.
    db.insert("TEMP_ITENSCOTAR", {{"CODUSUARIO", 2}, {"CODFAMILIA", 10}, {"CODIE", "AA-1"}});
    EXPECT_EQ(salva("S", "AA-1", 1), 1);
    EXPECT_EQ(db.count("TEMP_ITENSCOTAR"), 3);
}

TEST_F(Rotinas, ApagaItemEObservacaoSoDoUsuario) {
    item(10, "CH-1", 1);
    item(10, "AA-1", 1);
    db.insert("TEMP_ITENSCOTAR", {{"CODUSUARIO", 2}, {"CODFAMILIA", 10}, {"CODIE", "CH-1"}});
    // Deletes only the row matching user, family and code: user 1 keeps AA-1, and user 2 keeps its
    // own CH-1.
    StoredProc apaga(&db.connection(), "C_APAGA_ITEMCOTAR");
    apaga.paramByName("XCODUSUARIO").setAsInteger(1);
    apaga.paramByName("XCODFAMILIA").setAsInteger(10);
    apaga.paramByName("XCODIE").setAsString("CH-1");
    apaga.execProc();
    EXPECT_EQ(db.count("TEMP_ITENSCOTAR", "CODUSUARIO = 1"), 1);
    EXPECT_EQ(db.count("TEMP_ITENSCOTAR", "CODUSUARIO = 2"), 1);

    // One procedure object is run twice for user 1. The single OBS read back must be the second
    // text, so a save replaces that user's observation rather than adding one.
    StoredProc obs(&db.connection(), "C_SALVA_OBSCONSULTAPRECO");
    for (const char* texto : {"{\\rtf1 primeira}", "{\\rtf1 segunda}"}) {
        obs.paramByName("XOBS").setAsMemo(texto);
        obs.paramByName("XCODUSUARIO").setAsInteger(1);
        obs.execProc();
    }
    EXPECT_EQ(db.scalar("select OBS from TEMP_OBSCONSULTAPRECO where CODUSUARIO = 1").toString(),
              "{\\rtf1 segunda}");
    StoredProc apagaObs(&db.connection(), "C_APAGA_OBSCONSULTAPRECO");
    apagaObs.paramByName("XCODUSUARIO").setAsInteger(1);
    // After the delete the whole table is counted, so user 1's row must have been the only one.
    apagaObs.execProc();
    EXPECT_EQ(db.count("TEMP_OBSCONSULTAPRECO"), 0);
}

TEST_F(Rotinas, InformacaoDoFornecedorPorItem) {
    struct Caso {
        int pessoa;
        const char* codigo;
        const char* origem;
        int resultado;
        const char* codItemFornecedor;
        const char* unidade;
        double coeficiente;
    };
    // The first case has the supplier's own code, unit and coefficient registered. The third
    // expects a blank result from supplier 502 for AA-1. The last asks for CH-1 with origin
    // SERVICO and expects result 0 with empty outputs.
    const Caso casos[] = {
        {501, "CH-1", "ITEM", 1, "AC-CH", "KG", 2.0},
        {501, "AA-1", "ITEM", 1, "AA-1", "PC", 1.0}, // unset: ours, stock unit, 1
        {502, "AA-1", "ITEM", 0, "", "", 0.0},       // not registered for it
        {501, "CH-1", "SERVICO", 0, "", "", 0.0},
    };
    StoredProc sp(&db.connection(), "C_BUSCA_INFO_FORNECEDORIE");
    // The same procedure object serves every case. All inputs are set again on each pass, so the
    // outputs read after execProc belong to that case only.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pessoa);
        SCOPED_TRACE(c.codigo);
        sp.paramByName("XCODEMPRESA").setAsInteger(1);
        sp.paramByName("XCODPESSOA").setAsInteger(c.pessoa);
        sp.paramByName("XCODFAMILIA").setAsInteger(10);
        sp.paramByName("XCODIE").setAsString(c.codigo);
        sp.paramByName("XORIGEM").setAsString(c.origem);
        sp.execProc();
        EXPECT_EQ(sp.paramByName("XRESULTADO").asInteger(), c.resultado);
        EXPECT_EQ(sp.paramByName("XCODITEMFORNECEDOR").asString(), c.codItemFornecedor);
        EXPECT_EQ(sp.paramByName("XUNIDADEENTRADA").asString(), c.unidade);
        EXPECT_DOUBLE_EQ(sp.paramByName("XCOEFENTRADA").asFloat(), c.coeficiente);
    }
}

// Two ZZ-9 rows are set up, one for user 1 and one for user 2. Only user 1's row must be removed
// before the insert, so the ordered select shows user 1's new CH-1 line first. User 2's row
// follows, untouched, with null columns.
TEST_F(Rotinas, FolhaDoFornecedorEsvaziaEInsere) {
    db.insert("TEMP_ITENSCOTARFORNEC", {{"CODUSUARIO", 1}, {"CODFAMILIA", 10}, {"CODIE", "ZZ-9"}});
    db.insert("TEMP_ITENSCOTARFORNEC", {{"CODUSUARIO", 2}, {"CODFAMILIA", 10}, {"CODIE", "ZZ-9"}});
    StoredProc apaga(&db.connection(), "C_APAGA_TEMP_ITENSCOTARFORNEC");
    apaga.paramByName("XCODUSUARIO").setAsInteger(1);
    apaga.execProc();
    StoredProc ins(&db.connection(), "C_INS_ITEMCOTAR_FORNEC");
    ins.paramByName("XCODUSUARIO").setAsInteger(1);
    ins.paramByName("XCODFAMILIA").setAsInteger(10);
    ins.paramByName("XCODIE").setAsString("CH-1");
    ins.paramByName("XQTDADE").setAsFloat(4);
    ins.paramByName("XCOEFENTRADA").setAsFloat(2);
    ins.paramByName("XUNIDADEENTRADA").setAsString("KG");
    ins.paramByName("XCODITEMFORNECEDOR").setAsString("AC-CH");
    ins.execProc();
    EXPECT_EQ(db.select("select CODUSUARIO, CODIE, QTDADE, CODITEMFORNECEDOR, UNIDADEENTRADA, "
                        "COEFENTRADA from TEMP_ITENSCOTARFORNEC order by CODUSUARIO"),
              (QList<QVariantList>{{1, "CH-1", 4.0, "AC-CH", "KG", 2.0},
                                   {2, "ZZ-9", QVariant(), QVariant(), QVariant(), QVariant()}}));
}

TEST_F(Rotinas, PessoaPelaFantasiaPrefereOCodigoDado) {
    StoredProc sp(&db.connection(), "C_ACHA_PESSOA_FANTASIA");
    // `dado` is the code passed in and `achado` the code expected back. With Ferragens, a given
    // 503 is kept and 0 yields 502. With Aços, 503 yields 501. A name with no match yields 0.
    const struct {
        const char* fantasia;
        int dado;
        int achado;
    } casos[] = {
        {"Ferragens", 503, 503}, {"Ferragens", 0, 502}, {"Aços", 503, 501}, {"Ninguém", 501, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dado);
        sp.paramByName("XFANTASIA").setAsString(c.fantasia);
        // XCODPESSOA is both input and output, so it is rewritten on each pass; otherwise the
        // previous case's result would go in.
        sp.paramByName("XCODPESSOA").setAsInteger(c.dado);
        sp.execProc();
        EXPECT_EQ(sp.paramByName("XCODPESSOA").asInteger(), c.achado);
    }
}

} // namespace
