/*
 * Works out the tax substitution of one line. It looks up the supplier's state through
 * CAD_ACHAPESSOACODIGO, then calls CalculaSubstituicaoTributaria with that state and the logged
 * company's state. It returns the value and BaseCalculoST as a pair. Any std::exception thrown
 * along the way gives an empty optional instead of a pair.
 */
#include "purchasing/editor/lines/substituicaolinha.h"

#include "db/storedproc.h"
#include "host/hostobjects.h"
#include "host/hosttext.h"
#include "purchasing/lines/comumlinha.h"
#include "purchasing/tax/uSubstituicaoTributaria.h"
#include "services/estadoerp.h"

#include <exception>

std::optional<std::pair<double, double>> SubstituicaoDaLinha(int CodFornecedor,
                                                             const QString& CodIE, int CodFamilia,
                                                             double Preco, double Qtdade,
                                                             double IPI, double ICMS) {
    // The company is 0 when none is logged, and its state is then an empty string.
    const int empresa = EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
    try {
        const auto pessoa = kovrel::purchasing::procedimentoERP("CAD_ACHAPESSOACODIGO");
        pessoa->paramByName(QStringLiteral("xCodigo")).setAsInteger(CodFornecedor);
        pessoa->execProc();
        const long double valor = CalculaSubstituicaoTributaria(
            CodFornecedor, QStringLiteral("Não"), CodIE, Preco, CodFamilia, empresa,
            pessoa->paramByName(QStringLiteral("xEstado")).asString(),
            EmpresaLogada ? kovrel::host::readHostText(EmpresaLogada->Estado) : QString(), 0,
            Qtdade, IPI, ICMS, 0, QStringLiteral("Sim"), 0, 0);
        // BaseCalculoST is read only after the calculation returns, as the pair's second value.
        return std::pair{double(valor), double(BaseCalculoST)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
