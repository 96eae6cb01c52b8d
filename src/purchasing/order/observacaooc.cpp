/*
 * Loads and saves a purchase order's OBS observation through one of two paths, chosen on each call
 * by colunaLong: TCampoLong on dmCadastroSQL's queries, or the RTF memo helpers on the caller's
 * table. Both paths key the row by CODOC and CODEMPRESA, in that order.
 */
#include "purchasing/order/observacaooc.h"

#include "datamodules/modulos.h"
#include "host/hosttext.h"
#include "purchasing/order/uCampoLong.h"
#include "services/uFENK.h"
#include "services/uMemoRTF.h"

namespace {

bool colunaLong() {
    // A null ConfigSistema selects the memo path; otherwise the version text must equal "9.2.0"
    // exactly.
    return ConfigSistema && kovrel::host::readHostText(ConfigSistema->VersaoOracle) == u"9.2.0";
}

const QStringList& chaves() {
    // Built once; its order must match the values {CodOC, CodEmpresa} passed beside it.
    static const QStringList c = {QStringLiteral("CODOC"), QStringLiteral("CODEMPRESA")};
    return c;
}

} // namespace

void CarregaObsOC(kovrel::db::Table& Tabela, kovrel::ui::RichTextEditor& Editor, int CodOC,
                  int CodEmpresa) {
    if (colunaLong())
        CampoLong->CarregaLong(*dmCadastroSQL->qCarregaLong, Editor, QStringLiteral("OC"),
                               QStringLiteral("OBS"), chaves(), {CodOC, CodEmpresa});
    else
        CarregaRTFMemo(Tabela, Editor, QStringLiteral("OBS"), QStringLiteral("CODOC;CODEMPRESA"),
                       QVariantList{CodOC, CodEmpresa});
}

void GravaObsOC(kovrel::db::Table& Tabela, const kovrel::ui::RichTextEditor& Editor, int CodOC,
                int CodEmpresa) {
    if (colunaLong())
        CampoLong->SalvaLong(*dmCadastroSQL->qSalvaLong, Editor, QStringLiteral("OC"),
                             QStringLiteral("OBS"), chaves(), {CodOC, CodEmpresa});
    else
        GravaRTFMemo(Tabela, Editor, QStringLiteral("OBS"), QStringLiteral("CODOC;CODEMPRESA"),
                     QVariantList{CodOC, CodEmpresa});
}
