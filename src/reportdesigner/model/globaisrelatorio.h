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

// The designer's lists (unit globals): each report column's field name,
// title, "1"/"0" printed and width, and the numeric columns with their
// "1"/"0" flags of the level-1 sub-total, number format, grand total and
// level-2 sub-total.
extern QStringList CamposRelatorio;
extern QStringList TitulosRelatorio;
extern QStringList ColunasMarcadas;
extern QStringList LargurasColunas;
extern QStringList CamposSubTotal;
extern QStringList MarcaSubTotal;
extern QStringList CamposConfigNum;
extern QStringList MarcaConfigNum;
extern QStringList CamposTotal;
extern QStringList MarcaTotal;
extern QStringList CamposSubSubTotal;
extern QStringList MarcaSubSubTotal;

extern kovrel::ui::TDBGrid3D* GradeRelatorio;
extern QStringList ConfigRelatorioPronto;
extern QStringList ParametrosRelatorioPronto;
extern kovrel::db::Dataset* DataSetRelatorioPronto;
extern int IndiceGrupo1;
extern int IndiceGrupo2;
extern int GrupoRetirado1;
extern int GrupoRetirado2;
extern bool ParcialGrupo1;
extern bool ParcialGrupo2;
extern bool CarregandoRelatorio;
extern bool AgrupamentoIndisponivel;
// Set when a build showed a refusal: the command neither previews nor
// prints.
extern bool MontagemCancelada;
extern QString ArquivoLogo;

// The product caption of the footer's generic text in a new report.
extern const QString TextoGenericoPadrao;

// The row of the open designer's summary-function list; empty while no
// designer is open. The template reads it when it prints.
extern std::function<int()> LinhaFuncaoSumario;
