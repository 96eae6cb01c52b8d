#pragma once

#include "host/hostobjects.h"

#include <memory>

namespace kovrel::db {
class Params;
}

// The person (supplier) handed to the print libraries (TPessoa with its
// two parts, plain structs: their layout crosses to the libraries).

// Create: TipoPessoa "J", Status "A", Texto18, Texto20 and Texto23 "0",
// the rest empty, with two new parts of empty fields.
TPessoa* CriaPessoa();
// Releases the texts, frees the two parts and the person; null is allowed.
void LiberaPessoa(TPessoa* Pessoa);
// A person owned for the span of one print.
struct LiberadorPessoa {
    void operator()(TPessoa* Pessoa) const { LiberaPessoa(Pessoa); }
};
using PessoaPtr = std::unique_ptr<TPessoa, LiberadorPessoa>;

// Fills the person from the outputs of CAD_ACHAPESSOACODIGO for the
// supplier Codigo (the purchase-order print).
void PreenchePessoaCodigo(TPessoa& Pessoa, int Codigo, const kovrel::db::Params& Saidas);
// Fills it from the outputs of C_ACHA_PESSOA_FANTASIA (the price
// consultation's print).
void PreenchePessoaFantasia(TPessoa& Pessoa, const kovrel::db::Params& Saidas);
