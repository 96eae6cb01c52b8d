#include "purchasing/lines/ccprojetolinha.h"
#include "purchasing/lines/uItemOrdemCompra.h"

#include "datamodules/modulos.h"
#include "host/hosttext.h"
#include "prazoreal.h"
#include "services/uFENK.h"
#include "services/uLogErro.h"
#include "support/fixturedb.h"
#include "support/userinput.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"
#include "ui/scripteddialogs.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using kovrel::testing::date;
using kovrel::ui::ScriptedDialogs;

namespace {

// Supplier 501 (PR) delivers to company 1 (SP): A1 at 25.50 in reais,
// 12 units a box; B2 at 10.12347 dollars; C3 with no coefficient, in a
// currency without a rate.
class ItemOrdemCompra : public ::testing::Test {
protected:
    ItemOrdemCompra() {
        DefinePastaLogErro(pastaLog.path());
        db.rows("PESSOA", {"CODPESSOA", "FANTASIA", "ESTADO"}, {{501, "Aços Paraná", "PR"}});
        db.rows("PJ", {"CODPESSOA", "RAZAOSOCIAL", "INSCRESTADUAL"},
                {{501, "Aços Paraná Ltda", "901.223.114"}});
        db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO"},
                {{10, "A1", "Chapa"}, {20, "B2", "Tinta"}, {30, "C3", "Parafuso"}});
        db.rows("EMPRESAIE",
                {"CODEMPRESA", "CODFAMILIA", "CODIE", "CODCLASSFISCAL", "CODMOEDA", "QTDADEMINSTQ"},
                {{1, 10, "A1", 100, 1, 3}, {1, 20, "B2", 200, 2, 0}, {1, 30, "C3", 300, 3, 0}});
        db.rows("FORNECEDORIE",
                {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE", "PRECO", "CODMOEDA",
                 "UNIDADEENTRADA", "COEFENTRADA"},
                {{1, 501, 10, "A1", 25.5, 1, "CX", 12},
                 {1, 501, 20, "B2", 10.12347, 2, "GL", 1},
                 {1, 501, 30, "C3", 2.0, 3, "UN", 0}});
        db.rows("MOEDAS", {"CODMOEDA", "DESCRICAO", "SIMBOLO", "COTACAO"},
                {{1, "Real", "R$", 1}, {2, "Dólar", "US$", 5}});
        db.rows("ICMSESTADOS", {"ORIGEM", "DESTINO", "ALIQUOTA"}, {{"PR", "SP", 12}});
        db.rows("ALIQUOTAICMSDIFERENCIADA",
                {"CODCLASSFISCAL", "ORIGEM", "DESTINO", "ALIQUOTA", "MARGEM_SUBSTITUICAO",
                 "ICMS_SUBSTITUICAO", "MARGEM_SUBSTITUICAO_CFINAL", "ICMS_SUBSTITUICAO_CFINAL"},
                {{100, "PR", "SP", 12, 50, 17, 60, 19}});
        // 48 still to buy (the attended requirement does not count).
        db.rows("PROGRAMACAOCOMPRAS",
                {"CODEMPRESA", "CODPROG", "CODFAMILIA", "CODIE", "QTDADE", "ATENDIDAPOR"},
                {{1, 1, 10, "A1", 48, QVariant()}, {1, 2, 10, "A1", 100, 900}});
        // The latest purchase of A1 from 501: 24.00 with IPI 5.
        db.rows("OC", {"CODEMPRESA", "CODOC", "DATA", "CODFORNECEDOR"},
                {{1, 900, date("2026-01-10"), 501}, {1, 901, date("2026-03-01"), 501}});
        db.rows("ITENSOC", {"CODEMPRESA", "CODOC", "CODFAMILIA", "CODIE", "QTDADE", "PRECO", "IPI"},
                {{1, 900, 10, "A1", 1, 20.0, 8}, {1, 901, 10, "A1", 1, 24.0, 5}});
        // 7 in an available location, 50 in quarantine.
        db.rows("LOCALARMAZENAMENTO", {"CODEMPRESA", "CODARMAZENAMENTO", "CODIGO", "DISPONIVEL"},
                {{1, 1, "L1", 1}, {1, 2, "QUAR", 0}});
        db.rows("EMPRESAIE_ARMAZENAMENTO",
                {"CODEMPRESA", "CODFAMILIA", "CODIE", "CODARMAZENAMENTO", "QUANTIDADE"},
                {{1, 10, "A1", 1, 7}, {1, 10, "A1", 2, 50}});
        db.rows("CCPROJETOS", {"CODEMPRESA", "CODCCPROJETOS", "DESCRICAO", "CODUSADO", "ANALITICA"},
                {{1, 1, "Projetos", "RAIZ", "N"}, {1, 11, "Obra norte", "OB-1", "S"}});

