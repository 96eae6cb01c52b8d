/*
 * Applies one numeric display format, the configured quantity decimals, to a fixed table of query
 * and field pairs: the quantity fields of the shared stock queries and the two pending-quantity
 * fields of the data module's query. Each pair goes through FormataCampoNumerico in turn.
 */
#include "stock/formats/quantidadesestoque.h"

#include "datamodules/dmDados.h"
#include "datamodules/dmEstoqueSQL.h"
#include "db/query.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"

#include <initializer_list>
#include <utility>

void FormataQuantidadesEstoque() {
    // With no system configuration loaded, every field gets zero decimals.
    const int casas = ConfigSistema ? ConfigSistema->CasasDecimaisQtdade : 0;
    const TdmEstoqueSQL& e = *dmEstoqueSQL;
    const std::pair<kovrel::db::Query*, const char*> campos[] = {
        {e.qEntradas, "QTDADE"},
        {e.qSaidas, "QTDADE"},
        {e.qImprimeRelatorio, "QTDADE"},
        {e.qImprimeRelatorio2, "QTDADE"},
        {e.qCompras, "QTDADECOMPRAS"},
        {e.qProducao, "QTDADEPROG"},
        {e.qProducao, "QTDADEPROD"},
        {e.qProducao, "QTDADEREFUGO"},
        {e.qMovstqInterna, "QTDADE"},
        {e.qQuantidadeItemLocal, "QUANTIDADE"},
        {e.qArmazenamentoEntrada, "QTDADE"},
        {e.qArmazenamentoSaida, "QTDADE"},
        {dmDados->Empenho_Faltante, "EMPENHO"},
        {dmDados->Empenho_Faltante, "QTDADEFALTANTE"},
    };
    // A query may appear more than once, one entry per field, as qProducao does with three fields.
    for (const auto& [consulta, campo] : campos)
        FormataCampoNumerico(casas, *consulta, QLatin1String(campo));
}
