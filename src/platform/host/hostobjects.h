#pragma once

// The objects that cross the module's boundary: made by the host (the
// company and the user) or by the module (the mail object, the purchase
// order and the person handed to the print libraries). Their field order
// and widths are a binary interface with the host and the sibling
// libraries, so they are plain structs: the first slot is the class
// reference, every text is a host text (hosttext.h) in a pointer-sized
// slot. A 32-bit build has exactly the host's offsets (checked below); a
// 64-bit build keeps the order with natural alignment.

#include <cstddef>
#include <cstdint>

// The calling convention of the exports on both sides of the boundary:
// the callee removes the arguments on 32-bit x86, as the host expects.
#if defined(__i386__)
#define KOVREL_STDCALL __attribute__((stdcall))
#else
#define KOVREL_STDCALL
#endif

// The current company. The host fills it and releases its 37 texts when
// it frees it; the module reads it in place and never writes it. The
// slots without a name are the host's and are handed on unchanged.
struct TEmpresa {
    void* ClassRef;
    std::int32_t CodEmpresa;
    char* RazaoSocial;
    char* Textos12[5];
    char* Estado;
    char* Textos36[14];
    char* IcmsPelaSubstituicao; // "Sim" or "Não"
    std::int32_t Valores96[2];
    char* Texto104;
    char* CaminhoLogo; // empty = no logo
    char* Textos112[3];
    char* ArquivoObsOC;
    char* Textos128[3];
    std::int32_t Valor140;
    std::int32_t LarguraLogo;
    std::int32_t AlturaLogo;
    std::int32_t Valor152;
    char* Textos156[2];
    std::int32_t Valor164;
    char* Textos168[3];
    std::int32_t Valores180[3];
    char* Texto192;
    std::int32_t Valores196[5];
};

// The current user. Only these fields are known; the slots between the
// name and the level are the host's.
struct TUsuario {
    void* ClassRef;
    std::int32_t CodUsuario;
    char* UserName;
    std::intptr_t Slots12[10];
    std::int32_t CodNivel;
};

// The mail object handed with a folder of page images to the e-mail
// library and to the print libraries.
struct TMailFenk {
    void* ClassRef;
    char* EmailDestino;
    char* DiretorioBase;
    char* DiretorioImagens;
    char* TipoDocumento; // "LC", "Relat", "CP", "OC"
    char* Documento;
    char* InfoExtra;
};

// The purchase-order header handed to the purchase-order print library.
struct TOrdemCompra {
    void* ClassRef;
    std::int32_t CodEmpresa;
    std::int32_t CodOC;
    std::int32_t CodUsuarioSolicitante;
    std::int32_t CodUsuarioComprador;
    std::int32_t CodUsuarioAutorizador;
    std::int32_t CodTransportadora;
    std::int32_t CodFornecedor;
    std::int32_t CodCondPgto;
    std::int32_t CodCCContas;
    std::int32_t CodCCProjetos;
    char* Data;
    char* PrazoFinanceiro;
    char* PrazoDesejado;
    char* ControleEncaminhamento;
    char* DataEncaminhamento;
    char* DataAutorizacao;
    char* DataCompra;
    char* DataEntregaCotacoes;
    char* Reserva1;
    char* Reserva2;
    char* Reserva3;
    char* Texto25;
    char* NomeTransportadora;
    double Total;
    std::int32_t CodMoeda;
    std::int32_t CodContatoTransp;
    std::int32_t CodContatoFornec;
    std::int32_t CodStatus;
};

struct TPessoaFisica {
    void* ClassRef;
    char* FisicaTexto1;
    char* FisicaTexto2;
    char* FisicaTexto3;
};

struct TPessoaJuridica {
    void* ClassRef;
    char* CGC;
    char* InscricaoEstadual;
    char* Dado1;
    char* JuridicaTexto4;
    char* JuridicaTexto5;
};

