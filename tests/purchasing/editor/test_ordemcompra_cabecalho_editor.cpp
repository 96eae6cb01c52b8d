// The header of the purchase-order editor on screen (offscreen): the
// supplier change with its lines, the supplier's defaults, the currency,
// the cost centres, the delivery date of the lines and the authorisation,
// with both totals checked against a hand computation at each step.
#include "editorfixture.h"

#include "db/routine.h"
#include "db/table.h"
#include "host/hosttext.h"
#include "host/pesquisapessoa.h"
#include "purchasing/editor/fOrdemCompra.h"
#include "purchasing/order/tabelatemporariaoc.h"
#include "purchasing/order/uOrdemCompra.h"
#include "ui/dateedit.h"
#include "ui/lookupcombo.h"
#include "ui/numedit.h"
#include "ui_fOrdemCompra.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <optional>

using kovrel::testing::date;

namespace {

// The main program's person search, played by a double that chooses the
// person of that code.
class Pesquisa {
public:
    // Registers a handler with the host's person search that reopens the list as every person
    // ordered by code, puts its cursor on Codigo and returns a reply built from false and Nenhum.
    // Each test declares one inside its editor callback, so the handler is in place only while
    // that callback runs.
    explicit Pesquisa(int Codigo, bool Nenhum = false) {
        kovrel::host::PesquisaPessoa::instance().registra(
            [=](const kovrel::host::PedidoPesquisaPessoa&, kovrel::db::Query& lista) {
                lista.close();
                lista.setSql("select CODPESSOA, FANTASIA from PESSOA order by CODPESSOA");
                lista.open();
                lista.locate("CODPESSOA", Codigo);
                return kovrel::host::RespostaPesquisaPessoa{false, Nenhum};
            });
    }
    // Registers an empty handler, so later searches in the same test don't reach a double bound to
    // a code that has gone out of scope.
    ~Pesquisa() { kovrel::host::PesquisaPessoa::instance().registra({}); }
};

// One line as AlteraCom writes it into the editor's temporary table. desconto is the discount on
// the whole line, not per unit, and qtdade must not be zero because the net price divides by it.
// familia is 0 for a service line, whose code is the stage.
struct LinhaOC {
    int familia;
    const char* codigo;
    const char* origem;
    double qtdade, faturada, bruto, ipi, desconto, icmsSt, bcIcmsSt;
};

// Adds currency 2 at a rate of 4 and a 2013-01-02 quotation for currencies 1 and 2, so only those
// two can be chosen. It also adds suppliers 501 and 502, stage 7 supplied by 501 only, and
// permission 2 on menu item 210 for user 1, which SemPermissaoNaoAutoriza lowers to 1.
class CabecalhoOC : public EditorFixture {
protected:
    CabecalhoOC() {
        db.rows("MOEDAS", {"CODMOEDA", "DESCRICAO", "SIMBOLO"}, {{2, "Dólar", "US$"}});
        db.exec("update MOEDAS set COTACAO = 4 where CODMOEDA = 2");
        db.rows("COTACOES", {"CODMOEDA", "DATA", "COTACAO"},
                {{1, date("2013-01-02"), 1.0}, {2, date("2013-01-02"), 4.0}});
        // Both persons must be suppliers of company 1 for the supplier search to accept 502.
        db.rows("FORNECEDOR", {"CODEMPRESA", "CODPESSOA"}, {{1, 501}, {1, 502}});
        // Ferragens supplies the sheet but not the painting stage.
        db.rows("FORNECEDORETAPA", {"CODEMPRESA", "CODPESSOA", "CODETAPA"}, {{1, 501, 7}});
        db.rows("ITEMMENU", {"CODIGO", "NOMEITEMMENU", "NOMEMENU"},
                {{210, "miAutorizarOC", "miFinanceiro"}});
        db.rows("CONFIGURACAOMENU", {"CODEMPRESA", "CODUSUARIO", "CODITEMMENU", "PERMISSAO"},
                {{1, 1, 210, 2}});
        // Each delivery detail cleared is recorded.
        db->addRoutine(kovrel::db::Routine::procedure(
            "F_LIMPA_TEMP_DETALHESOC_ITEM",
            {{"XCODUSUARIO", kovrel::db::FieldType::Integer},
             {"XCODOC", kovrel::db::FieldType::Integer},
             {"XCODEMPRESA", kovrel::db::FieldType::Integer},
             {"XCODFAMILIA", kovrel::db::FieldType::Integer},
             {"XCODIE", kovrel::db::FieldType::String},
             {"XCODETAPA", kovrel::db::FieldType::String}},
            [this](kovrel::db::Connection&, kovrel::db::Params& p) {
                // Records each call as user/order/company/family:item:stage. Clearing the painting
                // line of order 100 for user 1 gives "1/100/1/0::7": family 0, an empty item and
                // stage "7".
                limpezas << QStringLiteral("%1/%2/%3/%4:%5:%6")
                                .arg(p.paramByName("XCODUSUARIO").asInteger())
                                .arg(p.paramByName("XCODOC").asInteger())
                                .arg(p.paramByName("XCODEMPRESA").asInteger())
                                .arg(p.paramByName("XCODFAMILIA").asInteger())
                                .arg(p.paramByName("XCODIE").asString(),
                                     p.paramByName("XCODETAPA").asString());
            }));
    }

