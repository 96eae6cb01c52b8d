// Figures typed by hand with a decimal comma, as a pt-BR user writes them,
// in a computed column, a filter and a group condition: each is one
// number, and the query gives the rows sqlite3 gives for the same figures.
#include "db/query.h"
#include "query/builders/construtoresavancados.h"
#include "query/model/execucao.h"
#include "query/support/assistentefixture.h"
#include "support/realdialogs.h"
#include "support/userinput.h"

#include <QPlainTextEdit>

namespace {

using kovrel::testing::date;

class FigurasDigitadas : public AssistenteFixture {
protected:
    FigurasDigitadas() {
        DefineFuncaoAvancada(ConstroiExpressaoAvancada);
        // Invoices about the ends of a range typed as 1,5 and 2,5.
        db.rows("NOTAFISCAL", {"CODEMPRESA", "NUMNOTA", "CODCLIENTE", "DATA", "VALOR"},
                {{1, 30, 1, date("2024-01-08"), 1.5},
                 {1, 31, 2, date("2024-01-09"), 2.5},
                 {1, 32, 3, date("2024-02-10"), 2.51},
                 {1, 33, 1, date("2024-02-11"), 1.49},
                 {1, 34, 2, date("2024-02-12"), 2.05}});
    }

    // "Avançado..." of a page, the expression typed into the builder's
    // memo by hand, then "OK".
    void constroi(const QString& Botao, const QString& Construtor, const QString& Texto) {
        kovrel::testing::ModalScript roteiro;
        roteiro.on(Construtor, [Texto](QWidget& d) {
            auto* memo = d.findChild<QPlainTextEdit*>(QStringLiteral("mmExpressao"));
            ASSERT_NE(memo, nullptr);
            kovrel::testing::click(*memo);
            kovrel::testing::typeText(Texto);
            kovrel::testing::clickButton(d, QStringLiteral("OK"));
        });
        clica(Botao);
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(", ").toStdString();
    }

    // A column into "Colunas", and the same column into "Classificado por".
    void inclui(const QString& Campo) {
        marca("lbDisponiveisCampos", {Campo});
        clica("btIncluirCampos");
    }
    void classificaPor(const QString& Campo) {
        pagina(3);
        marca("lbCamposClassif", {Campo});
        clica("btClassIncluir");
    }

    // Typed straight into one of the wizard's memos.
    void escreve(const QString& Memo, const QString& Texto) {
        auto* memo = controle<QPlainTextEdit>(Memo);
        ASSERT_NE(memo, nullptr);
        kovrel::testing::click(*memo);
        kovrel::testing::pressKey(Qt::Key_End, Qt::ControlModifier);
        kovrel::testing::typeText(Texto);
    }

    // By invoice: its number, computed columns built in "Avançado..." and
    // a filter typed by hand.
    void porNota(const QStringList& Colunas, const QString& Filtro) {
        abre();
        inclui("NUMNOTA");
        for (const QString& c : Colunas)
            constroi("btAvancadoCampos", "foCampoAv", c);
        pagina(1);
        escreve("mmFiltro", Filtro);
        classificaPor("NUMNOTA");
    }

    // By customer: the customer shown and grouped, a computed column built
    // in "Avançado..." and a group condition typed by hand.
    void porCliente(const QString& Coluna, const QString& Condicao) {
        abre();
        inclui("CODCLIENTE");
        pagina(4);
        marca("lbCamposTot", {"CODCLIENTE"});
        clica("btTotIncluir");
        pagina(0);
        constroi("btAvancadoCampos", "foCampoAv", Coluna);
        pagina(4);
        escreve("mmTotAvancado", Condicao);
        classificaPor("CODCLIENTE");
    }

    // "Avançar >>", then the statement it handed over, run: its rows
    // by value.
    QList<QVariantList> executa() {
        kovrel::testing::ModalScript roteiro; // a box nobody expects is closed and reported
        clica("BitBtn5");
        EXPECT_TRUE(roteiro.seen().isEmpty()) << roteiro.messages().join(" | ").toStdString();
        if (resultados.isEmpty()) {
            ADD_FAILURE() << "no statement";
            return {};
        }
        kovrel::db::Query q(&db.connection());
        AbreConsulta(q, resultados.last().sql);
        QList<QVariantList> r;
        for (q.first(); !q.eof(); q.next()) {
            QVariantList linha;
            for (int i = 0; i < q.fieldCount(); ++i)
                linha << q.field(i)->value();
            r << linha;
        }
        return r;
    }

