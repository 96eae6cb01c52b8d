// The order lines of the purchase-order editor without the form: the line
// grid as a state machine driven by its events, the actions of its popup,
// the loads of the line table and their routines.
#include "editorfixture.h"
#include "purchasing/editor/fOrdemCompra.h"
#include "purchasing/editor/lines/acoeslinhas.h"
#include "purchasing/editor/lines/carregalinhas.h"
#include "purchasing/editor/lines/contextolinhas.h"
#include "purchasing/editor/lines/dialogoslinha.h"
#include "purchasing/editor/lines/editorlinhas.h"
#include "purchasing/editor/lines/gradelinhas.h"
#include "purchasing/editor/lines/inclusaolinhas.h"
#include "purchasing/editor/lines/novaslinhas.h"
#include "purchasing/editor/lines/posicaolinha.h"

#include "db/storedproc.h"
#include "db/table.h"
#include "host/hostobjects.h"
#include "host/hosttext.h"
#include "purchasing/lines/uItemOrdemCompra.h"
#include "purchasing/lines/uPesqItensCompras.h"
#include "purchasing/lines/uServicoOrdem.h"
#include "purchasing/order/tabelatemporariaoc.h"
#include "stock/reconciliation/uConciliacao.h"
#include "support/estadoerp.h"
#include "support/fixturedb.h"
#include "support/userinput.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"
#include "ui/scripteddialogs.h"
#include "ui_fOrdemCompra.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using kovrel::db::Table;
using kovrel::testing::date;
using kovrel::ui::ScriptedDialogs;

namespace {

// The editor around the lines, as plain values. The authorisation is the
// text of eAutorizadoPor: removing it empties it, keeping it brings the
// guarded name back.
struct Contexto : TContextoLinhas {
    bool somenteLeitura = false, carregando = false, gradeSomenteLeitura = false;
    bool alterarHabilitado = false;
    int fornecedor = 501;
    QString modo = QStringLiteral("A"), numero = QStringLiteral("70");

    bool itensAlterados = false, modificado = false;
    QString autorizadoPor = QStringLiteral("Ana"), guardado = QStringLiteral("Ana");
    int totais = 0;

    bool SomenteLeitura() const override { return somenteLeitura; }
    bool Carregando() const override { return carregando; }
    bool GradeSomenteLeitura() const override { return gradeSomenteLeitura; }
    bool AlterarHabilitado() const override { return alterarHabilitado; }
    int CodFornecedor() const override { return fornecedor; }
    QString Modo() const override { return modo; }
    QString NumeroOC() const override { return numero; }
    void MarcaItensAlterados() override { itensAlterados = true; }
    void RetiraAutorizado() override {
        if (!carregando)
            autorizadoPor.clear();
    }
    void MantemAutorizado() override { autorizadoPor = guardado; }
    void GuardaAutorizadoPor() override { guardado = autorizadoPor; }
    void CalculaTotais() override { ++totais; }
    void Modificado() override { modificado = true; }
    // The substitution the tax routines would give, and the price it was
    // asked for.
    std::optional<std::pair<double, double>> substituicao;
    mutable double precoPedido = -1;
    std::optional<std::pair<double, double>> SubstituicaoTributaria(const QString&, int,
                                                                    double Preco, double, double,
                                                                    double) const override {
        precoPedido = Preco;
        return substituicao;
    }
    bool autorizado() const { return !autorizadoPor.isEmpty(); }
};

// A line of the table: stock item `codigo` of family 10 unless told.
struct Linha {
    const char* codigo;
    double qtdade = 0, preco = 0;
    double faturada = 0, recebida = 0;
    const char* origem = "ITEM";
    const char* progCompras = "0";
    int familia = 10;
};

class ItensOrdemCompra : public ::testing::Test {
protected:
    ItensOrdemCompra()
        : estado(db.connection(), QStringLiteral("miOrdemCompra"), empresa, usuario, config) {
        CriaTabelaTemporaria(tabela, grade);
        tabela.open();
    }
    ~ItensOrdemCompra() override {
        grade.setDataset(nullptr);
        ApagaTabelaTemporaria(tabela);
    }

    void acrescenta(const Linha& l) {
        tabela.append();
        tabela.setFieldValue("CODOC", 70);
        tabela.setFieldValue("CODFAMILIA", l.familia);
        tabela.setFieldValue("CODIGO", QString::fromLatin1(l.codigo));
        tabela.setFieldValue("DESCRICAO", QStringLiteral("Item ") + QString::fromLatin1(l.codigo));
        tabela.setFieldValue("QTDADE", l.qtdade);
        tabela.setFieldValue("PRECO", l.preco);
        tabela.setFieldValue("PRECOBRUTO", l.preco);
        tabela.setFieldValue("QTDADEFATURADA", l.faturada);
        tabela.setFieldValue("QTDADERECEBIDA", l.recebida);
        tabela.setFieldValue("ORIGEM", QString::fromLatin1(l.origem));
        tabela.setFieldValue("ORIGEMPROGCOMPRAS", QString::fromLatin1(l.progCompras));
        tabela.post();
    }
    // The user types into the current line (the grid puts it in edit
    // state).
    void digita(const char* campo, const QVariant& valor) {
        if (tabela.state() == Table::State::Browse)
            tabela.edit();
        tabela.setFieldValue(QString::fromLatin1(campo), valor);
    }
    double num(const char* campo) const {
        return tabela.fieldByName(QString::fromLatin1(campo))->asFloat();
    }
    QString txt(const char* campo) const {
        return tabela.fieldByName(QString::fromLatin1(campo))->asString();
    }
    QStringList codigos() {
        QStringList out;
        const int em = tabela.recNo();
        for (tabela.first(); !tabela.eof(); tabela.next())
            out << txt("CODIGO");
        tabela.first();
        for (int i = 1; i < em; ++i)
            tabela.next();
        return out;
    }
    // Enters `campo` on the current line: the grid's column enter.
    void entra(const char* campo) {
        editor.DefineCampoSelecionado(QString::fromLatin1(campo));
        editor.DBGItensColEnter();
    }

    kovrel::testing::FixtureDb db;
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};
    kovrel::testing::EstadoERP estado;
    ScriptedDialogs dialogos;
    Table tabela;
    kovrel::ui::TDBGrid3D grade;
    Contexto ctx;
    TEditorLinhas editor{tabela, ctx};
};

// ---------------------------------------------------------------------
// Column exit

// The net price follows whatever it is computed from: the gross price, the
// discount (the whole line's) and the quantity, each left in any order.
TEST_F(ItensOrdemCompra, PrecoLiquidoPeloBrutoEDesconto) {
    const struct {
        const char* coluna;
        QVariant bruto;
        double desconto, qtdade, liquido;
        double faturada = 0;
    } casos[] = {
        {"DESCONTO", 5.0, 10, 4, 2.5},   // the discount is the whole line's
        {"PRECOBRUTO", 8.0, 10, 4, 5.5}, // the gross price typed last: same rule
        {"DESCONTO", 5.0, 0, 4, 5},
        {"DESCONTO", 5.0, 10, 0, 3},        // no quantity: the price stays
        {"PRECOBRUTO", 5.0, 0, 0, 3},       // ... whatever the discount
        {"QTDADE", 5.0, 10, 4, 2.5},        // another quantity spreads the discount anew
        {"QTDADE", 539.0, 100, 3, 505.67},  // 539 - 100 / 3 at the prices' decimals
        {"QTDADE", 5.0, 10, 0, 3},          // a quantity of 0 leaves it
        {"QTDADE", QVariant(), 10, 4, 3},   // no gross price (the item list's line): left
        {"DESCONTO", QVariant(), 10, 4, 3}, //   from any column
        {"QTDADE", 5.0, 10, 2, 2.5, 4},     // raised to the invoiced 4 first: 5 - 10 / 4
        {"ICMS", 5.0, 10, 4, 3},            // other columns leave it alone
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.bruto.toString().toStdString() + " " +
                     std::to_string(c.qtdade));
        LimpaTabelaTemp(tabela);
        acrescenta({"A1", 10, 3, c.faturada});
        entra(c.coluna);
        digita("PRECOBRUTO", c.bruto);
        digita("DESCONTO", c.desconto);
        digita("QTDADE", c.qtdade);
        editor.DBGItensColExit();
        EXPECT_DOUBLE_EQ(num("PRECO"), c.liquido);
        EXPECT_EQ(tabela.state(), Table::State::Edit); // posted and back in edit state
    }
}

