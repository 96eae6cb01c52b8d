#include "db/oracle/numbermodel.h"

#include "db/common/errors.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace kovrel::db::oracle {

namespace {

[[noreturn]] void oraFail(const char* message) {
    throw DatabaseError(QString::fromLatin1(message));
}

[[noreturn]] void invalidModel() {
    oraFail("ORA-01481: invalid number format model");
}

[[noreturn]] void invalidNumber() {
    oraFail("ORA-01722: invalid number");
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// For each group mark of the model's integer part, how many digit
// positions stand to its right.
std::set<size_t> groupPlaces(const std::string& integer) {
    std::set<size_t> places;
    size_t digits = 0;
    for (auto c = integer.rbegin(); c != integer.rend(); ++c) {
        if (*c == ',')
            places.insert(digits);
        else
            ++digits;
    }
    return places;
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
    if (local && literal)
        invalidModel();
    return m;
}

Number parseNumberFormat(std::string_view text, std::string_view format) {
    const NumberModel m = parseNumberModel(format);
    using Sign = NumberModel::Sign;
    std::string_view t = text;
    auto trimFront = [&t] {
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
    };
    auto trimBack = [&t] {
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
    };
    trimFront();
    bool negative = false;
    if (m.sign == Sign::Minus) {
        // MI's place is the last character: '-', or the blank of a positive value.
        if (t.empty() || (t.back() != '-' && t.back() != ' '))
            invalidNumber();
        negative = t.back() == '-';
        t.remove_suffix(1);
    }
    trimBack();
    auto signAt = [&](bool front) {
        const char c = t.empty() ? '\0' : (front ? t.front() : t.back());
        if (c != '+' && c != '-')
            return;
        negative = c == '-';
        front ? t.remove_prefix(1) : t.remove_suffix(1);
    };
    switch (m.sign) {
    case Sign::Default:
    case Sign::Leading:
        signAt(true);
        break;
    case Sign::Trailing:
        signAt(false);
        break;
    case Sign::Brackets:
        if (!t.empty() && t.front() == '<') {
            if (t.size() < 2 || t.back() != '>')
                invalidNumber();
            negative = true;
            t = t.substr(1, t.size() - 2);
        }
        break;
    case Sign::Minus:
        break;
    }
    if (m.currency && !t.empty() && t.front() == '$')
        t.remove_prefix(1);

    const size_t point = t.find('.');
    const std::string_view whole = t.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? "" : t.substr(point + 1);
    if (point != std::string_view::npos && !m.point)
        invalidNumber();
    if (part.size() > m.fraction.size() || !std::all_of(part.begin(), part.end(), isDigit))
        invalidNumber();

    // The integer digits, each group separator where the model groups.
    const std::set<size_t> groups = groupPlaces(m.integer);
    std::string digits;
    for (size_t k = whole.size(); k-- > 0;) {
        const char c = whole[k];
        if (isDigit(c)) {
            digits.insert(digits.begin(), c);
        } else if (c != ',' || k == 0 || k + 1 == whole.size() || !isDigit(whole[k - 1]) ||
                   !isDigit(whole[k + 1]) || !groups.count(digits.size())) {
            invalidNumber();
        }
    }
    const auto positions =
        std::count_if(m.integer.begin(), m.integer.end(), [](char c) { return c != ','; });
    if (static_cast<std::ptrdiff_t>(digits.size()) > positions || (digits.empty() && part.empty()))
        invalidNumber();

    if (digits.empty())
        digits = "0";
    if (!part.empty())
        digits += "." + std::string(part);
    Number n;
    if (!parseNumber(digits, n))
        invalidNumber();
    if (negative) {
        if (n.isInteger)
            n.integer = -n.integer;
        else
            n.real = -n.real;
    }
    return n;
}

} // namespace kovrel::db::oracle
