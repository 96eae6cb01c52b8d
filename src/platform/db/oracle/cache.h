#pragma once

#include "db/oracle/translation.h"

#include <QString>
#include <functional>

struct sqlite3;

namespace kovrel::db::oracle {

// The translations made for one connection's schema (or, without a
// connection, for none), by statement text. A connection's entries go
// when its schema changes; they live until the connection closes.
Translation cachedTranslation(const QString& sql, sqlite3* db,
                              const std::function<Translation()>& translate);

// Gives `db` a cache of its own, freed when the connection closes.
// Translations for a connection without one are not kept.
void attachTranslationCache(sqlite3* db);

} // namespace kovrel::db::oracle
