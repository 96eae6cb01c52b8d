// Purchasing routines: the person look-ups of the print hand-offs and the
// quantities of quotation lines that purchase orders attend.
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// The person's row with its address and, from PJ or PF, the registration
// data: DADO1 the company name (or the natural person's name), DADO2 the
// state registration (empty for a natural person), DADO3 the CGC (or CPF).
const char* const kPessoaSql =
    "select p.CODPESSOA, p.FANTASIA, p.RUA, p.COMPLEMENTO, p.BAIRRO, p.CEP, p.CIDADE, p.ESTADO, "
    "p.FONE, p.FAX, p.EMAIL, coalesce(j.RAZAOSOCIAL, f.NOME) as DADO1, "
    "j.INSCRESTADUAL as DADO2, coalesce(j.CGC, f.CPF) as DADO3 "
    "from PESSOA p left join PJ j on j.CODPESSOA = p.CODPESSOA "
    "left join PF f on f.CODPESSOA = p.CODPESSOA ";

// Copies the eight address and contact columns of the current row into the X-named outputs of the
// same name. It is shared by both look-ups, so each of them must declare all eight outputs.
// Callers call it only after checking that the query is not at eof, because it reads the current
// row.
void copiaEndereco(const db::Query& q, db::Params& p) {
    p.paramByName("XRUA").setAsString(q.fieldByName("RUA")->asString());
    p.paramByName("XBAIRRO").setAsString(q.fieldByName("BAIRRO")->asString());
    p.paramByName("XCIDADE").setAsString(q.fieldByName("CIDADE")->asString());
    p.paramByName("XESTADO").setAsString(q.fieldByName("ESTADO")->asString());
    p.paramByName("XCEP").setAsString(q.fieldByName("CEP")->asString());
    p.paramByName("XFONE").setAsString(q.fieldByName("FONE")->asString());
    p.paramByName("XFAX").setAsString(q.fieldByName("FAX")->asString());
    p.paramByName("XCOMPLEMENTO").setAsString(q.fieldByName("COMPLEMENTO")->asString());
}

// CAD_ACHAPESSOACODIGO(XCODIGO): XEXISTEPESSOA "TRUE" and the person's data
// when the code exists; "FALSE" and empty outputs otherwise.
void achaPessoaCodigo(db::Connection& c, db::Params& p) {
    // The query runs on the caller's connection, so it sees that connection's data.
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    // kPessoaSql ends in a space, which lets the where clause be appended directly. The left joins
    // keep a person that has neither a PJ nor a PF row.
    q.setSql(QString::fromLatin1(kPessoaSql) + QStringLiteral("where p.CODPESSOA = :codigo"));
    q.paramByName(QStringLiteral("codigo")).setAsInteger(p.paramByName("XCODIGO").asInteger());
    q.open();
    // The flag is written before the eof check, so it is set on both a hit and a miss.
    p.paramByName("XEXISTEPESSOA")
        .setAsString(q.eof() ? QStringLiteral("FALSE") : QStringLiteral("TRUE"));
    // On a miss the routine returns here, so none of the other outputs are written by this call.
    if (q.eof())
        return;
    p.paramByName("XFANTASIA").setAsString(q.fieldByName("FANTASIA")->asString());
    p.paramByName("XDADO1").setAsString(q.fieldByName("DADO1")->asString());
    p.paramByName("XDADO2").setAsString(q.fieldByName("DADO2")->asString());
    p.paramByName("XDADO3").setAsString(q.fieldByName("DADO3")->asString());
    copiaEndereco(q, p);
}

