// The print-time aggregates through the real builder and engine, on small
// fixtures: the label rules, nulls, the first-record rule, both levels and
// repeated runs; the band texts beside them; and a property test of exact
// totals over two-decimal values.
#include "builder/montagemfixture.h"

#include "support/textosnapagina.h"

#include "reportdesigner/builder/agregados.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "reportdesigner/model/aparencia.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/checklist.h"
#include "ui_AvGrupo.h"
#include "ui_Relat.h"
#include "ui_camposlista.h"

#include <QCheckBox>
#include <QComboBox>
#include <random>

namespace {

using kovrel::report::Document;

enum Funcao { Media = 0, Minimo = 1, Maximo = 2, Soma = 3, Conta = 4, Nenhuma = -1 };

// Positions of the fixture's columns.
enum Posicao { PG1 = 1, PG2 = 2, PV = 3, PM = 4, PI = 5 };

struct Linha {
    int g1;
    int g2;
    QVariant v; // FLOAT
    QVariant m; // NUMBER(12,2): money
    QVariant i; // INTEGER
};

const QVariant nulo;

class Agregados : public MontagemFixture {
protected:
    TfoCfgRelat& monta(const QList<Linha>& linhas) {
        db.exec(QStringLiteral("create table AGREG (ORDEM INTEGER, G1 INTEGER, G2 INTEGER, "
                               "V FLOAT, M NUMBER(12,2), I INTEGER)"));
        QList<QVariantList> valores;
        int ordem = 0;
        for (const Linha& l : linhas)
            valores << QVariantList{++ordem, l.g1, l.g2, l.v, l.m, l.i};
        if (!valores.isEmpty())
            db.rows(QStringLiteral("AGREG"), {"ORDEM", "G1", "G2", "V", "M", "I"}, valores);
        TfoCfgRelat& d = designerSobre(
            QStringLiteral("select G1, G2, V, M, I from AGREG order by G1, G2, ORDEM"),
            {"G1", "G2", "V", "M", "I"}, {"AGREG.G1", "AGREG.G2", "AGREG.V", "AGREG.M", "AGREG.I"},
            true);
        ui(d).cbAgrupGrupo1->clear();
        ui(d).cbAgrupGrupo1->addItems({"G1", "G2"});
        ui(d).cbAgrupGrupo1->setCurrentIndex(0);
        return d;
    }

    // Level 1 on G1 with its function; level 2 on G2 with its own.
    void grupos(TfoCfgRelat& d, Funcao f1, Funcao f2 = Nenhuma) {
        auto& u = ui(d);
        u.checkUsarGrupo1->setChecked(true);
        u.checkUsarSubTot1->setChecked(true);
        u.lbFuncaoGrupo1->setCurrentRow(f1);
        if (f2 == Nenhuma)
            return;
        u.btAvancado->setEnabled(true);
        av().checkUsarGrupo2->setChecked(true);
        av().cbAgrupGrupo2->clear();
        av().cbAgrupGrupo2->addItem(QStringLiteral("G2"));
        av().cbAgrupGrupo2->setCurrentIndex(0);
        av().checkUsarSubTot2->setChecked(true);
        av().lbFuncaoGrupo2->setCurrentRow(f2);
    }

    void total(TfoCfgRelat& d, Funcao f) {
        ui(d).checkSumario->setChecked(true);
        ui(d).ListaFuncaoSumario->setCurrentRow(f);
    }

    // A number-format entry for V.
    void formato(TfoCfgRelat& d, int casas, bool milhar) {
        d.MostraDadosConfigNum();
        auto& config = ConfigCampoNumerico();
        config.ui->sedCasaDecimal->setText(QString::number(casas));
        config.ui->checkSeparadorMilhar->setChecked(milhar);
        for (int i = 0; i < config.Lista()->count(); ++i)
            config.Lista()->setChecked(i, config.Lista()->item(i)->text() == u"V");
    }

    // Builds the report as the preview command does and runs it.
    Document gera(TfoCfgRelat& d) {
        d.MostraDadosSubTotal();
        d.MostraDadosTotal();
        foAvGrupo->MostraDadosSubSubTotal(GradeRelatorio);
        MontagemCancelada = false;
        d.MontaRelatorio();
        EXPECT_FALSE(MontagemCancelada);
        return qr->QuickRep1.generate();
    }

