// Routines of the management report: the realised amount of an account
// and the tree code written with the accounting mask.
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"

#include <memory>

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// F1_CONTA_CONTABIL(XCODARVORE, XMASCARA): the code's characters take the
// mask's '#' places in order; the mask's other characters are copied where
// more of the code follows, and code beyond the mask is appended as it is.
// A child's code extends its parent's and separators sort before digits,
// so ordering by the result is tree order. An empty mask leaves the code
// as stored, which is what the report's prefixes ("10", "20") select on.
QString formatTreeCode(const QString& code, const QString& mask) {
    QString out;
    QString separators;
    qsizetype next = 0;
    for (const QChar m : mask) {
        if (next == code.size())
            break;
        if (m == u'#') {
            out += separators;
            separators.clear();
            out += code.at(next++);
        } else {
            separators += m;
        }
    }
    return out + code.mid(next);
}

void contaContabil(db::Connection&, db::Params& p) {
    const db::Param& code = p.paramByName(QStringLiteral("XCODARVORE"));
    if (code.isNull())
        return; // NULL in, NULL out
    p.paramByName(QStringLiteral("Result"))
        .setAsString(
            formatTreeCode(code.asString(), p.paramByName(QStringLiteral("XMASCARA")).asString()));
}

// CORTESA_BUSCA_REALIZADO(XCODEMPRESA, XCODARVORE, XLIMINF, XLIMSUP, out
// XSOMA): the sum of the realised entries dated from XLIMINF to XLIMSUP
// (both included) on the accounts whose tree code starts with XCODARVORE,
// in the companies whose code matches XCODEMPRESA as a LIKE pattern ("7",
// or "%" for every company). 0 when nothing matches; a NULL input matches
// nothing. The statement is prepared once per connection.
class BuscaRealizado {
public:
    void operator()(db::Connection& c, db::Params& p) {
        db::Query& q = query(c);
        q.paramByName(QStringLiteral("empresa")).setValue(p.paramByName("XCODEMPRESA").value());
        q.paramByName(QStringLiteral("arvore")).setValue(p.paramByName("XCODARVORE").value());
        q.paramByName(QStringLiteral("inicio")).setValue(p.paramByName("XLIMINF").value());
        q.paramByName(QStringLiteral("fim")).setValue(p.paramByName("XLIMSUP").value());
        q.open();
        const double soma = q.field(0)->asFloat();
        q.close();
        p.paramByName(QStringLiteral("XSOMA")).setAsFloat(soma);
    }

private:
    db::Query& query(db::Connection& c) {
        if (!query_) {
            query_ = std::make_unique<db::Query>(&c);
            query_->setDialect(db::SqlDialect::Sqlite);
            // The range on CODARVORE lets the index find the sub-tree; the
            // substr test is the exact prefix rule.
            query_->setSql(
                QStringLiteral("select coalesce(sum(r.VALOR), 0) from FILHOCCCONTAS f "
                               "join LANCAMENTOREALIZADO r on r.CODEMPRESA = f.CODEMPRESA "
                               "and r.CODCCCONTAS = f.CODCCCONTASFILHO "
                               "where f.CODARVORE between :arvore and :arvore || char(1114111) "
                               "and substr(f.CODARVORE, 1, length(:arvore)) = :arvore "
                               "and cast(f.CODEMPRESA as text) like :empresa "
                               "and r.DATAHORA >= :inicio and r.DATAHORA <= :fim"));
        }
        return *query_;
    }

    std::unique_ptr<db::Query> query_;
};

void install(db::Connection& c) {
    c.addRoutine(db::Routine::function(QStringLiteral("F1_CONTA_CONTABIL"),
                                       {{QStringLiteral("XCODARVORE"), FieldType::String},
                                        {QStringLiteral("XMASCARA"), FieldType::String}},
                                       FieldType::String, contaContabil));
    auto busca = std::make_shared<BuscaRealizado>();
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("CORTESA_BUSCA_REALIZADO"),
        {{QStringLiteral("XCODEMPRESA"), FieldType::String},
         {QStringLiteral("XCODARVORE"), FieldType::String},
         {QStringLiteral("XLIMINF"), FieldType::DateTime},
         {QStringLiteral("XLIMSUP"), FieldType::DateTime},
         {QStringLiteral("XSOMA"), FieldType::Float, ParamDirection::Output}},
        [busca](db::Connection& c, db::Params& p) { (*busca)(c, p); }));
}

const RoutineSet realizado{"realizado", install};

} // namespace

} // namespace kovrel::erpdb
