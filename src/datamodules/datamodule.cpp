/*
 * Implements the container's index-based accessors and the order in which it destroys its
 * components. Lookups by name go through IndexOfComponent, and the other accessors then read the
 * component list by that position.
 */
#include "datamodules/datamodule.h"

#include "db/dataset.h"

DataModule::DataModule(const QString& name, kovrel::db::Connection* conexao)
    : name_(name), conexao_(conexao) {}

DataModule::~DataModule() {
    // Later components may use earlier ones (a query on the connection):
    // they go first.
    while (!components_.empty())
        components_.pop_back();
}

QString DataModule::ComponentName(int index) const {
    // at() throws std::out_of_range for any index outside 0..ComponentCount()-1. A negative int
    // converts to a huge size_t, so -1 throws too.
    return components_.at(static_cast<size_t>(index)).name;
}

kovrel::db::Dataset* DataModule::ComponentDataset(int index) const {
    return components_.at(static_cast<size_t>(index)).dataset;
}

int DataModule::ComponentTag(int index) const {
    return components_.at(static_cast<size_t>(index)).tag;
}

void DataModule::SetComponentTag(int index, int tag) {
    components_.at(static_cast<size_t>(index)).tag = tag;
}

int DataModule::IndexOfComponent(const QString& name) const {
    // This is a linear scan where the first match wins. For two names differing only in case, the
    // one added earlier is found.
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}