// A stock line whose ICMS-ST base was computed follows its price: the
// corrected discount gives a new amount and base at the new net price. A
// line with no base keeps what was typed by hand, and a failed
// computation keeps the line as it was.
TEST_F(ItensOrdemCompra, SubstituicaoAcompanhaOPrecoDaLinha) {
    const struct {
        const char* caso;
        const char* coluna;
        double base;
        std::optional<std::pair<double, double>> calculada;
        double icmsSt, bcIcmsSt;
    } casos[] = {
        {"desconto corrigido", "DESCONTO", -45, std::pair{3.15, 40.5}, 3.15, 40.5},
        {"quantidade", "QTDADE", 12, std::pair{1.0, 10.0}, 1.0, 10.0},
        {"sem substituição", "PRECOBRUTO", -45, std::pair{0.0, 0.0}, 0, 0},
        {"digitada à mão", "DESCONTO", 0, std::pair{3.15, 40.5}, 7, 0},
        {"falhou", "DESCONTO", -45, std::nullopt, 7, -45},
        {"outra coluna", "BCICMSST", -45, std::pair{3.15, 40.5}, 7, -45},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        LimpaTabelaTemp(tabela);
        ctx.substituicao = c.calculada;
        ctx.precoPedido = -1;
        acrescenta({"A1", 4, 5});
        digita("ICMSST", 7.0);
        digita("BCICMSST", c.base);
        entra(c.coluna);
        digita("DESCONTO", 2.0);
        editor.DBGItensColExit();
        EXPECT_DOUBLE_EQ(num("ICMSST"), c.icmsSt);
        EXPECT_DOUBLE_EQ(num("BCICMSST"), c.bcIcmsSt);
        if (c.base != 0 && std::string(c.coluna) != "BCICMSST") {
            EXPECT_DOUBLE_EQ(ctx.precoPedido, 4.5); // 5 - 2 / 4
        }
    }
}

// Never below what was invoiced, nor below what was received.
TEST_F(ItensOrdemCompra, QuantidadeNaoFicaAbaixoDoFaturadoOuRecebido) {
    const struct {
        double digitada, faturada, recebida, fica;
        bool mensagem;
    } casos[] = {
        {3, 5, 0, 5, true}, {3, 0, 4, 4, true},  {3, 5, 7, 7, true},
        {3, 7, 5, 7, true}, {6, 5, 4, 6, false}, {5, 5, 5, 5, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitada);
        LimpaTabelaTemp(tabela);
        ctx.itensAlterados = false;
        dialogos.clear();
        acrescenta({"A1", 10, 5, c.faturada, c.recebida});
        entra("QTDADE");
        digita("QTDADE", c.digitada);
        editor.DBGItensColExit();
        EXPECT_DOUBLE_EQ(num("QTDADE"), c.fica);
        ASSERT_EQ(dialogos.shown().size(), c.mensagem ? 1u : 0u);
        if (c.mensagem) {
            EXPECT_EQ(dialogos.shown()[0].text,
                      QStringLiteral("A quantidade não pode inferior a quantidade que já foi "
                                     "faturada ou recebida."));
            EXPECT_TRUE(ctx.itensAlterados);
        }
    }
}

TEST_F(ItensOrdemCompra, PrecoArredondadoPelasCasasDaConfiguracao) {
    const struct {
        int casas;
        double digitado, fica;
    } casos[] = {
        {0, 12.3456, 12.35}, // a setting of 0 means two decimals
        {1, 12.3456, 12.3},    {2, 12.3456, 12.35}, {3, 12.3456, 12.346},
        {4, 12.3456, 12.3456}, {2, 0.005, 0.01},    {2, -1.237, -1.237}, // not above 0: kept
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.casas);
        config.CasasDecimaisPreco = c.casas;
        LimpaTabelaTemp(tabela);
        acrescenta({"A1", 1, 5});
        entra("PRECO");
        digita("PRECO", c.digitado);
        editor.DBGItensColExit();
        EXPECT_DOUBLE_EQ(num("PRECO"), c.fica);
    }
}

