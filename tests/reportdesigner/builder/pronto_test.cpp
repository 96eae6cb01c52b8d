// The fixed-style report of a caller's grid and query, through the query
// assistant's entry as the print menus call it: the generated pages, and
// the template's state while the preview is open.
#include "builder/montagemfixture.h"

#include "db/query.h"
#include "host/hosttext.h"
#include "query/wizard/assistenteconsulta.h"
#include "services/uFENK.h"
#include "ui/application.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using kovrel::report::Document;
using kovrel::report::ImageItem;
using kovrel::report::Orientation;
using kovrel::ui::GridColumn;

// What the template holds while its preview is open.
struct Estado {
    // The defaults stand until le() replaces the whole struct while a preview is open.
    Orientation orientacao = Orientation::Portrait;
    bool grupo = false;
    QString expressaoGrupo;
    bool soma = false;
    bool espacoSoma = false;
    bool sumario = true;
    QList<QRectF> dados;   // TextosDados, by column
    QList<QRectF> titulos; // LabelsTituloColuna, by column
    // 1-based positions p whose LabelsSubTotal entry is not null.
    QList<int> somas;      // positions with a sum label
    kovrel::report::FontSpec fonteGrupo;
    QString textoGrupo;
};

// A caller's grid of five invoice columns over company 1's NOTAFISCAL rows, with the company name
// and user name pointed at host texts and FiltroAtivo off.
class Pronto : public MontagemFixture {
protected:
    Pronto() {
        origem.setSql(QStringLiteral("select NUMNOTA, CODCLIENTE, DATA, VALOR, OBSERVACAO "
                                     "from NOTAFISCAL where CODEMPRESA = :xCodEmpresa "
                                     "order by CODCLIENTE, NUMNOTA"));
        origem.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
        origem.open();
        grade = std::make_unique<kovrel::ui::TDBGrid3D>();
        grade->setDataset(&origem);
        // The widths here are grid widths; a report column takes the larger of this and its
        // title's width.
        grade->setColumns(
            {GridColumn(QStringLiteral("NUMNOTA"), QStringLiteral("Nota"), 50),
             GridColumn(QStringLiteral("CODCLIENTE"), QStringLiteral("Cliente"), 60),
             GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80),
             GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90),
             GridColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 150)});
        FiltroAtivo = false;
        // The globals point at the HostText members, which die with the fixture, so the destructor
        // nulls them first.
        empresa.RazaoSocial = razao.get();
        usuario.UserName = nome.get();
    }
    ~Pronto() override {
        empresa.RazaoSocial = nullptr;
        usuario.UserName = nullptr;
        FiltroAtivo = false;
    }

    // Company 3's two invoices, whose sum has a fraction.
    void notasComFracao() {
        // 1000.25 + 234.25 = 1234.50, which prints as "R$ 1.234,50" in money format and "1234,5"
        // in plain format.
        db.rows("NOTAFISCAL", {"CODEMPRESA", "NUMNOTA", "CODCLIENTE", "DATA", "VALOR"},
                {{3, 30, 1, kovrel::testing::date("2024-03-01"), 1000.25},
                 {3, 31, 1, kovrel::testing::date("2024-03-02"), 234.25}});
    }

    // The "Imprimir" menu of a caller's form.
    Document imprime(const QStringList& config, const QStringList& colunas = {},
                     const QString& agrupamento = {},
                     const QStringList& parametros = {QStringLiteral("xCodEmpresa"),
                                                      QStringLiteral("1")}) {
        // The template forms exist only while the preview is open, so le() runs from whileOpen;
        // after AssistenteConsulta returns, foQR is gone.
        PreviewCatcher visualizacao;
        visualizacao.whileOpen = [this] { estado = le(); };
        // config gives the title, the header text, the orientation and then the columns to sum;
        // colunas flags money format per grid column; agrupamento names the group column.
        AssistenteConsulta(grade.get(), &origem, config, parametros, colunas, agrupamento);
        // previews stays 0 when the report does not run, for example when a parameter has no
        // value.
        previews = visualizacao.previews();
        return visualizacao.document();
    }

    // TextosDados, LabelsTituloColuna and LabelsSubTotal are indexed from 1 up to Ultima(), one
    // entry per report column.
    static Estado le() {
        Estado e;
        TfoQR& q = *foQR;
        e.orientacao = q.QuickRep1.page().orientation;
        e.grupo = q.qrbandGrupo1->enabled();
        e.expressaoGrupo = q.qrbandGrupo1->expression();
        e.soma = q.qrbandSubTot1->enabled();
        e.espacoSoma = q.qrchildGrupo1->enabled();
        e.sumario = q.qrbandSumario->enabled();
        for (int p = 1; p <= TextosDados.Ultima(); ++p) {
            e.dados << TextosDados[p]->geometry();
            e.titulos << LabelsTituloColuna[p]->geometry();
        }
        // Only non-null entries count, so somas lists the columns that got a sum label.
        for (int p = 1; p <= LabelsSubTotal.Ultima(); ++p)
            if (LabelsSubTotal[p])
                e.somas << p;
        e.fonteGrupo = q.qrdbGrupo1->font();
        e.textoGrupo = q.qrlTextoGrupo1->text();
        return e;
    }

    // Title, header text and orientation; "0" is portrait.
    const QStringList notas{"Notas fiscais", "Janeiro e fevereiro", "0"};
    kovrel::db::Query origem{&db.connection()};
    kovrel::host::HostText razao{QStringLiteral("Metalúrgica Teste Ltda.")};
    kovrel::host::HostText nome{QStringLiteral("MARIA")};
    Estado estado;
    int previews = 0;
};

