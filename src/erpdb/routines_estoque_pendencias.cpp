// Stock routines that change an item's pendencies: the commitment of one
// document, its passing to another production order, the deletion of a
// pendency and the destination of available stock to a shortage.
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

#include <cmath>

namespace kovrel::erpdb {

namespace {

using db::FieldType;

// Refusals of these routines (ORA-20510 ...).
constexpr int kPendenciaInexistente = 20510;
constexpr int kQuantidadeInvalida = 20511;
constexpr int kAcimaDoEmpenho = 20512;
constexpr int kAcimaDoFaltante = 20513;
constexpr int kAcimaDoDisponivel = 20514;
constexpr int kEmpenhoAlterado = 20515;

struct Pendencia {
    qint64 empresa, familia;
    QString codie;
    qint64 doc;
    QString tipo;
    double faltante = 0, empenho = 0;
};

void defineChave(db::Query& q, const Pendencia& pe) {
    q.paramByName(QStringLiteral("e")).setAsInteger(pe.empresa);
    q.paramByName(QStringLiteral("f")).setAsInteger(pe.familia);
    q.paramByName(QStringLiteral("i")).setAsString(pe.codie);
    q.paramByName(QStringLiteral("d")).setAsInteger(pe.doc);
    q.paramByName(QStringLiteral("t")).setAsString(pe.tipo);
}

void nativa(db::Query& q, const QString& sql) {
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(sql);
}

// The pendency's key (:e, :f, :i, :d, :t) in a statement.
const QString kChave = QStringLiteral(
    "CODEMPRESA = :e and CODFAMILIA = :f and CODIE = :i and DOC = :d and TIPODOC = :t");

// The pendency of the document; refused when the item has none there.
Pendencia le(db::Connection& c, qint64 empresa, qint64 familia, const QString& codie, qint64 doc,
             const QString& tipo) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral("select QTDADEFALTANTE, EMPENHO from PENDENCIA where ") + kChave);
    Pendencia pe{empresa, familia, codie, doc, tipo};
    defineChave(q, pe);
    q.open();
    if (q.eof())
        db::raiseApplicationError(kPendenciaInexistente,
                                  QStringLiteral("Pendência %1 %2 do item %3 não encontrada")
                                      .arg(tipo)
                                      .arg(doc)
                                      .arg(codie));
    pe.faltante = q.field(0)->asFloat();
    pe.empenho = q.field(1)->asFloat();
    return pe;
}

Pendencia le(db::Connection& c, db::Params& p, const char* familia, const char* doc,
             const char* tipo) {
    return le(c, p.paramByName("XCODEMPRESA").asInteger(), p.paramByName(familia).asInteger(),
              p.paramByName("XCODIE").asString(), p.paramByName(doc).asInteger(),
              p.paramByName(tipo).asString());
}

void grava(db::Connection& c, const Pendencia& pe) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral("update PENDENCIA set QTDADEFALTANTE = :qf, EMPENHO = :qe where ") +
             kChave);
    q.paramByName(QStringLiteral("qf")).setAsFloat(pe.faltante);
    q.paramByName(QStringLiteral("qe")).setAsFloat(pe.empenho);
    defineChave(q, pe);
    q.execSQL();
}

// Quantities are compared with a tolerance below the smallest decimal
// the screens show.
constexpr double kFolga = 1e-9;
// A value a dialog read back through a coefficient carries its rounding.
constexpr double kFolgaLida = 1e-6;

void confereDiferenca(double d, double empenho) {
    if (d < -kFolga)
        db::raiseApplicationError(kQuantidadeInvalida, QStringLiteral("Quantidade inválida"));
    if (d > empenho + kFolga)
        db::raiseApplicationError(kAcimaDoEmpenho,
                                  QStringLiteral("Quantidade maior que a empenhada"));
}

// The first column of a native statement over the pendency's item (:e,
// :f, :i) and document number (:d); null without a row.
QVariant daPendencia(db::Connection& c, const Pendencia& pe, const QString& sql) {
    db::Query q(&c);
    nativa(q, sql);
    q.paramByName(QStringLiteral("e")).setAsInteger(pe.empresa);
    q.paramByName(QStringLiteral("f")).setAsInteger(pe.familia);
    q.paramByName(QStringLiteral("i")).setAsString(pe.codie);
    if (db::parameterNames(sql).contains(QStringLiteral("d"), Qt::CaseInsensitive))
        q.paramByName(QStringLiteral("d")).setAsInteger(pe.doc);
    q.open();
    return q.eof() ? QVariant() : q.field(0)->value();
}

