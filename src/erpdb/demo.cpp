#include "erpdb/demo.h"

#include "db/common/errors.h"
#include "db/connection.h"
#include "db/query.h"
#include "erpdb/database.h"
#include "erpdb/embedded.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace kovrel::erpdb {

namespace {

// A fixed-seed generator, so every demo.db holds the same movements.
class Dice {
public:
    explicit Dice(quint32 seed = 20130424u) : state_(seed) {}
    quint32 next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    int upTo(int n) { return int(next() % quint32(n)); }
    // An amount between `low` and `high` reais, in whole cents.
    double amount(int low, int high) { return (low * 100 + upTo((high - low) * 100)) / 100.0; }

private:
    quint32 state_;
};

struct Account {
    const char* number;
    int company;
};

const Account accounts[] = {
    {"001-45120-7", 1}, {"237-88213-0", 1}, {"341-30877-2", 2},
    {"041-10552-9", 2}, {"104-70331-5", 3},
};

const char* const creditTexts[] = {"Recebimento de cliente - NF ", "Depósito em dinheiro - ",
                                   "Rendimento de aplicação - ", "Cobrança bancária - título "};
const char* const debitTexts[] = {"Pagamento a fornecedor - NF ", "Folha de pagamento - ",
                                  "Tarifa bancária - ", "Aluguel do galpão - ",
                                  "Energia elétrica - conta "};

class Movements {
public:
    explicit Movements(db::Connection& c) : insert_(&c) {
        insert_.setDialect(db::SqlDialect::Sqlite);
        insert_.setSql(QStringLiteral(
            "insert into MOVCONTACORRENTE (CODMOVCONTACORRENTE, NUMCONTACORRENTE, CODEMPRESA, "
            "CODEMPRESA_TITULO, DATAHORA, TIPOMOV, VALOR, HISTORICO) values (:cod, :conta, "
            ":empresa, :titulo, :dataHora, :tipo, :valor, :historico)"));
    }

    void add(const Account& a, int titleCompany, const QDateTime& when, char kind, double value,
             const QString& text) {
        insert_.paramByName(QStringLiteral("cod")).setAsInteger(++code_);
        insert_.paramByName(QStringLiteral("conta")).setAsString(QString::fromLatin1(a.number));
        insert_.paramByName(QStringLiteral("empresa")).setAsInteger(a.company);
        insert_.paramByName(QStringLiteral("titulo")).setAsInteger(titleCompany);
        insert_.paramByName(QStringLiteral("dataHora")).setAsDateTime(when);
        insert_.paramByName(QStringLiteral("tipo")).setAsString(QString(QChar::fromLatin1(kind)));
        insert_.paramByName(QStringLiteral("valor")).setAsFloat(value);
        insert_.paramByName(QStringLiteral("historico")).setAsString(text);
        insert_.execSQL();
    }

private:
    db::Query insert_;
    qint64 code_ = 0;
};

QDateTime at(const QDate& day, Dice& dice) {
    return QDateTime(day, QTime(8 + dice.upTo(10), dice.upTo(60), 0));
}

// Opening balances the day before the first month, then a year of
// business days with receipts and payments, monthly transfers between a
// company's two accounts and loans between the companies.
void generateMovements(db::Connection& c, const QDate& first) {
    Dice dice;
    Movements m(c);
    const QDate opening = first.addDays(-1);
    for (const Account& a : accounts)
        m.add(a, a.company, QDateTime(opening, QTime(9, 0)), 'C', dice.amount(20000, 90000),
              QStringLiteral("Saldo de abertura"));

    const QDate end = first.addYears(1);
    for (QDate day = first; day < end; day = day.addDays(1)) {
        if (day.dayOfWeek() > 5)
            continue;
        for (const Account& a : accounts) {
            const int credits = dice.upTo(3);
            for (int i = 0; i < credits; ++i)
                m.add(a, a.company, at(day, dice), 'C', dice.amount(300, 12000),
                      QString::fromUtf8(creditTexts[dice.upTo(4)]) +
                          QString::number(1000 + dice.upTo(9000)));
            const int debits = dice.upTo(3);
            for (int i = 0; i < debits; ++i)
                m.add(a, a.company, at(day, dice), 'D', dice.amount(100, 9000),
                      QString::fromUtf8(debitTexts[dice.upTo(5)]) +
                          QString::number(1000 + dice.upTo(9000)));
        }
        if (day.day() <= 7 && day.dayOfWeek() == 1) { // the first Monday of the month
            for (int k = 0; k + 1 < 4; k += 2) {      // companies 1 and 2 have two accounts
                const Account& from = accounts[k];
                const Account& to = accounts[k + 1];
                const double value = dice.amount(2000, 15000);
                const QDateTime when(day, QTime(10, 0));
                m.add(from, from.company, when, 'D', value,
                      QStringLiteral("Transferência para a conta %1").arg(to.number));
                m.add(to, to.company, when, 'C', value,
                      QStringLiteral("Transferência da conta %1").arg(from.number));
            }
        }
        if (day.day() >= 15 && day.day() <= 21 && day.dayOfWeek() == 3) { // mid-month loans
            const Account& lender = accounts[dice.upTo(2) == 0 ? 0 : 2];
            const int borrower = lender.company == 1 ? 2 + dice.upTo(2) : 1;
            m.add(lender, borrower, QDateTime(day, QTime(11, 0)), 'D', dice.amount(5000, 30000),
                  QStringLiteral("Mútuo concedido à empresa %1").arg(borrower));
        }
    }
}

// ------------------------------------------------------------------
// Realised entries: every active leaf account of each company's tree gets
// a few entries in each of the twelve months; revenue is positive and
// expenses and costs negative, with an occasional reversal of the other
// sign. The revenue and expense trees ("10" and "20", those of the
// management report) are drawn first, from their own sequence, so the
// other groups of the chart do not change the report's figures.
// ------------------------------------------------------------------

struct Leaf {
    qint64 company;
    qint64 account;
    bool revenue;
};

QList<Leaf> leafAccounts(db::Connection& c, bool reportTrees) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral(
        "select f.CODEMPRESA, f.CODCCCONTASFILHO, f.CODARVORE from FILHOCCCONTAS f "
        "join CCCONTAS c on c.CODEMPRESA = f.CODEMPRESA and c.CODCCCONTAS = f.CODCCCONTASFILHO "
        "where c.INATIVO = 'Não' and not exists (select 1 from FILHOCCCONTAS g "
        "where g.CODEMPRESA = f.CODEMPRESA and g.CODCCCONTASPAI = f.CODCCCONTASFILHO) "
        "and (f.CODARVORE like '10.%' or f.CODARVORE like '20.%') = :reportTrees "
        "order by f.CODEMPRESA, f.CODARVORE"));
    q.paramByName(QStringLiteral("reportTrees")).setAsInteger(reportTrees ? 1 : 0);
    q.open();
    QList<Leaf> leaves;
    for (; !q.eof(); q.next())
        leaves.append({q.field(0)->asInteger(), q.field(1)->asInteger(),
                       q.field(2)->asString().startsWith(QStringLiteral("10"))});
    return leaves;
}

