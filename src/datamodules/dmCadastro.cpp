/*
 * Builds the register module on the given connection, creating the cost-centre procedures first
 * and then the special-condition ones.
 */
#include "datamodules/dmCadastro.h"

#include "db/storedproc.h"

TdmCadastro::TdmCadastro(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmCadastro"), conexao) {
    CriaComponentesCentroCustos();
    CriaComponentesCondicaoEspecial();
}

TdmCadastro::~TdmCadastro() = default;

void TdmCadastro::CriaComponentesCondicaoEspecial() {
    using kovrel::db::StoredProc;
    // Each procedure gets the same string as its component name and as StoredProc's name argument.
    // FindComponent by that name then reaches the object whose pointer the member keeps.
    for (auto [membro, nome] : {std::pair{&C_INCLUITEMPCONDESP, "C_INCLUITEMPCONDESP"},
                                std::pair{&C_ALTERATEMPCONDESP, "C_ALTERATEMPCONDESP"},
                                std::pair{&C_EXCLUITEMPCONDESP, "C_EXCLUITEMPCONDESP"}})
        *membro = Add<StoredProc>(QString::fromLatin1(nome), Conexao(), QString::fromLatin1(nome));
}