    // The order shown opened for change, with these lines in its table.
    static void AlteraCom(TfOrdemCompra& f, std::initializer_list<LinhaOC> linhas) {
        // Takes the order into change mode through the editor's own handler. Save stays disabled
        // because nothing is modified yet.
        f.sbAlterarClick();
        ASSERT_TRUE(f.ui().sb_salvar->isEnabled() == false);
        kovrel::db::Table& t = *f.TabelaTemporariaOC;
        // Empties the table, so the lines below are the only ones the editor sees.
        LimpaTabelaTemp(t);
        for (const LinhaOC& l : linhas) {
            t.append();
            t.setFieldValue("CODOC", f.NumeroOC.toInt());
            t.setFieldValue("CODFAMILIA", l.familia);
            t.setFieldValue("CODIGO", l.codigo);
            t.setFieldValue("ORIGEM", l.origem);
            t.setFieldValue("QTDADE", l.qtdade);
            t.setFieldValue("QTDADEFATURADA", l.faturada);
            t.setFieldValue("PRECOBRUTO", l.bruto);
            // The net unit price is the gross price less the line discount spread over its
            // quantity. For kChapa that is 10 - 5 / 10 = 9.5.
            t.setFieldValue("PRECO", l.bruto - l.desconto / l.qtdade);
            t.setFieldValue("IPI", l.ipi);
            t.setFieldValue("DESCONTO", l.desconto);
            t.setFieldValue("ICMSST", l.icmsSt);
            t.setFieldValue("BCICMSST", l.bcIcmsSt);
            t.post();
        }
        // The rows went straight into the table and not through the editor's handlers, so both
        // totals are computed here before any test reads them.
        f.CalculaTotal();
        f.CalculaTotalFaturado();
    }
    // Codes in the table's own walk order, which the tests compare as they stand.
    static QStringList Codigos(TfOrdemCompra& f) {
        QStringList c;
        kovrel::db::Table& t = *f.TabelaTemporariaOC;
        for (t.first(); !t.eof(); t.next())
            c << t.fieldByName("CODIGO")->asString();
        return c;
    }
    // A failed locate is reported as a test failure, but the field is still read from wherever the
    // cursor stands.
    static double Valor(TfOrdemCompra& f, const char* codigo, const char* campo) {
        kovrel::db::Table& t = *f.TabelaTemporariaOC;
        EXPECT_TRUE(t.locate("CODIGO", QString::fromLatin1(codigo)));
        return t.fieldByName(QString::fromLatin1(campo))->asFloat();
    }
    // Checks the total purchase in two places, the label and the order object, and the amount to
    // invoice in its edit only. Both are compared to 1e-9, so the editor's values must already be
    // rounded.
    static void Totais(TfOrdemCompra& f, double total, double aFaturar) {
        EXPECT_NEAR(f.ui().laTotalCompras->value(), total, 1e-9);
        EXPECT_NEAR(f.OrdemCompra->Total, total, 1e-9);
        EXPECT_NEAR(f.ui().neTotalFaturar->value(), aFaturar, 1e-9);
    }
    // Setting the key alone does not play a user's choice, so activated is emitted by hand to
    // reach the handler a real pick would run.
    static void Escolhe(kovrel::ui::LookupCombo* lookup, int chave) {
        lookup->setKeyValue(chave);
        emit lookup->activated(lookup->currentIndex());
    }

