// Price-consultation routines: the user's list of items to quote, its
// observation, and the sheet of the supplier being printed.
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// Prepares a native SQLite statement, binds each (name, value) pair to the placeholder of that
// name and executes it without reading rows; every name in valores must be a placeholder in sql.
void executa(db::Connection& c, const QString& sql,
             const QList<QPair<QString, QVariant>>& valores) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(sql);
    for (const auto& [nome, valor] : valores)
        q.paramByName(nome).setValue(valor);
    q.execSQL();
}

// Returns the routine parameter's value untyped, so the statement binds whatever type the caller
// passed.
QVariant valor(const db::Params& p, const char* nome) {
    return p.paramByName(QString::fromLatin1(nome)).value();
}

// C_SALVA_ITEMCOTAR: XNOVO "S" adds the item to the user's list, unless the
// user already has that family and code (XRESULTADO 0, nothing written);
// "N" sets the quantity of the listed item (adding it when it is gone).
// XRESULTADO 1 when written.
void salvaItemCotar(db::Connection& c, db::Params& p) {
    // The first three pairs are the item's key and the fourth is the quantity; the existence check
    // below relies on this order, binding only the first three.
    const QList<QPair<QString, QVariant>> chave{{"usu", valor(p, "XCODUSUARIO")},
                                                {"fam", valor(p, "XCODFAMILIA")},
                                                {"ie", valor(p, "XCODIE")},
                                                {"qt", valor(p, "XQTDADE")}};
    // Only an exact "S" counts as new; "s", an empty string or any other text takes the quantity
    // path.
    const bool novo = p.paramByName("XNOVO").asString() == u"S";
    if (novo) {
        db::Query q(&c);
        q.setDialect(db::SqlDialect::Sqlite);
        q.setSql(QStringLiteral("select 1 from TEMP_ITENSCOTAR where CODUSUARIO = :usu "
                                "and CODFAMILIA = :fam and CODIE = :ie"));
        // The select has no :qt placeholder, so the quantity pair is left out.
        for (int i = 0; i < 3; ++i)
            q.paramByName(chave[i].first).setValue(chave[i].second);
        q.open();
        // For example, if user 7 already lists family 3, item "A1", a call with XNOVO "S" returns
        // 0 and leaves the stored quantity unchanged.
        if (!q.eof()) {
            p.paramByName("XRESULTADO").setAsInteger(0);
            return;
        }
    }
    // For "N" this adds the item when it is gone or overwrites its quantity. The on conflict
    // target needs a unique key on (CODUSUARIO, CODFAMILIA, CODIE) in TEMP_ITENSCOTAR, or SQLite
    // rejects the statement.
    executa(c,
            QStringLiteral("insert into TEMP_ITENSCOTAR (CODUSUARIO, CODFAMILIA, CODIE, QTDADE) "
                           "values (:usu, :fam, :ie, :qt) on conflict (CODUSUARIO, CODFAMILIA, "
                           "CODIE) do update set QTDADE = excluded.QTDADE"),
            chave);
    p.paramByName("XRESULTADO").setAsInteger(1);
}

// C_BUSCA_INFO_FORNECEDORIE: the supplier's registration of a stock item
// (XORIGEM "ITEM"; no other origin is registered per supplier): his code of
// the item (ours when he gave none), purchase coefficient (1 when not set)
// and purchase unit (the item's stock unit when not set). XRESULTADO 0 when
// he is not registered for it.
void buscaInfoFornecedorIE(db::Connection& c, db::Params& p) {
    // The left join keeps the supplier's row even when the item is missing from IE; the unit
    // fallback is then NULL.
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(
        QStringLiteral("select coalesce(f.CODITEMFORNECEDOR, f.CODIE), coalesce(f.COEFENTRADA, 1), "
                       "coalesce(f.UNIDADEENTRADA, i.UNIDADE) from FORNECEDORIE f "
                       "left join IE i on i.CODFAMILIA = f.CODFAMILIA and i.CODIE = f.CODIE "
                       "where f.CODEMPRESA = :emp and f.CODPESSOA = :pes and f.CODFAMILIA = :fam "
                       "and f.CODIE = :ie"));
    q.paramByName(QStringLiteral("emp")).setValue(valor(p, "XCODEMPRESA"));
    q.paramByName(QStringLiteral("pes")).setValue(valor(p, "XCODPESSOA"));
    q.paramByName(QStringLiteral("fam")).setValue(valor(p, "XCODFAMILIA"));
    q.paramByName(QStringLiteral("ie")).setValue(valor(p, "XCODIE"));
    q.open();
    // The query runs before XORIGEM is checked, and a registered supplier still yields 0 for any
    // other origin (for example "SERV"); the comparison is case-sensitive.
    const bool achou = p.paramByName("XORIGEM").asString() == u"ITEM" && !q.eof();
    p.paramByName("XRESULTADO").setAsInteger(achou ? 1 : 0);
    // Every output is written on both paths. When the supplier is not found, XCOEFENTRADA is 0,
    // not the default 1 of a found row that has no coefficient set.
    p.paramByName("XCODITEMFORNECEDOR").setAsString(achou ? q.field(0)->asString() : QString());
    p.paramByName("XCOEFENTRADA").setAsFloat(achou ? q.field(1)->asFloat() : 0.0);
    p.paramByName("XUNIDADEENTRADA").setAsString(achou ? q.field(2)->asString() : QString());
}

