/*
 * Builds an opened three-row MemoryDataset of company code, name and state for UI tests; its first
 * row, code 0 with a null state, stands for all companies, and being opened already lets callers
 * move and count records at once.
 */
#pragma once

#include "db/dataset.h"

#include <memory>

namespace kovrel::ui::fixtures {

// Companies as the period dialog lists them: key 0 for all companies.
inline std::unique_ptr<db::MemoryDataset> companies() {
    using db::FieldType;
    auto ds = std::make_unique<db::MemoryDataset>(
        QList<db::MemoryDataset::Column>{{"CODEMPRESA", FieldType::Integer},
                                         {"RAZAOSOCIAL", FieldType::String, 60},
                                         {"UF", FieldType::String, 2}},
        QList<QVariantList>{{0, QStringLiteral("---Todas---"), QVariant()},
                            {7, QStringLiteral("Acme Indústria Ltda"), QStringLiteral("SP")},
                            {12, QStringLiteral("Beta Comércio S.A."), QStringLiteral("RJ")}});
    ds->open();
    return ds;
}

} // namespace kovrel::ui::fixtures
