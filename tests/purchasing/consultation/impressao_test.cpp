// The supplier lists and the print loop, with the recording print library.
#include "consultafixture.h"

#include "db/query.h"
#include "purchasing/consultation/impressaoconsulta.h"
#include "purchasing/consultation/listafornecedores.h"
#include "purchasing/consultation/sqlconsultaprecos.h"
#include "support/doubles_log.h"
#include "ui/scripteddialogs.h"

#include <QJsonArray>
#include <QListWidget>

using kovrel::db::Query;

namespace {

// Each entry's text gets "*" when it is selected, so order and marks are checked together.
QStringList textos(const QListWidget& l) {
    QStringList t;
    for (int i = 0; i < l.count(); ++i)
        t << l.item(i)->text() + (l.item(i)->isSelected() ? "*" : "");
    return t;
}

class ListasFornecedores : public ConsultaFixture {
protected:
    ListasFornecedores() {
        // MultiSelection keeps several entries selected when setSelected is called on each.
        for (QListWidget* l : {&disponiveis, &utilizados})
            l->setSelectionMode(QAbstractItemView::MultiSelection);
    }
    // "Disponíveis" of one item, as the screen fills it.
    void carrega(const QString& codigo) {
        // The list is cleared and filled by two queries: the obligatory suppliers first, which
        // AdicionaFornecedor gets with true, then the optional ones.
        disponiveis.clear();
        for (bool obrig : {true, false}) {
            Query q(&db.connection());
            q.setSql(SQLFornecedoresItem(obrig));
            q.paramByName("xCodIE").setAsString(codigo);
            q.paramByName("xCodEmpresa").setAsInteger(1);
            q.paramByName("xCodFamilia").setAsInteger(10);
            q.open();
            for (; !q.eof(); q.next())
                AdicionaFornecedor(disponiveis,
                                   {q.fieldByName("CODPESSOA")->asInteger(),
                                    q.fieldByName("FANTASIA")->asString()},
                                   obrig);
        }
        // Sorting by text puts "Aços" before "Ferragens".
        disponiveis.sortItems();
        if (disponiveis.count())
            disponiveis.setCurrentItem(disponiveis.item(0), QItemSelectionModel::NoUpdate);
    }
    QListWidget disponiveis, utilizados;
};

TEST_F(ListasFornecedores, ObrigatoriosMarcadosUnicosPorPessoaEMesmaFantasiaSeparada) {
    carrega("CH-1"); // 504 is inactive
    EXPECT_EQ(textos(disponiveis), (QStringList{"Aços*", "Ferragens"}));
    disponiveis.item(1)->setSelected(true); // 502 as well
    // The selected entries move into utilizados, and their marks in disponiveis are cleared.
    IncluiSelecionados(disponiveis, utilizados);
    EXPECT_EQ(textos(disponiveis), (QStringList{"Aços", "Ferragens"}));
    EXPECT_EQ(textos(utilizados), (QStringList{"Aços", "Ferragens"}));

    // The list was cleared, so Aços (501) is listed again next to 503, and both are marked as
    // obligatory for AA-1.
    carrega("AA-1"); // Aços again (chosen already) and the other Ferragens
    EXPECT_EQ(textos(disponiveis), (QStringList{"Aços*", "Ferragens*"}));
    IncluiSelecionados(disponiveis, utilizados);
    // Aços, already in utilizados, keeps its mark and is not added twice. 502 and 503 stay
    // separate by code although both are "Ferragens".
    EXPECT_EQ(textos(disponiveis), (QStringList{"Aços*", "Ferragens"}));
    EXPECT_EQ(Fornecedores(utilizados),
              (QList<TFornecedorCotar>{{501, "Aços"}, {502, "Ferragens"}, {503, "Ferragens"}}));

    utilizados.item(0)->setSelected(true);
    utilizados.item(2)->setSelected(true);
    // Two entries are selected, but nothing has the focus, so nothing is removed.
    ExcluiSelecionados(utilizados); // no focused entry: nothing
    EXPECT_EQ(utilizados.count(), 3);
    utilizados.setCurrentItem(utilizados.item(0), QItemSelectionModel::NoUpdate);
    // With the focus set, both selected entries, 501 and 503, are removed, leaving 502.
    ExcluiSelecionados(utilizados);
    EXPECT_EQ(Fornecedores(utilizados), (QList<TFornecedorCotar>{{502, "Ferragens"}}));
}

TEST_F(ListasFornecedores, SemEntradaFocadaNadaIncluido) {
    carrega("CH-1");
    // Aços is marked, but with no focused entry the include moves nothing.
    disponiveis.setCurrentItem(nullptr);
    IncluiSelecionados(disponiveis, utilizados);
    EXPECT_EQ(utilizados.count(), 0);
}

class Impressao : public ConsultaFixture {
protected:
    // Both queries use the fixture's connection and take user 1's items.
    Impressao() : itens(&db.connection()), folha(&db.connection()) {
        itens.setSql(SQLItensCotar());
        folha.setSql(SQLItensCotarFornec());
        for (Query* q : {&itens, &folha})
            q->paramByName("xCodUsuario").setAsInteger(1);
    }
    // Prints with the list on its first row, or on the item `atual`.
    TResultadoImpressao imprime(const QList<TFornecedorCotar>& f, const QString& atual = {}) {
        // The row current when printing starts gives the mail its Documento.
        itens.open();
        itens.first();
        if (!atual.isEmpty())
            itens.locate("CODIE", atual);
        return ImprimeFolhas({&db.connection(), &itens, &folha, &empresa, &usuario,
                              QStringLiteral("/tmp/kovrel-email")},
                             f, QByteArray("{\\rtf1 Prazo: 10 dias}"));
    }
    QStringList mensagens() const {
        QStringList t;
        for (const auto& m : dialogos.shown())
            t << m.text;
        return t;
    }
    Query itens, folha;
    kovrel::ui::ScriptedDialogs dialogos;
    kovrel::testing::DoublesLog log;
};

TEST_F(Impressao, UmaFolhaPorFornecedorComSeusItensEEndereco) {
    // ZZ-9 has no supplier, so it appears on no sheet.
    item(10, "CH-1", 4);
    item(10, "AA-1", 50);
    item(10, "ZZ-9", 1);
    const TResultadoImpressao r = imprime(
        {{501, "Aços"}, {505, "Sem Itens"}, {502, "Ferragens"}, {503, "Ferragens"}}, "CH-1");
    // Folhas counts the empty sheet too.
    EXPECT_EQ(r.Folhas, 4);
    EXPECT_TRUE(r.NaoEncontrados.isEmpty());
    EXPECT_TRUE(mensagens().isEmpty());
    const auto chamadas = log.calls();
    ASSERT_EQ(chamadas.size(), 4);
    // Each line is read as item code, quantity, supplier code and unit, and sorted, since line
    // order is not checked.
    auto linhas = [&](int i) {
        QStringList t;
        for (const auto& l : chamadas[i].args["linhas"].toArray()) {
            const QJsonArray a = l.toArray();
            t << QString("%1 %2 %3 %4")
                     .arg(a[0].toString())
                     .arg(a[1].toDouble())
                     .arg(a[2].toString(), a[3].toString());
        }
        t.sort();
        return t;
    };
    // 501's CH-1 line uses its own code AC-CH and unit KG, while the quantity stays 4 even with
    // coefficient 2. Its AA-1 link has no code, so the item's own AA-1 and PC are used.
    EXPECT_EQ(linhas(0), (QStringList{"AA-1 50 AA-1 PC", "CH-1 4 AC-CH KG"}));
    EXPECT_EQ(linhas(1), QStringList{}); // a supplier of none of the items: empty sheet
    // 502 has no code of its own for CH-1, so the line shows CH-1 and the item unit CH.
    EXPECT_EQ(linhas(2), QStringList{"CH-1 4 CH-1 CH"});
    EXPECT_EQ(linhas(3), QStringList{"AA-1 50 F-AA CX"});
    const QStringList destinos{"vendas@acos.com.br", "semitens@x.com.br",
                               "contato@ferragens-sp.com.br", "ferragens@rj.com.br"};
    const QStringList cidades{"Santo André", "Campinas", "São Paulo", "Rio de Janeiro"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject a = chamadas[i].args;
        EXPECT_EQ(a["mail"]["EmailDestino"].toString(), destinos[i]);
        EXPECT_EQ(a["fornecedor"]["Cidade"].toString(), cidades[i]);
        // One mail object for the whole print, on the item current at the start.
        EXPECT_EQ(a["mail"]["endereco"], chamadas[0].args["mail"]["endereco"]);
        // Documento is CH-1 because the items were located on CH-1 before printing.
        EXPECT_EQ(a["mail"]["Documento"].toString(), "CH-1");
        EXPECT_EQ(a["mail"]["TipoDocumento"].toString(), "CP");
        EXPECT_EQ(a["obs"].toString(), "{\\rtf1 Prazo: 10 dias}");
        EXPECT_EQ(a["empresa"]["CodEmpresa"].toInt(), 1);
        EXPECT_TRUE(a["temBanco"].toBool());
    }
    EXPECT_EQ(chamadas[0].args["fornecedor"]["CodigoTexto"].toString(), "501");
    EXPECT_EQ(chamadas[0].args["fornecedor"]["CGC"].toString(), "61.412.110/0001-55");
    EXPECT_EQ(chamadas[3].args["fornecedor"]["CodigoTexto"].toString(), "503");
}

TEST_F(Impressao, SemFornecedoresNenhumaChamadaEMensagem4) {
    item(10, "CH-1", 4);
    EXPECT_EQ(imprime({}).Folhas, 0);
    EXPECT_TRUE(log.calls().isEmpty());
    EXPECT_EQ(mensagens(), QStringList{"Não existem fornecedores selecionados."});
}

TEST_F(Impressao, NomeQueNaoResolveEPuladoEInformado) {
    item(10, "CH-1", 4);
    // After the rename, the pair {501, "Aços"} no longer matches. It is skipped and reported by
    // name, and only 502 is printed.
    db.exec("update PESSOA set FANTASIA = 'Aços Novos' where CODPESSOA = 501");
    const TResultadoImpressao r = imprime({{501, "Aços"}, {502, "Ferragens"}});
    EXPECT_EQ(r.Folhas, 1);
    EXPECT_EQ(r.NaoEncontrados, QStringList{"Aços"});
    const auto chamadas = log.calls();
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chamadas[0].args["fornecedor"]["CodigoTexto"].toString(), "502");
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].contains("Aços"));
}

TEST_F(Impressao, IdentificadorDoDocumentoNaoSaiDaPasta) {
    item(10, "../x/CH", 1);
    // An IE row is needed so this code exists as an item.
    db.insert("IE", {{"CODFAMILIA", 10}, {"CODIE", "../x/CH"}, {"DESCRICAO", "Estranho"}});
    imprime({{505, "Sem Itens"}});
    const auto chamadas = log.calls();
    ASSERT_EQ(chamadas.size(), 1);
    // The document name built from "../x/CH" keeps no dots or slashes.
    EXPECT_EQ(chamadas[0].args["mail"]["Documento"].toString(), "__x_CH");
}

TEST_F(Impressao, BibliotecaAusenteMensagem3) {
    item(10, "CH-1", 4);
    // The sibling folder points at a path that does not exist, so the print library cannot be
    // loaded. No sheet is printed, and the message names the library.
    kovrel::testing::SiblingFolder vazia(QStringLiteral("/nonexistent"));
    EXPECT_EQ(imprime({{501, "Aços"}}).Folhas, 0);
    EXPECT_EQ(mensagens(), QStringList{"Não foi possível carregar a DLL 'Lib\\Quelto.dll'."});
}

} // namespace
