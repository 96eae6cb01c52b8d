// Routines of the lines of the purchase-order editor: the code used of a
// line's project centre, how many items a supplier delivers, the clean-up
// of a removed line's delivery details and the item of a company.
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"
#include "erpdb/sqlnativo.h"
#include "erpdb/transacao.h"

#include "db/connection.h"
#include "db/routine.h"

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// C_VERIFICACODUSADOCCPROJETOS(XCODEMPRESA as text, XCODCCPROJETOS; out
// XCODUSADO): the code used of the company's project centre. A centre the
// company does not have is refused, so the caller never shows a code of
// another company's tree.
void verificaCodUsadoCCProjetos(db::Connection& c, db::Params& p) {
    const qint64 centro = p.paramByName("XCODCCPROJETOS").asInteger();
    const QVariant usado =
        Sql(c, QStringLiteral("select coalesce(CODUSADO, '') from CCPROJETOS "
                              "where CODEMPRESA = :e and CODCCPROJETOS = :c"))
            .bind("e", p.paramByName("XCODEMPRESA").asString().trimmed().toLongLong())
            .bind("c", centro)
            .scalar();
    if (usado.isNull())
        db::raiseApplicationError(
            -20930, QStringLiteral("Centro de custos %1 não cadastrado nesta empresa").arg(centro));
    p.paramByName("XCODUSADO").setAsString(usado.toString());
}

// C_QTDADE_ITENS_FORNECEDORIE(XCODEMPRESA, XCODFORNECEDOR; out
// XRESULTADO): how many items the supplier delivers to the company,
// counting only items still in use (IE.STATUS other than 'S').
void qtdadeItensFornecedorIE(db::Connection& c, db::Params& p) {
    const QVariant n = Sql(c, QStringLiteral("select count(*) from FORNECEDORIE f join IE i on "
                                             "i.CODFAMILIA = f.CODFAMILIA and i.CODIE = f.CODIE "
                                             "where f.CODEMPRESA = :e and f.CODPESSOA = :p "
                                             "and coalesce(i.STATUS, 'N') <> 'S'"))
                           .bind("e", p.paramByName("XCODEMPRESA").asInteger())
                           .bind("p", p.paramByName("XCODFORNECEDOR").asInteger())
                           .scalar();
    p.paramByName("XRESULTADO").setAsInteger(n.toLongLong());
}

// F_LIMPA_TEMP_DETALHESOC_ITEM(XCODUSUARIO, XCODOC, XCODEMPRESA,
// XCODFAMILIA, XCODIE, XCODETAPA): removes the user's delivery details of
// one line of the order: of the stock item XCODIE in its family, or, when
// XCODIE is empty, of the stage whose service code in the company is
// XCODETAPA. Returns the number of details removed.
void limpaTempDetalhesItem(db::Connection& c, db::Params& p) {
    const qint64 usuario = p.paramByName("XCODUSUARIO").asInteger();
    const qint64 ordem = p.paramByName("XCODOC").asInteger();
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    const QString item = p.paramByName("XCODIE").asString().trimmed();
    const QString etapa = p.paramByName("XCODETAPA").asString().trimmed();
    const int removidos = naTransacao(c, [&] {
        if (!item.isEmpty())
            return Sql(c, QStringLiteral("delete from TEMP_DETALHESITENSOC where CODUSUARIO = :u "
                                         "and CODEMPRESA = :e and CODOC = :o and CODIE = :i "
                                         "and CODFAMILIA = :f"))
                .bind("u", usuario)
                .bind("e", empresa)
                .bind("o", ordem)
                .bind("i", item)
                .bind("f", p.paramByName("XCODFAMILIA").asInteger())
                .exec();
        if (etapa.isEmpty())
            return 0;
        return Sql(c,
                   QStringLiteral("delete from TEMP_DETALHESITENSOCSERVICO where CODUSUARIO = :u "
                                  "and CODEMPRESA = :e and CODOC = :o and CODETAPA in (select "
                                  "CODETAPA from ETAPASEMPRESA where CODEMPRESA = :e "
                                  "and CODIGO = :c)"))
            .bind("u", usuario)
            .bind("e", empresa)
            .bind("o", ordem)
            .bind("c", etapa)
            .exec();
    });
    p.paramByName("Result").setAsInteger(removidos);
}

// CAD_ACHAIEEMPRESA(XCODEMPRESA, XCODFAMILIA, XCODIE; out XCODIERETORNO,
// XTIPO, XQTDADEMINSTQ): the item as the company registers it; its code
// comes back in XCODIERETORNO, "0" when the company does not have it
// (then the type is empty and the minimum 0).
void achaIEEmpresa(db::Connection& c, db::Params& p) {
    Sql item(c, QStringLiteral("select CODIE, coalesce(TIPO, ''), coalesce(QTDADEMINSTQ, 0) "
                               "from EMPRESAIE where CODEMPRESA = :e and CODFAMILIA = :f "
                               "and CODIE = :i"));
    db::Query& q = item.bind("e", p.paramByName("XCODEMPRESA").asInteger())
                       .bind("f", p.paramByName("XCODFAMILIA").asInteger())
                       .bind("i", p.paramByName("XCODIE").asString().trimmed())
                       .open();
    const bool achou = !q.eof();
    p.paramByName("XCODIERETORNO")
        .setAsString(achou ? q.field(0)->asString() : QStringLiteral("0"));
    p.paramByName("XTIPO").setAsString(achou ? q.field(1)->asString() : QString());
    p.paramByName("XQTDADEMINSTQ").setAsFloat(achou ? q.field(2)->asFloat() : 0);
}

void install(db::Connection& c) {
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_VERIFICACODUSADOCCPROJETOS"),
                                        {entrada("XCODEMPRESA", FieldType::String),
                                         entrada("XCODCCPROJETOS", FieldType::Integer),
                                         saida("XCODUSADO", FieldType::String)},
                                        verificaCodUsadoCCProjetos));
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_QTDADE_ITENS_FORNECEDORIE"),
                                        {entrada("XCODEMPRESA", FieldType::Integer),
                                         entrada("XCODFORNECEDOR", FieldType::Integer),
                                         saida("XRESULTADO", FieldType::Integer)},
                                        qtdadeItensFornecedorIE));
    c.addRoutine(db::Routine::function(
        QStringLiteral("F_LIMPA_TEMP_DETALHESOC_ITEM"),
        {entrada("XCODUSUARIO", FieldType::Integer), entrada("XCODOC", FieldType::Integer),
         entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODFAMILIA", FieldType::Integer),
         entrada("XCODIE", FieldType::String), entrada("XCODETAPA", FieldType::String)},
        FieldType::Integer, limpaTempDetalhesItem));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("CAD_ACHAIEEMPRESA"),
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODFAMILIA", FieldType::Integer),
         entrada("XCODIE", FieldType::String), saida("XCODIERETORNO", FieldType::String),
         saida("XTIPO", FieldType::String), saida("XQTDADEMINSTQ", FieldType::Float)},
        achaIEEmpresa));
}

const RoutineSet ordemCompraItens{"ordemcompra_itens", install};

} // namespace

} // namespace kovrel::erpdb
