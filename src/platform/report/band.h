#pragma once

#include "report/bandowner.h"
#include "report/controls.h"
#include "report/frame.h"

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kovrel::db {
class Dataset;
}

namespace kovrel::report {

class Report;

enum class BandType {
    PageHeader,      // top of every page (first page: Report::Options)
    Child,           // prints right after its parent band, when the parent printed
    ColumnHeader,    // below the page header on every page
    GroupHeader,     // a group: breaks when its expression changes
    GroupFooter,     // closes a group (GroupHeader::footerBand)
    Detail,          // once per record of the report's dataset
    SubDetail,       // once per record of its own dataset, after its master's detail
    SubDetailHeader, // before a sub-detail's rows
    SubDetailFooter, // after a sub-detail's rows
    Summary,         // after the last record
    PageFooter,      // at the bottom margin of every page (last page: Report::Options)
};

// A band of a report: a horizontal strip as wide as the page's printable
// area, with its controls. Owned by its report; created and destroyed
// through it, also while a report is built at run time.
class Band {
public:
    // Before-print fires once per occurrence, before the band is measured;
    // the handler may change the band and its controls and sets printBand
    // to false to leave this occurrence out.
    using BeforePrint = std::function<void(Band& band, bool& printBand)>;
    // After-print fires after every occurrence whose before-print ran,
    // telling whether it printed.
    using AfterPrint = std::function<void(Band& band, bool bandPrinted)>;

    Band(BandOwner* owner, BandType type, QString name);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandType type() const { return type_; }
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    // The printable width of the report's page.
    double width() const;

    // Background; white (the default) paints nothing.
    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    Frame& frame() { return frame_; }
    const Frame& frame() const { return frame_; }
    void setFrame(const Frame& frame) { frame_ = frame; }

    // A disabled band and its children fire nothing and print nothing.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // A band kept with the next printed band: when that band moves to a
    // new page, this one (and its children) moves with it, so a header
    // never ends a page alone. Group and sub-detail headers start so.
    bool keepWithNext() const { return keepWithNext_; }
    void setKeepWithNext(bool keep) { keepWithNext_ = keep; }

    // Child bands: the band this one follows.
    Band* parentBand() const { return parent_; }
    void setParentBand(Band* parent) { parent_ = parent; }

    // Group headers: the break expression and the group's footer. The
    // footer of a disabled group header prints once, after the last detail
    // and before the summary, as if the whole data were one group (never
    // with an empty dataset, which prints no records).
    const QString& expression() const { return expression_; }
    void setExpression(const QString& expression) { expression_ = expression; }
    Band* footerBand() const { return footer_; }
    void setFooterBand(Band* footer) { footer_ = footer; }

    // Sub-details: their dataset (with the name expressions use), their
    // header and footer (footerBand above), and their master: null for the
    // report's own records, or another sub-detail.
    db::Dataset* dataset() const { return dataset_; }
    const QString& datasetName() const { return datasetName_; }
    void setDataset(db::Dataset* dataset, const QString& name = {});
    Band* headerBand() const { return header_; }
    void setHeaderBand(Band* header) { header_ = header; }
    Band* master() const { return master_; }
    void setMaster(Band* master) { master_ = master; }

    BeforePrint beforePrint;
    AfterPrint afterPrint;

    // Controls, in painting order. New text controls take the report's
    // default font.
    Label* addLabel(const QString& name = {});
    DataText* addDataText(const QString& name = {});
    ExpressionText* addExpressionText(const QString& name = {});
    SystemData* addSystemData(const QString& name = {});
    Image* addImage(const QString& name = {});
    Shape* addShape(const QString& name = {});
    // Destroys the control.
    void removeControl(Control* control);
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* findControl(const QString& name) const;
    template <class T> T* control(const QString& name) const {
        return dynamic_cast<T*>(findControl(name));
    }

private:
    friend class Report;
    template <class T> T* adopt(std::unique_ptr<T> control);
    void forget(const Band* band);

    BandOwner* owner_;
    BandType type_;
    QString name_;
    double height_ = 20.0;
    QColor color_ = Qt::white;
    Frame frame_;
    bool enabled_ = true;
    bool keepWithNext_;
    Band* parent_ = nullptr;
    QString expression_;
    Band* footer_ = nullptr;
    Band* header_ = nullptr;
    Band* master_ = nullptr;
    db::Dataset* dataset_ = nullptr;
    QString datasetName_;
    std::vector<std::unique_ptr<Control>> controls_;
};

} // namespace kovrel::report
