// Routines of the purchase-order header: whether a supplier supplies a
// line, and a supplier's defaults for its orders.
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"
#include "erpdb/sqlnativo.h"

#include "db/connection.h"
#include "db/routine.h"

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// C_VERIFICAFORNECEDOR: XEHFORNECEDOR "TRUE" when the supplier delivers
// the stock item in its family ("ITEM", FORNECEDORIE) or performs the
// stage ("SERV", FORNECEDORETAPA) for the company, else "FALSE".
void verificaFornecedor(db::Connection& c, db::Params& p) {
    const bool servico = p.paramByName("XORIGEM").asString().trimmed().toUpper() == u"SERV";
    const QString codigo = p.paramByName("XCODIGO").asString().trimmed();
    bool fornece = false;
    if (servico) {
        bool numero = false;
        const qint64 etapa = codigo.toLongLong(&numero);
        fornece = numero && Sql(c, QStringLiteral("select 1 from FORNECEDORETAPA where "
                                                  "CODEMPRESA = :e and CODPESSOA = :p and "
                                                  "CODETAPA = :t"))
                                .bind("e", p.paramByName("XCODEMPRESA").asInteger())
                                .bind("p", p.paramByName("XCODFORNECEDOR").asInteger())
                                .bind("t", etapa)
                                .scalar()
                                .isValid();
    } else {
        fornece = Sql(c, QStringLiteral("select 1 from FORNECEDORIE where CODEMPRESA = :e and "
                                        "CODPESSOA = :p and CODFAMILIA = :f and CODIE = :ie"))
                      .bind("e", p.paramByName("XCODEMPRESA").asInteger())
                      .bind("p", p.paramByName("XCODFORNECEDOR").asInteger())
                      .bind("f", p.paramByName("XCODFAMILIA").asInteger())
                      .bind("ie", codigo)
                      .scalar()
                      .isValid();
    }
    p.paramByName("XEHFORNECEDOR")
        .setAsString(fornece ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

// CAD_ACHAFORNECEDORCODIGO: the supplier's defaults in the company (its
// FORNECEDOR row): both cost centres with their codes used, the payment
// condition and the carrier. A person who is no supplier of the company,
// and a default that is not set, give 0 and an empty code used.
void achaFornecedorCodigo(db::Connection& c, db::Params& p) {
    Sql s(c, QStringLiteral(
                 "select f.CODCCCONTAS, f.CODCCPROJETOS, a.CODUSADO, j.CODUSADO, f.CODCONDPGTO, "
                 "f.CODTRANSPORTADORA from FORNECEDOR f "
                 "left join CCCONTAS a on a.CODEMPRESA = f.CODEMPRESA "
                 "and a.CODCCCONTAS = f.CODCCCONTAS "
                 "left join CCPROJETOS j on j.CODEMPRESA = f.CODEMPRESA "
                 "and j.CODCCPROJETOS = f.CODCCPROJETOS "
                 "where f.CODEMPRESA = :e and f.CODPESSOA = :p"));
    db::Query& q = s.bind("e", p.paramByName("XCODEMPRESA").asInteger())
                       .bind("p", p.paramByName("XCODPESSOA").asInteger())
                       .open();
    const bool achou = !q.eof();
    const auto inteiro = [&](int i) { return achou ? q.field(i)->asInteger() : 0; };
    const auto texto = [&](int i) { return achou ? q.field(i)->asString() : QString(); };
    p.paramByName("XCODCCCONTAS").setAsInteger(inteiro(0));
    p.paramByName("XCODCCPROJETOS").setAsInteger(inteiro(1));
    p.paramByName("XCODUSADOCCCONTAS").setAsString(texto(2));
    p.paramByName("XCODUSADOCCPROJETOS").setAsString(texto(3));
    p.paramByName("XCODCONDPGTO").setAsInteger(inteiro(4));
    p.paramByName("XCODTRANSPORTADORA").setAsInteger(inteiro(5));
}

void install(db::Connection& c) {
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_VERIFICAFORNECEDOR"),
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODIGO", FieldType::String),
         entrada("XCODFAMILIA", FieldType::Integer), entrada("XCODFORNECEDOR", FieldType::Integer),
         entrada("XORIGEM", FieldType::String), saida("XEHFORNECEDOR", FieldType::String)},
        verificaFornecedor));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("CAD_ACHAFORNECEDORCODIGO"),
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODPESSOA", FieldType::Integer),
         saida("XCODCCCONTAS", FieldType::Integer), saida("XCODCCPROJETOS", FieldType::Integer),
         saida("XCODUSADOCCCONTAS", FieldType::String),
         saida("XCODUSADOCCPROJETOS", FieldType::String), saida("XCODCONDPGTO", FieldType::Integer),
         saida("XCODTRANSPORTADORA", FieldType::Integer)},
        achaFornecedorCodigo));
}

const RoutineSet cabecalhoOC{"ordemcompra_cabecalho", install};

} // namespace

} // namespace kovrel::erpdb