// What a column exit does to the authorisation and the change mark; the
// line starts with quantity 10 and price 5 (2 invoiced), ICMS 12, base
// 100 and delivery on 10/03.
TEST_F(ItensOrdemCompra, AutorizacaoRetiradaOuMantidaNaSaidaDaColuna) {
    const QDateTime d1 = date("2027-03-10"), d2 = date("2027-03-20");
    const struct {
        const char* caso;
        const char* coluna;
        double qtdade, preco, icms, base;
        QDateTime prazo;
        bool carregando, somenteLeitura;
        bool autorizado, alterados;
    } casos[] = {
        {"quantidade e preço sobem", "PRECO", 12, 6, 12, 100, d1, false, false, false, true},
        {"só o preço", "PRECO", 10, 6, 12, 100, d1, false, false, true, true},
        {"só a quantidade", "QTDADE", 12, 5, 12, 100, d1, false, false, true, false},
        {"o total desce", "PRECO", 12, 4, 12, 100, d1, false, false, true, true},
        {"carregando", "PRECO", 12, 6, 12, 100, d1, true, false, true, true},
        {"ICMS", "ICMS", 10, 5, 18, 100, d1, false, false, false, true},
        {"ICMS igual", "ICMS", 10, 5, 12, 100, d1, false, false, true, false},
        {"base ST", "BCICMSST", 10, 5, 12, 120, d1, false, false, false, true},
        {"prazo", "PRAZOENTREGA", 10, 5, 12, 100, d2, false, false, true, true},
        // The delivery-date column keeps only what its own change did.
        {"prazo com preço e quantidade", "PRAZOENTREGA", 12, 6, 12, 100, d2, false, false, false,
         true},
        {"somente leitura", "ICMS", 10, 5, 18, 100, d1, false, true, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        LimpaTabelaTemp(tabela);
        acrescenta({"A1", 10, 5, 2});
        digita("ICMS", 12);
        digita("BCICMSST", 100);
        digita("PRAZOENTREGA", d1);
        tabela.post();
        ctx = Contexto{};
        ctx.carregando = c.carregando;
        ctx.somenteLeitura = c.somenteLeitura;
        entra(c.coluna);
        digita("QTDADE", c.qtdade);
        digita("PRECO", c.preco);
        digita("ICMS", c.icms);
        digita("BCICMSST", c.base);
        digita("PRAZOENTREGA", c.prazo);
        editor.DBGItensColExit();
        EXPECT_EQ(ctx.autorizado(), c.autorizado);
        EXPECT_EQ(ctx.itensAlterados, c.alterados);
        EXPECT_GE(ctx.totais, 1);
    }
}

// Tab on the delivery date posts it and hands that date to the column
// exit, whatever the field shows by then.
TEST_F(ItensOrdemCompra, TabGuardaOPrazoParaASaidaDaColuna) {
    acrescenta({"A1", 10, 5});
    digita("PRAZOENTREGA", date("2027-03-10"));
    tabela.post();
    entra("PRAZOENTREGA");
    digita("PRAZOENTREGA", date("2027-04-01"));
    EXPECT_TRUE(editor.DBGItensKeyDown(Qt::Key_Tab));
    EXPECT_EQ(tabela.state(), Table::State::Browse); // posted
    digita("PRAZOENTREGA", date("2027-03-10"));
    editor.DBGItensColExit();
    EXPECT_TRUE(ctx.itensAlterados);
    EXPECT_TRUE(ctx.autorizado());

    // The marker serves one exit only.
    ctx.itensAlterados = false;
    entra("PRAZOENTREGA");
    editor.DBGItensColExit();
    EXPECT_FALSE(ctx.itensAlterados);
}

TEST_F(ItensOrdemCompra, SemFornecedorAEntradaAvisaENaoGuardaValores) {
    acrescenta({"A1", 10, 5});
    ctx.fornecedor = 0;
    entra("PRECO");
    ASSERT_EQ(dialogos.shown().size(), 1u);
    EXPECT_EQ(dialogos.shown()[0].text,
              QStringLiteral("Não é possível definir itens para uma ordem de compra sem definir "
                             "o fornecedor."));
    EXPECT_DOUBLE_EQ(editor.Antigos().PRECO, 0);
    // A read-only grid does nothing at all.
    ctx.fornecedor = 501;
    ctx.gradeSomenteLeitura = true;
    entra("PRECO");
    EXPECT_DOUBLE_EQ(editor.Antigos().PRECO, 0);
    digita("PRECO", 9.999);
    editor.DBGItensColExit();
    EXPECT_DOUBLE_EQ(num("PRECO"), 9.999);
    EXPECT_EQ(ctx.totais, 0);
}

// ---------------------------------------------------------------------
// Keys, empty lines, sorting

TEST_F(ItensOrdemCompra, BaixoNaUltimaLinhaAcrescentaLinhaVaziaQueASaidaRetira) {
    acrescenta({"A1", 10, 5});
    acrescenta({"B2", 3, 7});
    tabela.last();
    entra("QTDADE");
    EXPECT_FALSE(editor.DBGItensKeyDown(Qt::Key_Down));
    EXPECT_EQ(tabela.recordCount(), 3);
    EXPECT_EQ(tabela.state(), Table::State::Insert);
    EXPECT_DOUBLE_EQ(editor.Antigos().QTDADE, 0); // the new line's

    editor.DBGItensColExit();
    EXPECT_EQ(codigos(), (QStringList{"A1", "B2"}));
    EXPECT_EQ(txt("CODIGO"), QStringLiteral("B2"));
}

// Down and Up take the old values of the line the grid moves to and leave
// the moving to the grid.
TEST_F(ItensOrdemCompra, CimaEBaixoGuardamOsValoresDaLinhaSeguinte) {
    acrescenta({"A1", 10, 5});
    acrescenta({"B2", 3, 7});
    acrescenta({"C3", 8, 9});
    tabela.first();
    tabela.next();
    entra("PRECO");
    EXPECT_TRUE(editor.DBGItensKeyDown(Qt::Key_Down));
    EXPECT_EQ(txt("CODIGO"), QStringLiteral("B2"));
    EXPECT_DOUBLE_EQ(editor.Antigos().PRECO, 9);
    EXPECT_TRUE(editor.DBGItensKeyDown(Qt::Key_Up));
    EXPECT_EQ(txt("CODIGO"), QStringLiteral("B2"));
    EXPECT_DOUBLE_EQ(editor.Antigos().PRECO, 5);
    EXPECT_EQ(tabela.recordCount(), 3);
}

// Wherever the empty line sorts, the table stays on the line it was on.
TEST_F(ItensOrdemCompra, VerificaTabelaRetiraLinhasVaziasEVoltaALinha) {
    acrescenta({"A1", 10, 5});
    acrescenta({"B2", 3, 7});
    for (const char* linha : {"A1", "B2"}) {
        SCOPED_TRACE(linha);
        tabela.append(); // an empty line, as Down leaves it
        tabela.post();
        EXPECT_EQ(tabela.recordCount(), 3);
        for (tabela.first(); txt("CODIGO") != QString::fromLatin1(linha);)
            tabela.next();
        editor.VerificaTabela();
        EXPECT_EQ(codigos(), (QStringList{"A1", "B2"}));
        EXPECT_EQ(txt("CODIGO"), QString::fromLatin1(linha));
    }
    // On the empty line itself: the table goes to a line that is left.
    tabela.append();
    tabela.post();
    editor.VerificaTabela();
    EXPECT_EQ(tabela.recordCount(), 2);
    EXPECT_FALSE(txt("CODIGO").isEmpty());
}

// The walks every typed line makes (back to its line, the duplicate
// check, the empty-line check, the totals) tell the grid once where the
// table ended, never row by row, and leave the table on its line.
TEST_F(ItensOrdemCompra, PercursosDeCadaLinhaAvisamAGradeUmaVez) {
    std::vector<QByteArray> codigos;
    for (int i = 1; i <= 40; ++i)
        codigos.push_back(QByteArray("IT") + QByteArray::number(100 + i));
    for (const QByteArray& c : codigos)
        acrescenta({c.constData(), 1, 2});
    int avisos = 0;
    const int ouvinte = tabela.addListener([&](kovrel::db::Dataset::Change c) {
        avisos += c == kovrel::db::Dataset::Change::Scrolled;
    });
    const struct {
        const char* caso;
        std::function<void()> percurso;
        int linha;
    } casos[] = {
        {"volta à linha", [&] { IrParaLinha(tabela, 30); }, 30},
        {"acha o item", [&] { EXPECT_TRUE(AchaItemTabelaTemp(tabela, "IT135", "10")); }, 30},
        {"linhas vazias", [&] { editor.VerificaTabela(); }, 30},
        {"uma volta qualquer",
         [&] {
             NaMesmaLinha(tabela, [&] {
                 tabela.first();
                 tabela.last();
             });
         },
         30},
    };
    for (const auto& c : casos) {
        avisos = 0;
        c.percurso();
        EXPECT_LE(avisos, 1) << c.caso;
        EXPECT_EQ(tabela.recNo(), c.linha) << c.caso;
        EXPECT_EQ(grade.currentRow(), c.linha - 1) << c.caso;
    }
    tabela.removeListener(ouvinte);
}

TEST_F(ItensOrdemCompra, TituloOrdenaPelosCamposPermitidos) {
    acrescenta({"C3", 1, 1});
    acrescenta({"A1", 1, 1});
    acrescenta({"B2", 1, 1});
    tabela.first();
    tabela.edit();
    tabela.setFieldValue("DESCRICAO", QStringLiteral("zinco"));
    tabela.post();
    editor.DBGItensTitleClick(QStringLiteral("CODIGO"));
    EXPECT_EQ(codigos(), (QStringList{"A1", "B2", "C3"}));
    editor.DBGItensTitleClick(QStringLiteral("DESCRICAO"));
    EXPECT_EQ(codigos(), (QStringList{"B2", "C3", "A1"})); // "Item B2", "Item C3", "zinco"
    editor.DBGItensTitleClick(QStringLiteral("QTDADE"));   // not a sort
    EXPECT_EQ(tabela.indexName(), QStringLiteral("DESCRICAO"));
}

// ---------------------------------------------------------------------
// Lines of the requirements list

TEST_F(ItensOrdemCompra, QuantidadeProgramadaTravadaComAConfiguracao) {
    const struct {
        int trava;
        const char* progCompras;
        const char* travada;
        bool qtdadeSomenteLeitura;
        bool excluir;
    } casos[] = {
        {1, "1", "1", true, false},  {1, "0", "0", false, true}, {1, "", "0", false, true},
        {1, "2", "2", false, false}, // locked for deletion, not for the quantity
        {0, "1", "0", false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.progCompras);
        config.TravaQtdadeProgramada = c.trava;
        LimpaTabelaTemp(tabela);
        TEditorLinhas e(tabela, ctx);
        acrescenta({"A1", 10, 5, 0, 0, "ITEM", c.progCompras});
        e.DefineCampoSelecionado(QStringLiteral("QTDADE"));
        e.DBGItensCellClick();
        EXPECT_EQ(e.OrigemProgComprasTravada(), QString::fromLatin1(c.travada));
        EXPECT_EQ(e.QtdadeSomenteLeitura(), c.qtdadeSomenteLeitura);
        EXPECT_EQ(EstadoMenuItens(e).Excluir, c.excluir);
    }
}

// ---------------------------------------------------------------------
// Popup

TEST_F(ItensOrdemCompra, MenuDaGrade) {
    acrescenta({"A1", 10, 5});
    acrescenta({"77", 1, 100, 0, 0, "SERV", "0", 0});
    tabela.first(); // the service line comes first (family 0)
    const struct {
        const char* caso;
        int fornecedor;
        bool gradeLeitura, somenteLeitura, alterar, servico;
        TEstadoMenuItens e;
    } casos[] = {
        {"editando um item",
         501,
         false,
         false,
         false,
         false,
         {true, true, true, true, true, true, true}},
        {"num serviço",
         501,
         false,
         false,
         false,
         true,
         {true, true, true, false, false, true, true}},
        {"sem fornecedor",
         0,
         false,
         false,
         false,
         false,
         {false, false, false, true, true, false, true}},
        {"consultando",
         501,
         true,
         false,
         true,
         false,
         {false, false, false, true, true, false, false}},
        {"somente leitura",
         501,
         true,
         true,
         false,
         false,
         {false, false, false, true, true, false, false}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ctx.fornecedor = c.fornecedor;
        ctx.gradeSomenteLeitura = c.gradeLeitura;
        ctx.somenteLeitura = c.somenteLeitura;
        ctx.alterarHabilitado = c.alterar;
        tabela.first();
        if (!c.servico)
            tabela.next();
        const TEstadoMenuItens e = EstadoMenuItens(editor);
        EXPECT_EQ(e.Incluir, c.e.Incluir);
        EXPECT_EQ(e.IncluirServico, c.e.IncluirServico);
        EXPECT_EQ(e.ObsItem, c.e.ObsItem);
        EXPECT_EQ(e.ObsItemVisivel, c.e.ObsItemVisivel);
        EXPECT_EQ(e.Conciliacao, c.e.Conciliacao);
        EXPECT_EQ(e.BaixaItem, c.e.BaixaItem);
        EXPECT_EQ(e.Excluir, c.e.Excluir);
    }
    LimpaTabelaTemp(tabela);
    ctx = Contexto{};
    EXPECT_FALSE(EstadoMenuItens(editor).Excluir); // nothing to delete
    EXPECT_FALSE(EstadoMenuItens(editor).Conciliacao);
}

// Deleting: refused for a line already invoiced or received; on "Sim" its
// delivery details go, and in mode "A" it is remembered for the save.
TEST_F(ItensOrdemCompra, ExcluiLinha) {
    db.rows("ETAPASEMPRESA", {"CODEMPRESA", "CODETAPA", "CODIGO"}, {{1, 5, "77"}});
    db.rows("TEMP_DETALHESITENSOC",
            {"CODUSUARIO", "CODEMPRESA", "CODOC", "CODIE", "CODFAMILIA", "CODEVENTO", "PRAZO"},
            {{1, 1, 70, "A1", 10, 1, date("2027-03-01")},
             {1, 1, 70, "A1", 10, 2, date("2027-04-01")},
             {1, 1, 70, "B2", 10, 1, date("2027-03-01")},
             {2, 1, 70, "A1", 10, 1, date("2027-03-01")}});
    db.rows("TEMP_DETALHESITENSOCSERVICO",
            {"CODUSUARIO", "CODEMPRESA", "CODOC", "CODETAPA", "CODEVENTO", "PRAZO"},
            {{1, 1, 70, 5, 1, date("2027-03-01")}, {1, 1, 70, 6, 1, date("2027-03-01")}});
    acrescenta({"77", 1, 100, 0, 0, "SERV", "0", 0});
    acrescenta({"A1", 10, 5});
    acrescenta({"B2", 10, 5, 0, 2});
    QList<TItemRetiradoDaOC> retirados;
    QStringList baixas{QStringLiteral("A1")};

    tabela.last(); // B2, two received
    EXPECT_FALSE(ExcluiLinha(editor, retirados, baixas));
    ASSERT_EQ(dialogos.shown().size(), 1u);
    EXPECT_EQ(dialogos.shown().back().text,
              QStringLiteral("Não é possível excluir um item que já foi faturado ou remetido!"));

    tabela.prior(); // A1
    dialogos.answerButton(QStringLiteral("Não"));
    EXPECT_FALSE(ExcluiLinha(editor, retirados, baixas));
    EXPECT_EQ(tabela.recordCount(), 3);

    dialogos.answerButton(QStringLiteral("Sim"));
    EXPECT_TRUE(ExcluiLinha(editor, retirados, baixas));
    EXPECT_EQ(codigos(), (QStringList{"77", "B2"}));
    EXPECT_EQ(db.count("TEMP_DETALHESITENSOC"), 2); // B2's and another user's stay
    EXPECT_EQ(db.count("TEMP_DETALHESITENSOC", "CODIE = 'A1' and CODUSUARIO = 1"), 0);
    ASSERT_EQ(retirados.size(), 1);
    EXPECT_EQ(retirados[0].Codigo, QStringLiteral("A1"));
    EXPECT_EQ(retirados[0].CodFamilia, 10);
    EXPECT_EQ(retirados[0].CodEmpresa, 1);
    EXPECT_EQ(retirados[0].Origem, QStringLiteral("ITEM"));
    EXPECT_TRUE(baixas.isEmpty()); // its pending close goes with it
    EXPECT_EQ(ctx.totais, 1);

    // A new order remembers nothing; a stage's details go by its code.
    ctx.modo = QStringLiteral("I");
    tabela.first();
    dialogos.answerButton(QStringLiteral("Sim"));
    EXPECT_TRUE(ExcluiLinha(editor, retirados, baixas));
    EXPECT_EQ(retirados.size(), 1);
    EXPECT_EQ(db.count("TEMP_DETALHESITENSOCSERVICO"), 1);
    EXPECT_EQ(db.count("TEMP_DETALHESITENSOCSERVICO", "CODETAPA = 5"), 0);

    // A read-only user deletes nothing, whatever the command.
    ctx.somenteLeitura = true;
    dialogos.answerButton(QStringLiteral("Sim"));
    EXPECT_FALSE(ExcluiLinha(editor, retirados, baixas));
    EXPECT_EQ(tabela.recordCount(), 1);
}

// Closing a line by hand: its log entry waits for the save.
TEST_F(ItensOrdemCompra, BaixaManualRegistradaComOSalvamento) {
    acrescenta({"A1", 10, 5, 4, 10});
    acrescenta({"B2", 6, 5, 6, 6});
    QStringList baixas;
    tabela.first();
    EXPECT_TRUE(BaixaLinha(editor, baixas));
    EXPECT_DOUBLE_EQ(num("QTDADEFATURADA"), 10);
    EXPECT_DOUBLE_EQ(num("QTDADERECEBIDA"), 10);
    EXPECT_EQ(tabela.state(), Table::State::Browse);
    EXPECT_TRUE(ctx.modificado);
    tabela.next();
    EXPECT_FALSE(BaixaLinha(editor, baixas)); // already closed
    EXPECT_EQ(baixas, QStringList{"A1"});
    EXPECT_EQ(db.count("LOGACAO"), 0);

    GravaBaixasManuais(baixas, QStringLiteral("70"));
    EXPECT_TRUE(baixas.isEmpty());
    const auto log = db.select("select CODUSUARIO, ACAO from LOGACAO");
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][0].toInt(), 1);
    EXPECT_EQ(log[0][1].toString(),
              QStringLiteral("Realizada na ordem de compra 70 a baixa manual do item A1."));
}

