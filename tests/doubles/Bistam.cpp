// The permanent average-cost print library: records the item, the family
// and the period (as dates), the company and the user.
#include "host/exports.h"
#include "record.h"
#include "text/format.h"

extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL
ImpCustoMedioPermanente(void* hDB, TEmpresa* empresa, TUsuario* usuario, const char* codie,
                        const char* descricao, std::int32_t familia, double limInf, double limSup) {
    using namespace kovrel::doubles;
    const auto data = [](double valor) {
        return kovrel::text::fromDelphiDateTime(valor).toString(Qt::ISODate);
    };
    record("Bistam", kovrel::host::kImpCustoMedioPermanente,
           {{"hDB", hDB != nullptr},
            {"empresa", ::kovrel::doubles::empresa(empresa)},
            {"usuario", ::kovrel::doubles::usuario(usuario)},
            {"codie", cString(codie)},
            {"descricao", cString(descricao)},
            {"familia", familia},
            {"limInf", data(limInf)},
            {"limSup", data(limSup)}});
}