class RealisedEntries {
public:
    explicit RealisedEntries(db::Connection& c) : insert_(&c) {
        insert_.setDialect(db::SqlDialect::Sqlite);
        insert_.setSql(QStringLiteral(
            "insert into LANCAMENTOREALIZADO (CODLANCAMENTO, CODEMPRESA, CODCCCONTAS, DATAHORA, "
            "VALOR, HISTORICO) values (:cod, :empresa, :conta, :dataHora, :valor, :historico)"));
    }

    void generate(const QList<Leaf>& leaves, const QDate& first, Dice& dice) {
        for (int month = 0; month < 12; ++month) {
            const QDate start = first.addMonths(month);
            for (const Leaf& leaf : leaves) {
                const int entries = 1 + dice.upTo(4);
                for (int i = 0; i < entries; ++i)
                    add(leaf, start.addDays(dice.upTo(28)), dice);
            }
        }
    }

private:
    void add(const Leaf& leaf, const QDate& day, Dice& dice) {
        const bool reversal = dice.upTo(15) == 0;
        double value = leaf.revenue ? dice.amount(800, 40000) : -dice.amount(150, 15000);
        if (reversal)
            value = -std::round(value * 10.0) / 100.0; // a tenth, in cents
        const QString text = reversal       ? QStringLiteral("Estorno - documento ")
                             : leaf.revenue ? QStringLiteral("Recebimento - NF ")
                                            : QStringLiteral("Pagamento - documento ");
        insert_.paramByName(QStringLiteral("cod")).setAsInteger(++code_);
        insert_.paramByName(QStringLiteral("empresa")).setAsInteger(leaf.company);
        insert_.paramByName(QStringLiteral("conta")).setAsInteger(leaf.account);
        insert_.paramByName(QStringLiteral("dataHora")).setAsDateTime(at(day, dice));
        insert_.paramByName(QStringLiteral("valor")).setAsFloat(value);
        insert_.paramByName(QStringLiteral("historico"))
            .setAsString(text + QString::number(1000 + dice.upTo(9000)));
        insert_.execSQL();
    }

    db::Query insert_;
    qint64 code_ = 0;
};

void generateRealisedEntries(db::Connection& c, const QDate& first) {
    RealisedEntries entries(c);
    Dice reportDice;
    entries.generate(leafAccounts(c, true), first, reportDice);
    Dice otherDice(19870311u);
    entries.generate(leafAccounts(c, false), first, otherDice);
}

// The scripts date their rows as if the twelve months were 2013: every
// date column moves by whole months to the demo's own first month.
constexpr int kScriptYear = 2013;

