#pragma once

#include "ambienteerp.h"
#include "services/uFENK.h"

// The ERP-wide state with the main form and a logged user (code 7).
class PrincipalERP : public EstadoERP {
protected:
    PrincipalERP() {
        usuario.CodUsuario = 7;
        UsuarioLogado = &usuario;
        fFENK = &principal;
    }
    ~PrincipalERP() override {
        fFENK = nullptr;
        UsuarioLogado = nullptr;
    }

    TUsuario usuario{};
    TfFENK principal;
};
