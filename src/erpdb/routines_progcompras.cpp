// Routines of the purchase requirements list: delete, change and attend a
// requirement, total an item, check a supplier, prepare the order lines of
// the marked rows, the price consultation of the marked items and the
// user's alert colours. A requirement is named by its CODPROG and its
// ORIGEM ("ESTOQUE" in PROGRAMACAOCOMPRAS, "SERVICO" in PROGCOMPRASSERVICO).
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"
#include "erpdb/sqlnativo.h"

#include "db/common/errors.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

#include <QDateTime>

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// Error code that alteraLinha raises when its statement touches no row. A CODPROG that does not
// exist surfaces as an application error rather than as a silent no-op.
constexpr int kProgramacaoInexistente = 20540;

// Returns an invalid QVariant for a null parameter and the stored value otherwise. Optional dates,
// notes, cost-centre uses and colours are then bound as SQL NULL instead of going through the
// typed accessors.
QVariant valor(const db::Params& p, const char* nome) {
    const db::Param& par = p.paramByName(QString::fromLatin1(nome));
    return par.isNull() ? QVariant() : par.value();
}

// The comparison trims and upper-cases the value, so " servico " counts as a service. Any other
// value, including an empty or null XORIGEM, selects the stock side.
bool servico(const db::Params& p) {
    return p.paramByName("XORIGEM").asString().trimmed().toUpper() == u"SERVICO";
}

// Every routine that edits one requirement picks its table here, so each of those routines needs
// XORIGEM to reach the right row.
QString tabela(const db::Params& p) {
    return servico(p) ? QStringLiteral("PROGCOMPRASSERVICO") : QStringLiteral("PROGRAMACAOCOMPRAS");
}

// Runs `sql` (with :cod bound to XCODPROG) on the row's table; a row that
// is gone is refused.
void alteraLinha(db::Connection& c, const db::Params& p, const QString& sql,
                 const QList<QPair<const char*, QVariant>>& valores) {
    // The single %1 in the caller's SQL is replaced with the table that XORIGEM selects before
    // anything is bound. Each statement passed in must therefore keep exactly one %1 placeholder
    // and name the row as :cod.
    Sql s(c, sql.arg(tabela(p)));
    s.bind("cod", p.paramByName("XCODPROG").asInteger());
    for (const auto& [nome, v] : valores)
        s.bind(nome, v);
    // exec reports the affected row count. Zero means the code is not in the chosen table, for
    // instance a stock CODPROG sent with XORIGEM "SERVICO". The raised message then carries the
    // number, and the caller stops before writing any log.
    if (s.exec() == 0)
        db::raiseApplicationError(kProgramacaoInexistente,
                                  QStringLiteral("Programação de compras %1 não encontrada")
                                      .arg(p.paramByName("XCODPROG").asInteger()));
}

