// Header fields, totals and authorisation of the purchase-order editor.
#include "purchasing/editor/fOrdemCompra.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/table.h"
#include "host/hostobjects.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"
#include "ui_fOrdemCompra.h"

#include <QListWidget>

// filled by the header work
void TfOrdemCompra::RetiraAutorizado() {
    if (Carregando())
        return;
    ui().eAutorizadoPor->setProperty("Tag", 0);
    if (OrdemCompra)
        OrdemCompra->CodUsuarioAutorizador = 0;
    ui().deAutorizacao->clear();
    ui().eAutorizadoPor->clear();
}

// filled by the header work
void TfOrdemCompra::Modificado() {
    if (Carregando() || SomenteLeitura)
        return;
    Alterado = true;
    HabilitaSalvar(true);
}

namespace {

double Campo(const kovrel::db::Table& t, const char* nome) {
    return t.fieldByName(QString::fromLatin1(nome))->asFloat();
}

} // namespace

// filled by the header work
void TfOrdemCompra::CalculaTotal() {
    kovrel::db::Table& t = *TabelaTemporariaOC;
    double s = 0;
    if (t.active())
        for (t.first(); !t.eof(); t.next())
            s = (Campo(t, "ICMSST") + s) - Campo(t, "DESCONTO") +
                Campo(t, "QTDADE") * Campo(t, "PRECOBRUTO") * (Campo(t, "IPI") / 100 + 1);
    if (!Carregando() && s != UltimoTotal && !SomenteLeitura) {
        ItensAlterados = true;
        HabilitaSalvar(true);
    }
    ui().laTotalCompras->setValue(s);
    if (OrdemCompra)
        OrdemCompra->Total = s;
    UltimoTotal = s;
}

// filled by the header work
void TfOrdemCompra::CalculaTotalFaturado() {
    kovrel::db::Table& t = *TabelaTemporariaOC;
    double total = 0;
    if (t.active())
        for (t.first(); !t.eof(); t.next()) {
            const double q = Campo(t, "QTDADE");
            const double faturada = Campo(t, "QTDADEFATURADA");
            const double f = q >= faturada ? faturada : q;
            const double e = q - faturada != 0 ? Campo(t, "ICMSST") : 0;
            total = e + (total - Campo(t, "DESCONTO")) +
                    (q - f) * Campo(t, "PRECOBRUTO") * (Campo(t, "IPI") / 100 + 1);
        }
    ui().neTotalFaturar->setValue(total >= 0 ? total : 0);
}

// filled by the header work
bool TfOrdemCompra::PodeAutorizarOC() {
    return false;
}

// filled by the header work
void TfOrdemCompra::ListaContatosFornecedores() {}

// filled by the header work
void TfOrdemCompra::ListaContatosTransportadoras() {}
