#include "datamodules/dmEstoque.h"

#include "db/storedproc.h"

TdmEstoque::TdmEstoque(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmEstoque"), conexao),
      E_CALCULA_TOTAIS(Add<kovrel::db::StoredProc>(QStringLiteral("E_CALCULA_TOTAIS"), conexao,
                                                   QStringLiteral("E_CALCULA_TOTAIS"))) {}

TdmEstoque::~TdmEstoque() = default;
