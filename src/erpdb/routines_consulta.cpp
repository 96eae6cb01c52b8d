// Data-dictionary routines of the query assistant.
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"

#include <QRegularExpression>

namespace kovrel::erpdb {

namespace {

using db::FieldType;

// The dictionary type of a declared column type: DATE "data"; integers
// (INTEGER, SMALLINT, NUMBER(p) and NUMBER(p,0)) "inteiro"; two decimals
// (NUMBER(p,2)) "moeda"; other numbers "real"; anything else "string".
QString tipoDaDeclaracao(const QString& declarado) {
    const QString t = declarado.trimmed().toUpper();
    if (t.startsWith(u"DATE"))
        return QStringLiteral("data");
    if (t == u"INTEGER" || t == u"SMALLINT")
        return QStringLiteral("inteiro");
    static const QRegularExpression numero(
        QStringLiteral(R"(^(?:NUMBER|NUMERIC|DECIMAL)\s*(?:\(\s*\d+\s*(?:,\s*(\d+)\s*)?\))?$)"));
    const QRegularExpressionMatch m = numero.match(t);
    if (m.hasMatch()) {
        const bool temPrecisao = t.contains(u'(');
        const int escala = m.captured(1).isEmpty() ? 0 : m.captured(1).toInt();
        if (temPrecisao && escala == 0)
            return QStringLiteral("inteiro");
        return escala == 2 ? QStringLiteral("moeda") : QStringLiteral("real");
    }
    if (t == u"FLOAT" || t == u"REAL" || t == u"DOUBLE")
        return QStringLiteral("real");
    return QStringLiteral("string");
}

// R_ACHATIPOCAMPO(XNOMETABELA, XNOMECAMPO, out XTIPO): the type comes from
// the column's declared type in the view (or table); names ignore case. A
// column the database does not have gives an empty type.
void achaTipoCampo(db::Connection& c, db::Params& p) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral("select type from pragma_table_info(:tabela) "
                            "where upper(name) = upper(:campo)"));
    q.paramByName(QStringLiteral("tabela")).setAsString(p.paramByName("XNOMETABELA").asString());
    q.paramByName(QStringLiteral("campo")).setAsString(p.paramByName("XNOMECAMPO").asString());
    q.open();
    p.paramByName("XTIPO").setAsString(q.eof() ? QString()
                                               : tipoDaDeclaracao(q.field(0)->asString()));
}

void install(db::Connection& c) {
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("R_ACHATIPOCAMPO"),
        {{QStringLiteral("XNOMETABELA"), FieldType::String},
         {QStringLiteral("XNOMECAMPO"), FieldType::String},
         {QStringLiteral("XTIPO"), FieldType::String, db::ParamDirection::Output}},
        achaTipoCampo));
}

const RoutineSet consulta{"consulta", install};

} // namespace

} // namespace kovrel::erpdb
