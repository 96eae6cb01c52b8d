#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// How the emitter writes Oracle's built-in functions for SQLite.
namespace kovrel::db::oracle {

struct FunctionRule {
    const char* sqlite; // name to call; nullptr: written by a rule of its own
    int minArgs;
    int maxArgs; // -1: no limit
};

// The built-ins the adapter emulates, by upper-case name.
const QHash<QString, FunctionRule>& functionRules();

// Oracle built-ins this adapter does not emulate: refused by name rather
// than left to a SQLite function of the same name or a missing one.
const QSet<QString>& unsupportedFunctions();

// Functions whose arguments are texts (SUBSTR's and INSTR's positions
// aside): a date argument is written in the session's date format first.
const QSet<QString>& textFunctions();

// SQLite's own numeric functions: their arguments are read as Oracle
// reads numbers first.
const QSet<QString>& numericFunctions();

} // namespace kovrel::db::oracle