// C_ACHA_PESSOA_FANTASIA(XFANTASIA, XCODPESSOA in/out): the person with
// that trade name: the one XCODPESSOA names when it has the name, else the
// lowest code of those that share it; XCODPESSOA 0 and the other outputs
// untouched when there is none.
void achaPessoaFantasia(db::Connection& c, db::Params& p) {
    // Same base select as the code look-up, filtered by trade name instead of code.
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    // In SQLite the comparison p.CODPESSOA = :codigo yields 1 or 0, so the row matching the passed
    // code sorts first, then the rest by ascending code. With persons 3 and 7 both named "ACME"
    // and XCODPESSOA 7, the order is 7, 3 and the result is 7. With XCODPESSOA 0, both rows
    // compare as 0 and the result is 3.
    q.setSql(QString::fromLatin1(kPessoaSql) +
             QStringLiteral("where p.FANTASIA = :fantasia "
                            "order by p.CODPESSOA = :codigo desc, p.CODPESSOA"));
    q.paramByName(QStringLiteral("fantasia")).setAsString(p.paramByName("XFANTASIA").asString());
    q.paramByName(QStringLiteral("codigo")).setAsInteger(p.paramByName("XCODPESSOA").asInteger());
    q.open();
    if (q.eof()) {
        // A code of 0 is what tells the caller that no person has that trade name.
        p.paramByName("XCODPESSOA").setAsInteger(0);
        return;
    }
    // Only the first row is read; other persons sharing the name are ignored.
    p.paramByName("XCODPESSOA").setAsInteger(q.fieldByName("CODPESSOA")->asInteger());
    // The generic DADO columns are renamed here: DADO1 becomes the company name, DADO3 the CGC/CPF
    // and DADO2 the state registration.
    p.paramByName("XRAZAOSOCIAL").setAsString(q.fieldByName("DADO1")->asString());
    p.paramByName("XCGC").setAsString(q.fieldByName("DADO3")->asString());
    p.paramByName("XINSCRESTADUAL").setAsString(q.fieldByName("DADO2")->asString());
    p.paramByName("XEMAIL").setAsString(q.fieldByName("EMAIL")->asString());
    // The country is a fixed value, not a column of the person's row.
    p.paramByName("XPAIS").setAsString(QStringLiteral("Brasil"));
    copiaEndereco(q, p);
}

// The operation of the two CRUD routines: "I" records the attended
// quantity (replacing an earlier one of the same key), "A" changes it, "E"
// deletes the row; anything else is refused. XRETORNO is "OK".
void crudAtendida(db::Connection& c, db::Params& p, const QString& tabela,
                  const QString& colunaFamilia, const QString& colunaCodigo,
                  const char* paramFamilia, const char* paramCodigo) {
    // Trimming and upper-casing the operation means " i" or "e" are accepted as "I" or "E".
    const QString op = p.paramByName("XOPERACAO").asString().trimmed().toUpper();
    // The five-column key is used by "A" and "E". Column names come from the caller and are
    // spliced into the text with arg, while the values are bound as parameters.
    const QString chave = QStringLiteral("CODEMPRESA = :emp and CODCOTACAO = :cot and CODOC = :oc "
                                         "and %1 = :fam and %2 = :cod")
                              .arg(colunaFamilia, colunaCodigo);
    QString sql;
    // "insert or replace" lets SQLite delete a row that conflicts with the new one on the table's
    // unique or primary key before inserting it.
    if (op == u"I")
        sql = QStringLiteral("insert or replace into %1 (CODEMPRESA, CODCOTACAO, CODOC, %2, %3, "
                             "QTDADE_ATENDIDA) values (:emp, :cot, :oc, :fam, :cod, :qt)")
                  .arg(tabela, colunaFamilia, colunaCodigo);
    else if (op == u"A")
        sql = QStringLiteral("update %1 set QTDADE_ATENDIDA = :qt where %2").arg(tabela, chave);
    else if (op == u"E")
        sql = QStringLiteral("delete from %1 where %2").arg(tabela, chave);
    else
        db::raiseApplicationError(20901, QStringLiteral("Operação inválida: ") + op);
    // Built after the operation is chosen, so the statement text already holds the chosen SQL.
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(sql);
    q.paramByName(QStringLiteral("emp")).setAsInteger(p.paramByName("XCODEMPRESA").asInteger());
    q.paramByName(QStringLiteral("cot")).setAsInteger(p.paramByName("XCODCOTACAO").asInteger());
    q.paramByName(QStringLiteral("oc")).setAsInteger(p.paramByName("XCODOC").asInteger());
    // The family or stage value is bound as an integer and the item or service code as a string.
    // This matches the Integer and String types these routines declare.
    q.paramByName(QStringLiteral("fam")).setAsInteger(p.paramByName(paramFamilia).asInteger());
    q.paramByName(QStringLiteral("cod")).setAsString(p.paramByName(paramCodigo).asString());
    // The delete statement has no :qt placeholder, so the quantity is bound only for "I" and "A".
    if (op != u"E")
        q.paramByName(QStringLiteral("qt")).setAsFloat(p.paramByName("XQTDADEATENDIDA").asFloat());
    q.execSQL();
    // Set only after execSQL returns. The number of affected rows is not checked, so an "A" or "E"
    // that matches no row still reports "OK".
    p.paramByName("XRETORNO").setAsString(QStringLiteral("OK"));
}

