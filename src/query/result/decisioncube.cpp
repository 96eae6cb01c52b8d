/*
 * Turns the rows of an open query into a cross tabulation. build parses the statement to split the
 * fields into summaries, the aggregated select items, and dimensions, the rest; it reads every row
 * once, keeps each dimension's distinct values sorted and gives each row its value indices.
 * recalcula queries again, through reagrupada, for aggregates whose partial results cannot be
 * merged, such as AVG. crossTab then adds each row into its cell, row, column and grand total,
 * taking recomputed values where merging fails. build must run before the other members and
 * replaces all earlier state.
 */
#include "query/result/decisioncube.h"

#include "db/oracle/parser.h"
#include "db/query.h"
#include "db/value.h"
#include "query/result/reagrupamento.h"
#include "text/format.h"

#include <algorithm>
#include <optional>
#include <set>

namespace kovrel::cube {

namespace {

namespace ast = db::oracle::ast;

// The five aggregate names in any case: "sum" and "Sum" count too.
bool ehAgregado(const QString& nome) {
    for (const char* f : {"SUM", "COUNT", "AVG", "MIN", "MAX"})
        if (nome.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool temAgregado(const ast::Expr* e) {
    if (!e)
        return false;
    // A function name with qualifiers does not count, even when it matches an aggregate.
    if (e->kind == ast::Expr::Function && e->qualifiers.isEmpty() && ehAgregado(e->text))
        return true;
    for (const auto& a : e->args)
        if (temAgregado(a.get()))
            return true;
    // Nested items count too: NVL(SUM(x), 0) has an aggregate inside NVL's arguments.
    return temAgregado(e->operand.get()) || temAgregado(e->elseExpr.get());
}

// Only the outermost function decides how partial results merge: SUM and COUNT add, MIN and MAX
// keep the extreme; AVG, or an aggregate inside another function or operator, gets None and must
// be computed again.
Combine combinacao(const ast::Expr& e) {
    if (e.kind != ast::Expr::Function)
        return Combine::None;
    const QString nome = e.text.toUpper();
    if (nome == u"SUM" || nome == u"COUNT")
        return Combine::Sum;
    if (nome == u"MIN")
        return Combine::Min;
    if (nome == u"MAX")
        return Combine::Max;
    return Combine::None;
}

// Per field, the aggregate of its select item; nullopt for a plain one.
// Without a select list that matches the fields one to one (a "*"),
// every field is plain.
std::vector<std::optional<Combine>> classifica(const QString& sql, int campos) {
    std::vector<std::optional<Combine>> r(static_cast<size_t>(campos));
    const ast::Statement comando = db::oracle::parseStatement(db::oracle::tokenize(sql));
    // A statement without exactly one query term with a select core, such as a UNION of two terms,
    // leaves every field plain.
    if (!comando.query || comando.query->terms.size() != 1 || !comando.query->terms[0].core)
        return r;
    const auto& itens = comando.query->terms[0].core->items;
    // Items and fields must line up one to one; a differing count leaves every field plain.
    if (int(itens.size()) != campos)
        return r;
    for (size_t i = 0; i < itens.size(); ++i) {
        if (!itens[i].expr || itens[i].expr->kind == ast::Expr::Star)
            return std::vector<std::optional<Combine>>(size_t(campos));
        // Example: SELECT a, SUM(b), AVG(c) gives {plain, Sum, None}: b and c are summaries, a is
        // a dimension.
        if (temAgregado(itens[i].expr.get()))
            r[i] = combinacao(*itens[i].expr);
    }
    return r;
}

// Ascending, NULL last, numbers by value, dates by time, texts by text.
bool menor(const QVariant& a, const QVariant& b) {
    const bool na = db::isNullValue(a), nb = db::isNullValue(b);
    // NULL sorts after every value and two NULLs are equal: menor(NULL, 1) and menor(NULL, NULL)
    // are false, menor(1, NULL) is true.
    if (na || nb)
        return !na && nb;
    // Values QVariant cannot order are neither less, so the sort and the deduplication treat them
    // as equal.
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

QVariant combina(Combine c, const QVariant& acumulado, const QVariant& valor) {
    // NULLs are skipped, as SQL aggregates do: the first non-NULL value starts the result.
    if (db::isNullValue(valor))
        return acumulado;
    if (db::isNullValue(acumulado))
        return valor;
    switch (c) {
    case Combine::Sum:
        // Two integers stay integers, 2 + 3 giving 5; with any other type the sum is floating, 2 +
        // 0.5 giving 2.5.
        if (acumulado.typeId() == QMetaType::LongLong && valor.typeId() == QMetaType::LongLong)
            return acumulado.toLongLong() + valor.toLongLong();
        return db::valueAsFloat(acumulado) + db::valueAsFloat(valor);
    case Combine::Min:
        return menor(valor, acumulado) ? valor : acumulado;
    case Combine::Max:
        return menor(acumulado, valor) ? valor : acumulado;
    case Combine::None:
        break;
    }
    // None has no merge, so a slot's second row leaves it NULL until crossTab replaces it.
    return {};
}

} // namespace

void DecisionCube::clearDimensionMap() {
    dimensions_.clear();
    summaries_.clear();
    values_.clear();
    dimensionTypes_.clear();
    rows_.clear();
    recalculados_.clear();
    posicaoRecalculada_.clear();
}

void DecisionCube::build() {
    // All earlier state goes first, so a missing or closed query leaves an empty cube.
    clearDimensionMap();
    if (!query_ || !query_->active())
        return;
    const auto tipos = classifica(query_->sql(), query_->fieldCount());
    for (int i = 0; i < query_->fieldCount(); ++i) {
        const db::Field* f = query_->field(i);
        if (tipos[size_t(i)]) {
            // Fields over the limits are dropped, not counted as the other kind.
            if (summaryCount() < kMaxSummaries)
                summaries_.push_back(
                    {f->fieldName(), f->fieldName(), {}, *tipos[size_t(i)], i, f->dataType()});
        } else if (dimensionCount() < kMaxDimensions) {
            dimensions_.push_back({f->fieldName(), f->fieldName(), i});
            dimensionTypes_.push_back(f->dataType());
        }
    }

    values_.resize(dimensions_.size());
    std::vector<QVariantList> brutos; // the rows' dimension values
    // The current row is kept and restored after the full pass, so a grid showing the query stays
    // on it; an empty query has none.
    const db::Bookmark volta = query_->isEmpty() ? 0 : query_->bookmark();
    for (query_->first(); !query_->eof(); query_->next()) {
        QVariantList dims;
        for (const Dimension& d : dimensions_)
            dims << query_->field(d.field)->value();
        Row row;
        for (const Summary& s : summaries_)
            row.summaries << query_->field(s.field)->value();
        brutos.push_back(std::move(dims));
        rows_.push_back(std::move(row));
    }
    if (!query_->isEmpty())
        query_->gotoBookmark(volta);

    for (size_t d = 0; d < dimensions_.size(); ++d) {
        QVariantList& v = values_[d];
        for (const QVariantList& b : brutos)
            v << b[int(d)];
        // Sorted, then deduplicated by the same order: {B, A, B, NULL} becomes {A, B, NULL}.
        std::stable_sort(v.begin(), v.end(), menor);
        v.erase(std::unique(v.begin(), v.end(),
                            [](const QVariant& a, const QVariant& b) {
                                return !menor(a, b) && !menor(b, a);
                            }),
                v.end());
    }
    for (size_t r = 0; r < rows_.size(); ++r)
        for (size_t d = 0; d < dimensions_.size(); ++d) {
            const QVariantList& v = values_[d];
            const QVariant& x = brutos[r][int(d)];
            // A row's coordinate is its value's index in that list: B above gives 1.
            rows_[r].coordinates << int(std::lower_bound(v.begin(), v.end(), x, menor) - v.begin());
        }
    recalcula();
}

void DecisionCube::recalcula() {
    std::vector<int> itens;
    for (const Summary& s : summaries_) {
        // Each summary's place among those that do not merge, -1 for those that do: {AVG(x),
        // SUM(y), MAX(z)/2} gives {0, -1, 1}.
        posicaoRecalculada_.push_back(s.combine == Combine::None ? int(itens.size()) : -1);
        if (s.combine == Combine::None)
            itens.push_back(s.field);
    }
    // The positions are filled even when nothing is recomputed, since crossTab reads them for
    // every summary.
    if (itens.empty() || rows_.size() < 2)
        return;
    // Every way of keeping the two laid-out dimensions (none: the total;
    // the first: the rows; the second: the columns; both: the cells) whose
    // slots can cover several query rows: also a cell, when the query is
    // grouped by more than it shows or by a third dimension.
    const int dispostas = std::min(dimensionCount(), 2);
    // With two dimensions nivel runs 0 to 3; bit 1 keeps the first dimension, bit 2 the second.
    for (int nivel = 0; nivel < (1 << dispostas); ++nivel) {
        auto fatia = [nivel](const QList<int>& coordenadas) {
            return Fatia{nivel & 1 ? coordenadas[0] : -1, nivel & 2 ? coordenadas[1] : -1};
        };
        std::set<Fatia> distintas;
        for (const Row& row : rows_)
            distintas.insert(fatia(row.coordinates));
        if (distintas.size() == rows_.size())
            continue; // one row per slot: nothing to compute again
        std::vector<int> mantidas, chaves;
        for (int d = 0; d < dispostas; ++d)
            if (nivel & (1 << d)) {
                mantidas.push_back(d);
                chaves.push_back(dimensions_[size_t(d)].field);
            }
        // The new statement groups by the kept dimensions' fields and computes the items; its
        // columns come keys first, then items.
        const QString sql = reagrupada(query_->sql(), chaves, itens);
        // A statement that cannot be regrouped ends all remaining levels; their slots then show
        // NULL.
        if (sql.isEmpty())
            return;
        db::Query q(&query_->connection());
        q.setSql(sql);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QList<int> coordenadas{-1, -1};
            bool achou = true;
            for (size_t k = 0; k < mantidas.size() && achou; ++k) {
                const QVariantList& v = values_[size_t(mantidas[k])];
                const QVariant x = q.field(int(k))->value();
                const auto at = std::lower_bound(v.begin(), v.end(), x, menor);
                // A key is mapped back by binary search in the sorted values; a key not among them
                // drops the row.
                achou = at != v.end() && !menor(x, *at);
                if (achou)
                    coordenadas[mantidas[k]] = int(at - v.begin());
            }
            if (!achou)
                continue;
            QVariantList valores;
            for (size_t k = 0; k < itens.size(); ++k)
                valores << q.field(int(mantidas.size() + k))->value();
            // Dimensions not kept stay -1, so the grand total is stored under {-1, -1}.
            recalculados_[Fatia{coordenadas[0], coordenadas[1]}] = valores;
        }
    }
}

const QVariantList& DecisionCube::values(int dimension) const {
    return values_.at(size_t(dimension));
}

DecisionCube::CrossTab DecisionCube::crossTab(int summary) const {
    // Each slot counts its rows, so that a summary that cannot be combined
    // shows only where one row falls.
    struct Slot {
        QVariant value;
        int rows = 0;
    };
    const Combine c = summaries_.at(size_t(summary)).combine;
    auto add = [c](Slot& slot, const QVariant& value) {
        // The first row's value is kept as it is and each later one is merged, so a single-row
        // slot needs no merging.
        slot.value = ++slot.rows == 1 ? value : combina(c, slot.value, value);
    };
    // A slot of several rows of a summary that does not combine: its value
    // computed again over those rows.
    const int posicao = posicaoRecalculada_.empty() ? -1 : posicaoRecalculada_[size_t(summary)];
    // By the value indices of the first and second dimension the slot
    // keeps, -1 for one it covers whole.
    const int linhas = dimensionCount() > 0 ? 0 : -1, colunas = dimensionCount() > 1 ? 0 : -1;
    auto result = [&](const Slot& slot, int r, int k) {
        if (slot.rows <= 1 || c != Combine::None)
            return slot.value;
        // Example for an AVG column: a cell (1, 2) of two rows reads recalculados_ at {1, 2}, its
        // row total at {1, -1}; a slot with no stored value shows NULL.
        const auto at = recalculados_.find(Fatia{linhas < 0 ? -1 : r, colunas < 0 ? -1 : k});
        return at == recalculados_.end() || posicao < 0 ? QVariant() : at->second[posicao];
    };

    CrossTab t;
    t.rows = dimensionCount() > 0 ? int(values_[0].size()) : 1;
    t.columns = dimensionCount() > 1 ? int(values_[1].size()) : 1;
    std::vector<Slot> cells(size_t(t.rows * t.columns)), rowTotals(size_t(t.rows)),
        columnTotals(size_t(t.columns));
    Slot total;
    for (const Row& row : rows_) {
        const int r = dimensionCount() > 0 ? row.coordinates[0] : 0;
        const int k = dimensionCount() > 1 ? row.coordinates[1] : 0;
        const QVariant& v = row.summaries[summary];
        // Cells are stored row by row: with 4 columns, cell (1, 2) is index 6.
        add(cells[size_t(r * t.columns + k)], v);
        add(rowTotals[size_t(r)], v);
        add(columnTotals[size_t(k)], v);
        add(total, v);
    }
    for (int r = 0; r < t.rows; ++r)
        for (int k = 0; k < t.columns; ++k)
            t.cells.push_back(result(cells[size_t(r * t.columns + k)], r, k));
    for (int r = 0; r < t.rows; ++r)
        t.rowTotals.push_back(result(rowTotals[size_t(r)], r, -1));
    for (int k = 0; k < t.columns; ++k)
        t.columnTotals.push_back(result(columnTotals[size_t(k)], -1, k));
    t.total = result(total, -1, -1);
    return t;
}

QString DecisionCube::dimensionText(int dimension, int valueIndex) const {
    // The value is written by its dimension field's type.
    return db::valueAsString(values_.at(size_t(dimension)).at(valueIndex),
                             dimensionTypes_.at(size_t(dimension)));
}

QString DecisionCube::summaryText(int summary, const QVariant& value) const {
    if (db::isNullValue(value))
        return {};
    const Summary& s = summaries_.at(size_t(summary));
    // MIN and MAX of a date or a text column are summaries too.
    const bool figura = !db::isDateType(s.dataType) && (value.typeId() == QMetaType::LongLong ||
                                                        value.typeId() == QMetaType::Double);
    // A display format applies only to a numeric value of a non-date field; anything else is
    // written by the field's type.
    if (figura && !s.displayFormat.isEmpty())
        return text::formatFloat(s.displayFormat, db::valueAsFloat(value));
    return db::valueAsString(value, s.dataType);
}

} // namespace kovrel::cube