// The money flag sits on the fourth grid column, VALOR, and grouping is by CODCLIENTE. There are
// four clients with one invoice each, so four groups each print their own total.
TEST_F(Pronto, GradeAgrupadaPorClienteComSomaDoValor) {
    const Document doc =
        imprime(notas + QStringList{"VALOR"}, {"0", "0", "0", "1", "0"}, "CODCLIENTE");
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(dialogos.shown().isEmpty());
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(estado.orientacao, Orientation::Portrait);

    EXPECT_EQ(textos(doc, "qrlRazaoSocial"), QStringList{"Metalúrgica Teste Ltda."});
    EXPECT_EQ(textos(doc, "qrlTitulo"), QStringList{"Notas fiscais"});
    EXPECT_EQ(textos(doc, "qrlTextoCab"), QStringList{"Janeiro e fevereiro"});
    EXPECT_EQ(textos(doc, "LabelsTituloColuna"),
              (QStringList{"Nota", "Cliente", "Data", "Valor", "Observação"}));
    // Rows follow the statement's order by CODCLIENTE, NUMNOTA, so invoice numbers come in client
    // order 1, 2, 3, 9.
    EXPECT_EQ(textos(doc, "TextosDados1"), (QStringList{"10", "11", "13", "12"}));
    EXPECT_EQ(textos(doc, "TextosDados4"), (QStringList{"150,00", "80,00", "40,00", "1.000,00"}));
    EXPECT_EQ(textos(doc, "TextosDados5"), (QStringList{"Entrega parcial", "", "D'Ávila", "ABC"}));
    EXPECT_EQ(textos(doc, "qrdbGrupo1"), (QStringList{"1", "2", "3", "9"}));
    // Each group's own sum, in the currency format.
    EXPECT_EQ(textos(doc, "LabelsSubTotal4"),
              (QStringList{"R$ 150,00", "R$ 80,00", "R$ 40,00", "R$ 1.000,00"}));
    EXPECT_EQ(textos(doc, "qrlTextoSubTot1"), QStringList(4, QStringLiteral("Total: ")));
    EXPECT_EQ(textos(doc, "qrlTextoSumario"), QStringList());
    EXPECT_EQ(textos(doc, "qrlTextoGenerico"), QStringList{"FENKWin - Gestão Empresarial"});
    EXPECT_EQ(textos(doc, "qrlUsuario"), QStringList{"Usuário: MARIA"});
    ASSERT_EQ(textos(doc, "qrsysPagina").size(), 1);
    EXPECT_TRUE(textos(doc, "qrsysPagina")[0].startsWith(QStringLiteral("Página: ")));

    // The group header as the designer is created: no text, 10 bold
    // italic; the whole value of the group column.
    EXPECT_EQ(estado.expressaoGrupo, QStringLiteral("qConsulta.CODCLIENTE"));
    EXPECT_EQ(estado.textoGrupo, QString());
    EXPECT_EQ(estado.fonteGrupo.pointSize, 10);
    EXPECT_TRUE(estado.fonteGrupo.bold && estado.fonteGrupo.italic);
    // With a group the summary band is off, so qrlTextoSumario prints nothing.
    EXPECT_FALSE(estado.sumario);

    // Numbers right-aligned, and each sum under its column's right edge.
    const auto valores = itens(doc, "TextosDados4");
    const auto somas = itens(doc, "LabelsSubTotal4");
    ASSERT_EQ(somas.size(), 4);
    EXPECT_TRUE(valores[0].alignment & Qt::AlignRight);
    EXPECT_TRUE(itens(doc, "TextosDados5")[0].alignment & Qt::AlignLeft);
    // The sum label shares the right edge of its column's values, and both sit above the next
    // group's header.
    EXPECT_DOUBLE_EQ(somas[0].rect.right(), valores[0].rect.right());
    EXPECT_LT(valores[0].rect.top(), somas[0].rect.top());
    EXPECT_LT(somas[0].rect.top(), itens(doc, "qrdbGrupo1")[1].rect.top());

    // Nothing of the report is left behind.
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find(QStringLiteral("foQR")), nullptr);
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find(QStringLiteral("foCfgRelat")),
              nullptr);
}