// Registers the four purchasing routines on the connection. Each handler reads its parameters by
// name through paramByName, so the names declared here must match the names the handlers use.
void install(db::Connection& c) {
    c.addRoutine(db::Routine::procedure(QStringLiteral("CAD_ACHAPESSOACODIGO"),
                                        {{QStringLiteral("XCODIGO"), FieldType::Integer},
                                         saida("XEXISTEPESSOA", FieldType::String),
                                         saida("XFANTASIA", FieldType::String),
                                         saida("XDADO1", FieldType::String),
                                         saida("XDADO2", FieldType::String),
                                         saida("XDADO3", FieldType::String),
                                         saida("XRUA", FieldType::String),
                                         saida("XBAIRRO", FieldType::String),
                                         saida("XCIDADE", FieldType::String),
                                         saida("XESTADO", FieldType::String),
                                         saida("XCEP", FieldType::String),
                                         saida("XFONE", FieldType::String),
                                         saida("XFAX", FieldType::String),
                                         saida("XCOMPLEMENTO", FieldType::String)},
                                        achaPessoaCodigo));
    // XCODPESSOA is input/output because achaPessoaFantasia reads it as the preferred code and
    // writes back the code it finds, or 0.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_ACHA_PESSOA_FANTASIA"),
        {{QStringLiteral("XFANTASIA"), FieldType::String},
         {QStringLiteral("XCODPESSOA"), FieldType::Integer, ParamDirection::InputOutput},
         saida("XRAZAOSOCIAL", FieldType::String),
         saida("XRUA", FieldType::String),
         saida("XBAIRRO", FieldType::String),
         saida("XCIDADE", FieldType::String),
         saida("XESTADO", FieldType::String),
         saida("XCEP", FieldType::String),
         saida("XFONE", FieldType::String),
         saida("XFAX", FieldType::String),
         saida("XCGC", FieldType::String),
         saida("XCOMPLEMENTO", FieldType::String),
         saida("XPAIS", FieldType::String),
         saida("XEMAIL", FieldType::String),
         saida("XCODUFPESSOA", FieldType::Integer),
         saida("XCODMUNICIPIOPESSOA", FieldType::Integer),
         saida("XINSCRESTADUAL", FieldType::String)},
        achaPessoaFantasia));
    // Item lines are keyed by family and CODIE within the company, quotation and purchase order.
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_CRUD_ITEMOC_COTACAO"),
                                        {{QStringLiteral("XCODEMPRESA"), FieldType::Integer},
                                         {QStringLiteral("XCODCOTACAO"), FieldType::Integer},
                                         {QStringLiteral("XCODOC"), FieldType::Integer},
                                         {QStringLiteral("XCODFAMILIA"), FieldType::Integer},
                                         {QStringLiteral("XCODIE"), FieldType::String},
                                         {QStringLiteral("XQTDADEATENDIDA"), FieldType::Float},
                                         {QStringLiteral("XOPERACAO"), FieldType::String},
                                         saida("XRETORNO", FieldType::String)},
                                        [](db::Connection& con, db::Params& p) {
                                            // The lambda only supplies the table, the key columns
                                            // and the parameter names; all of the logic lives in
                                            // crudAtendida.
                                            crudAtendida(con, p, QStringLiteral("ITEMOC_COTACAO"),
                                                         QStringLiteral("CODFAMILIA"),
                                                         QStringLiteral("CODIE"), "XCODFAMILIA",
                                                         "XCODIE");
                                        }));
    // Service lines use the same shape, keyed by stage and CODIGO instead of family and CODIE.
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_CRUD_SERVICOOC_COTACAO"),
        {{QStringLiteral("XCODEMPRESA"), FieldType::Integer},
         {QStringLiteral("XCODCOTACAO"), FieldType::Integer, ParamDirection::InputOutput},
         {QStringLiteral("XCODOC"), FieldType::Integer},
         {QStringLiteral("XCODETAPA"), FieldType::Integer},
         {QStringLiteral("XCODIGO"), FieldType::String},
         {QStringLiteral("XQTDADEATENDIDA"), FieldType::Float},
         {QStringLiteral("XOPERACAO"), FieldType::String},
         saida("XRETORNO", FieldType::String)},
        [](db::Connection& con, db::Params& p) {
            // Passes the service table and its two key columns, plus the names of the parameters
            // that carry their values.
            crudAtendida(con, p, QStringLiteral("SERVICOOC_COTACAO"), QStringLiteral("CODETAPA"),
                         QStringLiteral("CODIGO"), "XCODETAPA", "XCODIGO");
        }));
}

// Pairs the name "compras" with install, so the routines above are added when that hook is run on
// a connection.
const RoutineSet compras{"compras", install};

} // namespace

} // namespace kovrel::erpdb