TEST_F(ItensOrdemCompra, CentroDeCustosDaLinha) {
    const struct {
        const char* caso;
        TEscolhaCentroCustos escolha;
        const char* coluna;
        QVariant centro;
        const char* usado;
        bool autorizado;
    } casos[] = {
        {"um centro",
         {TEscolhaCentroCustos::Centro, 11, "OB-1"},
         "CODUSADOCCPROJETOS",
         11,
         "OB-1",
         false},
        {"nenhum",
         {TEscolhaCentroCustos::Nenhum, 0, {}},
         "CODUSADOCCPROJETOS",
         QVariant(),
         "",
         false},
        {"cancelado",
         {TEscolhaCentroCustos::Cancelado, 0, {}},
         "CODUSADOCCPROJETOS",
         12,
         "OB-2",
         true},
        {"no prazo", {TEscolhaCentroCustos::Cancelado, 0, {}}, "PRAZOENTREGA", 12, "OB-2", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        LimpaTabelaTemp(tabela);
        acrescenta({"A1", 10, 5});
        digita("CODCCPROJETOS", 12);
        digita("CODUSADOCCPROJETOS", QStringLiteral("OB-2"));
        tabela.post();
        ctx = Contexto{};
        ctx.guardado = QStringLiteral("Ana");
        ctx.autorizadoPor = QStringLiteral("Ana");
        editor.DefineCampoSelecionado(QString::fromLatin1(c.coluna));
        AplicaCentroCustosLinha(editor, c.escolha);
        EXPECT_EQ(tabela.state(), Table::State::Edit);
        EXPECT_EQ(tabela.fieldByName("CODCCPROJETOS")->value().toInt(), c.centro.toInt());
        EXPECT_EQ(tabela.fieldByName("CODCCPROJETOS")->isNull(), c.centro.isNull());
        EXPECT_EQ(txt("CODUSADOCCPROJETOS"), QString::fromLatin1(c.usado));
        EXPECT_EQ(ctx.autorizado(), c.autorizado);
        EXPECT_EQ(ctx.itensAlterados, !c.autorizado);
    }
}

// ---------------------------------------------------------------------
// Loading the table

class CargaDeItens : public ItensOrdemCompra {
protected:
    CargaDeItens() {
        db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO"},
                {{10, "A1", "Chapa"}, {10, "B2", "Tinta"}, {20, "A1", "Chapa fina"}});
        db.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE"},
                {{1, 10, "A1"}, {1, 10, "B2"}, {1, 20, "A1"}});
        // 501 no longer delivers B2; 502 delivers A1 in boxes of 12.
        db.rows("FORNECEDORIE",
                {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE", "UNIDADEENTRADA", "COEFENTRADA"},
                {{1, 501, 10, "A1", "CX", 12},
                 {1, 501, 20, "A1", "UN", 1},
                 {1, 502, 10, "B2", "GL", 1}});
        db.rows("ETAPAS", {"CODETAPA", "DESCRICAO", "UNIDADE"}, {{5, "Pintura", "HR"}});
        db.rows("ETAPASEMPRESA", {"CODEMPRESA", "CODETAPA", "CODIGO"}, {{1, 5, "77"}});
        db.rows("CCPROJETOS", {"CODEMPRESA", "CODCCPROJETOS", "DESCRICAO", "CODUSADO"},
                {{1, 11, "Obra norte", "OB-1"}, {2, 12, "Outra empresa", "X-9"}});
        db.rows("OC", {"CODEMPRESA", "CODOC", "DATA", "CODFORNECEDOR"},
                {{1, 70, date("2027-01-10"), 501}});
        db.rows("ITENSOC",
                {"CODEMPRESA", "CODOC", "CODFAMILIA", "CODIE", "CODCCPROJETOS", "QTDADE",
                 "QTDADERECEBIDA", "QTDADEFATURADA", "PRECO", "IPI", "ICMS", "PRAZOENTREGA",
                 "ORIGEMPROGCOMPRAS", "OBS", "ICMSST", "BCICMSST", "DESCONTO"},
                {{1, 70, 10, "A1", 11, 4, 1, 2, 2.5, 10, 12, date("2027-03-01"), "1", "urgente", 3,
                  30, 10},
                 {1, 70, 10, "B2", 11, 1, 0, 0, 9, 0, 0, date("2027-03-01"), "0", "", 0, 0, 0},
                 {1, 70, 20, "A1", 12, 0, 0, 0, 7, 0, 0, QVariant(), "0", "", 0, 0, 4}});
        db.rows("ITENSOCSERVICO",
                {"CODEMPRESA", "CODOC", "CODETAPA", "CODCCPROJETOS", "QTDADE", "QTDADERECEBIDA",
                 "QTDADEFATURADA", "PRECO", "PRAZO", "ORIGEMPROGCOMPRAS"},
                {{1, 70, 5, QVariant(), 2, 0, 1, 100, date("2027-04-01"), "0"}});
        db.rows("ITEMOC_COTACAO",
                {"CODEMPRESA", "CODCOTACAO", "CODOC", "CODFAMILIA", "CODIE", "QTDADE_ATENDIDA"},
                {{1, 33, 70, 10, "A1", 3}});
        ordem.CodEmpresa = 1;
        ordem.CodOC = 70;
        ordem.CodFornecedor = 501;
    }
    // Moves to the line with that code and family.
    void vaiPara(const char* codigo, int familia) {
        for (tabela.first(); !tabela.eof(); tabela.next())
            if (txt("CODIGO") == QString::fromLatin1(codigo) &&
                tabela.fieldByName("CODFAMILIA")->asInteger() == familia)
                return;
        ADD_FAILURE() << codigo << " " << familia;
    }
    TOrdemCompra ordem{};
};

