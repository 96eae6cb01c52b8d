#pragma once

#include "query/file/informacoesconsulta.h"

#include <QString>
#include <functional>
#include <optional>

class TArquivoConsulta;

// ---- Checking a file before it is read ----

// VerificaConteudo on NomeArquivoConsulta for the current user, with
// message 22 or 23 (warning, keyed by Pai, the active form's name) when
// it refuses. Dono as above.
bool VerificaArquivo(const QString& Pai, int* Dono = nullptr);

// ---- Saving ----

// Writes the report half after the query half (the report designer's
// SalvarInformacoesRelatorio). Empty: no report half.
using TSalvarRelatorio = std::function<void(TArquivoConsulta&)>;

// The report designer's writer of the report half, run by the wizard's
// save commands after the query half; the designer sets it while it
// exists. Empty: the file holds the query half only.
extern TSalvarRelatorio SalvarRelatorioConsulta;

// The one save of a definition: query half, report half, checksum. The
// file at Caminho is replaced only once all of it was written.
void GravaArquivoConsulta(const QString& Caminho, const TInformacoesConsulta& Info,
                          int CodigoAcesso, const TSalvarRelatorio& SalvarInformacoesRelatorio);

// The texts of one save command: the wizard's and the report designer's
// commands differ only in these.
struct TComandoSalvar {
    bool SemprePergunta = false; // "Salvar como": asks even when the file has a name
    QString TituloDialogo;       // "  Salvar"
    QString Filtro;              // "Arquivos de consultas (*.sql)|*.sql"
    QString ExtensaoPadrao;      // without the dot; empty: none
    QString TituloConfirma;      // the question of the owner
    int NumeroConfirma = 0;
    QString TituloMensagem;        // of "Arquivo salvo com sucesso."
    int NumeroMensagemNomeado = 0; // after a save dialog
    int NumeroMensagemSalvo = 0;   // with the file already named
};

// The wizard's "&Salvar" (Salvar1Click) and "Salvar &como..." (Salvarcomo1Click).
TComandoSalvar ComandoSalvarConsulta();
TComandoSalvar ComandoSalvarComoConsulta();

// A save command. Without a file name (or always, for "Salvar como"): the
// save dialog in PastaConsultas (cancel ends it), the owner question
// ("Sim": all users, "Não": the current user), NomeArquivoConsulta and
// CodigoAcesso set, then ArquivoNomeado (captions). Then
// GravaArquivoConsulta on NomeArquivoConsulta and the success message.
// True when the file was written; errors of the writing propagate.
bool SalvaArquivoConsulta(const TComandoSalvar& Comando, const QString& Pai,
                          const TInformacoesConsulta& Info,
                          const TSalvarRelatorio& SalvarInformacoesRelatorio,
                          const std::function<void()>& ArquivoNomeado = {});

// ---- Opening ----

// The open command without the form (Abrir1Click): the open dialog in
// PastaConsultas (cancel: nothing happens); the action log entry
// "Acessou relatório " + path; Limpa (the wizard empties itself);
// NomeArquivoConsulta := path and ArquivoNomeado; the check. A refused or
// unreadable file empties NomeArquivoConsulta again (ArquivoNomeado runs
// again) and gives nothing, or propagates the reading error. An accepted
// one gives its query half, and its owner becomes CodigoAcesso, so saving
// it again keeps it private.
std::optional<TInformacoesConsulta>
AbreArquivoConsulta(const QString& Pai, const std::function<void()>& Limpa,
                    const std::function<void()>& ArquivoNomeado = {});

// The wizard's caption: " FENKWin - Assistente de Consultas", followed by
// " - " and the file name when NomeArquivoConsulta is set.
QString TituloAssistenteConsultas();
