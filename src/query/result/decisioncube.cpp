#include "query/result/decisioncube.h"

#include "db/oracle/parser.h"
#include "db/query.h"
#include "db/value.h"
#include "query/result/reagrupamento.h"
#include "text/format.h"

#include <algorithm>
#include <optional>

namespace kovrel::cube {

namespace {

namespace ast = db::oracle::ast;

bool ehAgregado(const QString& nome) {
    for (const char* f : {"SUM", "COUNT", "AVG", "MIN", "MAX"})
        if (nome.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool temAgregado(const ast::Expr* e) {
    if (!e)
        return false;
    if (e->kind == ast::Expr::Function && e->qualifiers.isEmpty() && ehAgregado(e->text))
        return true;
    for (const auto& a : e->args)
        if (temAgregado(a.get()))
            return true;
    return temAgregado(e->operand.get()) || temAgregado(e->elseExpr.get());
}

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
    if (!comando.query || comando.query->terms.size() != 1 || !comando.query->terms[0].core)
        return r;
    const auto& itens = comando.query->terms[0].core->items;
    if (int(itens.size()) != campos)
        return r;
    for (size_t i = 0; i < itens.size(); ++i) {
        if (!itens[i].expr || itens[i].expr->kind == ast::Expr::Star)
            return std::vector<std::optional<Combine>>(size_t(campos));
        if (temAgregado(itens[i].expr.get()))
            r[i] = combinacao(*itens[i].expr);
    }
    return r;
}

// Ascending, NULL last, numbers by value, dates by time, texts by text.
bool menor(const QVariant& a, const QVariant& b) {
    const bool na = db::isNullValue(a), nb = db::isNullValue(b);
    if (na || nb)
        return !na && nb;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

QVariant combina(Combine c, const QVariant& acumulado, const QVariant& valor) {
    if (db::isNullValue(valor))
        return acumulado;
    if (db::isNullValue(acumulado))
        return valor;
    switch (c) {
    case Combine::Sum:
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
    clearDimensionMap();
    if (!query_ || !query_->active())
        return;
    const auto tipos = classifica(query_->sql(), query_->fieldCount());
    for (int i = 0; i < query_->fieldCount(); ++i) {
        const db::Field* f = query_->field(i);
        if (tipos[size_t(i)]) {
            if (summaryCount() < kMaxSummaries)
                summaries_.push_back({f->fieldName(), f->fieldName(), {}, *tipos[size_t(i)], i});
        } else if (dimensionCount() < kMaxDimensions) {
            dimensions_.push_back({f->fieldName(), f->fieldName(), i});
            dimensionTypes_.push_back(f->dataType());
        }
    }

    values_.resize(dimensions_.size());
    std::vector<QVariantList> brutos; // the rows' dimension values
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
            rows_[r].coordinates << int(std::lower_bound(v.begin(), v.end(), x, menor) - v.begin());
        }
    recalcula();
}

void DecisionCube::recalcula() {
    std::vector<int> itens;
    for (const Summary& s : summaries_) {
        posicaoRecalculada_.push_back(s.combine == Combine::None ? int(itens.size()) : -1);
        if (s.combine == Combine::None)
            itens.push_back(s.field);
    }
    const int dims = dimensionCount();
    if (itens.empty() || rows_.size() < 2 || dims == 0)
        return;
    // The groupings whose slots can cover several query rows.
    std::vector<int> niveis{0}; // the total
    if (dims > 1)
        niveis.insert(niveis.end(), {1, 2});
    if (dims > 2)
        niveis.push_back(3);
    for (const int nivel : niveis) {
        std::vector<int> mantidas, chaves;
        for (int d = 0; d < 2; ++d)
            if (nivel & (1 << d)) {
                mantidas.push_back(d);
                chaves.push_back(dimensions_[size_t(d)].field);
            }
        const QString sql = reagrupada(query_->sql(), chaves, itens);
        if (sql.isEmpty())
            return;
        db::Query q(&query_->connection());
        q.setSql(sql);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QList<int> coordenadas;
            for (size_t k = 0; k < mantidas.size(); ++k) {
                const QVariantList& v = values_[size_t(mantidas[k])];
                const QVariant x = q.field(int(k))->value();
                const auto at = std::lower_bound(v.begin(), v.end(), x, menor);
                if (at == v.end() || menor(x, *at))
                    break;
                coordenadas << int(at - v.begin());
            }
            if (coordenadas.size() != qsizetype(mantidas.size()))
                continue;
            QVariantList valores;
            for (size_t k = 0; k < itens.size(); ++k)
                valores << q.field(int(mantidas.size() + k))->value();
            recalculados_[{nivel, coordenadas}] = valores;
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
        slot.value = ++slot.rows == 1 ? value : combina(c, slot.value, value);
    };
    // A slot of several rows of a summary that does not combine: its value
    // computed again over those rows.
    const int posicao = posicaoRecalculada_.empty() ? -1 : posicaoRecalculada_[size_t(summary)];
    auto result = [&](const Slot& slot, int nivel, const QList<int>& coordenadas) {
        if (slot.rows <= 1 || c != Combine::None)
            return slot.value;
        const auto at = recalculados_.find({nivel, coordenadas});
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
        add(cells[size_t(r * t.columns + k)], v);
        add(rowTotals[size_t(r)], v);
        add(columnTotals[size_t(k)], v);
        add(total, v);
    }
    for (int r = 0; r < t.rows; ++r)
        for (int k = 0; k < t.columns; ++k)
            t.cells.push_back(result(cells[size_t(r * t.columns + k)], 3, {r, k}));
    for (int r = 0; r < t.rows; ++r)
        t.rowTotals.push_back(result(rowTotals[size_t(r)], 1, {r}));
    for (int k = 0; k < t.columns; ++k)
        t.columnTotals.push_back(result(columnTotals[size_t(k)], 2, {k}));
    t.total = result(total, 0, {});
    return t;
}

QString DecisionCube::dimensionText(int dimension, int valueIndex) const {
    return db::valueAsString(values_.at(size_t(dimension)).at(valueIndex),
                             dimensionTypes_.at(size_t(dimension)));
}

QString DecisionCube::summaryText(int summary, const QVariant& value) const {
    if (db::isNullValue(value))
        return {};
    const Summary& s = summaries_.at(size_t(summary));
    if (!s.displayFormat.isEmpty())
        return text::formatFloat(s.displayFormat, db::valueAsFloat(value));
    if (value.typeId() == QMetaType::LongLong)
        return QString::number(value.toLongLong());
    if (value.typeId() == QMetaType::Double)
        return text::floatToStr(value.toDouble());
    return value.toString();
}

} // namespace kovrel::cube