    static QStringList rotulos(const Document& doc, const char* nivel, Posicao p) {
        QStringList r;
        for (const auto& t : itens(doc, QString::fromUtf8(nivel) + QString::number(p)))
            r << t.text;
        return r;
    }
    static QStringList total(const Document& doc, Posicao p) {
        return rotulos(doc, "LabelsTotalGeral", p);
    }
};

TEST_F(Agregados, SomaGeralDeMoedaSomaOsNumerosENaoOsTextos) {
    TfoCfgRelat& d =
        monta({{1, 1, nulo, 0.006, nulo}, {1, 1, nulo, 0.006, nulo}, {1, 1, nulo, 0.006, nulo}});
    total(d, Soma);
    EXPECT_EQ(total(gera(d), PM), QStringList{"    0,02"});
}

TEST_F(Agregados, SomaGeralComFormatoDaLista) {
    const struct {
        int casas;
        bool milhar;
        QList<double> valores;
        const char* texto;
    } casos[] = {
        {0, false, {0.4, 0.4, 0.4}, "       1"},
        {2, false, {0.4, 0.4, 0.4}, "    1,20"},
        {2, true, {1234567.5}, "1.234.567,50"},
        {2, true, {1234567.5, 0.5}, "1.234.568,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        db.exec(QStringLiteral("drop table if exists AGREG"));
        QList<Linha> linhas;
        for (double v : c.valores)
            linhas << Linha{1, 1, v, nulo, nulo};
        TfoCfgRelat& d = monta(linhas);
        total(d, Soma);
        formato(d, c.casas, c.milhar);
        EXPECT_EQ(total(gera(d), PV), QStringList{QString::fromUtf8(c.texto)});
        d.DesmontaRelatorio();
    }
    EXPECT_DOUBLE_EQ(RetiraSeparadorMilhar(QStringLiteral("1.234.567,50")), 1234567.5);
    EXPECT_THROW(RetiraSeparadorMilhar(QStringLiteral("1,2,3")), kovrel::EConvertError);
}

// CONTAGEM counts the records with nulls; the others ignore them. The
// integer column shows its results in general format.
TEST_F(Agregados, NulosContamSoNaContagem) {
    const struct {
        Funcao funcao;
        const char* v;
        const char* i;
    } casos[] = {
        {Conta, "3", "3"},  {Soma, "6", "9"},   {Media, "3", "4,5"},
        {Minimo, "2", "4"}, {Maximo, "4", "5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.funcao);
        db.exec(QStringLiteral("drop table if exists AGREG"));
        TfoCfgRelat& d =
            monta({{1, 1, 2.0, nulo, 4}, {1, 1, nulo, nulo, nulo}, {1, 1, 4.0, nulo, 5}});
        total(d, c.funcao);
        const Document doc = gera(d);
        EXPECT_EQ(total(doc, PV), QStringList{QString::fromUtf8(c.v)});
        EXPECT_EQ(total(doc, PI), QStringList{QString::fromUtf8(c.i)});
        d.DesmontaRelatorio();
    }
}

// A value that is no number is left out of its position for that record;
// the other positions and records go on.
TEST_F(Agregados, ValorQueNaoEhNumeroFicaDeFora) {
    TfoCfgRelat& d =
        monta({{1, 1, 1.5, nulo, 2}, {1, 1, 2.5, nulo, QStringLiteral("x")}, {1, 1, 3.0, nulo, 5}});
    total(d, Soma);
    const Document doc = gera(d);
    EXPECT_EQ(total(doc, PI), QStringList{"7"});
    EXPECT_EQ(total(doc, PV), QStringList{"7"});
}

// Each group starts again from its first value; a null record does not
// use the first-record rule up.
TEST_F(Agregados, MinimoPorGrupoComecaNoPrimeiroValor) {
    TfoCfgRelat& d = monta({{1, 1, 5.0, nulo, nulo},
                            {1, 1, 3.0, nulo, nulo},
                            {1, 1, 7.0, nulo, nulo},
                            {2, 1, 9.0, nulo, nulo},
                            {2, 1, 8.0, nulo, nulo},
                            {3, 1, nulo, nulo, nulo},
                            {3, 1, 6.0, nulo, nulo},
                            {3, 1, 4.0, nulo, nulo}});
    grupos(d, Minimo);
    EXPECT_EQ(rotulos(gera(d), "LabelsSubTotal", PV), (QStringList{"3", "8", "4"}));
}

TEST_F(Agregados, MinimoGeralComPrimeiroRegistroNulo) {
    TfoCfgRelat& d = monta({{1, 1, nulo, nulo, 5}, {1, 1, 7.0, nulo, 3}, {1, 1, 9.0, nulo, 8}});
    total(d, Minimo);
    const Document doc = gera(d);
    EXPECT_EQ(total(doc, PV), QStringList{"7"});
    EXPECT_EQ(total(doc, PI), QStringList{"3"});
}

// A group whose values are all null shows 0, never the group before's.
TEST_F(Agregados, MediaDeGrupoSoDeNulosMostraZero) {
    TfoCfgRelat& d = monta({{1, 1, 2.0, 1.5, nulo},
                            {1, 1, 4.0, 2.0, nulo},
                            {2, 1, nulo, nulo, nulo},
                            {2, 1, nulo, nulo, nulo}});
    grupos(d, Media);
    const Document doc = gera(d);
    // MediaSubTotal writes "%8.2f" first; the float column then takes the
    // general format, the money column "%8.2f".
    EXPECT_EQ(rotulos(doc, "LabelsSubTotal", PV), (QStringList{"3", "0"}));
    EXPECT_EQ(rotulos(doc, "LabelsSubTotal", PM), (QStringList{"    1,75", "    0,00"}));
    EXPECT_EQ(rotulos(doc, "LabelsSubTotal", PI), (QStringList{"    0,00", "    0,00"}));
}

TEST_F(Agregados, DoisNiveisComFuncoesDiferentes) {
    TfoCfgRelat& d = monta({{1, 1, 1.0, nulo, 2},
                            {1, 1, 2.0, nulo, nulo},
                            {1, 2, 3.0, nulo, 7},
                            {2, 1, 4.0, nulo, 1},
                            {2, 1, 5.0, nulo, 9}});
    grupos(d, Soma, Maximo);
    total(d, Conta);
    const Document doc = gera(d);
    EXPECT_EQ(rotulos(doc, "LabelsSubTotal", PV), (QStringList{"6", "9"}));
    EXPECT_EQ(rotulos(doc, "LabelsSubSubTotal", PV), (QStringList{"2", "3", "5"}));
    EXPECT_EQ(rotulos(doc, "LabelsSubSubTotal", PI), (QStringList{"2", "7", "9"}));
    EXPECT_EQ(rotulos(doc, "LabelsSubTotal", PI), (QStringList{"9", "10"}));
    EXPECT_EQ(total(doc, PI), QStringList{"5"});
}

// The first printed column (G2; grouping holds G1 out) carries aggregates
// at every level: they print on a second line of their band, below the
// band's text, the band grows to hold them, and every aggregate still
// prints (four printed columns, all numeric).
TEST_F(Agregados, TextoDaFaixaFicaLegivelSobreAPrimeiraColuna) {
    TfoCfgRelat& d = monta({{1, 1, 1.5, 2.25, 3}, {1, 2, 2.5, nulo, 4}, {2, 1, nulo, 5.5, 8}});
    grupos(d, Soma, Soma);
    total(d, Soma);
    const Document doc = gera(d);
    EXPECT_EQ(
        agregadosLegiveis(doc, QStringLiteral("qrlTextoSubTot1"), QStringLiteral("LabelsSubTotal")),
        4 * 2);
    EXPECT_EQ(agregadosLegiveis(doc, QStringLiteral("qrlTextoSubTot2"),
                                QStringLiteral("LabelsSubSubTotal")),
              4 * 3);
    EXPECT_EQ(agregadosLegiveis(doc, QStringLiteral("qrlTextoSumario"),
                                QStringLiteral("LabelsTotalGeral")),
              4);
    EXPECT_EQ(rotulos(doc, "LabelsSubTotal", PG2), (QStringList{"3", "1"}));
    EXPECT_EQ(rotulos(doc, "LabelsSubSubTotal", PG2), (QStringList{"1", "2", "1"}));
    EXPECT_EQ(total(doc, PG2), QStringList{"4"});
}

// Every function at one and two levels, over values whose averages run
// to fifteen digits: no printed text meets another, on any band, no
// figure is cut and the footer's generic text is on every page; a long
// aggregate takes a line of its own and the band grows to hold it.
TEST_F(Agregados, NenhumTextoSobreOutroEmCadaFuncao) {
    const QList<Linha> linhas{{1, 1, 1.0, 2.0, 1},       {1, 1, 2.0, 3.0, 2},
                              {1, 2, 3674.0, 3675.0, 4}, {1, 2, 3675.0, 3675.0, 5},
                              {2, 1, 4720.0, 4720.5, 7}, {2, 1, 4721.0, 4721.0, 9},
                              {2, 1, 4721.0, 4721.0, 8}};
    for (const Funcao f : {Media, Minimo, Maximo, Soma, Conta})
        for (const bool doisNiveis : {false, true}) {
            SCOPED_TRACE(testing::Message() << "function " << f << ", two levels " << doisNiveis);
            db.exec(QStringLiteral("drop table if exists AGREG"));
            TfoCfgRelat& d = monta(linhas);
            grupos(d, f, doisNiveis ? f : Nenhuma);
            total(d, f);
            const Document doc = gera(d);
            EXPECT_EQ(kovrel::testing::textosSobrepostos(doc), QStringList());
            EXPECT_EQ(kovrel::testing::textosCortadosNaPagina(doc), QStringList());
            EXPECT_EQ(kovrel::testing::textosDasPaginas(doc).count(
                          QStringLiteral("FENKWin - Gestão Empresarial")),
                      doc.pageCount());
            EXPECT_EQ(total(doc, PI).size(), 1);
            d.DesmontaRelatorio();
        }
}

// Large fonts in every area the designer sets: each band grows with its
// texts, so rows do not touch and nothing is cut at a band's bottom.
TEST_F(Agregados, FaixasCrescemComAFonte) {
    TfoCfgRelat& d = monta({{1, 1, 1.5, 2.25, 3}, {1, 2, 2.5, nulo, 4}, {2, 1, 3.5, 5.5, 8}});
    grupos(d, Soma, Soma);
    total(d, Soma);
    auto& u = ui(d);
    for (QWidget* fonte : std::initializer_list<QWidget*>{
             u.laAuxDados, u.pnTitCol, u.laAuxTitCabGrupo1, u.pnTituloRelatorio, u.pnRazaoSocial})
        DefineFonteControle(fonte, kovrel::report::fontSpec(20, true));
    const Document doc = gera(d);
    EXPECT_EQ(kovrel::testing::textosSobrepostos(doc), QStringList());
    EXPECT_EQ(kovrel::testing::textosForaDaFaixa(doc), QStringList());
    d.DesmontaRelatorio();
    // The next build with the designed fonts gets the designed heights.
    for (QWidget* fonte : std::initializer_list<QWidget*>{u.laAuxDados, u.pnTitCol})
        DefineFonteControle(fonte, kovrel::report::fontSpec(8));
    gera(d);
    EXPECT_EQ(qr->qrbandDetalhe->height(), 22);
    EXPECT_EQ(qr->qrbandColHeader->height(), 24);
    d.DesmontaRelatorio();
}

// Long footer texts (a long user's prefix, long date and time prefixes)
// do not print into each other: an item that would meet the one before
// goes below it and the footer grows.
TEST_F(Agregados, RodapeComTextosLongosNaoSobrepoe) {
    TfoCfgRelat& d = monta({{1, 1, 1.5, 2.25, 3}});
    auto& u = ui(d);
    u.edUsuario->setText(QStringLiteral("Relatório emitido pelo usuário responsável: "));
    u.edData->setText(QStringLiteral("Data de emissão do relatório: "));
    u.edHora->setText(QStringLiteral("Hora de emissão do relatório: "));
    const Document doc = gera(d);
    EXPECT_EQ(kovrel::testing::textosSobrepostos(doc), QStringList());
    EXPECT_EQ(kovrel::testing::textosForaDaFaixa(doc), QStringList());
    d.DesmontaRelatorio();
}

// A print from the preview runs the report again: the same totals.
TEST_F(Agregados, SegundaExecucaoMostraOsMesmosTotais) {
    for (const Funcao f : {Soma, Media, Conta, Minimo, Maximo}) {
        SCOPED_TRACE(f);
        db.exec(QStringLiteral("drop table if exists AGREG"));
        TfoCfgRelat& d = monta({{1, 1, 1.5, 10.25, 3}, {2, 1, 2.5, nulo, 4}, {2, 1, nulo, 5.5, 8}});
        total(d, f);
        grupos(d, f);
        const Document primeira = gera(d);
        const Document segunda = qr->QuickRep1.generate();
        for (const Posicao p : {PV, PM, PI}) {
            EXPECT_EQ(total(segunda, p), total(primeira, p)) << p;
            EXPECT_EQ(rotulos(segunda, "LabelsSubTotal", p),
                      rotulos(primeira, "LabelsSubTotal", p));
        }
        d.DesmontaRelatorio();
    }
}

// Over random fixtures every printed total is the exact one, as the label
// rules format it: two-decimal values (a float column in general format,
// a money column "%8.2f") add up in decimal, as whole cents do; MÉDIA
// divides that sum with all its digits; an all-null group shows 0.
TEST_F(Agregados, TotaisExatosDosValoresComDuasCasas) {
    const struct {
        Funcao f;
        // What the level shows, from the column's count of records, count
        // of values, sum in cents, minimum and maximum.
        double (*valor)(qint64 registros, qint64 valores, qint64 centavos, double minimo,
                        double maximo);
    } funcoes[] = {
        {Soma, [](qint64, qint64, qint64 c, double, double) { return double(c) / 100; }},
        {Conta, [](qint64 r, qint64, qint64, double, double) { return double(r); }},
        {Media,
         [](qint64, qint64 n, qint64 c, double, double) { return n ? double(c) / 100 / n : 0; }},
        {Minimo, [](qint64, qint64, qint64, double m, double) { return m; }},
        {Maximo, [](qint64, qint64, qint64, double, double m) { return m; }},
    };
    for (unsigned semente : {7u, 21u, 1234u}) {
        std::mt19937 gerador(semente);
        auto sorteia = [&gerador](int de, int ate) {
            return std::uniform_int_distribution<int>(de, ate)(gerador);
        };
        QList<Linha> linhas;
        const int grupos1 = sorteia(2, 5);
        for (int g1 = 1; g1 <= grupos1; ++g1) {
            const int grupos2 = sorteia(1, 3);
            for (int g2 = 1; g2 <= grupos2; ++g2) {
                const int registros = sorteia(1, 40);
                const bool soNulos = sorteia(0, 6) == 0;
                for (int r = 0; r < registros; ++r) {
                    // Amounts of either sign, so that sums cancel out and
                    // a binary sum strays into the digits shown.
                    const auto duasCasas = [&] {
                        return soNulos || sorteia(0, 4) == 0
                                   ? nulo
                                   : QVariant(sorteia(-1000000, 1000000) / 100.0);
                    };
                    const QVariant v = duasCasas();
                    const QVariant m = duasCasas();
                    const bool iNulo = soNulos || sorteia(0, 4) == 0;
                    linhas << Linha{g1, g2, v, m, iNulo ? nulo : QVariant(sorteia(-50, 500))};
                }
            }
        }
        for (const auto& funcao : funcoes) {
            SCOPED_TRACE(testing::Message() << "seed " << semente << " function " << funcao.f);
            db.exec(QStringLiteral("drop table if exists AGREG"));
            TfoCfgRelat& d = monta(linhas);
            grupos(d, funcao.f, funcao.f);
            total(d, funcao.f);
            const Document doc = gera(d);
            EXPECT_GT(doc.pageCount(), 1);
            // Whole cents add up exactly in SQL's integers.
            const auto esperado = [&](const char* coluna, bool moeda, const QString& porGrupo) {
                QStringList r;
                const QString sql =
                    QStringLiteral("select count(*), count(%1), "
                                   "coalesce(sum(cast(round(%1 * 100) as integer)), 0), "
                                   "coalesce(min(%1), 0), coalesce(max(%1), 0) "
                                   "from AGREG %2 order by %3")
                        .arg(QString::fromUtf8(coluna),
                             porGrupo.isEmpty() ? QString()
                                                : QStringLiteral("group by ") + porGrupo,
                             porGrupo.isEmpty() ? QStringLiteral("1") : porGrupo);
                for (const QVariantList& l : db.select(sql)) {
                    const double valor = funcao.valor(
                        l.value(0).toLongLong(), l.value(1).toLongLong(), l.value(2).toLongLong(),
                        l.value(3).toDouble(), l.value(4).toDouble());
                    r << (moeda && funcao.f != Conta
                              ? kovrel::text::format(QStringLiteral("%*.*f"),
                                                     {qint64(8), qint64(2), valor})
                              : kovrel::text::floatToStr(valor));
                }
                return r;
            };
            for (const auto& [coluna, posicao, moeda] :
                 {std::tuple{"V", PV, false}, std::tuple{"M", PM, true},
                  std::tuple{"I", PI, false}}) {
                SCOPED_TRACE(coluna);
                EXPECT_EQ(rotulos(doc, "LabelsSubSubTotal", posicao),
                          esperado(coluna, moeda, QStringLiteral("G1, G2")));
                EXPECT_EQ(rotulos(doc, "LabelsSubTotal", posicao),
                          esperado(coluna, moeda, QStringLiteral("G1")));
                EXPECT_EQ(total(doc, posicao), esperado(coluna, moeda, QString()));
            }
            d.DesmontaRelatorio();
        }
    }
}

} // namespace
