/*
 * Reads a number format model into a NumberModel for TO_CHAR and TO_NUMBER. The text is
 * upper-cased, then an FM prefix and the sign elements at either end are taken off before the loop
 * sorts each remaining element into integer digits, fraction digits or flags. Every refusal throws
 * DatabaseError with ORA-01481.
 */
#include "db/oracle/numbermodel.h"

#include "db/common/errors.h"

#include <cctype>

namespace kovrel::db::oracle {

namespace {

[[noreturn]] void oraFail(const char* message) {
    throw DatabaseError(QString::fromLatin1(message));
}

[[noreturn]] void invalidModel() {
    oraFail("ORA-01481: invalid number format model");
}

} // namespace

NumberModel parseNumberModel(std::string_view format) {
    std::string f;
    for (char c : format)
        f += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    NumberModel m;
    using Sign = NumberModel::Sign;
    size_t i = 0, end = f.size();
    if (f.compare(0, 2, "FM") == 0) {
        m.fill = false;
        i = 2;
    }
    if (i < end && f[i] == 'S') {
        m.sign = Sign::Leading;
        ++i;
    }
    // Takes a trailing sign off by shrinking end, so the loop never reads it; with a leading S
    // already taken, "S999MI" is refused here.
    auto last = [&](Sign s, size_t length) {
        if (m.sign != Sign::Default)
            invalidModel(); // one sign element only
        m.sign = s;
        end -= length;
    };
    if (end >= i + 2 && f.compare(end - 2, 2, "MI") == 0)
        last(Sign::Minus, 2);
    else if (end >= i + 2 && f.compare(end - 2, 2, "PR") == 0)
        last(Sign::Brackets, 2);
    else if (end > i && f[end - 1] == 'S')
        last(Sign::Trailing, 1);

    bool local = false, literal = false; // G/D, and ','/'.'
    for (; i < end; ++i) {
        const char c = f[i];
        if (c == '$' || c == 'L') {
            m.currency = true;
        } else if (c == '9' || c == '0') {
            (m.point ? m.fraction : m.integer) += c;
        } else if (c == ',' || c == 'G') {
            // Not to begin the digits, not after the point.
            if (m.point || m.integer.find_first_of("90") == std::string::npos)
                invalidModel();
            m.integer += ',';
            (c == 'G' ? local : literal) = true;
        } else if (c == '.' || c == 'D') {
            if (m.point)
                invalidModel();
            m.point = true;
            (c == 'D' ? local : literal) = true;
        } else {
            invalidModel();
        }
    }
    // "9G999.99" is refused: G sets local and '.' sets literal.
    if (local && literal)
        invalidModel();
    return m;
}

} // namespace kovrel::db::oracle