// A sum in the first column: the sums go below "Total: ", which stays
// readable, and the band grows to hold them.
TEST_F(Pronto, TotalLegivelComSomaNaPrimeiraColuna) {
    // VALOR comes first and NUMNOTA is also summed, so each of the four groups has two sum labels:
    // agregadosLegiveis checks 2 * 4 = 8.
    grade->setColumns({GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90),
                       GridColumn(QStringLiteral("CODCLIENTE"), QStringLiteral("Cliente"), 60),
                       GridColumn(QStringLiteral("NUMNOTA"), QStringLiteral("Nota"), 50)});
    const Document doc =
        imprime(notas + QStringList{"VALOR", "NUMNOTA"}, {"1", "0", "0"}, "CODCLIENTE");
    EXPECT_EQ(
        agregadosLegiveis(doc, QStringLiteral("qrlTextoSubTot1"), QStringLiteral("LabelsSubTotal")),
        2 * 4);
    EXPECT_EQ(textos(doc, "LabelsSubTotal1"),
              (QStringList{"R$ 150,00", "R$ 80,00", "R$ 40,00", "R$ 1.000,00"}));
}

TEST_F(Pronto, SemColunaDeGrupoUmaSomaDepoisDaUltimaLinha) {
    // With no group column there is a single total after the last row: 150 + 80 + 40 + 1000 =
    // 1270.
    const Document doc = imprime(notas + QStringList{"VALOR"}, {"0", "0", "0", "1", "0"});
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_FALSE(estado.grupo);
    EXPECT_EQ(textos(doc, "qrdbGrupo1"), QStringList());
    EXPECT_EQ(textos(doc, "LabelsSubTotal4"), QStringList{"R$ 1.270,00"});
    const auto valores = itens(doc, "TextosDados4");
    ASSERT_EQ(valores.size(), 4);
    EXPECT_LT(valores[3].rect.top(), itens(doc, "LabelsSubTotal4")[0].rect.top());
}

