#pragma once

#include <string>
#include <string_view>

// Oracle's number format models ('FM9G999D99MI'), read once for TO_CHAR
// and TO_NUMBER alike, so both accept and refuse the same models. The
// session is American: G and ',' group with ',', D and '.' are the point.
namespace kovrel::db::oracle {

struct NumberModel {
    enum class Sign {
        Default,  // a leading '-' when negative
        Leading,  // S first: '+' or '-' in front
        Trailing, // S last: '+' or '-' behind
        Minus,    // MI: '-' or a blank behind
        Brackets, // PR: <negative>
    };
    bool fill = true; // no FM
    Sign sign = Sign::Default;
    bool currency = false; // $ or L
    std::string integer;   // '9', '0' and ',' (a group mark), left to right
    bool point = false;    // '.' or D
    std::string fraction;  // '9' and '0'
};

// Raises DatabaseError ORA-01481 for a model Oracle refuses: an element it
// does not know, a group mark that begins the digits or follows the point,
// a second point, G or D mixed with ',' or '.', a sign element anywhere
// but where it may stand (S first or last, MI and PR last), or two signs.
NumberModel parseNumberModel(std::string_view format);

} // namespace kovrel::db::oracle
