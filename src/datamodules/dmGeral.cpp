/*
 * Builds the general module, whose REGISTRA_LOG stored procedure is added under that name on the
 * connection.
 */
#include "datamodules/dmGeral.h"

#include "db/storedproc.h"

TdmGeral::TdmGeral(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmGeral"), conexao),
      REGISTRA_LOG(Add<kovrel::db::StoredProc>(QStringLiteral("REGISTRA_LOG"), conexao,
                                               QStringLiteral("REGISTRA_LOG"))) {}

TdmGeral::~TdmGeral() = default;