TEST_F(CargaDeItens, LinhasGravadasDaOrdem) {
    acrescenta({"ZZ", 1, 1}); // the table is emptied first
    GeraTabelaTemp(tabela, ordem, QStringLiteral("70"));
    // B2 is no longer delivered by 501: not loaded.
    EXPECT_EQ(tabela.recordCount(), 3);

    vaiPara("A1", 10);
    EXPECT_EQ(tabela.fieldByName("CODOC")->asInteger(), 70);
    EXPECT_EQ(txt("DESCRICAO"), QStringLiteral("Chapa"));
    EXPECT_EQ(txt("UNIDADEENTRADA"), QStringLiteral("CX"));
    EXPECT_EQ(txt("CODUSADOCCPROJETOS"), QStringLiteral("OB-1"));
    EXPECT_EQ(txt("ORIGEM"), QStringLiteral("ITEM"));
    EXPECT_EQ(txt("ORIGEMPROGCOMPRAS"), QStringLiteral("1"));
    EXPECT_EQ(txt("OBS"), QStringLiteral("urgente"));
    EXPECT_DOUBLE_EQ(num("QTDADERECEBIDA"), 1);
    EXPECT_DOUBLE_EQ(num("QTDADEFATURADA"), 2);
    EXPECT_DOUBLE_EQ(num("ICMSST"), 3);
    EXPECT_DOUBLE_EQ(num("BCICMSST"), 30);
    EXPECT_DOUBLE_EQ(num("DESCONTO"), 10);
    EXPECT_DOUBLE_EQ(num("PRECOBRUTO"), 5); // 2.5 + 10 / 4
    EXPECT_DOUBLE_EQ(num("VALORANTIGO"), 2.5);
    EXPECT_DOUBLE_EQ(num("QTDADEANTIGA"), 4);
    EXPECT_EQ(tabela.fieldByName("CODCOTACAO")->asInteger(), 33);
    EXPECT_EQ(tabela.fieldByName("CODEMPRESA")->asInteger(), 1);
    EXPECT_DOUBLE_EQ(num("QTDADEATENDIDA"), 3);
    EXPECT_EQ(tabela.fieldByName("PRAZOENTREGA")->asDateTime(), date("2027-03-01"));

    // No quantity: the gross price is the price; a centre of another
    // company shows no code; no quotation.
    vaiPara("A1", 20);
    EXPECT_DOUBLE_EQ(num("PRECOBRUTO"), 7);
    EXPECT_EQ(txt("CODUSADOCCPROJETOS"), QString());
    EXPECT_TRUE(tabela.fieldByName("CODCOTACAO")->isNull());

    vaiPara("77", 0);
    EXPECT_EQ(txt("ORIGEM"), QStringLiteral("SERV"));
    EXPECT_EQ(txt("DESCRICAO"), QStringLiteral("Pintura"));
    EXPECT_EQ(txt("UNIDADEENTRADA"), QStringLiteral("HR"));
    EXPECT_DOUBLE_EQ(num("PRECOBRUTO"), 100);
    EXPECT_DOUBLE_EQ(num("QTDADEFATURADA"), 1);
    EXPECT_EQ(tabela.fieldByName("PRAZOENTREGA")->asDateTime(), date("2027-04-01"));
    EXPECT_EQ(txt("CODUSADOCCPROJETOS"), QString());
}

TEST_F(CargaDeItens, LinhasPreparadasParaOUsuario) {
    db.rows("TEMP_ITENSOC",
            {"CODUSUARIO", "CODFAMILIA", "CODIGO", "CODCCPROJETOS", "QTDADE", "PRECO", "IPI",
             "ICMS", "PRAZOENTREGA", "DESCRICAO", "ORIGEM", "ORIGEMPROGCOMPRAS"},
            {{1, 10, "A1", 11, 48, 2, 5, 12, date("2027-05-01"), "Chapa", "ITEM", "1"},
             {1, 0, "77", 0, 3, 100, 0, 0, date("2027-05-02"), "Pintura", "SERV", "1"},
             {2, 10, "B2", 11, 9, 1, 0, 0, date("2027-05-01"), "Tinta", "ITEM", "1"}});
    AtualizaTabelaTemp(tabela, 501, QStringLiteral("0"));
    EXPECT_EQ(tabela.recordCount(), 2); // only the logged user's

    vaiPara("A1", 10);
    EXPECT_DOUBLE_EQ(num("QTDADE"), 4); // 48 over boxes of 12
    EXPECT_DOUBLE_EQ(num("PRECO"), 24); // the box at 12 x 2,00
    EXPECT_EQ(tabela.fieldByName("CODOC")->asInteger(), 0);
    EXPECT_EQ(txt("CODUSADOCCPROJETOS"), QStringLiteral("OB-1"));
    EXPECT_EQ(txt("ORIGEMPROGCOMPRAS"), QStringLiteral("1"));
    // The price is the gross price, with no discount: the line counts
    // what the requirement was worth.
    EXPECT_DOUBLE_EQ(num("PRECOBRUTO"), 24);
    EXPECT_DOUBLE_EQ(num("DESCONTO"), 0);
    EXPECT_TRUE(tabela.fieldByName("UNIDADEENTRADA")->isNull());

    vaiPara("77", 0);
    EXPECT_DOUBLE_EQ(num("QTDADE"), 3);
    EXPECT_DOUBLE_EQ(num("PRECO"), 100);
    EXPECT_DOUBLE_EQ(num("PRECOBRUTO"), 100);
    EXPECT_EQ(txt("CODUSADOCCPROJETOS"), QString()); // centre 0
}

TEST_F(CargaDeItens, AchaItemEServicoPeloCodigo) {
    GeraTabelaTemp(tabela, ordem, QStringLiteral("70"));
    tabela.last();
    const int em = tabela.recNo();
    EXPECT_TRUE(AchaItemTabelaTemp(tabela, "A1", "20"));
    EXPECT_FALSE(AchaItemTabelaTemp(tabela, "A1", "30"));
    EXPECT_FALSE(AchaItemTabelaTemp(tabela, "B2", "10"));
    EXPECT_TRUE(AchaServicoTabelaTemp(tabela, "77"));
    EXPECT_FALSE(AchaServicoTabelaTemp(tabela, "78"));
    EXPECT_EQ(tabela.recNo(), em);
}

// Routines the editor's line commands call.
TEST_F(CargaDeItens, RotinasDasLinhas) {
    auto chama = [](const char* nome, std::initializer_list<std::pair<const char*, QVariant>> a) {
        auto sp = std::make_unique<kovrel::db::StoredProc>();
        sp->setDatabaseName(QStringLiteral("vedezu"));
        sp->setStoredProcName(QString::fromLatin1(nome));
        for (const auto& [n, v] : a)
            sp->paramByName(QString::fromLatin1(n)).setValue(v);
        sp->execProc();
        return sp;
    };
    db.exec("update IE set STATUS = 'S' where CODFAMILIA = 20");
    EXPECT_EQ(chama("C_QTDADE_ITENS_FORNECEDORIE", {{"XCODEMPRESA", 1}, {"XCODFORNECEDOR", 501}})
                  ->paramByName("XRESULTADO")
                  .asInteger(),
              1); // A1 of family 20 is no longer in use
    EXPECT_EQ(chama("C_QTDADE_ITENS_FORNECEDORIE", {{"XCODEMPRESA", 1}, {"XCODFORNECEDOR", 9}})
                  ->paramByName("XRESULTADO")
                  .asInteger(),
              0);

    db.exec("update EMPRESAIE set TIPO = 'P', QTDADEMINSTQ = 6 where CODIE = 'B2'");
    const struct {
        int familia;
        const char* codigo;
        const char* retorno;
        const char* tipo;
        double minimo;
    } itens[] = {{10, "B2", "B2", "P", 6}, {10, "A1", "A1", "C", 0}, {30, "A1", "0", "", 0}};
    for (const auto& i : itens) {
        auto sp = chama("CAD_ACHAIEEMPRESA",
                        {{"XCODEMPRESA", 1}, {"XCODFAMILIA", i.familia}, {"XCODIE", i.codigo}});
        EXPECT_EQ(sp->paramByName("XCODIERETORNO").asString(), QString::fromLatin1(i.retorno));
        EXPECT_EQ(sp->paramByName("XTIPO").asString(), QString::fromLatin1(i.tipo));
        EXPECT_DOUBLE_EQ(sp->paramByName("XQTDADEMINSTQ").asFloat(), i.minimo);
    }

    EXPECT_EQ(CodUsadoCCProjetos(11), QStringLiteral("OB-1"));
    EXPECT_EQ(CodUsadoCCProjetos(12), QString()); // another company's
    EXPECT_EQ(CodUsadoCCProjetos(99), QString());
}

// ---------------------------------------------------------------------
// The Qt grid bound to the editor

class GradeDeItens : public ItensOrdemCompra {
protected:
    GradeDeItens() {
        acrescenta({"A1", 10, 5});
        acrescenta({"B2", 3, 7});
        tabela.first();
        grade.resize(900, 300);
        grade.show();
        grade.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grade));
    }
    int coluna(const char* campo) const {
        for (int i = 0; i < grade.columnCount(); ++i)
            if (grade.column(i).fieldName == QString::fromLatin1(campo))
                return i;
        return -1;
    }
    // A click on the cell of that line and column.
    void clica(int linha, const char* campo) {
        kovrel::testing::clickItem(grade, grade.model()->index(linha, coluna(campo)));
    }
    // The line's value as stored in the table, wherever the table is.
    double guardado(const char* codigo, const char* campo) {
        const int em = tabela.recNo();
        double v = -1;
        for (tabela.first(); !tabela.eof(); tabela.next())
            if (txt("CODIGO") == QString::fromLatin1(codigo))
                v = num(campo);
        IrParaLinha(tabela, em);
        return v;
    }
    TGradeLinhas ligacao{grade, editor, {}};
};

