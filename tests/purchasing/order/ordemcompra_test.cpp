/*
 * Tests TOrdemCompra as made by CriaOrdemCompra and freed by LiberaOrdemCompra, together with
 * AtribuiValor, which writes a text into the field chosen by an integer tag. Ordem holds each
 * order in a unique_ptr with Liberador, so the order is freed even when an assertion returns
 * early. The tests cover initial values, integer tags that must reach only their own field, empty
 * or invalid text, text tags that store the text as given, and tags that change nothing.
 */
#include "purchasing/order/uOrdemCompra.h"

#include "host/hosttext.h"
#include "text/exception.h"
#include "text/format.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kovrel::host::readHostText;

namespace {

struct Liberador {
    void operator()(TOrdemCompra* o) const { LiberaOrdemCompra(o); }
};
using Ordem = std::unique_ptr<TOrdemCompra, Liberador>;

// A new order has today's date in dateToStr form, Texto25 "0", CodMoeda 1, both contact codes and
// CodStatus at -1, other numbers at zero and unset texts null.
TEST(OrdemCompra, NovaTemOsValoresIniciais) {
    Ordem o(CriaOrdemCompra());
    EXPECT_EQ(readHostText(o->Data), kovrel::text::dateToStr(QDate::currentDate()));
    EXPECT_EQ(readHostText(o->Texto25), "0");
    EXPECT_EQ(o->CodMoeda, 1);
    EXPECT_EQ(o->CodContatoTransp, -1);
    EXPECT_EQ(o->CodContatoFornec, -1);
    EXPECT_EQ(o->CodStatus, -1);
    EXPECT_EQ(o->CodEmpresa, 0);
    EXPECT_EQ(o->CodFornecedor, 0);
    EXPECT_EQ(o->Total, 0.0);
    EXPECT_EQ(o->PrazoFinanceiro, nullptr);
    EXPECT_EQ(o->NomeTransportadora, nullptr);
}

// Each tag reaches its own field and no other.
struct CasoInteiro {
    int tag;
    // A pointer to member lets one loop read whichever int32 field a tag should set.
    std::int32_t TOrdemCompra::*campo;
};

TEST(OrdemCompra, CadaTagInteiraGravaSoOSeuCampo) {
    const CasoInteiro casos[] = {
        {2, &TOrdemCompra::CodOC},
        {3, &TOrdemCompra::CodTransportadora},
        {4, &TOrdemCompra::CodUsuarioSolicitante},
        {5, &TOrdemCompra::CodFornecedor},
        {6, &TOrdemCompra::CodCondPgto},
        {14, &TOrdemCompra::CodUsuarioComprador},
        {16, &TOrdemCompra::CodUsuarioAutorizador},
        {17, &TOrdemCompra::CodCCContas},
        {18, &TOrdemCompra::CodCCProjetos},
        {22, &TOrdemCompra::CodMoeda},
        {23, &TOrdemCompra::CodContatoFornec},
        {24, &TOrdemCompra::CodContatoTransp},
        {26, &TOrdemCompra::CodStatus},
    };
    for (const CasoInteiro& c : casos) {
        SCOPED_TRACE(c.tag);
        Ordem o(CriaOrdemCompra());
        // A copy of the whole order is taken before the write, so every other integer field can be
        // compared afterwards.
        TOrdemCompra antes = *o;
        // 4321 differs from every initial value (0, 1 and -1), so a write to the wrong field
        // cannot go unnoticed.
        AtribuiValor(*o, c.tag, QStringLiteral("4321"));
        EXPECT_EQ((*o).*c.campo, 4321);
        // Every other integer is as before.
        for (const CasoInteiro& outro : casos)
            if (outro.tag != c.tag) {
                EXPECT_EQ((*o).*outro.campo, antes.*outro.campo) << outro.tag;
            }
    }
}

TEST(OrdemCompra, TextoVazioDeixaOsCodigosDosControles) {
    // Only the tags that accept empty text are listed; 22, 23, 24 and 26 throw on it instead.
    for (int tag : {2, 3, 4, 5, 6, 14, 16, 17, 18}) {
        SCOPED_TRACE(tag);
        Ordem o(CriaOrdemCompra());
        AtribuiValor(*o, tag, QStringLiteral("77"));
        AtribuiValor(*o, tag, QString());
        TOrdemCompra copia = *o;
        AtribuiValor(copia, tag, QStringLiteral("77"));
        // The bytes match only if writing "77" again to the copy changed nothing, which means the
        // empty text had left the field at 77.
        EXPECT_EQ(std::memcmp(&copia, o.get(), sizeof copia), 0);
    }
}

TEST(OrdemCompra, TagsQueExigemInteiroRecusamTextoInvalido) {
    // Empty text, letters, a comma decimal and a lone space are all refused by these tags with
    // EConvertError.
    for (int tag : {22, 23, 24, 26})
        for (const char* texto : {"", "abc", "1,5", " "}) {
            SCOPED_TRACE(testing::Message() << tag << " '" << texto << "'");
            Ordem o(CriaOrdemCompra());
            EXPECT_THROW(AtribuiValor(*o, tag, QString::fromLatin1(texto)), kovrel::EConvertError);
        }
    Ordem o(CriaOrdemCompra());
    // Tag 5 accepts empty text, but it still refuses text that does not parse as an integer.
    EXPECT_THROW(AtribuiValor(*o, 5, QStringLiteral("x5")), kovrel::EConvertError);
}

struct CasoTexto {
    int tag;
    char* TOrdemCompra::*campo;
};

TEST(OrdemCompra, TagsDeTextoGuardamOTextoComoVem) {
    const CasoTexto casos[] = {
        {7, &TOrdemCompra::Data},
        {8, &TOrdemCompra::PrazoFinanceiro},
        {9, &TOrdemCompra::PrazoDesejado},
        {10, &TOrdemCompra::ControleEncaminhamento},
        {11, &TOrdemCompra::DataEncaminhamento},
        {12, &TOrdemCompra::DataAutorizacao},
        {13, &TOrdemCompra::DataCompra},
        {15, &TOrdemCompra::DataEntregaCotacoes},
        {19, &TOrdemCompra::Reserva1},
        {20, &TOrdemCompra::Reserva2},
        {21, &TOrdemCompra::Reserva3},
        {25, &TOrdemCompra::Texto25},
    };
    for (const CasoTexto& c : casos) {
        SCOPED_TRACE(c.tag);
        Ordem o(CriaOrdemCompra());
        // A blank date-mask text and then a non-ASCII text must come back unchanged through
        // readHostText.
        AtribuiValor(*o, c.tag, QStringLiteral("  /  /    "));
        EXPECT_EQ(readHostText((*o).*c.campo), "  /  /    ");
        AtribuiValor(*o, c.tag, QStringLiteral("Ação 1"));
        EXPECT_EQ(readHostText((*o).*c.campo), "Ação 1");
        for (const CasoTexto& outro : casos)
            if (outro.tag != c.tag && outro.tag != 7 && outro.tag != 25) {
                EXPECT_EQ((*o).*outro.campo, nullptr) << outro.tag;
            }
    }
}

TEST(OrdemCompra, OutrasTagsNaoMudamNada) {
    // Tags below 2 or above 26 must leave every byte of the order as it was.
    for (int tag : {-1, 0, 1, 27, 100}) {
        SCOPED_TRACE(tag);
        Ordem o(CriaOrdemCompra());
        const TOrdemCompra antes = *o;
        AtribuiValor(*o, tag, QStringLiteral("9"));
        EXPECT_EQ(std::memcmp(&antes, o.get(), sizeof antes), 0);
    }
}

} // namespace
