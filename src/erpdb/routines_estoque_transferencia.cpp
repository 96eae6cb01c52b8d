// Stock routine that moves an item between two storage locations of a
// company and records the move as an internal movement.
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

namespace kovrel::erpdb {

namespace {

using db::FieldType;

// Refusals (ORA-20520 ...).
constexpr int kQuantidadeInvalida = 20520;
constexpr int kSemSaldoNoLocal = 20521;
constexpr int kSemSaldoNoLote = 20522;
constexpr int kLoteDeOutroItem = 20523;
constexpr int kLoteObrigatorio = 20524;
constexpr int kLocalInexistente = 20525;

void nativa(db::Query& q, const QString& sql) {
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(sql);
}

void executa(db::Connection& c, const QString& sql) {
    db::Query q(&c);
    nativa(q, sql);
    q.execSQL();
}

struct Movimento {
    qint64 empresa, familia;
    QString codie;
    double qtdade;
    qint64 origem, destino, lote;
};

void chave(db::Query& q, const Movimento& m) {
    q.paramByName(QStringLiteral("e")).setAsInteger(m.empresa);
    q.paramByName(QStringLiteral("f")).setAsInteger(m.familia);
    q.paramByName(QStringLiteral("i")).setAsString(m.codie);
}

// Adds `delta` to the item's quantity in a location (a row is made for a
// location that never held it); a location left negative is refused.
void somaLocal(db::Connection& c, const Movimento& m, qint64 local, double delta) {
    db::Query q(&c);
    nativa(q, QStringLiteral("insert into EMPRESAIE_ARMAZENAMENTO (CODEMPRESA, CODFAMILIA, CODIE, "
                             "CODARMAZENAMENTO, QUANTIDADE) values (:e, :f, :i, :l, 0) "
                             "on conflict do nothing"));
    chave(q, m);
    q.paramByName(QStringLiteral("l")).setAsInteger(local);
    q.execSQL();
    db::Query u(&c);
    nativa(u, QStringLiteral("update EMPRESAIE_ARMAZENAMENTO set QUANTIDADE = "
                             "QUANTIDADE + :d where CODEMPRESA = :e and "
                             "CODFAMILIA = :f and CODIE = :i and "
                             "CODARMAZENAMENTO = :l and QUANTIDADE + :d >= -1e-9"));
    chave(u, m);
    u.paramByName(QStringLiteral("l")).setAsInteger(local);
    u.paramByName(QStringLiteral("d")).setAsFloat(delta);
    u.execSQL();
    if (u.rowsAffected() == 0)
        db::raiseApplicationError(
            kSemSaldoNoLocal,
            QStringLiteral("Quantidade do item %1 insuficiente no local de origem").arg(m.codie));
}

// The same for the batch's quantity in a location.
void somaLote(db::Connection& c, const Movimento& m, qint64 local, double delta) {
    db::Query q(&c);
    nativa(q, QStringLiteral("insert into LOTELOCAL (CODEMPRESA, CODLOTE, CODARMAZENAMENTO, "
                             "CODFAMILIA, CODIE, QTDADE) values (:e, :lote, :l, :f, :i, 0) "
                             "on conflict do nothing"));
    chave(q, m);
    q.paramByName(QStringLiteral("lote")).setAsInteger(m.lote);
    q.paramByName(QStringLiteral("l")).setAsInteger(local);
    q.execSQL();
    db::Query u(&c);
    nativa(u, QStringLiteral("update LOTELOCAL set QTDADE = QTDADE + :d where "
                             "CODEMPRESA = :e and CODLOTE = :lote and "
                             "CODARMAZENAMENTO = :l and QTDADE + :d >= -1e-9"));
    u.paramByName(QStringLiteral("e")).setAsInteger(m.empresa);
    u.paramByName(QStringLiteral("lote")).setAsInteger(m.lote);
    u.paramByName(QStringLiteral("l")).setAsInteger(local);
    u.paramByName(QStringLiteral("d")).setAsFloat(delta);
    u.execSQL();
    if (u.rowsAffected() == 0)
        db::raiseApplicationError(
            kSemSaldoNoLote,
            QStringLiteral("Quantidade do lote %1 insuficiente no local de origem").arg(m.lote));
}

// Whether the native statement finds a row; :e, :f and :i are the
// move's item, :x the value given.
bool existe(db::Connection& c, const QString& sql, const Movimento& m, qint64 x) {
    db::Query q(&c);
    nativa(q, sql);
    const QStringList nomes = db::parameterNames(sql);
    q.paramByName(QStringLiteral("e")).setAsInteger(m.empresa);
    if (nomes.contains(QStringLiteral("f"), Qt::CaseInsensitive))
        q.paramByName(QStringLiteral("f")).setAsInteger(m.familia);
    if (nomes.contains(QStringLiteral("i"), Qt::CaseInsensitive))
        q.paramByName(QStringLiteral("i")).setAsString(m.codie);
    if (nomes.contains(QStringLiteral("x"), Qt::CaseInsensitive))
        q.paramByName(QStringLiteral("x")).setAsInteger(x);
    q.open();
    return !q.eof();
}

// What any caller must respect, not only the dialog: both locations exist
// in the company (0, outside stock, always does); a batch given is one of
// this item's; an item traced by batches moves a batch.
void validaMovimento(db::Connection& c, const Movimento& m) {
    for (const qint64 local : {m.origem, m.destino})
        if (local != 0 &&
            !existe(c,
                    QStringLiteral("select 1 from LOCALARMAZENAMENTO where CODEMPRESA = :e and "
                                   "CODARMAZENAMENTO = :x"),
                    m, local))
            db::raiseApplicationError(
                kLocalInexistente,
                QStringLiteral("Local de armazenamento %1 não cadastrado").arg(local));
    if (m.lote != 0) {
        if (!existe(c,
                    QStringLiteral("select 1 from ENTRADALOTE where CODEMPRESA = :e and "
                                   "CODFAMILIA = :f and CODIE = :i and CODLOTE = :x"),
                    m, m.lote))
            db::raiseApplicationError(
                kLoteDeOutroItem,
                QStringLiteral("O lote %1 não é do item %2").arg(m.lote).arg(m.codie));
    } else if (existe(c,
                      QStringLiteral("select 1 from EMPRESAIE where CODEMPRESA = :e and "
                                     "CODFAMILIA = :f and CODIE = :i and "
                                     "RASTREABILIDADE = 'Sim'"),
                      m, 0)) {
        db::raiseApplicationError(
            kLoteObrigatorio,
            QStringLiteral("O item %1 é rastreado por lotes: informe o lote").arg(m.codie));
    }
}

// E_INSERE_MOVSTQINTERNA: records the move (a new MOVSTQINTERNA row) and
// moves the quantity from the origin to the destination, and the batch's
// quantity too when a batch is given (XCODLOTE <> 0). Location 0 is
// outside stock: that side has no quantity to change. A quantity that is
// not positive, or more than the origin (or its batch) holds, is refused
// and nothing changes; so is a move validaMovimento refuses.
void insereMovStqInterna(db::Connection& c, db::Params& p) {
    const Movimento m{p.paramByName("XCODEMPRESA").asInteger(),
                      p.paramByName("XCODFAMILIA").asInteger(),
                      p.paramByName("XCODIE").asString(),
                      p.paramByName("XQTDADE").asFloat(),
                      p.paramByName("XLOCALORIGEM").asInteger(),
                      p.paramByName("XLOCALDESTINO").asInteger(),
                      p.paramByName("XCODLOTE").isNull() ? 0
                                                         : p.paramByName("XCODLOTE").asInteger()};
    if (!(m.qtdade > 0))
        db::raiseApplicationError(kQuantidadeInvalida,
                                  QStringLiteral("Quantidade a transferir inválida"));
    validaMovimento(c, m);

    // All of the move or none of it, also inside a caller's transaction.
    executa(c, QStringLiteral("savepoint movstqinterna"));
    try {
        if (m.origem != 0) {
            somaLocal(c, m, m.origem, -m.qtdade);
            if (m.lote != 0)
                somaLote(c, m, m.origem, -m.qtdade);
        }
        if (m.destino != 0) {
            somaLocal(c, m, m.destino, m.qtdade);
            if (m.lote != 0)
                somaLote(c, m, m.destino, m.qtdade);
        }
        db::Query q(&c);
        nativa(q,
               QStringLiteral(
                   "insert into MOVSTQINTERNA (CODSEQ, CODEMPRESA, CODFAMILIA, CODIE, QTDADE, "
                   "LOCALORIGEM, LOCALDESTINO, DESCRICAO, DOC, DATAHORA, CODUSUARIO, CODLOTE, OBS, "
                   "TRANSFINTERNA) select coalesce(max(CODSEQ), 0) + 1, :e, :f, :i, :q, :o, :d, "
                   ":descricao, :doc, :dh, :u, :lote, :obs, :ti from MOVSTQINTERNA"));
        chave(q, m);
        q.paramByName(QStringLiteral("q")).setAsFloat(m.qtdade);
        q.paramByName(QStringLiteral("o")).setAsInteger(m.origem);
        q.paramByName(QStringLiteral("d")).setAsInteger(m.destino);
        q.paramByName(QStringLiteral("descricao"))
            .setAsString(p.paramByName("XDESCRICAO").asString());
        q.paramByName(QStringLiteral("doc")).setAsString(p.paramByName("XDOC").asString());
        q.paramByName(QStringLiteral("dh")).setAsDateTime(p.paramByName("XDATAHORA").asDateTime());
        q.paramByName(QStringLiteral("u")).setAsInteger(p.paramByName("XCODUSUARIO").asInteger());
        q.paramByName(QStringLiteral("lote")).setAsInteger(m.lote);
        q.paramByName(QStringLiteral("obs")).setAsString(p.paramByName("XOBS").asString());
        q.paramByName(QStringLiteral("ti")).setAsString(p.paramByName("XTRANSFINTERNA").asString());
        q.execSQL();
    } catch (...) {
        executa(c, QStringLiteral("rollback to movstqinterna"));
        executa(c, QStringLiteral("release movstqinterna"));
        throw;
    }
    executa(c, QStringLiteral("release movstqinterna"));
}

void install(db::Connection& c) {
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("E_INSERE_MOVSTQINTERNA"),
        {entrada("XCODIE", FieldType::String), entrada("XCODFAMILIA", FieldType::Integer),
         entrada("XQTDADE", FieldType::Float), entrada("XLOCALORIGEM", FieldType::Integer),
         entrada("XLOCALDESTINO", FieldType::Integer), entrada("XCODUSUARIO", FieldType::Integer),
         entrada("XDESCRICAO", FieldType::String), entrada("XDOC", FieldType::String),
         entrada("XCODEMPRESA", FieldType::Integer), entrada("XDATAHORA", FieldType::DateTime),
         entrada("XCODMOVSTQ", FieldType::Integer), entrada("XCODLOTE", FieldType::Integer),
         entrada("XOBS", FieldType::String), entrada("XTRANSFINTERNA", FieldType::String)},
        insereMovStqInterna));
}

const RoutineSet transferencia{"estoque_transferencia", install};

} // namespace

} // namespace kovrel::erpdb
