// Routines of the apportionment of documents over project centres: the
// user's lines in progress (TEMP_RATEIO_DOCUMENTO), their load from a
// document's saved apportionment (RATEIO_DOCUMENTO) and new apportionment
// codes.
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

// The user's next line number in the company.
qint64 proximaSequencia(db::Connection& c, qint64 empresa, qint64 usuario) {
    return Sql(c, QStringLiteral("select coalesce(max(CODSEQ), 0) + 1 from TEMP_RATEIO_DOCUMENTO "
                                 "where CODEMPRESA = :e and CODUSUARIO = :u"))
        .bind("e", empresa)
        .bind("u", usuario)
        .scalar()
        .toLongLong();
}

// F_PERSISTE_RATEIO_DOC(XOPERACAO, XCODEMPRESA, XCODUSUARIO, in/out
// XCODSEQ, XCODRATEIO, XCODCCPROJETOS, XPERCENTUAL, XTIPO_DOC; out
// XRESULTADO): "I" adds a line for the user, numbered after the user's
// last line of the company (XCODSEQ returns its number); "A" changes line
// XCODSEQ. XRESULTADO -1 when another line of the user's document kind
// already has that project (nothing written), -2 when the line to change
// is gone, else 1. Any other operation is refused with ORA-20962.
void persisteRateio(db::Connection& c, db::Params& p) {
    const QString operacao = p.paramByName("XOPERACAO").asString();
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    const qint64 usuario = p.paramByName("XCODUSUARIO").asInteger();
    const QString tipo = p.paramByName("XTIPO_DOC").asString();
    const qint64 projeto = p.paramByName("XCODCCPROJETOS").asInteger();
    db::Param& seq = p.paramByName("XCODSEQ");
    db::Param& resultado = p.paramByName("XRESULTADO");
    if (operacao != QStringLiteral("I") && operacao != QStringLiteral("A"))
        db::raiseApplicationError(
            -20962, QStringLiteral("Operação de rateio desconhecida: %1").arg(operacao));
    naTransacao(c, [&] {
        const qint64 propria = operacao == QStringLiteral("A") ? seq.asInteger() : -1;
        const bool repetido =
            !Sql(c, QStringLiteral("select 1 from TEMP_RATEIO_DOCUMENTO where CODEMPRESA = :e and "
                                   "CODUSUARIO = :u and TIPO_DOC = :t and CODCCPROJETOS = :p and "
                                   "CODSEQ <> :s"))
                 .bind("e", empresa)
                 .bind("u", usuario)
                 .bind("t", tipo)
                 .bind("p", projeto)
                 .bind("s", propria)
                 .scalar()
                 .isNull();
        if (repetido) {
            resultado.setAsInteger(-1);
            return 0;
        }
        if (operacao == QStringLiteral("I")) {
            const qint64 nova = proximaSequencia(c, empresa, usuario);
            Sql(c, QStringLiteral("insert into TEMP_RATEIO_DOCUMENTO (CODEMPRESA, CODUSUARIO, "
                                  "CODSEQ, CODRATEIO, CODCCPROJETOS, TIPO_DOC, PERCENTUAL) values "
                                  "(:e, :u, :s, :r, :p, :t, :pc)"))
                .bind("e", empresa)
                .bind("u", usuario)
                .bind("s", nova)
                .bind("r", p.paramByName("XCODRATEIO").value())
                .bind("p", projeto)
                .bind("t", tipo)
                .bind("pc", p.paramByName("XPERCENTUAL").asFloat())
                .exec();
            seq.setAsInteger(nova);
            resultado.setAsInteger(1);
            return 0;
        }
        const int alteradas =
            Sql(c, QStringLiteral("update TEMP_RATEIO_DOCUMENTO set CODRATEIO = :r, CODCCPROJETOS "
                                  "= :p, TIPO_DOC = :t, PERCENTUAL = :pc where CODEMPRESA = :e "
                                  "and CODUSUARIO = :u and CODSEQ = :s"))
                .bind("r", p.paramByName("XCODRATEIO").value())
                .bind("p", projeto)
                .bind("t", tipo)
                .bind("pc", p.paramByName("XPERCENTUAL").asFloat())
                .bind("e", empresa)
                .bind("u", usuario)
                .bind("s", propria)
                .exec();
        resultado.setAsInteger(alteradas > 0 ? 1 : -2);
        return 0;
    });
}

// F_TEMP_LIMPA_RATEIO_DOC(XOPERACAO, XCODEMPRESA, XCODUSUARIO, XCODSEQ):
// "0" deletes all the user's lines of the company, of every document
// kind; "1" the user's line XCODSEQ. Another operation deletes nothing.
void limpaRateio(db::Connection& c, db::Params& p) {
    const QString operacao = p.paramByName("XOPERACAO").asString();
    const QString onde = QStringLiteral(
        "delete from TEMP_RATEIO_DOCUMENTO where CODEMPRESA = :e and CODUSUARIO = :u");
    if (operacao == QStringLiteral("0"))
        Sql(c, onde)
            .bind("e", p.paramByName("XCODEMPRESA").asInteger())
            .bind("u", p.paramByName("XCODUSUARIO").asInteger())
            .exec();
    else if (operacao == QStringLiteral("1"))
        Sql(c, onde + QStringLiteral(" and CODSEQ = :s"))
            .bind("e", p.paramByName("XCODEMPRESA").asInteger())
            .bind("u", p.paramByName("XCODUSUARIO").asInteger())
            .bind("s", p.paramByName("XCODSEQ").asInteger())
            .exec();
}

