#pragma once

#include <QString>
#include <memory>

namespace kovrel::db {
class Connection;
}

// Opens the ERP database the host runs on. With no path given it is
// demo.db beside the program, built from the demo data when (and only
// when) it is missing. A file the host did not build is opened only when
// it already is an ERP database, and is never written to by the opening:
// a missing path, a directory, an empty file, a file that is not SQLite
// and a SQLite file without the ERP's tables are refused with a HostError
// of one line that names the file and its problem.
std::unique_ptr<kovrel::db::Connection> openHostDatabase(const QString& given,
                                                         const QString& programFolder);
