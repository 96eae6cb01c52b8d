// The ERP's own statements, as the module writes them, run through the
// adapter against a small fixture; every row is checked.
#include "db/query.h"
#include "entry/uQRInstrucoes.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

using namespace kovrel;
using kovrel::testing::date;
using kovrel::testing::dateTime;

namespace {

// A parameter, bound by name through setValue.
struct Binding {
    const char* name;
    QVariant value; // QString, int, QDateTime
};

// One statement to run, with its expected field names in order and its rows, each cell as text.
struct StatementCase {
    const char* label;
    const char* sql;
    std::vector<Binding> params;
    QStringList fields;
    QList<QStringList> rows; // asString of each field; "<null>" for NULL
};

// gtest prints a failing parameter through this, so the case shows by its label instead of as raw
// bytes.
void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << c.label;
}

// The statements, their line breaks as single blanks, as the screens hold them.
const char* const qEmpresasDialog =
    "(select CodEmpresa, RazaoSocial from Empresa UNION select 0 as CodEmpresa, '---Todas---' "
    "as RazaoSocial from Dual ) Order By RazaoSocial";
// The report statements come from uQRInstrucoes itself, so the test runs exactly the text the
// module runs.
const char* const qContasCorrentes = uQRInstrucoes::contasCorrentesSql;
const char* const qTodasContasCorrentes = uQRInstrucoes::todasContasCorrentesSql;
const char* const qEmpresasReport = uQRInstrucoes::empresasSql;
const char* const qSaldoMutuosAnt = uQRInstrucoes::saldoMutuosAntSql;
const char* const qMutuos = uQRInstrucoes::mutuosSql;
const char* const qTemFilhos = uQRInstrucoes::temFilhosSql;
const char* const qBuscaMascara = uQRInstrucoes::buscaMascaraSql;
const char* const qBuscaEmail = uQRInstrucoes::buscaEmailSql;
// Upper on both sides makes the lookup ignore case in the parent, object and language.
const char* const traduzTexto = "SELECT Traducao FROM   TRADUTOR WHERE  Upper(PAI) = Upper(:pai) "
                                "AND    Upper(OBJETO) = Upper(:objeto) AND    Upper(IDIOMA) = "
                                "Upper(:idioma)";
const char* const idiomaPadrao = "Select valor from configgeral where upper(variavel) = "
                                 "upper('Idiomapadrao') and codEmpresa = :xCodEmpresa";
// An empty translation is NULL, so decode falls back to the original text. Only the PT-BR rows of
// this form come back, the lowercase "pt-br" one included, ordered by object; the English row and
// the other form's row drop out.
const char* const traduzForm =
    "Select decode(traducao, '', texto, traducao) texto, objeto FROM   TRADUTOR WHERE  "
    "Upper(PAI) = Upper(:pai) AND    Upper(IDIOMA) = Upper(:idioma) ORDER  BY Objeto";

// A date alone is midnight, so the period runs from the first instant of the month to its last
// second, and a row stamped at either end belongs to it.
const QDateTime febStart = date("2013-02-01");
const QDateTime febEnd = dateTime("2013-02-28 23:59:59");