// Moving between columns is an exit and an enter: the net price follows
// the gross price and discount typed in the grid, and typing keeps the
// cell where it is.
TEST_F(GradeDeItens, MudarDeColunaSaiEEntra) {
    using namespace kovrel::testing;
    clica(0, "DESCONTO");
    clica(0, "PRECOBRUTO");
    ctx.totais = 0;
    EXPECT_EQ(editor.CampoSelecionado(), QStringLiteral("PRECOBRUTO"));
    EXPECT_DOUBLE_EQ(editor.Antigos().PRECO, 5);
    typeText(QStringLiteral("8"));
    pressKey(Qt::Key_Tab); // on to the discount: 8 - 0 / 10
    EXPECT_DOUBLE_EQ(num("PRECO"), 8);
    typeText(QStringLiteral("10"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(grade.currentIndex().column(), coluna("DESCONTO"));
    EXPECT_EQ(editor.CampoSelecionado(), QStringLiteral("DESCONTO"));
    clica(0, "QTDADE");
    EXPECT_DOUBLE_EQ(num("PRECO"), 7); // 8 - 10 / 10
    EXPECT_EQ(editor.CampoSelecionado(), QStringLiteral("QTDADE"));
    EXPECT_EQ(ctx.totais, 2);

    // Down on the last line appends a line; leaving its column removes it.
    clica(1, "QTDADE");
    pressKey(Qt::Key_Down);
    EXPECT_EQ(tabela.recordCount(), 3);
    EXPECT_EQ(grade.currentRow(), 2);
    clica(2, "PRECO");
    EXPECT_EQ(tabela.recordCount(), 2);
    EXPECT_FALSE(codigos().contains(QString()));

    // A title sorts.
    tabela.first();
    digita("DESCRICAO", QStringLiteral("zinco"));
    tabela.post();
    QHeaderView& titulos = *grade.horizontalHeader();
    click(titulos,
          QPoint(titulos.sectionViewportPosition(coluna("DESCRICAO")) + 10, titulos.height() / 2));
    EXPECT_EQ(codigos(), (QStringList{"B2", "A1"}));
}

// What is typed in an open cell editor is read the module's way and
// counts for the key or the click that leaves the line: the column exit
// runs on the line left, with the value, before the table moves.
TEST_F(GradeDeItens, LinhaDeixadaComValorDigitadoSaiDaColunaAntes) {
    using namespace kovrel::testing;
    // Only the price: the authorisation stays.
    clica(0, "PRECO");
    typeText(QStringLiteral("6"));
    pressKey(Qt::Key_Down);
    EXPECT_EQ(grade.currentRow(), 1);
    EXPECT_DOUBLE_EQ(guardado("A1", "PRECO"), 6);
    EXPECT_TRUE(ctx.itensAlterados);
    EXPECT_TRUE(ctx.autorizado());

    // A comma is the decimal separator, and Up leaves the line too.
    clica(1, "QTDADE");
    typeText(QStringLiteral("12,5"));
    pressKey(Qt::Key_Up);
    EXPECT_EQ(grade.currentRow(), 0);
    EXPECT_DOUBLE_EQ(guardado("B2", "QTDADE"), 12.5);

    // The gross price typed, then a click on the other line in the same
    // column, or Tab: the net price follows on the line left.
    const struct {
        const char* gesto;
        std::function<void()> sai;
    } gestos[] = {
        {"clique na outra linha", [&] { clica(1, "PRECOBRUTO"); }},
        {"Tab", [] { pressKey(Qt::Key_Tab); }},
    };
    double bruto = 90;
    for (const auto& g : gestos) {
        clica(0, "PRECOBRUTO");
        typeText(QString::number(bruto));
        g.sai();
        EXPECT_DOUBLE_EQ(guardado("A1", "PRECO"), bruto) << g.gesto;
        bruto += 1;
    }
}

// A delivery date typed as dd/mm/yyyy and left with Tab reaches the line;
// the date alone keeps the authorisation.
TEST_F(GradeDeItens, PrazoDigitadoComTabMantemAAutorizacao) {
    using namespace kovrel::testing;
    clica(0, "PRAZOENTREGA");
    typeText(QStringLiteral("20052027"));
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(editor.CampoSelecionado(), QStringLiteral("QTDADEFATURADA"));
    tabela.first();
    EXPECT_EQ(tabela.fieldByName("PRAZOENTREGA")->asDateTime().date(), QDate(2027, 5, 20));
    EXPECT_TRUE(ctx.itensAlterados);
    EXPECT_TRUE(ctx.autorizado());
}

// ---------------------------------------------------------------------
// Adding lines through the dialogs

// Supplier 501 (PR) delivers A1 in two families and performs stage 77;
// 48 of A1/10 are still to buy; company 1 is in SP.
class InclusaoDeLinhas : public CargaDeItens {
protected:
    InclusaoDeLinhas() {
        db.rows("PESSOA", {"CODPESSOA", "FANTASIA", "ESTADO"}, {{501, "Aços Paraná", "PR"}});
        db.rows("MOEDAS", {"CODMOEDA", "DESCRICAO", "SIMBOLO", "COTACAO"},
                {{1, "Real", "R$", 1}, {2, "Dólar", "US$", 5}});
        db.rows("ICMSESTADOS", {"ORIGEM", "DESTINO", "ALIQUOTA"}, {{"PR", "SP", 12}});
        db.rows("FAMILIAIE", {"CODFAMILIA", "CODIGO", "DESCRICAO"},
                {{10, "F10", "Chapas"}, {20, "F20", "Finas"}});
        db.rows("PROGRAMACAOCOMPRAS", {"CODEMPRESA", "CODPROG", "CODFAMILIA", "CODIE", "QTDADE"},
                {{1, 1, 10, "A1", 48}});
        db.exec("update ETAPAS set LOCAL = 'Externa', CUSTO = 100");
        // The item search lists every family.
        db.rows("CONFIGDICAS", {"CODUSUARIO", "FILTRARFAMILIA"}, {{1, "Sim"}});
        db.rows("FORNECEDORETAPA", {"CODEMPRESA", "CODPESSOA", "CODETAPA"}, {{1, 501, 5}});
        db.exec("update FORNECEDORIE set PRECO = 8");
        kovrel::host::assignHostText(empresa.Estado, QStringLiteral("SP"));
        config.PrecoPeloFornecedor = 1;
        ordem.CodCCProjetos = 11;
        dados.Ordem = &ordem;
        dados.PrazoFinanceiro = QStringLiteral("20/05/2027");
        dados.TextoCCProjeto = QStringLiteral("OB-1");
        ctx.modo = QStringLiteral("I");
        ctx.numero = QStringLiteral("0");
    }
    ~InclusaoDeLinhas() override { kovrel::host::clearHostText(empresa.Estado); }

    // Chooses the row of `lista` with that code and family in the shown
    // dialog, types into its numeric edits and presses OK.
    void escolhe(kovrel::db::Query* lista, const char* codigo, int familia,
                 std::initializer_list<std::pair<const char*, double>> valores = {}) {
        // The dialog shows later: the values are copied.
        const std::vector<std::pair<const char*, double>> copia(valores);
        dialogos.answerModal([=](QDialog& d) {
            EXPECT_TRUE(lista->locate("CODIE;CODFAMILIA",
                                      QVariantList{QString::fromLatin1(codigo), familia}, {}));
            for (const auto& [nome, v] : copia)
                d.findChild<kovrel::ui::TNumEdit*>(QString::fromLatin1(nome))->setValue(v);
            return int(kovrel::ui::mrOk);
        });
    }
    QStringList mensagens() const { return dialogos.messages(); }

    TOrdemDasLinhas dados;
};

TEST_F(InclusaoDeLinhas, ItemDeEstoquePeloDialogo) {
    TfItemOrdemCompra dialogo;
    escolhe(dialogo.qItensCompras, "A1", 10,
            {{"neQtdadeItem", 4}, {"neValorBruto", 5}, {"neDesconto", 10}, {"neIPIItem", 10}});
    ASSERT_TRUE(IncluiItemEstoque(editor, dialogo, dados));
    EXPECT_EQ(tabela.recordCount(), 1);
    EXPECT_EQ(tabela.state(), Table::State::Edit);
    EXPECT_EQ(txt("CODIGO"), QStringLiteral("A1"));
    EXPECT_EQ(tabela.fieldByName("CODFAMILIA")->asInteger(), 10);
    EXPECT_EQ(txt("ORIGEM"), QStringLiteral("ITEM"));
    EXPECT_EQ(txt("ORIGEMPROGCOMPRAS"), QStringLiteral("0"));
    EXPECT_EQ(txt("UNIDADEENTRADA"), QStringLiteral("CX"));
    EXPECT_DOUBLE_EQ(num("QTDADE"), 4);
    EXPECT_DOUBLE_EQ(num("PRECOBRUTO"), 5);
    EXPECT_DOUBLE_EQ(num("DESCONTO"), 10);
    EXPECT_DOUBLE_EQ(num("PRECO"), 2.5);
    EXPECT_DOUBLE_EQ(num("IPI"), 10);
    EXPECT_DOUBLE_EQ(num("VALORANTIGO"), 5); // its gross price
    EXPECT_DOUBLE_EQ(num("QTDADEANTIGA"), 4);
    EXPECT_EQ(tabela.fieldByName("PRAZOENTREGA")->asDateTime(), date("2027-05-20"));
    // No centre in the dialog: the order's.
    EXPECT_EQ(tabela.fieldByName("CODCCPROJETOS")->asInteger(), 11);
    EXPECT_EQ(txt("CODUSADOCCPROJETOS"), QStringLiteral("OB-1"));
    EXPECT_TRUE(ctx.itensAlterados);
    EXPECT_FALSE(ctx.autorizado());
    EXPECT_EQ(ctx.totais, 1);

    // The same item again; then a cancelled dialog.
    escolhe(dialogo.qItensCompras, "A1", 10);
    EXPECT_FALSE(IncluiItemEstoque(editor, dialogo, dados));
    EXPECT_EQ(mensagens(), QStringList{"Este item já foi listado."});
    dialogos.answerModal(int(kovrel::ui::mrCancel));
    EXPECT_FALSE(IncluiItemEstoque(editor, dialogo, dados));
    EXPECT_EQ(tabela.recordCount(), 1);

    // A supplier that delivers nothing: no dialog.
    ordem.CodFornecedor = 9;
    EXPECT_FALSE(IncluiItemEstoque(editor, dialogo, dados));
    EXPECT_EQ(mensagens().last().left(46),
              QStringLiteral("O fornecedor selecionado não possui nenhum ite"));
    EXPECT_EQ(dialogos.pending(), 0);
}

TEST_F(InclusaoDeLinhas, EtapaPeloDialogoMantemAAutorizacao) {
    TfServicoOrdem dialogo;
    dialogos.answerModal([](QDialog& d) {
        d.findChild<kovrel::ui::TNumEdit*>("neQtdadePedidaItem")->setValue(3);
        return int(kovrel::ui::mrOk);
    });
    ASSERT_TRUE(IncluiServico(editor, dialogo, dados));
    EXPECT_EQ(txt("CODIGO"), QStringLiteral("77"));
    EXPECT_EQ(tabela.fieldByName("CODFAMILIA")->asInteger(), 0);
    EXPECT_EQ(txt("ORIGEM"), QStringLiteral("SERV"));
    EXPECT_EQ(txt("DESCRICAO"), QStringLiteral("Pintura"));
    EXPECT_EQ(txt("UNIDADEENTRADA"), QStringLiteral("HR"));
    EXPECT_DOUBLE_EQ(num("QTDADE"), 3);
    EXPECT_DOUBLE_EQ(num("PRECO"), 100);
    EXPECT_DOUBLE_EQ(num("PRECOBRUTO"), 100);
    EXPECT_DOUBLE_EQ(num("DESCONTO"), 0);
    EXPECT_TRUE(tabela.fieldByName("VALORANTIGO")->isNull());
    EXPECT_EQ(tabela.fieldByName("PRAZOENTREGA")->asDateTime(), date("2027-05-20"));
    EXPECT_EQ(txt("CODUSADOCCPROJETOS"), QStringLiteral("OB-1"));
    EXPECT_TRUE(ctx.autorizado());
    EXPECT_FALSE(ctx.itensAlterados); // only a changed total marks it
    EXPECT_EQ(ctx.totais, 1);

    dialogos.answerModal(int(kovrel::ui::mrOk));
    EXPECT_FALSE(IncluiServico(editor, dialogo, dados));
    ordem.CodFornecedor = 502;
    EXPECT_FALSE(IncluiServico(editor, dialogo, dados));
    ASSERT_EQ(mensagens().size(), 2);
    EXPECT_EQ(mensagens()[0], QStringLiteral("Este serviço já foi listado."));
    EXPECT_TRUE(mensagens()[1].startsWith("O fornecedor selecionado não possui nenhuma etapa"));
}

// The item list of the "Código" column fills the line from the last
// purchase and the requirements; on an order in dollars the last price
// (2.50 reais) is converted.
TEST_F(InclusaoDeLinhas, ListaDeItensDaColunaCodigo) {
    TfPesqItensCompras pesquisa;
    editor.DefineCampoSelecionado(QStringLiteral("CODIGO"));
    dados.CodMoeda = 2;
    tabela.append(); // the empty line Down left
    escolhe(pesquisa.qItensEstoque, "A1", 10);
    ASSERT_TRUE(ListagemdosItens(editor, pesquisa, dados));
    EXPECT_EQ(tabela.recordCount(), 1); // the empty line went
    EXPECT_EQ(txt("CODIGO"), QStringLiteral("A1"));
    EXPECT_EQ(txt("DESCRICAO"), QStringLiteral("Chapa"));
    EXPECT_DOUBLE_EQ(num("IPI"), 10);    // of 501's last order
    EXPECT_DOUBLE_EQ(num("PRECO"), 0.5); // 2.50 reais at 5 a dollar
    EXPECT_DOUBLE_EQ(num("QTDADE"), 48);
    EXPECT_TRUE(tabela.fieldByName("PRECOBRUTO")->isNull());
    EXPECT_TRUE(tabela.fieldByName("VALORANTIGO")->isNull());
    EXPECT_EQ(tabela.fieldByName("PRAZOENTREGA")->asDateTime(), date("2027-05-20"));
    EXPECT_EQ(tabela.fieldByName("CODCCPROJETOS")->asInteger(), 11);
    EXPECT_FALSE(ctx.autorizado());

    // On a line that has a code the list adds nothing; on another column
    // it does not open.
    escolhe(pesquisa.qItensEstoque, "A1", 20);
    EXPECT_FALSE(ListagemdosItens(editor, pesquisa, dados));
    editor.DefineCampoSelecionado(QStringLiteral("QTDADE"));
    EXPECT_FALSE(ListagemdosItens(editor, pesquisa, dados));
    EXPECT_EQ(tabela.recordCount(), 1);
    EXPECT_TRUE(mensagens().isEmpty());

    // A supplier that delivers nothing: message 8, no list.
    editor.DefineCampoSelecionado(QStringLiteral("CODIGO"));
    ordem.CodFornecedor = 9;
    EXPECT_FALSE(ListagemdosItens(editor, pesquisa, dados));
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(dialogos.pending(), 0);
}

TEST_F(InclusaoDeLinhas, ObservacaoDoItem) {
    acrescenta({"A1", 1, 1});
    dialogos.answerModal([](QDialog& d) {
        auto* memo = d.findChild<QPlainTextEdit*>("eObs");
        EXPECT_FALSE(memo->isReadOnly());
        memo->setPlainText(QStringLiteral("entregar na portaria"));
        return int(kovrel::ui::mrOk);
    });
    EXPECT_TRUE(ObservacaoItem(editor));
    EXPECT_EQ(txt("OBS"), QStringLiteral("entregar na portaria"));
    EXPECT_TRUE(ctx.modificado);

    // Browsing the order: read-only; cancel keeps the text.
    ctx.alterarHabilitado = true;
    dialogos.answerModal([](QDialog& d) {
        EXPECT_TRUE(d.findChild<QPlainTextEdit*>("eObs")->isReadOnly());
        EXPECT_FALSE(d.findChild<QPushButton*>("btOk")->isEnabled());
        return int(kovrel::ui::mrCancel);
    });
    EXPECT_FALSE(ObservacaoItem(editor));
    EXPECT_EQ(txt("OBS"), QStringLiteral("entregar na portaria"));
}

// The reconciliation of the line's item, with the kind the company
// registers for it.
TEST_F(InclusaoDeLinhas, ConciliacaoDoItemDaLinha) {
    AbreConciliacao(editor);
    EXPECT_EQ(mensagens(), QStringList{"Não existem Itens para acessar a conciliação!"});

    db.exec("update EMPRESAIE set TIPO = 'P' where CODFAMILIA = 20");
    const struct {
        int familia;
        int comprado;
    } casos[] = {{10, 1}, {20, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.familia);
        LimpaTabelaTemp(tabela);
        acrescenta({"A1", 1, 1, 0, 0, "ITEM", "0", c.familia});
        QString formulario;
        dialogos.answerModal([&](QDialog& d) {
            formulario = d.objectName();
            return int(kovrel::ui::mrCancel);
        });
        AbreConciliacao(editor);
        EXPECT_EQ(formulario, QStringLiteral("fConciliacao"));
        EXPECT_EQ(Conciliacao().CodIE(), QStringLiteral("A1"));
        EXPECT_EQ(Conciliacao().CodFamilia(), c.familia);
        EXPECT_EQ(Conciliacao().Comprado(), c.comprado);
    }
    LiberaConciliacao();
}

// ---------------------------------------------------------------------
// The editor with its lines (order 100: stage PINT-01 1 x 20.00 and
// CH-5MM 10 x 10.00, total 120.00, authorised by ADMIN)

class LinhasNoEditor : public EditorFixture {
protected:
    LinhasNoEditor() {
        db.exec("update PESSOA set ESTADO = 'SP'");
        db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO", "UNIDADE"},
                {{10, "PARAF", "Parafuso", "UN"}});
        db.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE"},
                {{1, 10, "CH-5MM"}, {1, 10, "PARAF"}});
        db.rows("FORNECEDORIE",
                {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE", "PRECO", "UNIDADEENTRADA",
                 "COEFENTRADA"},
                {{1, 501, 10, "PARAF", 5, "CX", 1}});
    }
    static int coluna(TfOrdemCompra& t, const char* campo) {
        for (int i = 0; i < t.ui().DBGItens->columnCount(); ++i)
            if (t.ui().DBGItens->column(i).fieldName == QString::fromLatin1(campo))
                return i;
        return -1;
    }
    // The user clicks the cell of the line with that code.
    static void celula(TfOrdemCompra& t, const char* codigo, const char* campo) {
        kovrel::ui::TDBGrid3D& g = *t.ui().DBGItens;
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.cellText(r, coluna(t, "CODIGO")) == QString::fromLatin1(codigo)) {
                kovrel::testing::clickItem(g, g.model()->index(r, coluna(t, campo)));
                return;
            }
        ADD_FAILURE() << codigo;
    }
    // ... and types into it (the cell editor opens on the first key).
    static void digita(const char* texto) { kovrel::testing::typeText(QString::fromUtf8(texto)); }
    static double total(TfOrdemCompra& t) { return t.ui().laTotalCompras->value(); }
    static double aFaturar(TfOrdemCompra& t) { return t.ui().neTotalFaturar->value(); }
};

