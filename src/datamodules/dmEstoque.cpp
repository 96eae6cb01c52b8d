/*
 * Builds the stock procedure module, registering each procedure under its own routine name.
 * E_CALCULA_TOTAIS is created in the initializer list, and the other three are created through the
 * proc lambda afterwards.
 */
#include "datamodules/dmEstoque.h"

#include "db/storedproc.h"

TdmEstoque::TdmEstoque(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmEstoque"), conexao),
      E_CALCULA_TOTAIS(Add<kovrel::db::StoredProc>(QStringLiteral("E_CALCULA_TOTAIS"), conexao,
                                                   QStringLiteral("E_CALCULA_TOTAIS"))) {
    const auto proc = [this, conexao](const char* nome) {
        return Add<kovrel::db::StoredProc>(QString::fromLatin1(nome), conexao,
                                           QString::fromLatin1(nome));
    };
    // Creation order sets each component's index: E_CALCULA_TOTAIS is 0, this one is 1, and
    // E_INSERE_MOVSTQINTERNA is 3.
    E_CALCULA_EMPENHO_FALTANTE = proc("E_CALCULA_EMPENHO_FALTANTE");
    CAD_ACHAIESOMENTECODIGO = proc("CAD_ACHAIESOMENTECODIGO");
    E_INSERE_MOVSTQINTERNA = proc("E_INSERE_MOVSTQINTERNA");
}

TdmEstoque::~TdmEstoque() = default;
