// Stock routines: the item's quantities by location, its pendencies, the
// summary of the reconciliation screen, the item look-up by code and the
// user's hints configuration.
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

#include <QDate>
#include <algorithm>

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// Days ahead of today that make the production "window".
constexpr int kDiasJanela = 30;

// The item a routine is called for.
struct Item {
    qint64 empresa;
    qint64 familia;
    QString codigo;
};

Item itemDe(db::Params& p, const char* empresa, const char* familia, const char* codigo) {
    return {p.paramByName(empresa).asInteger(), p.paramByName(familia).asInteger(),
            p.paramByName(codigo).asString()};
}

// Runs a native statement of one number over the item (:emp, :fam, :ie,
// and :hoje / :fim for today and the window's last day); NULL gives 0.
double numero(db::Connection& c, const QString& sql, const Item& item) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(sql);
    const QStringList nomes = db::parameterNames(sql);
    const auto define = [&](const char* nome, auto&& aplica) {
        if (nomes.contains(QString::fromLatin1(nome), Qt::CaseInsensitive))
            aplica(q.paramByName(QString::fromLatin1(nome)));
    };
    const QDate hoje = QDate::currentDate();
    define("emp", [&](db::Param& x) { x.setAsInteger(item.empresa); });
    define("fam", [&](db::Param& x) { x.setAsInteger(item.familia); });
    define("ie", [&](db::Param& x) { x.setAsString(item.codigo); });
    define("hoje", [&](db::Param& x) { x.setAsDateTime(hoje.startOfDay()); });
    define("fim", [&](db::Param& x) { x.setAsDateTime(hoje.addDays(kDiasJanela).startOfDay()); });
    q.open();
    return q.eof() ? 0.0 : q.field(0)->asFloat();
}

// The item's quantity in the company's available locations (DISPONIVEL
// 1); with `habilitados`, only in those also enabled (HABILITADO 'S').
double estoqueDisponivel(db::Connection& c, const Item& item, bool habilitados) {
    return numero(c,
                  QStringLiteral("select ora_sum(a.QUANTIDADE) from EMPRESAIE_ARMAZENAMENTO a "
                                 "join LOCALARMAZENAMENTO l on l.CODEMPRESA = a.CODEMPRESA "
                                 "and l.CODARMAZENAMENTO = a.CODARMAZENAMENTO "
                                 "where a.CODEMPRESA = :emp and a.CODFAMILIA = :fam "
                                 "and a.CODIE = :ie and l.DISPONIVEL = 1") +
                      (habilitados ? QStringLiteral(" and upper(l.HABILITADO) = 'S'") : QString()),
                  item);
}

double somaPendencias(db::Connection& c, const Item& item, const char* coluna) {
    return numero(c,
                  QStringLiteral("select ora_sum(%1) from PENDENCIA where CODEMPRESA = :emp "
                                 "and CODFAMILIA = :fam and CODIE = :ie")
                      .arg(QLatin1String(coluna)),
                  item);
}

double minimoEstoque(db::Connection& c, const Item& item) {
    return numero(c,
                  QStringLiteral("select QTDADEMINSTQ from EMPRESAIE where CODEMPRESA = :emp "
                                 "and CODFAMILIA = :fam and CODIE = :ie"),
                  item);
}

// Open purchase-order lines of the item: what is still to be received.
// Exactly the lines the purchases list shows: those of an existing order
// header whose supplier exists.
const char* const kComprasAbertas =
    "select ora_sum(ora_sub(i.QTDADE, i.QTDADERECEBIDA)) from ITENSOC i "
    "join OC o on o.CODEMPRESA = i.CODEMPRESA and o.CODOC = i.CODOC "
    "join V_PJPF p on p.CODPESSOA = o.CODFORNECEDOR "
    "where i.CODEMPRESA = :emp and i.CODFAMILIA = :fam and i.CODIE = :ie "
    "and i.QTDADE > i.QTDADERECEBIDA";

// Production orders not cancelled that make the item, with what is still
// to be produced (programmed - produced - scrap) when that is positive.
// Exactly the orders the production list shows: an order whose
// cancellation flag is not set (NULL) is not listed, so not counted.
const char* const kProducaoAberta =
    "select ora_sub(ora_sub(e.QTDADEPROG, e.QTDADEPROD), coalesce((select ora_sum(r.QTDADE) "
    "from REFUGO r where r.CODEMPRESA = e.CODEMPRESA and r.CODORDEM = e.CODORDEM "
    "and r.CODFAMILIA = e.CODFAMILIA and r.CODIE = e.CODIE), 0)) as PENDENTE, o.PRAZO "
    "from ESTRUTURAOF e join ORDEM o on o.CODEMPRESA = e.CODEMPRESA and o.CODORDEM = e.CODORDEM "
    "join OFAB f on f.CODEMPRESA = e.CODEMPRESA and f.CODORDEM = e.CODORDEM "
    "where e.CODEMPRESA = :emp and e.CODFAMILIA = :fam and e.CODIE = :ie "
    "and f.CANCELADA <> 'Sim'";

