// The follow-up print library: records the order number it is handed.
#include "host/exports.h"
#include "record.h"

extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL Imprime(void* hDB,
                                                                              char* codOC) {
    using namespace kovrel::doubles;
    record("Sarvex", kovrel::host::kImprime,
           {{"banco", QString::number(reinterpret_cast<quintptr>(hDB), 16)},
            {"codOC", kovrel::host::readHostText(codOC)}});
}
