/*
 * Defines the designer's shared lists and state declared in the header. Every list starts empty,
 * every pointer null, every counter 0 and every flag false.
 */
#include "reportdesigner/model/globaisrelatorio.h"

QStringList CamposRelatorio;
QStringList TitulosRelatorio;
QStringList ColunasMarcadas;
QStringList LargurasColunas;
QStringList CamposSubTotal;
QStringList MarcaSubTotal;
QStringList CamposConfigNum;
QStringList MarcaConfigNum;
QStringList CamposTotal;
QStringList MarcaTotal;
QStringList CamposSubSubTotal;
QStringList MarcaSubSubTotal;

kovrel::ui::TDBGrid3D* GradeRelatorio = nullptr;
QStringList ConfigRelatorioPronto;
QStringList ParametrosRelatorioPronto;
kovrel::db::Dataset* DataSetRelatorioPronto = nullptr;
int IndiceGrupo1 = 0;
int IndiceGrupo2 = 0;
int GrupoRetirado1 = 0;
int GrupoRetirado2 = 0;
bool ParcialGrupo1 = false;
bool ParcialGrupo2 = false;
bool CarregandoRelatorio = false;
bool AgrupamentoIndisponivel = false;
bool MontagemCancelada = false;
QString ArquivoLogo;

const QString TextoGenericoPadrao = QStringLiteral("FENKWin - Gestão Empresarial");

// This stays empty until a designer assigns it, so callers test it before calling, as
// QuickRep1BeforePrint does.
std::function<int()> LinhaFuncaoSumario;
