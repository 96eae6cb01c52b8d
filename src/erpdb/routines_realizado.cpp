// Routines of the management report: the realised amount of an account
// and the tree code written with the accounting mask.
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/value.h"

#include <QHash>
#include <sqlite3.h>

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
// nothing.
//
// A report asks this of every account of a tree for one period, so the
// first call of a period sums the period's entries per tree code in one
// pass and adds each sum to every prefix of its code; the calls that
// follow read the prefix's sum. The sums are kept while the company
// pattern and period stay and the database has not changed (no change on
// this connection, no commit by another).
class BuscaRealizado {
public:
    void operator()(db::Connection& c, db::Params& p) {
        const QVariant empresa = p.paramByName(QStringLiteral("XCODEMPRESA")).value();
        const QVariant inicio = p.paramByName(QStringLiteral("XLIMINF")).value();
        const QVariant fim = p.paramByName(QStringLiteral("XLIMSUP")).value();
        const QString arvore = p.paramByName(QStringLiteral("XCODARVORE")).asString();
        const Period period{empresa.toString(),
                            db::toIsoText(db::valueAsDateTime(inicio)),
                            db::toIsoText(db::valueAsDateTime(fim)),
                            db::isNullValue(empresa),
                            db::isNullValue(inicio) || db::isNullValue(fim),
                            version(c)};
        if (!cached_ || !(period == period_)) {
            cached_ = false;
            sums_ = sumsByPrefix(c, empresa, inicio, fim);
            period_ = period;
            cached_ = true;
        }
        p.paramByName(QStringLiteral("XSOMA"))
            .setAsFloat(arvore.isEmpty() ? 0.0 : sums_.value(arvore));
    }

private:
    struct Period {
        QString empresa, inicio, fim;
        bool empresaNull, periodoNull;
        std::pair<qint64, qint64> version;
        bool operator==(const Period&) const = default;
    };

    // Changes on this connection, and commits of other connections.
    std::pair<qint64, qint64> version(db::Connection& c) {
        if (!dataVersion_) {
            dataVersion_ = std::make_unique<db::Query>(&c);
            dataVersion_->setDialect(db::SqlDialect::Sqlite);
            dataVersion_->setSql(QStringLiteral("pragma data_version"));
        }
        dataVersion_->open();
        const qint64 v = dataVersion_->field(0)->asInteger();
        dataVersion_->close();
        return {sqlite3_total_changes64(c.sqlite()), v};
    }

    QHash<QString, double> sumsByPrefix(db::Connection& c, const QVariant& empresa,
                                        const QVariant& inicio, const QVariant& fim) {
        if (!porConta_) {
            porConta_ = std::make_unique<db::Query>(&c);
            porConta_->setDialect(db::SqlDialect::Sqlite);
            porConta_->setSql(
                QStringLiteral("select f.CODARVORE, sum(r.VALOR) from FILHOCCCONTAS f "
                               "join LANCAMENTOREALIZADO r on r.CODEMPRESA = f.CODEMPRESA "
                               "and r.CODCCCONTAS = f.CODCCCONTASFILHO "
                               "where cast(f.CODEMPRESA as text) like :empresa "
                               "and r.DATAHORA >= :inicio and r.DATAHORA <= :fim "
                               "and f.CODARVORE is not null group by f.CODARVORE"));
        }
        db::Query& q = *porConta_;
        q.paramByName(QStringLiteral("empresa")).setValue(empresa);
        q.paramByName(QStringLiteral("inicio")).setValue(inicio);
        q.paramByName(QStringLiteral("fim")).setValue(fim);
        q.open();
        QHash<QString, double> sums;
        for (q.first(); !q.eof(); q.next()) {
            const QString code = q.field(0)->asString();
            const double sum = q.field(1)->asFloat();
            for (qsizetype n = 1; n <= code.size(); ++n)
                sums[code.left(n)] += sum;
        }
        q.close();
        return sums;
    }

    std::unique_ptr<db::Query> porConta_, dataVersion_;
    bool cached_ = false;
    Period period_;
    QHash<QString, double> sums_;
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