    void confere(const QList<QVariantList>& Obtidas, const QString& Sqlite) {
        const QList<QVariantList> esperadas = db.select(Sqlite);
        ASSERT_EQ(Obtidas.size(), esperadas.size()) << resultados.last().sql.toStdString();
        for (qsizetype l = 0; l < esperadas.size(); ++l) {
            ASSERT_EQ(Obtidas[l].size(), esperadas[l].size())
                << "one column per figure: " << resultados.last().sql.toStdString();
            for (qsizetype c = 0; c < esperadas[l].size(); ++c)
                EXPECT_NEAR(Obtidas[l][c].toDouble(), esperadas[l][c].toDouble(), 1e-9)
                    << "row " << l << ", column " << c;
        }
    }

    kovrel::testing::RealDialogs reais;
};

TEST_F(FigurasDigitadas, ColunasCalculadasEFiltroComVirgulaDecimal) {
    porNota({"NOTA.VALOR * 1,5", "NOTA.VALOR / 2,5"},
            "(NOTA.VALOR BETWEEN 1,5 E 2,5 OU NOTA.VALOR * 1,5 > 1000)");
    EXPECT_EQ(itens("lbTituloCampo").mid(1), QStringList({"NOTA.VALOR * 1,5", "NOTA.VALOR / 2,5"}));

    confere(executa(), "select NUMNOTA, VALOR * 1.5, VALOR / 2.5 from NOTAFISCAL "
                       "where CODEMPRESA = 1 and (VALOR between 1.5 and 2.5 or VALOR * 1.5 > 1000) "
                       "order by NUMNOTA");
}

TEST_F(FigurasDigitadas, CondicaoDeGrupoComVirgulaDecimal) {
    porCliente("SUM(NOTA.VALOR) * 1,5", "SUM(NOTA.VALOR) / 2,5 BETWEEN 1,5 E 65,5");
    confere(executa(), "select CODCLIENTE, sum(VALOR) * 1.5 from NOTAFISCAL where CODEMPRESA = 1 "
                       "group by CODCLIENTE having sum(VALOR) / 2.5 between 1.5 and 65.5 "
                       "order by CODCLIENTE");
}

// A figure that begins an operand: first in a computed column, after a
// "(" that groups, first in a condition, inside an aggregate.
TEST_F(FigurasDigitadas, FiguraQueAbreUmOperando) {
    porNota({"1,5 * NOTA.VALOR", "(0,5 + NOTA.VALOR) / 2"},
            "2,05 <> NOTA.VALOR E (2,5 > NOTA.VALOR OU NOTA.VALOR = 2,51)");
    confere(executa(), "select NUMNOTA, 1.5 * VALOR, (0.5 + VALOR) / 2 from NOTAFISCAL "
                       "where CODEMPRESA = 1 and 2.05 <> VALOR and (2.5 > VALOR or VALOR = 2.51) "
                       "order by NUMNOTA");
}

TEST_F(FigurasDigitadas, FiguraDentroDaSomaNaCondicaoDeGrupo) {
    porCliente("SUM(NOTA.VALOR * 1,5)", "SUM(NOTA.VALOR * 0,5) > 1,5");
    confere(executa(), "select CODCLIENTE, sum(VALOR * 1.5) from NOTAFISCAL where CODEMPRESA = 1 "
                       "group by CODCLIENTE having sum(VALOR * 0.5) > 1.5 order by CODCLIENTE");
}

// A figure whose separators could mean two values is refused with its own
// message, once, as a refusal: not with the notice of a program fault.
TEST_F(FigurasDigitadas, FiguraAmbiguaERecusadaComSuaMensagem) {
    abre();
    inclui("NUMNOTA");
    pagina(1);
    auto recusa = [this](const QString& Botao) {
        kovrel::testing::ModalScript roteiro;
        clica(Botao);
        ASSERT_EQ(roteiro.messages().size(), 1) << roteiro.messages().join(" | ").toStdString();
        EXPECT_TRUE(roteiro.messages()[0].contains(u"\"1,234.5\" tem separadores ambíguos"))
            << roteiro.messages()[0].toStdString();
    };
    // Typed into the filter page's value for a numeric column.
    escolhe("lbCampoFiltro", "VALOR");
    escolhe("cbClausulaFiltro", "IGUAL A");
    digita("edvalor", "1,234.5");
    recusa("btnInserirFiltro");
    EXPECT_TRUE(controle<QPlainTextEdit>("mmFiltro")->toPlainText().isEmpty());
    // Typed by hand into the filter.
    escreve("mmFiltro", "NOTA.VALOR * 2 > 1,234.5");
    recusa("BitBtn5");
    EXPECT_TRUE(resultados.isEmpty());
}

} // namespace
