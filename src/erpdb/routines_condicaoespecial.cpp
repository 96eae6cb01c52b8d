// Special payment condition of a purchase order: the instalments a user
// edits in the temporary table until the order is saved.
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

#include <QRegularExpression>

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// A statement on the user's instalments of one order, with :usu, :emp and
// :oc bound from the call.
void prepara(db::Query& q, db::Params& p, const QString& sql) {
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(sql);
    q.paramByName(QStringLiteral("usu")).setAsInteger(p.paramByName("XCODUSUARIO").asInteger());
    q.paramByName(QStringLiteral("emp")).setAsInteger(p.paramByName("XCODEMPRESA").asInteger());
    q.paramByName(QStringLiteral("oc")).setAsInteger(p.paramByName("XCODOC").asInteger());
}

const char* const kDoUsuario =
    "CODUSUARIO = :usu and CODEMPRESA = :emp and CODOC = :oc and date(VENCIMENTO) = date(:venc)";

bool existe(db::Connection& c, db::Params& p, const QDate& vencimento) {
    db::Query q(&c);
    prepara(q, p, QStringLiteral("select count(*) from TEMP_CONDESPOC where ") + kDoUsuario);
    q.paramByName(QStringLiteral("venc")).setAsDate(vencimento);
    q.open();
    return q.field(0)->asInteger() > 0;
}

QDate vencimento(db::Params& p, const char* nome) {
    return p.paramByName(nome).asDateTime().date();
}

// C_INCLUITEMPCONDESP: XRESULTADO 1 when the user already has an
// instalment of that due date for the order; otherwise the instalment is
// added and XRESULTADO is 0.
void inclui(db::Connection& c, db::Params& p) {
    const QDate venc = vencimento(p, "XVENCIMENTO");
    if (existe(c, p, venc)) {
        p.paramByName("XRESULTADO").setAsInteger(1);
        return;
    }
    db::Query q(&c);
    prepara(q, p,
            QStringLiteral("insert into TEMP_CONDESPOC (CODUSUARIO, CODEMPRESA, "
                           "CODOC, VENCIMENTO, VALOR, OBS) values (:usu, :emp, "
                           ":oc, :venc, :valor, :obs)"));
    q.paramByName(QStringLiteral("venc")).setAsDate(venc);
    q.paramByName(QStringLiteral("valor")).setAsFloat(p.paramByName("XVALOR").asFloat());
    q.paramByName(QStringLiteral("obs")).setAsString(p.paramByName("XOBS").asString());
    q.execSQL();
    p.paramByName("XRESULTADO").setAsInteger(0);
}

// C_ALTERATEMPCONDESP: the instalment of XVENCIMENTO takes XNOVOVENCIMENTO,
// the amount and the note. XRESULTADO 1 when another instalment of the
// user already falls on the new date; an instalment that is not there
// (removed meanwhile) is an error, never a silent success.
void altera(db::Connection& c, db::Params& p) {
    const QDate antigo = vencimento(p, "XVENCIMENTO");
    const QDate novo = vencimento(p, "XNOVOVENCIMENTO");
    if (novo != antigo && existe(c, p, novo)) {
        p.paramByName("XRESULTADO").setAsInteger(1);
        return;
    }
    db::Query q(&c);
    prepara(q, p,
            QStringLiteral("update TEMP_CONDESPOC set VENCIMENTO = :novo, "
                           "VALOR = :valor, OBS = :obs where ") +
                kDoUsuario);
    q.paramByName(QStringLiteral("venc")).setAsDate(antigo);
    q.paramByName(QStringLiteral("novo")).setAsDate(novo);
    q.paramByName(QStringLiteral("valor")).setAsFloat(p.paramByName("XVALOR").asFloat());
    q.paramByName(QStringLiteral("obs")).setAsString(p.paramByName("XOBS").asString());
    q.execSQL();
    if (q.rowsAffected() == 0)
        db::raiseApplicationError(-20931, QStringLiteral("Condição de pagamento não encontrada."));
    p.paramByName("XRESULTADO").setAsInteger(0);
}