// f_busca_qtdade_locais_disp(codie, codfamilia, codempresa): the item's
// quantity in the company's available locations.
void qtdadeLocaisDisp(db::Connection& c, db::Params& p) {
    const Item item{p.paramByName("XCODEMPRESA").asInteger(),
                    p.paramByName("XCODFAMILIA").asInteger(), p.paramByName("XCODIE").asString()};
    p.paramByName("Result").setAsFloat(estoqueDisponivel(c, item, false));
}

// E_CALCULA_EMPENHO_FALTANTE: the item's commitment and shortage summed
// over its pendencies, its stock in available locations and its minimum.
void calculaEmpenhoFaltante(db::Connection& c, db::Params& p) {
    const Item item = itemDe(p, "XCODEMPRESA", "XCODFAMILIA", "XCODIE");
    p.paramByName("XEMPENHO").setAsFloat(somaPendencias(c, item, "EMPENHO"));
    p.paramByName("XQTDADEFALTANTE").setAsFloat(somaPendencias(c, item, "QTDADEFALTANTE"));
    p.paramByName("XQTDADESTQ").setAsFloat(estoqueDisponivel(c, item, false));
    p.paramByName("XQTDADEMINSTQ").setAsFloat(minimoEstoque(c, item));
}

// E_CALCULA_TOTAIS: the reconciliation summary of one item.
//   XQTDADESTQ         stock in available locations;
//   XDISPONIVELREAL    stock in available locations that are enabled;
//   XEMPENHO, XQTDADEFALTANTE  sums over the item's pendencies;
//   XQTDADECOMPRAS     still to be received on open purchase lines;
//   XEMREGULARIZACAO   the part of it whose delivery date has passed;
//   XQTDADEPRODUCAO    still to be produced by open production orders;
//   XEMPRODUCAOJANELA  the part of it due within 30 days from today;
//   XEMJANELARESERVADO commitment of pendencies whose document is due
//                      within those 30 days;
//   XAESTOCAR          pending production left after the shortage is
//                      covered (never below 0);
//   XORGANIZARPENDENCIA 1 when there is a shortage and stock not
//                      committed that could cover part of it, else 0;
//   XPRECO, XQTDADEMINSTQ  the item's price and minimum stock.
void calculaTotais(db::Connection& c, db::Params& p) {
    const Item item = itemDe(p, "XCODEMPRESA", "XCODFAMILIA", "XCODIE");
    const double estoque = estoqueDisponivel(c, item, false);
    const double disponivel = estoqueDisponivel(c, item, true);
    const double empenho = somaPendencias(c, item, "EMPENHO");
    const double faltante = somaPendencias(c, item, "QTDADEFALTANTE");
    const QString compras = QString::fromLatin1(kComprasAbertas);
    const QString producao = QString::fromLatin1(kProducaoAberta);
    const double pendenteProducao = numero(
        c, QStringLiteral("select ora_sum(PENDENTE) from (%1) where PENDENTE > 0").arg(producao),
        item);

    p.paramByName("XQTDADESTQ").setAsFloat(estoque);
    p.paramByName("XDISPONIVELREAL").setAsFloat(disponivel);
    p.paramByName("XEMPENHO").setAsFloat(empenho);
    p.paramByName("XQTDADEFALTANTE").setAsFloat(faltante);
    p.paramByName("XQTDADECOMPRAS").setAsFloat(numero(c, compras, item));
    p.paramByName("XEMREGULARIZACAO")
        .setAsFloat(numero(c, compras + QStringLiteral(" and i.PRAZOENTREGA < :hoje"), item));
    p.paramByName("XQTDADEPRODUCAO").setAsFloat(pendenteProducao);
    p.paramByName("XEMPRODUCAOJANELA")
        .setAsFloat(numero(c,
                           QStringLiteral("select ora_sum(PENDENTE) from (%1) where PENDENTE > 0 "
                                          "and PRAZO >= :hoje and PRAZO <= :fim")
                               .arg(producao),
                           item));
    p.paramByName("XEMJANELARESERVADO")
        .setAsFloat(numero(
            c,
            QStringLiteral("select ora_sum(pe.EMPENHO) from PENDENCIA pe join E_ORDENSPEDIDOS d "
                           "on d.CODEMPRESA = pe.CODEMPRESA and d.DOC = pe.DOC "
                           "and d.ORIGEM = pe.TIPODOC where pe.CODEMPRESA = :emp "
                           "and pe.CODFAMILIA = :fam and pe.CODIE = :ie "
                           "and d.PRAZO >= :hoje and d.PRAZO <= :fim"),
            item));
    p.paramByName("XAESTOCAR").setAsFloat(std::max(0.0, pendenteProducao - faltante));
    p.paramByName("XORGANIZARPENDENCIA")
        .setAsFloat(faltante > 0 && disponivel - empenho > 0 ? 1 : 0);
    p.paramByName("XPRECO").setAsFloat(
        numero(c,
               QStringLiteral("select PRECO from EMPRESAIE where CODEMPRESA = :emp "
                              "and CODFAMILIA = :fam and CODIE = :ie"),
               item));
    p.paramByName("XQTDADEMINSTQ").setAsFloat(minimoEstoque(c, item));
}

