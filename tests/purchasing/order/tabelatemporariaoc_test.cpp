/*
 * Tests the temporary item table for an order. NomeTabelaTemporariaOC builds its name from a user
 * code and a time. CriaTabelaTemporaria defines the table on the local database and binds a
 * fifteen-column grid to it. The tests also cover LimpaTabelaTemporaria's emptying and
 * ApagaTabelaTemporaria's drop. The fixture sets UsuarioLogado to user 7 before creating the
 * table, because the name begins with OC and that code. The destructor drops the table only if it
 * is open or still named, and swallows errors, since a table that is already gone makes the drop
 * throw.
 */
#include "purchasing/order/tabelatemporariaoc.h"

#include "db/common/errors.h"
#include "db/localdatabase.h"
#include "db/table.h"
#include "services/uFENK.h"
#include "ui/dbgrid.h"

#include <QDir>
#include <QTime>
#include <gtest/gtest.h>

using kovrel::db::FieldType;
using kovrel::db::Table;

namespace {

TEST(TabelaTemporariaOC, NomeComUsuarioEHoraEmDoisDigitos) {
    struct Caso {
        int usuario;
        QTime hora;
        const char* nome;
    };
    // The user code is not padded, but hour, minute and second are two digits each: user 12 at
    // 09:05:07 gives OC12090507, and user 1 at midnight gives OC1000000.
    for (const Caso& c :
         {Caso{12, QTime(9, 5, 7), "OC12090507"}, Caso{7, QTime(23, 59, 59), "OC7235959"},
          Caso{1, QTime(0, 0, 0), "OC1000000"}})
        EXPECT_EQ(NomeTabelaTemporariaOC(c.usuario, c.hora), c.nome);
}

class TabelaDeItens : public ::testing::Test {
protected:
    TabelaDeItens() {
        usuario.CodUsuario = 7;
        UsuarioLogado = &usuario;
        CriaTabelaTemporaria(tabela, grade);
    }
    ~TabelaDeItens() override {
        if (tabela.active() || !tabela.tableName().isEmpty())
            try {
                ApagaTabelaTemporaria(tabela);
            } catch (...) {
            }
        UsuarioLogado = nullptr;
    }
    // Appends and posts one row with CODOC 0 and the given family, code, description and
    // CODUSADOCCPROJETOS text.
    void linha(int familia, const QString& codigo, const QString& descricao,
               const QString& ccUsado = {}) {
        tabela.append();
        tabela.setFieldValue("CODOC", 0);
        tabela.setFieldValue("CODFAMILIA", familia);
        tabela.setFieldValue("CODIGO", codigo);
        tabela.setFieldValue("DESCRICAO", descricao);
        tabela.setFieldValue("CODUSADOCCPROJETOS", ccUsado);
        tabela.post();
    }
    // Walks from first to eof, so the list follows whatever index is current.
    QStringList coluna(const QString& campo) {
        QStringList out;
        for (tabela.first(); !tabela.eof(); tabela.next())
            out << tabela.fieldByName(campo)->asString();
        return out;
    }

