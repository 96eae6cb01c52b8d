#pragma once

#include "datamodules/dmDados.h"

// The shared transaction around one action of the list. The action ends
// only a transaction it began: Confirma commits it, and leaving without
// Confirma (a failure) rolls it back, so nothing half-done waits for a
// later, unrelated commit. Inside a caller's transaction both are left to
// the caller.
class TransacaoLista {
public:
    TransacaoLista() : propria_(!dmDados->EmTransacao()) { dmDados->IniciaTransacao(); }
    ~TransacaoLista() {
        if (propria_ && !feita_) {
            try {
                dmDados->DesfazTransacao();
            } catch (...) {
                // The action's own failure is the one reported.
            }
        }
    }
    TransacaoLista(const TransacaoLista&) = delete;
    TransacaoLista& operator=(const TransacaoLista&) = delete;

    void Confirma() {
        if (propria_)
            dmDados->ConfirmaTransacao();
        feita_ = true;
    }

private:
    bool propria_;
    bool feita_ = false;
};
