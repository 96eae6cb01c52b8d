#pragma once

#include "db/dataset.h"
#include "report/report.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace kovrel::report::fixture {

// A report under test with the events of its bands written down in order:
// "bp NAME" (before-print), "ap NAME" or "ap NAME -" (after-print,
// printed or not), "report" (the report's before-print).
class RecordingReport {
public:
    RecordingReport() {
        report.page().paperSize = PaperSize::A4;
        report.page().topMargin = report.page().bottomMargin = 10;
        report.page().leftMargin = report.page().rightMargin = 10;
        report.clock = [] { return QDateTime(QDate(2013, 4, 24), QTime(9, 5, 7)); };
        report.beforePrint = [this](Report&) { events << QStringLiteral("report"); };
    }

    // Adds a band whose events are recorded. `suppress` answers, per
    // occurrence, whether to leave it out.
    Band* add(BandType type, const QString& name, double height = 20) {
        Band* b = report.addBand(type, name);
        b->setHeight(height);
        watch(b);
        return b;
    }

    void watch(Band* b) {
        b->beforePrint = [this](Band& band, bool& print) {
            events << QStringLiteral("bp ") + band.name();
            if (auto it = suppress.find(band.name()); it != suppress.end())
                print = !it->second();
        };
        b->afterPrint = [this](Band& band, bool printed) {
            events << QStringLiteral("ap ") + band.name() +
                          (printed ? QString() : QStringLiteral(" -"));
        };
    }

    Report report;
    QStringList events;
    std::map<QString, std::function<bool()>> suppress;
};

// The names of the placed bands, page by page: "1 NAME".
inline QStringList placedBands(const Document& doc) {
    QStringList out;
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const auto& b : doc.pages[p].bands)
            out << QStringLiteral("%1 %2").arg(p + 1).arg(b.name);
    return out;
}

// The texts of the items placed by the control `name`, in order.
inline QStringList textsOf(const Document& doc, const QString& name) {
    QStringList out;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<TextItem>(&item); t && t->name == name)
                out << t->text;
    return out;
}

inline const TextItem* firstText(const Page& page, const QString& name) {
    for (const auto& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item); t && t->name == name)
            return t;
    return nullptr;
}

// Only the events of the given bands (keeps long sequences readable).
inline QStringList eventsOf(const QStringList& events, const QStringList& bands) {
    QStringList out;
    for (const QString& e : events) {
        const QString band = e.section(u' ', 1, 1);
        if (e == QLatin1String("report") || bands.contains(band))
            out << e;
    }
    return out;
}

inline std::unique_ptr<db::MemoryDataset> dataset(QList<db::MemoryDataset::Column> columns,
                                                  QList<QVariantList> rows) {
    auto ds = std::make_unique<db::MemoryDataset>(std::move(columns), std::move(rows));
    ds->open();
    return ds;
}

} // namespace kovrel::report::fixture
