/*
 * Creates, frees and fills the purchase-order header struct shared with the print library. Text
 * fields are host strings: assignHostText sets them and releaseTexts frees them before delete, so
 * an order from CriaOrdemCompra goes back through LiberaOrdemCompra. AtribuiValor maps an editor
 * control's Tag to a field through three lookups, for optional integers, required integers and
 * texts.
 */
#include "purchasing/order/uOrdemCompra.h"

#include "host/hosttext.h"
#include "text/format.h"

#include <QDate>

using kovrel::host::assignHostText;

TOrdemCompra* CriaOrdemCompra() {
    // Value-initialised, so every field not set below starts at zero or null.
    auto* ordem = new TOrdemCompra{};
    assignHostText(ordem->Data, kovrel::text::dateToStr(QDate::currentDate()));
    assignHostText(ordem->Texto25, QStringLiteral("0"));
    ordem->CodMoeda = 1;
    ordem->CodContatoTransp = -1;
    ordem->CodContatoFornec = -1;
    ordem->CodStatus = -1;
    return ordem;
}

void LiberaOrdemCompra(TOrdemCompra* Ordem) {
    if (!Ordem)
        return;
    // The text buffers are released first, while the struct still holds their pointers.
    kovrel::host::releaseTexts(*Ordem);
    delete Ordem;
}

namespace {

// The integer of a control that may be left empty.
void inteiroOpcional(std::int32_t& campo, const QString& texto) {
    if (!texto.isEmpty())
        campo = kovrel::text::strToInt(texto);
}

std::int32_t* campoInteiroOpcional(TOrdemCompra& o, int tag) {
    switch (tag) {
    case 2:
        return &o.CodOC;
    case 3:
        return &o.CodTransportadora;
    case 4:
        return &o.CodUsuarioSolicitante;
    case 5:
        return &o.CodFornecedor;
    case 6:
        return &o.CodCondPgto;
    case 14:
        return &o.CodUsuarioComprador;
    case 16:
        return &o.CodUsuarioAutorizador;
    case 17:
        return &o.CodCCContas;
    case 18:
        return &o.CodCCProjetos;
    default:
        return nullptr;
    }
}

std::int32_t* campoInteiro(TOrdemCompra& o, int tag) {
    switch (tag) {
    case 22:
        return &o.CodMoeda;
    case 23:
        return &o.CodContatoFornec;
    case 24:
        return &o.CodContatoTransp;
    case 26:
        return &o.CodStatus;
    default:
        return nullptr;
    }
}

char** campoTexto(TOrdemCompra& o, int tag) {
    switch (tag) {
    case 7:
        return &o.Data;
    case 8:
        return &o.PrazoFinanceiro;
    case 9:
        return &o.PrazoDesejado;
    case 10:
        return &o.ControleEncaminhamento;
    case 11:
        return &o.DataEncaminhamento;
    case 12:
        return &o.DataAutorizacao;
    case 13:
        return &o.DataCompra;
    case 15:
        return &o.DataEntregaCotacoes;
    case 19:
        return &o.Reserva1;
    case 20:
        return &o.Reserva2;
    case 21:
        return &o.Reserva3;
    case 25:
        return &o.Texto25;
    default:
        return nullptr;
    }
}

} // namespace

void AtribuiValor(TOrdemCompra& Ordem, int Tag, const QString& Texto) {
    // The three tag sets do not overlap. Example: Tag 5 with "" leaves CodFornecedor unchanged,
    // Tag 22 with "" passes the empty text to strToInt, Tag 7 stores the text in Data, and Tag 1
    // or 27 changes nothing.
    if (std::int32_t* campo = campoInteiroOpcional(Ordem, Tag))
        inteiroOpcional(*campo, Texto);
    else if (std::int32_t* campo = campoInteiro(Ordem, Tag))
        *campo = kovrel::text::strToInt(Texto);
    else if (char** texto = campoTexto(Ordem, Tag))
        assignHostText(*texto, Texto);
}
