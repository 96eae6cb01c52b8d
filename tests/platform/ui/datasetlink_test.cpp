// A dataset destroyed under a widget: the widget's link forgets it and
// never calls into it again, also when the widget moves to another one.
#include "fixtures.h"
#include "ui/datasetlink.h"
#include "ui/dbgrid.h"

#include <cstring>
#include <gtest/gtest.h>
#include <new>

using namespace kovrel;
using namespace kovrel::ui;

TEST(DatasetLink, ADestroyedDatasetIsForgottenAndNeverCalledAgain) {
    // The dataset lives in storage that is scribbled over once it is
    // destroyed, as a later allocation may do: a call into it would crash.
    alignas(db::MemoryDataset) unsigned char storage[sizeof(db::MemoryDataset)];
    auto* dead = new (storage) db::MemoryDataset({{"N", db::FieldType::Integer}}, {{1}, {2}});
    dead->open();
    QObject owner;
    DatasetLink link;
    int told = 0;
    link.attach(dead, &owner, [&](db::Dataset::Change) { ++told; });
    TDBGrid3D grid;
    grid.setDataset(dead);
    dead->next();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(link.dataset(), dead);

    dead->~MemoryDataset();
    std::memset(storage, 0xa5, sizeof storage);
    EXPECT_EQ(link.dataset(), nullptr);
    link.detach();

    auto other = fixtures::companies();
    grid.setDataset(other.get());
    grid.addFieldColumns();
    EXPECT_EQ(grid.model()->rowCount(), other->recordCount());
    link.attach(other.get(), &owner, [&](db::Dataset::Change) { ++told; });
    other->next();
    EXPECT_EQ(told, 2);
}