// The supplier handed to the print libraries; it owns its two parts.
struct TPessoa {
    void* ClassRef;
    std::int32_t Codigo;
    char* CodigoTexto;
    char* TipoPessoa;
    TPessoaFisica* Fisica;
    TPessoaJuridica* Juridica;
    char* Fantasia;
    char* Rua;
    char* Complemento;
    char* Bairro;
    char* CEP;
    char* Cidade;
    char* Estado;
    char* Texto13;
    char* Fone;
    char* Fax;
    char* Texto16;
    char* Status;
    char* Texto18;
    char* Texto19;
    char* Texto20;
    std::int32_t Inteiro21;
    std::int32_t Inteiro22;
    char* Texto23;
};

// With 4-byte pointers the objects are exactly the host's.
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(TEmpresa) == 216);
static_assert(offsetof(TEmpresa, CodEmpresa) == 4);
static_assert(offsetof(TEmpresa, RazaoSocial) == 8);
static_assert(offsetof(TEmpresa, Estado) == 32);
static_assert(offsetof(TEmpresa, IcmsPelaSubstituicao) == 92);
static_assert(offsetof(TEmpresa, Texto104) == 104);
static_assert(offsetof(TEmpresa, CaminhoLogo) == 108);
static_assert(offsetof(TEmpresa, ArquivoObsOC) == 124);
static_assert(offsetof(TEmpresa, Valor140) == 140);
static_assert(offsetof(TEmpresa, LarguraLogo) == 144);
static_assert(offsetof(TEmpresa, AlturaLogo) == 148);
static_assert(offsetof(TEmpresa, Textos156) == 156);
static_assert(offsetof(TEmpresa, Textos168) == 168);
static_assert(offsetof(TEmpresa, Texto192) == 192);
static_assert(offsetof(TEmpresa, Valores196) == 196);

static_assert(offsetof(TUsuario, CodUsuario) == 4);
static_assert(offsetof(TUsuario, UserName) == 8);
static_assert(offsetof(TUsuario, CodNivel) == 52);

static_assert(sizeof(TMailFenk) == 28);
static_assert(offsetof(TMailFenk, EmailDestino) == 4);
static_assert(offsetof(TMailFenk, InfoExtra) == 24);

static_assert(offsetof(TOrdemCompra, CodEmpresa) == 4);
static_assert(offsetof(TOrdemCompra, CodCCProjetos) == 40);
static_assert(offsetof(TOrdemCompra, Data) == 44);
static_assert(offsetof(TOrdemCompra, NomeTransportadora) == 92);
static_assert(offsetof(TOrdemCompra, Total) == 96);
static_assert(offsetof(TOrdemCompra, CodMoeda) == 104);
static_assert(offsetof(TOrdemCompra, CodStatus) == 116);
static_assert(sizeof(TOrdemCompra) == 120);

static_assert(offsetof(TPessoa, Fisica) == 16);
static_assert(offsetof(TPessoa, Juridica) == 20);
static_assert(offsetof(TPessoa, Texto20) == 80);
static_assert(offsetof(TPessoa, Inteiro21) == 84);
static_assert(offsetof(TPessoa, Texto23) == 92);
static_assert(sizeof(TPessoa) == 96);
static_assert(sizeof(TPessoaFisica) == 16);
static_assert(sizeof(TPessoaJuridica) == 24);
#endif

namespace kovrel::host {

// Releases every text field of an object and leaves it null, as its
// owner does when it frees the object. A person's two parts are the
// owner's to release and free separately.
void releaseTexts(TEmpresa& empresa);
void releaseTexts(TUsuario& usuario); // the user name; the host's slots are not texts
void releaseTexts(TMailFenk& mail);
void releaseTexts(TOrdemCompra& ordem);
void releaseTexts(TPessoa& pessoa);
void releaseTexts(TPessoaFisica& fisica);
void releaseTexts(TPessoaJuridica& juridica);

} // namespace kovrel::host
