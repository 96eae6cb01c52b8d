#pragma once

#include "query/model/definicao.h"
#include "query/model/registros.h"

#include <QList>

class TArquivoConsulta;

// The query half of a definition file as the wizard holds it: its lists,
// memos and boxes (Definicao) and the records behind them. The wizard
// fills one to save and applies the one the readers give back.
struct TInformacoesConsulta {
    TDefinicaoConsulta Definicao;
    QList<TReg> ListaCampo;
    QList<TRegistroAvancado> ListaCampoAvancado;
    QList<TReg> ListaClassificado;
    QList<TReg> ListaAgrupado;
};

// Writers of the query half, in file order (SalvarInformacoes runs them
// all). SalvarCampos writes from the empty line 3 on: the owner, then the
// plain and the computed columns with their positions in the used-columns
// list and their titles.
void SalvarCampos(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info, int CodigoAcesso);
void SalvarClausula(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info);
void SalvarRelacionamento(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info);
void SalvarClassificado(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info);
void SalvarAgrupado(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info);
void SalvarInformacoes(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info,
                       int CodigoAcesso);

// Readers of the query half, in file order, on a file opened at its first
// line (LerInformacoes runs them all). They also read the two older
// layouts: without the "<USARDISTINCT>" pair, and sort sections without
// "OrdenaCampoClass" (pairs without positions). Every loop ends at the end
// of the file; a non-numeric position raises EConvertError.
void LerCampos(TArquivoConsulta& Arquivo, TInformacoesConsulta& Info);
void LerClausula(TArquivoConsulta& Arquivo, TInformacoesConsulta& Info);
void LerRelacionamento(TArquivoConsulta& Arquivo, TInformacoesConsulta& Info);
void LerClassificado(TArquivoConsulta& Arquivo, TInformacoesConsulta& Info);
void LerAgrupado(TArquivoConsulta& Arquivo, TInformacoesConsulta& Info);
TInformacoesConsulta LerInformacoes(TArquivoConsulta& Arquivo);

// A memo's text as the file's lines (a final line break adds no line) and
// back (lines joined by line breaks).
QStringList LinhasDoMemo(const QString& Texto);
