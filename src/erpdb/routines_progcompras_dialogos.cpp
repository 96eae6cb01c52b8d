// Routines of the requirements list's dialogs: a part of a split row and a
// request typed by hand.
//
// Items live in PROGRAMACAOCOMPRAS ('pc', origin "ESTOQUE"), service
// stages in PROGCOMPRASSERVICO ('pcs', origin "SERVICO"); each table numbers
// its own rows.
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"
#include "erpdb/sqlnativo.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

#include <QDate>

namespace kovrel::erpdb {

namespace {

using db::FieldType;

// Refusals (ORA-20600 ...).
constexpr int kQuantidadeInvalida = 20600;
// Raised by incluiDesmembrada when XTABELA names neither 'pc' nor 'pcs'.
constexpr int kTabelaDesconhecida = 20601;
// Raised by incluiManual when the company has no matching item (EMPRESAIE) or stage
// (ETAPASEMPRESA).
constexpr int kItemNaoCadastrado = 20602;

// Looks a parameter up by its Latin-1 name and hands back the Params' own entry by reference,
// without copying it.
const db::Param& param(const db::Params& p, const char* nome) {
    return p.paramByName(QString::fromLatin1(nome));
}
// A null parameter gives an empty QVariant instead of whatever value() holds, so a null input is
// bound as null.
QVariant valor(const db::Params& p, const char* nome) {
    const db::Param& v = param(p, nome);
    return v.isNull() ? QVariant() : v.value();
}

// The table is chosen only by the flag, so proximoCodigo numbers each table on its own.
QString tabela(bool servico) {
    return servico ? QStringLiteral("PROGCOMPRASSERVICO") : QStringLiteral("PROGRAMACAOCOMPRAS");
}

// The next code is the table's highest CODPROG plus one, and 1 when the table is empty (coalesce
// gives 0). A table whose top code is 41 gets 42.
qint64 proximoCodigo(db::Connection& c, bool servico) {
    return Sql(c, QStringLiteral("select coalesce(max(CODPROG), 0) + 1 from ") + tabela(servico))
        .scalar()
        .toLongLong();
}

// Refuses zero, negative and NaN alike, because `!(x > 0)` is true for each of them: 0, -1.5 and
// NaN all raise 20600 before anything is read or written.
void exigeQuantidade(const db::Params& p) {
    if (!(param(p, "XQTDADE").asFloat() > 0))
        db::raiseApplicationError(kQuantidadeInvalida,
                                  QStringLiteral("A quantidade deve ser maior que zero."));
}

// Midnight of the local date, so the dates written carry no time of day.
QDateTime hoje() {
    return QDate::currentDate().startOfDay();
}

// C_INCLUIPROGCOMPRA_DESMEMBRADA: a new row in the table XTABELA names
// ('pc' or 'pcs') with the split row's data and the part's quantity. A
// released part is released today.
void incluiDesmembrada(db::Connection& c, db::Params& p) {
    exigeQuantidade(p);
    // The name is trimmed and lowercased first, so " PCS " and "Pc" are accepted.
    const QString nomeTabela = param(p, "XTABELA").asString().trimmed().toLower();
    // The message shows the normalised name that was refused.
    if (nomeTabela != u"pc" && nomeTabela != u"pcs")
        db::raiseApplicationError(kTabelaDesconhecida,
                                  QStringLiteral("Tabela de programação desconhecida: ") +
                                      nomeTabela);
    const bool servico = nomeTabela == u"pcs";
    // Only the exact text "Sim" releases the part. "sim" or an empty value writes "Não" with no
    // release date.
    const bool liberado = param(p, "XLIBERADO").asString() == u"Sim";
    Sql s(c, servico
                 ? QStringLiteral(
                       "insert into PROGCOMPRASSERVICO (CODPROG, CODEMPRESA, CODETAPA, QTDADE, "
                       "DATA, EVENTOGERADOR, TIPODOC, DESCEVENTO, ATENDIDAPOR, LIBERADO, "
                       "DATALIBERACAO, DATAGERACAOOC, OBS) values (:cod, :e, :etapa, :q, "
                       ":data, :ev, :tipo, :desc, :at, :lib, :dlib, :doc, :obs)")
                 : QStringLiteral(
                       "insert into PROGRAMACAOCOMPRAS (CODPROG, CODEMPRESA, CODFAMILIA, CODIE, "
                       "QTDADE, DATA, EVENTOGERADOR, TIPODOC, DESCEVENTO, PRAZO, ATENDIDAPOR, "
                       "LIBERADO, DATALIBERACAO, DATAGERACAOOC, OBS) values (:cod, :e, :f, "
                       ":ie, :q, :data, :ev, :tipo, :desc, :prazo, :at, :lib, :dlib, :doc, "
                       ":obs)"));
    // The code is read in a separate query just before the insert. The placeholders both
    // statements share are bound here, and the branch below binds each table's own.
    s.bind("cod", proximoCodigo(c, servico))
        .bind("e", valor(p, "XCODEMPRESA"))
        .bind("q", valor(p, "XQTDADE"))
        .bind("data", valor(p, "XDATA"))
        .bind("ev", valor(p, "XEVENTOGERADOR"))
        .bind("tipo", valor(p, "XTIPODOC"))
        .bind("desc", valor(p, "XDESCEVENTO"))
        .bind("at", valor(p, "XATENDIDAPOR"))
        .bind("lib", liberado ? QStringLiteral("Sim") : QStringLiteral("Não"))
        .bind("dlib", liberado ? QVariant(hoje()) : QVariant())
        .bind("doc", valor(p, "XDATAGERACAOOC"))
        .bind("obs", valor(p, "XOBS"));
    // Only the stage statement has :etapa, and only the item statement has :f, :ie and :prazo.
    if (servico) {
        s.bind("etapa", param(p, "XCODETAPA").asInteger());
    } else {
        s.bind("f", valor(p, "XCODFAMILIA"))
            .bind("ie", valor(p, "XCODIE"))
            .bind("prazo", valor(p, "XPRAZO"));
    }
    s.exec();
}

// C_INCLUI_PROGCOMPRAS_MANUAL: a request typed by hand (TIPODOC 'M',
// generated today, its event the user who asked). XTIPO "Item": the
// company's item XCODIGO of family XCODFAMILIA; otherwise the stage whose
// code XCODFAMILIA carries (a stage row has no deadline of its own: it is
// due on the day it was generated).
void incluiManual(db::Connection& c, db::Params& p) {
    // The quantity is checked before the kind, so a bad quantity is refused even for an unknown
    // item.
    exigeQuantidade(p);
    // Any XTIPO other than exactly "Item", including an empty one, is taken as a service stage.
    const bool servico = param(p, "XTIPO").asString() != u"Item";
    const qint64 empresa = param(p, "XCODEMPRESA").asInteger();
    // XCODFAMILIA carries the family for an item and the stage code for a service, and the insert
    // binds it as :k in both.
    const qint64 chave = param(p, "XCODFAMILIA").asInteger();
    // Existence counts as a valid scalar from the lookup. An item needs company, family and
    // XCODIGO to match; a stage needs company and code.
    const bool existe =
        servico ? Sql(c, QStringLiteral("select 1 from ETAPASEMPRESA where CODEMPRESA = :e "
                                        "and CODETAPA = :k"))
                      .bind("e", empresa)
                      .bind("k", chave)
                      .scalar()
                      .isValid()
                : Sql(c, QStringLiteral("select 1 from EMPRESAIE where CODEMPRESA = :e "
                                        "and CODFAMILIA = :k and CODIE = :ie"))
                      .bind("e", empresa)
                      .bind("k", chave)
                      .bind("ie", param(p, "XCODIGO").asString())
                      .scalar()
                      .isValid();
    // The refusal comes before proximoCodigo runs, so an unknown item or stage takes no number.
    if (!existe)
        db::raiseApplicationError(kItemNaoCadastrado,
                                  (servico ? QStringLiteral("Serviço não cadastrado na empresa: ")
                                           : QStringLiteral("Item não cadastrado na empresa: ")) +
                                      param(p, "XCODIGO").asString());
    // TIPODOC 'M' and LIBERADO 'Não' are literals in the SQL. These rows get no ATENDIDAPOR,
    // release date or order generation date.
    Sql s(c, servico
                 ? QStringLiteral(
                       "insert into PROGCOMPRASSERVICO (CODPROG, CODEMPRESA, CODETAPA, QTDADE, "
                       "DATA, EVENTOGERADOR, TIPODOC, DESCEVENTO, LIBERADO, OBS) values (:cod, "
                       ":e, :k, :q, :data, :ev, 'M', :desc, 'Não', :obs)")
                 : QStringLiteral(
                       "insert into PROGRAMACAOCOMPRAS (CODPROG, CODEMPRESA, CODFAMILIA, CODIE, "
                       "QTDADE, DATA, EVENTOGERADOR, TIPODOC, DESCEVENTO, PRAZO, LIBERADO, OBS) "
                       "values (:cod, :e, :k, :ie, :q, :data, :ev, 'M', :desc, :prazo, 'Não', "
                       ":obs)"));
    // DATA is today, not a caller's value, and EVENTOGERADOR is the requesting user's code.
    s.bind("cod", proximoCodigo(c, servico))
        .bind("e", empresa)
        .bind("k", chave)
        .bind("q", valor(p, "XQTDADE"))
        .bind("data", hoje())
        .bind("ev", valor(p, "XCODUSUARIO"))
        .bind("desc", valor(p, "XDESCEVENTO"))
        .bind("obs", valor(p, "XOBS"));
    // Only items carry their code and deadline. A stage row is left without PRAZO.
    if (!servico)
        s.bind("ie", param(p, "XCODIGO").asString()).bind("prazo", valor(p, "XPRAZO"));
    s.exec();
}

// The descriptors for company, user and quantity are built once and used in both routines' lists.
// Each list gives its routine's parameters in the order declared here.
void install(db::Connection& c) {
    const auto empresa = entrada("XCODEMPRESA", FieldType::Integer);
    const auto usuario = entrada("XCODUSUARIO", FieldType::Integer);
    const auto quantidade = entrada("XQTDADE", FieldType::Float);
    // XCODETAPA is declared as a string here, and incluiDesmembrada reads it with asInteger.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_INCLUIPROGCOMPRA_DESMEMBRADA"),
        {entrada("XDATA", FieldType::DateTime), entrada("XCODETAPA", FieldType::String),
         entrada("XEVENTOGERADOR", FieldType::Integer), entrada("XATENDIDAPOR", FieldType::Integer),
         entrada("XLIBERADO", FieldType::String), entrada("XOBS", FieldType::String),
         entrada("XTABELA", FieldType::String), usuario, empresa,
         entrada("XCODFAMILIA", FieldType::Integer), entrada("XCODIE", FieldType::String),
         quantidade, entrada("XPRAZO", FieldType::DateTime),
         entrada("XDATAGERACAOOC", FieldType::DateTime), entrada("XTIPODOC", FieldType::String),
         entrada("XDESCEVENTO", FieldType::String)},
        incluiDesmembrada));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_INCLUI_PROGCOMPRAS_MANUAL"),
        {empresa, entrada("XCODFAMILIA", FieldType::Integer), entrada("XCODIGO", FieldType::String),
         quantidade, entrada("XPRAZO", FieldType::DateTime), entrada("XOBS", FieldType::String),
         entrada("XDESCEVENTO", FieldType::String), usuario, entrada("XTIPO", FieldType::String)},
        incluiManual));
}

// Links the set's name to install, which adds both procedures to a connection.
const RoutineSet progComprasDialogos{"progcompras_dialogos", install};

} // namespace

} // namespace kovrel::erpdb
