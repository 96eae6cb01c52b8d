// Routines of the purchase-order line dialogs: the item's IPI and price of
// its last purchase, the supplier's coefficient, the quantity still to buy,
// the available stock, the ICMS rate between states and the currency
// conversion.
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"
#include "erpdb/sqlnativo.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// The first column of the first row; `vazio` when there is no row or it
// is NULL.
double primeiro(db::Query& q, double vazio = 0) {
    return q.eof() || q.field(0)->isNull() ? vazio : q.field(0)->asFloat();
}

// C_BUSCAIPIULTCOMPRA: the IPI of the item on the supplier's latest order
// (by date, then order number); 0 when it never bought it there.
void buscaIpiUltCompra(db::Connection& c, db::Params& p) {
    Sql s(c, QStringLiteral("select i.IPI from ITENSOC i join OC o on o.CODEMPRESA = i.CODEMPRESA "
                            "and o.CODOC = i.CODOC where i.CODEMPRESA = :e and i.CODIE = :ie "
                            "and i.CODFAMILIA = :f and o.CODFORNECEDOR = :p "
                            "order by o.DATA desc, o.CODOC desc limit 1"));
    s.bind("e", p.paramByName("XCODEMPRESA").asInteger())
        .bind("ie", p.paramByName("XCODIE").asString())
        .bind("f", p.paramByName("XCODFAMILIA").asInteger())
        .bind("p", p.paramByName("XCODPESSOA").asInteger());
    p.paramByName("XIPI").setAsFloat(primeiro(s.open()));
}

// VERIFICACOEFICIENTE: the supplier's units per stock unit of the item
// (FORNECEDORIE.COEFENTRADA); 0 when the supplier does not deliver it.
void verificaCoeficiente(db::Connection& c, db::Params& p) {
    Sql s(c, QStringLiteral("select COEFENTRADA from FORNECEDORIE where CODEMPRESA = :e "
                            "and CODFAMILIA = :f and CODIE = :ie and CODPESSOA = :p"));
    s.bind("e", p.paramByName("XCODEMPRESA").asInteger())
        .bind("f", p.paramByName("XCODFAMILIA").asInteger())
        .bind("ie", p.paramByName("XCODIE").asString())
        .bind("p", p.paramByName("XCODFORNECEDOR").asInteger());
    p.paramByName("XCOEFICIENTE").setAsFloat(primeiro(s.open()));
}

// VERIFICAQTDADECOMPRAR: the quantity of the requirements not yet attended
// by an order: of the item in its family ("ITEM"), or of the service code
// ("SERV", whatever the family).
void verificaQtdadeComprar(db::Connection& c, db::Params& p) {
    const bool servico = p.paramByName("XORIGEM").asString().trimmed().toUpper() == u"SERV";
    Sql s(c,
          QStringLiteral("select ora_sum(QTDADE) from PROGRAMACAODECOMPRAS where CODEMPRESA = :e "
                         "and CODIGO = :ie and ATENDIDAPOR is null") +
              (servico ? QStringLiteral(" and ORIGEM = 'SERVICO'")
                       : QStringLiteral(" and ORIGEM = 'ESTOQUE' and CODFAMILIA = :f")));
    s.bind("e", p.paramByName("XCODEMPRESA").asInteger())
        .bind("ie", p.paramByName("XCODIE").asString());
    if (!servico)
        s.bind("f", p.paramByName("XCODFAMILIA").asInteger());
    p.paramByName("XQTDADE").setAsFloat(primeiro(s.open()));
}

// VERIFICAPRECOULTCOMPRA: the item's price on the company's latest order
// line of it, from any supplier; 0 when never bought.
void verificaPrecoUltCompra(db::Connection& c, db::Params& p) {
    Sql s(c,
          QStringLiteral("select i.PRECO from ITENSOC i join OC o on o.CODEMPRESA = i.CODEMPRESA "
                         "and o.CODOC = i.CODOC where i.CODEMPRESA = :e and i.CODIE = :ie "
                         "and i.CODFAMILIA = :f order by o.DATA desc, o.CODOC desc limit 1"));
    s.bind("e", p.paramByName("XCODEMPRESA").asInteger())
        .bind("ie", p.paramByName("XCODIE").asString())
        .bind("f", p.paramByName("XCODFAMILIA").asInteger());
    p.paramByName("XPRECOULTCOMPRA").setAsFloat(primeiro(s.open()));
}

// CAD_BUSCAQTDADESTQ_ITEM: the item's stock in the company's available
// locations. The requested quantity does not change what is in stock; it
// is taken for the callers' sake only.
void buscaQtdadeStqItem(db::Connection& c, db::Params& p) {
    Sql s(c, QStringLiteral("select F_BUSCA_QTDADE_LOCAIS_DISP(:ie, :f, :e)"));
    s.bind("e", p.paramByName("XCODEMPRESA").asInteger())
        .bind("ie", p.paramByName("XCODIE").asString())
        .bind("f", p.paramByName("XCODFAMILIA").asInteger());
    p.paramByName("XQTDADEDISPONIVEL").setAsFloat(primeiro(s.open()));
}

