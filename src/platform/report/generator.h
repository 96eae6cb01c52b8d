#pragma once

#include "report/displaylist.h"

namespace kovrel::report {

class Report;

// One run of a report into a display list, in the order the handlers
// rely on: the report's before-print once; per page the page header (and
// its children) and the column header; per record the group breaks
// (outer to inner; a break breaks every inner level), the footers of the
// broken groups (innermost first, on the old group's last record), their
// headers (outer to inner), the detail (before-print, print, after-print)
// and the sub-details; after the last record every footer and the
// summary; the page footer as each page closes. A band that does not fit
// moves to a new page without firing again.
class Generator {
public:
    explicit Generator(Report& report);
    ~Generator();
    Document run();

private:
    class Impl;
    Report& report_;
};

} // namespace kovrel::report
