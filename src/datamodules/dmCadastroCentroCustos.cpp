/*
 * Creates TdmCadastro's nine cost-centre stored procedures. Each is added to the container, and
 * its pointer is kept in the matching public member.
 */
#include "datamodules/dmCadastro.h"

#include "db/storedproc.h"

void TdmCadastro::CriaComponentesCentroCustos() {
    // Adds a StoredProc registered as `nome` but built with `rotina`, so the name used to find a
    // component and the routine it runs may differ.
    const auto procedimento = [this](const char* nome, const char* rotina) {
        return Add<kovrel::db::StoredProc>(QString::fromLatin1(nome), Conexao(),
                                           QString::fromLatin1(rotina));
    };
    // This one is found as "spRetornaCentroCustos" but built with CAD_ACHACODIGOCENTROCUSTOS. The
    // include, change and both CAD_PESQUISA components instead use the routine name as their
    // component name.
    spRetornaCentroCustos = procedimento("spRetornaCentroCustos", "CAD_ACHACODIGOCENTROCUSTOS");
    spIncluiCentroCustos = procedimento("CAD_INCLUICENTROCUSTOS", "CAD_INCLUICENTROCUSTOS");
    spAlteraCentroCustos = procedimento("CAD_ALTERACENTROCUSTOS", "CAD_ALTERACENTROCUSTOS");
    spExcluiCentroCustos = procedimento("spExcluiCentroCustos", "CAD_EXCLUICENTROCUSTOS");
    spLockCCContas = procedimento("spLockCCContas", "CAD_LOCKCCCONTAS");
    spLockCCProjetos = procedimento("spLockCCProjetos", "CAD_LOCKCCPROJETOS");
    spAchaCCCodArvore = procedimento("spAchaCCCodArvore", "CAD_ACHACCUSTOSCODARVORE");
    spPesquisaCentroCustos = procedimento("CAD_PESQUISA_CENTROCUSTOS", "CAD_PESQUISA_CENTROCUSTOS");
    spPesquisaCCAvancado = procedimento("CAD_PESQUISA_CC_AVANCADO", "CAD_PESQUISA_CC_AVANCADO");
}
