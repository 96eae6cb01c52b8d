#pragma once

#include <QString>
#include <vector>

namespace kovrel::db::oracle {

// One lexical unit of an Oracle statement. Whitespace and comments are
// dropped (optimizer hints are comments too).
struct Token {
    enum Kind {
        Identifier,       // text as written; compare ignoring case
        QuotedIdentifier, // text without the quotes, "" undone
        String,           // text without the quotes, '' undone
        Number,           // text as written
        Parameter,        // text: the name without ':', upper case
        Symbol,           // operators and punctuation: ( ) , . ; + - * / || = <> != ^= < > <= >=
        End,
    };
    Kind kind = End;
    QString text;
    int position = 0; // 0-based offset of the token's first character in the statement

    bool is(Kind k, const char* symbol) const { return kind == k && text == QLatin1String(symbol); }
    bool isSymbol(const char* symbol) const { return is(Symbol, symbol); }
    // An unquoted identifier equal to `word` ignoring case (keywords are identifiers).
    bool isWord(const char* word) const {
        return kind == Identifier && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
};

// Splits a statement into tokens, always ending with an End token.
// Raises DatabaseError for an unterminated string, quoted identifier or
// comment and for characters that are not part of the language.
std::vector<Token> tokenize(const QString& sql);

} // namespace kovrel::db::oracle