    TUsuario usuario{};
    Table tabela;
    kovrel::ui::TDBGrid3D grade;
};

TEST_F(TabelaDeItens, CamposNaOrdemEGradeComAsQuinzeColunas) {
    EXPECT_TRUE(tabela.tableName().startsWith("OC7"));
    // "OC7" plus six time digits makes nine characters.
    EXPECT_EQ(tabela.tableName().size(), 9);
    EXPECT_FALSE(tabela.active()); // the editor opens it
    EXPECT_EQ(&tabela.connection(), &kovrel::db::localDatabase());
    // No file in the working directory starts with the table's name.
    EXPECT_TRUE(QDir::current().entryList({tabela.tableName() + "*"}).isEmpty());

    tabela.open();
    struct Campo {
        const char* nome;
        FieldType tipo;
        int tamanho;
    };
    const Campo campos[] = {
        {"CODOC", FieldType::Integer, 0},
        {"CODFAMILIA", FieldType::Integer, 0},
        {"CODIGO", FieldType::String, 25},
        {"CODCCPROJETOS", FieldType::Integer, 0},
        {"QTDADE", FieldType::Float, 0},
        {"PRECO", FieldType::Float, 0},
        {"IPI", FieldType::Float, 0},
        {"ICMS", FieldType::Float, 0},
        {"PRAZOENTREGA", FieldType::DateTime, 0},
        {"QTDADERECEBIDA", FieldType::Float, 0},
        {"QTDADEFATURADA", FieldType::Float, 0},
        {"DESCRICAO", FieldType::String, 200},
        {"CODUSADOCCPROJETOS", FieldType::String, 10},
        {"ORIGEM", FieldType::String, 5},
        {"UNIDADEENTRADA", FieldType::String, 5},
        {"ORIGEMPROGCOMPRAS", FieldType::String, 2},
        {"OBS", FieldType::String, 500},
        {"CODEMPRESA", FieldType::Integer, 0},
        {"CODCOTACAO", FieldType::Integer, 0},
        {"QTDADEATENDIDA", FieldType::Float, 0},
        {"ICMSST", FieldType::Float, 0},
        {"BCICMSST", FieldType::Float, 0},
        {"DESCONTO", FieldType::Float, 0},
        {"PRECOBRUTO", FieldType::Float, 0},
        {"VALORANTIGO", FieldType::Float, 0},
        {"QTDADEANTIGA", FieldType::Float, 0},
    };
    // ASSERT keeps the loop from indexing past the 26 entries of campos.
    ASSERT_EQ(tabela.fieldCount(), 26);
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(campos[i].nome);
        EXPECT_EQ(tabela.field(i)->fieldName(), campos[i].nome);
        EXPECT_EQ(tabela.field(i)->dataType(), campos[i].tipo);
        // Sizes are checked only for String fields; the 0 given for other types is never compared.
        if (campos[i].tipo == FieldType::String) {
            EXPECT_EQ(tabela.field(i)->size(), campos[i].tamanho);
        }
    }

    struct Coluna {
        const char* campo;
        const char* titulo;
        bool somenteLeitura, reticencias;
    };
    const Coluna colunas[] = {
        {"CODIGO", "Código", true, true},
        {"DESCRICAO", "Descrição", true, false},
        {"QTDADE", "Qtdade", false, false},
        {"PRECOBRUTO", "Preço Bruto", false, false},
        {"DESCONTO", "Desconto", false, false},
        {"PRECO", "Preço Liq.", false, false},
        {"IPI", "IPI (%)", false, false},
        {"ICMS", "ICMS (%)", false, false},
        {"CODUSADOCCPROJETOS", "CC/Proj", true, true},
        {"PRAZOENTREGA", "Prazo", false, false},
        {"QTDADEFATURADA", "Qt. Fat.", true, false},
        {"QTDADERECEBIDA", "Qt. Rec.", true, false},
        {"UNIDADEENTRADA", "Unidade", false, false},
        {"ICMSST", "ICMSST", false, false},
        {"BCICMSST", "BCICMSST", false, false},
    };
    EXPECT_EQ(grade.dataset(), &tabela);
    // Only 15 of the 26 fields appear as columns; CODIGO and CC/Proj are read-only with an
    // ellipsis button, and the two received quantities are read-only without one.
    ASSERT_EQ(grade.columnCount(), 15);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(colunas[i].campo);
        EXPECT_EQ(grade.column(i).fieldName, colunas[i].campo);
        EXPECT_EQ(grade.columnTitle(i), QString::fromUtf8(colunas[i].titulo));
        EXPECT_EQ(grade.column(i).readOnly, colunas[i].somenteLeitura);
        EXPECT_EQ(grade.column(i).ellipsisButton, colunas[i].reticencias);
    }
}

