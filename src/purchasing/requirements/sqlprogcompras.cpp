/*
 * Builds the list statement as an outer select over a union of four branches, one per Ramo in
 * kRamos. SelectRamo gives every branch the same column list so the union lines up. The filter
 * adds the same conditions to every branch except the date condition, which each branch takes from
 * its own column for the chosen filter column, or leaves out. The outer select adds TempoInicio
 * and the sort.
 */
#include "purchasing/requirements/sqlprogcompras.h"

#include <QStringList>
#include <array>

namespace progcompras {

namespace {

// What sets one kind of row apart in the union.
struct Ramo {
    // Each of these four is one select-list item that fills a fixed slot in every branch. Where a
    // branch has no such column it supplies a constant, with an alias.
    const char* prazo;
    const char* descEvento;
    const char* inicio;
    const char* ccProjetos;
    // from holds the branch's table list. condicao holds its join and document-type conditions,
    // which are appended last.
    const char* from;
    const char* condicao;
    // The column each filter column stands for in this kind; null: none.
    std::array<const char*, 4> colunaData;
};

// Requirements whose order has no project cost centre stay in the list:
// the outer join of the sales orders reaches the cost centre too.
const Ramo kRamos[] = {
    {"trunc(Pedido.Prazo) as Prazo",
     "Pedido.Obs as DescEvento",
     "to_date(null) as Inicio",
     "CCProjetos.CodUsado as CCProjetos",
     "ProgramacaoDeCompras PC , Pedido, CCProjetos",
     "PC.TipoDoc = 'P' and PC.CodEmpresa = :xCodEmpresa and "
     "Pedido.CodEmpresa (+) = PC.CodEmpresa and Pedido.NumPedido (+) = PC.EventoGerador and "
     "CCProjetos.CodCCProjetos (+) = Pedido.CodCCProjetos and "
     "CCProjetos.CodEmpresa (+) = Pedido.CodEmpresa",
     {"PC.Data", "Pedido.Prazo", "PC.DataGeracaoOC", nullptr}},
    {"null as Prazo",
     "to_char(PC.DataGeracaoOC) as DescEvento",
     "to_date(null) as Inicio",
     "'' as CCProjetos",
     "ProgramacaoDeCompras PC",
     "PC.CodEmpresa = :xCodEmpresa and (PC.TipoDoc = 'AssTec')",
     {"PC.Data", nullptr, "PC.DataGeracaoOC", nullptr}},
    {"trunc(Ordem.Prazo) as Prazo",
     "Ordem.Descricao as DescEvento",
     "Ordem.PrazoMontagem as Inicio",
     "CCProjetos.CodUsado as CCProjetos",
     "ProgramacaoDeCompras PC , Ordem, CCProjetos",
     "PC.CodEmpresa = :xCodEmpresa and ( PC.TipoDoc = 'OF' or PC.TipoDoc = 'OS') and "
     "Ordem.CodEmpresa = PC.CodEmpresa and Ordem.CodOrdem = PC.EventoGerador and "
     "Ordem.CodCCProjetos = CCProjetos.CodCCProjetos and Ordem.CodEmpresa = CCProjetos.CodEmpresa",
     {"PC.Data", "Ordem.Prazo", "PC.DataGeracaoOC", "Ordem.PrazoMontagem"}},
    {"PC.Prazo",
     "PC.DescEvento",
     "to_date(null) as Inicio",
     "'' as CCProjetos",
     "ProgramacaoDeCompras PC",
     "PC.CodEmpresa = :xCodEmpresa and ((PC.TipoDoc is null) or (PC.TipoDoc = 'M'))",
     {"PC.Data", nullptr, nullptr, nullptr}},
};

// A null column means no date condition for the branch. A row whose column is null passes too.
// With PC.Data this gives trunc(PC.Data) between :xLimInf and :xLimSup, or PC.Data is null; the
// trailing "and " joins the next condition.
QString CondicaoData(const char* coluna) {
    if (!coluna)
        return {};
    const QString c = QString::fromLatin1(coluna);
    return QStringLiteral("((trunc(%1) >= :xLimInf and trunc(%1) <= :xLimSup) or %1 is null) and ")
        .arg(c);
}

QString SelectRamo(const Ramo& r, const Filtro& f) {
    QString s =
        QStringLiteral("select PC.CodProg, PC.Codigo, PC.Descricao, PC.Qtdade, PC.Preco, "
                       "PC.EventoGerador, PC.CodFamilia, PC.Data, PC.AtendidaPor, PC.Origem, "
                       "PC.Simbolo, PC.CodEmpresa, %1, PC.TipoDoc, %2, PC.Liberado, "
                       "PC.DataLiberacao, PC.OBS, PC.DataGeracaoOC, %3, %4, PC.USO, "
                       "CASE WHEN PC.AtendidaPor IS NULL THEN CASE WHEN "
                       "(TRUNC(SYSDATE - PC.DataLiberacao) > 30000) OR (PC.DataLiberacao IS NULL) "
                       "THEN null ELSE TO_CHAR(TRUNC(SYSDATE - PC.DataLiberacao)) END "
                       "ELSE 'OC encaminhada' END as TempoLiberacao from %5 where ")
            .arg(QString::fromLatin1(r.prazo), QString::fromLatin1(r.descEvento),
                 QString::fromLatin1(r.inicio), QString::fromLatin1(r.ccProjetos),
                 QString::fromLatin1(r.from));
    // The index is the enum's value, 0 to 3. Filtering on the event deadline (1) leaves the
    // assistance and manual branches with no date condition, so their rows are not limited by
    // date.
    s += CondicaoData(r.colunaData[static_cast<size_t>(f.coluna)]);
    if (f.somenteNaoAtendidas)
        s += QStringLiteral("PC.AtendidaPor is null and ");
    if (f.somenteLiberadas)
        s += QStringLiteral("PC.Liberado = 'Sim' and ");
    // Every branch gets this condition. Because it requires TipoDoc 'M' or null, only the manual
    // branch can return rows, and only those whose EventoGerador is -1 or the user's code.
    if (f.somenteSuas)
        s += QStringLiteral("pc.eventogerador in (-1, :xCodUsuario) and "
                            "(pc.tipodoc = 'M' or pc.tipodoc is null) and ");
    // Each optional condition ends in "and ", so the branch's own condition closes the where
    // clause.
    return s + QString::fromLatin1(r.condicao);
}

} // namespace

// union (not union all) also drops rows that are equal in every column. Only the Liberado sort is
// descending; every other sort is ascending on CampoOrdem's column.
QString SQLProgramacaoCompras(const Filtro& filtro) {
    QStringList ramos;
    for (const Ramo& r : kRamos)
        ramos << SelectRamo(r, filtro);
    return QStringLiteral(
               "select CodProg, Codigo, Descricao, Qtdade, Preco, EventoGerador, CodFamilia, "
               "Data, AtendidaPor, Origem, Simbolo, CodEmpresa, trunc(Prazo) as Prazo, TipoDoc, "
               "DescEvento, Liberado, DataLiberacao, OBS, DataGeracaoOC, Inicio, CCProjetos, "
               "USO, TempoLiberacao, CASE WHEN (TRUNC(SYSDATE - Inicio) > 30000) OR "
               "(DataLiberacao IS NULL) OR (TRUNC(SYSDATE - Inicio) > 30000) OR (Inicio IS NULL) "
               "THEN null ELSE TO_CHAR(TRUNC(Inicio - DataLiberacao)+1) END as TempoInicio "
               "from (") +
           ramos.join(QStringLiteral(" union ")) + QStringLiteral(") order by ") +
           (filtro.ordem == Ordem::Liberado ? QStringLiteral("Liberado DESC")
                                            : CampoOrdem(filtro.ordem));
}

QString CampoOrdem(Ordem ordem) {
    switch (ordem) {
    case Ordem::Codigo:
        return QStringLiteral("Codigo");
    case Ordem::Descricao:
        return QStringLiteral("Descricao");
    case Ordem::OrdemCompras:
        return QStringLiteral("AtendidaPor");
    case Ordem::DataNecessidade:
        return QStringLiteral("Data");
    case Ordem::Evento:
        return QStringLiteral("EventoGerador");
    case Ordem::Liberado:
        return QStringLiteral("Liberado");
    case Ordem::DataGeracaoOC:
        return QStringLiteral("DataGeracaoOC");
    case Ordem::InicioOrdem:
        return QStringLiteral("Inicio");
    case Ordem::PrazoEvento:
        return QStringLiteral("Prazo");
    }
    // Reached only for a value outside the enum, which falls back to the code column.
    return QStringLiteral("Codigo");
}

bool OrdemPorData(Ordem ordem) {
    return ordem == Ordem::DataNecessidade || ordem == Ordem::PrazoEvento ||
           ordem == Ordem::DataGeracaoOC || ordem == Ordem::InicioOrdem;
}

} // namespace progcompras
