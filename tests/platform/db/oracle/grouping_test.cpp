// Grouped and DISTINCT queries refuse what Oracle refuses; AVG is decimal
// like SUM.
#include "oracledb.h"

#include <gtest/gtest.h>

using namespace oracletest;

namespace {

// The constructor seeds the rows once per test. Code 1's values .1, .2 and -.3 sum to 0, and code
// 2 has a 5 and a null.
class Grouping : public ::testing::Test {
protected:
    Grouping() {
        db.exec("create table g (cod NUMBER(10,0), valor NUMBER(15,2), nome VARCHAR2(10));"
                "insert into g values (1, 0.1, 'a'), (1, 0.2, 'b'), (1, -0.3, 'c'), (2, 5, 'd'),"
                " (2, null, 'e');");
    }
    // Answers list rows separated by '\n' and columns by '|', or give the ORA code when the
    // statement is refused.
    void check(std::initializer_list<Answer> cases) { expectAnswers(db, cases); }
    OracleDb db;
};

// A column outside the groups is refused wherever the grouped SELECT
// names it: select list, HAVING, ORDER BY.
TEST_F(Grouping, ColumnsOutsideTheGroupsAreRefused) {
    // Code 1 has three rows and code 2 has two, so ordering by count(*) desc puts 1 first. HAVING
    // sum(valor) > 1 keeps only code 2, whose sum is 5. ORDER BY may name an alias, a quoted
    // upper-case alias, a position, the grouped expression or an aggregate.
    check({
        {"select cod, count(*) from g group by cod having valor > 0", "ORA-00979"},
        {"select cod, count(*) from g group by cod having sum(valor) > 1", "2|2"},
        {"select cod, count(*) from g group by cod having cod > 1", "2|2"},
        {"select count(*) from g having nome = 'a'", "ORA-00979"},
        {"select cod, count(*) from g group by cod order by valor", "ORA-00979"},
        {"select cod, count(*) from g group by cod order by nome desc", "ORA-00979"},
        {"select count(*) from g order by valor", "ORA-00979"},
        {"select cod, count(*) n from g group by cod order by count(*) desc, 1", "1|3\n2|2"},
        {"select cod, count(*) n from g group by cod order by n, g.cod", "2|2\n1|3"},
        {"select cod, count(*) numero from g group by cod order by \"NUMERO\"", "2|2\n1|3"},
        {"select cod c, max(valor) from g group by cod order by c desc", "2|5\n1|0.2"},
        {"select cod + 1, count(*) from g group by cod + 1 order by cod + 1", "2|3\n3|2"},
        {"select cod from g group by cod order by sum(valor) desc", "2\n1"},
    });
}

// DISTINCT rows sort only by what they select.
TEST_F(Grouping, DistinctSortsOnlyBySelectedExpressions) {
    // ORDER BY under DISTINCT may use a selected expression, its alias, its position or any column
    // g.* brings in. Anything else gives ORA-01791.
    check({
        {"select distinct cod from g order by valor", "ORA-01791"},
        {"select distinct cod from g order by upper(nome)", "ORA-01791"},
        {"select distinct cod from g order by cod desc", "2\n1"},
        {"select distinct cod c from g order by c", "1\n2"},
        {"select distinct cod c from g order by cod desc", "2\n1"},
        {"select distinct cod from g order by 1 desc", "2\n1"},
        {"select distinct cod + 1 from g order by cod + 1", "2\n3"},
        {"select distinct g.* from g where cod = 2 order by nome", "2|5|d\n2|<null>|e"},
    });
}

// AVG adds decimals as SUM does: .1, .2 and -.3 average exactly 0.
TEST_F(Grouping, AverageIsDecimal) {
    // x averages 0.2 exactly, t holds digits plus one non-number, and d is all null.
    db.exec("create table a (x NUMBER, t VARCHAR2(5), d DATE);"
            "insert into a values (0.1, '1', null), (0.2, '2', null), (0.3, 'x', null);");
    // AVG skips nulls, so code 2 averages 5 over one row, and no rows give null. The five cod
    // values average 7/5 = 1.4, and the distinct ones (1 + 2)/2 = 1.5. Text '1' and '2' average
    // 1.5, but 'x' fails conversion (ORA-01722), and a date argument is refused with ORA-00932.
    check({
        {"select to_char(avg(valor)) from g where cod = 1", "0"},
        {"select cod from g group by cod having avg(valor) <> 0", "2"},
        {"select to_char(avg(valor)) from g where cod = 2", "5"},
        {"select avg(valor) from g where cod = 3", "<null>"},
        {"select count(*) from a having avg(x) = 0.2", "3"},
        {"select to_char(avg(x)) from a where x < 0.25", ".15"},
        {"select to_char(avg(distinct cod)) from g", "1.5"},
        {"select to_char(avg(cod)) from g", "1.4"},
        {"select avg(t) from a where x < 0.25", "1.5"},
        {"select avg(t) from a", "ORA-01722"},
        {"select avg(d) from a", "ORA-00932"},
    });
}

} // namespace