// config[2] chooses the orientation: "0" is portrait, while "1" or any other text is landscape. A
// fourth line turns on the sum band and its spacing child, and a group prints one "Total: " per
// group.
TEST_F(Pronto, LinhasDeConfiguracaoEColunaDeGrupo) {
    struct Caso {
        const char* nome;
        QStringList config;
        QString grupo;
        Orientation orientacao;
        bool soma;
        QStringList cabecalhos; // qrdbGrupo1 as printed
        int totais;             // "Total: " lines printed
    };
    const Caso casos[] = {
        {"three lines", {"T", "C", "0"}, "", Orientation::Portrait, false, {}, 0},
        {"three lines, grouped",
         {"T", "C", "0"},
         "CODCLIENTE",
         Orientation::Portrait,
         false,
         {"1", "2", "3", "9"},
         0},
        {"a sum line, no group", {"T", "C", "0", "VALOR"}, "", Orientation::Portrait, true, {}, 1},
        {"a sum line, grouped",
         {"T", "C", "1", "VALOR"},
         "CODCLIENTE",
         Orientation::Landscape,
         true,
         {"1", "2", "3", "9"},
         4},
        {"any other orientation text",
         {"T", "C", "paisagem"},
         "",
         Orientation::Landscape,
         false,
         {},
         0},
        // A text column groups on its whole value, uncut.
        {"text group column",
         {"T", "C", "0"},
         "OBSERVACAO",
         Orientation::Portrait,
         false,
         {"Entrega parcial", "", "D'Ávila", "ABC"},
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Document doc = imprime(c.config, {}, c.grupo);
        ASSERT_EQ(previews, 1);
        EXPECT_EQ(estado.orientacao, c.orientacao);
        // The group band is on exactly when a group column is named.
        EXPECT_EQ(estado.grupo, !c.grupo.isEmpty());
        EXPECT_EQ(estado.soma, c.soma);
        EXPECT_EQ(estado.espacoSoma, c.soma);
        EXPECT_EQ(textos(doc, "qrdbGrupo1"), c.cabecalhos);
        // Four "Total: " lines with a group (one per client), one without, and none when config
        // names no sum.
        EXPECT_EQ(textos(doc, "qrlTextoSubTot1").size(), c.totais);
        EXPECT_EQ(textos(doc, "TextosDados1").size(), 4);
    }
}

// The first column widens to its long title, past its grid width of 40; "Cli" is narrower than the
// second column's 120, so that column keeps 120. Columns start at 6 with 5 between them: the
// second starts at 6 + titulo + 5 and the third at 6 + titulo + 5 + 120 + 5.
TEST_F(Pronto, ColunaTemALarguraMaiorEntreGradeETitulo) {
    const QString longo = QStringLiteral("Número da nota fiscal");
    grade->setColumn(0, GridColumn(QStringLiteral("NUMNOTA"), longo, 40));
    grade->setColumn(1, GridColumn(QStringLiteral("CODCLIENTE"), QStringLiteral("Cli"), 120));
    imprime(notas);
    ASSERT_EQ(estado.dados.size(), 5);
    const double titulo = estado.titulos[0].width();
    EXPECT_GT(titulo, 40);
    EXPECT_DOUBLE_EQ(estado.dados[0].left(), 6);
    EXPECT_DOUBLE_EQ(estado.dados[0].width(), titulo);
    EXPECT_DOUBLE_EQ(estado.dados[1].left(), 6 + titulo + 5);
    EXPECT_DOUBLE_EQ(estado.dados[1].width(), 120);
    EXPECT_DOUBLE_EQ(estado.titulos[1].width(), 120);
    EXPECT_DOUBLE_EQ(estado.titulos[1].left(), estado.dados[1].left());
    EXPECT_DOUBLE_EQ(estado.dados[2].left(), 6 + titulo + 5 + 120 + 5);
}

// Only a "1" at VALOR's position gives money format; an all-"0", short or empty colunas list
// leaves both the detail and the sum plain.
TEST_F(Pronto, ColunasFormatadasNoDetalheENaSoma) {
    notasComFracao();
    struct Caso {
        const char* nome;
        QStringList colunas;
        QStringList detalhe;
        QString soma;
    };
    const Caso casos[] = {
        {"money", {"0", "0", "0", "1", "0"}, {"1.000,25", "234,25"}, "R$ 1.234,50"},
        {"plain", {"0", "0", "0", "0", "0"}, {"1000,25", "234,25"}, "1234,5"},
        {"entry missing", {"0", "0"}, {"1000,25", "234,25"}, "1234,5"},
        {"no list", {}, {"1000,25", "234,25"}, "1234,5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Document doc = imprime(notas + QStringList{"VALOR"}, c.colunas, {},
                                     {QStringLiteral("xCodEmpresa"), QStringLiteral("3")});
        EXPECT_EQ(textos(doc, "TextosDados4"), c.detalhe);
        EXPECT_EQ(textos(doc, "LabelsSubTotal4"), QStringList{c.soma});
    }
}

// "numnota" in lower case still selects NUMNOTA: 10 + 11 + 12 + 13 = 46. NAOEXISTE takes
// OBSERVACAO, the line before it, so sum labels exist only at columns 1 and 5.
TEST_F(Pronto, SomaDeColunaInteiraEDeTexto) {
    // An integer column shows its sum in general format; a text column's
    // label stays empty; a line naming no column takes the one before.
    const Document doc = imprime(notas + QStringList{"numnota", "OBSERVACAO", "NAOEXISTE"},
                                 {"1", "1", "1", "1", "1"});
    EXPECT_EQ(estado.somas, (QList<int>{1, 5}));
    EXPECT_EQ(textos(doc, "LabelsSubTotal1"), QStringList{"46"});
    EXPECT_EQ(textos(doc, "LabelsSubTotal5"), QStringList{""});
}

// With FiltroAtivo on, the main screen's search column and text filter the rows, and only invoice
// 10, "Entrega parcial", matches "entrega". With it off, all four print.
TEST_F(Pronto, FiltroAtivoFiltraPelaPesquisaDaTelaPrincipal) {
    TfFENK principal;
    fFENK = &principal;
    principal.cbCampoPesquisa->addItem(QStringLiteral("OBSERVACAO"));
    principal.cbCampoPesquisa->setCurrentIndex(principal.cbCampoPesquisa->count() - 1);
    principal.edPesquisa->setText(QStringLiteral("entrega"));
    struct Caso {
        bool ativo;
        QStringList notasImpressas;
    };
    for (const Caso& c : {Caso{false, {"10", "11", "13", "12"}}, Caso{true, {"10"}}}) {
        SCOPED_TRACE(c.ativo);
        FiltroAtivo = c.ativo;
        EXPECT_EQ(textos(imprime(notas), "TextosDados1"), c.notasImpressas);
    }
    // principal dies at the end of this test, so the global is cleared before then.
    fFENK = nullptr;
}

TEST_F(Pronto, ParametroSemValorNaoRodaORelatorio) {
    // The parameters name only xOutro, so xCodEmpresa has no value: no preview opens, a dialog
    // names xCodEmpresa, and no foQR is left.
    imprime(notas, {}, {}, {QStringLiteral("xOutro"), QStringLiteral("1")});
    EXPECT_EQ(previews, 0);
    ASSERT_FALSE(dialogos.shown().isEmpty());
    EXPECT_TRUE(dialogos.shown().last().text.contains(QStringLiteral("xCodEmpresa")))
        << dialogos.shown().last().text.toStdString();
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find(QStringLiteral("foQR")), nullptr);
}

