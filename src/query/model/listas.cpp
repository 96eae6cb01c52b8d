/*
 * Holds the query assistant's lists as globals shared by the wizard and the generator, and empties
 * all five together.
 */
#include "query/model/listas.h"

QList<TReg> ListaCampo;
QList<TRegistroAvancado> ListaCampoAvancado;
QList<TReg> ListaClassificado;
QList<TReg> ListaAgrupado;
QStringList ListaTabelasConsulta;

void LimpaListasConsulta() {
    ListaCampo.clear();
    ListaCampoAvancado.clear();
    ListaClassificado.clear();
    ListaAgrupado.clear();
    ListaTabelasConsulta.clear();
}
