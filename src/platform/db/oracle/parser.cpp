/*
 * A recursive-descent parser that turns the token vector of one Oracle statement into an
 * ast::Statement: a query with UNION, MINUS and INTERSECT and a final ORDER BY, or an INSERT,
 * UPDATE or DELETE. Parser keeps a cursor into the tokens, and each grammar level is a method that
 * consumes its tokens and returns a node. Expression precedence runs OR, AND, NOT, comparison,
 * additive, multiplicative, unary, primary. Errors throw at once: DatabaseError with an ORA
 * message and the 1-based position for malformed SQL, UnsupportedSqlError for forms the adapter
 * does not translate or statements beyond the nesting and operator limits.
 */
#include "db/oracle/parser.h"

#include "db/common/errors.h"
#include "db/oracle/datetime.h"

#include <QSet>
#include <algorithm>

namespace kovrel::db::oracle {

using namespace ast;

// Always throws, so code after a call runs only when the construct is accepted.
void unsupported(const QString& construct) {
    throw UnsupportedSqlError(
        QStringLiteral("Construção SQL não suportada pelo adaptador Oracle: %1").arg(construct));
}

namespace {

// Words that end an expression or a list: they are never taken as an alias.
const QSet<QString>& reservedWords() {
    // Built once on first use; isReserved looks words up in upper case.
    static const QSet<QString> words = [] {
        const QStringList list = QStringLiteral("SELECT FROM WHERE GROUP BY HAVING ORDER UNION ALL "
                                                "MINUS INTERSECT AND OR NOT IN IS "
                                                "NULL LIKE BETWEEN EXISTS CASE WHEN THEN ELSE END "
                                                "AS ON JOIN LEFT RIGHT INNER OUTER "
                                                "FULL CROSS NATURAL USING INTO VALUES SET CONNECT "
                                                "START WITH FOR DISTINCT UNIQUE PRIOR "
                                                "ESCAPE ASC DESC NULLS MODEL")
                                     .split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(list.begin(), list.end());
    }();
    return words;
}

// Oracle pseudo-columns and niladic functions that SQLite would read as
// something else (or as a missing column).
const QSet<QString>& pseudoColumns() {
    // nameExpr refuses these only when unquoted and unqualified, so "t.LEVEL" or "LEVEL" in quotes
    // stays a column.
    static const QSet<QString> words = [] {
        const QStringList list = QStringLiteral("ROWNUM ROWID LEVEL USER UID SYSTIMESTAMP "
                                                "CURRENT_DATE CURRENT_TIMESTAMP LOCALTIMESTAMP")
                                     .split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(list.begin(), list.end());
    }();
    return words;
}

// How deep parentheses, subqueries, function calls, CASE, NOT and signs
// may nest, and how many arithmetic and || operators one statement may
// hold: a statement beyond them is refused with a message rather than
// exhausting the stack (the query assistant builds statements from users'
// filters). An operator chain is one node, read and written without
// recursion; AND and OR terms have no limit: they are kept as balanced
// trees.
constexpr int maxNesting = 200;
// operators_ is never reset, so the limit counts the operators of every chain in the statement
// together.
constexpr int maxOperators = 2000;

class Parser {
public:
    // Only a reference is kept: the tokens must outlive the parser. peek and next expect a
    // non-empty vector whose last token is End.
    explicit Parser(const std::vector<Token>& tokens) : t_(tokens) {}

