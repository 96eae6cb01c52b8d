#pragma once

#include "host/configsistema.h"

namespace kovrel::db {
class Connection;
}

// The configuration object as the ERP's main program fills it: each field
// from the CONFIGGERAL setting of the same name (ignoring case; PastaEmail
// from DIRETORIOEMAIL), the company's own setting before company 0's. A
// setting that is missing leaves its field 0 or empty. Raises HostError
// for an integer setting that is not a whole number.
struct ConfiguracaoHost {
    TConfigSistema config{};
    bool filtroAtivo = false; // setting FILTROATIVO, not 0 = on
};
void leConfiguracao(kovrel::db::Connection& connection, int codEmpresa, ConfiguracaoHost& out);

// Releases the texts of the configuration object and leaves them null.
void liberaTextos(TConfigSistema& config);
