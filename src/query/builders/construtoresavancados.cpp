/*
 * Shows the builder chosen by TConstrutorAvancado on the given grid. Only when that dialog closes
 * with OK does it read the builder's result list into the returned text. The registration ties
 * this function to the wizard for as long as the unit is loaded.
 */
#include "query/builders/construtoresavancados.h"

#include "query/builders/UnitCampoAv.h"
#include "query/builders/UnitFiltroAv.h"
#include "query/builders/UnitTotAv.h"
#include "ui/unitregistry.h"

QString ConstroiExpressaoAvancada(TConstrutorAvancado Construtor, kovrel::ui::TDBGrid3D* Grade) {
    // A dialog closed other than by "OK" keeps its previous result; the
    // wizard must not take that again.
    QString texto;
    switch (Construtor) {
    case TConstrutorAvancado::Campo:
        if (UnitCampoAv::FuncaoAvancada(Grade) == kovrel::ui::mrOk)
            BuscaListaCampoAvancado(texto);
        break;
    case TConstrutorAvancado::Filtro:
        if (UnitFiltroAv::FuncaoAvancada(Grade) == kovrel::ui::mrOk)
            BuscaListaClausulaAvancado(texto);
        break;
    case TConstrutorAvancado::Totalizado:
        if (UnitTotAv::FuncaoAvancada(Grade) == kovrel::ui::mrOk)
            BuscaListaAgrupadoAvancado(texto);
        break;
    }
    // Stays empty after a cancelled dialog.
    return texto;
}

void RegistraConstrutoresAvancados(kovrel::ui::UnitRegistry& unidades) {
    // The first lambda installs the builder entry, and the second installs an empty function when
    // the unit is removed.
    unidades.add(
        QStringLiteral("construtoresavancados"),
        [] { DefineFuncaoAvancada(ConstroiExpressaoAvancada); }, [] { DefineFuncaoAvancada({}); });
}
