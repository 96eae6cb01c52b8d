#include "db/oracle/tokenizer.h"

#include "db/common/errors.h"

namespace kovrel::db::oracle {

namespace {

bool isIdentifierStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isIdentifierPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Positions are 0-based internally; the message shows them 1-based.
[[noreturn]] void fail(const QString& message, int position) {
    throw DatabaseError(QStringLiteral("%1 (posição %2)").arg(message).arg(position + 1));
}

} // namespace

std::vector<Token> tokenize(const QString& sql) {
    std::vector<Token> tokens;
    const int n = static_cast<int>(sql.size());
    int i = 0;
    // Lookahead past the end gives a null QChar, which matches none of the tests below, so the
    // branches can peek at i + 1 and i + 2 freely.
    auto at = [&](int k) { return k < n ? sql[k] : QChar(); };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && at(i + 1) == u'-') {
            // The newline itself is left for the whitespace branch.
            while (i < n && sql[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && at(i + 1) == u'*') {
            const int end = static_cast<int>(sql.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0)
                fail(QStringLiteral("ORA-01742: comment not properly terminated"), i);
            i = end + 2;
            continue;
        }
        Token t;
        t.position = i;
        if (c == u'\'' || c == u'"') {
            // Strings and quoted identifiers; a doubled quote stands for itself.
            t.kind = c == u'\'' ? Token::String : Token::QuotedIdentifier;
            ++i;
            bool closed = false;
            while (i < n) {
                if (sql[i] == c) {
                    if (at(i + 1) == c) {
                        t.text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += sql[i++];
            }
            if (!closed)
                fail(c == u'\'' ? QStringLiteral("ORA-01756: quoted string not properly terminated")
                                : QStringLiteral("ORA-01740: missing double quote in identifier"),
                     t.position);
            if (t.kind == Token::QuotedIdentifier && t.text.isEmpty())
                fail(QStringLiteral("ORA-01741: illegal zero-length identifier"), t.position);
        } else if (isDigit(c) || (c == u'.' && isDigit(at(i + 1)))) {
            // A leading dot counts only before a digit, so ".5" is a number while a lone "." is a
            // symbol.
            t.kind = Token::Number;
            while (i < n && isDigit(sql[i]))
                ++i;
            // A second dot stops the number: "1..2" gives the tokens "1", "." and ".2".
            if (at(i) == u'.' && at(i + 1) != u'.') {
                ++i;
                while (i < n && isDigit(sql[i]))
                    ++i;
            }
            // The exponent is taken only when digits follow, optionally after a sign, so "1e"
            // stays the number "1" followed by the identifier "e". The i += 2 skips the e together
            // with the sign or the first digit.
            if ((at(i) == u'e' || at(i) == u'E') &&
                (isDigit(at(i + 1)) ||
                 ((at(i + 1) == u'+' || at(i + 1) == u'-') && isDigit(at(i + 2))))) {
                i += 2;
                while (i < n && isDigit(sql[i]))
                    ++i;
            }
            t.text = sql.mid(t.position, i - t.position);
        } else if (isIdentifierStart(c)) {
            t.kind = Token::Identifier;
            while (i < n && isIdentifierPart(sql[i]))
                ++i;
            t.text = sql.mid(t.position, i - t.position);
        } else if (c == u':' && (isIdentifierPart(at(i + 1)))) {
            t.kind = Token::Parameter;
            ++i;
            while (i < n && isIdentifierPart(sql[i]))
                ++i;
            // Digits count as identifier parts, so ":1" gives a parameter named "1".
            t.text = sql.mid(t.position + 1, i - t.position - 1).toUpper();
        } else {
            t.kind = Token::Symbol;
            static const char* const twoChar[] = {"||", "<>", "!=", "^=", "<=", ">="};
            // Two-character operators are tried first, so "<=" is not split into "<" and "=".
            for (const char* s : twoChar) {
                if (c == QLatin1Char(s[0]) && at(i + 1) == QLatin1Char(s[1])) {
                    t.text = QLatin1String(s);
                    break;
                }
            }
            if (t.text.isEmpty()) {
                if (!QStringLiteral("(),.;+-*/=<>").contains(c))
                    fail(QStringLiteral("ORA-00911: invalid character"), i);
                t.text = c;
            }
            i += static_cast<int>(t.text.size());
        }
        tokens.push_back(std::move(t));
    }
    Token end;
    end.position = n;
    tokens.push_back(end);
    return tokens;
}

} // namespace kovrel::db::oracle