// The coefficient the pendency list divides the document's quantities by
// (the sales-order line of the item with the document's number; 1 when
// there is none).
double coeficienteSaida(db::Connection& c, const Pendencia& pe) {
    const QVariant coef =
        daPendencia(c, pe,
                    QStringLiteral("select COEFSAIDA from ITEMPEDIDO where CODEMPRESA = :e and "
                                   "CODFAMILIA = :f and CODIE = :i and NUMPEDIDO = :d"));
    return coef.toDouble() > 0 ? coef.toDouble() : 1.0;
}

// Whether the production-order dialog changes this pendency: an "OF" of
// a produced item. Its difference carries no coefficient.
bool dialogoDeProducao(db::Connection& c, const Pendencia& pe) {
    return pe.tipo == QStringLiteral("OF") &&
           daPendencia(c, pe,
                       QStringLiteral("select TIPO from EMPRESAIE where CODEMPRESA = :e and "
                                      "CODFAMILIA = :f and CODIE = :i"))
                   .toString() == QStringLiteral("P");
}

// The one place where a quantity as the pendency list shows it (exit
// units) becomes stock units.
double emEstoque(db::Connection& c, const Pendencia& pe, double quantidadeLista) {
    return quantidadeLista * coeficienteSaida(c, pe);
}

// The commitment the caller's dialog read is the new one plus the
// released difference (stock units); when the stored one differs,
// another session changed it since and nothing is written.
void confereEmpenhoLido(db::Connection& c, const Pendencia& pe, double novoLista,
                        double diferencaEstoque) {
    if (std::abs(emEstoque(c, pe, novoLista) + diferencaEstoque - pe.empenho) > kFolgaLida)
        db::raiseApplicationError(
            kEmpenhoAlterado,
            QStringLiteral("O empenho do documento %1 %2 foi alterado por outro usuário desde que "
                           "foi lido. Atualize a tela e informe o novo empenho novamente.")
                .arg(pe.tipo)
                .arg(pe.doc));
}

// E_ALTERA_EMPENHO_ITEM: releases XDIFERENCA of the document's
// commitment (XNOVOEMPENHO is the new one as the list shows it); what is
// released is missing again, so the shortage grows by the same amount. A
// difference below 0 or above the commitment is refused. The common
// dialog passes the difference in stock units, the production-order
// dialog (an "OF" of a produced item) as the list shows it.
void alteraEmpenho(db::Connection& c, db::Params& p) {
    Pendencia pe = le(c, p, "XCODFAMILIA", "XDOC", "XTIPODOC");
    const double informada = p.paramByName("XDIFERENCA").asFloat();
    const double d = dialogoDeProducao(c, pe) ? emEstoque(c, pe, informada) : informada;
    confereEmpenhoLido(c, pe, p.paramByName("XNOVOEMPENHO").asFloat(), d);
    confereDiferenca(d, pe.empenho);
    pe.empenho -= d;
    pe.faltante += d;
    grava(c, pe);
}

// E_ALTERA_EMPENHO_ITEMOF: passes XDIFERENCA (as the list shows the
// production order XDOC) of XDOC's commitment to the shortage of
// XDOCDESTINO (XTIPODOCDESTINO): the origin's commitment falls and its
// shortage grows; the destination's commitment grows and its shortage
// falls. Refused above the origin's commitment, above the destination's
// shortage, or when the origin's commitment is no longer the one the
// dialog read (XNOVOEMPENHO + XDIFERENCA).
void alteraEmpenhoOF(db::Connection& c, db::Params& p) {
    Pendencia origem = le(c, p, "XCODFAMILIA", "XDOC", "XTIPODOC");
    Pendencia destino = le(c, p, "XCODFAMILIA", "XDOCDESTINO", "XTIPODOCDESTINO");
    const double d = emEstoque(c, origem, p.paramByName("XDIFERENCA").asFloat());
    confereEmpenhoLido(c, origem, p.paramByName("XNOVOEMPENHO").asFloat(), d);
    confereDiferenca(d, origem.empenho);
    if (d > destino.faltante + kFolga)
        db::raiseApplicationError(kAcimaDoFaltante,
                                  QStringLiteral("Quantidade maior que a faltante do destino"));
    origem.empenho -= d;
    origem.faltante += d;
    destino.empenho += d;
    destino.faltante -= d;
    grava(c, origem);
    grava(c, destino);
}

