/*
 * Builds the pseudo-text of one filter condition from the page's values and the column type given
 * by a lookup. The output is the text that CompilaUpper and CompilaTexto later read.
 */
#include "query/clausula.h"

#include "query/dicionario.h"
#include "text/format.h"

namespace {

QString entreAspas(const QString& texto) {
    return u'"' + texto + u'"';
}

} // namespace

// Valor is taken by value, so these edits touch only the local copy.
QString NumeroSql(QString Valor) {
    if (Valor.contains(u',')) {
        Valor.remove(u'.');
        Valor.replace(u',', u'.');
    }
    return Valor;
}

QString TextoClausula(int Clausula) {
    static const char* const operadores[] = {"=", "<>", ">", "<", ">=", "<="};
    // The range check guards the array index, so 6 and above give an empty string rather than
    // reading past the table.
    if (Clausula < 0 || Clausula > 5)
        return {};
    return QLatin1String(operadores[Clausula]);
}

QString ClausulaCampo(int Clausula, const TFiltroCampo& Filtro,
                      const TBuscaTipoCampo& TipoDoCampo) {
    // The column name is upper-cased for the type lookup, and the table name is passed as given.
    const QString tipo = TipoDoCampo(Filtro.Tabela, Filtro.Campo.toUpper());
    const QString coluna = Filtro.Tabela + u'.' + Filtro.Campo;
    const bool numerico = EhTipoNumerico(tipo);
    auto data = [](const QDate& d) { return kovrel::text::dateToStr(d); };

    if (Clausula >= 0 && Clausula <= 5) {
        const QString op = u' ' + TextoClausula(Clausula);
        // Strings get two blanks before the quote, for example ' =  "Ana" ', which is the spacing
        // CompilaUpper expects.
        if (tipo == u"string")
            return op + QStringLiteral("  ") + entreAspas(Filtro.Valor) + u' ';
        if (tipo == u"data")
            return op + u' ' + entreAspas(data(Filtro.Data)) + u' ';
        // Types other than string and date that are not numeric pass the typed value unchanged.
        return op + u' ' + (numerico ? NumeroSql(Filtro.Valor) : Filtro.Valor) + u' ';
    }
    if (Clausula == 6) {
        // For example, a numeric column with "1,5" and "2" gives " (T.C >= 1.5 E T.C <= 2) ". For
        // strings an extra blank follows the "(".
        QString inferior, superior, abre = QStringLiteral(" (");
        if (tipo == u"string") {
            inferior = entreAspas(Filtro.ValorInferior);
            superior = entreAspas(Filtro.ValorSuperior);
            abre += u' ';
        } else if (tipo == u"data") {
            inferior = entreAspas(data(Filtro.DataInferior));
            superior = entreAspas(data(Filtro.DataSuperior));
        } else {
            inferior = numerico ? NumeroSql(Filtro.ValorInferior) : Filtro.ValorInferior;
            superior = numerico ? NumeroSql(Filtro.ValorSuperior) : Filtro.ValorSuperior;
        }
        return abre + coluna + QStringLiteral(" >= ") + inferior + QStringLiteral(" E ") + coluna +
               QStringLiteral(" <= ") + superior + QStringLiteral(") ");
    }
    // Clauses 7 to 9 all become CONTÉM. The "..." marks the side that is left open: "Ana..." for
    // begins with, "...Ana" for ends with, and both for contains.
    const QString contem = QStringLiteral(" CONTÉM ");
    const QString reticencias = QStringLiteral("...");
    switch (Clausula) {
    case 7: // INICIADA POR
        return contem + entreAspas(Filtro.Valor + reticencias) + u' ';
    case 8: // CONTÉM
        return contem + entreAspas(reticencias + Filtro.Valor + reticencias);
    case 9: // TERMINADA POR
        return contem + entreAspas(reticencias + Filtro.Valor) + u' ';
    // Any clause outside 0 to 9 gives empty text.
    default:
        return {};
    }
}

QString ClausulaCampo(int Clausula, const TFiltroCampo& Filtro) {
    // The lambda adapts TipoCampo to the TBuscaTipoCampo shape.
    return ClausulaCampo(Clausula, Filtro, [](const QString& Tabela, const QString& Campo) {
        return TipoCampo(Tabela, Campo);
    });
}