// CAD_ACHAIESOMENTECODIGO(XCODIE, XCODEMPRESA): the item of that code in
// the company (the lowest family when several families use the code):
// its description, family, unit and type; XDESCRICAO "*" when the item is
// not registered in the company or is inactive (IE.STATUS 'S').
void achaIESomenteCodigo(db::Connection& c, db::Params& p) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral(
        "select i.DESCRICAO, i.CODFAMILIA, i.UNIDADE, e.TIPO, i.STATUS from IE i "
        "join EMPRESAIE e on e.CODFAMILIA = i.CODFAMILIA and e.CODIE = i.CODIE "
        "where i.CODIE = :ie and e.CODEMPRESA = :emp order by i.CODFAMILIA limit 1"));
    q.paramByName(QStringLiteral("ie")).setAsString(p.paramByName("XCODIE").asString());
    q.paramByName(QStringLiteral("emp")).setAsInteger(p.paramByName("XCODEMPRESA").asInteger());
    q.open();
    if (q.eof() || q.field(4)->asString() == u"S") {
        p.paramByName("XDESCRICAO").setAsString(QStringLiteral("*"));
        p.paramByName("XCODFAMILIA").setAsInteger(0);
        p.paramByName("XUNIDADE").setAsString({});
        p.paramByName("XTIPO").setAsString({});
        return;
    }
    p.paramByName("XDESCRICAO").setAsString(q.field(0)->asString());
    p.paramByName("XCODFAMILIA").setAsInteger(q.field(1)->asInteger());
    p.paramByName("XUNIDADE").setAsString(q.field(2)->asString());
    p.paramByName("XTIPO").setAsString(q.field(3)->asString());
}

// BUSCA_CONFIG_DICAS(XCODUSUARIO): the user's hints configuration, each
// "Não" when the user has none.
const char* const kDicas[][2] = {
    {"FILTRARFAMILIA", "XFILTRARFAMILIA"},
    {"ALERTAPROGRAMACAOCOMPRAS", "XALERTAPROGRAMACAOCOMPRAS"},
    {"PROGCOMPRASNAOATENDIDAS", "XPROGCOMPRASNAOATENDIDAS"},
    {"PROGCOMPRASLIBERADAS", "XPROGCOMPRASLIBERADAS"},
    {"PROGCOMPRASOBSERVACAO", "XPROGCOMPRASOBSERVACAO"},
};

void buscaConfigDicas(db::Connection& c, db::Params& p) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral("select FILTRARFAMILIA, ALERTAPROGRAMACAOCOMPRAS, "
                            "PROGCOMPRASNAOATENDIDAS, PROGCOMPRASLIBERADAS, PROGCOMPRASOBSERVACAO "
                            "from CONFIGDICAS where CODUSUARIO = :u"));
    q.paramByName(QStringLiteral("u")).setAsInteger(p.paramByName("XCODUSUARIO").asInteger());
    q.open();
    for (int i = 0; i < 5; ++i) {
        const QString valor = q.eof() ? QString() : q.field(i)->asString();
        p.paramByName(QString::fromLatin1(kDicas[i][1]))
            .setAsString(valor.isEmpty() ? QStringLiteral("Não") : valor);
    }
}