// F_POPULA_TEMP_RATEIO_DOC(XCODEMPRESA, XCODUSUARIO, XTIPO_DOC, XDOC,
// XNUMSERIE, XCODPESSOA): the user's lines of the document kind become the
// document's saved lines (their apportionment code, projects and
// percentages, in their order), numbered after the user's other lines. A
// document without a saved apportionment leaves the kind without lines.
void populaRateio(db::Connection& c, db::Params& p) {
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    const qint64 usuario = p.paramByName("XCODUSUARIO").asInteger();
    const QString tipo = p.paramByName("XTIPO_DOC").asString();
    naTransacao(c, [&] {
        Sql(c, QStringLiteral("delete from TEMP_RATEIO_DOCUMENTO where CODEMPRESA = :e and "
                              "CODUSUARIO = :u and TIPO_DOC = :t"))
            .bind("e", empresa)
            .bind("u", usuario)
            .bind("t", tipo)
            .exec();
        const qint64 base = proximaSequencia(c, empresa, usuario) - 1;
        Sql(c, QStringLiteral(
                   "insert into TEMP_RATEIO_DOCUMENTO (CODEMPRESA, CODUSUARIO, CODSEQ, CODRATEIO, "
                   "CODCCPROJETOS, TIPO_DOC, PERCENTUAL) select CODEMPRESA, :u, :b + row_number() "
                   "over (order by CODRATEIO, CODSEQ), CODRATEIO, CODCCPROJETOS, TIPO_DOC, "
                   "PERCENTUAL from RATEIO_DOCUMENTO where CODEMPRESA = :e and TIPO_DOC = :t and "
                   "DOC = :d and NUMSERIE = :n and CODPESSOA = :pe"))
            .bind("u", usuario)
            .bind("b", base)
            .bind("e", empresa)
            .bind("t", tipo)
            .bind("d", p.paramByName("XDOC").asInteger())
            .bind("n", p.paramByName("XNUMSERIE").asInteger())
            .bind("pe", p.paramByName("XCODPESSOA").asInteger())
            .exec();
        return 0;
    });
}

// F_PROXIMO_CODRATEIO(XCODEMPRESA): a new apportionment code of the
// company, above every code handed out, saved or in progress; it is taken
// in the caller's transaction and is the company's for good once that
// commits.
void proximoCodRateio(db::Connection& c, db::Params& p) {
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    const qint64 codigo = naTransacao(c, [&] {
        const qint64 novo =
            Sql(c, QStringLiteral(
                       "select max(coalesce((select ULTIMO from RATEIO_SEQUENCIA where CODEMPRESA "
                       "= :e), 0), coalesce((select max(CODRATEIO) from RATEIO_DOCUMENTO where "
                       "CODEMPRESA = :e), 0), coalesce((select max(CODRATEIO) from "
                       "TEMP_RATEIO_DOCUMENTO where CODEMPRESA = :e), 0)) + 1"))
                .bind("e", empresa)
                .scalar()
                .toLongLong();
        Sql(c, QStringLiteral("insert or replace into RATEIO_SEQUENCIA (CODEMPRESA, ULTIMO) "
                              "values (:e, :n)"))
            .bind("e", empresa)
            .bind("n", novo)
            .exec();
        return novo;
    });
    p.paramByName("Result").setAsFloat(double(codigo));
}

void install(db::Connection& c) {
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("F_PERSISTE_RATEIO_DOC"),
        {entrada("XOPERACAO", FieldType::String),
         entrada("XCODEMPRESA", FieldType::Integer),
         entrada("XCODUSUARIO", FieldType::Integer),
         {QStringLiteral("XCODSEQ"), FieldType::Integer, ParamDirection::InputOutput},
         entrada("XCODRATEIO", FieldType::Integer),
         entrada("XCODCCPROJETOS", FieldType::Integer),
         entrada("XPERCENTUAL", FieldType::Float),
         entrada("XTIPO_DOC", FieldType::String),
         {QStringLiteral("XRESULTADO"), FieldType::Integer, ParamDirection::Output}},
        persisteRateio));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("F_TEMP_LIMPA_RATEIO_DOC"),
        {entrada("XOPERACAO", FieldType::String), entrada("XCODEMPRESA", FieldType::Integer),
         entrada("XCODUSUARIO", FieldType::Integer), entrada("XCODSEQ", FieldType::Integer)},
        limpaRateio));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("F_POPULA_TEMP_RATEIO_DOC"),
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODUSUARIO", FieldType::Integer),
         entrada("XTIPO_DOC", FieldType::String), entrada("XDOC", FieldType::Integer),
         entrada("XNUMSERIE", FieldType::Integer), entrada("XCODPESSOA", FieldType::Integer)},
        populaRateio));
    c.addRoutine(db::Routine::function(QStringLiteral("F_PROXIMO_CODRATEIO"),
                                       {entrada("XCODEMPRESA", FieldType::Integer)},
                                       FieldType::Float, proximoCodRateio));
}

const RoutineSet rateio{"rateio", install};

} // namespace

} // namespace kovrel::erpdb
