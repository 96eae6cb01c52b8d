// Data-dictionary routines of the query wizard: what it shows about a view
// and its columns, and the title a chosen column gets.
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"

namespace kovrel::erpdb {

namespace {

using db::FieldType;

// The first column of the first row of a native statement, or empty.
QString primeiroValor(db::Connection& c, const QString& sql, const QVariantList& valores) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.paramByName(QStringLiteral("p%1").arg(i)).setValue(valores[i]);
    q.open();
    return q.eof() || q.field(0)->isNull() ? QString() : q.field(0)->asString();
}

// R_ACHADESCRICAOTABELA(XNOMETABELA, out XDESCRICAO): the view's row of
// DICIONARIOTABELA (name ignoring case); empty when it has none.
void achaDescricaoTabela(db::Connection& c, db::Params& p) {
    p.paramByName("XDESCRICAO")
        .setAsString(primeiroValor(
            c,
            QStringLiteral(
                "select DESCRICAO from DICIONARIOTABELA where upper(NOMETABELA) = upper(:p0)"),
            {p.paramByName("XNOMETABELA").asString()}));
}

// R_ACHADESCRICAOCAMPO(XNOMETABELA, XNOMECAMPO, out XDESCRICAO): the
// column's row of DICIONARIOCAMPO (names ignoring case); empty when it has
// none.
void achaDescricaoCampo(db::Connection& c, db::Params& p) {
    p.paramByName("XDESCRICAO")
        .setAsString(primeiroValor(
            c,
            QStringLiteral("select DESCRICAO from DICIONARIOCAMPO "
                           "where upper(NOMETABELA) = upper(:p0) "
                           "and upper(NOMECAMPO) = upper(:p1)"),
            {p.paramByName("XNOMETABELA").asString(), p.paramByName("XNOMECAMPO").asString()}));
}

// R_ACHATITULOCAMPO(XCODUSUARIO, XNOMETABELA, XNOMECAMPO, out XTLEGENDA):
// the legend of the user's grid layout for the column (CONFIGTABELAS,
// names ignoring case); the column's own name when the user has none, as
// a grid titles a field without a legend.
void achaTituloCampo(db::Connection& c, db::Params& p) {
    const QString campo = p.paramByName("XNOMECAMPO").asString();
    const QString legenda = primeiroValor(
        c,
        QStringLiteral("select TLEGENDA from CONFIGTABELAS where CODUSUARIO = :p0 "
                       "and upper(NOMETABELA) = upper(:p1) and upper(NOMECAMPO) = upper(:p2)"),
        {qRound64(p.paramByName("XCODUSUARIO").asFloat()), p.paramByName("XNOMETABELA").asString(),
         campo});
    p.paramByName("XTLEGENDA").setAsString(legenda.trimmed().isEmpty() ? campo : legenda);
}

void install(db::Connection& c) {
    const auto saida = db::ParamDirection::Output;
    c.addRoutine(db::Routine::procedure(QStringLiteral("R_ACHADESCRICAOTABELA"),
                                        {{QStringLiteral("XNOMETABELA"), FieldType::String},
                                         {QStringLiteral("XDESCRICAO"), FieldType::String, saida}},
                                        achaDescricaoTabela));
    c.addRoutine(db::Routine::procedure(QStringLiteral("R_ACHADESCRICAOCAMPO"),
                                        {{QStringLiteral("XNOMETABELA"), FieldType::String},
                                         {QStringLiteral("XNOMECAMPO"), FieldType::String},
                                         {QStringLiteral("XDESCRICAO"), FieldType::String, saida}},
                                        achaDescricaoCampo));
    c.addRoutine(db::Routine::procedure(QStringLiteral("R_ACHATITULOCAMPO"),
                                        {{QStringLiteral("XCODUSUARIO"), FieldType::Float},
                                         {QStringLiteral("XNOMETABELA"), FieldType::String},
                                         {QStringLiteral("XNOMECAMPO"), FieldType::String},
                                         {QStringLiteral("XTLEGENDA"), FieldType::String, saida}},
                                        achaTituloCampo));
}

const RoutineSet dicionario{"dicionario", install};

} // namespace

} // namespace kovrel::erpdb
