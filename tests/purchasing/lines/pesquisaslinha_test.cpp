/*
 * Tests the order-line search dialogs against a fixture database: the item search filtered by
 * supplier and family, the service-stage dialog with converted price, suggested quantity and
 * deadline, and the stage search that runs over a query the caller supplies. The fixture seeds the
 * tables, creates the data modules on the fixture connection and points the global logged-in
 * company, user and configuration at its own members; the destructor releases the modules and
 * clears those globals. Most tests build a dialog, call Recebe and then FormActivate before
 * reading its queries or fields.
 */
#include "purchasing/lines/ccprojetolinha.h"
#include "purchasing/lines/uPesqItensCompras.h"
#include "purchasing/lines/uPesqServicoEtapa.h"
#include "purchasing/lines/uServicoOrdem.h"

#include "datamodules/modulos.h"
#include "db/query.h"
#include "prazoreal.h"
#include "services/uFENK.h"
#include "services/uLogErro.h"
#include "support/fixturedb.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Supplier 501 delivers A1 and A2 (family CH) and B2 (TI); X9 (TI) only
// supplier 502 delivers. It performs the external stages PINT (100.00)
// and SOLD (10.00); MONT is done in the company's own shop.
class PesquisasLinha : public ::testing::Test {
protected:
    PesquisasLinha() {
        DefinePastaLogErro(pastaLog.path());
        db.rows("FAMILIAIE", {"CODFAMILIA", "CODIGO", "DESCRICAO"},
                {{10, "CH", "Chapas"}, {20, "TI", "Tintas"}});
        db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO"},
                {{10, "A1", "Chapa fina"},
                 {10, "A2", "Chapa grossa"},
                 {20, "B2", "Tinta"},
                 {20, "X9", "Verniz"}});
        db.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE"},
                {{1, 10, "A1"}, {1, 10, "A2"}, {1, 20, "B2"}, {1, 20, "X9"}});
        db.rows("FORNECEDORIE", {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE"},
                {{1, 501, 10, "A1"}, {1, 501, 10, "A2"}, {1, 501, 20, "B2"}, {1, 502, 20, "X9"}});
        // The user's FILTRARFAMILIA setting decides whether the all-families box starts checked:
        // user 7 leaves it unchecked, user 8 has it checked, as the first test's cases expect.
        db.rows("CONFIGDICAS", {"CODUSUARIO", "FILTRARFAMILIA"}, {{7, "Não"}, {8, "Sim"}});
        db.rows("ETAPAS", {"CODETAPA", "DESCRICAO", "CUSTO", "UNIDADE", "LOCAL"},
                {{1, "Pintura", 100.0, "M2", "Externa"},
                 {2, "Solda", 10.0, "H", "Externa"},
                 {3, "Montagem", 50.0, "H", "Interna"}});
        db.rows("ETAPASEMPRESA", {"CODEMPRESA", "CODETAPA", "CODIGO"},
                {{1, 1, "PINT"}, {1, 2, "SOLD"}, {1, 3, "MONT"}});
        db.rows("FORNECEDORETAPA", {"CODEMPRESA", "CODPESSOA", "CODETAPA"},
                {{1, 501, 1}, {1, 501, 2}, {1, 501, 3}});
        db.rows("MOEDAS", {"CODMOEDA", "DESCRICAO", "SIMBOLO", "COTACAO"},
                {{1, "Real", "R$", 1}, {2, "Euro", "EUR", 3}});
        // Two programmed purchases of stage 1 (PINT): 40 + 2 = 42, the quantity the stage dialog
        // suggests.
        db.rows("PROGCOMPRASSERVICO", {"CODEMPRESA", "CODPROG", "CODETAPA", "QTDADE"},
                {{1, 1, 1, 40}, {1, 2, 1, 2}});
        CriaModulosDados(&db.connection());
        empresa.CodEmpresa = 1;
        usuario.CodUsuario = 7;
        // Six price decimals let 100 / 3 show as 33.333333 in the euro case.
        config.CasasDecimaisPreco = 6;
        EmpresaLogada = &empresa;
        UsuarioLogado = &usuario;
        ConfigSistema = &config;
    }
    ~PesquisasLinha() override {
        // The tests set this global flag, so it is reset here to keep it from reaching the next
        // test.
        PesquisaItensTodosFornecedores = false;
        LiberaModulosDados();
        EmpresaLogada = nullptr;
        UsuarioLogado = nullptr;
        ConfigSistema = nullptr;
        DefinePastaLogErro({});
    }

    // Walks the query from first to eof and collects the field as text; this leaves the cursor at
    // the end, which is why the items are read before the families are walked.
    static QStringList codigos(kovrel::db::Query& q, const char* campo) {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QString::fromLatin1(campo))->asString();
        return out;
    }

    QTemporaryDir pastaLog;
    kovrel::testing::FixtureDb db;
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};
};

