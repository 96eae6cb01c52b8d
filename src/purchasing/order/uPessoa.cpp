/*
 * Builds, fills and frees the supplier record handed to the print libraries. CriaPessoa allocates
 * the person and its two parts on the heap. One of the two fill functions then copies named
 * outputs of a stored call into the text fields, and LiberaPessoa releases the texts and frees all
 * three objects. Both fill functions write through Juridica, so they need a person whose Juridica
 * is set, as CriaPessoa leaves it.
 */
#include "purchasing/order/uPessoa.h"

#include "db/param.h"
#include "host/hosttext.h"

using kovrel::host::assignHostText;

TPessoa* CriaPessoa() {
    auto* pessoa = new TPessoa{};
    assignHostText(pessoa->TipoPessoa, QStringLiteral("J"));
    assignHostText(pessoa->Status, QStringLiteral("A"));
    assignHostText(pessoa->Texto18, QStringLiteral("0"));
    assignHostText(pessoa->Texto20, QStringLiteral("0"));
    assignHostText(pessoa->Texto23, QStringLiteral("0"));
    // Both parts are made whatever TipoPessoa holds, so fill code can write through Fisica or
    // Juridica without a null check.
    pessoa->Fisica = new TPessoaFisica{};
    pessoa->Juridica = new TPessoaJuridica{};
    return pessoa;
}

void LiberaPessoa(TPessoa* Pessoa) {
    if (!Pessoa)
        return;
    // Each part's texts are released before its struct is deleted; the person's own texts go last,
    // after both parts.
    if (Pessoa->Fisica) {
        kovrel::host::releaseTexts(*Pessoa->Fisica);
        delete Pessoa->Fisica;
    }
    if (Pessoa->Juridica) {
        kovrel::host::releaseTexts(*Pessoa->Juridica);
        delete Pessoa->Juridica;
    }
    kovrel::host::releaseTexts(*Pessoa);
    delete Pessoa;
}

namespace {

// Reads one named output of the stored call as text.
QString saida(const kovrel::db::Params& p, const char* nome) {
    return p.paramByName(QString::fromLatin1(nome)).asString();
}

} // namespace

void PreenchePessoaCodigo(TPessoa& Pessoa, int Codigo, const kovrel::db::Params& Saidas) {
    // The code comes from the caller, not from the outputs: Codigo 42 is stored as the text "42".
    assignHostText(Pessoa.CodigoTexto, QString::number(Codigo));
    assignHostText(Pessoa.Fantasia, saida(Saidas, "XFANTASIA"));
    assignHostText(Pessoa.Juridica->Dado1, saida(Saidas, "XDADO1"));
    assignHostText(Pessoa.Juridica->InscricaoEstadual, saida(Saidas, "XDADO2"));
    assignHostText(Pessoa.Juridica->CGC, saida(Saidas, "XDADO3"));
    assignHostText(Pessoa.Rua, saida(Saidas, "XRUA"));
    assignHostText(Pessoa.Bairro, saida(Saidas, "XBAIRRO"));
    assignHostText(Pessoa.Cidade, saida(Saidas, "XCIDADE"));
    assignHostText(Pessoa.Estado, saida(Saidas, "XESTADO"));
    assignHostText(Pessoa.CEP, saida(Saidas, "XCEP"));
    assignHostText(Pessoa.Fone, saida(Saidas, "XFONE"));
    assignHostText(Pessoa.Fax, saida(Saidas, "XFAX"));
    assignHostText(Pessoa.Complemento, saida(Saidas, "XCOMPLEMENTO"));
}

void PreenchePessoaFantasia(TPessoa& Pessoa, const kovrel::db::Params& Saidas) {
    assignHostText(Pessoa.CodigoTexto, saida(Saidas, "XCODPESSOA"));
    assignHostText(Pessoa.Fantasia, saida(Saidas, "XFANTASIA"));
    assignHostText(Pessoa.Rua, saida(Saidas, "XRUA"));
    assignHostText(Pessoa.Bairro, saida(Saidas, "XBAIRRO"));
    assignHostText(Pessoa.Cidade, saida(Saidas, "XCIDADE"));
    assignHostText(Pessoa.Estado, saida(Saidas, "XESTADO"));
    assignHostText(Pessoa.Fone, saida(Saidas, "XFONE"));
    assignHostText(Pessoa.Fax, saida(Saidas, "XFAX"));
    // Here CGC and InscricaoEstadual come from XCGC and XINSCRESTADUAL, whereas
    // PreenchePessoaCodigo takes them from XDADO3 and XDADO2.
    assignHostText(Pessoa.Juridica->CGC, saida(Saidas, "XCGC"));
    assignHostText(Pessoa.Juridica->InscricaoEstadual, saida(Saidas, "XINSCRESTADUAL"));
}