TEST_F(Pronto, ConsultaVaziaAbreAVisualizacaoSemPaginas) {
    // Company 99 has no invoices: the preview still opens, with zero pages and no dialog.
    const Document doc = imprime(notas + QStringList{"VALOR"}, {}, "CODCLIENTE",
                                 {QStringLiteral("xCodEmpresa"), QStringLiteral("99")});
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(doc.pageCount(), 0);
    EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_F(Pronto, LogomarcaDaEmpresa) {
    // A 20x20 blue PNG stored as company 1's LOGOMARCA prints as one image item; a path to no file
    // prints none.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("logo.png"));
    QImage logo(20, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(arquivo));
    db.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL", "LOGOMARCA"},
            {{1, "Metalúrgica Teste Ltda.", arquivo}});
    const auto imagens = [](const Document& doc) {
        int n = 0;
        for (const auto& page : doc.pages)
            for (const auto& item : page.items)
                n += std::holds_alternative<ImageItem>(item);
        return n;
    };
    EXPECT_EQ(imagens(imprime(notas)), 1);
    // A file that is gone hides the logo.
    db.exec("update EMPRESA set LOGOMARCA = '/nao/existe/logo.png' where CODEMPRESA = 1");
    EXPECT_EQ(imagens(imprime(notas)), 0);
}

} // namespace
