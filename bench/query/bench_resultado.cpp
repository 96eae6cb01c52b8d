// The result window with 100,000 rows, each against its anchor in the
// same run (the summary prints the ratios of the medians):
// - showing the result in the grid (query opened, moved to its last row
//   as the window does, grid painted) against a table model that fetches
//   lazily over the same file, and one that fetches every row; the
//   counter "heap_mb" is the heap the shown result holds;
// - copying the result into an ASCII table with the window's grid on it
//   against the same copy with no grid;
// - refreshing and posting an editable table of 4,000 and 8,000 rows with
//   a grid on it against the same with no grid.
#include "../support/medians.h"
#include "resultado.h"

#include "db/query.h"
#include "db/table.h"
#include "query/exports/batchmove.h"
#include "query/exports/localtable.h"
#include "ui/dbgrid.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace kovrel;
using kovrel::bench::heapBytes;

// --------------------------------------------------------------- anchor

// A table model over one SQLite statement that fetches 256 rows at a
// time as the view scrolls to them, or every row at once.
class SqliteModel : public QAbstractTableModel {
public:
    SqliteModel(sqlite3* db, const char* sql, bool everything) {
        sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
        columns_ = sqlite3_column_count(stmt_);
        fetch(everything ? INT_MAX : 256);
    }
    ~SqliteModel() override { sqlite3_finalize(stmt_); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        return rows_[size_t(index.row())].value(index.column());
    }
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && !done_;
    }
    void fetchMore(const QModelIndex&) override { fetch(256); }

private:
    void fetch(int count) {
        QList<QVariantList> more;
        while (count-- > 0 && sqlite3_step(stmt_) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < columns_; ++c) {
                switch (sqlite3_column_type(stmt_, c)) {
                case SQLITE_INTEGER:
                    row << qint64(sqlite3_column_int64(stmt_, c));
                    break;
                case SQLITE_FLOAT:
                    row << sqlite3_column_double(stmt_, c);
                    break;
                case SQLITE_TEXT:
                    row << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c)));
                    break;
                default:
                    row << QVariant();
                }
            }
            more << row;
        }
        if (count >= 0)
            done_ = true;
        if (more.isEmpty())
            return;
        beginInsertRows({}, int(rows_.size()), int(rows_.size() + more.size()) - 1);
        for (QVariantList& r : more)
            rows_.push_back(std::move(r));
        endInsertRows();
    }

    sqlite3_stmt* stmt_ = nullptr;
    int columns_ = 0;
    bool done_ = false;
    std::vector<QVariantList> rows_;
};

sqlite3* anchorDatabase() {
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open_v2(bench::resultFile().toUtf8().constData(), &d, SQLITE_OPEN_READONLY,
                        nullptr);
        return d;
    }();
    return db;
}

void showView(QTableView& view) {
    view.resize(1000, 700);
    view.show();
    benchmark::DoNotOptimize(view.grab().cacheKey());
}

void BM_GradeAncora(benchmark::State& state) {
    const bool everything = state.range(0) != 0;
    double heap = 0;
    for (auto _ : state) {
        const double before = heapBytes();
        SqliteModel model(anchorDatabase(), bench::resultSql(), everything);
        QTableView view;
        view.setModel(&model);
        showView(view);
        heap = heapBytes() - before;
    }
    state.counters["heap_mb"] = heap / 1e6;
}

// ------------------------------------------------------------- the grid

void BM_Grade(benchmark::State& state) {
    double heap = 0;
    int rows = 0;
    for (auto _ : state) {
        const double before = heapBytes();
        db::Query q(&bench::resultConnection());
        q.setDialect(db::SqlDialect::Sqlite);
        q.setSql(QString::fromLatin1(bench::resultSql()));
        ui::TDBGrid3D grid;
        grid.setDataset(&q);
        q.open();
        q.last();
        grid.addFieldColumns();
        showView(grid);
        rows = grid.rowCount();
        heap = heapBytes() - before;
    }
    if (rows != bench::kResultRows)
        state.SkipWithError("the grid does not show every row");
    state.counters["heap_mb"] = heap / 1e6;
}

BENCHMARK(BM_GradeAncora)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(kovrel::bench::onceOnly);
BENCHMARK(BM_Grade)->Unit(benchmark::kMillisecond)->Repetitions(5)->Apply(kovrel::bench::onceOnly);

// --------------------------------------------------------------- export

