/*
 * Tests two handlers of the principal form that the PrincipalERP fixture supplies. DesenhaCelulaOC
 * receives a cell style taken from a grid bound to an in-memory dataset and sets its background
 * and text colours, following the first rule that holds on quantities, forwarding control,
 * deadline and purchase date. FiltroContem reads the field chosen in cbCampoPesquisa and the text
 * in edPesquisa and says whether the current record matches. It is called directly on a dataset
 * moved to a given row, and also as a dataset filter.
 */
#include "db/dataset.h"
#include "principal.h"
#include "ui/colors.h"

#include <QComboBox>
#include <QLineEdit>

using kovrel::db::FieldType;
using kovrel::db::MemoryDataset;
using kovrel::ui::TDBGrid3D;

namespace {

// CODOC comes first, then the five columns in the order each case's row lists them.
const QList<MemoryDataset::Column> kOrdens = {{"CODOC", FieldType::Integer},
                                              {"QTDADE", FieldType::Float},
                                              {"QTDADERECEBIDA", FieldType::Float},
                                              {"CONTROLEENCAMINHAMENTO", FieldType::String, 25},
                                              {"PRAZOFINANCEIRO", FieldType::DateTime},
                                              {"DATACOMPRA", FieldType::DateTime}};

class DesenhaOC : public PrincipalERP {
protected:
    // The colours DesenhaCelulaOC gives a cell of row `linha`.
    std::pair<QColor, QColor> cores(MemoryDataset& ds, int linha) {
        // Opening the dataset and rebinding the grid on every call lets one dataset be probed row
        // after row.
        ds.open();
        grade.setDataset(&ds);
        TDBGrid3D::CellPaint cell = grade.cellStyle(linha, 0);
        const TDBGrid3D::RowView vista(grade, linha);
        // The painter reads the row through cell.data; vista lives on the stack, so the pointer is
        // good only during this call.
        cell.data = &vista;
        principal.DesenhaCelulaOC(cell);
        // The painter changes only the colours and leaves the default drawing on.
        EXPECT_TRUE(cell.defaultDrawing);
        return {cell.background, cell.textColor};
    }
    // The colours expected whenever no rule applies, as given by colorFromNumber for these
    // constants.
    static QColor janela() { return kovrel::ui::colorFromNumber(0xFF000005); }
    static QColor textoJanela() { return kovrel::ui::colorFromNumber(0xFF000008); }

    TDBGrid3D grade;
};

TEST_F(DesenhaOC, ColoursEachOrderByTheFirstRuleThatHolds) {
    // The dates are built from today at midnight, so the cases hold whatever day the test runs.
    const QDateTime ontem(QDate::currentDate().addDays(-1), QTime(0, 0));
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    const QDateTime amanha(QDate::currentDate().addDays(1), QTime(0, 0));
    const QColor oliva(128, 128, 0), amarelo(255, 255, 0), vermelho(255, 0, 0);
    const QColor branco(Qt::white), preto(Qt::black);
    struct Caso {
        const char* nome;
        QVariantList linha; // QTDADE, QTDADERECEBIDA, CONTROLE, PRAZO, COMPRA
        QColor fundo, texto;
    };
    // A row is open while QTDADERECEBIDA is below QTDADE. Fully received rows keep the window
    // colours whatever their deadline. A deadline of today at midnight does not count as overdue,
    // so "due today" gets window colours where "overdue" gets yellow.
    const Caso casos[] = {
        {"not forwarded, open", {10.0, 4.0, {}, amanha, {}}, oliva, branco},
        {"not forwarded, overdue, open", {10.0, 0.0, {}, ontem, {}}, oliva, branco},
        {"not forwarded, received", {10.0, 10.0, {}, ontem, {}}, janela(), textoJanela()},
        {"forwarded, bought, overdue, open", {10.0, 0.0, "ENC-1", ontem, hoje}, amarelo, preto},
        {"forwarded, not bought, open", {10.0, 0.0, "ENC-1", amanha, {}}, vermelho, branco},
        {"forwarded, no deadline, open", {10.0, 0.0, "ENC-1", {}, {}}, vermelho, branco},
        {"forwarded, bought, due today", {10.0, 0.0, "ENC-1", hoje, hoje}, janela(), textoJanela()},
        {"forwarded, not bought, received",
         {5.0, 5.0, "ENC-1", ontem, {}},
         janela(),
         textoJanela()},
    };
    MemoryDataset ds(kOrdens);
    for (const Caso& c : casos)
        ds.appendRow(QVariantList{1} + c.linha);
    int linha = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto [fundo, texto] = cores(ds, linha++);
        EXPECT_EQ(fundo, c.fundo);
        EXPECT_EQ(texto, c.texto);
    }
}

