#pragma once

#include "host/hostobjects.h"
#include "services/uConfigSistema.h"
#include "services/uFormBase.h"

#include <QString>

class TCampoLong;

// The ERP's main form as the module sees it: the services the screens
// call on it. The main program makes it; the module never does.
class TfFENK : public TFormBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uFENK")
public:
    explicit TfFENK(QWidget* parent = nullptr);
    ~TfFENK() override;

    // One entry in the action log (REGISTRA_LOG of dmGeral) inside the
    // shared transaction. When the call fails, a transaction it started
    // itself is rolled back before the error propagates, so nothing of it
    // is left for a later commit.
    void RegistraAcao(int CodUsuario, const QString& Acao);
};

// The ERP-wide state. The main program sets it before the first screen of
// the module is made; the module reads it and never assigns it.
extern TfFENK* fFENK;
extern TEmpresa* EmpresaLogada;
extern TUsuario* UsuarioLogado;
extern TConfigSistema* ConfigSistema;
// True: the report designer filters its query through FiltroContem.
extern bool FiltroAtivo;
// The long-column text helper.
extern TCampoLong* CampoLong;

TEmpresa* EmpresaAtual();
