/*
 * Creates TdmCadastroSQL's tax-substitution queries. Two of them share one statement template and
 * differ only in which margin and ICMS columns they read.
 */
#include "datamodules/dmCadastroSQL.h"

#include "db/query.h"

namespace {

// %1 and %2 are the column names of Aliquotaicmsdiferenciada. nvl makes a null rate read as 0. The
// item's fiscal class comes from EmpresaIe, and the rate row is picked by origin and destination.
QString substituicao(const QString& margem, const QString& icms) {
    return QStringLiteral("select nvl(t.%1, 0) as Margem_Substituicao, "
                          "nvl(t.%2, 0) as ICMS_Substituicao, "
                          "nvl(t.aliquota, 0) as ICMS "
                          "from Aliquotaicmsdiferenciada t, EmpresaIe e "
                          "where e.codie = :xCodIE and e.codfamilia = :xCodFamilia "
                          "and e.codempresa = :xCodEmpresa "
                          "and t.codclassfiscal = e.codclassfiscal "
                          "and t.origem = :xOrigem and t.destino = :xDestino")
        .arg(margem, icms);
}

} // namespace

void TdmCadastroSQL::CriaComponentesTributos() {
    using kovrel::db::Query;
    qVerificaSubstTributaria = Add<Query>(QStringLiteral("qVerificaSubstTributaria"), Conexao());
    // The union yields a distinct codpessoa row when the person is a legal person whose state
    // registration is ISENTO in any letter case, or is any natural person. Otherwise the query
    // returns no rows.
    qVerificaSubstTributaria->setSql(
        QStringLiteral("SELECT codpessoa FROM pj "
                       "WHERE codpessoa = :xCodpessoa AND UPPER (inscrestadual) = 'ISENTO' "
                       "union SELECT codpessoa FROM pf WHERE codpessoa = :xCodpessoa"));
    qSubstituicaoTributaria = Add<Query>(QStringLiteral("qSubstituicaoTributaria"), Conexao());
    qSubstituicaoTributaria->setSql(
        substituicao(QStringLiteral("margem_substituicao"), QStringLiteral("icms_substituicao")));
    qSubstituicaoTributariaCF = Add<Query>(QStringLiteral("qSubstituicaoTributariaCF"), Conexao());
    qSubstituicaoTributariaCF->setSql(substituicao(QStringLiteral("margem_substituicao_CFINAL"),
                                                   QStringLiteral("icms_substituicao_CFINAL")));
}
