/*
 * Builds a regrouped SQL text from a grouped SELECT by cutting the original text at token
 * positions, so every item keeps its original spelling. The parse is used only to check the shape
 * (one plain SELECT with GROUP BY, not DISTINCT) and to supply the aliases, the HAVING and the top
 * of the WHERE. A scan of the depth-0 tokens finds where the clauses begin, and partes splits the
 * select list and the GROUP BY list at top-level commas. Any mismatch with the parse gives an
 * empty result. A HAVING is replaced by an EXISTS over the original grouped query, so only rows of
 * the groups it keeps are counted.
 */
#include "query/result/reagrupamento.h"

#include "db/oracle/parser.h"
#include "db/oracle/tokenizer.h"

#include <QStringList>

namespace kovrel::cube {

namespace {

using db::oracle::Token;

struct Trecho {
    // A half-open token range: fim is the first token after the piece.
    size_t inicio = 0, fim = 0; // tokens [inicio, fim)
};

// The tokens [inicio, fim) split at the commas at depth 0.
std::vector<Trecho> partes(const std::vector<Token>& t, size_t inicio, size_t fim) {
    std::vector<Trecho> r;
    Trecho atual{inicio, inicio};
    int nivel = 0;
    for (size_t k = inicio; k < fim; ++k) {
        // Depth is tracked so that commas inside calls or subqueries do not split; for example,
        // "A, F(B, C)" gives two pieces.
        if (t[k].isSymbol("("))
            ++nivel;
        else if (t[k].isSymbol(")"))
            --nivel;
        else if (nivel == 0 && t[k].isSymbol(",")) {
            atual.fim = k;
            r.push_back(atual);
            atual = {k + 1, k + 1};
        }
    }
    // The last piece always runs to fim, so an empty range still yields one empty piece.
    atual.fim = fim;
    r.push_back(atual);
    return r;
}

} // namespace

QString reagrupada(const QString& sql, const std::vector<int>& chaves,
                   const std::vector<int>& resumos) {
    const std::vector<Token> t = db::oracle::tokenize(sql);
    const db::oracle::ast::Statement comando = db::oracle::parseStatement(t);
    if (!comando.query || comando.query->terms.size() != 1 || !comando.query->terms[0].core)
        return {};
    const auto& nucleo = *comando.query->terms[0].core;
    if (nucleo.groupBy.empty() || nucleo.distinct)
        return {};
    // Where FROM, WHERE, GROUP BY, HAVING and ORDER BY begin, by the
    // tokens at depth 0.
    size_t de = 0, onde = 0, agrupa = 0, tendo = 0, ordem = 0, fim = 0;
    int nivel = 0;
    // Scanning starts at 1 to skip the SELECT token; without an End token, fim stays 0 and the
    // result is empty.
    for (size_t k = 1; k < t.size(); ++k) {
        if (t[k].kind == Token::End) {
            fim = k;
            break;
        }
        if (t[k].isSymbol("("))
            ++nivel;
        else if (t[k].isSymbol(")"))
            --nivel;
        if (nivel != 0)
            continue;
        // WHERE and GROUP count only after FROM and before GROUP, and only at depth 0, so keywords
        // inside subqueries are ignored; a later depth-0 ORDER overwrites an earlier one.
        if (de == 0 && t[k].isWord("FROM"))
            de = k;
        else if (de != 0 && agrupa == 0 && t[k].isWord("WHERE"))
            onde = k;
        else if (de != 0 && agrupa == 0 && t[k].isWord("GROUP"))
            agrupa = k;
        else if (agrupa != 0 && tendo == 0 && t[k].isWord("HAVING"))
            tendo = k;
        else if (agrupa != 0 && t[k].isWord("ORDER"))
            ordem = k;
    }
    if (de == 0 || agrupa == 0 || fim == 0)
        return {};
    const size_t fimDoGrupo = ordem != 0 ? ordem : fim;
    const std::vector<Trecho> itens = partes(t, 1, de);
    // agrupa + 2 skips the GROUP and BY tokens.
    const std::vector<Trecho> grupo = partes(t, agrupa + 2, tendo != 0 ? tendo : fimDoGrupo);
    // If the comma split disagrees with the parser's item counts, the text cannot be cut reliably,
    // so nothing is returned.
    if (itens.size() != nucleo.items.size() || grupo.size() != nucleo.groupBy.size())
        return {};
    auto texto = [&](size_t inicio, size_t ate) {
        // Cuts from the start of token inicio up to the start of token ate, which may be the End
        // token.
        return sql.mid(t[inicio].position, t[ate].position - t[inicio].position).trimmed();
    };
    QStringList lista, grupos;
    for (const int c : chaves) {
        // at() throws std::out_of_range for an index outside the select list.
        const Trecho& i = itens.at(size_t(c));
        lista << texto(i.inicio, i.fim);
        size_t ate = i.fim;
        // The key without its alias.
        if (!nucleo.items[size_t(c)].alias.isEmpty()) {
            // The alias is dropped as the last token, then an AS before it: "A.COD AS CODIGO" and
            // "A.COD CODIGO" both group by "A.COD".
            --ate;
            if (ate > i.inicio && t[ate - 1].isWord("AS"))
                --ate;
        }
        grupos << texto(i.inicio, ate);
    }
    for (const int r : resumos)
        lista << texto(itens.at(size_t(r)).inicio, itens.at(size_t(r)).fim);
    QString novo = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QLatin1Char(' ');
    if (!nucleo.having) {
        // Without a HAVING, the text from FROM up to GROUP, including any WHERE, is kept verbatim.
        novo += texto(de, agrupa);
    } else {
        // Only the rows of the groups the HAVING keeps: those whose group
        // values are a kept group's (DECODE, so that NULL matches NULL).
        QStringList colunas, iguais;
        for (size_t g = 0; g < grupo.size(); ++g) {
            const QString valor = texto(grupo[g].inicio, grupo[g].fim);
            // Example: with two groups, the inner query selects them as CHAVE_CUBO1 and
            // CHAVE_CUBO2, and each row must match both through DECODE.
            const QString chave = QStringLiteral("CHAVE_CUBO%1").arg(g + 1);
            colunas << valor + QStringLiteral(" AS ") + chave;
            iguais << QStringLiteral("DECODE(GRUPOS_CUBO.%1, %2, 1, 0) = 1").arg(chave, valor);
        }
        const QString mantidos =
            QStringLiteral("EXISTS (SELECT 1 FROM (SELECT %1 %2) GRUPOS_CUBO WHERE %3)")
                .arg(colunas.join(QStringLiteral(", ")), texto(de, fimDoGrupo),
                     iguais.join(QStringLiteral(" AND ")));
        QString condicao;
        if (onde != 0) {
            condicao = texto(onde + 1, agrupa);
            // AND binds closer than an OR at the top of the condition.
            if (nucleo.where->kind == db::oracle::ast::Expr::Binary && nucleo.where->text == u"OR")
                condicao = u'(' + condicao + u')';
            condicao += QStringLiteral(" AND ");
        }
        novo +=
            texto(de, onde != 0 ? onde : agrupa) + QStringLiteral(" WHERE ") + condicao + mantidos;
    }
    // With no keys, the statement has no GROUP BY and yields a single row; the original ORDER BY
    // is never carried over.
    if (!grupos.isEmpty())
        novo += QStringLiteral(" GROUP BY ") + grupos.join(QStringLiteral(", "));
    return novo;
}

} // namespace kovrel::cube