// E_GRAF_MOVIMENTACAO: XENTRADA and XSAIDA, the item's entry and exit
// quantities in the month of XMES, counting only the days within
// [XLIMINF, XLIMSUP]; company 0 counts every company.
void grafMovimentacao(db::Connection& c, db::Params& p) {
    const QDate mes = p.paramByName("XMES").asDateTime().date();
    const QDate inicio =
        std::max(QDate(mes.year(), mes.month(), 1), p.paramByName("XLIMINF").asDateTime().date());
    const QDate fim = std::min(QDate(mes.year(), mes.month(), 1).addMonths(1).addDays(-1),
                               p.paramByName("XLIMSUP").asDateTime().date());
    // The item's movements of the month are one range of the index
    // (company, family, item, kind, date) per kind, whatever other items
    // hold. Company 0 takes every company that has movements, found
    // through the same index one seek each.
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(
        QStringLiteral("%1select coalesce(ora_sum(case when ES = 'E' then QTDADE end), 0), "
                       "coalesce(ora_sum(case when ES = 'S' then QTDADE end), 0) from MOVSTQ "
                       "where %2 and CODFAMILIA = :fam and CODIE = :ie and ES in ('E', 'S') "
                       "and DATAHORA >= :ini and DATAHORA < :fim")
            .arg(empresa == 0
                     ? QStringLiteral("with recursive EMPRESAS(COD) as (select min(CODEMPRESA) "
                                      "from MOVSTQ union all select (select min(CODEMPRESA) from "
                                      "MOVSTQ where CODEMPRESA > COD) from EMPRESAS where COD is "
                                      "not null) ")
                     : QString(),
                 empresa == 0 ? QStringLiteral("CODEMPRESA in (select COD from EMPRESAS)")
                              : QStringLiteral("CODEMPRESA = :emp")));
    if (empresa != 0)
        q.paramByName(QStringLiteral("emp")).setAsInteger(empresa);
    q.paramByName(QStringLiteral("fam")).setAsInteger(p.paramByName("XFAMILIA").asInteger());
    q.paramByName(QStringLiteral("ie")).setAsString(p.paramByName("XCODIE").asString());
    q.paramByName(QStringLiteral("ini")).setAsDateTime(inicio.startOfDay());
    q.paramByName(QStringLiteral("fim")).setAsDateTime(fim.addDays(1).startOfDay());
    q.open();
    p.paramByName("XENTRADA").setAsFloat(q.field(0)->asFloat());
    p.paramByName("XSAIDA").setAsFloat(q.field(1)->asFloat());
}

QList<db::RoutineParam> item3() {
    return {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODFAMILIA", FieldType::Integer),
            entrada("XCODIE", FieldType::String)};
}

void install(db::Connection& c) {
    c.addRoutine(db::Routine::function(QStringLiteral("F_BUSCA_QTDADE_LOCAIS_DISP"),
                                       {entrada("XCODIE", FieldType::String),
                                        entrada("XCODFAMILIA", FieldType::Integer),
                                        entrada("XCODEMPRESA", FieldType::Integer)},
                                       FieldType::Float, qtdadeLocaisDisp));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("E_CALCULA_EMPENHO_FALTANTE"),
        item3() + QList<db::RoutineParam>{saida("XEMPENHO", FieldType::Float),
                                          saida("XQTDADEFALTANTE", FieldType::Float),
                                          saida("XQTDADESTQ", FieldType::Float),
                                          saida("XQTDADEMINSTQ", FieldType::Float)},
        calculaEmpenhoFaltante));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("E_CALCULA_TOTAIS"),
        item3() +
            QList<db::RoutineParam>{
                saida("XQTDADESTQ", FieldType::Float), saida("XDISPONIVELREAL", FieldType::Float),
                saida("XEMPENHO", FieldType::Float), saida("XQTDADEFALTANTE", FieldType::Float),
                saida("XQTDADECOMPRAS", FieldType::Float),
                saida("XORGANIZARPENDENCIA", FieldType::Float),
                saida("XQTDADEPRODUCAO", FieldType::Float), saida("XPRECO", FieldType::Float),
                saida("XEMPRODUCAOJANELA", FieldType::Float),
                saida("XEMREGULARIZACAO", FieldType::Float), saida("XAESTOCAR", FieldType::Float),
                saida("XQTDADEMINSTQ", FieldType::Float),
                saida("XEMJANELARESERVADO", FieldType::Float)},
        calculaTotais));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("CAD_ACHAIESOMENTECODIGO"),
        {entrada("XCODIE", FieldType::String), entrada("XCODEMPRESA", FieldType::Integer),
         saida("XDESCRICAO", FieldType::String), saida("XCODFAMILIA", FieldType::Integer),
         saida("XUNIDADE", FieldType::String), saida("XTIPO", FieldType::String)},
        achaIESomenteCodigo));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("E_GRAF_MOVIMENTACAO"),
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XLIMINF", FieldType::DateTime),
         entrada("XLIMSUP", FieldType::DateTime), entrada("XMES", FieldType::DateTime),
         entrada("XFAMILIA", FieldType::Integer), entrada("XCODIE", FieldType::String),
         saida("XENTRADA", FieldType::Float), saida("XSAIDA", FieldType::Float)},
        grafMovimentacao));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("BUSCA_CONFIG_DICAS"),
        {entrada("XCODUSUARIO", FieldType::Integer), saida(kDicas[0][1], FieldType::String),
         saida(kDicas[1][1], FieldType::String), saida(kDicas[2][1], FieldType::String),
         saida(kDicas[3][1], FieldType::String), saida(kDicas[4][1], FieldType::String)},
        buscaConfigDicas));
}

const RoutineSet estoque{"estoque", install};

} // namespace

} // namespace kovrel::erpdb
