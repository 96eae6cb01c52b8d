// The purchase-order header's pieces that stand without the editor: the
// two totals, the currency conversion of the lines, the authorisation
// rules, the contacts, and the routines they call.
#include "purchasing/editor/header/autorizacaooc.h"
#include "purchasing/editor/header/contatosoc.h"
#include "purchasing/editor/header/moedaoc.h"
#include "purchasing/editor/header/obsrtf.h"
#include "purchasing/editor/header/pesquisapessoaoc.h"
#include "purchasing/editor/header/totaisoc.h"

#include "datamodules/modulos.h"
#include "db/common/errors.h"
#include "db/storedproc.h"
#include "db/table.h"
#include "files/ioerror.h"
#include "host/pesquisapessoa.h"
#include "purchasing/order/tabelatemporariaoc.h"
#include "services/uFENK.h"
#include "support/fixturedb.h"
#include "support/fulldisk.h"
#include "ui/dbgrid.h"
#include "ui/richedit.h"
#include "ui/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using kovrel::db::Table;
using kovrel::testing::date;

namespace {

// One line of the table; a missing value leaves the field empty.
struct Linha {
    // Written to CODIGO and used by locate to find the line again, so the codes in one table are
    // kept distinct.
    const char* codigo;
    // Set by position in brace lists as {codigo, qtdade, faturada, bruto, ipi, desconto, icmsSt};
    // an empty optional, written {}, skips setFieldValue, so the field stays null rather than 0.
    std::optional<double> qtdade, faturada, bruto, ipi, desconto, icmsSt;
};

// Gives each test an open, empty temporary item table tied to a grid, with user 7 logged in
// through the global UsuarioLogado.
class LinhasOC : public ::testing::Test {
protected:
    // UsuarioLogado points at this fixture's own member, so the destructor must reset it before
    // the member is destroyed.
    LinhasOC() {
        usuario.CodUsuario = 7;
        UsuarioLogado = &usuario;
        CriaTabelaTemporaria(itens, grade);
        itens.open();
    }
    ~LinhasOC() override {
        // A throw from a destructor would end the whole run, so any error dropping the table is
        // swallowed, and the global is still cleared after it.
        try {
            ApagaTabelaTemporaria(itens);
        } catch (...) {
        }
        UsuarioLogado = nullptr;
    }
    // Appends and posts one record per Linha in list order, with CODOC 0, family 1 and origin ITEM
    // on every record. Nothing is cleared first, so each call adds to what the table already
    // holds.
    void linhas(std::initializer_list<Linha> ls) {
        for (const Linha& l : ls) {
            itens.append();
            itens.setFieldValue("CODOC", 0);
            itens.setFieldValue("CODFAMILIA", 1);
            itens.setFieldValue("CODIGO", l.codigo);
            itens.setFieldValue("ORIGEM", "ITEM");
            // Writes a field only when the optional has a value, so absent ones stay null.
            const auto valor = [this](const char* campo, std::optional<double> v) {
                if (v)
                    itens.setFieldValue(campo, *v);
            };
            valor("QTDADE", l.qtdade);
            valor("QTDADEFATURADA", l.faturada);
            valor("PRECOBRUTO", l.bruto);
            valor("IPI", l.ipi);
            valor("DESCONTO", l.desconto);
            valor("ICMSST", l.icmsSt);
            // The net price the editor keeps beside the gross one.
            if (l.bruto)
                itens.setFieldValue("PRECO", *l.bruto - (l.desconto && l.qtdade && *l.qtdade != 0
                                                             ? *l.desconto / *l.qtdade
                                                             : 0));
            // With bruto 5, desconto 2 and qtdade 10, PRECO is 5 - 2 / 10 = 4.8. With no quantity,
            // or a zero one, the discount is not spread and PRECO equals the gross price.
            itens.post();
        }
    }