// Prices change in the grid, a line comes through the item dialog and goes
// again; the totals follow each step, and the authorisation goes only with
// a change that touches what was authorised.
TEST_F(LinhasNoEditor, PrecoInclusaoEExclusaoComTotais) {
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        kovrel::testing::click(*u.sbAlterar);
        ASSERT_FALSE(u.DBGItens->isReadOnly());
        ASSERT_EQ(t.TabelaTemporariaOC->recordCount(), 2);
        EXPECT_DOUBLE_EQ(total(t), 120);

        // Only the gross price: 10 x 11 + 20.
        celula(t, "CH-5MM", "PRECOBRUTO");
        digita("11");
        celula(t, "CH-5MM", "DESCONTO");
        EXPECT_DOUBLE_EQ(total(t), 130);
        EXPECT_DOUBLE_EQ(aFaturar(t), 130);
        EXPECT_EQ(u.eAutorizadoPor->text(), QStringLiteral("ADMIN"));
        EXPECT_TRUE(t.ItensAlterados);
        EXPECT_TRUE(u.sb_salvar->isEnabled());

        // The quantity alone: 12 x 11 + 20, still authorised.
        celula(t, "CH-5MM", "QTDADE");
        digita("12");
        kovrel::testing::pressKey(Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(total(t), 152);
        EXPECT_EQ(u.eAutorizadoPor->text(), QStringLiteral("ADMIN"));

        // Another ICMS rate: no longer authorised.
        celula(t, "CH-5MM", "ICMS");
        digita("18");
        kovrel::testing::pressKey(Qt::Key_Tab);
        EXPECT_EQ(u.eAutorizadoPor->text(), QString());
        EXPECT_EQ(t.OrdemCompra->CodUsuarioAutorizador, 0);
        EXPECT_DOUBLE_EQ(t.TabelaTemporariaOC->fieldByName("PRECO")->asFloat(), 11);

        // A stock item through the dialog: 4 x 5.00 less 2 of discount.
        dialogos.answerModal([](QDialog& d) {
            auto* lista = static_cast<TfItemOrdemCompra&>(d).qItensCompras;
            EXPECT_TRUE(lista->locate("CODIE", QStringLiteral("PARAF")));
            for (const auto& [nome, v] : std::initializer_list<std::pair<const char*, double>>{
                     {"neQtdadeItem", 4.0}, {"neValorBruto", 5.0}, {"neDesconto", 2.0}})
                d.findChild<kovrel::ui::TNumEdit*>(QString::fromLatin1(nome))->setValue(v);
            return int(kovrel::ui::mrOk);
        });
        t.Incluir1->trigger();
        ASSERT_EQ(t.TabelaTemporariaOC->recordCount(), 3);
        EXPECT_DOUBLE_EQ(total(t), 152 + 18);
        EXPECT_DOUBLE_EQ(t.TabelaTemporariaOC->fieldByName("PRECO")->asFloat(), 4.5);
        // Nothing of it invoiced nor received, and the grid says so.
        {
            kovrel::ui::TDBGrid3D& g = *u.DBGItens;
            QStringList vistos;
            for (int r = 0; r < g.rowCount(); ++r)
                if (g.cellText(r, 0) == u"PARAF")
                    for (int c = 0; c < g.columnCount(); ++c)
                        if (g.column(c).fieldName == u"QTDADEFATURADA" ||
                            g.column(c).fieldName == u"QTDADERECEBIDA")
                            vistos << g.cellText(r, c);
            EXPECT_EQ(vistos, (QStringList{"0,00", "0,00"}));
        }

        // And out again, on "Sim"; in mode "A" it is remembered.
        dialogos.answerButton(QStringLiteral("Sim"));
        t.Excluir2->trigger();
        EXPECT_EQ(t.TabelaTemporariaOC->recordCount(), 2);
        EXPECT_DOUBLE_EQ(total(t), 152);
        ASSERT_EQ(t.ItensRetirados.size(), 1);
        EXPECT_EQ(t.ItensRetirados[0].Codigo, QStringLiteral("PARAF"));

        dialogos.answer(kovrel::ui::mrNo); // leave without saving
    });
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join('|').toStdString();
}