        CriaModulosDados(&db.connection());
        empresa.CodEmpresa = 1;
        kovrel::host::assignHostText(empresa.Estado, QStringLiteral("SP"));
        kovrel::host::assignHostText(empresa.IcmsPelaSubstituicao, QStringLiteral("Não"));
        kovrel::host::assignHostText(config.IpiNaBaseST, QStringLiteral("Sim"));
        config.PrecoPeloFornecedor = 1;
        EmpresaLogada = &empresa;
        ConfigSistema = &config;
        ordem.CodEmpresa = 1;
        ordem.CodFornecedor = 501;
    }
    ~ItemOrdemCompra() override {
        form.reset();
        LiberaModulosDados();
        EmpresaLogada = nullptr;
        ConfigSistema = nullptr;
        kovrel::host::releaseTexts(empresa);
        kovrel::host::clearHostText(config.IpiNaBaseST);
        DefinePastaLogErro({});
    }

    // The dialog for the order in `moeda`, opened on the supplier's items
    // and positioned on `codIE`.
    TfItemOrdemCompra& abre(const char* codIE, int moeda = 1) {
        form = std::make_unique<TfItemOrdemCompra>();
        form->Recebe(&ordem, moeda, QStringLiteral("20/05/2027"));
        form->rbCodigoClick();
        EXPECT_TRUE(
            form->qItensCompras->locate(QStringLiteral("CODIE"), QString::fromLatin1(codIE)));
        form->FormActivate();
        return *form;
    }
    kovrel::ui::TNumEdit* n(const char* nome) const {
        return form->findChild<kovrel::ui::TNumEdit*>(QString::fromLatin1(nome));
    }
    double valor(const char* nome) const { return n(nome)->value(); }
    QString texto(const char* nome) const {
        return form->findChild<QLineEdit*>(QString::fromLatin1(nome))->text();
    }

    QTemporaryDir pastaLog;
    kovrel::testing::FixtureDb db;
    TEmpresa empresa{};
    TConfigSistema config{};
    TOrdemCompra ordem{};
    ScriptedDialogs dialogos;
    std::unique_ptr<TfItemOrdemCompra> form;
};

// By hand: gross 25.50 from the supplier's list; IPI 5 of the latest
// purchase; ICMS PR -> SP 12; 48 / 12 = 4 boxes; ICMS ST on P = 102:
// base T2(107.10 x 1.5) = 160.65, 17% = 27.31 less own 12.24 = 15.07.
TEST_F(ItemOrdemCompra, LinhaDeItemComPrecoImpostosEQuantidadeSugerida) {
    abre("A1");
    EXPECT_DOUBLE_EQ(valor("neValorBruto"), 25.5);
    EXPECT_DOUBLE_EQ(valor("neValorUnitarioItem"), 25.5);
    EXPECT_DOUBLE_EQ(valor("neIPIItem"), 5);
    EXPECT_DOUBLE_EQ(valor("neICMSItem"), 12);
    EXPECT_DOUBLE_EQ(valor("neQtdadeItem"), 4);
    EXPECT_DOUBLE_EQ(valor("neQtdadeDisponivel"), 7);
    EXPECT_DOUBLE_EQ(valor("neQtdadeMinima"), 3);
    EXPECT_EQ(texto("edUnidade"), QStringLiteral("CX"));
    EXPECT_EQ(form->findChild<kovrel::ui::TDateEdit*>("dePrazo")->text(),
              QStringLiteral("20/05/2027"));
    EXPECT_DOUBLE_EQ(valor("neICMSST"), 15.07);
    EXPECT_DOUBLE_EQ(valor("neBCICMSST"), 160.65);

    // A discount of 10 on the line: 25.50 - 10 / 4.
    n("neDesconto")->setValue(10);
    EXPECT_DOUBLE_EQ(valor("neValorUnitarioItem"), 23);
    // The gross price typed last gives the same rule: 5 - 10 / 4.
    n("neValorBruto")->setValue(5);
    EXPECT_DOUBLE_EQ(valor("neValorUnitarioItem"), 2.5);
    // With no quantity the unit price stays.
    n("neQtdadeItem")->setValue(0);
    n("neDesconto")->setValue(12);
    EXPECT_DOUBLE_EQ(valor("neValorUnitarioItem"), 2.5);
}