TEST_F(DesenhaOC, AnEmptyListOrOneWithoutTheForwardingFieldKeepsTheWindowColours) {
    MemoryDataset vazia(kOrdens);
    // An empty dataset has no row 0, yet the painter still leaves the window colours.
    EXPECT_EQ(cores(vazia, 0), std::make_pair(janela(), textoJanela()));

    // A dataset without the forwarding column falls back to the window colours as well.
    MemoryDataset outra({{"CODOC", FieldType::Integer}, {"QTDADE", FieldType::Float}}, {{1, 10.0}});
    EXPECT_EQ(cores(outra, 0), std::make_pair(janela(), textoJanela()));
}

class FiltroContem : public PrincipalERP {
protected:
    FiltroContem() {
        // The combo needs these items for setCurrentText to select a field.
        principal.cbCampoPesquisa->addItems({"NOME", "VALOR"});
        ds.open();
    }
    bool aceita(const QString& campo, const QString& busca) {
        principal.cbCampoPesquisa->setCurrentText(campo);
        principal.edPesquisa->setText(busca);
        return principal.FiltroContem(ds);
    }

    // The second record's NOME is null.
    MemoryDataset ds{{{"NOME", FieldType::String, 40}, {"VALOR", FieldType::Float}},
                     {{"Instalação Elétrica Tupi", 12.5}, {{}, 3.0}}};
};

TEST_F(FiltroContem, AcceptsARecordWhoseFieldContainsTheSearchText) {
    struct Caso {
        int linha;
        const char* campo;
        const char* busca;
        bool aceito;
    };
    // An empty search is refused. The match ignores case, accented capitals included. A trailing
    // space is part of the search. VALOR is matched on its text with a decimal comma, so 12,5
    // contains "2,5" but not "2.5". A null NOME refuses even "a".
    const Caso casos[] = {
        {0, "NOME", "", false},          {0, "NOME", "tupi", true},   {0, "NOME", "ELÉTRICA", true},
        {0, "NOME", "instalação", true}, {0, "NOME", "tupi ", false}, {0, "VALOR", "2,5", true},
        {0, "VALOR", "2.5", false},      {1, "NOME", "a", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " / " + c.busca);
        ds.first();
        for (int i = 0; i < c.linha; ++i)
            ds.next();
        EXPECT_EQ(aceita(QLatin1String(c.campo), QString::fromUtf8(c.busca)), c.aceito);
    }
}

TEST_F(FiltroContem, FiltersADatasetAndRefusesAnUnknownField) {
    MemoryDataset nomes({{"NOME", FieldType::String, 40}},
                        {{"Aços Paulista"}, {"Ferragens Tupi"}, {"Tupiniquim Ltda"}});
    principal.cbCampoPesquisa->setCurrentText(QStringLiteral("NOME"));
    principal.edPesquisa->setText(QStringLiteral("TUPI"));
    nomes.setFilter([this](const kovrel::db::Dataset& d) { return principal.FiltroContem(d); });
    nomes.open();
    // "TUPI" is found in Ferragens Tupi and Tupiniquim Ltda but not in Aços Paulista, which leaves
    // 2 records.
    EXPECT_EQ(nomes.recordCount(), 2);

    // Index -1 leaves the combo with no field chosen, which FiltroContem refuses by throwing.
    principal.cbCampoPesquisa->setCurrentIndex(-1);
    EXPECT_THROW(principal.FiltroContem(nomes), kovrel::EInvalidOperation);
}

} // namespace
