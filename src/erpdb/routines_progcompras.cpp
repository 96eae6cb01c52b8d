// Routines of the purchase requirements list on one row: its change and
// its deletion. A row is named by CODPROG and ORIGEM ("ESTOQUE" in
// PROGRAMACAOCOMPRAS, "SERVICO" in PROGCOMPRASSERVICO).
#include "erpdb/routines.h"
#include "erpdb/sqlnativo.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

#include <QDateTime>

namespace kovrel::erpdb {

namespace {

using db::FieldType;

constexpr int kProgramacaoInexistente = 20540;

db::RoutineParam entrada(const char* nome, FieldType tipo) {
    return {QString::fromLatin1(nome), tipo, db::ParamDirection::Input};
}

const db::Param& param(const db::Params& p, const char* nome) {
    return p.paramByName(QString::fromLatin1(nome));
}
QVariant valor(const db::Params& p, const char* nome) {
    const db::Param& v = param(p, nome);
    return v.isNull() ? QVariant() : v.value();
}

bool ehServico(const db::Params& p) {
    return param(p, "XORIGEM").asString().trimmed().toUpper() == u"SERVICO";
}
QString tabela(const db::Params& p) {
    return ehServico(p) ? QStringLiteral("PROGCOMPRASSERVICO")
                        : QStringLiteral("PROGRAMACAOCOMPRAS");
}

void exigeLinha(int linhas) {
    if (linhas == 0)
        db::raiseApplicationError(kProgramacaoInexistente,
                                  QStringLiteral("Programação de compras não encontrada."));
}

// C_ALTERA_PROGCOMPRAS: the row's quantity, order-generation date,
// release and observation.
void altera(db::Connection& c, db::Params& p) {
    exigeLinha(Sql(c, QStringLiteral("update ") + tabela(p) +
                          QStringLiteral(" set QTDADE = :q, DATAGERACAOOC = :doc, "
                                         "DATALIBERACAO = :dlib, LIBERADO = :lib, OBS = :obs "
                                         "where CODPROG = :cod"))
                   .bind("q", valor(p, "XQTDADE"))
                   .bind("doc", valor(p, "XDATAGERACAOOC"))
                   .bind("dlib", valor(p, "XDATALIBERACAO"))
                   .bind("lib", valor(p, "XLIBERADO"))
                   .bind("obs", valor(p, "XOBS"))
                   .bind("cod", valor(p, "XCODPROG"))
                   .exec());
}

// C_ELIMINA_PROGCOMPRAS: deletes the row. XEXCLUIFALTANTES 1 on a stock
// row also clears the shortage its event left for the item;
// XTIPOLOGATIVIDADES 1 writes the deletion into the action log.
void elimina(db::Connection& c, db::Params& p) {
    const qint64 codigo = param(p, "XCODPROG").asInteger();
    if (!ehServico(p) && param(p, "XEXCLUIFALTANTES").asInteger() == 1)
        Sql(c, QStringLiteral("update PENDENCIA set QTDADEFALTANTE = 0 where exists (select 1 "
                              "from PROGRAMACAOCOMPRAS p where p.CODPROG = :cod "
                              "and p.CODEMPRESA = PENDENCIA.CODEMPRESA "
                              "and p.CODFAMILIA = PENDENCIA.CODFAMILIA "
                              "and p.CODIE = PENDENCIA.CODIE and p.EVENTOGERADOR = PENDENCIA.DOC "
                              "and p.TIPODOC = PENDENCIA.TIPODOC)"))
            .bind("cod", codigo)
            .exec();
    exigeLinha(
        Sql(c, QStringLiteral("delete from ") + tabela(p) + QStringLiteral(" where CODPROG = :cod"))
            .bind("cod", codigo)
            .exec());
    if (param(p, "XTIPOLOGATIVIDADES").asInteger() == 1)
        Sql(c, QStringLiteral("insert into LOGACAO (CODUSUARIO, DATAHORA, ACAO) "
                              "values (:u, :d, :a)"))
            .bind("u", valor(p, "XCODUSUARIO"))
            .bind("d", QDateTime::currentDateTime())
            .bind("a", QStringLiteral("Programação de Compras nº: %1 excluída").arg(codigo))
            .exec();
}

void install(db::Connection& c) {
    const auto codprog = entrada("XCODPROG", FieldType::Integer);
    const auto origem = entrada("XORIGEM", FieldType::String);
    const auto usuario = entrada("XCODUSUARIO", FieldType::Integer);
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_ALTERA_PROGCOMPRAS"),
                                        {codprog, origem, entrada("XQTDADE", FieldType::Float),
                                         entrada("XDATAGERACAOOC", FieldType::DateTime),
                                         entrada("XDATALIBERACAO", FieldType::DateTime),
                                         entrada("XLIBERADO", FieldType::String),
                                         entrada("XOBS", FieldType::String), usuario},
                                        altera));
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_ELIMINA_PROGCOMPRAS"),
                                        {codprog, origem, usuario,
                                         entrada("XTIPOLOGATIVIDADES", FieldType::Integer),
                                         entrada("XEXCLUIFALTANTES", FieldType::Integer)},
                                        elimina));
}

const RoutineSet progCompras{"progcompras", install};

} // namespace

} // namespace kovrel::erpdb