// E_EXCLUI_EMPENHOFALTANTE: deletes the document's pendency of the item.
void excluiPendencia(db::Connection& c, db::Params& p) {
    const Pendencia pe = le(c, p, "XCODFAMILIA", "XDOC", "XTIPODOC");
    db::Query q(&c);
    nativa(q, QStringLiteral("delete from PENDENCIA where ") + kChave);
    defineChave(q, pe);
    q.execSQL();
}

// E_DESTINA_MATERIAL_DISP_STQ: commits XQTDADEDESTINAR (as the list
// shows the document) of the available stock to the document's shortage:
// the shortage falls and the commitment grows by it. Refused when it is not above 0, above the
// shortage, or above the stock of the available and enabled locations not yet committed to any
// document.
void destinaMaterial(db::Connection& c, db::Params& p) {
    Pendencia pe = le(c, p, "XCODFAMILIA", "XDOC", "XTIPODOC");
    const double q = emEstoque(c, pe, p.paramByName("XQTDADEDESTINAR").asFloat());
    if (q <= kFolga)
        db::raiseApplicationError(kQuantidadeInvalida, QStringLiteral("Quantidade inválida"));
    if (q > pe.faltante + kFolga)
        db::raiseApplicationError(kAcimaDoFaltante,
                                  QStringLiteral("Quantidade maior que a faltante"));
    db::Query livre(&c);
    nativa(livre,
           QStringLiteral(
               "select ora_sub(coalesce((select ora_sum(a.QUANTIDADE) from "
               "EMPRESAIE_ARMAZENAMENTO a join LOCALARMAZENAMENTO l on l.CODEMPRESA = "
               "a.CODEMPRESA and l.CODARMAZENAMENTO = a.CODARMAZENAMENTO where a.CODEMPRESA = :e "
               "and a.CODFAMILIA = :f and a.CODIE = :i and l.DISPONIVEL = 1 and "
               "upper(l.HABILITADO) = 'S'), 0), coalesce((select ora_sum(EMPENHO) from PENDENCIA "
               "where CODEMPRESA = :e and CODFAMILIA = :f and CODIE = :i), 0))"));
    livre.paramByName(QStringLiteral("e")).setAsInteger(pe.empresa);
    livre.paramByName(QStringLiteral("f")).setAsInteger(pe.familia);
    livre.paramByName(QStringLiteral("i")).setAsString(pe.codie);
    livre.open();
    if (q > livre.field(0)->asFloat() + kFolga)
        db::raiseApplicationError(kAcimaDoDisponivel,
                                  QStringLiteral("Quantidade maior que a disponível em estoque"));
    pe.faltante -= q;
    pe.empenho += q;
    grava(c, pe);
}

void install(db::Connection& c) {
    const auto item = [] {
        return QList<db::RoutineParam>{
            entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODUSUARIO", FieldType::Integer),
            entrada("XCODFAMILIA", FieldType::Integer), entrada("XCODIE", FieldType::String)};
    };
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("E_ALTERA_EMPENHO_ITEM"),
        item() + QList<db::RoutineParam>{entrada("XDOC", FieldType::Integer),
                                         entrada("XTIPODOC", FieldType::String),
                                         entrada("XNOVOEMPENHO", FieldType::Float),
                                         entrada("XDIFERENCA", FieldType::Float)},
        alteraEmpenho));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("E_ALTERA_EMPENHO_ITEMOF"),
        item() + QList<db::RoutineParam>{entrada("XDOC", FieldType::Integer),
                                         entrada("XDOCDESTINO", FieldType::Integer),
                                         entrada("XTIPODOCDESTINO", FieldType::String),
                                         entrada("XTIPODOC", FieldType::String),
                                         entrada("XDIFERENCA", FieldType::Float),
                                         entrada("XNOVOEMPENHO", FieldType::Float)},
        alteraEmpenhoOF));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("E_EXCLUI_EMPENHOFALTANTE"),
        item() + QList<db::RoutineParam>{entrada("XDOC", FieldType::Integer),
                                         entrada("XTIPODOC", FieldType::String)},
        excluiPendencia));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("E_DESTINA_MATERIAL_DISP_STQ"),
        item() + QList<db::RoutineParam>{entrada("XQTDADEDESTINAR", FieldType::Float),
                                         entrada("XTIPODOC", FieldType::String),
                                         entrada("XDOC", FieldType::Integer)},
        destinaMaterial));
}

const RoutineSet pendencias{"estoque-pendencias", install};

} // namespace

} // namespace kovrel::erpdb
