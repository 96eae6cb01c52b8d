// The tokenizer: what is text, what is a name, what is a parameter.
#include "db/common/errors.h"
#include "db/oracle/tokenizer.h"

#include <QStringList>
#include <gtest/gtest.h>

using kovrel::db::DatabaseError;
using kovrel::db::oracle::Token;
using kovrel::db::oracle::tokenize;

namespace {

// "kind:text" for each token but the End one.
QStringList describe(const QString& sql) {
    static const char* const kinds[] = {"id", "qid", "str", "num", "par", "sym", "end"};
    QStringList out;
    for (const Token& t : tokenize(sql)) {
        if (t.kind != Token::End)
            out << QLatin1String(kinds[t.kind]) + QLatin1Char(':') + t.text;
    }
    return out;
}

struct TokenCase {
    const char* sql;
    QStringList expected;
};

class TokenizerTable : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizerTable, SplitsAsOracleReadsIt) {
    EXPECT_EQ(describe(QString::fromUtf8(GetParam().sql)), GetParam().expected) << GetParam().sql;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokenizerTable,
    ::testing::Values(
        // Quotes doubled inside strings and quoted names; a colon inside a string is text.
        TokenCase{"'it''s' \"My \"\"Col\"\"\" 'hh24:mi'",
                  {"str:it's", "qid:My \"Col\"", "str:hh24:mi"}},
        // Parameters are upper-cased; names keep their case.
        TokenCase{"x.CodEmpresa=:xCodEmpresa",
                  {"id:x", "sym:.", "id:CodEmpresa", "sym:=", "par:XCODEMPRESA"}},
        // Comments and hints vanish, a line comment ends at the line break.
        TokenCase{"a -- note 'x\n/*+ hint */ b /* c */", {"id:a", "id:b"}},
        TokenCase{"1 1.5 .5 2e3 1.5E-2 3.",
                  {"num:1", "num:1.5", "num:.5", "num:2e3", "num:1.5E-2", "num:3."}},
        TokenCase{"a||b<>c!=d^=e<=f>=g",
                  {"id:a", "sym:||", "id:b", "sym:<>", "id:c", "sym:!=", "id:d", "sym:^=", "id:e",
                   "sym:<=", "id:f", "sym:>=", "id:g"}},
        TokenCase{"col ( + ) =", {"id:col", "sym:(", "sym:+", "sym:)", "sym:="}},
        TokenCase{"Descrição a$1#", {"id:Descrição", "id:a$1#"}}));

TEST(Tokenizer, RefusesUnterminatedTextAndStrayCharacters) {
    for (const char* sql :
         {"select 'abc", "select \"abc", "select /* x", "select ? from t", "select \"\" from t"}) {
        EXPECT_THROW(tokenize(QString::fromUtf8(sql)), DatabaseError) << sql;
    }
}

} // namespace