// Each test constructs a new fixture, so every case starts from the same seeded rows.
class DbCorpus : public ::testing::TestWithParam<StatementCase> {
protected:
    DbCorpus() {
        fx.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL", "FANTASIA"},
                {{1, "Metalúrgica Vale Ltda", "Metal Vale"},
                 {2, "Agro Serra S.A.", "Agro Serra"},
                 {3, "Dinal Alimentos Ltda", "Dinal"}});
        fx.rows("CONTACORRENTE", {"NUMCONTACORRENTE", "CODEMPRESA", "BANCO", "NOMETITULAR"},
                {{"001-1", 1, "Banco do Brasil", "Metalúrgica Vale Ltda"},
                 {"002-2", 1, "Bradesco", "Metalúrgica Vale Ltda"},
                 {"003-3", 2, "Itaú", "Agro Serra S.A."}});
        const QStringList mov = {"CODMOVCONTACORRENTE",
                                 "NUMCONTACORRENTE",
                                 "CODEMPRESA",
                                 "CODEMPRESA_TITULO",
                                 "DATAHORA",
                                 "TIPOMOV",
                                 "VALOR",
                                 "HISTORICO"};
        // Worked for account 001-1 over febStart to febEnd. Before the period, a 500 credit less
        // debits of 200 and 150 gives a previous balance of 150. Inside it, credits are 300 + 10 =
        // 310 and debits 50.25 + 5 + 100 = 155.25. The 999 after febEnd is left out.
        fx.rows("MOVCONTACORRENTE", mov,
                {
                    // before the previous balance starts (31/12/2007): never counted
                    {1, "001-1", 1, 1, dateTime("2007-12-30 18:00:00"), "C", 1000.0, "Depósito"},
                    {2, "001-1", 1, 1, date("2007-12-31"), "C", 500.0, "Depósito"},
                    {3, "001-1", 1, 1, date("2013-01-15"), "D", 200.0, "Pagamento"},
                    {4, "001-1", 1, 2, date("2013-01-10"), "D", 150.0, "Mútuo"},
                    {5, "001-1", 1, 1, date("2013-02-01"), "C", 300.0, "Recebimento"},
                    {6, "001-1", 1, 1, date("2013-02-10"), "D", 50.25, "Transferência p/ 002-2"},
                    {7, "001-1", 1, 1, date("2013-02-11"), "D", 5.0, "transferência manual"},
                    {8, "001-1", 1, 2, date("2013-02-20"), "D", 100.0, "Mútuo"},
                    {9, "001-1", 1, 1, febEnd, "C", 10.0, "Recebimento"},
                    {10, "001-1", 1, 1, dateTime("2013-03-01 00:00:00"), "C", 999.0, "Depois"},
                    {11, "002-2", 1, 1, date("2013-02-10"), "C", 50.25, "Transferência de 001-1"},
                    {12, "003-3", 2, 2, date("2013-01-20"), "D", 30.0, "Tarifa"},
                    {13, "003-3", 2, 2, date("2013-02-05"), "C", 70.0, "Recebimento"},
                    {14, "003-3", 2, 1, date("2013-02-12"), "D", 400.0, "Mútuo"},
                });
        // Parent 100 has two children in company 1 and a third in company 2; 110 has none.
        fx.rows("FILHOCCCONTAS", {"CODEMPRESA", "CODCCCONTASPAI", "CODCCCONTASFILHO", "CODARVORE"},
                {{1, 0, 100, "10"},
                 {1, 100, 110, "1001"},
                 {1, 100, 120, "1002"},
                 {2, 100, 130, "1003"}});
        // Only company 1 has a mask, so the lookup for company 2 returns no row.
        fx.insert("T1005_PARAMETRIZACAO_CONTABIL",
                  {{"CODEMPRESA", 1}, {"D1005_MASCARA_CONTA", "#.##.###"}});
        // Company 0 carries the general settings. The language variable is stored in two letter
        // cases and is found by upper on both sides.
        fx.rows("CONFIGGERAL", {"CODEMPRESA", "VARIAVEL", "VALOR"},
                {{0, "DiretorioEmail", "/srv/fenk/email"},
                 {0, "Idiomapadrao", "PT-BR"},
                 {1, "IDIOMAPADRAO", "EN"}});
        // Languages are stored in mixed case, and one translation is empty, for the decode
        // fallback.
        fx.rows("TRADUTOR", {"PAI", "OBJETO", "IDIOMA", "TEXTO", "TRADUCAO"},
                {{"fProgCompras", "btOk", "PT-BR", "Ok", "Confirmar"},
                 {"fProgCompras", "lbAção", "pt-br", "Ação", "Operação"},
                 {"fProgCompras", "btCancela", "PT-BR", "Cancela", ""},
                 {"fProgCompras", "btOk", "EN", "Ok", "Confirm"},
                 {"fFENK", "9994", "PT-BR", "Fechar", "Fechar"}});
    }

    kovrel::testing::FixtureDb fx;
};

} // namespace

// Binds each parameter by name and opens the statement, then compares the field names in order and
// every row cell by cell.
TEST_P(DbCorpus, GivesTheExpectedRows) {
    const StatementCase& c = GetParam();
    db::Query q(&fx.connection());
    // fromUtf8 keeps accented letters in the statement text intact.
    q.setSql(QString::fromUtf8(c.sql));
    for (const Binding& b : c.params)
        q.paramByName(QString::fromLatin1(b.name)).setValue(b.value);
    q.open();

    QStringList fields;
    for (int i = 0; i < q.fieldCount(); ++i)
        fields.append(q.field(i)->fieldName());
    EXPECT_EQ(fields, c.fields);

    QList<QStringList> rows;
    // An empty result leaves rows empty, which is what BuscaMascaraAusente expects.
    for (q.first(); !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row.append(q.field(i)->isNull() ? QStringLiteral("<null>") : q.field(i)->asString());
        rows.append(row);
    }
    EXPECT_EQ(rows, c.rows);
}