// V_ACHA_ICMS: the ICMS rate from one state to another; 0 when none is
// registered.
void achaIcms(db::Connection& c, db::Params& p) {
    Sql s(c, QStringLiteral("select ALIQUOTA from ICMSESTADOS where ORIGEM = upper(:o) "
                            "and DESTINO = upper(:d)"));
    s.bind("o", p.paramByName("XORIGEM1").asString().trimmed())
        .bind("d", p.paramByName("XDESTINO1").asString().trimmed());
    p.paramByName("XRESULTADO").setAsFloat(primeiro(s.open()));
}

// V_RETORNAVALORCONVERTIDO: the value in the other currency through both
// rates to currency 1. A currency not registered, or without a rate, is
// refused rather than converted at a made-up rate.
void retornaValorConvertido(db::Connection& c, db::Params& p) {
    const auto cotacao = [&c](qint64 moeda) {
        Sql s(c, QStringLiteral("select COTACAO from MOEDAS where CODMOEDA = :m"));
        const double valor = primeiro(s.bind("m", moeda).open());
        if (valor <= 0)
            db::raiseApplicationError(
                20910, QStringLiteral("Moeda sem cotação cadastrada: %1").arg(moeda));
        return valor;
    };
    const qint64 de = p.paramByName("XCODMOEDAITEM").asInteger();
    const qint64 para = p.paramByName("XCODMOEDAACONVERTER").asInteger();
    const double valor = p.paramByName("XVALOR").asFloat();
    p.paramByName("XVALORCONVERTIDO")
        .setAsFloat(de == para ? valor : valor * cotacao(de) / cotacao(para));
}

void install(db::Connection& c) {
    const auto item = [](const char* empresa, const char* codigo, const char* familia) {
        return QList<db::RoutineParam>{entrada(empresa, FieldType::Integer),
                                       entrada(codigo, FieldType::String),
                                       entrada(familia, FieldType::Integer)};
    };
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_BUSCAIPIULTCOMPRA"),
        item("XCODEMPRESA", "XCODIE", "XCODFAMILIA") +
            QList<db::RoutineParam>{entrada("XCODPESSOA", FieldType::Integer),
                                    saida("XIPI", FieldType::Float)},
        buscaIpiUltCompra));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("VERIFICACOEFICIENTE"),
        item("XCODEMPRESA", "XCODIE", "XCODFAMILIA") +
            QList<db::RoutineParam>{entrada("XCODFORNECEDOR", FieldType::Integer),
                                    saida("XCOEFICIENTE", FieldType::Float)},
        verificaCoeficiente));
    c.addRoutine(
        db::Routine::procedure(QStringLiteral("VERIFICAQTDADECOMPRAR"),
                               item("XCODEMPRESA", "XCODIE", "XCODFAMILIA") +
                                   QList<db::RoutineParam>{entrada("XORIGEM", FieldType::String),
                                                           saida("XQTDADE", FieldType::Float)},
                               verificaQtdadeComprar));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("VERIFICAPRECOULTCOMPRA"),
        item("XCODEMPRESA", "XCODIE", "XCODFAMILIA") +
            QList<db::RoutineParam>{saida("XPRECOULTCOMPRA", FieldType::Float)},
        verificaPrecoUltCompra));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("CAD_BUSCAQTDADESTQ_ITEM"),
        item("XCODEMPRESA", "XCODIE", "XCODFAMILIA") +
            QList<db::RoutineParam>{entrada("XQTDADEPEDIDA", FieldType::Float),
                                    saida("XQTDADEDISPONIVEL", FieldType::Float)},
        buscaQtdadeStqItem));
    c.addRoutine(db::Routine::procedure(QStringLiteral("V_ACHA_ICMS"),
                                        {entrada("XORIGEM1", FieldType::String),
                                         entrada("XDESTINO1", FieldType::String),
                                         saida("XRESULTADO", FieldType::Float)},
                                        achaIcms));
    c.addRoutine(db::Routine::procedure(QStringLiteral("V_RETORNAVALORCONVERTIDO"),
                                        {entrada("XCODMOEDAITEM", FieldType::Integer),
                                         entrada("XCODMOEDAACONVERTER", FieldType::Integer),
                                         entrada("XVALOR", FieldType::Float),
                                         saida("XVALORCONVERTIDO", FieldType::Float)},
                                        retornaValorConvertido));
}

const RoutineSet linhasOC{"linhasoc", install};

} // namespace

} // namespace kovrel::erpdb
