// The purchase-order editor driven by hand: the editor and its message
// boxes are real modal windows worked by a queued script, the line grid
// takes clicks on its cells and keys from the keyboard; then the database
// is read.
#include "editoramao.h"
#include "purchasing/editor/fOrdemCompra.h"

#include "db/table.h"
#include "support/userinput.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"
#include "ui_fOrdemCompra.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

using kovrel::testing::click;
using kovrel::testing::clickItem;
using kovrel::testing::ModalScript;
using kovrel::testing::pressKey;
using kovrel::testing::typeText;

namespace {

// A discount is the whole line's: a quantity typed after it spreads it
// anew over the units, on the screen, in the totals and in what the save
// writes; a quantity of 0 leaves the net price.
TEST_F(EditorAMao, QuantidadeDepoisDoDescontoRecalculaOPrecoLiquido) {
    db.exec("update OC set CODCONDPGTO = 1, CODUSUARIOAUTORIZADOR = null, DATAAUTORIZACAO = "
            "null where CODOC = 100");
    db.exec("delete from CONDESPOC where CODOC = 100");
    Abre([&](TfOrdemCompra& t) {
        click(*t.ui().sbAlterar);
        const QString ch = QStringLiteral("CH-5MM");
        celula(t, ch, "PRECOBRUTO");
        digita(QStringLiteral("12"));
        digita(QStringLiteral("10")); // the discount
        EXPECT_EQ(mostrado(t, ch, "PRECO"), QStringLiteral("11,00"));
        celula(t, ch, "QTDADE");
        digita(QStringLiteral("4"));
        EXPECT_EQ(mostrado(t, ch, "PRECO"), QStringLiteral("9,50"));
        EXPECT_DOUBLE_EQ(total(t), -10 + 4 * 12 + 20);
        celula(t, ch, "QTDADE");
        digita(QStringLiteral("0"));
        EXPECT_EQ(mostrado(t, ch, "PRECO"), QStringLiteral("9,50"));
        celula(t, ch, "QTDADE");
        digita(QStringLiteral("3"));
        EXPECT_EQ(mostrado(t, ch, "PRECO"), QStringLiteral("8,67"));
        roteiro.answer(QStringLiteral("Fechar"));
        click(*t.ui().sb_salvar);
        // Shown as stored: -10 + 3 x 8,67 + 10 + 20.
        EXPECT_DOUBLE_EQ(total(t), 46.01);
        // Changed again, a cell left as it is changes nothing: the lines
        // hold what was stored.
        click(*t.ui().sbAlterar);
        celula(t, ch, "QTDADE");
        pressKey(Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(total(t), 46.01);
        EXPECT_FALSE(t.ui().sb_salvar->isEnabled());
        EXPECT_EQ(mostrado(t, ch, "PRECO"), QStringLiteral("8,67"));
    });
    EXPECT_EQ(db.select("select QTDADE, PRECO, DESCONTO from ITENSOC where CODOC = 100"),
              (QList<QVariantList>{{3.0, 8.67, 10.0}}));
    EXPECT_EQ(db.select("select TOTAL from OC where CODOC = 100"), (QList<QVariantList>{{46.01}}));
    EXPECT_EQ(db.select("select VALOR from PROGPAGARPROV where CODOC = 100"),
              (QList<QVariantList>{{46.01}}));
}

// A negative gross price is no price, nor is a discount beyond the line:
// the save refuses with the message of a missing one and writes nothing.
// (A quantity typed below 0 the grid itself raises to the invoiced one.)
TEST_F(EditorAMao, NegativosRecusadosAoSalvar) {
    const struct {
        const char* campo;
        const char* digitado;
        const char* mensagem;
    } casos[] = {
        {"PRECOBRUTO", "-299",
         "Para efetuar uma ordem de compra é obrigatório que todos os itens possuam um preço."},
        {"DESCONTO", "150",
         "Para efetuar uma ordem de compra é obrigatório que todos os itens possuam um preço."},
    };
    // A normal condition: the special one's check would refuse first.
    db.exec("update OC set CODCONDPGTO = 1 where CODOC = 100");
    db.exec("delete from CONDESPOC where CODOC = 100");
    const auto antes = db.select("select * from ITENSOC order by CODOC");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        Abre([&](TfOrdemCompra& t) {
            click(*t.ui().sbAlterar);
            celula(t, QStringLiteral("CH-5MM"), c.campo);
            digita(QString::fromLatin1(c.digitado));
            roteiro.on([&](QWidget& caixa) {
                EXPECT_EQ(kovrel::testing::messageText(caixa), QString::fromUtf8(c.mensagem));
                kovrel::testing::clickButton(caixa, QStringLiteral("Fechar"));
            });
            click(*t.ui().sb_salvar);
            EXPECT_TRUE(t.ui().sb_salvar->isEnabled());
            roteiro.answer(QStringLiteral("Não")); // leaving: not saved
        });
    }
    EXPECT_EQ(db.select("select * from ITENSOC order by CODOC"), antes);
    EXPECT_EQ(db.count("LOGACAO"), 0);
    EXPECT_EQ(db.select("select TOTAL from OC where CODOC = 100"), (QList<QVariantList>{{120.0}}));
}

// "Abrir" of the inspection is enabled exactly when the attachment has a
// name: not at all on an order without one, from the editor's creation on.
TEST_F(EditorAMao, AbrirDaInspecaoSoComAnexo) {
    db.rows("INSPECAOOC", {"CODEMPRESA", "CODOC", "EMITIR", "RNCR"},
            {{1, 101, 0, "/srv/rncr/101.pdf"}});
    Abre([&](TfOrdemCompra& t) {
        QTabWidget& paginas = *t.ui().pcOrdemCompra;
        click(*paginas.tabBar(), paginas.tabBar()->tabRect(4).center());
        auto* abrir = t.findChild<QPushButton*>(QStringLiteral("bAbrir"));
        ASSERT_EQ(t.ui().pNumeroOC->text(), QStringLiteral("100"));
        EXPECT_FALSE(abrir->isEnabled());
        click(*t.ui().sbProximo);
        ASSERT_EQ(t.ui().pNumeroOC->text(), QStringLiteral("101"));
        EXPECT_TRUE(abrir->isEnabled());
        click(*t.ui().sbProximo);
        EXPECT_FALSE(abrir->isEnabled());
    });
}

// An apportioned order (its project is the apportionment's marker) and an
// order without an account are walked to like any other.
TEST_F(EditorAMao, OCaminhoPassaPorOrdensSemCentro) {
    db.exec("update OC set CODCCPROJETOS = 999999 where CODOC = 101;"
            "update OC set CODCCCONTAS = null where CODOC = 102");
    db.rows("CCPROJETOS", {"CODEMPRESA", "CODCCPROJETOS", "DESCRICAO", "CODUSADO"},
            {{1, 20, "Pintura", "P.020"}});
    db.rows("RATEIO_DOCUMENTO",
            {"CODEMPRESA", "CODRATEIO", "CODSEQ", "TIPO_DOC", "DOC", "CODCCPROJETOS", "PERCENTUAL"},
            {{1, 1, 1, "OC", 101, 10, 60}, {1, 1, 2, "OC", 101, 20, 40}});
    QStringList vistas;
    Abre([&](TfOrdemCompra& t) {
        vistas << t.ui().pNumeroOC->text();
        for (int i = 0; i < 2; ++i) {
            click(*t.ui().sbProximo);
            vistas << t.ui().pNumeroOC->text();
        }
    });
    EXPECT_EQ(vistas, (QStringList{"100", "101", "102"}));
}

// ---------------------------------------------------------------------
// A 50-line order typed through the grid

// Exact decimal amounts: a fraction of 128-bit integers.
struct Fracao {
    __int128 num = 0, den = 1;
    Fracao() = default;
    Fracao(__int128 n, __int128 d = 1) : num(n), den(d) { reduz(); }
    void reduz() {
        if (den < 0) {
            num = -num;
            den = -den;
        }
        __int128 a = num < 0 ? -num : num, b = den;
        while (b != 0) {
            const __int128 r = a % b;
            a = b;
            b = r;
        }
        if (a > 1) {
            num /= a;
            den /= a;
        }
    }
    Fracao operator+(const Fracao& o) const { return {num * o.den + o.num * den, den * o.den}; }
    Fracao operator-(const Fracao& o) const { return {num * o.den - o.num * den, den * o.den}; }
    Fracao operator*(const Fracao& o) const { return {num * o.num, den * o.den}; }
    Fracao operator/(const Fracao& o) const { return {num * o.den, den * o.num}; }
    // In hundredths, half away from zero.
    qint64 centavos() const {
        const __int128 n = num * 100;
        const __int128 q = (2 * (n < 0 ? -n : n) + den) / (2 * den);
        return qint64(n < 0 ? -q : q);
    }
};

Fracao centesimos(qint64 c) {
    return Fracao(c, 100);
}

// A stored amount to the cent.
qint64 centavos(const QVariant& v) {
    return std::llround(v.toDouble() * 100);
}

QString texto(qint64 centesimos) {
    QString t = QString::number(std::llabs(centesimos) / 100) + u',' +
                QStringLiteral("%1").arg(std::llabs(centesimos) % 100, 2, 10, QLatin1Char('0'));
    return centesimos < 0 ? u'-' + t : t;
}

// One line of order 300 as stored and as the user retypes it, amounts in
// hundredths (of a unit, a currency unit, a percent point).
struct LinhaCenario {
    QString codigo;
    qint64 qtdade, faturada;      // stored
    qint64 bruto;                 // typed
    qint64 desconto = 0, ipi = 0; // typed when not 0
    qint64 icmsSt = 0;            // typed when not 0
    qint64 novaQtdade = 0;        // typed after the discount when not 0
    qint64 qtdadeFinal() const { return novaQtdade ? novaQtdade : qtdade; }
    // The net price as written: gross - discount / quantity, to the cent.
    qint64 liquido() const {
        return (centesimos(bruto) - centesimos(desconto) / centesimos(qtdadeFinal())).centavos();
    }
};

QList<LinhaCenario> cenario() {
    QList<LinhaCenario> linhas;
    for (int i = 1; i <= 50; ++i) {
        LinhaCenario l;
        l.codigo = QStringLiteral("IT%1").arg(i, 2, 10, QLatin1Char('0'));
        l.qtdade = (10 + i % 7) * 100;
        // Partly invoiced every fifth line, whole on four of them.
        l.faturada = i % 11 == 0 ? l.qtdade : i % 5 == 0 ? 400 : 0;
        l.bruto = 1000 + 137 * i;
        if (i % 3 == 0)
            l.desconto = 100 * (i % 4 + 1) + 7 * i;
        if (i % 4 == 0)
            l.ipi = i % 8 == 0 ? 750 : 500;
        if (i % 6 == 0)
            l.icmsSt = 37 * i;
        if (i % 3 == 0 && l.faturada != l.qtdade)
            l.novaQtdade = i % 2 != 0 ? 1250 : 700;
        else if (i % 7 == 0 && l.faturada != l.qtdade)
            l.novaQtdade = 900;
        linhas << l;
    }
    return linhas;
}

// What the order's lines amount to, in exact decimals, from the prices as
// written: the total (ICMS-ST - discount + quantity x gross x (1 + IPI))
// and what is still to invoice (with F the invoiced quantity capped at
// the quantity: ICMS-ST while something is left, - discount, + (quantity
// - F) x gross x (1 + IPI)), the gross price being net + discount /
// quantity.
struct Somas {
    Fracao total, aFaturar;
};

Somas somas(const QList<LinhaCenario>& linhas) {
    Somas s;
    for (const LinhaCenario& l : linhas) {
        const Fracao q = centesimos(l.qtdadeFinal());
        const Fracao bruto = centesimos(l.liquido()) + centesimos(l.desconto) / q;
        const Fracao comIpi = Fracao(1) + Fracao(l.ipi, 10000);
        const Fracao st = centesimos(l.icmsSt), d = centesimos(l.desconto);
        s.total = s.total + st - d + q * bruto * comIpi;
        const Fracao f = centesimos(std::min(l.faturada, l.qtdadeFinal()));
        const Fracao e = l.qtdadeFinal() != l.faturada ? st : Fracao(0);
        s.aFaturar = s.aFaturar + e - d + (q - f) * bruto * comIpi;
    }
    return s;
}

class PedidoDigitado : public EditorAMao {
protected:
    // Order 300 alone in the list: normal condition, not authorised, 50
    // stock lines of supplier 501 at 10,00 each.
    PedidoDigitado() : linhas(cenario()) {
        LimpaOrdens();
        db.insert("OC", {{"CODEMPRESA", 1},
                         {"CODOC", 300},
                         {"DATA", kovrel::testing::date("2013-05-06")},
                         {"CODFORNECEDOR", 501},
                         {"CODUSUARIOSOLICITANTE", 1},
                         {"CODCONDPGTO", 1},
                         {"CODCCCONTAS", 212},
                         {"CODCCPROJETOS", 10},
                         {"CODMOEDA", 1},
                         {"PRAZOFINANCEIRO", kovrel::testing::date("2013-06-10")},
                         {"GERARFINANCEIRO", "S"},
                         {"TOTAL", 0.0}});
        QList<QVariantList> ie, fornecedor, itens;
        for (const LinhaCenario& l : linhas) {
            ie << QVariantList{10, l.codigo, QStringLiteral("Peça ") + l.codigo, "UN"};
            fornecedor << QVariantList{1, 501, 10, l.codigo, "UN", 1};
            itens << QVariantList{1,
                                  300,
                                  10,
                                  l.codigo,
                                  10,
                                  l.qtdade / 100.0,
                                  10.0,
                                  0.0,
                                  l.faturada / 100.0,
                                  l.faturada / 100.0,
                                  "A"};
        }
        db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO", "UNIDADE"}, ie);
        db.rows("FORNECEDORIE",
                {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE", "UNIDADEENTRADA", "COEFENTRADA"},
                fornecedor);
        db.rows("ITENSOC",
                {"CODEMPRESA", "CODOC", "CODFAMILIA", "CODIE", "CODCCPROJETOS", "QTDADE", "PRECO",
                 "DESCONTO", "QTDADEFATURADA", "QTDADERECEBIDA", "STATUS"},
                itens);
    }

    QList<LinhaCenario> linhas;
};

// Every line retyped by hand, in the order a buyer works: gross price,
// discount, IPI, ICMS-ST, and on some lines the quantity again after the
// discount; then saved. Header total, lines and payable are the exact
// decimal sums to the cent; reopened, the order shows the stored total.
TEST_F(PedidoDigitado, CinquentaLinhasPelaGradeGravamTotalLinhasEPagarQueConcordam) {
    const Somas esperado = somas(linhas);
    double salvo = 0;
    Abre([&](TfOrdemCompra& t) {
        click(*t.ui().sbAlterar);
        ASSERT_FALSE(t.ui().DBGItens->isReadOnly());
        ASSERT_EQ(t.TabelaTemporariaOC->recordCount(), 50);
        for (const LinhaCenario& l : linhas) {
            SCOPED_TRACE(l.codigo.toStdString());
            celula(t, l.codigo, "PRECOBRUTO");
            digita(texto(l.bruto));
            if (l.desconto)
                digita(texto(l.desconto));
            if (l.ipi) {
                celula(t, l.codigo, "IPI");
                digita(texto(l.ipi));
            }
            if (l.icmsSt) {
                celula(t, l.codigo, "ICMSST");
                digita(texto(l.icmsSt));
            }
            if (l.novaQtdade) {
                celula(t, l.codigo, "QTDADE");
                digita(texto(l.novaQtdade));
            }
            EXPECT_EQ(mostrado(t, l.codigo, "PRECO"), texto(l.liquido()));
        }
        // The screen sums the net prices as the save stores them.
        EXPECT_EQ(qint64(std::llround(total(t) * 100)), esperado.total.centavos());
        EXPECT_EQ(qint64(std::llround(t.ui().neTotalFaturar->value() * 100)),
                  esperado.aFaturar.centavos());
        roteiro.answer(QStringLiteral("Fechar"));
        click(*t.ui().sb_salvar);
        ASSERT_FALSE(t.ui().sb_salvar->isEnabled());
        salvo = total(t);
    });
    EXPECT_EQ(qint64(std::llround(salvo * 100)), esperado.total.centavos());

    const auto gravadas = db.select("select CODIE, QTDADE, PRECO, DESCONTO, IPI, ICMSST from "
                                    "ITENSOC where CODOC = 300 order by CODIE");
    ASSERT_EQ(gravadas.size(), 50);
    for (int i = 0; i < 50; ++i) {
        const LinhaCenario& l = linhas[i];
        SCOPED_TRACE(l.codigo.toStdString());
        EXPECT_EQ(gravadas[i][0].toString(), l.codigo);
        EXPECT_EQ(centavos(gravadas[i][1]), l.qtdadeFinal());
        EXPECT_EQ(centavos(gravadas[i][2]), l.liquido());
        EXPECT_EQ(centavos(gravadas[i][3]), l.desconto);
        EXPECT_EQ(centavos(gravadas[i][4]), l.ipi);
        EXPECT_EQ(centavos(gravadas[i][5]), l.icmsSt);
    }
    EXPECT_EQ(centavos(db.scalar("select TOTAL from OC where CODOC = 300")),
              esperado.total.centavos());
    // Normal condition: one payable of what is still to invoice.
    const auto pagar = db.select("select VALOR from PROGPAGARPROV where CODOC = 300");
    ASSERT_EQ(pagar.size(), 1);
    EXPECT_EQ(centavos(pagar[0][0]), esperado.aFaturar.centavos());

    // Reopened, the order shows the stored total and what is left to
    // invoice, to the cent.
    Abre([&](TfOrdemCompra& t) {
        ASSERT_EQ(t.ui().pNumeroOC->text(), QStringLiteral("300"));
        EXPECT_EQ(qint64(std::llround(total(t) * 100)), esperado.total.centavos());
        EXPECT_EQ(qint64(std::llround(t.ui().neTotalFaturar->value() * 100)),
                  esperado.aFaturar.centavos());
    });
}

} // namespace