    // The questions asked so far (boxes of more than one button).
    QStringList Perguntas() const {
        // Boxes with a single button are notices, so only the boxes with more than one button
        // count as questions.
        QStringList t;
        for (const auto& m : dialogos.shown())
            if (m.kind == kovrel::ui::ScriptedDialogs::Shown::Message && m.buttons.size() > 1)
                t << m.text;
        return t;
    }

    // Cleared details, in the order the procedure double was called.
    QStringList limpezas;
};

// The sheet 10 x 10.00 + 10 % IPI - 5.00, 2.00 of ICMS-ST, 4 invoiced;
// the painting 1 x 20.00.
const LinhaOC kChapa{10, "CH-5MM", "ITEM", 10, 4, 10, 10, 5, 2, 20};
// A service line: family 0, code "7", one unit at 20.00 and no taxes.
const LinhaOC kPintura{0, "7", "SERV", 1, 0, 20, 0, 0, 0, 0};

// Changing the supplier asks first. "Não" leaves the supplier and the lines as they were. "Sim"
// drops the lines the new supplier does not supply, clears their details and removes the
// authorisation.
TEST_F(CabecalhoOC, OutroFornecedorRetiraAsLinhasQueEleNaoFornece) {
    Abre([&](TfOrdemCompra& f) {
        AlteraCom(f, {kChapa, kPintura});
        // 2 - 5 + 110 = 107 and 20; to invoice 2 - 5 + 6 x 11 = 63 and 20.
        Totais(f, 127, 83);

        // The same double answers both clicks below, each time with person 502.
        Pesquisa pesquisa(502);
        // The answers are queued in the order the questions come.
        dialogos.answerButton("Não");
        f.btPesqFornecClick();
        EXPECT_EQ(f.OrdemCompra->CodFornecedor, 501); // "Não": nothing changes
        EXPECT_EQ(Codigos(f), QStringList({"7", "CH-5MM"}));

        dialogos.answerButton("Sim");
        f.btPesqFornecClick();
        EXPECT_EQ(f.ui().edFornec->text(), "Ferragens");
        EXPECT_EQ(f.OrdemCompra->CodFornecedor, 502);
        EXPECT_EQ(Codigos(f), QStringList({"CH-5MM"}));
        // Only the painting line is cleared, because stage 7 is supplied by 501 alone.
        EXPECT_EQ(limpezas, QStringList({"1/100/1/0::7"}));
        ASSERT_EQ(f.ItensRetirados.size(), 1); // mode "A": the save frees it
        EXPECT_EQ(f.ItensRetirados[0].Codigo, "7");
        EXPECT_EQ(f.ItensRetirados[0].Origem, "SERV");
        // The painting's 20 leaves both totals: 127 - 20 = 107 and 83 - 20 = 63.
        Totais(f, 107, 63);
        EXPECT_TRUE(f.ItensAlterados);
        // A new supplier takes the authorisation away.
        EXPECT_EQ(f.OrdemCompra->CodUsuarioAutorizador, 0);
        EXPECT_TRUE(f.ui().eAutorizadoPor->text().isEmpty());
    });
    // Both clicks asked the same question first, so there are at least two questions, and the
    // first is the supplier warning.
    ASSERT_GE(Perguntas().size(), 2);
    EXPECT_TRUE(Perguntas().at(0).startsWith("Ao selecionar outro fornecedor"));
}

// With CarregaPadroesFornecedor set, a new order with no lines takes the supplier's cost centres,
// payment condition and carrier without asking anything.
TEST_F(CabecalhoOC, PadroesDoFornecedorSemPerguntaNumaOrdemVazia) {
    config.CarregaPadroesFornecedor = 1;
    db.exec("update FORNECEDOR set CODCCCONTAS = 212, CODCCPROJETOS = 10, CODCONDPGTO = 2, "
            "CODTRANSPORTADORA = 601 where CODPESSOA = 502");
    db.rows("CONTATO", {"CODCONTATO", "CODPESSOA", "NOME", "FONE", "STATUS"},
            {{1, 502, "Sérgio", "3951", "A"},
             {2, 502, "Ana", "3952", "I"},
             {3, 601, "Coletas", "7000", "A"}});
    Abre([&](TfOrdemCompra& f) {
        // Starts a new order, so the supplier search below finds no lines to warn about.
        f.sbNovoClick();
        Pesquisa pesquisa(502);
        f.btPesqFornecClick(); // no lines: no question
        const TOrdemCompra& o = *f.OrdemCompra;
        EXPECT_EQ(o.CodFornecedor, 502);
        EXPECT_EQ(o.CodCCContas, 212);
        EXPECT_EQ(o.CodCCProjetos, 10);
        // The codes show as their used codes: 212 as "C.212" and 10 as "P.010".
        EXPECT_EQ(f.ui().edCCConta->text(), "C.212");
        EXPECT_EQ(f.ui().edCCProjeto->text(), "P.010");
        EXPECT_EQ(o.CodCondPgto, 2);
        EXPECT_TRUE(f.ui().rbNormal->isChecked());
        EXPECT_EQ(f.ui().cbCondPgto->keyValue().toInt(), 2);
        EXPECT_EQ(o.CodTransportadora, 601);
        EXPECT_EQ(f.ui().edTransp->text(), "Rodonorte");
        EXPECT_EQ(kovrel::host::readHostText(o.NomeTransportadora), "Rodonorte");
        // A new order lists only active contacts.
        ASSERT_EQ(f.ui().lbContatos->count(), 1);
        // The list shows the name and the phone together in one text.
        EXPECT_EQ(f.ui().lbContatos->item(0)->text(), "Sérgio    3951");
        EXPECT_EQ(f.ui().lbContatosTransportadora->count(), 1);
        EXPECT_EQ(o.CodContatoTransp, 3); // the carrier's first contact
        // The projects centre is the whole order's apportionment.
        EXPECT_EQ(db.count("TEMP_RATEIO_DOCUMENTO", "CODCCPROJETOS = 10"), 1);
    });
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_TRUE(Perguntas().filter("Os campos CCContas").isEmpty()); // no question 54
}

// On an order that already has its data, loading the supplier's defaults needs "Sim" to question
// 53. "Não" to question 54 then keeps the order's own centres over the supplier's.
TEST_F(CabecalhoOC, PadroesDoFornecedorSoComSimQuandoJaDefinidos) {
    config.CarregaPadroesFornecedor = 1;
    // The supplier's accounts centre is 0 here. After "Não" the order keeps its 212 rather than
    // taking that 0.
    db.exec("update FORNECEDOR set CODCCCONTAS = 0, CODCONDPGTO = 2 where CODPESSOA = 502");
    Abre([&](TfOrdemCompra& f) {
        AlteraCom(f, {kChapa});
        Pesquisa pesquisa(502);
        dialogos.answerButton("Sim"); // question 53
        dialogos.answerButton("Não"); // question 54: keep the order's
        f.btPesqFornecClick();
        EXPECT_EQ(f.OrdemCompra->CodFornecedor, 502);
        EXPECT_EQ(f.OrdemCompra->CodCCContas, 212);
        EXPECT_EQ(f.ui().edCCConta->text(), "C.212");
    });
    ASSERT_GE(Perguntas().size(), 2);
    // The second question asked is 54, about overwriting the centres.
    EXPECT_TRUE(Perguntas().at(1).startsWith("Os campos CCContas,CCProjetos"));
}

// Choosing a currency quoted at 4 divides every stored value of every line by 4, rounding to two
// decimals, and recomputes both totals from the converted lines.
TEST_F(CabecalhoOC, MoedaConverteTodosOsValoresEOsTotais) {
    Abre([&](TfOrdemCompra& f) {
        AlteraCom(f, {kChapa, kPintura});
        Escolhe(f.ui().cbMoeda, 2); // 4 reais the dollar
        EXPECT_EQ(f.OrdemCompra->CodMoeda, 2);
        // Gross 10 / 4 = 2.5. The discount 5 becomes 1.25, the ICMS-ST 2 becomes 0.5 and its base
        // 20 becomes 5.
        EXPECT_DOUBLE_EQ(Valor(f, "CH-5MM", "PRECOBRUTO"), 2.5);
        EXPECT_DOUBLE_EQ(Valor(f, "CH-5MM", "PRECO"), 2.38); // 2.375 at two decimals
        EXPECT_DOUBLE_EQ(Valor(f, "CH-5MM", "DESCONTO"), 1.25);
        EXPECT_DOUBLE_EQ(Valor(f, "CH-5MM", "ICMSST"), 0.5);
        EXPECT_DOUBLE_EQ(Valor(f, "CH-5MM", "BCICMSST"), 5);
        // Painting 20 / 4 = 5. Unrounded, the totals that follow come to 31.805 and 20.783, so
        // they are checked at two decimals.
        EXPECT_DOUBLE_EQ(Valor(f, "7", "PRECOBRUTO"), 5);
        // From the net price as stored: 0.5 - 1.25 + (10 x 2.38 + 1.25) x
        // 1.1 + 5; to invoice 0.5 - 1.25 + 6 x (2.38 + 0.125) x 1.1 + 5.
        Totais(f, 31.81, 20.78);
        // The conversion itself counts as a change and enables save.
        EXPECT_TRUE(f.ui().sb_salvar->isEnabled());
    });
}

// Currency 3 exists but has no quotation, so choosing it is refused with a notice.
TEST_F(CabecalhoOC, MoedaSemCotacaoFicaNaAnterior) {
    db.rows("MOEDAS", {"CODMOEDA", "DESCRICAO", "SIMBOLO"}, {{3, "Iene", "JPY"}});
    Abre([&](TfOrdemCompra& f) {
        AlteraCom(f, {kChapa});
        Escolhe(f.ui().cbMoeda, 3);
        // Both the order and the combo fall back to currency 1, so no value was divided.
        EXPECT_EQ(f.OrdemCompra->CodMoeda, 1);
        EXPECT_EQ(f.ui().cbMoeda->keyValue().toInt(), 1);
        EXPECT_DOUBLE_EQ(Valor(f, "CH-5MM", "PRECOBRUTO"), 10);
        Totais(f, 107, 63);
    });
    EXPECT_EQ(Mensagens(), QStringList({"A moeda selecionada não possui cotação!"}));
}

// Centre 20 is analytic ("S"). Centre 2 is synthetic ("N") and is refused.
TEST_F(CabecalhoOC, CentroDeProjetosDigitadoRateiaAOrdemInteira) {
    db.rows("CCPROJETOS", {"CODEMPRESA", "CODCCPROJETOS", "DESCRICAO", "CODUSADO", "ANALITICA"},
            {{1, 20, "Obras", "P.020", "S"}, {1, 2, "Grupo", "P.GRP", "N"}});
    Abre([&](TfOrdemCompra& f) {
        AlteraCom(f, {kChapa});
        QLineEdit* edit = f.ui().edCCProjeto;
        const auto digitaESai = [&](const char* texto) {
            edit->setText(QString::fromUtf8(texto));
            // The exit handler is called directly, as leaving the field would.
            f.edCCProjetoExit();
        };
        digitaESai("P.020");
        EXPECT_EQ(f.OrdemCompra->CodCCProjetos, 20);
        // A typed centre apportions the whole order to itself at 100 percent.
        EXPECT_EQ(db.count("TEMP_RATEIO_DOCUMENTO", "CODCCPROJETOS = 20 and PERCENTUAL = 100"), 1);
        EXPECT_EQ(f.OrdemCompra->CodUsuarioAutorizador, 0); // a new centre

        // An unknown code clears the order's centre but keeps the text.
        digitaESai("P.999");
        EXPECT_EQ(f.OrdemCompra->CodCCProjetos, 0);
        EXPECT_EQ(edit->text(), "P.999"); // left for the user to mend
        digitaESai("P.GRP");
        EXPECT_EQ(f.OrdemCompra->CodCCProjetos, 0);

        // Emptying the field leaves no apportionment row.
        digitaESai("");
        EXPECT_EQ(db.count("TEMP_RATEIO_DOCUMENTO"), 0);

        // The apportionment marker typed over by hand is cleared on the key-up.
        edit->setText("<< Rateio >>");
        f.edCCProjetoKeyUp();
        EXPECT_TRUE(edit->text().isEmpty());
    });
    // Three messages come from the four bad entries above, in this order.
    EXPECT_EQ(Mensagens(), QStringList({"Este centro de custos não está cadastrado!",
                                        "Não é possível selecionar uma conta sintética ou conta "
                                        "raiz.",
                                        "Centro de Custos inválido !!"}));
}

// Code "C.2" is a synthetic account ("N"), which the accounts field refuses.
TEST_F(CabecalhoOC, CentroDeContasRecusadoFicaEmZero) {
    db.rows("CCCONTAS",
            {"CODEMPRESA", "CODCCCONTAS", "DESCRICAO", "CODUSADO", "NIVEL", "ANALITICA"},
            {{1, 2, "Despesas", "C.2", 1, "N"}});
    Abre([&](TfOrdemCompra& f) {
        AlteraCom(f, {kChapa});
        QLineEdit* edit = f.ui().edCCConta;
        edit->setText("C.2");
        f.edCCContaExit();
        EXPECT_EQ(f.OrdemCompra->CodCCContas, 0);
        // The refused text is emptied, whereas a refused projects centre keeps it.
        EXPECT_TRUE(edit->text().isEmpty()); // a synthetic account is emptied
        edit->setText("C.212");
        f.edCCContaExit();
        // 212 is accepted. Its used code "C.212" comes from the fixture's centres.
        EXPECT_EQ(f.OrdemCompra->CodCCContas, 212);
        Totais(f, 107, 63); // the centres touch no line
    });
    EXPECT_EQ(Mensagens(),
              QStringList({"Não é possível selecionar uma conta sintética ou conta raiz."}));
}

TEST_F(CabecalhoOC, SairDoPrazoRealReescreveOPrazoDeCadaLinha) {
    // A date typed whole, as a user does.
    const auto digita = [](kovrel::ui::TDateEdit* edit, const QDate& data) {
        // Selecting all first makes the typed digits replace the whole date, as a user overtyping
        // would.
        edit->lineEdit()->selectAll();
        QTest::keyClicks(edit->lineEdit(), data.toString("ddMMyyyy"));
    };
    Abre([&](TfOrdemCompra& f) {
        AlteraCom(f, {kChapa, kPintura});
        const QDate prazo = QDate::currentDate().addDays(20);
        digita(f.ui().dePrazoFinanceiro, prazo);
        // Leaving the real deadline writes that date into PRAZOENTREGA on every line.
        f.dePrazoFinanceiroExit();
        kovrel::db::Table& t = *f.TabelaTemporariaOC;
        for (t.first(); !t.eof(); t.next())
            EXPECT_EQ(t.fieldByName("PRAZOENTREGA")->asDateTime().date(), prazo);
        EXPECT_EQ(kovrel::host::readHostText(f.OrdemCompra->PrazoFinanceiro),
                  prazo.toString("dd/MM/yyyy"));
        EXPECT_TRUE(f.ui().edtPrazoInicial->isEmpty()); // "Prazo Inicial" is a new order's

        // A past date is refused with today in its place, unless the
        // configuration accepts it.
        digita(f.ui().dePrazoFinanceiro, QDate::currentDate().addDays(-1));
        // The past date is refused while it is typed, before any exit handler runs, and today is
        // put in its place.
        EXPECT_EQ(f.ui().dePrazoFinanceiro->date(), QDate::currentDate());
        digita(f.ui().dePrazoDesejado, QDate::currentDate().addDays(-2));
        EXPECT_EQ(f.ui().dePrazoDesejado->date(), QDate::currentDate());
        // The configuration is read at each check, so setting it mid-test lets the next past date
        // stand.
        config.IgnoraPrazoVencido = 1;
        digita(f.ui().dePrazoDesejado, QDate::currentDate().addDays(-2));
        EXPECT_EQ(f.ui().dePrazoDesejado->date(), QDate::currentDate().addDays(-2));
        EXPECT_EQ(kovrel::host::readHostText(f.OrdemCompra->PrazoDesejado),
                  QDate::currentDate().addDays(-2).toString("dd/MM/yyyy"));
    });
    // Only the two refused dates raised a notice. The accepted one raised nothing.
    EXPECT_EQ(Mensagens(), QStringList({"Prazo Real inferior a data atual.",
                                        "Prazo Desejado inferior a data atual."}));
}

// How changing the carrier and then clearing the payment condition keep or remove the
// authorisation depends on two settings.
TEST_F(CabecalhoOC, TransportadoraECondicaoRetiramAutorizacaoConformeAConfiguracao) {
    // With MantemAutorizacaoTransp at 1 a new carrier keeps the authorisation, and with it at 0
    // the authorisation goes. RetiraAutorizacaoCondEsp at 1 removes it when the condition is
    // cleared. In the last case it is already gone after the carrier.
    const struct {
        int mantemTransp, retiraCondEsp;
        bool autorizadaAposTransp, autorizadaAposCondicao;
    } casos[] = {{1, 0, true, true}, {1, 1, true, false}, {0, 0, false, false}};
    // Each case opens a fresh editor on the same database, where order 100 starts authorised by
    // user 1.
    for (const auto& c : casos) {
        config.MantemAutorizacaoTransp = c.mantemTransp;
        config.RetiraAutorizacaoCondEsp = c.retiraCondEsp;
        Abre([&](TfOrdemCompra& f) {
            AlteraCom(f, {kChapa});
            ASSERT_EQ(f.OrdemCompra->CodUsuarioAutorizador, 1);
            // The carrier search goes through the same person-search double, so 502, "Ferragens",
            // becomes the carrier.
            Pesquisa pesquisa(502);
            f.btPesqTranspClick();
            EXPECT_EQ(f.OrdemCompra->CodTransportadora, 502);
            EXPECT_EQ(kovrel::host::readHostText(f.OrdemCompra->NomeTransportadora), "Ferragens");
            EXPECT_EQ(f.OrdemCompra->CodUsuarioAutorizador != 0, c.autorizadaAposTransp);

            // setChecked emits toggled, not clicked, so the click handler is called by hand.
            f.ui().checkNaoGerarFinanceiro->setChecked(true);
            f.checkNaoGerarFinanceiroClick();
            // Not generating payables clears the condition, unchecks both kinds and disables them.
            EXPECT_EQ(f.OrdemCompra->CodCondPgto, 0);
            EXPECT_FALSE(f.ui().rbNormal->isChecked() || f.ui().rbEspecial->isChecked());
            EXPECT_FALSE(f.ui().rbNormal->isEnabled());
            EXPECT_EQ(f.OrdemCompra->CodUsuarioAutorizador != 0, c.autorizadaAposCondicao);
            EXPECT_EQ(f.ui().eAutorizadoPor->text().isEmpty(), !c.autorizadaAposCondicao);
            Totais(f, 107, 63);
        });
    }
}

// Authorising needs both the menu permission and a "Sim". It then records the user, today's date
// and a change.
TEST_F(CabecalhoOC, AutorizarSoQuemPodeEComSim) {
    Abre([&](TfOrdemCompra& f) {
        AlteraCom(f, {kChapa});
        // Removes order 100's authorisation first, so the button is enabled.
        f.RetiraAutorizado();
        ASSERT_TRUE(f.ui().btAutorizar->isEnabled());
        // "Não" to the confirmation leaves the order without an authoriser.
        dialogos.answerButton("Não");
        f.btAutorizarClick();
        EXPECT_EQ(f.OrdemCompra->CodUsuarioAutorizador, 0);

        dialogos.answerButton("Sim");
        f.btAutorizarClick();
        // User 1 is the logged user, shown as "ADMIN".
        EXPECT_EQ(f.OrdemCompra->CodUsuarioAutorizador, 1);
        EXPECT_EQ(f.ui().eAutorizadoPor->text(), "ADMIN");
        EXPECT_EQ(f.ui().deAutorizacao->date(), QDate::currentDate());
        EXPECT_EQ(kovrel::host::readHostText(f.OrdemCompra->DataAutorizacao),
                  QDate::currentDate().toString("dd/MM/yyyy"));
        EXPECT_TRUE(f.Alterado);
        Totais(f, 107, 63);
    });
    // Other notices may come before it, so only the last one is checked.
    const QStringList m = Mensagens();
    EXPECT_EQ(m.last(), "Ordem de Compras autorizada!");
}

// Permission 1 on item 210 is not enough to authorise.
TEST_F(CabecalhoOC, SemPermissaoNaoAutoriza) {
    db.exec("update CONFIGURACAOMENU set PERMISSAO = 1 where CODITEMMENU = 210");
    Abre([&](TfOrdemCompra& f) {
        AlteraCom(f, {kChapa});
        f.RetiraAutorizado();
        EXPECT_FALSE(f.ui().btAutorizar->isEnabled());
        f.btAutorizarClick(); // refused even when reached
        EXPECT_EQ(f.OrdemCompra->CodUsuarioAutorizador, 0);
    });
    // The refusal is silent: no notice is shown.
    EXPECT_TRUE(Mensagens().isEmpty());
}

} // namespace
