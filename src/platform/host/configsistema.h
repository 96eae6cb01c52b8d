#pragma once

#include <cstdint>

// The ERP's configuration object, made and filled by the main program.
// These are the fields the module reads, in the order in which they lie
// in the object; texts are host texts (host/hosttext.h), read in place
// and never written here. Its other fields are the main program's.
struct TConfigSistema {
    void* ClassRef;
    char* CodUsadoProjetoUnico;       // "Sim" = a project's CodUsado must be unique
    std::int32_t CasasDecimaisPreco;  // 0 = two
    std::int32_t CasasDecimaisQtdade; // 0 = two
    std::int32_t DiasLimInf;          // 0 = the form's own default
    std::int32_t DiasLimSup;          // 0 = the form's own default
    char* PastaEmail;
    std::int32_t LarguraObsItem;
    std::int32_t LarguraObsServico;
    std::int32_t CarregaPadroesFornecedor;
    std::int32_t PesquisaPedidoPendente;
    std::int32_t LeadTimeCompra;
    std::int32_t BloqueiaOCNaoAutorizada;
    std::int32_t PermiteDesmembrar;
    std::int32_t TravaQtdadeProgramada;
    std::int32_t AcumulaConsultaPrecos;
    char* VersaoOracle;
    char* ConsultaPrecoInicial;
    std::int32_t RetiraAutorizacaoCondEsp;
    std::int32_t IgnoraPrazoVencido;
    std::int32_t CCContasLivre;
    std::int32_t CCProjetosLivre;
    std::int32_t PrecoPeloFornecedor;
    char* ExpandeCCSobDemanda;
    std::int32_t MantemAutorizacaoTransp;
    std::int32_t MantemAutorizacaoObs;
    std::int32_t ErroDetalhado;
    std::int32_t CarregaArvoreCompleta;
    char* AnunciaProgramacaoAtendida;
    std::int32_t MostraInspecaoOC;
    std::int32_t BloqueiaAlteracaoFaturada;
    char* IpiNaBaseST;
    std::int32_t DespesasNaBaseST;
};
