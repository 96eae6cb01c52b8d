#include "reportdesigner/builder/agregados.h"

#include "reportdesigner/template/QReport.h"

TAcumuladores AcumuladoresTotalGeral;
TAcumuladores AcumuladoresSubTotal;
TAcumuladores AcumuladoresSubSubTotal;
std::vector<bool> ColunasMoeda;

void TAcumuladores::Zera() {
    Zerado = true;
    std::fill(Valores.begin(), Valores.end(), 0.0);
    std::fill(Somas.begin(), Somas.end(), 0.0);
}

void ZeraTotal() {
    AcumuladoresTotalGeral.Zera();
    ZeradoTotalGeral = true;
}

void ZeraSubTotal() {
    AcumuladoresSubTotal.Zera();
}

void ZeraSubSubTotal() {
    AcumuladoresSubSubTotal.Zera();
}

void ExecutaManipulador(const TManipuladorAgregado&) {}
