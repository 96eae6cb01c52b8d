/*
 * Tests TPessoa from CriaPessoa and LiberaPessoa and the two fill functions that copy a stored
 * procedure's parameters into its text fields. The fixture loads two PESSOA rows: 501, with a PJ
 * row, and 710, with a PF row. Each fill test sets the procedure's input, runs execProc, checks
 * its outputs, and only then passes params() to the fill function, so the fill reads values the
 * procedure has already set.
 */
#include "purchasing/order/uPessoa.h"

#include "db/storedproc.h"
#include "host/hosttext.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

#include <memory>

using kovrel::host::readHostText;

namespace {

struct Liberador {
    void operator()(TPessoa* p) const { LiberaPessoa(p); }
};
using Pessoa = std::unique_ptr<TPessoa, Liberador>;

// A new person already owns Fisica and Juridica parts whose text fields are null, with TipoPessoa
// "J", Status "A" and three text fields "0".
TEST(Pessoa, NovaTemOsValoresIniciaisEDuasPartesVazias) {
    Pessoa p(CriaPessoa());
    EXPECT_EQ(readHostText(p->TipoPessoa), "J");
    EXPECT_EQ(readHostText(p->Status), "A");
    EXPECT_EQ(readHostText(p->Texto18), "0");
    EXPECT_EQ(readHostText(p->Texto20), "0");
    EXPECT_EQ(readHostText(p->Texto23), "0");
    EXPECT_EQ(p->Fantasia, nullptr);
    EXPECT_EQ(p->Codigo, 0);
    // ASSERT is used because the next lines dereference Fisica and Juridica.
    ASSERT_NE(p->Fisica, nullptr);
    ASSERT_NE(p->Juridica, nullptr);
    EXPECT_EQ(p->Juridica->CGC, nullptr);
    EXPECT_EQ(p->Fisica->FisicaTexto1, nullptr);
}

class PessoaDoBanco : public ::testing::Test {
protected:
    PessoaDoBanco() {
        db.rows("PESSOA",
                {"CODPESSOA", "FANTASIA", "RUA", "COMPLEMENTO", "BAIRRO", "CEP", "CIDADE", "ESTADO",
                 "FONE", "FAX"},
                {{501, "Aços Paulista", "Av. dos Estados, 4100", "Bloco B", "Utinga", "09220-570",
                  "Santo André", "SP", "(11) 4433-2100", "(11) 4433-2101"},
                 {710, "José Prestador", "Rua A, 1", QVariant(), "Centro", "01001-000", "São Paulo",
                  "SP", QVariant(), QVariant()}});
        db.rows("PJ", {"CODPESSOA", "RAZAOSOCIAL", "CGC", "INSCRESTADUAL"},
                {{501, "Aços Paulista Ltda", "61.412.110/0001-55", "635.012.447.110"}});
        db.rows("PF", {"CODPESSOA", "NOME", "CPF"},
                {{710, "José da Silva Prestador", "123.456.789-09"}});
    }
    kovrel::testing::FixtureDb db;
};

TEST_F(PessoaDoBanco, PeloCodigoPreencheOsCamposDaImpressaoDaOrdem) {
    // The procedure takes XCODIGO and reports whether the person was found as the text "TRUE" or
    // "FALSE" in XEXISTEPESSOA.
    kovrel::db::StoredProc sp(&db.connection(), "CAD_ACHAPESSOACODIGO");
    sp.paramByName("XCODIGO").setAsInteger(501);
    sp.execProc();
    EXPECT_EQ(sp.paramByName("XEXISTEPESSOA").asString(), "TRUE");
    Pessoa p(CriaPessoa());
    PreenchePessoaCodigo(*p, 501, sp.params());
    EXPECT_EQ(readHostText(p->CodigoTexto), "501");
    EXPECT_EQ(readHostText(p->Fantasia), "Aços Paulista");
    // Dado1 receives the PJ row's RAZAOSOCIAL, and the two lines after it receive that row's
    // INSCRESTADUAL and CGC.
    EXPECT_EQ(readHostText(p->Juridica->Dado1), "Aços Paulista Ltda");
    EXPECT_EQ(readHostText(p->Juridica->InscricaoEstadual), "635.012.447.110");
    EXPECT_EQ(readHostText(p->Juridica->CGC), "61.412.110/0001-55");
    EXPECT_EQ(readHostText(p->Rua), "Av. dos Estados, 4100");
    EXPECT_EQ(readHostText(p->Complemento), "Bloco B");
    EXPECT_EQ(readHostText(p->Bairro), "Utinga");
    EXPECT_EQ(readHostText(p->Cidade), "Santo André");
    EXPECT_EQ(readHostText(p->Estado), "SP");
    EXPECT_EQ(readHostText(p->CEP), "09220-570");
    EXPECT_EQ(readHostText(p->Fone), "(11) 4433-2100");
    EXPECT_EQ(readHostText(p->Fax), "(11) 4433-2101");
    // TipoPessoa keeps the "J" set by CriaPessoa.
    EXPECT_EQ(readHostText(p->TipoPessoa), "J"); // never changed here

    // A natural person: its name and CPF, no state registration.
    sp.paramByName("XCODIGO").setAsInteger(710);
    sp.execProc();
    // For code 710, which has only a PF row, XDADO1 holds NOME, XDADO2 is empty and XDADO3 holds
    // CPF.
    EXPECT_EQ(sp.paramByName("XDADO1").asString(), "José da Silva Prestador");
    EXPECT_EQ(sp.paramByName("XDADO2").asString(), "");
    EXPECT_EQ(sp.paramByName("XDADO3").asString(), "123.456.789-09");

    sp.paramByName("XCODIGO").setAsInteger(999);
    // Code 999 has no PESSOA row, so the same procedure reports "FALSE".
    sp.execProc();
    EXPECT_EQ(sp.paramByName("XEXISTEPESSOA").asString(), "FALSE");
}

TEST_F(PessoaDoBanco, PeloNomeFantasiaPreencheOsCamposDaConsultaDePrecos) {
    kovrel::db::StoredProc sp(&db.connection(), "C_ACHA_PESSOA_FANTASIA");
    sp.paramByName("XFANTASIA").setAsString("Aços Paulista");
    // XCODPESSOA is set to 0 before the call and read back afterwards: 501 when the name is found,
    // 0 when it is not.
    sp.paramByName("XCODPESSOA").setAsInteger(0);
    sp.execProc();
    EXPECT_EQ(sp.paramByName("XCODPESSOA").asInteger(), 501);
    Pessoa p(CriaPessoa());
    PreenchePessoaFantasia(*p, sp.params());
    EXPECT_EQ(readHostText(p->CodigoTexto), "501");
    EXPECT_EQ(readHostText(p->Fantasia), "Aços Paulista");
    EXPECT_EQ(readHostText(p->Juridica->CGC), "61.412.110/0001-55");
    EXPECT_EQ(readHostText(p->Juridica->InscricaoEstadual), "635.012.447.110");
    EXPECT_EQ(readHostText(p->Cidade), "Santo André");
    // This fill leaves Complemento and Juridica->Dado1 null, unlike the fill by code.
    EXPECT_EQ(p->Complemento, nullptr); // not part of this print
    EXPECT_EQ(p->Juridica->Dado1, nullptr);

    sp.paramByName("XFANTASIA").setAsString("Ninguém");
    sp.execProc();
    EXPECT_EQ(sp.paramByName("XCODPESSOA").asInteger(), 0);
}

} // namespace