    Statement statement() {
        Statement s;
        // A statement opening with "(" is taken as a parenthesised query.
        if (peek().isSymbol("(") || peek().isWord("SELECT")) {
            s.kind = Statement::Select;
            s.query = query();
            if (peek().isWord("FOR"))
                unsupported(QStringLiteral("SELECT ... FOR UPDATE"));
        } else if (peek().isWord("INSERT")) {
            insert(s);
        } else if (peek().isWord("UPDATE")) {
            update(s);
        } else if (peek().isWord("DELETE")) {
            remove(s);
        } else if (peek().kind == Token::End) {
            fail(QStringLiteral("ORA-00900: invalid SQL statement"));
        } else {
            unsupported(QStringLiteral("comando %1").arg(peek().text.toUpper()));
        }
        // One trailing ';' is accepted; any token after it is refused.
        if (peek().isSymbol(";")) {
            next();
            if (peek().kind != Token::End)
                fail(QStringLiteral("ORA-00911: invalid character (um comando por vez: há texto "
                                    "depois do ';')"));
        }
        if (peek().kind != Token::End)
            fail(QStringLiteral("ORA-00933: SQL command not properly ended"));
        // depth reports the deepest Nest level reached while parsing.
        s.depth = deepest_;
        return s;
    }

private:
    const std::vector<Token>& t_;
    size_t i_ = 0;
    int nesting_ = 0;
    int deepest_ = 0;
    int operators_ = 0;
    // Filled by parenthesised when a query attempt fails, so that no token place is tried as a
    // query twice.
    QSet<size_t> notQueries_; // token places where a query was tried and failed

    // Counts one level of nesting while it lives.
    class Nest {
    public:
        // A guard object: the destructor runs during stack unwinding too, so nesting_ is restored
        // when a parse attempt throws. With maxNesting 200, the 201st open level throws.
        explicit Nest(Parser& p) : p_(p) {
            p_.deepest_ = std::max(p_.deepest_, p_.nesting_ + 1);
            if (++p_.nesting_ > maxNesting)
                p_.tooComplex(QStringLiteral("mais de %1 níveis aninhados de parênteses, "
                                             "subconsultas, funções ou operadores unários")
                                  .arg(maxNesting));
        }
        ~Nest() { --p_.nesting_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Parser& p_;
    };

    // Reports the 1-based position of the token at the cursor, like fail.
    [[noreturn]] void tooComplex(const QString& what) const {
        throw UnsupportedSqlError(
            QStringLiteral("Instrução SQL complexa demais para o adaptador Oracle: %1 (posição %2)")
                .arg(what)
                .arg(peek().position + 1));
    }

    const Token& peek(size_t ahead = 0) const {
        // Clamped to the last token, so looking past the end keeps returning End.
        const size_t k = std::min(i_ + ahead, t_.size() - 1);
        return t_[k];
    }
    const Token& next() {
        // The cursor stops on the last token, so repeated calls at the end keep returning End.
        const Token& tk = t_[i_];
        if (i_ + 1 < t_.size())
            ++i_;
        return tk;
    }
    bool acceptWord(const char* w) {
        if (!peek().isWord(w))
            return false;
        next();
        return true;
    }
    bool acceptSymbol(const char* s) {
        if (!peek().isSymbol(s))
            return false;
        next();
        return true;
    }
    [[noreturn]] void fail(const QString& message) const {
        throw DatabaseError(
            QStringLiteral("%1 (posição %2)").arg(message).arg(peek().position + 1));
    }
    // Chooses the ORA message from the symbol that was expected: ')' or '(' get their own,
    // anything else "missing expression".
    void expectSymbol(const char* s) {
        if (!acceptSymbol(s)) {
            if (QLatin1String(s) == QLatin1String(")"))
                fail(QStringLiteral("ORA-00907: missing right parenthesis"));
            if (QLatin1String(s) == QLatin1String("("))
                fail(QStringLiteral("ORA-00906: missing left parenthesis"));
            fail(QStringLiteral("ORA-00936: missing expression"));
        }
    }
    void expectWord(const char* w, const QString& message) {
        if (!acceptWord(w))
            fail(message);
    }
    // Case-insensitive; a quoted identifier is never reserved.
    bool isReserved(const Token& tk) const {
        return tk.kind == Token::Identifier && reservedWords().contains(tk.text.toUpper());
    }
    bool isName(const Token& tk) const {
        return tk.kind == Token::QuotedIdentifier ||
               (tk.kind == Token::Identifier && !isReserved(tk));
    }

    // ---- queries ----

