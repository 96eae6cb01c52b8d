#pragma once

#include "datamodules/dmDados.h"

// Runs `escreve` in a transaction of the ERP connection of its own unless
// the caller has one open; on any failure it undoes only what it began,
// and it never ends a transaction it did not begin.
template <class F> void NaTransacao(F escreve) {
    const bool propria = !dmDados->EmTransacao();
    if (propria)
        dmDados->IniciaTransacao();
    try {
        escreve();
    } catch (...) {
        if (propria)
            dmDados->DesfazTransacao();
        throw;
    }
    if (propria)
        dmDados->ConfirmaTransacao();
}