// Empties one of the user's work tables (XCODUSUARIO).
db::RoutineBody apagaDoUsuario(const char* tabela) {
    // The table name is put straight into the SQL text, so it must be a fixed name like those
    // passed in install. The text is built once, at installation, and the lambda keeps its own
    // copy.
    const QString sql =
        QStringLiteral("delete from %1 where CODUSUARIO = :usu").arg(QString::fromLatin1(tabela));
    // The lambda captures the built statement and runs it against whichever connection calls the
    // routine.
    return [sql](db::Connection& con, db::Params& p) {
        executa(con, sql, {{"usu", valor(p, "XCODUSUARIO")}});
    };
}

void install(db::Connection& c) {
    // These parameter definitions are shared by several routines below, so each of them reads the
    // same names and types.
    const auto usuario = entrada("XCODUSUARIO", FieldType::Integer);
    const auto familia = entrada("XCODFAMILIA", FieldType::Integer);
    const auto codigo = entrada("XCODIE", FieldType::String);
    const auto quantidade = entrada("XQTDADE", FieldType::Float);
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_SALVA_ITEMCOTAR"),
                                        {entrada("XNOVO", FieldType::String), quantidade, codigo,
                                         familia, usuario, saida("XRESULTADO", FieldType::Integer)},
                                        salvaItemCotar));
    // Deletes the user's single item by its full key. Nothing reports whether a row was there.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_APAGA_ITEMCOTAR"), {usuario, familia, codigo},
        [](db::Connection& con, db::Params& p) {
            executa(con,
                    QStringLiteral("delete from TEMP_ITENSCOTAR where CODUSUARIO = :usu "
                                   "and CODFAMILIA = :fam and CODIE = :ie"),
                    {{"usu", valor(p, "XCODUSUARIO")},
                     {"fam", valor(p, "XCODFAMILIA")},
                     {"ie", valor(p, "XCODIE")}});
        }));
    // Clears the user's observation from the price consultation.
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_APAGA_OBSCONSULTAPRECO"), {usuario},
                                        apagaDoUsuario("TEMP_OBSCONSULTAPRECO")));
    // Keeps at most one observation per user. The upsert needs CODUSUARIO to be unique in
    // TEMP_OBSCONSULTAPRECO.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_SALVA_OBSCONSULTAPRECO"), {entrada("XOBS", FieldType::Memo), usuario},
        [](db::Connection& con, db::Params& p) {
            executa(con,
                    QStringLiteral("insert into TEMP_OBSCONSULTAPRECO (CODUSUARIO, OBS) "
                                   "values (:usu, :obs) on conflict (CODUSUARIO) "
                                   "do update set OBS = excluded.OBS"),
                    {{"usu", valor(p, "XCODUSUARIO")}, {"obs", valor(p, "XOBS")}});
        }));
    // Clears the sheet of items prepared for the supplier being printed.
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_APAGA_TEMP_ITENSCOTARFORNEC"), {usuario},
                                        apagaDoUsuario("TEMP_ITENSCOTARFORNEC")));
    // The caller passes XORIGEM; only "ITEM" can return a registration.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_BUSCA_INFO_FORNECEDORIE"),
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODPESSOA", FieldType::Integer),
         familia, codigo, entrada("XORIGEM", FieldType::String),
         saida("XCODITEMFORNECEDOR", FieldType::String), saida("XCOEFENTRADA", FieldType::Float),
         saida("XUNIDADEENTRADA", FieldType::String), saida("XRESULTADO", FieldType::Integer)},
        buscaInfoFornecedorIE));
    // One line per item: a second insertion of the same item replaces it.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_INS_ITEMCOTAR_FORNEC"),
        {usuario, familia, codigo, quantidade, entrada("XCOEFENTRADA", FieldType::Float),
         entrada("XUNIDADEENTRADA", FieldType::String),
         entrada("XCODITEMFORNECEDOR", FieldType::String)},
        [](db::Connection& con, db::Params& p) {
            // Insert or replace deletes the row that conflicts and inserts a fresh one, so any
            // column not listed here takes its default instead of keeping its old value.
            executa(con,
                    QStringLiteral("insert or replace into TEMP_ITENSCOTARFORNEC (CODUSUARIO, "
                                   "CODFAMILIA, CODIE, QTDADE, CODITEMFORNECEDOR, "
                                   "UNIDADEENTRADA, COEFENTRADA) values (:usu, :fam, :ie, :qt, "
                                   ":cif, :un, :coef)"),
                    {{"usu", valor(p, "XCODUSUARIO")},
                     {"fam", valor(p, "XCODFAMILIA")},
                     {"ie", valor(p, "XCODIE")},
                     {"qt", valor(p, "XQTDADE")},
                     {"cif", valor(p, "XCODITEMFORNECEDOR")},
                     {"un", valor(p, "XUNIDADEENTRADA")},
                     {"coef", valor(p, "XCOEFENTRADA")}});
        }));
}

// Names this set of routines "consultaprecos" and ties it to its install function.
const RoutineSet consultaPrecos{"consultaprecos", install};

} // namespace

} // namespace kovrel::erpdb
