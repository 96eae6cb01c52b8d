/*
 * Releases the text fields of the host objects. Each releaseTexts overload names the char* text
 * slots of one struct and passes each to clearHostText, which drops one reference and leaves the
 * slot null. Two local helpers cover loose fields, passed by address, and fixed-size text arrays,
 * walked whole.
 */
#include "host/hostobjects.h"

#include "host/hosttext.h"

#include <initializer_list>

namespace kovrel::host {

namespace {

// Taking addresses lets one brace list clear fields at scattered offsets; each pointer must point
// at a slot of a live object.
void clearAll(std::initializer_list<char**> fields) {
    for (char** slot : fields)
        clearHostText(*slot);
}

// The array reference carries N, so each of Textos36's 14 slots is cleared with no separate count.
template <std::size_t N> void clearArray(char* (&fields)[N]) {
    for (char*& slot : fields)
        clearHostText(slot);
}

} // namespace

void releaseTexts(TEmpresa& e) {
    clearAll({&e.RazaoSocial, &e.Estado, &e.IcmsPelaSubstituicao, &e.Texto104, &e.CaminhoLogo,
              &e.ArquivoObsOC, &e.Texto192});
    clearArray(e.Textos12);
    clearArray(e.Textos36);
    clearArray(e.Textos112);
    clearArray(e.Textos128);
    clearArray(e.Textos156);
    clearArray(e.Textos168);
}

void releaseTexts(TUsuario& u) {
    clearHostText(u.UserName);
}

void releaseTexts(TMailFenk& m) {
    clearAll({&m.EmailDestino, &m.DiretorioBase, &m.DiretorioImagens, &m.TipoDocumento,
              &m.Documento, &m.InfoExtra});
}

void releaseTexts(TOrdemCompra& o) {
    clearAll({&o.Data, &o.PrazoFinanceiro, &o.PrazoDesejado, &o.ControleEncaminhamento,
              &o.DataEncaminhamento, &o.DataAutorizacao, &o.DataCompra, &o.DataEntregaCotacoes,
              &o.Reserva1, &o.Reserva2, &o.Reserva3, &o.Texto25, &o.NomeTransportadora});
}

// Fisica and Juridica are left as they are; the owner releases those parts through their own
// overloads.
void releaseTexts(TPessoa& p) {
    clearAll({&p.CodigoTexto, &p.TipoPessoa, &p.Fantasia, &p.Rua, &p.Complemento, &p.Bairro, &p.CEP,
              &p.Cidade, &p.Estado, &p.Texto13, &p.Fone, &p.Fax, &p.Texto16, &p.Status, &p.Texto18,
              &p.Texto19, &p.Texto20, &p.Texto23});
}

void releaseTexts(TPessoaFisica& f) {
    clearAll({&f.FisicaTexto1, &f.FisicaTexto2, &f.FisicaTexto3});
}

void releaseTexts(TPessoaJuridica& j) {
    clearAll({&j.CGC, &j.InscricaoEstadual, &j.Dado1, &j.JuridicaTexto4, &j.JuridicaTexto5});
}

} // namespace kovrel::host
