// The e-mail library: records the company, the user, the image folder,
// the addressee and the extra text it is handed.
#include "host/exports.h"
#include "record.h"

extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL
EnviarEmail(TEmpresa* empresa, TUsuario* usuario, const char* pasta, const char* emailDestino,
            const char* infoExtra) {
    using namespace kovrel::doubles;
    record("Posvel", kovrel::host::kEnviarEmail,
           {{"empresa", ::kovrel::doubles::empresa(empresa)},
            {"usuario", ::kovrel::doubles::usuario(usuario)},
            {"pasta", cString(pasta)},
            {"emailDestino", cString(emailDestino)},
            {"infoExtra", cString(infoExtra)}});
}