// Appends one action row stamped with the local clock as text in "yyyy-MM-dd HH:mm:ss" form. The
// user comes from XCODUSUARIO, so every routine that logs declares that parameter.
void registraLog(db::Connection& c, const db::Params& p, const QString& acao) {
    Sql(c, QStringLiteral("insert into LOGACAO (CODUSUARIO, DATAHORA, ACAO) values (:u, :d, :a)"))
        .bind("u", p.paramByName("XCODUSUARIO").asInteger())
        .bind("d", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .bind("a", acao)
        .exec();
}

// The requirement number as text, used inside the log messages.
QString numero(const db::Params& p) {
    return QString::number(p.paramByName("XCODPROG").asInteger());
}

// C_ELIMINA_PROGCOMPRAS: deletes the row. XEXCLUIFALTANTES 1 on a stock
// row also clears the shortage its event left for that item (PENDENCIA of
// the same company, item, document and kind), so the programming is not
// generated again. XTIPOLOGATIVIDADES 1 writes the action log.
void eliminaProgCompras(db::Connection& c, db::Params& p) {
    // The shortage is cleared before the delete because PENDENCIA is matched through the
    // requirement row itself. Run afterwards, the exists subquery would find nothing. Service rows
    // never touch PENDENCIA.
    if (!servico(p) && p.paramByName("XEXCLUIFALTANTES").asInteger() == 1)
        Sql(c, QStringLiteral("update PENDENCIA set QTDADEFALTANTE = 0 where exists (select 1 "
                              "from PROGRAMACAOCOMPRAS p where p.CODPROG = :cod "
                              "and p.CODEMPRESA = PENDENCIA.CODEMPRESA "
                              "and p.CODFAMILIA = PENDENCIA.CODFAMILIA "
                              "and p.CODIE = PENDENCIA.CODIE and p.EVENTOGERADOR = PENDENCIA.DOC "
                              "and p.TIPODOC = PENDENCIA.TIPODOC)"))
            .bind("cod", p.paramByName("XCODPROG").asInteger())
            .exec();
    // The delete goes through alteraLinha so a missing code raises kProgramacaoInexistente. In
    // that case the PENDENCIA update above has matched nothing either.
    alteraLinha(c, p, QStringLiteral("delete from %1 where CODPROG = :cod"), {});
    // Reached only after a successful delete, because alteraLinha raises on a missing row. A
    // failed call therefore leaves no log entry.
    if (p.paramByName("XTIPOLOGATIVIDADES").asInteger() == 1)
        registraLog(c, p, QStringLiteral("Programação de Compras nº: %1 excluída").arg(numero(p)));
}

// spAtualizaProgramacaoCompras: the order that attends the row; 0 undoes
// the attendance.
void atualizaProgramacaoCompras(db::Connection& c, db::Params& p) {
    // Zero is stored as NULL in ATENDIDAPOR. That NULL is what totalizarItem's "ATENDIDAPOR is
    // null" filter counts as not attended, so undoing the attendance puts the row back in that
    // total.
    const qint64 oc = p.paramByName("XATENDIDOPOR").asInteger();
    alteraLinha(c, p, QStringLiteral("update %1 set ATENDIDAPOR = :oc where CODPROG = :cod"),
                {{"oc", oc == 0 ? QVariant() : QVariant(oc)}});
    // The message depends on oc. For example, CODPROG 15 with XATENDIDOPOR 302 logs "Programação
    // de Compras nº: 15 atendida pela Ordem de Compra nº: 302", and 0 logs that number 15 stopped
    // being attended.
    if (p.paramByName("XTIPOLOGATIVIDADES").asInteger() == 1)
        registraLog(c, p,
                    oc == 0 ? QStringLiteral("Programação de Compras nº: %1 deixou de ser "
                                             "atendida")
                                  .arg(numero(p))
                            : QStringLiteral("Programação de Compras nº: %1 atendida pela Ordem "
                                             "de Compra nº: %2")
                                  .arg(numero(p))
                                  .arg(oc));
}

// C_ALTERA_PROGCOMPRAS: quantity, order date, release and note of a row.
void alteraProgCompras(db::Connection& c, db::Params& p) {
    // All five columns are overwritten on every call, so the caller must send the current values
    // of the fields it keeps. Null dates and a null note become NULL through valor, while the
    // quantity and LIBERADO always go through their typed accessors.
    alteraLinha(c, p,
                QStringLiteral("update %1 set QTDADE = :q, DATAGERACAOOC = :g, "
                               "DATALIBERACAO = :dl, LIBERADO = :l, OBS = :o where CODPROG = :cod"),
                {{"q", p.paramByName("XQTDADE").asFloat()},
                 {"g", valor(p, "XDATAGERACAOOC")},
                 {"dl", valor(p, "XDATALIBERACAO")},
                 {"l", p.paramByName("XLIBERADO").asString()},
                 {"o", valor(p, "XOBS")}});
}

// C_TOTALIZAR_ITEM_PROGCOMPRAS: the programmed quantity of the item (of its
// family, for stock) or of the stage in the company; XNAOATENDIDA "S"
// counts only the rows no order attends.
void totalizarItem(db::Connection& c, db::Params& p) {
    // Stock totals are per family and item. Service totals match only company and code, ignoring
    // XCODFAMILIA.
    const bool estoque = !servico(p);
    // The filter is assembled from optional pieces, and :f is bound below only under the same
    // estoque test that added it. coalesce turns an item with no rows into 0 rather than NULL.
    Sql s(c, QStringLiteral("select coalesce(ora_sum(QTDADE), 0) from PROGRAMACAODECOMPRAS "
                            "where CODEMPRESA = :e and CODIGO = :ie and ORIGEM = :o") +
                 (estoque ? QStringLiteral(" and CODFAMILIA = :f") : QString()) +
                 (p.paramByName("XNAOATENDIDA").asString() == u"S"
                      ? QStringLiteral(" and ATENDIDAPOR is null")
                      : QString()));
    s.bind("e", p.paramByName("XCODEMPRESA").asInteger())
        .bind("ie", p.paramByName("XCODIGO").asString())
        .bind("o", estoque ? QStringLiteral("ESTOQUE") : QStringLiteral("SERVICO"));
    if (estoque)
        s.bind("f", p.paramByName("XCODFAMILIA").asInteger());
    // Example: stock rows of 5 and 3 with no order plus one of 2 attended give XTOTAL 10, or 8
    // with XNAOATENDIDA "S".
    p.paramByName("XTOTAL").setAsFloat(s.scalar().toDouble());
}

// C_VERIF_ITEM_FORNECIDO: 1 when the person supplies the item (FORNECEDORIE)
// or performs the stage of that code (FORNECEDORETAPA) for the company,
// else -1.
void verifItemFornecido(db::Connection& c, db::Params& p) {
    // Only existence matters: the code treats a valid scalar as a found row. The service branch
    // matches the company's stage whose CODIGO equals XCODIE and ignores the family. The stock
    // branch needs company, person, family and item together.
    const bool fornece =
        servico(p) ? Sql(c, QStringLiteral("select 1 from FORNECEDORETAPA f join ETAPASEMPRESA e "
                                           "on e.CODEMPRESA = f.CODEMPRESA "
                                           "and e.CODETAPA = f.CODETAPA where f.CODEMPRESA = :e "
                                           "and f.CODPESSOA = :p and e.CODIGO = :ie"))
                         .bind("e", p.paramByName("XCODEMPRESA").asInteger())
                         .bind("p", p.paramByName("XCODPESSOA").asInteger())
                         .bind("ie", p.paramByName("XCODIE").asString())
                         .scalar()
                         .isValid()
                   : Sql(c, QStringLiteral("select 1 from FORNECEDORIE where CODEMPRESA = :e "
                                           "and CODPESSOA = :p and CODFAMILIA = :f "
                                           "and CODIE = :ie"))
                         .bind("e", p.paramByName("XCODEMPRESA").asInteger())
                         .bind("p", p.paramByName("XCODPESSOA").asInteger())
                         .bind("f", p.paramByName("XCODFAMILIA").asInteger())
                         .bind("ie", p.paramByName("XCODIE").asString())
                         .scalar()
                         .isValid();
    // The answer is always 1 or -1, never 0.
    p.paramByName("XRESULTADO").setAsInteger(fornece ? 1 : -1);
}

// C_GERAOC_APARTIRPROGCOMPRAS: one order line prepared for the user. A
// second requirement of the same item (or stage) adds its quantity to the
// line already prepared.
void geraOCAPartirProgCompras(db::Connection& c, db::Params& p) {
    // The key values are read once so the merging update and the fallback insert use identical
    // values.
    const QVariant usuario = p.paramByName("XCODUSUARIO").asInteger();
    const QVariant familia = p.paramByName("XCODFAMILIA").asInteger();
    const QString codigo = p.paramByName("XCODIGO").asString();
    const QString origem = p.paramByName("XORIGEM").asString();
    const double qtdade = p.paramByName("XQTDADE").asFloat();
    // A line of the same user, code, origin and family absorbs the quantity, with coalesce
    // treating a stored NULL as 0; only when nothing matched is a new line inserted. Example: 4
    // then 6 of one item give a single line of 10 that keeps the first call's price, taxes,
    // deadline and description. Lines left from an earlier preparation also absorb quantities
    // unless C_LIMPATABELATEMPORDEMCOMPRA emptied the user's lines first.
    if (Sql(c, QStringLiteral("update TEMP_ITENSOC set QTDADE = coalesce(QTDADE, 0) + :q "
                              "where CODUSUARIO = :u and CODIGO = :ie and ORIGEM = :o "
                              "and CODFAMILIA = :f"))
            .bind("q", qtdade)
            .bind("u", usuario)
            .bind("ie", codigo)
            .bind("o", origem)
            .bind("f", familia)
            .exec() > 0)
        return;
    // A cost centre of 0 is stored as NULL.
    const qint64 cc = p.paramByName("XCODCCPROJETOS").asInteger();
    Sql(c, QStringLiteral(
               "insert into TEMP_ITENSOC (CODUSUARIO, CODOC, CODFAMILIA, CODIGO, "
               "CODCCPROJETOS, QTDADE, PRECO, IPI, ICMS, PRAZOENTREGA, QTDADERECEBIDA, "
               "QTDADEFATURADA, DESCRICAO, CODUSADOCCPROJETOS, ORIGEM, ORIGEMPROGCOMPRAS) values "
               "(:u, 0, :f, :ie, :cc, :q, :pr, :ipi, :icms, :prazo, :qr, :qf, :d, :ccu, :o, "
               ":op)"))
        .bind("u", usuario)
        .bind("f", familia)
        .bind("ie", codigo)
        .bind("cc", cc == 0 ? QVariant() : QVariant(cc))
        .bind("q", qtdade)
        .bind("pr", p.paramByName("XPRECO").asFloat())
        .bind("ipi", p.paramByName("XIPI").asFloat())
        .bind("icms", p.paramByName("XICMS").asFloat())
        .bind("prazo", valor(p, "XPRAZOENTREGA"))
        .bind("qr", p.paramByName("XQTDADERECEBIDA").asFloat())
        .bind("qf", p.paramByName("XQTDADEFATURADA").asFloat())
        .bind("d", p.paramByName("XDESCRICAO").asString())
        .bind("ccu", valor(p, "XCODUSADOCCPROJETOS"))
        .bind("o", origem)
        .bind("op", p.paramByName("XORIGEMPROGCOMPRAS").asString())
        .exec();
}

// C_GERACONSPRECO_PROGCOMPRAS: the item joins the user's price
// consultation; one already listed gets the quantity added and XEXISTE 1.
void geraConsPrecoProgCompras(db::Connection& c, db::Params& p) {
    const QVariant usuario = p.paramByName("XCODUSUARIO").asInteger();
    const QVariant familia = p.paramByName("XCODFAMILIA").asInteger();
    const QString codigo = p.paramByName("XCODIE").asString();
    const double qtdade = p.paramByName("XQTDADE").asFloat();
    // Same merge-then-insert pattern as the order lines, but keyed by user, family and item only,
    // with no origin. Service and stock requirements of one code therefore share a line.
    const bool existe = Sql(c, QStringLiteral("update TEMP_ITENSCOTAR set QTDADE = "
                                              "coalesce(QTDADE, 0) + :q where CODUSUARIO = :u "
                                              "and CODFAMILIA = :f and CODIE = :ie"))
                            .bind("q", qtdade)
                            .bind("u", usuario)
                            .bind("f", familia)
                            .bind("ie", codigo)
                            .exec() > 0;
    if (!existe)
        Sql(c, QStringLiteral("insert into TEMP_ITENSCOTAR (CODUSUARIO, CODFAMILIA, CODIE, QTDADE) "
                              "values (:u, :f, :ie, :q)"))
            .bind("u", usuario)
            .bind("f", familia)
            .bind("ie", codigo)
            .bind("q", qtdade)
            .exec();
    // Example: the first call for an item inserts and returns 0; a second call adds its quantity
    // and returns 1.
    p.paramByName("XEXISTE").setAsInteger(existe ? 1 : 0);
}

// CAD_ACHAIEEMPRESA: the item's data in the company: minimum stock and
// kind ("P" produced, else bought); XCODIERETORNO the code, or "0" when
// the company does not carry the item.
void achaIEEmpresa(db::Connection& c, db::Params& p) {
    // Only the first row the query yields is read.
    Sql s(c, QStringLiteral("select CODIE, QTDADEMINSTQ, TIPO from EMPRESAIE where CODEMPRESA = :e "
                            "and CODFAMILIA = :f and CODIE = :ie"));
    s.bind("e", p.paramByName("XCODEMPRESA").asInteger())
        .bind("f", p.paramByName("XCODFAMILIA").asInteger())
        .bind("ie", p.paramByName("XCODIE").asString());
    db::Query& q = s.open();
    // With no row the outputs become "0", 0 and an empty string. A caller compares XCODIERETORNO
    // with "0" to tell that the company does not carry the item.
    p.paramByName("XCODIERETORNO")
        .setAsString(q.eof() ? QStringLiteral("0") : q.field(0)->asString());
    p.paramByName("XQTDADEMINSTQ").setAsFloat(q.eof() ? 0 : q.field(1)->asFloat());
    p.paramByName("XTIPO").setAsString(q.eof() ? QString() : q.field(2)->asString());
}

// Colour parameter names in the column order of CONFIGCORES. buscaConfigCores copies field i into
// kCores[i] and configCores binds them in the same order, so this array, the select list and the
// insert list must stay aligned.
const char* const kCores[] = {"XFRENTEATRASADO", "XFUNDOATRASADO", "XFRENTEATRASANDO",
                              "XFUNDOATRASANDO"};

// C_BUSCACONFIGCORES: the user's four colours; NULL when he chose none.
void buscaConfigCores(db::Connection& c, db::Params& p) {
    Sql s(c, QStringLiteral("select FRENTEATRASADO, FUNDOATRASADO, FRENTEATRASANDO, "
                            "FUNDOATRASANDO from CONFIGCORES where CODUSUARIO = :u"));
    s.bind("u", p.paramByName("XCODUSUARIO").asInteger());
    db::Query& q = s.open();
    // Each of the four outputs is cleared to null when the user has no CONFIGCORES row or that
    // column is NULL. Otherwise it receives the stored integer.
    for (int i = 0; i < 4; ++i) {
        db::Param& cor = p.paramByName(QString::fromLatin1(kCores[i]));
        if (q.eof() || q.field(i)->isNull())
            cor.clear();
        else
            cor.setAsInteger(q.field(i)->asInteger());
    }
}

// C_CONFIGCORES: stores the user's four colours.
void configCores(db::Connection& c, db::Params& p) {
    // Upsert keyed on CODUSUARIO, which the on conflict clause requires to be unique. A user's
    // second call replaces all four colours, and a null input stores NULL, erasing that colour.
    Sql(c, QStringLiteral("insert into CONFIGCORES (CODUSUARIO, FRENTEATRASADO, FUNDOATRASADO, "
                          "FRENTEATRASANDO, FUNDOATRASANDO) values (:u, :a, :b, :c, :d) "
                          "on conflict (CODUSUARIO) do update set "
                          "FRENTEATRASADO = excluded.FRENTEATRASADO, "
                          "FUNDOATRASADO = excluded.FUNDOATRASADO, "
                          "FRENTEATRASANDO = excluded.FRENTEATRASANDO, "
                          "FUNDOATRASANDO = excluded.FUNDOATRASANDO"))
        .bind("u", p.paramByName("XCODUSUARIO").asInteger())
        .bind("a", valor(p, kCores[0]))
        .bind("b", valor(p, kCores[1]))
        .bind("c", valor(p, kCores[2]))
        .bind("d", valor(p, kCores[3]))
        .exec();
}

// Registers each routine on the connection under its name with its parameter list and handler. The
// common descriptors below are built once and reused in several lists.
void install(db::Connection& c) {
    const db::RoutineParam prog = entrada("XCODPROG", FieldType::Integer);
    const db::RoutineParam origem = entrada("XORIGEM", FieldType::String);
    const db::RoutineParam usuario = entrada("XCODUSUARIO", FieldType::Integer);
    const db::RoutineParam log = entrada("XTIPOLOGATIVIDADES", FieldType::Integer);
    // XEXCLUIFALTANTES belongs only to the delete; with any value other than 1 the shortages stay
    // untouched.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_ELIMINA_PROGCOMPRAS"),
        {prog, origem, usuario, log, entrada("XEXCLUIFALTANTES", FieldType::Integer)},
        eliminaProgCompras));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("SPATUALIZAPROGRAMACAOCOMPRAS"),
        {prog, entrada("XATENDIDOPOR", FieldType::Integer), origem, usuario, log},
        atualizaProgramacaoCompras));
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_ALTERA_PROGCOMPRAS"),
                                        {prog, origem, entrada("XQTDADE", FieldType::Float),
                                         entrada("XDATAGERACAOOC", FieldType::DateTime),
                                         entrada("XDATALIBERACAO", FieldType::DateTime),
                                         entrada("XLIBERADO", FieldType::String),
                                         entrada("XOBS", FieldType::String), usuario},
                                        alteraProgCompras));
    // XORIGEM here only decides whether the family filter and the "ESTOQUE" origin apply. XCODIGO,
    // not XCODIE, names the item.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_TOTALIZAR_ITEM_PROGCOMPRAS"),
        {entrada("XCODIGO", FieldType::String), entrada("XCODEMPRESA", FieldType::Integer),
         entrada("XCODFAMILIA", FieldType::Integer), origem,
         entrada("XNAOATENDIDA", FieldType::String), saida("XTOTAL", FieldType::Float)},
        totalizarItem));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_VERIF_ITEM_FORNECIDO"),
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODFAMILIA", FieldType::Integer),
         entrada("XCODIE", FieldType::String), entrada("XCODPESSOA", FieldType::Integer), origem,
         saida("XRESULTADO", FieldType::Integer)},
        verifItemFornecido));
    // Empties the user's prepared order lines. Calling it before a new preparation keeps
    // geraOCAPartirProgCompras from adding quantities onto lines left from earlier.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_LIMPATABELATEMPORDEMCOMPRA"), {usuario},
        [](db::Connection& con, db::Params& p) {
            Sql(con, QStringLiteral("delete from TEMP_ITENSOC where CODUSUARIO = :u"))
                .bind("u", p.paramByName("XCODUSUARIO").asInteger())
                .exec();
        }));
    // XCODEMPRESA is declared in this list, but the handler keys its lines by user, code, origin
    // and family.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_GERAOC_APARTIRPROGCOMPRAS"),
        {entrada("XCODEMPRESA", FieldType::Integer), usuario,
         entrada("XCODFAMILIA", FieldType::Integer), entrada("XCODIGO", FieldType::String),
         entrada("XDESCRICAO", FieldType::String), entrada("XQTDADE", FieldType::Float),
         entrada("XQTDADERECEBIDA", FieldType::Float), entrada("XQTDADEFATURADA", FieldType::Float),
         entrada("XPRECO", FieldType::Float), entrada("XORIGEMPROGCOMPRAS", FieldType::String),
         entrada("XIPI", FieldType::Float), entrada("XICMS", FieldType::Float),
         entrada("XORIGEM", FieldType::String), entrada("XPRAZOENTREGA", FieldType::DateTime),
         entrada("XCODCCPROJETOS", FieldType::Integer),
         entrada("XCODUSADOCCPROJETOS", FieldType::String)},
        geraOCAPartirProgCompras));
    // The price consultation is filled one item per call. XEXISTE tells the caller whether that
    // call merged into an existing line.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_GERACONSPRECO_PROGCOMPRAS"),
        {usuario, entrada("XQTDADE", FieldType::Float), entrada("XCODFAMILIA", FieldType::Integer),
         entrada("XCODIE", FieldType::String), entrada("XVALORCONFIG", FieldType::String),
         saida("XEXISTE", FieldType::Integer)},
        geraConsPrecoProgCompras));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("CAD_ACHAIEEMPRESA"),
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODFAMILIA", FieldType::Integer),
         entrada("XCODIE", FieldType::String), saida("XQTDADEMINSTQ", FieldType::Float),
         saida("XCODIERETORNO", FieldType::String), saida("XTIPO", FieldType::String)},
        achaIEEmpresa));
    // Empties the user's price-consultation items, the counterpart of the order-line cleanup for
    // TEMP_ITENSCOTAR.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_APAGA_TEMP_ITENSCOTAR"), {usuario},
        [](db::Connection& con, db::Params& p) {
            Sql(con, QStringLiteral("delete from TEMP_ITENSCOTAR where CODUSUARIO = :u"))
                .bind("u", p.paramByName("XCODUSUARIO").asInteger())
                .exec();
        }));
    // The four colour outputs are declared in kCores order, matching the field indexes
    // buscaConfigCores reads.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_BUSCACONFIGCORES"),
        {usuario, saida(kCores[0], FieldType::Integer), saida(kCores[1], FieldType::Integer),
         saida(kCores[2], FieldType::Integer), saida(kCores[3], FieldType::Integer)},
        buscaConfigCores));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_CONFIGCORES"),
        {usuario, entrada(kCores[0], FieldType::Integer), entrada(kCores[1], FieldType::Integer),
         entrada(kCores[2], FieldType::Integer), entrada(kCores[3], FieldType::Integer)},
        configCores));
}

// Ties install to the set name "progcompras". It is the only reference to install in this file.
const RoutineSet progCompras{"progcompras", install};

} // namespace

} // namespace kovrel::erpdb
