#include "query/result/reagrupamento.h"

#include "db/oracle/parser.h"
#include "db/oracle/tokenizer.h"

#include <QStringList>

namespace kovrel::cube {

namespace {

using db::oracle::Token;

struct Trecho {
    size_t inicio = 0, fim = 0; // tokens [inicio, fim)
};

} // namespace

QString reagrupada(const QString& sql, const std::vector<int>& chaves,
                   const std::vector<int>& resumos) {
    const std::vector<Token> t = db::oracle::tokenize(sql);
    const db::oracle::ast::Statement comando = db::oracle::parseStatement(t);
    if (!comando.query || comando.query->terms.size() != 1 || !comando.query->terms[0].core)
        return {};
    const auto& nucleo = *comando.query->terms[0].core;
    if (nucleo.groupBy.empty() || nucleo.having || nucleo.distinct)
        return {};
    // The select items, the FROM and WHERE text, by the tokens at depth 0.
    std::vector<Trecho> itens;
    size_t de = 0, grupo = 0;
    int nivel = 0;
    Trecho atual{1, 1};
    for (size_t k = 1; k < t.size() && t[k].kind != Token::End; ++k) {
        if (t[k].isSymbol("("))
            ++nivel;
        else if (t[k].isSymbol(")"))
            --nivel;
        if (nivel != 0)
            continue;
        if (de == 0 && (t[k].isSymbol(",") || t[k].isWord("FROM"))) {
            atual.fim = k;
            itens.push_back(atual);
            atual = {k + 1, k + 1};
            if (t[k].isWord("FROM"))
                de = k;
        } else if (de != 0 && t[k].isWord("GROUP")) {
            grupo = k;
            break;
        }
    }
    if (de == 0 || grupo == 0 || itens.size() != nucleo.items.size())
        return {};
    auto texto = [&](size_t inicio, size_t fim) {
        return sql.mid(t[inicio].position, t[fim].position - t[inicio].position).trimmed();
    };
    QStringList lista, grupos;
    for (const int c : chaves) {
        const Trecho& i = itens.at(size_t(c));
        lista << texto(i.inicio, i.fim);
        size_t fim = i.fim;
        // The key without its alias.
        if (!nucleo.items[size_t(c)].alias.isEmpty()) {
            --fim;
            if (fim > i.inicio && t[fim - 1].isWord("AS"))
                --fim;
        }
        grupos << texto(i.inicio, fim);
    }
    for (const int r : resumos)
        lista << texto(itens.at(size_t(r)).inicio, itens.at(size_t(r)).fim);
    QString novo = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QLatin1Char(' ') +
                   texto(de, grupo);
    if (!grupos.isEmpty())
        novo += QStringLiteral(" GROUP BY ") + grupos.join(QStringLiteral(", "));
    return novo;
}

} // namespace kovrel::cube