void moveScriptDates(db::Connection& c, const QDate& first) {
    const int months = (first.year() - kScriptYear) * 12 + first.month() - 1;
    if (months == 0)
        return;
    db::Query columns(&c);
    columns.setDialect(db::SqlDialect::Sqlite);
    columns.setSql(
        QStringLiteral("select t.name, c.name from sqlite_master t, pragma_table_info(t.name) c "
                       "where t.type = 'table' and upper(c.type) = 'DATE'"));
    columns.open();
    QString script;
    for (; !columns.eof(); columns.next())
        script +=
            QStringLiteral("update %1 set %2 = datetime(%2, '%3 months') where %2 is not "
                           "null;\n")
                .arg(columns.field(0)->asString(), columns.field(1)->asString())
                .arg(months > 0 ? QStringLiteral("+%1").arg(months) : QString::number(months));
    c.executeScript(script);
}

// The purchase requirements count their dates from the script's
// 2013-12-31, which becomes the build day: the list then shows late rows
// and rows in purchase time.
void dateRequirements(db::Connection& c, const QDate& first, const QDate& builtOn) {
    const int months = (first.year() - kScriptYear) * 12 + first.month() - 1;
    const qint64 days = QDate(kScriptYear, 12, 31).addMonths(months).daysTo(builtOn);
    QString script;
    for (const char* t : {"PROGRAMACAOCOMPRAS", "PROGCOMPRASSERVICO"})
        for (const char* col : {"DATA", "PRAZO", "DATALIBERACAO", "DATAGERACAOOC"})
            if (QLatin1String(t) != QLatin1String("PROGCOMPRASSERVICO") ||
                QLatin1String(col) != QLatin1String("PRAZO"))
                script +=
                    QStringLiteral("update %1 set %2 = datetime(%2, '%3 days') where %2 is "
                                   "not null;\n")
                        .arg(QLatin1String(t), QLatin1String(col))
                        .arg(days >= 0 ? QStringLiteral("+%1").arg(days) : QString::number(days));
    c.executeScript(script);
}

// One script per area of the ERP, run in this order; their dates are moved afterwards.
// clang-format off
const char* const demoScripts[] = {
    "demo.sql",
    "tradutor.sql",
    "demo_consulta.sql",
    "demo_dicionario.sql",
    "demo_compras.sql",
    "demo_principal.sql",
    "demo_estoque.sql",
    "demo_centrocustos.sql",
    "demo_consultaprecos.sql",
    "demo_linhasoc.sql",
    "demo_ordemcompra.sql",
    "demo_progcompras.sql",
    "demo_progcompras_dialogos.sql",
    "demo_ordemcompra_cabecalho.sql",
};
// clang-format on

// The demo's mail folder lies beside its database, in the user's own
// folder: a fixed folder in /tmp is one that any other local user could
// take first.
void setDemoMailFolder(db::Connection& c, const QString& folder) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral("insert into CONFIGGERAL (CODEMPRESA, VARIAVEL, VALOR) "
                            "values (0, 'DIRETORIOEMAIL', :pasta)"));
    q.paramByName(QStringLiteral("pasta")).setAsString(folder + QStringLiteral("/email"));
    q.execSQL();
}

} // namespace

void loadDemoData(db::Connection& connection, const QDate& builtOn) {
    const QDate first = QDate(builtOn.year(), builtOn.month(), 1).addMonths(-12);
    for (const char* name : demoScripts)
        connection.executeScript(QString::fromUtf8(embeddedScript(QString::fromLatin1(name))));
    moveScriptDates(connection, first);
    dateRequirements(connection, first, builtOn);
    generateMovements(connection, first);
    generateRealisedEntries(connection, first);
}

bool createDemoDatabase(const QString& path, const QDate& builtOn) {
    // Built under a name of its own beside the target, then linked in
    // place only where no database is: a program that has the file open
    // never finds it replaced, and of two builds at once the first to
    // finish is the one both use.
    const QFileInfo target(path);
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX.partial"));
    if (!partial.open())
        throw db::DatabaseError(QStringLiteral("Não foi possível criar o banco de demonstração "
                                               "em '%1': %2")
                                    .arg(path, partial.errorString()));
    partial.close();
    {
        auto connection = openDatabase(partial.fileName());
        connection->startTransaction();
        try {
            loadDemoData(*connection, builtOn);
            setDemoMailFolder(*connection, target.absolutePath());
            connection->commit();
        } catch (...) {
            // The failure that stopped the build is the one to tell.
            try {
                connection->rollback();
            } catch (...) {
            }
            throw;
        }
    }
    if (::link(QFile::encodeName(partial.fileName()).constData(),
               QFile::encodeName(path).constData()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    throw db::DatabaseError(
        QStringLiteral("Não foi possível gravar o banco de demonstração em '%1': %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace kovrel::erpdb
