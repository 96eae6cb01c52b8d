/*
 * Holds the lookup tables the emitter consults when it writes an Oracle built-in for SQLite: which
 * built-ins are emulated and with how many arguments, which are refused outright, and which need
 * their arguments converted to text or to numbers first. Each table is a function-local static,
 * built once on its first call and handed out by const reference, so callers share one copy and
 * never change it. Keys are upper-case Oracle names, so a lookup needs an upper-cased name.
 */
#include "db/oracle/functionrules.h"

#include <QStringList>

namespace kovrel::db::oracle {

// Maps each emulated built-in to the SQLite function it is written as, with its accepted argument
// counts (-1 as maximum means any number, as for DECODE, GREATEST, LEAST and COALESCE). NVL, NVL2
// and DECODE carry no name because the emitter writes them by rules of their own; names without
// the ora_ prefix (coalesce, count, min, abs, ...) are SQLite's own functions used as they are.
const QHash<QString, FunctionRule>& functionRules() {
    static const QHash<QString, FunctionRule> rules = {
        {QStringLiteral("NVL"), {nullptr, 2, 2}},
        {QStringLiteral("NVL2"), {nullptr, 3, 3}},
        {QStringLiteral("DECODE"), {nullptr, 3, -1}},
        {QStringLiteral("TO_CHAR"), {"ora_to_char", 1, 2}},
        {QStringLiteral("TO_DATE"), {"ora_to_date", 1, 2}},
        {QStringLiteral("TO_NUMBER"), {"ora_to_number", 1, 2}},
        {QStringLiteral("TRUNC"), {"ora_trunc", 1, 2}},
        {QStringLiteral("ROUND"), {"ora_round", 1, 2}},
        {QStringLiteral("UPPER"), {"ora_upper", 1, 1}},
        {QStringLiteral("LOWER"), {"ora_lower", 1, 1}},
        {QStringLiteral("SUBSTR"), {"ora_substr", 2, 3}},
        {QStringLiteral("INSTR"), {"ora_instr", 2, 4}},
        {QStringLiteral("LENGTH"), {"ora_length", 1, 1}},
        {QStringLiteral("REPLACE"), {"ora_replace", 2, 3}},
        {QStringLiteral("LTRIM"), {"ora_ltrim", 1, 2}},
        {QStringLiteral("RTRIM"), {"ora_rtrim", 1, 2}},
        {QStringLiteral("TRIM"), {"ora_trim", 1, 1}},
        {QStringLiteral("MOD"), {"ora_mod", 2, 2}},
        {QStringLiteral("CONCAT"), {"ora_concat", 2, 2}},
        {QStringLiteral("GREATEST"), {"ora_greatest", 2, -1}},
        {QStringLiteral("LEAST"), {"ora_least", 2, -1}},
        {QStringLiteral("COALESCE"), {"coalesce", 2, -1}},
        {QStringLiteral("NULLIF"), {"nullif", 2, 2}},
        {QStringLiteral("COUNT"), {"count", 1, 1}},
        {QStringLiteral("SUM"), {"ora_sum", 1, 1}},
        {QStringLiteral("AVG"), {"ora_avg", 1, 1}},
        {QStringLiteral("MIN"), {"min", 1, 1}},
        {QStringLiteral("MAX"), {"max", 1, 1}},
        {QStringLiteral("ABS"), {"abs", 1, 1}},
        {QStringLiteral("SIGN"), {"sign", 1, 1}},
        {QStringLiteral("CEIL"), {"ceil", 1, 1}},
        {QStringLiteral("FLOOR"), {"floor", 1, 1}},
        {QStringLiteral("POWER"), {"ora_power", 2, 2}},
        {QStringLiteral("SQRT"), {"ora_sqrt", 1, 1}},
        {QStringLiteral("EXP"), {"ora_exp", 1, 1}},
        {QStringLiteral("LN"), {"ora_ln", 1, 1}},
        {QStringLiteral("LOG"), {"ora_log", 2, 2}},
    };
    return rules;
}

const QSet<QString>& unsupportedFunctions() {
    static const QSet<QString> names = [] {
        // Every piece but the last ends with a space, so adjacent literals joined by the compiler
        // do not fuse two names into one; SkipEmptyParts drops any doubled space rather than
        // adding an empty name.
        const QStringList list =
            QStringLiteral(
                "LPAD RPAD INITCAP ADD_MONTHS MONTHS_BETWEEN LAST_DAY NEXT_DAY CHR ASCII TRANSLATE "
                "SOUNDEX INSTRB SUBSTRB LENGTHB LISTAGG WM_CONCAT REGEXP_LIKE REGEXP_SUBSTR "
                "REGEXP_REPLACE REGEXP_INSTR SYS_GUID USERENV SYS_CONTEXT NLS_UPPER NLS_LOWER "
                "NLSSORT "
                "TO_TIMESTAMP TO_CLOB STDDEV VARIANCE MEDIAN ROW_NUMBER RANK DENSE_RANK LAG LEAD "
                "BITAND "
                "DUMP VSIZE NUMTODSINTERVAL NUMTOYMINTERVAL NEW_TIME SYS_EXTRACT_UTC EMPTY_CLOB "
                "EMPTY_BLOB HEXTORAW RAWTOHEX ROWIDTOCHAR CHARTOROWID CONVERT TZ_OFFSET")
                .split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(list.begin(), list.end());
    }();
    return names;
}

// CONCAT appears both here and in functionRules, so the emitter can apply both the rule and the
// text conversion to it.
const QSet<QString>& textFunctions() {
    static const QSet<QString> names = {QStringLiteral("UPPER"),  QStringLiteral("LOWER"),
                                        QStringLiteral("SUBSTR"), QStringLiteral("INSTR"),
                                        QStringLiteral("LENGTH"), QStringLiteral("REPLACE"),
                                        QStringLiteral("LTRIM"),  QStringLiteral("RTRIM"),
                                        QStringLiteral("TRIM"),   QStringLiteral("CONCAT")};
    return names;
}

// Only the names listed here get their arguments read as Oracle numbers; MOD, ROUND and TRUNC are
// left out.
const QSet<QString>& numericFunctions() {
    static const QSet<QString> names = {
        QStringLiteral("ABS"),   QStringLiteral("SIGN"),  QStringLiteral("CEIL"),
        QStringLiteral("FLOOR"), QStringLiteral("POWER"), QStringLiteral("SQRT"),
        QStringLiteral("EXP"),   QStringLiteral("LN"),    QStringLiteral("LOG")};
    return names;
}

} // namespace kovrel::db::oracle
