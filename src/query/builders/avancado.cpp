/*
 * Turns combo indexes into the SQL pieces the builders insert, decides whether a typed value is a
 * number, and checks a function before it is inserted.
 */
#include "query/builders/avancado.h"

#include "query/model/clausula.h"
#include "query/model/tipos.h"

QStringList TextosOperadorAvancado() {
    return {QStringLiteral("adição            (+)"), QStringLiteral("subtração       (-)"),
            QStringLiteral("multiplicação  (*)"), QStringLiteral("divisão           (/)"),
            QStringLiteral("concatenar    (||)")};
}

QStringList TextosFuncaoAvancado() {
    return {QStringLiteral("média    (AVG)"), QStringLiteral("mínimo  (MIN)"),
            QStringLiteral("máximo  (MAX)"), QStringLiteral("soma     (SUM)"),
            QStringLiteral("contar   (COUNT)")};
}

QStringList TextosClausulaAvancado() {
    return {QStringLiteral("IGUAL A                   ="), QStringLiteral("DIFERENTE DE      <>"),
            QStringLiteral("MAIOR QUE             >"),     QStringLiteral("MENOR QUE           <"),
            QStringLiteral("MAIOR OU IGUAL   >="),         QStringLiteral("MENOR OU IGUAL <=")};
}

QString TextoOperador(int Operador) {
    static const char* const operadores[] = {" + ", " - ", " * ", " / ", " || "};
    // Each array has five entries; the range check keeps index -1 of an empty combo, or any index
    // past 4, off the array.
    if (Operador < 0 || Operador > 4)
        return {};
    return QLatin1String(operadores[Operador]);
}

QString TextoFuncao(int Funcao) {
    static const char* const funcoes[] = {"AVG", "MIN", "MAX", "SUM", "COUNT"};
    if (Funcao < 0 || Funcao > 4)
        return {};
    return QLatin1String(funcoes[Funcao]);
}

bool FuncaoNumerica(int Funcao) {
    return Funcao == 0 || Funcao == 3;
}

bool ValorContaComoNumero(const QString& Valor) {
    const qsizetype n = Valor.size();
    // Only a number's characters: the scan alone would pass "R$15" or
    // "a1b23" bare, and the text would become a name in the statement.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Valor[i];
        const bool sinal = i == 0 && (c == u'-' || c == u'+');
        if (!EhDigito(c) && c != u'.' && c != u',' && !sinal)
            return false;
    }
    // Second pass, for example on "1.55": each digit that is not last sets true, the dot between
    // two digits keeps it true, and the last 5 follows a digit, so the result is true. In "1.5"
    // the last 5 follows the dot, so false; "15." ends on a separator while true, so true.
    bool numero = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Valor[i];
        const bool ultimo = i == n - 1;
        if (EhDigito(c)) {
            numero = !(ultimo && (i == 0 || !EhDigito(Valor[i - 1])));
        } else if (numero) {
            if (c == u'.' || c == u',')
                numero = ultimo || (i > 0 && EhDigito(Valor[i - 1]) && EhDigito(Valor[i + 1]));
            else
                numero = false;
        }
    }
    // Empty input skips both loops and gives false.
    return numero;
}

QString TextoValor(const QString& Valor, bool Numero) {
    if (!Numero)
        return EntreAspas(Valor);
    return NumeroSql(Valor);
}

TRecusaFuncao VerificaFuncao(int Funcao, const QString& Campo, const QString& Tipo,
                             qsizetype QtdAgrupado, qsizetype QtdCampo) {
    // The order matters: an empty column is refused before its type is read, and the caller leaves
    // the type empty in that case.
    if (Campo.isEmpty())
        return TRecusaFuncao::SemCampo;
    if (FuncaoNumerica(Funcao) && !EhTipoNumerico(Tipo))
        return TRecusaFuncao::TipoCampo;
    if (QtdAgrupado < QtdCampo)
        return TRecusaFuncao::Agrupamento;
    return TRecusaFuncao::Nenhuma;
}

QString TextoFuncaoCampo(int Funcao, const QString& Tabela, const QString& Campo) {
    // For example, index 3 with table T and column C gives SUM(T.C).
    return TextoFuncao(Funcao) + u'(' + Tabela + u'.' + Campo + u')';
}