    TUsuario usuario{};
    Table itens;
    kovrel::ui::TDBGrid3D grade;
};

TEST_F(LinhasOC, TotaisPorLinhaComoAConta) {
    // Traced for the first case: 10 x 5 x 1.10 = 55, plus ICMS-ST 2, less discount 1, gives 56. In
    // 'toda faturada' the part to invoice would be 0 - 1 = -1; the expected 0 is the cut at zero
    // tested further down.
    const struct {
        const char* caso;
        Linha linha;
        double total, aFaturar;
    } casos[] = {
        // The invoiced quantity is capped at the quantity: nothing left to
        // invoice but the ICMS-ST, less the discount.
        {"faturada acima", {"A", 10, 12, 5, 10, 1, 2}, 56, 1},
        {"nada faturado", {"A", 10, 0, 5, 10, 1, 2}, 56, 56},
        // Exactly invoiced: the ICMS-ST no longer counts, the discount does.
        {"toda faturada", {"A", 10, 10, 5, 10, 1, 2}, 56, 0},
        {"metade", {"A", 4, 2, 2.5, 0, 0, 0}, 10, 5},
        // A discount above the value: the total shows it negative, the
        // total to invoice 0.
        {"desconto maior", {"A", 1, 0, 5, 0, 20, 0}, -15, 0},
        // A prepared line has no gross price yet and counts 0.
        {"campos vazios", {"A", 3, {}, {}, {}, {}, {}}, 0, 0},
    };
    // LimpaTabelaTemp empties the table each round, so every case is totalled over its own single
    // line.
    for (const auto& c : casos) {
        LimpaTabelaTemp(itens);
        linhas({c.linha});
        EXPECT_NEAR(TotalOC(itens), c.total, 1e-9) << c.caso;
        EXPECT_NEAR(TotalAFaturarOC(itens), c.aFaturar, 1e-9) << c.caso;
    }
}

// On an empty table both totals are exactly 0, and having no current record raises nothing.
TEST_F(LinhasOC, TotaisSomamTodasAsLinhasEVoltamALinhaAtual) {
    EXPECT_EQ(TotalOC(itens), 0);
    EXPECT_EQ(TotalAFaturarOC(itens), 0);
    linhas({{"A", 10, 12, 5, 10, 1, 2}, {"B", 2, 1, 100, 5, 10, 0}, {"C", 1, 0, 3, 0, 0, 0}});
    // Leaves the cursor on the second line, B, so the last check shows that totalling walks every
    // record and then returns to the one that was current.
    itens.first();
    itens.next();
    // 56 + (2 x 100 x 1.05 - 10) + 3; to invoice 1 + (105 - 10) + 3.
    EXPECT_NEAR(TotalOC(itens), 259, 1e-9);
    EXPECT_NEAR(TotalAFaturarOC(itens), 99, 1e-9);
    EXPECT_EQ(itens.fieldByName("CODIGO")->asString(), "B");
}

// The totals read a line's fields again only once it changed: each change
// of the lines, posted or still being typed, shows in the next totals, to
// the cent.
TEST_F(LinhasOC, TotaisSeguemCadaMudancaDasLinhas) {
    // The same three lines as the previous test; their totals, 259 and 99, are the first step's
    // figures.
    linhas({{"A", 10, 12, 5, 10, 1, 2}, {"B", 2, 1, 100, 5, 10, 0}, {"C", 1, 0, 3, 0, 0, 0}});
    // Each change sets what the editor sets: a new quantity or gross price
    // comes with the net price kept beside it.
    const auto muda = [this](const char* codigo,
                             std::initializer_list<std::pair<const char*, double>> campos,
                             bool posta) {
        // ASSERT in this void lambda returns from the lambda only. A code not found skips the
        // change and that step's figures fail, but the remaining steps still run.
        ASSERT_TRUE(itens.locate("CODIGO", QString::fromLatin1(codigo)));
        itens.edit();
        for (const auto& [campo, valor] : campos)
            itens.setFieldValue(QString::fromLatin1(campo), valor);
        // Without post the record stays in edit, which is how 'preço ainda digitado' checks that
        // the totals read values not yet posted.
        if (posta)
            itens.post();
    };
    const struct {
        const char* caso;
        std::function<void()> passo;
        double total, aFaturar;
    } passos[] = {
        // 56 + (2 x 100 x 1.05 - 10) + 3; to invoice 1 + (105 - 10) + 3.
        {"as linhas", [] {}, 259, 99},
        {"de novo, nada mudou", [] {}, 259, 99},
        // B: 5 x 100 x 1.05 - 10 = 515; to invoice 4 x 105 - 10 = 410.
        {"quantidade gravada",
         [&] {
             // PRECO 98 is 100 - 10 / 5, the net price kept in step with the new quantity. The
             // totals become 56 + 515 + 3 = 574 and 1 + 410 + 3 = 414.
             muda("B", {{"QTDADE", 5}, {"PRECO", 98}}, true);
         },
         574, 414},
        {"preço ainda digitado",
         [&] {
             // C goes from 3 to 4.01 in both totals: 574 - 3 + 4.01 = 575.01 and 414 - 3 + 4.01 =
             // 415.01, with the record left in edit.
             muda("C", {{"PRECOBRUTO", 4.01}, {"PRECO", 4.01}}, false);
         },
         575.01, 415.01},
        {"linha excluída",
         [&] {
             ASSERT_TRUE(itens.locate("CODIGO", QStringLiteral("A")));
             // Drops A's 56 and its 1 to invoice, giving 519.01 and 414.01.
             itens.deleteRecord();
         },
         519.01, 414.01},
        {"linha acrescentada",
         [&] {
             // D adds 2 x 0.5 = 1 to both totals, since none of it is invoiced.
             linhas({{"D", 2, 0, 0.5, 0, 0, 0}});
         },
         520.01, 415.01},
    };
    // The steps run in order on the same table, and each expected figure builds on the state the
    // earlier steps left, so they can't be reordered. The first two identical steps check that a
    // repeated call with nothing changed gives the same totals.
    for (const auto& p : passos) {
        p.passo();
        EXPECT_NEAR(TotalOC(itens), p.total, 1e-9) << p.caso;
        EXPECT_NEAR(TotalAFaturarOC(itens), p.aFaturar, 1e-9) << p.caso;
    }
}

// A line whose to-invoice part is negative lowers the others' sum; only
// the order's sum is cut at 0.
TEST_F(LinhasOC, SoASomaDoTotalAFaturarParaEmZero) {
    // A leaves 10 to invoice and B, invoiced in full, gives 0 - 4 = -4, so the order's sum is 6.
    linhas({{"A", 1, 0, 10, 0, 0, 0}, {"B", 1, 1, 5, 0, 4, 0}});
    EXPECT_NEAR(TotalAFaturarOC(itens), 6, 1e-9);
    LimpaTabelaTemp(itens);
    // Now the sum is 3 - 4 = -1, which the order's total turns into exactly 0.
    linhas({{"A", 1, 0, 3, 0, 0, 0}, {"B", 1, 1, 5, 0, 4, 0}});
    EXPECT_EQ(TotalAFaturarOC(itens), 0);
}

// Adds a fixture database, with the data modules created over its connection, and currencies 1 to
// 3. db and config are constructed after the LinhasOC base, so the temporary table already exists
// when the modules are created. The destructor body releases the modules before db is destroyed.
class BancoOC : public LinhasOC {
protected:
    BancoOC() {
        CriaModulosDados(&db.connection());
        config.IgnoraPrazoVencido = 0;
        // Currency 3 is registered with rate 0.0 and gets no COTACOES row, so the quotation and
        // conversion tests use it for a refusal.
        db.rows("MOEDAS", {"CODMOEDA", "DESCRICAO", "SIMBOLO", "COTACAO"},
                {{1, "Real", "R$", 1.0}, {2, "Dólar", "US$", 5.0}, {3, "Iene", "¥", 0.0}});
        // The dollar has two quotes. The later one, 5.0, matches its MOEDAS rate and is the rate
        // the conversion tests divide by.
        db.rows("COTACOES", {"CODMOEDA", "DATA", "COTACAO"},
                {{1, date("2013-01-02"), 1.0},
                 {2, date("2013-01-02"), 4.0},
                 {2, date("2013-11-29"), 5.0}});
    }
    ~BancoOC() override { LiberaModulosDados(); }

