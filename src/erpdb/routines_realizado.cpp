// Routines of the management report: the realised amount of an account
// and the tree code written with the accounting mask.
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/oracle/number.h"
#include "db/query.h"
#include "db/value.h"

#include <QHash>
#include <sqlite3.h>

#include <memory>

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// F1_CONTA_CONTABIL(XCODARVORE, XMASCARA): a dotted tree code ("10.1.2")
// puts each segment, zero-padded on the left, into the mask's groups of
// '#' in order, each group after the characters that precede it in the
// mask ("##.##.###" gives "10.01.002"); a segment wider than its group is
// written whole, and segments beyond the mask follow with a "." each, so
// an empty mask leaves the code as stored ("10.1.2", which the report's
// prefixes "10" and "20" select). A code without dots (a whole tree
// written as digits, each level appending its own) has its characters
// take the mask's '#' places one by one, the mask's other characters
// copied where more of the code follows and code beyond the mask
// appended. Either way a child's code extends its parent's and
// separators sort before digits, so ordering by the result is tree order.
QString formatTreeCode(const QString& code, const QString& mask) {
    if (!code.contains(u'.')) {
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
    struct Group {
        QString before;
        qsizetype width = 0;
    };
    QList<Group> groups;
    QString before;
    for (const QChar m : mask) {
        if (m != u'#')
            before += m;
        else if (before.isEmpty() && !groups.isEmpty())
            ++groups.last().width; // the same group goes on
        else {
            groups.append({before, 1});
            before.clear();
        }
    }
    const QStringList segments = code.split(u'.');
    QString out;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i < groups.size())
            out += groups[i].before + segments[i].rightJustified(groups[i].width, u'0');
        else
            out += (i == 0 ? QString() : QStringLiteral(".")) + segments[i];
    }
    return out;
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
// (both included) on the account with tree code XCODARVORE and its
// sub-tree, in the companies whose code matches XCODEMPRESA as a LIKE
// pattern ("7", or "%" for every company). The sub-tree of a dotted code
// is the codes that extend it by whole segments ("10.1" holds "10.1.5",
// not "10.15"); in a company whose tree codes have no dots at all (each
// level appends its digits to its parent's), every code that starts with
// it. 0 when nothing matches; a NULL input matches nothing.
//
// A report asks this of every account of a tree for one period, so the
// first call of a period sums the period's entries per tree code in one
// pass and adds each sum to every code whose sub-tree holds it; the calls
// that follow read the code's sum. The sums are kept while the company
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
            // The period's entries are summed per account straight from
            // the index that holds them (company, account, date, value):
            // no sort, no join per entry; only the sums meet the tree.
            // Whether a company's codes are dotted is asked once per
            // company.
            porConta_->setSql(QStringLiteral(
                "select f.CODARVORE, s.SOMA, d.PONTOS from "
                "(select CODEMPRESA, CODCCCONTAS, ora_sum(VALOR) as SOMA from LANCAMENTOREALIZADO "
                "where CODEMPRESA in (select CODEMPRESA from FILHOCCCONTAS "
                "where cast(CODEMPRESA as text) like :empresa) "
                "and DATAHORA >= :inicio and DATAHORA <= :fim "
                "group by CODEMPRESA, CODCCCONTAS) s "
                "join FILHOCCCONTAS f on f.CODEMPRESA = s.CODEMPRESA "
                "and f.CODCCCONTASFILHO = s.CODCCCONTAS "
                "join (select CODEMPRESA, max(CODARVORE like '%.%') as PONTOS "
                "from FILHOCCCONTAS group by CODEMPRESA) d on d.CODEMPRESA = f.CODEMPRESA "
                "where f.CODARVORE is not null"));
        }
        db::Query& q = *porConta_;
        q.paramByName(QStringLiteral("empresa")).setValue(empresa);
        q.paramByName(QStringLiteral("inicio")).setValue(inicio);
        q.paramByName(QStringLiteral("fim")).setValue(fim);
        q.open();
        // Money is summed in decimal, in the database and here.
        QHash<QString, db::oracle::DecimalSum> decimal;
        for (q.first(); !q.eof(); q.next()) {
            const QString code = q.field(0)->asString();
            const db::oracle::Number sum = db::oracle::Number::of(q.field(1)->asFloat());
            const bool dotted = q.field(2)->asInteger() != 0;
            for (qsizetype n = 1; n < code.size(); ++n)
                if (!dotted || code.at(n) == u'.')
                    decimal[code.left(n)].add(sum);
            decimal[code].add(sum);
        }
        q.close();
        QHash<QString, double> sums;
        for (auto it = decimal.cbegin(); it != decimal.cend(); ++it)
            sums.insert(it.key(), it.value().total().value());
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
