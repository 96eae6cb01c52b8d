#pragma once

#include "report/report.h"

namespace kovrel::report {

// The platform's standard preview of a report: a PreviewWindow on the
// report's document that regenerates the report for printing and exports
// and deletes itself when closed. Report::preview() uses it when neither
// the report nor Report::setDefaultPreview() names another.
QWidget* showStandardPreview(Report& report);

} // namespace kovrel::report