db::Query& openResult() {
    static db::Query* q = [] {
        auto* query = new db::Query(&bench::resultConnection());
        query->setDialect(db::SqlDialect::Sqlite);
        query->setSql(QString::fromLatin1(bench::resultSql()));
        query->open();
        return query;
    }();
    return *q;
}

// The result with the window's grid on it (or none), on its second row,
// and an ASCII table for the copy.
struct Exportacao {
    explicit Exportacao(bool withGrid) : q(openResult()) {
        if (withGrid) {
            grid = std::make_unique<ui::TDBGrid3D>();
            grid->setDataset(&q);
            grid->addFieldColumns();
            showView(*grid);
        }
        q.first();
        q.next();
        table.setTableType(localdb::TableType::Ascii);
        table.setTableName(dir.filePath(QStringLiteral("notas")));
        table.fieldDefs() = {{"NUMNOTA", db::FieldType::Integer, 0},
                             {"CLIENTE", db::FieldType::String, 61},
                             {"DATA", db::FieldType::DateTime, 0},
                             {"VALOR", db::FieldType::Float, 0}};
    }
    ~Exportacao() {
        if (grid)
            grid->setDataset(nullptr);
    }
    template <typename Copy> void copy(Copy&& batchCopy) {
        table.createTable();
        batchCopy(q, table);
        table.close();
    }
    // The copy put the result and the grid back on the second row.
    bool inPlace() const { return q.recNo() == 2 && (!grid || grid->currentRow() == 1); }

    db::Query& q;
    std::unique_ptr<ui::TDBGrid3D> grid;
    QTemporaryDir dir;
    localdb::LocalTable table;
};

void BM_ExportaResultado(benchmark::State& state) {
    Exportacao e(state.range(0) != 0);
    for (auto _ : state)
        e.copy(localdb::batchCopy);
    if (!e.inPlace())
        state.SkipWithError("the copy moved the current row");
    state.counters["linhas/s"] = benchmark::Counter(
        double(bench::kResultRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ExportaResultado)
    ->ArgName("grade")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(kovrel::bench::onceOnly);

// ------------------------------------------------------- editable table

void BM_TabelaEditavel(benchmark::State& state) {
    const int rows = int(state.range(1));
    db::Connection c(QStringLiteral(":memory:"));
    c.executeScript(QStringLiteral("create table ITENS (CODIGO INTEGER, DESCRICAO "
                                   "VARCHAR2(40), QTD NUMBER, DATA DATE)"));
    db::Query insert(&c);
    insert.setDialect(db::SqlDialect::Sqlite);
    insert.setSql(QStringLiteral("insert into ITENS values (:c, :d, :q, '2013-05-01 10:00:00')"));
    c.startTransaction();
    for (int i = 0; i < rows; ++i) {
        insert.paramByName(QStringLiteral("c")).setAsInteger(i);
        insert.paramByName(QStringLiteral("d")).setAsString(QStringLiteral("Item %1").arg(i));
        insert.paramByName(QStringLiteral("q")).setAsFloat(i * 0.5);
        insert.execSQL();
    }
    c.commit();
    db::Table table(&c, QStringLiteral("ITENS"));
    table.open();
    std::unique_ptr<ui::TDBGrid3D> grid;
    if (state.range(0)) {
        grid = std::make_unique<ui::TDBGrid3D>();
        grid->setDataset(&table);
        grid->addFieldColumns();
        showView(*grid);
    }
    table.locate(QStringLiteral("CODIGO"), rows / 2);
    int n = 0;
    for (auto _ : state) {
        table.refresh();
        table.edit();
        table.setFieldValue(QStringLiteral("QTD"), ++n);
        table.post();
    }
    if (grid && grid->currentRow() != rows / 2)
        state.SkipWithError("the grid lost the current row");
    if (grid)
        grid->setDataset(nullptr);
}

BENCHMARK(BM_TabelaEditavel)
    ->ArgNames({"grade", "linhas"})
    ->ArgsProduct({{0, 1}, kovrel::bench::sizes({4000, 8000})})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(kovrel::bench::onceOnly);

} // namespace

// What callgrind counts (bench/query/instructions.sh): one copy.
extern "C" __attribute__((noinline)) int kovrelMeasuredExport(kovrel::db::Dataset& source,
                                                              kovrel::localdb::LocalTable& table) {
    return kovrel::localdb::batchCopy(source, table);
}

namespace kovrel::bench {

int exportOnce(bool withGrid) {
    Exportacao e(withGrid);
    e.copy(localdb::batchCopy); // caches warm
    e.copy(kovrelMeasuredExport);
    return e.inPlace() ? 0 : 1;
}

} // namespace kovrel::bench