    // EXPECT rather than ASSERT: a code not found records a failure, and the value is then read
    // from whatever record is current.
    QVariant campo(const char* codigo, const char* nome) {
        EXPECT_TRUE(itens.locate("CODIGO", QString::fromLatin1(codigo)));
        return itens.fieldByName(QString::fromLatin1(nome))->value();
    }

    kovrel::testing::FixtureDb db;
    TConfigSistema config{};
};

// True only for a currency that has a quotation: 3 is in MOEDAS but has none, and 9 is unknown.
TEST_F(BancoOC, UltimaCotacaoMoedaExigeUmaCotacao) {
    EXPECT_TRUE(UltimaCotacaoMoeda(1));
    EXPECT_TRUE(UltimaCotacaoMoeda(2));
    EXPECT_FALSE(UltimaCotacaoMoeda(3)); // registered, never quoted
    EXPECT_FALSE(UltimaCotacaoMoeda(9));
}

TEST_F(BancoOC, ConverteTodosOsValoresDeDinheiroDaLinha) {
    linhas({{"A", 4, 0, 10, 10, 2, 3}, {"B", 2, 0, {}, {}, {}, {}}});
    itens.first();
    itens.edit();
    itens.setFieldValue("PRECO", 9.5);
    itens.setFieldValue("BCICMSST", 44.0);
    itens.setFieldValue("VALORANTIGO", 9.5);
    itens.post();
    // Converting while the cursor is on the last record checks that lines before the cursor, such
    // as A, are converted too.
    itens.last();

    ConverteMoedaItens(itens, 1, 2, 2); // real to dollar at 5

    // Every money field is divided by the dollar's rate of 5: 9.5 gives 1.9, 10 gives 2, 2 gives
    // 0.4, 3 gives 0.6 and 44 gives 8.8.
    EXPECT_DOUBLE_EQ(campo("A", "PRECO").toDouble(), 1.9);
    EXPECT_DOUBLE_EQ(campo("A", "PRECOBRUTO").toDouble(), 2);
    EXPECT_DOUBLE_EQ(campo("A", "DESCONTO").toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(campo("A", "ICMSST").toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(campo("A", "BCICMSST").toDouble(), 8.8);
    // Quantities, rates and the stored price of the change log stay.
    EXPECT_DOUBLE_EQ(campo("A", "QTDADE").toDouble(), 4);
    EXPECT_DOUBLE_EQ(campo("A", "IPI").toDouble(), 10);
    EXPECT_DOUBLE_EQ(campo("A", "VALORANTIGO").toDouble(), 9.5);
    // Empty values stay empty rather than becoming 0.
    EXPECT_TRUE(campo("B", "PRECOBRUTO").isNull());
    EXPECT_TRUE(campo("B", "DESCONTO").isNull());
}

// 12.3457 / 5 = 2.46914, rounded to the number of decimals given: 2 gives 2.47, 4 gives 2.4691 and
// 1 gives 2.5, while 0 is expected to round as 2 does.
TEST_F(BancoOC, ConversaoArredondaPelasCasasDoPreco) {
    const struct {
        int casas;
        double preco;
    } casos[] = {{2, 2.47}, {0, 2.47}, {4, 2.4691}, {1, 2.5}};
    for (const auto& c : casos) {
        LimpaTabelaTemp(itens);
        linhas({{"A", 1, 0, 12.3457, {}, {}, {}}});
        ConverteMoedaItens(itens, 1, 2, c.casas);
        EXPECT_DOUBLE_EQ(campo("A", "PRECOBRUTO").toDouble(), c.preco) << c.casas;
    }
}

// A conversion the routine refuses changes no line, not even those
// before the one refused.
TEST_F(BancoOC, ConversaoRecusadaNaoMexeEmNenhumaLinha) {
    // Currency 3, which has no quotation, makes the routine throw DatabaseError, and both prices
    // read back unchanged afterwards.
    linhas({{"A", 1, 0, 10, {}, {}, {}}, {"B", 1, 0, 20, {}, {}, {}}});
    EXPECT_THROW(ConverteMoedaItens(itens, 1, 3, 2), kovrel::db::DatabaseError);
    EXPECT_DOUBLE_EQ(campo("A", "PRECOBRUTO").toDouble(), 10);
    EXPECT_DOUBLE_EQ(campo("B", "PRECOBRUTO").toDouble(), 20);
}

// Only a row for item 210 (miAutorizarOC under miFinanceiro) with PERMISSAO 2 in the company asked
// about grants the right. Item 211 has the same name under miCompras and does not count.
TEST_F(BancoOC, PodeAutorizarSoComPermissaoDoisNoItemDoFinanceiro) {
    db.rows("ITEMMENU", {"CODIGO", "NOMEITEMMENU", "NOMEMENU"},
            {{210, "miAutorizarOC", "miFinanceiro"}, {211, "miAutorizarOC", "miCompras"}});
    db.rows("CONFIGURACAOMENU", {"CODEMPRESA", "CODUSUARIO", "CODITEMMENU", "PERMISSAO"},
            {{1, 1, 210, 2}, {1, 2, 210, 1}, {2, 3, 210, 2}, {1, 4, 211, 2}});
    const struct {
        int usuario, empresa;
        bool pode;
    } casos[] = {
        {1, 1, true},  {2, 1, false}, // consultation only
        {3, 1, false},                // allowed in another company
        {3, 2, true},  {4, 1, false}, // the same item name under another menu
        {5, 1, false},                // no row
    };
    for (const auto& c : casos)
        EXPECT_EQ(PodeAutorizarOC(c.usuario, c.empresa), c.pode) << c.usuario << "/" << c.empresa;
}

// Over the combinations tried: the carrier flag or the notes flag at 1 keeps the authorisation on
// its own change. RetiraAutorizacaoCondEsp at 1 makes the three payment changes remove it. The
// five other changes remove it whatever the flags.
TEST(AutorizacaoOC, MudancasQueRetiramPelaConfiguracao) {
    using M = MudancaCabecalhoOC;
    const struct {
        M mudanca;
        int mantemTransp, mantemObs, retiraCondEsp;
        bool retira;
    } casos[] = {
        {M::Transportadora, 0, 0, 0, true},
        {M::Transportadora, 1, 0, 0, false},
        {M::Observacao, 0, 0, 0, true},
        {M::Observacao, 0, 1, 0, false},
        {M::CondicaoPagamento, 0, 0, 0, false},
        {M::CondicaoPagamento, 0, 0, 1, true},
        {M::NaoGerarFinanceiro, 0, 0, 0, false},
        {M::NaoGerarFinanceiro, 0, 0, 1, true},
        {M::ParcelasEspeciais, 0, 0, 0, false},
        {M::ParcelasEspeciais, 0, 0, 1, true},
        // The flags touch nothing else.
        {M::Fornecedor, 1, 1, 0, true},
        {M::Solicitante, 1, 1, 0, true},
        {M::Comprador, 1, 1, 0, true},
        {M::DataPedido, 1, 1, 0, true},
        {M::CentroCustos, 1, 1, 0, true},
    };
    for (const auto& c : casos) {
        // A fresh, zeroed config for each case, so no flag carries over from the previous one.
        TConfigSistema config{};
        config.MantemAutorizacaoTransp = c.mantemTransp;
        config.MantemAutorizacaoObs = c.mantemObs;
        config.RetiraAutorizacaoCondEsp = c.retiraCondEsp;
        EXPECT_EQ(RetiraAutorizacaoPor(c.mudanca, config), c.retira) << int(c.mudanca);
    }
}

TEST(AutorizacaoOC, PrazoVencidoSoAntesDeHojeEQuandoNaoIgnorado) {
    // Passing a fixed today makes the cases independent of the clock. Only a date strictly before
    // it counts as overdue, and IgnoraPrazoVencido 1 clears even a date 30 days back.
    const QDate hoje(2026, 12, 13);
    const struct {
        QDate data;
        int ignora;
        bool vencido;
    } casos[] = {{hoje.addDays(-1), 0, true},
                 {hoje, 0, false},
                 {hoje.addDays(1), 0, false},
                 {hoje.addDays(-30), 1, false}};
    for (const auto& c : casos) {
        TConfigSistema config{};
        config.IgnoraPrazoVencido = c.ignora;
        EXPECT_EQ(PrazoVencido(c.data, hoje, config), c.vencido) << c.data.toString().toStdString();
    }
}

// ContatosPessoa's flag drops contacts whose STATUS is 'I'. Each text is the name, four spaces and
// the phone, and an unknown person gives an empty list.
TEST_F(BancoOC, ContatosComTelefoneESoAtivosNumaOrdemNova) {
    db.rows("CONTATO", {"CODCONTATO", "CODPESSOA", "NOME", "FONE", "STATUS"},
            {{1, 501, "Renata", "4433-2100", "A"},
             {2, 501, "Paulo", "4433-2101", "I"},
             {3, 502, "Sérgio", "3951-0088", "A"}});
    const auto textos = [](const QList<ContatoOC>& cs) {
        QStringList out;
        for (const auto& c : cs)
            out << QString::number(c.Codigo) + ":" + c.Texto;
        return out;
    };
    EXPECT_EQ(textos(ContatosPessoa(501, false)),
              QStringList({"1:Renata    4433-2100", "2:Paulo    4433-2101"}));
    EXPECT_EQ(textos(ContatosPessoa(501, true)), QStringList({"1:Renata    4433-2100"}));
    EXPECT_TRUE(ContatosPessoa(999, false).isEmpty());
}

// The person search of the main program, played by a test double that
// chooses by trade name.
class PesquisaDupla {
public:
    // Registers a search in the main program's singleton. It records each request, reopens the
    // given query over every person ordered by code, moves to the trade name when one is given and
    // returns the scripted answer. The callback captures this, so the double must outlive every
    // search made.
    explicit PesquisaDupla(kovrel::host::RespostaPesquisaPessoa resposta, QString escolhe = {})
        : resposta_(resposta), escolhe_(std::move(escolhe)) {
        kovrel::host::PesquisaPessoa::instance().registra(
            [this](const kovrel::host::PedidoPesquisaPessoa& p, kovrel::db::Query& lista) {
                pedidos.append(p);
                lista.close();
                lista.setSql("select CODPESSOA, FANTASIA from PESSOA order by CODPESSOA");
                lista.open();
                if (!escolhe_.isEmpty())
                    lista.locate("FANTASIA", escolhe_);
                return resposta_;
            });
    }
    // Registering an empty function leaves no search behind, and the test's last check relies on
    // that.
    ~PesquisaDupla() { kovrel::host::PesquisaPessoa::instance().registra({}); }
    QList<kovrel::host::PedidoPesquisaPessoa> pedidos;

private:
    kovrel::host::RespostaPesquisaPessoa resposta_;
    QString escolhe_;
};

// As the blocks use it, the answer is given as {cancelled, none}: {false, false} picks the located
// person, {false, true} ticks 'none' and {true, false} cancels.
TEST_F(BancoOC, PesquisasDeFornecedorEDeTransportadora) {
    using kovrel::host::TipoPessoa;
    db.rows("PESSOA", {"CODPESSOA", "FANTASIA"},
            {{501, "Aços Paulista"}, {601, "Transportes Rodonorte"}});
    {
        // Each block scopes its double, so its destructor unregisters before the next one
        // registers.
        PesquisaDupla pesquisa({false, false}, "Aços Paulista");
        const auto escolha = PesquisaFornecedorOC(1);
        EXPECT_FALSE(escolha.Cancelada);
        EXPECT_EQ(escolha.CodPessoa, 501);
        EXPECT_EQ(escolha.Fantasia, "Aços Paulista");
        // at(0) throws if the search was never called, which fails the test instead of reading
        // nothing.
        const auto& p = pesquisa.pedidos.at(0);
        EXPECT_EQ(p.empresa, 1);
        EXPECT_EQ(p.titulo, "Pesquisa de Fornecedores");
        EXPECT_EQ(p.rotuloLista, "Fornecedores");
        EXPECT_EQ(p.tipoEscolhido, TipoPessoa::Fornecedores);
        // The four flags enable the search types: a supplier search enables only the second and a
        // carrier search only the third.
        EXPECT_EQ(p.tiposHabilitados, (std::array<bool, 4>{false, true, false, false}));
        EXPECT_FALSE(p.nenhumHabilitado);
    }
    {
        PesquisaDupla pesquisa({false, true}, "Transportes Rodonorte");
        const auto escolha = PesquisaTransportadoraOC(1);
        EXPECT_TRUE(escolha.Nenhum);
        EXPECT_EQ(escolha.CodPessoa, 0); // "none" ticked: nobody
        const auto& p = pesquisa.pedidos.at(0);
        EXPECT_EQ(p.caption, " FENKWin - Pesquisa de Transportadora");
        EXPECT_EQ(p.tiposHabilitados, (std::array<bool, 4>{false, false, true, false}));
        EXPECT_TRUE(p.nenhumHabilitado);
    }
    {
        PesquisaDupla pesquisa({true, false}, "Aços Paulista");
        EXPECT_TRUE(PesquisaFornecedorOC(1).Cancelada);
    }
    // All the doubles are gone by now, so the call finds no registered search and throws.
    EXPECT_THROW(PesquisaFornecedorOC(1), kovrel::EInvalidOperation); // no main program's search
}

class RotinasCabecalhoOC : public ::testing::Test {
protected:
    // Sets each named input, runs the procedure and returns one named output, over this fixture's
    // own database and without the data modules.
    QVariant chama(const char* rotina, const QList<std::pair<const char*, QVariant>>& entradas,
                   const char* saida) {
        kovrel::db::StoredProc sp(&db.connection(), rotina);
        for (const auto& [nome, valor] : entradas)
            sp.paramByName(nome).setValue(valor);
        sp.execProc();
        return sp.paramByName(saida).value();
    }
    kovrel::testing::FixtureDb db;
};

// An ITEM line matches FORNECEDORIE by company, supplier, family and code. A SERV line matches
// FORNECEDORETAPA with the code taken as the stage, so '7' finds stage 7 and 'X' finds nothing.
// The answer is the text TRUE or FALSE.
TEST_F(RotinasCabecalhoOC, VerificaFornecedorDoItemOuDaEtapa) {
    db.rows("FORNECEDORIE", {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE"},
            {{1, 501, 3, "CH-10"}});
    db.rows("FORNECEDORETAPA", {"CODEMPRESA", "CODPESSOA", "CODETAPA"}, {{1, 502, 7}});
    const struct {
        int empresa;
        const char* codigo;
        int familia, fornecedor;
        const char* origem;
        const char* resposta;
    } casos[] = {
        {1, "CH-10", 3, 501, "ITEM", "TRUE"},  {1, "CH-10", 4, 501, "ITEM", "FALSE"},
        {1, "CH-10", 3, 502, "ITEM", "FALSE"}, {2, "CH-10", 3, 501, "ITEM", "FALSE"},
        {1, "7", 0, 502, "SERV", "TRUE"},      {1, "7", 0, 501, "SERV", "FALSE"},
        {1, "X", 0, 502, "SERV", "FALSE"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(chama("C_VERIFICAFORNECEDOR",
                        {{"XCODEMPRESA", c.empresa},
                         {"XCODIGO", c.codigo},
                         {"XCODFAMILIA", c.familia},
                         {"XCODFORNECEDOR", c.fornecedor},
                         {"XORIGEM", c.origem}},
                        "XEHFORNECEDOR")
                      .toString(),
                  c.resposta)
            << c.codigo << " " << c.familia << " " << c.fornecedor;
}

TEST_F(RotinasCabecalhoOC, PadroesDoFornecedorNaEmpresa) {
    db.rows("CCCONTAS", {"CODEMPRESA", "CODCCCONTAS", "DESCRICAO", "CODUSADO", "NIVEL"},
            {{1, 311, "Aço e Ligas", "3.01.001", 3}});
    db.rows("CCPROJETOS", {"CODEMPRESA", "CODCCPROJETOS", "DESCRICAO", "CODUSADO"},
            {{1, 10, "Estampagem", "P.010"}});
    db.rows("FORNECEDOR",
            {"CODEMPRESA", "CODPESSOA", "CODCCCONTAS", "CODCCPROJETOS", "CODCONDPGTO",
             "CODTRANSPORTADORA"},
            {{1, 501, 311, 10, 2, 601}, {1, 502, {}, {}, {}, {}}});
    // Reads all six outputs of CAD_ACHAFORNECEDORCODIGO and joins them with '|', so one comparison
    // also checks their order.
    const auto padroes = [this](int empresa, int pessoa) {
        kovrel::db::StoredProc sp(&db.connection(), "CAD_ACHAFORNECEDORCODIGO");
        sp.paramByName("XCODEMPRESA").setAsInteger(empresa);
        sp.paramByName("XCODPESSOA").setAsInteger(pessoa);
        sp.execProc();
        QStringList out;
        for (const char* p : {"XCODCCCONTAS", "XCODUSADOCCCONTAS", "XCODCCPROJETOS",
                              "XCODUSADOCCPROJETOS", "XCODCONDPGTO", "XCODTRANSPORTADORA"})
            out << sp.paramByName(p).asString();
        return out.join('|');
    };
    EXPECT_EQ(padroes(1, 501), "311|3.01.001|10|P.010|2|601");
    // Null defaults, another company and an unknown person all give 0 for the codes and empty text
    // for the used codes.
    EXPECT_EQ(padroes(1, 502), "0||0||0|0"); // a supplier without defaults
    EXPECT_EQ(padroes(2, 501), "0||0||0|0"); // not a supplier of that company
    EXPECT_EQ(padroes(1, 999), "0||0||0|0");
}

// answerFile queues a path for the next file dialog and cancelFile queues a cancel, so each export
// or import takes the answer queued just before it.
TEST(ObsRTF, GravaELeDeVoltaUmArquivoRTF) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("obs.rtf");
    kovrel::ui::ScriptedDialogs dialogos;
    kovrel::ui::RichTextEditor origem;
    origem.loadRtf("{\\rtf1\\ansi {\\b Entregar} na portaria 2\\par}");
    dialogos.answerFile(arquivo);
    ExportaObsRTF(origem);
    QFile gravado(arquivo);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gravado.readAll().startsWith("{\\rtf1"));

    kovrel::ui::RichTextEditor destino;
    destino.loadRtf("{\\rtf1 antigo\\par}");
    dialogos.cancelFile();
    ImportaObsRTF(destino);
    EXPECT_EQ(destino.plainText().trimmed(), "antigo"); // cancelled: unchanged
    dialogos.answerFile(arquivo);
    ImportaObsRTF(destino);
    EXPECT_EQ(destino.plainText().trimmed(), "Entregar na portaria 2");
    EXPECT_EQ(dialogos.shown().at(0).file.kind, kovrel::ui::FileRequest::Save);

    // A path with no file behind it makes the import throw EInOutError.
    dialogos.answerFile(pasta.filePath("nao-existe.rtf"));
    EXPECT_THROW(ImportaObsRTF(destino), kovrel::EInOutError);
}

// The notes saved again on a full disk: the file there stays byte for
// byte, no temporary file is left and the error says why.
TEST(ObsRTF, DiscoCheioGuardaOArquivoAnterior) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("obs.rtf");
    kovrel::ui::ScriptedDialogs dialogos;
    kovrel::ui::RichTextEditor obs;
    obs.loadRtf("{\\rtf1\\ansi {\\b Entregar} na portaria 2\\par}");
    dialogos.answerFile(arquivo);
    ExportaObsRTF(obs);
    const QByteArray antes = kovrel::testing::fileBytes(arquivo);
    // The stored file must be larger than the 64 passed to FullDisk below, so writing the same
    // content again can't fit.
    ASSERT_GT(antes.size(), 64);
    QString erro;
    dialogos.answerFile(arquivo);
    {
        // Scoped so that cheio is gone before the checks read the file and list the folder.
        kovrel::testing::FullDisk cheio(64);
        // Only EInOutError is caught. Any other exception fails the test, and no exception at all
        // leaves erro empty, so the message check fails.
        try {
            ExportaObsRTF(obs);
        } catch (const kovrel::EInOutError& e) {
            erro = e.message();
        }
    }
    EXPECT_EQ(erro, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                        .arg(arquivo, kovrel::files::ioErrorText(EFBIG)));
    EXPECT_EQ(kovrel::testing::fileBytes(arquivo), antes);
    // Only obs.rtf is in the folder: the refused write leaves no temporary file behind.
    EXPECT_EQ(kovrel::testing::folderEntries(pasta.path()), QStringList{"obs.rtf"});
}

} // namespace
