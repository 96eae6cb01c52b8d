/*
 * Builds the SQL text for the reconciliation screen: the order clause of the pending list, the
 * entries and exits statements without any order, and the order clause for a clicked column title.
 * A title order is appended straight after a base statement, so each base statement ends in a
 * space and each order clause brings its own words.
 */
#include "stock/reconciliation/sqlconciliacao.h"

#include "datamodules/dmEstoqueSQL.h"

#include <QStringList>

namespace {

// Has no leading space because MontaSQLEntradas and MontaSQLSaidas both end in one.
const QString kOrdemData = QStringLiteral("Order By DATAHORA DESC");

// The fields of each statement's own list, as the query names them.
const QStringList kCamposEntradas{QStringLiteral("QTDADE"),
                                  QStringLiteral("PRECOTOTAL"),
                                  QStringLiteral("DOC"),
                                  QStringLiteral("TIPODOC"),
                                  QStringLiteral("OBS"),
                                  QStringLiteral("DATAHORA"),
                                  QStringLiteral("USERNAME"),
                                  QStringLiteral("CCPROJETOS"),
                                  QStringLiteral("PRECOUNITARIOSTQ"),
                                  QStringLiteral("FANTASIA"),
                                  QStringLiteral("IPI"),
                                  QStringLiteral("ICMS"),
                                  QStringLiteral("SIMBOLO"),
                                  QStringLiteral("CODOC"),
                                  QStringLiteral("CUSTOMEDIOHISTORICO")};
// Only a name found in one of these lists reaches the statement as a quoted identifier, so a
// column's field name can never put any other text into the SQL.
const QStringList kCamposSaidas{QStringLiteral("QTDADE"),
                                QStringLiteral("NUMSAIDAS"),
                                QStringLiteral("SIMBOLO"),
                                QStringLiteral("PRECOUNITARIOSTQ"),
                                QStringLiteral("PRECOTOTAL"),
                                QStringLiteral("DOC"),
                                QStringLiteral("TIPODOC"),
                                QStringLiteral("OBS"),
                                QStringLiteral("DATAHORA"),
                                QStringLiteral("USERNAME"),
                                QStringLiteral("CODCCPROJETOS"),
                                QStringLiteral("CCPROJETOS"),
                                QStringLiteral("CUSTOMEDIOHISTORICO")};

// The field name is trimmed and uppercased before matching. For example, " obs " becomes "OBS" and
// gives Order By "OBS", while "Total" becomes "TOTAL" and falls back to the date order.
QString OrdemTitulo(const QString& Campo, const QStringList& Lista) {
    const QString nome = Campo.trimmed().toUpper();
    if (nome == u"DATAHORA" || nome == u"TOTAL" || !Lista.contains(nome))
        return kOrdemData;
    return QStringLiteral("Order By \"%1\"").arg(nome);
}

} // namespace

// Each clause starts with a space so it can be appended directly after the pending-list statement.
QString SQLOrdemPendencias(bool PorPrazo, bool Decrescente) {
    if (PorPrazo)
        return Decrescente ? QStringLiteral(" order by E_OrdensPedidos.Prazo desc ")
                           : QStringLiteral(" order by E_OrdensPedidos.Prazo ");
    return Decrescente ? QStringLiteral(" order by Data desc") : QStringLiteral(" order by Data ");
}

// The (+) joins keep entries that have no project or no supplier. Because trunc compares whole
// days, both window limits are inclusive. Only movements with ES = 'E' are listed, and PrecoTotal
// and Total are the same product under two names.
QString MontaSQLEntradas() {
    return QStringLiteral(
        "select MovStq.Qtdade, MovStq.PrecoUnitarioStq * MovStq.Qtdade as PrecoTotal, "
        "MovStq.Doc, MovStq.TipoDoc, MovStq.Obs, MovStq.DataHora, Usuario.UserName, "
        "CCProjetos.CodUsado as CCProjetos, MovStq.PrecoUnitarioStq, Pessoa.Fantasia, "
        "MovStq.IPI, MovStq.ICMS, Moedas.Simbolo, MovStq.CodOC, MovStq.Customediohistorico, "
        "MovStq.Qtdade * MovStq.PrecoUnitarioStq as Total from movstq, moedas, usuario, "
        "ccprojetos, pessoa "
        "where trunc(MovStq.DataHora) between :xLimInf and :xLimSup "
        "and movstq.codempresa = :xCodEmpresa and movstq.codfamilia = :xCodFamilia "
        "and movstq.codie = :xCodIE and movstq.codmoeda = moedas.codmoeda "
        "and movstq.codusuario = usuario.codusuario "
        "and ccprojetos.codccprojetos(+) = movstq.codccprojetos "
        "and ccprojetos.codempresa(+) = :xcodempresa "
        "and pessoa.codpessoa(+) = movstq.CODPESSOA and MovStq.ES = 'E' ");
}

// Appends a space so that an order clause can follow the text SQLSaidasSemOrdem returns.
QString MontaSQLSaidas() {
    return SQLSaidasSemOrdem() + QLatin1Char(' ');
}

QString OrdemTituloEntradas(const QString& Campo) {
    return OrdemTitulo(Campo, kCamposEntradas);
}

QString OrdemTituloSaidas(const QString& Campo) {
    return OrdemTitulo(Campo, kCamposSaidas);
}
