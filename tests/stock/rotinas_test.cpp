// The stock routines of the ERP database on the fixture's two items.
#include "db/query.h"
#include "db/storedproc.h"
#include "stock/support/estoquefixture.h"

#include <memory>

using kovrel::db::StoredProc;

namespace {

// chama runs a stored procedure for company 1 and the given item, family 10 unless stated. It
// returns the procedure still owned, so its output parameters can be read after execProc.
class RotinasEstoque : public EstoqueFixture {
protected:
    std::unique_ptr<StoredProc> chama(const QString& nome, const QString& codie, int familia = 10) {
        auto sp = std::make_unique<StoredProc>(&db.connection(), nome);
        sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(1);
        sp->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(familia);
        sp->paramByName(QStringLiteral("XCODIE")).setAsString(codie);
        sp->execProc();
        return sp;
    }
};

// An output parameter's name and the value it is expected to hold.
struct Saida {
    const char* nome;
    double valor;
};

TEST_F(RotinasEstoque, CalculaTotaisDeUmItemComprado) {
    const auto chamada = chama(QStringLiteral("E_CALCULA_TOTAIS"), QStringLiteral("CH-1"));
    StoredProc& sp = *chamada;
    const Saida esperadas[] = {
        {"XQTDADESTQ", 120},        // A1 + A2, the available locations
        {"XDISPONIVELREAL", 100},   // A1 alone is also enabled
        {"XEMPENHO", 14.5},         // 12 + 2.5, in stock units
        {"XQTDADEFALTANTE", 10},    // 6 + 4
        {"XQTDADECOMPRAS", 45},     // 30 of order 900 + 15 of 902
        {"XEMREGULARIZACAO", 30},   // order 900 is past its date
        {"XQTDADEPRODUCAO", 0},     // nothing makes it
        {"XEMPRODUCAOJANELA", 0},   //
        {"XEMJANELARESERVADO", 12}, // order 500 is due within 30 days
        {"XAESTOCAR", 0},           // no production to cover the shortage
        {"XORGANIZARPENDENCIA", 1}, // shortage and free stock
        {"XPRECO", 5},              //
        {"XQTDADEMINSTQ", 25},      //
    };
    // Each output is read as a float and compared with its expected value, with its name printed
    // when it differs.
    for (const Saida& s : esperadas)
        EXPECT_DOUBLE_EQ(sp.paramByName(QLatin1String(s.nome)).asFloat(), s.valor) << s.nome;
}

// The produced item lives in family 70, so that family is passed instead of the default.
TEST_F(RotinasEstoque, CalculaTotaisDeUmItemProduzido) {
    const auto chamada = chama(QStringLiteral("E_CALCULA_TOTAIS"), QStringLiteral("CJ-1"), 70);
    StoredProc& sp = *chamada;
    const Saida esperadas[] = {
        {"XQTDADEPRODUCAO", 11},   // 10 - 2 - 1 scrap of OF 700, 4 of OF 703
        {"XEMPRODUCAOJANELA", 4},  // OF 703 is due within 30 days
        {"XQTDADEFALTANTE", 3},    //
        {"XAESTOCAR", 8},          // 11 to produce, 3 of them missing
        {"XQTDADESTQ", 0},         //
        {"XORGANIZARPENDENCIA", 0} // no free stock
    };
    for (const Saida& s : esperadas)
        EXPECT_DOUBLE_EQ(sp.paramByName(QLatin1String(s.nome)).asFloat(), s.valor) << s.nome;
}

// Quantities are summed and subtracted in decimal: tenths give the
// tenths a user typed, not their binary sums (0,1 + 0,2 is 0,3).
TEST_F(RotinasEstoque, TotaisEmDecimal) {
    // Every quantity is set to tenths. Their sums are compared with EXPECT_EQ against the literal,
    // which passes only when the result is the double nearest to that decimal, not a binary sum
    // such as 0.1 + 0.2.
    db.exec("update EMPRESAIE_ARMAZENAMENTO set QUANTIDADE = CODARMAZENAMENTO / 10.0");
    db.exec("update PENDENCIA set EMPENHO = 0.1 where DOC = 500");
    db.exec("update PENDENCIA set EMPENHO = 0.2 where DOC = 800 and CODIE = 'CH-1'");
    db.exec("update ITENSOC set QTDADE = 0.3, QTDADERECEBIDA = 0.1 where CODOC = 900");
    db.exec("update ITENSOC set QTDADE = 0.1 where CODOC = 902");
    db.exec("update ESTRUTURAOF set QTDADEPROG = 1.1, QTDADEPROD = 0.2 where CODORDEM = 700");
    db.exec("update REFUGO set QTDADE = 0.1");
    db.exec("update ESTRUTURAOF set QTDADEPROG = 0.2 where CODORDEM = 703");
    // The commitment is 0.1 of order 500 plus 0.2 of 800. Purchases are the 0.2 still to receive
    // on order 900 plus the 0.1 of order 902.
    const auto comprado = chama(QStringLiteral("E_CALCULA_TOTAIS"), QStringLiteral("CH-1"));
    EXPECT_EQ(comprado->paramByName("XQTDADESTQ").asFloat(), 0.3);
    EXPECT_EQ(comprado->paramByName("XEMPENHO").asFloat(), 0.3);
    EXPECT_EQ(comprado->paramByName("XQTDADECOMPRAS").asFloat(), 0.3);
    const auto produzido = chama(QStringLiteral("E_CALCULA_TOTAIS"), QStringLiteral("CJ-1"), 70);
    // OF 700 leaves 0.8 to produce: 1.1 programmed, less 0.2 produced and 0.1 scrap.
    EXPECT_EQ(produzido->paramByName("XQTDADEPRODUCAO").asFloat(), 1.0); // 0,8 + 0,2
}

// The pendency routine gives the same commitment, shortage, stock and minimum for CH-1 as
// E_CALCULA_TOTAIS.
TEST_F(RotinasEstoque, EmpenhoFaltanteEQuantidadeNosLocaisDisponiveis) {
    const auto chamada =
        chama(QStringLiteral("E_CALCULA_EMPENHO_FALTANTE"), QStringLiteral("CH-1"));
    StoredProc& sp = *chamada;
    EXPECT_DOUBLE_EQ(sp.paramByName(QStringLiteral("XEMPENHO")).asFloat(), 14.5);
    EXPECT_DOUBLE_EQ(sp.paramByName(QStringLiteral("XQTDADEFALTANTE")).asFloat(), 10);
    EXPECT_DOUBLE_EQ(sp.paramByName(QStringLiteral("XQTDADESTQ")).asFloat(), 120);
    EXPECT_DOUBLE_EQ(sp.paramByName(QStringLiteral("XQTDADEMINSTQ")).asFloat(), 25);

    // Calls the location function directly for two items; ordering by code puts AA-1 first.
    kovrel::db::Query q(&db.connection());
    q.setSql(QStringLiteral("select f_busca_qtdade_locais_disp(codie, codfamilia, codempresa) as Q "
                            "from empresaie where codie in ('CH-1', 'AA-1') order by codie"));
    q.open();
    EXPECT_DOUBLE_EQ(q.field(0)->asFloat(), 0); // AA-1 is in no location
    q.next();
    EXPECT_DOUBLE_EQ(q.field(0)->asFloat(), 120);
}

// The item is found only by its code and company; an inactive or unregistered code returns * as
// description and family 0.
TEST_F(RotinasEstoque, AchaItemSomentePeloCodigo) {
    struct Caso {
        const char* codigo;
        const char* descricao;
        int familia;
    } casos[] = {
        {"CH-1", "Chapa 1 mm", 10},
        {"XX-0", "*", 0}, // inactive
        {"NADA", "*", 0}, // not registered
    };
    for (const Caso& c : casos) {
        StoredProc sp(&db.connection(), QStringLiteral("CAD_ACHAIESOMENTECODIGO"));
        sp.paramByName(QStringLiteral("XCODIE")).setAsString(QLatin1String(c.codigo));
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(1);
        sp.execProc();
        EXPECT_EQ(sp.paramByName(QStringLiteral("XDESCRICAO")).asString(),
                  QString::fromUtf8(c.descricao))
            << c.codigo;
        EXPECT_EQ(sp.paramByName(QStringLiteral("XCODFAMILIA")).asInteger(), c.familia);
    }
}

TEST_F(RotinasEstoque, ConfiguracaoDeDicasDoUsuario) {
    // Only user 1 gets a row, so user 2 shows what the routine returns when no configuration
    // exists.
    db.insert("CONFIGDICAS", {{"CODUSUARIO", 1}, {"FILTRARFAMILIA", "Sim"}});
    for (const auto& [usuario, esperado] :
         {std::pair{1, QStringLiteral("Sim")}, std::pair{2, QStringLiteral("Não")}}) {
        StoredProc sp(&db.connection(), QStringLiteral("BUSCA_CONFIG_DICAS"));
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuario);
        sp.execProc();
        EXPECT_EQ(sp.paramByName(QStringLiteral("XFILTRARFAMILIA")).asString(), esperado);
    }
}

// The data module's query takes only the company and the item, with no family and no period.
TEST_F(RotinasEstoque, ProgramacaoDeComprasNaoAtendidaDoItem) {
    kovrel::db::Query& q = *dmEstoqueSQL->qTotalProgComprasItem;
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
    q.paramByName(QStringLiteral("xCODIE")).setAsString(QStringLiteral("CH-1"));
    q.open();
    // 5 (M) + 7 (P of order 500, project P.010) + 3 (typed); not the OF
    // whose project is missing, nor the attended row.
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("TOTAL"))->asFloat(), 15);
}

} // namespace