TEST_F(TabelaDeItens, ChavePrimariaEIndicesSemDistincaoDeCaixa) {
    tabela.open();
    linha(10, "PARAF-01", "parafuso sextavado", "b-12");
    linha(10, "arruela", "Arruela lisa", "A-3");
    linha(0, "ETAPA1", "Usinagem", "");
    // PARAF-01 again, but in family 20, is accepted because the family is part of the key.
    linha(20, "PARAF-01", "Parafuso de outra família", "a-1");

    // The same order, family and code again is refused.
    tabela.append();
    tabela.setFieldValue("CODOC", 0);
    tabela.setFieldValue("CODFAMILIA", 10);
    tabela.setFieldValue("CODIGO", "PARAF-01");
    // Order 0, family 10 and PARAF-01 already exist, so post throws; cancel drops the pending row,
    // leaving four.
    EXPECT_THROW(tabela.post(), kovrel::db::DatabaseError);
    tabela.cancel();

    // Primary order: order, family, code.
    EXPECT_EQ(coluna("CODIGO"), (QStringList{"ETAPA1", "PARAF-01", "arruela", "PARAF-01"}));
    struct Caso {
        const char* indice;
        const char* campo;
        QStringList ordem;
    };
    // Ignoring case, arruela sorts before ETAPA1, and a-1 sorts before A-3 and b-12; the empty CC
    // text comes first.
    const Caso casos[] = {
        {"CODIGO", "CODIGO", {"arruela", "ETAPA1", "PARAF-01", "PARAF-01"}},
        {"DESCRICAO",
         "DESCRICAO",
         {"Arruela lisa", "Parafuso de outra família", "parafuso sextavado", "Usinagem"}},
        {"CODUSADOCCPROJETOS", "CODUSADOCCPROJETOS", {"", "a-1", "A-3", "b-12"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        tabela.setIndexName(c.indice);
        EXPECT_EQ(coluna(c.campo), c.ordem);
    }
    tabela.setIndexName("PRAZOENTREGA");
    // Switching to the PRAZOENTREGA index still lists all four rows, none of which has a date.
    EXPECT_EQ(tabela.recordCount(), 4);
}

TEST_F(TabelaDeItens, ObservacaoAteQuinhentosCaracteres) {
    tabela.open();
    linha(10, "PARAF-01", "parafuso");
    tabela.edit();
    // Exactly TamanhoObsItemOC characters are accepted, and the limit counts characters, so é
    // counts once.
    tabela.setFieldValue("OBS", QString(TamanhoObsItemOC, u'é'));
    EXPECT_THROW(tabela.setFieldValue("OBS", QString(TamanhoObsItemOC + 1, u'é')),
                 kovrel::EInvalidOperation);
    tabela.post();
    EXPECT_EQ(tabela.fieldByName("OBS")->asString().size(), TamanhoObsItemOC);
}

TEST_F(TabelaDeItens, LimpaComAGradeSuspensaEApagaATabela) {
    tabela.open();
    for (int i = 1; i <= 5; ++i)
        linha(10, QStringLiteral("IT%1").arg(i), QStringLiteral("Item %1").arg(i));
    // The table is closed before the listener is added, so the notices counted come only from
    // LimpaTabelaTemp.
    tabela.close();
    // What the grid hears: the opening, then the deletions once, not per row.
    QList<kovrel::db::Dataset::Change> avisos;
    const int id = tabela.addListener([&](kovrel::db::Dataset::Change c) { avisos << c; });
    LimpaTabelaTemp(tabela);
    tabela.removeListener(id);
    EXPECT_TRUE(tabela.active());
    EXPECT_TRUE(tabela.isEmpty());
    EXPECT_EQ(grade.rowCount(), 0);
    EXPECT_EQ(avisos.count(kovrel::db::Dataset::Change::Opened), 1);
    // Five rows are deleted, yet the listener hears one Opened and one DataChanged, not one notice
    // per row.
    EXPECT_EQ(avisos.count(kovrel::db::Dataset::Change::DataChanged), 1);

    const QString nome = tabela.tableName();
    ApagaTabelaTemporaria(tabela);
    EXPECT_FALSE(tabela.active());
    Table outra(&kovrel::db::localDatabase(), nome);
    // After the drop, opening the table by its old name throws, and so does dropping it a second
    // time.
    EXPECT_THROW(outra.open(), kovrel::db::DatabaseError);
    EXPECT_THROW(ApagaTabelaTemporaria(tabela), kovrel::db::DatabaseError);
}

} // namespace
