/*
 * Turns the filter page's inputs into the pseudo-text of one condition. Text values are quoted
 * with inner quotes doubled, and dates go through the short date format. Any value compared with a
 * column whose type is neither "string" nor "data" must pass NumeroSql, which gives a plain SQL
 * number or throws Erro.
 */
#include "query/model/clausula.h"

#include "query/model/caracteres.h"
#include "query/model/dicionario.h"
#include "services/uErro.h"
#include "text/format.h"

namespace {

// "1.234.567": the first group of one to three digits, not led by a zero,
// the others of three.
bool milharesComPonto(const QString& inteiro) {
    // Example: "1.234" passes. "0.500" fails on its leading zero, and "12." fails because its
    // empty second group is not three digits.
    const QStringList grupos = inteiro.split(u'.');
    if (grupos.first().size() > 3 || !ValorNumeroInteiro(grupos.first()) ||
        grupos.first().startsWith(u'0'))
        return false;
    for (qsizetype k = 1; k < grupos.size(); ++k)
        if (grupos[k].size() != 3 || !ValorNumeroInteiro(grupos[k]))
            return false;
    return true;
}

} // namespace

QString EntreAspas(const QString& Valor) {
    QString v = Valor;
    v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + v + u'"';
}

QString NumeroSql(QString Valor) {
    // The untouched text, blanks included, goes into every error message.
    const QString digitado = Valor;
    Valor = Valor.trimmed();
    QString sinal;
    // A leading "-" is kept and a leading "+" is dropped: "+3" gives "3", and "-2,5" gives "-2.5".
    if (Valor.startsWith(u'-') || Valor.startsWith(u'+')) {
        if (Valor[0] == u'-')
            sinal = QStringLiteral("-");
        Valor.remove(0, 1);
    }
    for (QChar c : std::as_const(Valor))
        if (!EhDigito(c) && c != u',' && c != u'.')
            throw Erro(QStringLiteral("\"%1\" não é um número válido.").arg(digitado));
    const qsizetype virgulas = Valor.count(u',');
    const qsizetype pontos = Valor.count(u'.');
    // "12." is a number too; a separator anywhere else must stand between digits.
    const bool fimValido = !Valor.isEmpty() && (EhDigito(Valor.back()) || virgulas + pontos == 1);
    if (Valor.isEmpty() || !EhDigito(Valor.front()) || !fimValido)
        throw Erro(QStringLiteral("\"%1\" não é um número válido.").arg(digitado));
    // A lone point before three digits groups thousands ("10.000"), as a
    // pt-BR user means it; any other lone separator is the decimal one.
    if (virgulas == 0 && pontos == 1 && milharesComPonto(Valor))
        return sinal + Valor.remove(u'.');
    // A comma becomes the decimal point ("2,5" -> "2.5"), and a number with no separator is
    // returned as it is.
    if (virgulas + pontos <= 1) {
        Valor.replace(u',', u'.');
        return sinal + Valor;
    }
    // Example: in "1.234,5" the one comma is at 5, the last point at 1 comes before it, and
    // "1.234" groups thousands, so the result is "1234.5". In "1,234.56" a point follows the
    // comma, so it reaches the throw.
    const qsizetype virgula = Valor.indexOf(u',');
    if (virgulas == 1 && Valor.lastIndexOf(u'.') < virgula && EhDigito(Valor.back()) &&
        milharesComPonto(Valor.left(virgula))) {
        Valor.remove(u'.');
        Valor.replace(u',', u'.');
        return sinal + Valor;
    }
    throw Erro(
        QStringLiteral("O número \"%1\" tem separadores ambíguos. Use a vírgula para os decimais "
                       "e o ponto só para os milhares, como em 1.234,56.")
            .arg(digitado));
}

QString TextoClausula(int Clausula) {
    static const char* const operadores[] = {"=", "<>", ">", "<", ">=", "<="};
    // The index is checked before the array is read, so -1 or 6 gives an empty text.
    if (Clausula < 0 || Clausula > 5)
        return {};
    return QLatin1String(operadores[Clausula]);
}

QString ClausulaCampo(int Clausula, const TFiltroCampo& Filtro,
                      const TBuscaTipoCampo& TipoDoCampo) {
    // The dictionary is asked with the column uppercased, while the written text keeps the case as
    // typed.
    const QString tipo = TipoDoCampo(Filtro.Tabela, Filtro.Campo.toUpper());
    const QString coluna = Filtro.Tabela + u'.' + Filtro.Campo;
    auto data = [](const QDate& d) { return kovrel::text::dateToStr(d); };

    if (Clausula >= 0 && Clausula <= 5) {
        const QString op = u' ' + TextoClausula(Clausula);
        // Example: clause 0 with string value ab gives " =  "ab" ", with two blanks before the
        // quote; dates and numbers get one.
        if (tipo == u"string")
            return op + QStringLiteral("  ") + EntreAspas(Filtro.Valor) + u' ';
        if (tipo == u"data")
            return op + u' ' + EntreAspas(data(Filtro.Data)) + u' ';
        return op + u' ' + NumeroSql(Filtro.Valor) + u' ';
    }
    // With string bounds a and b on T.C this gives " ( T.C >= "a" E T.C <= "b") "; other types
    // have no blank after "(".
    if (Clausula == 6) {
        QString inferior, superior, abre = QStringLiteral(" (");
        if (tipo == u"string") {
            inferior = EntreAspas(Filtro.ValorInferior);
            superior = EntreAspas(Filtro.ValorSuperior);
            abre += u' ';
        } else if (tipo == u"data") {
            inferior = EntreAspas(data(Filtro.DataInferior));
            superior = EntreAspas(data(Filtro.DataSuperior));
        } else {
            inferior = NumeroSql(Filtro.ValorInferior);
            superior = NumeroSql(Filtro.ValorSuperior);
        }
        return abre + coluna + QStringLiteral(" >= ") + inferior + QStringLiteral(" E ") + coluna +
               QStringLiteral(" <= ") + superior + QStringLiteral(") ");
    }
    // Clauses 7 to 9 mark the open side of the value with "..." inside the quotes, and only clause
    // 8 ends without a blank; clauses below 0 or above 9 give empty text.
    const QString contem = QStringLiteral(" CONTÉM ");
    const QString reticencias = QStringLiteral("...");
    switch (Clausula) {
    case 7: // INICIADA POR
        return contem + EntreAspas(Filtro.Valor + reticencias) + u' ';
    case 8: // CONTÉM
        return contem + EntreAspas(reticencias + Filtro.Valor + reticencias);
    case 9: // TERMINADA POR
        return contem + EntreAspas(reticencias + Filtro.Valor) + u' ';
    default:
        return {};
    }
}

// Uses the data dictionary's TipoCampo as the type lookup.
QString ClausulaCampo(int Clausula, const TFiltroCampo& Filtro) {
    return ClausulaCampo(Clausula, Filtro, [](const QString& Tabela, const QString& Campo) {
        return TipoCampo(Tabela, Campo);
    });
}
