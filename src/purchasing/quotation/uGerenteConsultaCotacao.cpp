/*
 * Holds the quotation data module and its one shared instance. The constructor adds one query and
 * two stored procedures on the given connection, sets the query's statement and computes the
 * display formats. ConsultaCotacao makes the module on the data modules' connection at its first
 * call. It also registers a callback that deletes the module and resets the pointer when the data
 * modules are released.
 */
#include "purchasing/quotation/uGerenteConsultaCotacao.h"

#include "datamodules/modulos.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "purchasing/quotation/formatocasas.h"
#include "services/uFENK.h"

TdmConsultaCotacao* dmConsultaCotacao = nullptr;

// The three handles are added to the module in the initialiser list, so setSql in the body already
// has its query.
TdmConsultaCotacao::TdmConsultaCotacao(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmConsultaCotacao"), conexao),
      qPopulaTempCotacao(Add<kovrel::db::Query>(QStringLiteral("qPopulaTempCotacao"), conexao)),
      C_CRUD_ITEMOC_COTACAO(Add<kovrel::db::StoredProc>(QStringLiteral("C_CRUD_ITEMOC_COTACAO"),
                                                        conexao,
                                                        QStringLiteral("C_CRUD_ITEMOC_COTACAO"))),
      C_CRUD_SERVICOOC_COTACAO(
          Add<kovrel::db::StoredProc>(QStringLiteral("C_CRUD_SERVICOOC_COTACAO"), conexao,
                                      QStringLiteral("C_CRUD_SERVICOOC_COTACAO"))) {
    // The union reads items or services with the same parameters. :xCodFamiliaEtapa matches the
    // family in itemoc_cotacao and the step in servicooc_cotacao, and the literal origem column
    // tells which branch a row came from.
    qPopulaTempCotacao->setSql(QStringLiteral(
        "select ic.codempresa, ic.codcotacao, ic.codoc, ic.codfamilia as codfamiliaetapa, "
        "ic.codie as codigo, ie.descricao, ic.qtdade_atendida, 'ESTOQUE' as origem "
        "from itemoc_cotacao ic, ie, empresaie ei "
        "where ic.codoc = :xCodOC and ic.codie = :xCodigo "
        "and ic.codfamilia = :xCodFamiliaEtapa and ic.codempresa = :xCodEmpresa "
        "and ie.codie = ic.codie and ie.codfamilia = ic.codfamilia "
        "and ei.codie = ic.codie and ei.codfamilia = ic.codfamilia "
        "and ei.codempresa = ic.codempresa "
        "union "
        "select sc.codempresa, sc.codcotacao, sc.codoc, sc.codetapa, sc.codigo, e.descricao, "
        "sc.qtdade_atendida, 'SERVICO' "
        "from servicooc_cotacao sc, etapas e, etapasempresa ee "
        "where sc.codoc = :xCodOC and sc.codigo = :xCodigo "
        "and sc.codetapa = :xCodFamiliaEtapa and sc.codempresa = :xCodEmpresa "
        "and e.codetapa = sc.codetapa and ee.codetapa = sc.codetapa "
        "and ee.codigo = sc.codigo and ee.codempresa = sc.codempresa"));
    DataModuleCreate();
}

TdmConsultaCotacao::~TdmConsultaCotacao() = default;

void TdmConsultaCotacao::DataModuleCreate() {
    // Without a system configuration 0 is passed, so both formats fall back to two places,
    // "#,##0.00".
    FormatoQtdade = kovrel::purchasing::formatoCasasDecimais(
        ConfigSistema ? ConfigSistema->CasasDecimaisQtdade : 0);
    FormatoPreco = kovrel::purchasing::formatoCasasDecimais(
        ConfigSistema ? ConfigSistema->CasasDecimaisPreco : 0);
}

TdmConsultaCotacao* ConsultaCotacao() {
    if (!dmConsultaCotacao) {
        dmConsultaCotacao = new TdmConsultaCotacao(dmDados->Conexao());
        // The callback also clears the pointer, so a later ConsultaCotacao makes a fresh module
        // instead of returning a freed one.
        LiberaComModulosDados([] {
            delete dmConsultaCotacao;
            dmConsultaCotacao = nullptr;
        });
    }
    return dmConsultaCotacao;
}
