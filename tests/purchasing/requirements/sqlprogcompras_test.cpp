// The list statement: its text for one choice, and the rows it keeps on
// the fixture for each filter column, flag and sort.
#include "progcomprasfixture.h"

#include "db/query.h"
#include "purchasing/requirements/sqlprogcompras.h"

using progcompras::ColunaFiltro;
using progcompras::Filtro;
using progcompras::Ordem;

namespace {

// Runs the generated statement on the fixture's connection for company 1. Each test therefore
// checks which rows a filter, flag or sort keeps, not the SQL text.
class ListaProgCompras : public ProgComprasFixture {
protected:
    // The rows kept, as origin initial + CODPROG ("E1", "S2"), in order.
    QStringList linhas(const Filtro& f, QDate inf = d(-30), QDate sup = d(30)) {
        kovrel::db::Query q(&db.connection());
        q.setSql(progcompras::SQLProgramacaoCompras(f));
        q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
        // Limits are bound as midnight of their day. The statement compares trunc of the column,
        // so a row dated on sup itself still falls inside.
        q.paramByName(QStringLiteral("xLimInf")).setAsDateTime(inf.startOfDay());
        q.paramByName(QStringLiteral("xLimSup")).setAsDateTime(sup.startOfDay());
        // xCodUsuario appears in the text only when somenteSuas is set (see
        // CondicoesDeCadaRamoNaOrdem), so it is bound under the same test.
        if (f.somenteSuas)
            q.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(1);
        q.open();
        QStringList r;
        // Rows come back in the statement's own order. Callers that compare sets pass the result
        // through ordenadas first.
        for (; !q.eof(); q.next())
            r << q.fieldByName(QStringLiteral("ORIGEM"))->asString().left(1) +
                     q.fieldByName(QStringLiteral("CODPROG"))->asString();
        return r;
    }
    // Takes its argument by value and sorts that copy, so the caller's list keeps the statement's
    // order.
    static QStringList ordenadas(QStringList l) {
        l.sort();
        return l;
    }
};

// A default Filtro ({}) yields the whole text: an outer select over a union of four branches, each
// filtered on PC.Data, with no flag conditions and order by Codigo.
TEST(SQLProgramacaoCompras, TextoDaNecessidadePorCodigo) {
    // The outer select adds TempoInicio. It is null when Inicio or DataLiberacao is missing or
    // Inicio lies over 30000 days back; otherwise it is TRUNC(Inicio - DataLiberacao) + 1 as text.
    const QString esperado = QStringLiteral(
        "select CodProg, Codigo, Descricao, Qtdade, Preco, EventoGerador, CodFamilia, Data, "
        "AtendidaPor, Origem, Simbolo, CodEmpresa, trunc(Prazo) as Prazo, TipoDoc, DescEvento, "
        "Liberado, DataLiberacao, OBS, DataGeracaoOC, Inicio, CCProjetos, USO, TempoLiberacao, "
        "CASE WHEN (TRUNC(SYSDATE - Inicio) > 30000) OR (DataLiberacao IS NULL) OR "
        "(TRUNC(SYSDATE - Inicio) > 30000) OR (Inicio IS NULL) THEN null ELSE "
        "TO_CHAR(TRUNC(Inicio - DataLiberacao)+1) END as TempoInicio from (");
    // Each branch shares this head. %1 to %4 fill Prazo, DescEvento, Inicio and CCProjetos, and %5
    // fills the from list. The text stops at 'and ' so the branch's own condition follows.
    // TempoLiberacao is 'OC encaminhada' once AtendidaPor is set, else the whole days since
    // release.
    const QString ramo = QStringLiteral(
        "select PC.CodProg, PC.Codigo, PC.Descricao, PC.Qtdade, PC.Preco, PC.EventoGerador, "
        "PC.CodFamilia, PC.Data, PC.AtendidaPor, PC.Origem, PC.Simbolo, PC.CodEmpresa, %1, "
        "PC.TipoDoc, %2, PC.Liberado, PC.DataLiberacao, PC.OBS, PC.DataGeracaoOC, %3, %4, PC.USO, "
        "CASE WHEN PC.AtendidaPor IS NULL THEN CASE WHEN (TRUNC(SYSDATE - PC.DataLiberacao) > "
        "30000) OR (PC.DataLiberacao IS NULL) THEN null ELSE TO_CHAR(TRUNC(SYSDATE - "
        "PC.DataLiberacao)) END ELSE 'OC encaminhada' END as TempoLiberacao from %5 where "
        "((trunc(PC.Data) >= :xLimInf and trunc(PC.Data) <= :xLimSup) or PC.Data is null) and ");
    // The branches come in this order. First, sales orders ('P') with outer joins (+) to Pedido
    // and CCProjetos, so an order without a project still shows. Then 'AssTec'. Then OF and OS
    // with plain joins to Ordem and CCProjetos, so a work order without a project drops. Last,
    // manual or untyped rows.
    const QString texto =
        esperado +
        ramo.arg("trunc(Pedido.Prazo) as Prazo", "Pedido.Obs as DescEvento",
                 "to_date(null) as Inicio", "CCProjetos.CodUsado as CCProjetos",
                 "ProgramacaoDeCompras PC , Pedido, CCProjetos") +
        "PC.TipoDoc = 'P' and PC.CodEmpresa = :xCodEmpresa and Pedido.CodEmpresa (+) = "
        "PC.CodEmpresa and Pedido.NumPedido (+) = PC.EventoGerador and CCProjetos.CodCCProjetos "
        "(+) = Pedido.CodCCProjetos and CCProjetos.CodEmpresa (+) = Pedido.CodEmpresa union " +
        ramo.arg("null as Prazo", "to_char(PC.DataGeracaoOC) as DescEvento",
                 "to_date(null) as Inicio", "'' as CCProjetos", "ProgramacaoDeCompras PC") +
        "PC.CodEmpresa = :xCodEmpresa and (PC.TipoDoc = 'AssTec') union " +
        ramo.arg("trunc(Ordem.Prazo) as Prazo", "Ordem.Descricao as DescEvento",
                 "Ordem.PrazoMontagem as Inicio", "CCProjetos.CodUsado as CCProjetos",
                 "ProgramacaoDeCompras PC , Ordem, CCProjetos") +
        "PC.CodEmpresa = :xCodEmpresa and ( PC.TipoDoc = 'OF' or PC.TipoDoc = 'OS') and "
        "Ordem.CodEmpresa = PC.CodEmpresa and Ordem.CodOrdem = PC.EventoGerador and "
        "Ordem.CodCCProjetos = CCProjetos.CodCCProjetos and Ordem.CodEmpresa = "
        "CCProjetos.CodEmpresa union " +
        ramo.arg("PC.Prazo", "PC.DescEvento", "to_date(null) as Inicio", "'' as CCProjetos",
                 "ProgramacaoDeCompras PC") +
        "PC.CodEmpresa = :xCodEmpresa and ((PC.TipoDoc is null) or (PC.TipoDoc = 'M'))) "
        "order by Codigo";
    EXPECT_EQ(progcompras::SQLProgramacaoCompras({}), texto);
}

// With PrazoEvento and every flag set, the date condition moves off PC.Data onto each branch's due
// date. The flag conditions sit between it and the branch's own condition.
TEST(SQLProgramacaoCompras, CondicoesDeCadaRamoNaOrdem) {
    Filtro f;
    f.coluna = ColunaFiltro::PrazoEvento;
    f.somenteNaoAtendidas = f.somenteLiberadas = f.somenteSuas = true;
    // The ASSERT stops the test before the indexing below if splitting on ' union ' does not give
    // exactly four branches.
    const QStringList ramos =
        progcompras::SQLProgramacaoCompras(f).split(QStringLiteral(" union "));
    ASSERT_EQ(ramos.size(), 4);
    // somenteSuas brings two conditions: the generator is -1 or the bound user, and the type is
    // 'M' or null. Together they narrow every branch to manual rows.
    const QString flags = QStringLiteral(
        "PC.AtendidaPor is null and PC.Liberado = 'Sim' and pc.eventogerador in (-1, "
        ":xCodUsuario) and (pc.tipodoc = 'M' or pc.tipodoc is null) and ");
    // Builds the three-part date condition for a given column, which appears in all three places.
    const auto data = [](const char* c) {
        return QStringLiteral("((trunc(%1) >= :xLimInf and trunc(%1) <= :xLimSup) or %1 is null) "
                              "and ")
            .arg(QLatin1String(c));
    };
    // Date condition, then the flags, then the branch's own condition.
    EXPECT_TRUE(ramos[0].contains(data("Pedido.Prazo") + flags + "PC.TipoDoc = 'P'"));
    // The 'AssTec' and manual branches have no due date. Under PrazoEvento they get no date
    // condition, and the flags come right after 'where'.
    EXPECT_TRUE(ramos[1].contains("where " + flags + "PC.CodEmpresa"));
    EXPECT_TRUE(ramos[2].contains(data("Ordem.Prazo") + flags + "PC.CodEmpresa"));
    EXPECT_TRUE(ramos[3].contains("where " + flags + "PC.CodEmpresa"));
}

// Each sort choice gives three things: the order by text, the column name CampoOrdem reports, and
// whether OrdemPorData treats it as a date. Only Liberado differs between the first two, since its
// SQL sorts DESC.
TEST(SQLProgramacaoCompras, CampoDeCadaOrdem) {
    const std::tuple<Ordem, const char*, const char*, bool> casos[] = {
        {Ordem::Codigo, "Codigo", "Codigo", false},
        {Ordem::Descricao, "Descricao", "Descricao", false},
        {Ordem::OrdemCompras, "AtendidaPor", "AtendidaPor", false},
        {Ordem::DataNecessidade, "Data", "Data", true},
        {Ordem::Evento, "EventoGerador", "EventoGerador", false},
        {Ordem::Liberado, "Liberado DESC", "Liberado", false},
        {Ordem::DataGeracaoOC, "DataGeracaoOC", "DataGeracaoOC", true},
        {Ordem::InicioOrdem, "Inicio", "Inicio", true},
        {Ordem::PrazoEvento, "Prazo", "Prazo", true}};
    for (const auto& [ordem, sql, campo, porData] : casos) {
        Filtro f;
        f.ordem = ordem;
        // Checking the end of the text also pins the order by after the outer closing parenthesis,
        // so it sorts the whole union.
        EXPECT_TRUE(progcompras::SQLProgramacaoCompras(f).endsWith(QStringLiteral(") order by ") +
                                                                   QLatin1String(sql)))
            << sql;
        EXPECT_EQ(progcompras::CampoOrdem(ordem), QLatin1String(campo));
        EXPECT_EQ(progcompras::OrdemPorData(ordem), porData) << sql;
    }
}

// Each case moves the date filter to another column. Branches lacking that column keep all their
// rows, which is why the lists stay long.
TEST_F(ListaProgCompras, CadaColunaDeDataRestringeSeusRamos) {
    struct Caso {
        ColunaFiltro coluna;
        QDate inf, sup;
        QStringList esperado;
    };
    // In the last two cases, row E3 (whose Inicio ColunasCalculadas reads as d(5)) falls out of
    // d(31)..d(40). It comes back in for the single day d(5).
    const Caso casos[] = {
        // The need date: row 2 (d(-40)) is out, row 6 (no date) in.
        {ColunaFiltro::DataNecessidade,
         d(-30),
         d(30),
         {"E1", "E3", "E4", "E5", "E6", "E7", "S1", "S2"}},
        // The event's due date: sales orders and work orders only.
        {ColunaFiltro::PrazoEvento, d(8), d(12), {"E1", "E4", "E5", "E6", "E7", "S2"}},
        // The order date: every kind but the manual rows.
        {ColunaFiltro::GeracaoOC, d(-2), d(2), {"E1", "E2", "E5", "E6", "E7", "S1", "S2"}},
        // The assembly start: work orders only.
        {ColunaFiltro::InicioOrdem, d(31), d(40), {"E1", "E2", "E4", "E5", "E6", "E7", "S2"}},
        {ColunaFiltro::InicioOrdem,
         d(5),
         d(5),
         {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "S1", "S2"}},
    };
    for (const Caso& c : casos) {
        Filtro f;
        f.coluna = c.coluna;
        // int(c.coluna) names the failing case in the message.
        EXPECT_EQ(ordenadas(linhas(f, c.inf, c.sup)), c.esperado) << int(c.coluna);
    }
}

// These nine rows are the full set the other cases draw from.
TEST_F(ListaProgCompras, SemFiltroDeDataTodosOsPeriodosEntram) {
    // What the form binds when "Filtrar por Data" is off; the OF without a
    // project and the other company's row never show.
    EXPECT_EQ(ordenadas(linhas({}, QDate(1899, 1, 1), QDate(2099, 12, 30))),
              QStringList({"E1", "E2", "E3", "E4", "E5", "E6", "E7", "S1", "S2"}));
}

TEST_F(ListaProgCompras, SomenteNaoAtendidasLiberadasESuas) {
    struct Caso {
        bool naoAtendidas, liberadas, suas;
        QStringList esperado;
    };
    // The limits are wide enough for every row, so only the flags decide.
    const QDate inf(1899, 1, 1), sup(2099, 12, 30);
    // Setting two flags keeps the intersection of their single-flag lists, here {E2, S1}.
    const Caso casos[] = {
        {true, false, false, {"E1", "E2", "E4", "E5", "E6", "E7", "S1", "S2"}},
        {false, true, false, {"E2", "E3", "S1"}},
        {true, true, false, {"E2", "S1"}},
        // User 1's own manual rows and the generator -1's.
        {false, false, true, {"E5", "E6", "S2"}},
    };
    for (const Caso& c : casos) {
        Filtro f;
        f.somenteNaoAtendidas = c.naoAtendidas;
        f.somenteLiberadas = c.liberadas;
        f.somenteSuas = c.suas;
        EXPECT_EQ(ordenadas(linhas(f, inf, sup)), c.esperado)
            << c.naoAtendidas << c.liberadas << c.suas;
    }
}

TEST_F(ListaProgCompras, OrdensDaLista) {
    Filtro f;
    f.ordem = Ordem::Liberado;
    // The default limits d(-30)..d(30) leave eight rows; E2 is out by date.
    const QStringList porLiberado = linhas(f);
    // Within that window only E3 and S1 are released, so they lead under Liberado DESC. They tie
    // on that key, hence the sorted comparison.
    ASSERT_EQ(porLiberado.size(), 8);
    // "Sim" before "Não".
    EXPECT_EQ(ordenadas(porLiberado.mid(0, 2)), QStringList({"E3", "S1"}));
    // Compared without sorting, so the order by Data decides the whole sequence.
    f.ordem = Ordem::DataNecessidade;
    // Row 6 has no need date: it sorts last.
    EXPECT_EQ(linhas(f), QStringList({"E1", "S2", "E3", "S1", "E4", "E5", "E7", "E6"}));
}

// Reads computed and joined columns for single rows, using the default filter and limits that
// admit every period.
TEST_F(ListaProgCompras, ColunasCalculadas) {
    kovrel::db::Query q(&db.connection());
    q.setSql(progcompras::SQLProgramacaoCompras({}));
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
    q.paramByName(QStringLiteral("xLimInf")).setAsDateTime(QDate(1899, 1, 1).startOfDay());
    q.paramByName(QStringLiteral("xLimSup")).setAsDateTime(QDate(2099, 12, 30).startOfDay());
    q.open();
    // Each call moves the query to the row with that ORIGEM and CODPROG. The texto reads that
    // follow refer to that row.
    const auto linha = [&q](const char* origem, int cod) {
        EXPECT_TRUE(q.locate(QStringLiteral("ORIGEM;CODPROG"),
                             QVariantList{QString::fromLatin1(origem), cod}, {}));
    };
    const auto texto = [&q](const char* campo) {
        return q.fieldByName(QString::fromLatin1(campo))->asString();
    };
    linha("ESTOQUE", 1); // sales order with project, not released
    EXPECT_EQ(texto("CCPROJETOS"), "P.010");
    EXPECT_EQ(texto("DESCEVENTO"), "Pedido 500");
    EXPECT_EQ(q.fieldByName("PRAZO")->asDateTime().date(), d(10));
    // The CASE gives null here, which reads back as an empty string.
    EXPECT_EQ(texto("TEMPOLIBERACAO"), "");
    EXPECT_EQ(texto("SIMBOLO"), "R$");
    EXPECT_DOUBLE_EQ(q.fieldByName("PRECO")->asFloat(), 10.5);
    linha("ESTOQUE", 2); // sales order without project: kept
    EXPECT_EQ(texto("CCPROJETOS"), "");
    // AtendidaPor is empty, so this is TO_CHAR of the whole days from DataLiberacao to SYSDATE.
    EXPECT_EQ(texto("TEMPOLIBERACAO"), "5");
    linha("ESTOQUE", 3); // attended OF
    // Once AtendidaPor is set, this text replaces any day count.
    EXPECT_EQ(texto("TEMPOLIBERACAO"), "OC encaminhada");
    EXPECT_EQ(q.fieldByName("INICIO")->asDateTime().date(), d(5));
    // TempoInicio is TRUNC(Inicio - DataLiberacao) + 1. A value of 26 puts the release 25
    // truncated days before Inicio d(5).
    EXPECT_EQ(texto("TEMPOINICIO"), "26");
    EXPECT_EQ(texto("DESCEVENTO"), "OF 700");
    linha("SERVICO", 1);
    EXPECT_EQ(texto("CODIGO"), "PINT");
    EXPECT_EQ(texto("DESCRICAO"), "Pintura");
    EXPECT_EQ(texto("CODFAMILIA"), "0");
}

} // namespace