TEST_F(PesquisasLinha, ItensDoFornecedorPelaFamiliaOuTodos) {
    const struct {
        int usuario;
        bool todosFornecedores;
        bool marcado;
        const char* familias;
        const char* itens;
    } casos[] = {
        {7, false, false, "CH TI", "A1 A2"},     // the first family's items
        {8, false, true, "CH TI", "A1 A2 B2"},   // "Não filtrar por Família"
        {8, true, true, "CH TI", "A1 A2 B2 X9"}, // every supplier's items
    };
    for (const auto& c : casos) {
        usuario.CodUsuario = c.usuario;
        // Only the third case turns this on, which brings in X9 even though only supplier 502
        // delivers it.
        PesquisaItensTodosFornecedores = c.todosFornecedores;
        TfPesqItensCompras f;
        f.Recebe(1, 501);
        f.FormActivate();
        EXPECT_EQ(f.checkTodasFamilias->isChecked(), c.marcado) << c.usuario;
        // The items first: walking the families moves the current family.
        EXPECT_EQ(codigos(*f.qItensEstoque, "CODIE").join(u' '), QString::fromLatin1(c.itens))
            << c.usuario << " " << c.todosFornecedores;
        EXPECT_EQ(codigos(*f.qFamilias, "CODIGO").join(u' '), QString::fromLatin1(c.familias));
    }
}

TEST_F(PesquisasLinha, OutraFamiliaMostraSeusItens) {
    TfPesqItensCompras f;
    f.Recebe(1, 501);
    f.FormActivate();
    // Moving the family cursor to TI and re-running the code search shows only that family's items
    // of supplier 501: B2, not X9.
    ASSERT_TRUE(f.qFamilias->locate(QStringLiteral("CODIGO"), QStringLiteral("TI")));
    f.rbCodigoClick();
    EXPECT_EQ(codigos(*f.qItensEstoque, "CODIE"), QStringList{QStringLiteral("B2")});
}

// The stage costs reais. On an order in euros (3 reais each) the price is
// the conversion as it comes, 100 / 3 with six decimals shown, not cut
// to four; the quantity is what is still to buy of the service.
TEST_F(PesquisasLinha, EtapaComPrecoConvertidoSemNovoArredondamento) {
    const struct {
        int moeda;
        double preco;
    } casos[] = {{1, 100.0}, {2, 33.333333}};
    for (const auto& c : casos) {
        TfServicoOrdem f;
        f.Recebe(1, 501, c.moeda, QString());
        f.FormActivate();
        EXPECT_EQ(codigos(*f.qServicos, "CODIGO").join(u' '), QStringLiteral("PINT SOLD"));
        // The stage data is loaded for the current row, so the cursor is placed on PINT, the first
        // stage, before CarregaDadosServico.
        f.qServicos->first();
        f.CarregaDadosServico();
        const auto numero = [&f](const char* nome) {
            return f.findChild<kovrel::ui::TNumEdit*>(QString::fromLatin1(nome));
        };
        // In euros: 100 reais / 3 = 33.333333, with no further rounding to four decimals.
        EXPECT_DOUBLE_EQ(numero("neValorUnitarioItem")->value(), c.preco) << c.moeda;
        // 40 + 2 still to buy of PINT, in either currency.
        EXPECT_DOUBLE_EQ(numero("neQtdadePedidaItem")->value(), 42);
        EXPECT_EQ(f.findChild<QLineEdit*>("edUnidade")->text(), QStringLiteral("M2"));
    }
}

// The editor's "Prazo Real" text without a date gives today.
TEST_F(PesquisasLinha, PrazoDaEtapaHojeSemPrazoRealNoEditor) {
    for (const PrazoRealRecebido& c : prazosReaisRecebidos()) {
        SCOPED_TRACE(c.prazoReal.toStdString());
        TfServicoOrdem f;
        f.Recebe(1, 501, 1, c.prazoReal);
        f.FormActivate();
        EXPECT_EQ(f.findChild<kovrel::ui::TDateEdit*>("deData")->date(), c.esperado);
    }
}

TEST_F(PesquisasLinha, PesquisaDeEtapasSobreAConsultaDoChamadorELiberaAoFechar) {
    kovrel::db::Query propria(&db.connection());
    propria.setSql(QStringLiteral("select CODIGO, CODETAPA as DESCRICAO from ETAPASEMPRESA"));
    propria.open();
    // QPointer goes null when the dialog is deleted, so its self-deletion can be checked without a
    // dangling pointer.
    QPointer<TfPesqServicoEtapa> f = new TfPesqServicoEtapa;
    // The dialog shows the caller's own query, which the test keeps owning on the stack.
    f->DefineServicos(&propria);
    EXPECT_EQ(f->dsServicos(), &propria);
    f->close();
    // Runs the pending deferred deletions now, so a deletion requested on close has happened
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

} // namespace