// C_EXCLUITEMPCONDESP: XRESULTADO 1 when the order's stored instalment of
// that due date has already been paid in part (its payables have
// records); otherwise the user's instalment is deleted and XRESULTADO is 0.
void exclui(db::Connection& c, db::Params& p) {
    const QDate venc = vencimento(p, "XVENCIMENTO");
    db::Query pago(&c);
    pago.setDialect(db::SqlDialect::Sqlite);
    pago.setSql(QStringLiteral("select count(*) from CONDESPOC where CODEMPRESA = :emp and "
                               "CODOC = :oc and date(VENCIMENTO) = date(:venc) and "
                               "coalesce(VALORPAGO, 0) > 0"));
    pago.paramByName(QStringLiteral("emp")).setAsInteger(p.paramByName("XCODEMPRESA").asInteger());
    pago.paramByName(QStringLiteral("oc")).setAsInteger(p.paramByName("XCODOC").asInteger());
    pago.paramByName(QStringLiteral("venc")).setAsDate(venc);
    pago.open();
    if (pago.field(0)->asInteger() > 0) {
        p.paramByName("XRESULTADO").setAsInteger(1);
        return;
    }
    db::Query q(&c);
    prepara(q, p, QStringLiteral("delete from TEMP_CONDESPOC where ") + kDoUsuario);
    q.paramByName(QStringLiteral("venc")).setAsDate(venc);
    q.execSQL();
    p.paramByName("XRESULTADO").setAsInteger(0);
}

QList<db::RoutineParam> chave() {
    return {{QStringLiteral("XCODUSUARIO"), FieldType::Integer},
            {QStringLiteral("XCODEMPRESA"), FieldType::Integer},
            {QStringLiteral("XCODOC"), FieldType::Integer},
            {QStringLiteral("XVENCIMENTO"), FieldType::DateTime}};
}

const db::RoutineParam kResultado{QStringLiteral("XRESULTADO"), FieldType::Integer,
                                  ParamDirection::Output};

// What a user is typing for an order, new or changed (its instalments,
// its lines' delivery details), belongs to the session that typed it:
// each connection keeps these tables as its own temporary ones, made from
// the shared definitions and standing in their names' place on that
// connection, so another window of the same user neither reads nor
// clears them. They end with the connection.
void temporariasDaSessao(db::Connection& c) {
    for (const char* tabela :
         {"TEMP_CONDESPOC", "TEMP_DETALHESITENSOC", "TEMP_DETALHESITENSOCSERVICO"}) {
        db::Query q(&c);
        q.setDialect(db::SqlDialect::Sqlite);
        q.setSql(QStringLiteral(
            "select (select sql from main.sqlite_schema where type = 'table' and upper(name) = "
            ":t), (select count(*) from temp.sqlite_schema where upper(name) = :t)"));
        q.paramByName(QStringLiteral("t")).setAsString(QString::fromLatin1(tabela));
        q.open();
        const QString definicao = q.field(0)->asString();
        if (definicao.isEmpty() || q.field(1)->asInteger() > 0)
            continue;
        static const QRegularExpression criacao(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
        QString temporaria = definicao;
        temporaria.replace(criacao, QStringLiteral("CREATE TEMP TABLE "));
        c.executeScript(temporaria);
    }
}

void install(db::Connection& c) {
    temporariasDaSessao(c);
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_INCLUITEMPCONDESP"),
        chave() << db::RoutineParam{QStringLiteral("XVALOR"), FieldType::Float}
                << db::RoutineParam{QStringLiteral("XOBS")} << kResultado,
        inclui));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_ALTERATEMPCONDESP"),
        chave() << db::RoutineParam{QStringLiteral("XNOVOVENCIMENTO"), FieldType::DateTime}
                << db::RoutineParam{QStringLiteral("XVALOR"), FieldType::Float}
                << db::RoutineParam{QStringLiteral("XOBS")} << kResultado,
        altera));
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_EXCLUITEMPCONDESP"),
                                        chave() << kResultado, exclui));
}

const RoutineSet condicaoEspecial{"condicaoespecial", install};

} // namespace

} // namespace kovrel::erpdb
