/*
 * Builds the cost-centre apportionment module. It adds four stored procedures and three queries on
 * the connection. The queries read temp_rateio_documento, the user's rows for a document type
 * still in progress, and rateio_documento, the rows already saved.
 */
#include "datamodules/dmGerenteRateioCC.h"

#include "db/query.h"
#include "db/storedproc.h"

TdmGerenteRateioCC::TdmGerenteRateioCC(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmGerenteRateioCC"), conexao) {
    using kovrel::db::Query;
    using kovrel::db::StoredProc;
    // Each member pointer is paired with its name, which becomes both the component name and the
    // procedure name. Adding a procedure takes a new member and a new pair here.
    for (auto [membro, nome] : {std::pair{&F_PROXIMO_CODRATEIO, "F_PROXIMO_CODRATEIO"},
                                std::pair{&F_PERSISTE_RATEIO_DOC, "F_PERSISTE_RATEIO_DOC"},
                                std::pair{&F_POPULA_TEMP_RATEIO_DOC, "F_POPULA_TEMP_RATEIO_DOC"},
                                std::pair{&F_TEMP_LIMPA_RATEIO_DOC, "F_TEMP_LIMPA_RATEIO_DOC"}})
        *membro = Add<StoredProc>(QString::fromLatin1(nome), conexao, QString::fromLatin1(nome));
    // The shared from/where tail of the next two queries. It starts with a space so it joins each
    // select list correctly.
    const QString condicoes = QStringLiteral(" from temp_rateio_documento where codEmpresa = "
                                             ":xCodEmpresa and codUsuario = :xCodUsuario and "
                                             "tipo_doc = :xTipoDoc");
    qPercentRateioDoc = Add<Query>(QStringLiteral("qPercentRateioDoc"), conexao);
    qPercentRateioDoc->setSql(QStringLiteral("select SUM(percentual) as percentual") + condicoes);
    qUtilizaRateio_doc = Add<Query>(QStringLiteral("qUtilizaRateio_doc"), conexao);
    qUtilizaRateio_doc->setSql(QStringLiteral("select count(*) as total") + condicoes);
    qBuscaCodRateio = Add<Query>(QStringLiteral("qBuscaCodRateio"), conexao);
    // Union also removes duplicates, so a code found in both the temp rows and the saved rows
    // comes back once.
    qBuscaCodRateio->setSql(QStringLiteral(
        "select distinct codRateio from temp_rateio_documento where codUsuario = :xCodUsuario and "
        "codEmpresa = :xCodEmpresa and tipo_doc = :xTipoDoc union select distinct codRateio from "
        "rateio_documento where codEmpresa = :xCodEmpresa and tipo_doc = :xTipoDoc and doc = :xDoc "
        "and numSerie = :xNumSerie and codPessoa = :xCodPessoa"));
}

TdmGerenteRateioCC::~TdmGerenteRateioCC() = default;