// In EmpresasDialog the added row sorts first because "-" comes before any letter. ContasCorrentes
// binds the company as "2" or as "%", so one statement serves one company or all. TemFilhos with
// company 0 counts children across companies: 3 instead of 2. SaldoMutuosAnt swaps the two company
// codes and gets the opposite balance, 150 and -150. MutuosSemMovimento expects NULL because no
// row pairs company 1 with company 3.
INSTANTIATE_TEST_SUITE_P(
    Statements, DbCorpus,
    ::testing::Values(
        StatementCase{"EmpresasDialog",
                      qEmpresasDialog,
                      {},
                      {"CODEMPRESA", "RAZAOSOCIAL"},
                      {{"0", "---Todas---"},
                       {"2", "Agro Serra S.A."},
                       {"3", "Dinal Alimentos Ltda"},
                       {"1", "Metalúrgica Vale Ltda"}}},
        // All companies: previous balance from 31/12/2007 up to the period start;
        // both period ends belong to the period.
        StatementCase{
            "ContasCorrentesTodas",
            qContasCorrentes,
            {{"xCodEmpresa", QStringLiteral("%")}, {"xLimInf", febStart}, {"xLimSup", febEnd}},
            {"NUMCONTACORRENTE", "BANCO", "NOMETITULAR", "CODEMPRESA", "SALDOANTERIOR", "CREDITO",
             "DEBITO"},
            {{"001-1", "Banco do Brasil", "Metalúrgica Vale Ltda", "1", "150", "310", "155,25"},
             {"002-2", "Bradesco", "Metalúrgica Vale Ltda", "1", "0", "50,25", "0"},
             {"003-3", "Itaú", "Agro Serra S.A.", "2", "-30", "70", "400"}}},
        StatementCase{
            "ContasCorrentesEmpresa2",
            qContasCorrentes,
            {{"xCodEmpresa", QStringLiteral("2")}, {"xLimInf", febStart}, {"xLimSup", febEnd}},
            {"NUMCONTACORRENTE", "BANCO", "NOMETITULAR", "CODEMPRESA", "SALDOANTERIOR", "CREDITO",
             "DEBITO"},
            {{"003-3", "Itaú", "Agro Serra S.A.", "2", "-30", "70", "400"}}},
        // LIKE is case-sensitive: "transferência manual" is no transfer.
        StatementCase{"TodasContasCorrentes",
                      qTodasContasCorrentes,
                      {{"xCodEmpresa", 1}, {"xLimInf", febStart}, {"xLimSup", febEnd}},
                      {"NUMCONTACORRENTE", "CREDITOTRANSF", "DEBITOTRANSF"},
                      {{"001-1", "0", "50,25"}, {"002-2", "50,25", "0"}, {"003-3", "0", "0"}}},
        StatementCase{
            "EmpresasReport",
            qEmpresasReport,
            {{"xCodEmpresa", 1}},
            {"RAZAOSOCIAL", "CODEMPRESA", "FANTASIA"},
            {{"Agro Serra S.A.", "2", "Agro Serra"}, {"Dinal Alimentos Ltda", "3", "Dinal"}}},
        StatementCase{"SaldoMutuosAnt12",
                      qSaldoMutuosAnt,
                      {{"xLimInf", febStart}, {"xCodEmpresa", 1}, {"xCodEmpresa_Titulo", 2}},
                      {"SALDO"},
                      {{"150"}}},
        StatementCase{"SaldoMutuosAnt21",
                      qSaldoMutuosAnt,
                      {{"xLimInf", febStart}, {"xCodEmpresa", 2}, {"xCodEmpresa_Titulo", 1}},
                      {"SALDO"},
                      {{"-150"}}},
        StatementCase{"MutuosCredito",
                      qMutuos,
                      {{"xLimInf", febStart},
                       {"xLimSup", febEnd},
                       {"xCodEmpresa", 1},
                       {"xCodEmpresa_Titulo", 2}},
                      {"SALDO"},
                      {{"100"}}},
        StatementCase{"MutuosDebito",
                      qMutuos,
                      {{"xLimInf", febStart},
                       {"xLimSup", febEnd},
                       {"xCodEmpresa", 2},
                       {"xCodEmpresa_Titulo", 1}},
                      {"SALDO"},
                      {{"400"}}},
        StatementCase{"MutuosSemMovimento",
                      qMutuos,
                      {{"xLimInf", febStart},
                       {"xLimSup", febEnd},
                       {"xCodEmpresa", 1},
                       {"xCodEmpresa_Titulo", 3}},
                      {"SALDO"},
                      {{"<null>"}}},
        StatementCase{"TemFilhosEmpresa",
                      qTemFilhos,
                      {{"xCodPai", 100}, {"xCodEmpresa", 1}},
                      {"NUMFILHOS"},
                      {{"2"}}},
        StatementCase{"TemFilhosTodas",
                      qTemFilhos,
                      {{"xCodPai", 100}, {"xCodEmpresa", 0}},
                      {"NUMFILHOS"},
                      {{"3"}}},
        StatementCase{"TemFilhosFolha",
                      qTemFilhos,
                      {{"xCodPai", 110}, {"xCodEmpresa", 0}},
                      {"NUMFILHOS"},
                      {{"0"}}},
        StatementCase{"BuscaMascara",
                      qBuscaMascara,
                      {{"xCodEmpresa", 1}},
                      {"D1005_MASCARA_CONTA"},
                      {{"#.##.###"}}},
        StatementCase{"BuscaMascaraAusente",
                      qBuscaMascara,
                      {{"xCodEmpresa", 2}},
                      {"D1005_MASCARA_CONTA"},
                      {}},
        StatementCase{"BuscaEmail", qBuscaEmail, {}, {"VALOR"}, {{"/srv/fenk/email"}}},
        StatementCase{"TraduzTexto",
                      traduzTexto,
                      {{"pai", QStringLiteral("FPROGCOMPRAS")},
                       {"objeto", QStringLiteral("BTOK")},
                       {"idioma", QStringLiteral("pt-br")}},
                      {"TRADUCAO"},
                      {{"Confirmar"}}},
        // Upper folds accented letters: "lbAção" is found as "LBAÇÃO".
        StatementCase{"TraduzTextoAcentuado",
                      traduzTexto,
                      {{"pai", QStringLiteral("fProgCompras")},
                       {"objeto", QStringLiteral("LBAÇÃO")},
                       {"idioma", QStringLiteral("PT-BR")}},
                      {"TRADUCAO"},
                      {{"Operação"}}},
        StatementCase{
            "IdiomaPadraoEmpresa1", idiomaPadrao, {{"xCodEmpresa", 1}}, {"VALOR"}, {{"EN"}}},
        StatementCase{
            "IdiomaPadraoSemEmpresa", idiomaPadrao, {{"xCodEmpresa", 0}}, {"VALOR"}, {{"PT-BR"}}},
        // decode(traducao, '', ...) matches the empty (NULL) translation.
        StatementCase{
            "TraduzForm",
            traduzForm,
            {{"pai", QStringLiteral("fprogcompras")}, {"idioma", QStringLiteral("PT-BR")}},
            {"TEXTO", "OBJETO"},
            {{"Cancela", "btCancela"}, {"Confirmar", "btOk"}, {"Operação", "lbAção"}}}),
    [](const ::testing::TestParamInfo<StatementCase>& info) {
        // Each instantiated test is named after its label, e.g.
        // "Statements/DbCorpus.GivesTheExpectedRows/EmpresasDialog"; the labels hold only letters
        // and digits, as gtest requires of these names.
        return std::string(info.param.label);
    });

// Runs on a plain FixtureDb without the DbCorpus rows; only the field's type and declared size are
// checked.
TEST(DbCorpusFields, BuscaEmailValueIsATextOf200) {
    kovrel::testing::FixtureDb fx;
    db::Query q(&fx.connection());
    q.setSql(QString::fromLatin1(qBuscaEmail));
    q.open();
    ASSERT_EQ(q.fieldCount(), 1);
    EXPECT_EQ(q.field(0)->dataType(), db::FieldType::String);
    EXPECT_EQ(q.field(0)->size(), 200);
}
