/*
 * Wraps the case-sensitive text comparisons of a pseudo-text filter in UPPER( ), editing the text
 * in place. CompilaUpper finds each quote that opens a value, asks TabelaCampoAntes for the column
 * before it, checks that column's type, and then resumes just past the value.
 */
#include "query/model/compilaupper.h"

#include "query/model/caracteres.h"

#include <algorithm>
#include <vector>

namespace {

bool parteDaTabela(QChar c) {
    return EhLetra(c) || EhDigito(c) || c == u'_' || c == u'É' || c == u'Ã';
}

bool parteDoCampo(QChar c) {
    return EhLetra(c) || EhDigito(c) || c == u'_';
}

} // namespace

TTabelaCampo TabelaCampoAntes(const QString& t, int aspa) {
    TTabelaCampo r;
    int ponto = -1;
    bool entreAspas = false;
    // Quotes are toggled as they are met, so a "." inside an earlier quoted value is never taken,
    // and the last "." that qualifies wins.
    for (int d = 0; d < aspa; ++d) {
        if (t[d] == u'"')
            entreAspas = !entreAspas;
        else if (!entreAspas && t[d] == u'.' && d >= 1 && EhLetra(t[d - 1]) && EhLetra(t[d + 1]))
            ponto = d;
    }
    if (ponto < 0)
        return r;
    int a = ponto;
    while (a > 0 && parteDaTabela(t[a - 1]))
        --a;
    int b = ponto + 1;
    while (b < t.size() && parteDoCampo(t[b]))
        ++b;
    r.inicio = a;
    r.fim = b;
    r.tabela = t.mid(a, ponto - a);
    r.campo = t.mid(ponto + 1, b - ponto - 1);
    return r;
}

void CompilaUpper(QString& Texto, const TBuscaTipoCampo& TipoDoCampo) {
    int i = 0;
    while (i < Texto.size() - 1) {
        const QChar seguinte = Texto[i + 1];
        const bool formaA = EhLetra(seguinte) || EhDigito(seguinte);
        // Only a quote followed by a letter, digit or "." opens a value here; any other quote is
        // stepped over.
        if (Texto[i] != u'"' || (!formaA && seguinte != u'.')) {
            ++i;
            continue;
        }
        const int fecha = FimDoValor(Texto, i);
        const int depois = fecha < 0 ? static_cast<int>(Texto.size()) : fecha + 1;
        const TTabelaCampo tc = TabelaCampoAntes(Texto, i);
        if (tc.inicio < 0) {
            i = depois; // nothing to compare it with here: left alone
            continue;
        }
        // Only the "..." form skips the type check, so a CONTÉM value is wrapped whatever the
        // column's type.
        if (formaA) {
            const QString tipo = TipoDoCampo(tc.tabela, tc.campo);
            if (tipo == u"data" || EhTipoNumerico(tipo)) {
                i = depois;
                continue;
            }
        }
        // Right to left, so each position still holds when it is used.
        std::vector<std::pair<int, QString>> insercoes{
            {depois, QStringLiteral(")")},
            {std::max(i - 1, 0), QStringLiteral(" UPPER(")},
            {tc.fim, QStringLiteral(")")},
            {tc.inicio, QStringLiteral(" UPPER(")},
        };
        // The inserts are sorted by descending position, and ties keep the list order. With NOME.X
        // =  "Ana" they land at 15, 9, 6 and 0, giving " UPPER(NOME.X) =  UPPER( "Ana")".
        std::stable_sort(insercoes.begin(), insercoes.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        int acrescimo = 0;
        for (const auto& [posicao, texto] : insercoes) {
            Texto.insert(posicao, texto);
            acrescimo += static_cast<int>(texto.size());
        }
        // All four inserts sit at or before depois, so it shifts by their total length: 16 in that
        // example, from 15 to 31.
        i = depois + acrescimo; // after the ")" that closes the value
    }
}