// Values typed by hand in the grid, left by the arrows, by Tab and by a
// click on the other line in the same column, reach the database with a
// header total, line prices and a payable that agree.
TEST_F(LinhasNoEditor, DigitadoNaGradeGravaTotalLinhasEPagarQueConcordam) {
    using kovrel::testing::pressKey;
    db.exec("update OC set CODCONDPGTO = 1, CODUSUARIOAUTORIZADOR = null, DATAAUTORIZACAO = "
            "null where CODOC = 100");
    db.exec("delete from CONDESPOC where CODOC = 100");
    config.IgnoraPrazoVencido = 1;
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        kovrel::testing::click(*u.sbAlterar);
        // The stock line's quantity, then Up to the service line.
        celula(t, "CH-5MM", "QTDADE");
        digita("12,5");
        pressKey(Qt::Key_Up);
        // The service's quantity, then Down back to the stock line.
        digita("2");
        pressKey(Qt::Key_Down);
        // The stock line's gross price, then a click on the service line
        // in the same column: the net price follows on the line left.
        pressKey(Qt::Key_Tab);
        digita("90");
        celula(t, "PINT-01", "PRECOBRUTO");
        kovrel::ui::TDBGrid3D& g = *u.DBGItens;
        const auto mostrado = [&](const char* codigo, const char* campo) {
            for (int r = 0; r < g.rowCount(); ++r)
                if (g.cellText(r, coluna(t, "CODIGO")) == QString::fromLatin1(codigo))
                    return g.cellText(r, coluna(t, campo));
            return QString();
        };
        EXPECT_EQ(mostrado("CH-5MM", "QTDADE"), QStringLiteral("12,50"));
        EXPECT_EQ(mostrado("CH-5MM", "PRECO"), QStringLiteral("90,00"));
        // The service's gross price, then Tab.
        digita("25");
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(mostrado("PINT-01", "PRECO"), QStringLiteral("25,00"));
        EXPECT_DOUBLE_EQ(total(t), 12.5 * 90 + 2 * 25);
        kovrel::testing::click(*u.sb_salvar);
        EXPECT_FALSE(u.sb_salvar->isEnabled());
    });
    EXPECT_EQ(db.select("select TOTAL from OC where CODOC = 100"), (QList<QVariantList>{{1175.0}}));
    EXPECT_EQ(db.select("select QTDADE, PRECO from ITENSOC where CODOC = 100"),
              (QList<QVariantList>{{12.5, 90.0}}));
    EXPECT_EQ(db.select("select QTDADE, PRECO from ITENSOCSERVICO where CODOC = 100"),
              (QList<QVariantList>{{2.0, 25.0}}));
    EXPECT_EQ(db.select("select sum(VALOR) from PROGPAGARPROV where CODOC = 100"),
              (QList<QVariantList>{{1175.0}}));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral(
                               "Operação realizada com sucesso! Ordem de compra confirmada.")});
}

// Browsing an order the grid is read-only: the popup offers nothing that
// changes the lines, and its commands change nothing either.
TEST_F(LinhasNoEditor, ConsultaNaoMudaLinhas) {
    Abre([&](TfOrdemCompra& t) {
        ASSERT_TRUE(t.ui().DBGItens->isReadOnly());
        t.pmItensPopup();
        EXPECT_FALSE(t.Incluir1->isEnabled());
        EXPECT_FALSE(t.Excluir2->isEnabled());
        EXPECT_FALSE(t.miBaixaItem->isEnabled());
        t.Excluir2->trigger();
        t.miBaixaItem->trigger();
        EXPECT_EQ(t.TabelaTemporariaOC->recordCount(), 2);
        EXPECT_FALSE(t.ItensAlterados);
    });
    EXPECT_TRUE(Caixas().isEmpty()) << Caixas().join('|').toStdString();
}

} // namespace