// Typed by hand: the discount is the whole line's, so the unit price
// follows a quantity typed after it, and the ICMS ST follows both; a
// quantity of 0 leaves the unit price.
TEST_F(ItemOrdemCompra, PrecoUnitarioSegueAQuantidadeDigitadaDepoisDoDesconto) {
    using kovrel::testing::click;
    using kovrel::testing::pressKey;
    using kovrel::testing::typeText;
    abre("A1"); // 4 boxes at 25,50
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const auto digita = [&](const char* campo, const char* texto) {
        click(*n(campo));
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeText(QString::fromLatin1(texto));
        pressKey(Qt::Key_Tab);
    };
    digita("neDesconto", "10");
    EXPECT_DOUBLE_EQ(valor("neValorUnitarioItem"), 23); // 25,50 - 10 / 4
    const double stAntes = valor("neICMSST");
    digita("neQtdadeItem", "5");
    EXPECT_DOUBLE_EQ(valor("neValorUnitarioItem"), 23.5); // 25,50 - 10 / 5
    // P = 117,50: base T2(123,375 x 1,5) = 185,06; 31,46 less 14,10 = 17,36.
    EXPECT_DOUBLE_EQ(valor("neBCICMSST"), 185.06);
    EXPECT_DOUBLE_EQ(valor("neICMSST"), 17.36);
    EXPECT_NE(valor("neICMSST"), stAntes);
    digita("neQtdadeItem", "0");
    EXPECT_DOUBLE_EQ(valor("neValorUnitarioItem"), 23.5);
    digita("neQtdadeItem", "8");
    EXPECT_DOUBLE_EQ(valor("neValorUnitarioItem"), 24.25); // 25,50 - 10 / 8
}

// The editor's "Prazo Real" text without a date gives today.
TEST_F(ItemOrdemCompra, PrazoHojeSemPrazoRealNoEditor) {
    for (const PrazoRealRecebido& c : prazosReaisRecebidos()) {
        SCOPED_TRACE(c.prazoReal.toStdString());
        form = std::make_unique<TfItemOrdemCompra>();
        form->Recebe(&ordem, 1, c.prazoReal);
        form->rbCodigoClick();
        form->FormActivate();
        EXPECT_EQ(form->findChild<kovrel::ui::TDateEdit*>("dePrazo")->date(), c.esperado);
    }
}

TEST_F(ItemOrdemCompra, PrecoDaUltimaCompraSemFornecedor) {
    config.PrecoPeloFornecedor = 0;
    EXPECT_DOUBLE_EQ((abre("A1"), valor("neValorBruto")), 24);
}

// 10.12347 dollars is fixed to 10.1235 first, then 5 reais a dollar:
// 50.6175. In the item's own currency nothing is converted (currency 3
// has no rate: a conversion would fail).
TEST_F(ItemOrdemCompra, PrecoConvertidoParaAMoedaDaOrdem) {
    EXPECT_EQ(abre("B2", 1).PrecoItemConvertido(), 506175);
    EXPECT_EQ(abre("B2", 2).PrecoItemConvertido(), 101235);
    EXPECT_EQ(abre("C3", 3).PrecoItemConvertido(), 20000);
    EXPECT_THROW(abre("C3", 1).PrecoItemConvertido(), std::exception);
}

// No coefficient: no suggested quantity, and OK refuses the line.
TEST_F(ItemOrdemCompra, SemCoeficienteOkRecusa) {
    TfItemOrdemCompra& f = abre("C3", 3);
    EXPECT_DOUBLE_EQ(valor("neQtdadeItem"), 0);
    f.btOkClick();
    EXPECT_NE(f.result(), int(kovrel::ui::mrOk));
    ASSERT_EQ(dialogos.shown().size(), 1u);
    EXPECT_TRUE(dialogos.shown()[0].text.contains(QStringLiteral("coeficiente")));
}

TEST_F(ItemOrdemCompra, CentroDeCustosDoProjetoAoConfirmar) {
    const struct {
        const char* digitado;
        int tag;
        const char* texto;
        int mensagens;
    } casos[] = {
        {"OB-1", 11, "OB-1", 0},
        {"", 0, "", 0},
        {"ZZ", -1, "ZZ", 1}, // not registered: OK closes, the editor adds no line
        {"RAIZ", 0, "", 1},  // a synthetic centre is cleared
    };
    for (const auto& c : casos) {
        TfItemOrdemCompra& f = abre("A1");
        const auto antes = dialogos.shown().size();
        f.findChild<QLineEdit*>("edCCProjeto")->setText(QString::fromLatin1(c.digitado));
        f.btOkClick();
        EXPECT_EQ(f.result(), int(kovrel::ui::mrOk)) << c.digitado;
        EXPECT_EQ(f.CCProjeto().Tag(), c.tag) << c.digitado;
        EXPECT_EQ(texto("edCCProjeto"), QString::fromLatin1(c.texto)) << c.digitado;
        EXPECT_EQ(int(dialogos.shown().size() - antes), c.mensagens) << c.digitado;
    }
}

} // namespace
