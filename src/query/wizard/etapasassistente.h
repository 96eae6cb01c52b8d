#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kovrel::db {
class Dataset;
}
namespace kovrel::ui {
class TDBGrid3D;
}

// Where the query wizard hands over to the windows that continue it: the
// result window and the three expression builders behind its
// "Avançado..." buttons. Each window installs its entry here; until one
// is installed, the wizard tells the user that the step is not available.

// Runs a statement that passed the checks and shows its rows under the
// titles (one per output column): the result window's VisualizaConsulta.
using TVisualizaConsulta = std::function<void(const QString& Sql, const QStringList& Titulos)>;

// The builders: each shows its dialog for the caller's grid and gives
// back the pseudo-text composed (empty when cancelled).
enum class TConstrutorAvancado {
    Campo,      // a computed column ("Colunas")
    Filtro,     // a filter condition ("Filtro")
    Totalizado, // a group condition ("Totalizado por")
};
using TFuncaoAvancada =
    std::function<QString(TConstrutorAvancado Construtor, kovrel::ui::TDBGrid3D* Grade)>;

// The report designer: its forms made for one call of AssistenteConsulta
// (where missing), and its entry, which takes a grid over (no dataset) or
// prints a caller's grid and query as a fixed-style report.
using TCriaFormsRelatorio = std::function<void()>;
using TAssistenteRelatorio =
    std::function<void(kovrel::ui::TDBGrid3D* Grade, kovrel::db::Dataset* DataSet,
                       const QStringList& Configuracao, const QStringList& Parametros)>;

// Install an entry; empty restores the notice. They return the entry that
// was installed before.
TVisualizaConsulta DefineVisualizaConsulta(TVisualizaConsulta Visualiza);
TFuncaoAvancada DefineFuncaoAvancada(TFuncaoAvancada Funcao);
TCriaFormsRelatorio DefineCriaFormsRelatorio(TCriaFormsRelatorio Cria);
TAssistenteRelatorio DefineAssistenteRelatorio(TAssistenteRelatorio Assistente);

// What the wizard calls. Without an installed entry: message 45 of the
// wizard (the statement is not run; no text comes back).
void MostraResultadoConsulta(const QString& Sql, const QStringList& Titulos);
QString ConstroiExpressao(TConstrutorAvancado Construtor, kovrel::ui::TDBGrid3D* Grade);
// Without an installed designer: nothing is created, and the entry shows
// message 45.
void CriaFormsRelatorio();
void MostraAssistenteRelatorio(kovrel::ui::TDBGrid3D* Grade, kovrel::db::Dataset* DataSet,
                               const QStringList& Configuracao, const QStringList& Parametros);

// The notice of a step that is not available yet (message 45 of the
// wizard, information).
void AvisaEtapaIndisponivel(const QString& Etapa);
