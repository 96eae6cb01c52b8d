/*
 * A report band owns its controls through unique_ptr, in painting order, and the add methods
 * return raw pointers to them. Its width and the text controls' default font come from its owner.
 * As a friend, Report calls forget to clear links that point to a band being removed.
 */
#include "report/band.h"

#include <algorithm>

namespace kovrel::report {

Band::Band(BandOwner* owner, BandType type, QString name)
    : owner_(owner), type_(type), name_(std::move(name)),
      keepWithNext_(type == BandType::GroupHeader || type == BandType::SubDetailHeader) {}

Band::~Band() = default;

double Band::width() const {
    return owner_ ? owner_->bandWidth() : 0.0;
}

void Band::setDataset(db::Dataset* dataset, const QString& name) {
    dataset_ = dataset;
    datasetName_ = name;
}

template <class T> T* Band::adopt(std::unique_ptr<T> control) {
    T* raw = control.get();
    controls_.push_back(std::move(control));
    return raw;
}

Label* Band::addLabel(const QString& name) {
    // The add methods that take a font dereference owner_, so they need a non-null owner, whereas
    // width() accepts a null one.
    return adopt(std::make_unique<Label>(this, name, owner_->font()));
}

DataText* Band::addDataText(const QString& name) {
    return adopt(std::make_unique<DataText>(this, name, owner_->font()));
}

ExpressionText* Band::addExpressionText(const QString& name) {
    return adopt(std::make_unique<ExpressionText>(this, name, owner_->font()));
}

SystemData* Band::addSystemData(const QString& name) {
    return adopt(std::make_unique<SystemData>(this, name, owner_->font()));
}

Image* Band::addImage(const QString& name) {
    return adopt(std::make_unique<Image>(this, name));
}

Shape* Band::addShape(const QString& name) {
    return adopt(std::make_unique<Shape>(this, name));
}

void Band::removeControl(Control* control) {
    // Pointers are compared, so a control from another band matches nothing and nothing is
    // destroyed.
    std::erase_if(controls_, [control](const auto& c) { return c.get() == control; });
}

Control* Band::findControl(const QString& name) const {
    // The match ignores case and the first one wins, so of "Total" and "TOTAL" the earlier control
    // is found.
    for (const auto& c : controls_)
        if (c->name().compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void Band::forget(const Band* band) {
    if (parent_ == band)
        parent_ = nullptr;
    if (footer_ == band)
        footer_ = nullptr;
    if (header_ == band)
        header_ = nullptr;
    if (master_ == band)
        master_ = nullptr;
}

} // namespace kovrel::report
