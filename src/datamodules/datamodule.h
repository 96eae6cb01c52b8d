#pragma once

#include <QString>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace kovrel::db {
class Connection;
class Dataset;
} // namespace kovrel::db

// A container of shared database components (connection, queries, stored
// procedures), each reached by its name or by its place in the container.
// The container owns its components; they live as long as it does, and
// all of them run on the ERP connection it was made with.
class DataModule {
public:
    DataModule(const QString& name, kovrel::db::Connection* conexao);
    virtual ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    const QString& Name() const { return name_; }
    kovrel::db::Connection* Conexao() const { return conexao_; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    QString ComponentName(int index) const;
    // The component at `index` when it is a dataset (query, procedure),
    // else null.
    kovrel::db::Dataset* ComponentDataset(int index) const;
    // Place of the first component with that name, ignoring case; -1 when
    // there is none.
    int IndexOfComponent(const QString& name) const;
    // The component's Tag (0 unless set; the assistant's views carry 1).
    int ComponentTag(int index) const;

    // The component with that name (ignoring case) when it is a T (a
    // dataset is also found as any of its base classes); else null.
    template <class T> T* FindComponent(const QString& name) const {
        const int i = IndexOfComponent(name);
        if (i < 0)
            return nullptr;
        const Entry& e = components_[static_cast<size_t>(i)];
        if (*e.type == typeid(T))
            return static_cast<T*>(e.object.get());
        if constexpr (std::is_polymorphic_v<T>)
            if (e.dataset)
                return dynamic_cast<T*>(e.dataset);
        return nullptr;
    }

protected:
    // Makes a component owned by the container, named `name`.
    template <class T, class... Args> T* Add(const QString& name, Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        kovrel::db::Dataset* dataset = nullptr;
        if constexpr (std::is_base_of_v<kovrel::db::Dataset, T>)
            dataset = raw;
        components_.push_back({name, std::move(object), &typeid(T), dataset});
        return raw;
    }
    void SetComponentTag(int index, int tag);

private:
    struct Entry {
        QString name;
        std::shared_ptr<void> object;
        const std::type_info* type;
        kovrel::db::Dataset* dataset;
        int tag = 0;
    };

    QString name_;
    kovrel::db::Connection* conexao_;
    std::vector<Entry> components_;
};