    QueryPtr query() {
        // The first term comes first, then each set operator and its term, so operators holds one
        // entry fewer than terms. MINUS is written as EXCEPT; ORDER BY applies to the whole
        // compound query.
        auto q = std::make_unique<Query>();
        q->terms.push_back(term());
        for (;;) {
            QString op;
            if (acceptWord("UNION"))
                op = acceptWord("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
            else if (acceptWord("MINUS"))
                op = QStringLiteral("EXCEPT");
            else if (acceptWord("INTERSECT"))
                op = QStringLiteral("INTERSECT");
            else
                break;
            q->operators << op;
            q->terms.push_back(term());
        }
        if (acceptWord("ORDER")) {
            expectWord("BY", QStringLiteral("ORA-00924: missing BY keyword"));
            do {
                OrderItem o;
                o.expr = expression();
                if (acceptWord("DESC"))
                    o.descending = true;
                else
                    acceptWord("ASC");
                // NULLS must be followed by FIRST or LAST.
                if (acceptWord("NULLS")) {
                    if (acceptWord("FIRST"))
                        o.nulls = OrderItem::First;
                    else if (acceptWord("LAST"))
                        o.nulls = OrderItem::Last;
                    else
                        fail(QStringLiteral("ORA-00933: SQL command not properly ended"));
                }
                q->orderBy.push_back(std::move(o));
            } while (acceptSymbol(","));
        }
        return q;
    }

    QueryTerm term() {
        QueryTerm term;
        // A parenthesised term counts one nesting level.
        if (acceptSymbol("(")) {
            Nest nest(*this);
            term.nested = query();
            expectSymbol(")");
        } else if (peek().isWord("SELECT")) {
            term.core = core();
        } else if (peek().isWord("WITH")) {
            unsupported(QStringLiteral("WITH"));
        } else {
            fail(QStringLiteral("ORA-00928: missing SELECT keyword"));
        }
        return term;
    }

    std::unique_ptr<SelectCore> core() {
        auto c = std::make_unique<SelectCore>();
        // The caller has already checked that this token is SELECT.
        next(); // SELECT
        if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
            c->distinct = true;
        else
            acceptWord("ALL");
        // At least one item; FROM is required, since the loop gives no way to skip it.
        do {
            c->items.push_back(selectItem());
        } while (acceptSymbol(","));
        if (peek().isWord("INTO"))
            unsupported(QStringLiteral("SELECT ... INTO"));
        expectWord("FROM", QStringLiteral("ORA-00923: FROM keyword not found where expected"));
        do {
            c->from.push_back(fromItem());
        } while (acceptSymbol(","));
        if (acceptWord("WHERE"))
            c->where = expression();
        // CONNECT BY and START WITH are recognised only after WHERE, where they would otherwise
        // end the clause.
        if (peek().isWord("CONNECT") || peek().isWord("START"))
            unsupported(QStringLiteral("CONNECT BY"));
        if (acceptWord("GROUP")) {
            expectWord("BY", QStringLiteral("ORA-00924: missing BY keyword"));
            do {
                c->groupBy.push_back(expression());
            } while (acceptSymbol(","));
        }
        if (acceptWord("HAVING"))
            c->having = expression();
        return c;
    }

    SelectItem selectItem() {
        SelectItem item;
        // Remembers where the item begins so that heading can be built from its tokens.
        const size_t start = i_;
        if (peek().isSymbol("*")) {
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Star;
            e->position = next().position;
            item.expr = std::move(e);
            return item;
        }
        item.expr = expression();
        item.heading = heading(start, i_);
        // AS with no name after it raises ORA-00923.
        if (acceptWord("AS")) {
            if (!isName(peek()))
                fail(QStringLiteral("ORA-00923: FROM keyword not found where expected"));
        }
        // A name right after the expression is its alias; reserved words are not names, so in
        // "SELECT a FROM t" the FROM ends the item.
        if (isName(peek())) {
            item.aliasQuoted = peek().kind == Token::QuotedIdentifier;
            item.alias = next().text;
        }
        return item;
    }

    // Oracle names an item without alias after its text: upper case,
    // blanks removed, quoted parts as written.
    QString heading(size_t from, size_t to) const {
        QString h;
        for (size_t k = from; k < to; ++k) {
            const Token& tk = t_[k];
            switch (tk.kind) {
            case Token::String:
                h += QLatin1Char('\'') +
                     QString(tk.text).replace(QLatin1String("'"), QLatin1String("''")) +
                     QLatin1Char('\'');
                break;
            case Token::QuotedIdentifier:
                h += tk.text;
                break;
            case Token::Parameter:
                h += QLatin1Char(':') + tk.text;
                break;
            default:
                h += tk.text.toUpper();
            }
        }
        return h;
    }

    TableRefPtr fromItem() {
        TableRefPtr left = tablePrimary();
        for (;;) {
            QString join;
            // Checked before every join, so NATURAL anywhere in the chain is refused.
            if (peek().isWord("NATURAL"))
                unsupported(QStringLiteral("NATURAL JOIN"));
            if (acceptWord("JOIN")) {
                join = QStringLiteral("JOIN");
            } else if (peek().isWord("INNER") && peek(1).isWord("JOIN")) {
                next();
                next();
                join = QStringLiteral("JOIN");
            } else if (peek().isWord("CROSS") && peek(1).isWord("JOIN")) {
                next();
                next();
                join = QStringLiteral("CROSS JOIN");
            } else if (peek().isWord("LEFT") || peek().isWord("RIGHT") || peek().isWord("FULL")) {
                // The join text is built from the word: "LEFT JOIN", "RIGHT JOIN" or "FULL JOIN";
                // OUTER may stand between.
                join = next().text.toUpper() + QStringLiteral(" JOIN");
                acceptWord("OUTER");
                expectWord("JOIN", QStringLiteral("ORA-00905: missing keyword"));
            } else {
                break;
            }
            auto j = std::make_unique<TableRef>();
            j->kind = TableRef::Join;
            j->join = join;
            j->left = std::move(left);
            j->right = tablePrimary();
            // Only CROSS JOIN goes without ON; USING is refused before ON is demanded.
            if (join != QLatin1String("CROSS JOIN")) {
                if (peek().isWord("USING"))
                    unsupported(QStringLiteral("JOIN ... USING"));
                expectWord("ON", QStringLiteral("ORA-00905: missing keyword"));
                j->on = expression();
            }
            // The chain grows to the left: "a JOIN b JOIN c" becomes ((a JOIN b) JOIN c).
            left = std::move(j);
        }
        return left;
    }

    TableRefPtr tablePrimary() {
        auto r = std::make_unique<TableRef>();
        // Only a subquery may stand in parentheses here; "(a JOIN b)" is refused.
        if (acceptSymbol("(")) {
            if (!peek().isWord("SELECT") && !peek().isSymbol("("))
                unsupported(QStringLiteral("junção entre parênteses no FROM"));
            Nest nest(*this);
            r->kind = TableRef::Subquery;
            r->query = query();
            expectSymbol(")");
        } else {
            if (!isName(peek()))
                fail(QStringLiteral("ORA-00903: invalid table name"));
            r->kind = TableRef::Table;
            do {
                r->quoted = peek().kind == Token::QuotedIdentifier;
                r->name << next().text;
            } while (acceptSymbol("."));
            if (peek().isSymbol("@"))
                unsupported(QStringLiteral("database link"));
        }
        // AS before a table alias is accepted and skipped.
        acceptWord("AS");
        if (isName(peek()))
            r->alias = next().text;
        return r;
    }

    // ---- DML ----

    TableRefPtr targetTable() {
        auto r = std::make_unique<TableRef>();
        if (!isName(peek()))
            fail(QStringLiteral("ORA-00903: invalid table name"));
        do {
            r->quoted = peek().kind == Token::QuotedIdentifier;
            r->name << next().text;
        } while (acceptSymbol("."));
        if (isName(peek()))
            r->alias = next().text;
        return r;
    }

    void insert(Statement& s) {
        next();
        s.kind = Statement::Insert;
        expectWord("INTO", QStringLiteral("ORA-00925: missing INTO keyword"));
        s.table = targetTable();
        // "(" followed by SELECT starts a query, not a column list, as in INSERT INTO t (SELECT
        // ...).
        if (peek().isSymbol("(") && !peek(1).isWord("SELECT")) {
            next();
            do {
                if (!isName(peek()))
                    fail(QStringLiteral("ORA-00904: invalid identifier"));
                s.columnsQuoted.push_back(peek().kind == Token::QuotedIdentifier);
                s.columns << next().text;
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
        if (acceptWord("VALUES")) {
            expectSymbol("(");
            do {
                s.values.push_back(expression());
            } while (acceptSymbol(","));
            expectSymbol(")");
        } else if (peek().isWord("SELECT") || peek().isSymbol("(")) {
            s.query = query();
        } else {
            fail(QStringLiteral("ORA-00926: missing VALUES keyword"));
        }
        if (peek().isWord("RETURNING"))
            unsupported(QStringLiteral("RETURNING"));
    }

    void update(Statement& s) {
        next();
        s.kind = Statement::Update;
        s.table = targetTable();
        expectWord("SET", QStringLiteral("ORA-00971: missing SET keyword"));
        do {
            if (peek().isSymbol("("))
                unsupported(QStringLiteral("UPDATE ... SET (colunas) = (subconsulta)"));
            Assignment a;
            if (!isName(peek()))
                fail(QStringLiteral("ORA-00904: invalid identifier"));
            // A qualified target ("t.col") names the updated table's column.
            do {
                a.quoted = peek().kind == Token::QuotedIdentifier;
                a.column = next().text;
            } while (acceptSymbol("."));
            expectSymbol("=");
            a.value = expression();
            s.set.push_back(std::move(a));
        } while (acceptSymbol(","));
        if (acceptWord("WHERE"))
            s.where = expression();
        if (peek().isWord("RETURNING"))
            unsupported(QStringLiteral("RETURNING"));
    }

    void remove(Statement& s) {
        next();
        s.kind = Statement::Delete;
        // FROM is optional in DELETE.
        acceptWord("FROM");
        s.table = targetTable();
        if (acceptWord("WHERE"))
            s.where = expression();
        if (peek().isWord("RETURNING"))
            unsupported(QStringLiteral("RETURNING"));
    }

    // ---- expressions ----

    ExprPtr make(Expr::Kind kind, int position) {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->position = position;
        return e;
    }

    ExprPtr binary(const QString& op, ExprPtr a, ExprPtr b) {
        auto e = make(Expr::Binary, a->position);
        e->text = op;
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }

    // Operands joined by operators of one precedence, left to right: one
    // node however long the chain.
    template <typename Operand, typename IsOperator>
    ExprPtr chain(Operand operand, IsOperator isOperator) {
        // The operand parser comes in as a member-function pointer. Without an operator after it,
        // the operand is returned alone, so no Chain node is made.
        ExprPtr first = (this->*operand)();
        if (!isOperator(peek()))
            return first;
        auto e = make(Expr::Chain, first->position);
        e->args.push_back(std::move(first));
        // "a - b + c" yields one Chain with args [a, b, c] and operators ["-", "+"], to be applied
        // left to right.
        while (isOperator(peek())) {
            if (++operators_ > maxOperators)
                tooComplex(QStringLiteral("mais de %1 operadores").arg(maxOperators));
            e->operators << next().text;
            e->args.push_back((this->*operand)());
        }
        return e;
    }

    ExprPtr expression() { return orExpr(); }

    // Terms joined by one operator, as a balanced tree: long OR lists
    // stay shallow.
    ExprPtr balanced(const QString& op, std::vector<ExprPtr>& terms, size_t from, size_t to) {
        if (to - from == 1)
            return std::move(terms[from]);
        const size_t middle = from + (to - from) / 2;
        ExprPtr left = balanced(op, terms, from, middle);
        return binary(op, std::move(left), balanced(op, terms, middle, to));
    }

    ExprPtr orExpr() {
        std::vector<ExprPtr> terms;
        terms.push_back(andExpr());
        while (acceptWord("OR"))
            terms.push_back(andExpr());
        return balanced(QStringLiteral("OR"), terms, 0, terms.size());
    }

    ExprPtr andExpr() {
        std::vector<ExprPtr> terms;
        terms.push_back(notExpr());
        while (acceptWord("AND"))
            terms.push_back(notExpr());
        return balanced(QStringLiteral("AND"), terms, 0, terms.size());
    }

    // Each NOT nests once more and counts one level, so "NOT NOT x" is two Unary nodes.
    ExprPtr notExpr() {
        if (peek().isWord("NOT")) {
            Nest nest(*this);
            auto e = make(Expr::Unary, next().position);
            e->text = QStringLiteral("NOT");
            e->args.push_back(notExpr());
            return e;
        }
        return comparison();
    }

    ExprPtr comparison() {
        // EXISTS takes only a parenthesised query; its Expr carries the query and no args.
        if (peek().isWord("EXISTS")) {
            auto e = make(Expr::Exists, next().position);
            expectSymbol("(");
            Nest nest(*this);
            e->query = query();
            expectSymbol(")");
            return e;
        }
        ExprPtr left = additive();
        static const char* const ops[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
        for (const char* op : ops) {
            if (peek().isSymbol(op)) {
                next();
                // Quantified comparisons are refused before the right side is read.
                if (peek().isWord("ANY") || peek().isWord("SOME") || peek().isWord("ALL"))
                    unsupported(peek().text.toUpper() + QStringLiteral(" (subconsulta)"));
                QString o = QLatin1String(op);
                // != and ^= are stored as <>.
                if (o == QLatin1String("!=") || o == QLatin1String("^="))
                    o = QStringLiteral("<>");
                // The right side is additive, so comparisons do not chain: in "a = b = c" the
                // second "=" is left for the caller, and the statement ends with ORA-00933.
                return binary(o, std::move(left), additive());
            }
        }
        bool negated = false;
        // NOT is consumed only in front of LIKE, IN or BETWEEN; otherwise it stays for the caller.
        if (peek().isWord("NOT") &&
            (peek(1).isWord("LIKE") || peek(1).isWord("IN") || peek(1).isWord("BETWEEN"))) {
            next();
            negated = true;
        }
        // args are the value, the pattern, and the escape when ESCAPE is given.
        if (acceptWord("LIKE")) {
            auto e = make(Expr::Like, left->position);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            if (acceptWord("ESCAPE"))
                e->args.push_back(additive());
            return e;
        }
        if (acceptWord("IN")) {
            auto e = make(Expr::In, left->position);
            e->negated = negated;
            e->args.push_back(std::move(left));
            expectSymbol("(");
            // IN with a subquery keeps it in query, with args holding only the tested value; a
            // list adds each element to args after it.
            if (peek().isWord("SELECT")) {
                Nest nest(*this);
                e->query = query();
            } else {
                do {
                    e->args.push_back(additive());
                } while (acceptSymbol(","));
            }
            expectSymbol(")");
            return e;
        }
        if (acceptWord("BETWEEN")) {
            auto e = make(Expr::Between, left->position);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            // The bounds are additive, so this AND is read as BETWEEN's own and never becomes a
            // logical AND.
            expectWord("AND", QStringLiteral("ORA-00905: missing keyword"));
            e->args.push_back(additive());
            return e;
        }
        if (negated)
            fail(QStringLiteral("ORA-00920: invalid relational operator"));
        if (acceptWord("IS")) {
            auto e = make(Expr::IsNull, left->position);
            // IS NOT NULL sets negated; args holds only the tested value.
            e->negated = acceptWord("NOT");
            expectWord("NULL", QStringLiteral("ORA-00908: missing NULL keyword"));
            e->args.push_back(std::move(left));
            return e;
        }
        return left;
    }

    ExprPtr additive() {
        // || has the same precedence as + and -, so "a || b + c" is one chain read left to right.
        return chain(&Parser::multiplicative, [](const Token& tk) {
            return tk.isSymbol("+") || tk.isSymbol("-") || tk.isSymbol("||");
        });
    }

    ExprPtr multiplicative() {
        return chain(&Parser::unary,
                     [](const Token& tk) { return tk.isSymbol("*") || tk.isSymbol("/"); });
    }

    // A unary plus is dropped; each sign counts one nesting level, so a long run of signs hits the
    // limit instead of the stack.
    ExprPtr unary() {
        if (peek().isSymbol("-") || peek().isSymbol("+")) {
            Nest nest(*this);
            const Token& tk = next();
            if (tk.text == QLatin1String("+"))
                return unary();
            auto e = make(Expr::Unary, tk.position);
            e->text = QStringLiteral("-");
            e->args.push_back(unary());
            return e;
        }
        if (peek().isWord("PRIOR"))
            unsupported(QStringLiteral("PRIOR"));
        return primary();
    }

    ExprPtr primary() {
        const Token& tk = peek();
        switch (tk.kind) {
        case Token::Number: {
            // Numbers keep their text as written.
            auto e = make(Expr::Number, tk.position);
            e->text = next().text;
            return e;
        }
        case Token::String: {
            auto e = make(Expr::String, tk.position);
            e->text = next().text;
            return e;
        }
        case Token::Parameter: {
            auto e = make(Expr::Parameter, tk.position);
            e->text = next().text;
            return e;
        }
        case Token::Symbol:
            if (tk.isSymbol("("))
                return parenthesised();
            fail(QStringLiteral("ORA-00936: missing expression"));
        case Token::End:
            fail(QStringLiteral("ORA-00936: missing expression"));
        case Token::Identifier:
            if (tk.isWord("NULL")) {
                return make(Expr::Null, next().position);
            }
            if (tk.isWord("CASE"))
                return caseExpr();
            // DATE is a literal only when a string follows; otherwise it is read as a name.
            if (tk.isWord("DATE") && peek(1).kind == Token::String)
                return dateLiteral();
            if ((tk.isWord("TIMESTAMP") || tk.isWord("INTERVAL")) && peek(1).kind == Token::String)
                unsupported(tk.text.toUpper());
            // A reserved word where an operand belongs, such as "WHERE AND", is a missing
            // expression.
            if (isReserved(tk))
                fail(QStringLiteral("ORA-00936: missing expression"));
            return nameExpr();
        case Token::QuotedIdentifier:
            return nameExpr();
        }
        fail(QStringLiteral("ORA-00936: missing expression"));
    }

    ExprPtr parenthesised() {
        Nest nest(*this);
        // Consumes the "(" and keeps its position for the node.
        const int position = next().position;
        if (peek().isWord("SELECT")) {
            auto e = make(Expr::Subquery, position);
            e->query = query();
            expectSymbol(")");
            return e;
        }
        if (peek().isSymbol("(") && startsQuery() && !notQueries_.contains(i_)) {
            // "((select ...) union ...)" is a query, "((select ...) - 1)" an
            // expression: try the query first. A place where no query
            // begins is not tried again (nested tries would take time
            // exponential in their depth); a statement too complex is so
            // either way.
            const size_t start = i_;
            // For "((select 1 from dual) - 1)", query() reads the inner subquery as a term and
            // stops at "-"; no ")" follows, so the parser rewinds to start, marks the place and
            // reads an expression. Nest guards that unwound have already restored nesting_.
            try {
                auto e = make(Expr::Subquery, position);
                e->query = query();
                if (acceptSymbol(")"))
                    return e;
            } catch (const UnsupportedSqlError&) {
                // UnsupportedSqlError passes through unchanged; only DatabaseError from the
                // attempt is swallowed.
                throw;
            } catch (const DatabaseError&) {
            }
            notQueries_.insert(start);
            i_ = start;
        }
        ExprPtr e = expression();
        if (peek().isSymbol(","))
            unsupported(QStringLiteral("lista de expressões entre parênteses"));
        expectSymbol(")");
        return e;
    }

    // After '(' at peek(): does a chain of '(' end in SELECT?
    bool startsQuery() const {
        // For "((SELECT", counts both parentheses before finding SELECT; "((a" gives false.
        size_t k = 0;
        while (peek(k).isSymbol("("))
            ++k;
        return peek(k).isWord("SELECT");
    }

    ExprPtr dateLiteral() {
        const int position = next().position;
        const Token& lit = next();
        DateTime d;
        // The text must parse as an ISO date and be exactly ten characters long; the node then
        // holds the date in formatIso's form.
        if (!parseIsoDate(lit.text, d) || lit.text.size() != 10)
            throw DatabaseError(QStringLiteral("ORA-01861: literal does not match format string"));
        auto e = make(Expr::DateLiteral, position);
        e->text = formatIso(d);
        return e;
    }

    ExprPtr caseExpr() {
        Nest nest(*this);
        auto e = make(Expr::Case, next().position);
        // With no operand, each WHEN is a condition. args alternates WHEN value and THEN result,
        // so pair k sits at 2k and 2k + 1.
        if (!peek().isWord("WHEN"))
            e->operand = expression();
        while (acceptWord("WHEN")) {
            e->args.push_back(expression());
            expectWord("THEN", QStringLiteral("ORA-00905: missing keyword"));
            e->args.push_back(expression());
        }
        // A CASE with no WHEN is refused.
        if (e->args.empty())
            fail(QStringLiteral("ORA-00905: missing keyword"));
        if (acceptWord("ELSE"))
            e->elseExpr = expression();
        expectWord("END", QStringLiteral("ORA-00905: missing keyword"));
        return e;
    }

    // A column, t.column, schema.t.column, t.*, a function or a
    // package.function call; a column may carry the outer-join mark.
    ExprPtr nameExpr() {
        const int position = peek().position;
        QStringList parts;
        bool quoted = false;
        for (;;) {
            // quoted follows the last part, the one that becomes the column or function name.
            quoted = peek().kind == Token::QuotedIdentifier;
            parts << next().text;
            if (!peek().isSymbol("."))
                break;
            next();
            if (peek().isSymbol("*")) {
                next();
                auto e = make(Expr::Star, position);
                e->qualifiers = parts;
                return e;
            }
            // After a dot any identifier is accepted, reserved words included; only non-name
            // tokens such as numbers fail.
            if (!isName(peek()) && peek().kind != Token::Identifier)
                fail(QStringLiteral("ORA-00904: invalid identifier"));
        }
        const QString last = parts.last().toUpper();
        // A qualified NEXTVAL or CURRVAL is refused unless quoted.
        if (!quoted && parts.size() > 1 && (last == u"NEXTVAL" || last == u"CURRVAL"))
            unsupported(QStringLiteral("sequência (%1)").arg(parts.join(u'.')));
        // The three tokens "(", "+", ")" are checked before the call case, so "col(+)" is never
        // read as a function call.
        if (peek().isSymbol("(") && peek(1).isSymbol("+") && peek(2).isSymbol(")")) {
            next();
            next();
            next();
            auto e = make(Expr::Column, position);
            e->text = parts.takeLast();
            e->qualifiers = parts;
            e->quoted = quoted;
            e->outerJoin = true;
            return e;
        }
        if (peek().isSymbol("("))
            return functionCall(parts, position);
        if (!quoted && parts.size() == 1 && pseudoColumns().contains(last))
            unsupported(last);
        auto e = make(Expr::Column, position);
        e->text = parts.takeLast();
        e->qualifiers = parts;
        e->quoted = quoted;
        return e;
    }

    ExprPtr functionCall(QStringList parts, int position) {
        Nest nest(*this);
        auto e = make(Expr::Function, position);
        e->text = parts.takeLast();
        e->qualifiers = parts;
        next(); // (
        // "(*)" sets star with no args; otherwise a DISTINCT, UNIQUE or ALL is taken before the
        // arguments.
        if (peek().isSymbol("*") && peek(1).isSymbol(")")) {
            next();
            e->star = true;
        } else if (!peek().isSymbol(")")) {
            if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
                e->distinct = true;
            else
                acceptWord("ALL");
            do {
                e->args.push_back(expression());
                // TRIM(LEADING ...), CAST(x AS ...), EXTRACT(YEAR FROM ...) and the like.
                if (!peek().isSymbol(",") && !peek().isSymbol(")") && peek().kind != Token::End)
                    unsupported(QStringLiteral("%1(... %2 ...)")
                                    .arg(e->text.toUpper(), peek().text.toUpper()));
            } while (acceptSymbol(","));
        }
        expectSymbol(")");
        // Analytic and ordered-set forms after the call are refused.
        if (peek().isWord("OVER") || peek().isWord("KEEP") || peek().isWord("WITHIN"))
            unsupported(QStringLiteral("função analítica (%1 %2)")
                            .arg(e->text.toUpper(), peek().text.toUpper()));
        return e;
    }
};

} // namespace

// A fresh Parser for each call, so no cursor, limit counts or failed-query places carry over
// between statements.
ast::Statement parseStatement(const std::vector<Token>& tokens) {
    Parser p(tokens);
    return p.statement();
}

} // namespace kovrel::db::oracle
