#include "db/connection.h"
#include "db/errors.h"
#include "db/localdatabase.h"
#include "db/query.h"
#include "db/table.h"

#include <gtest/gtest.h>

using namespace kovrel;
using db::FieldType;
using db::Table;

namespace {

// A local table made from definitions: a two-field primary key and a
// case-insensitive index on the name.
class LocalTable : public ::testing::Test {
protected:
    LocalTable() {
        t.setFieldDefs({{"CODIGO", FieldType::Integer},
                        {"LOTE", FieldType::String, 5},
                        {"NOME", FieldType::String, 10},
                        {"QTDADE", FieldType::Float}});
        t.setIndexDefs({{"CODIGO", "CODIGO;LOTE", Table::IndexDef::Primary},
                        {"NOME", "NOME", Table::IndexDef::CaseInsensitive}});
        t.createTable();
        t.open();
    }
    void add(const QVariant& codigo, const QVariant& lote, const QVariant& nome) {
        t.append();
        t.setFieldValue("CODIGO", codigo);
        t.setFieldValue("LOTE", lote);
        t.setFieldValue("NOME", nome);
        t.post();
    }
    QStringList column(const QString& name) {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(name)->asString();
        return out;
    }
    int stored() {
        db::Query q(&c);
        q.setSql("select count(*) from ITENS");
        q.open();
        return static_cast<int>(q.field(0)->asInteger());
    }

    db::Connection c;
    Table t{&c, "ITENS"};
};

} // namespace

TEST_F(LocalTable, AppendPostEditAndDeleteWithTheirStates) {
    EXPECT_EQ(t.state(), Table::State::Browse);
    t.append();
    EXPECT_EQ(t.state(), Table::State::Insert);
    EXPECT_EQ(t.recordCount(), 1); // the new row shows before it is stored
    t.setFieldValue("CODIGO", 2);
    t.setFieldValue("NOME", "dois");
    EXPECT_EQ(stored(), 0);
    t.post();
    EXPECT_EQ(t.state(), Table::State::Browse);
    EXPECT_EQ(stored(), 1);

    // Appending while a row is typed posts it first; cancel drops the new
    // row and goes back to the row it started from.
    t.append();
    t.setFieldValue("CODIGO", 1);
    t.append();
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(t.recordCount(), 3);
    t.cancel();
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.fieldByName("CODIGO")->asInteger(), 1);

    // The primary index orders the rows; moving posts a row being edited.
    EXPECT_EQ(column("CODIGO"), (QStringList{"1", "2"}));
    t.first();
    t.edit();
    t.setFieldValue("QTDADE", 4.5);
    t.next();
    EXPECT_EQ(t.state(), Table::State::Browse);
    t.first();
    EXPECT_EQ(t.fieldByName("QTDADE")->asFloat(), 4.5);

    // Delete moves to the row that followed, else to the new last one.
    add(3, "A", "tres");
    t.first();
    t.deleteRecord();
    EXPECT_EQ(t.fieldByName("CODIGO")->asInteger(), 2);
    t.last();
    t.deleteRecord();
    EXPECT_EQ(t.fieldByName("CODIGO")->asInteger(), 2);
    t.deleteRecord();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(stored(), 0);
    EXPECT_THROW(t.deleteRecord(), EInvalidOperation);
}

TEST_F(LocalTable, PrimaryKeyRefusesASecondRowBlankFieldsIncluded) {
    add(1, "A", "um");
    add(1, "B", "um b");
    add(1, QVariant(), "sem lote");
    struct Caso {
        QVariant codigo, lote;
    };
    for (const Caso& k : {Caso{1, "A"}, Caso{1, QVariant()}, Caso{1, ""}}) {
        SCOPED_TRACE(k.lote.toString().toStdString());
        t.append();
        t.setFieldValue("CODIGO", k.codigo);
        t.setFieldValue("LOTE", k.lote);
        EXPECT_THROW(t.post(), db::DatabaseError);
        EXPECT_EQ(t.state(), Table::State::Insert); // still there to correct
        t.cancel();
    }
    // The key is case-sensitive, and a row keeps its own key when edited.
    add(1, "a", "minúsculo");
    ASSERT_TRUE(t.locate("LOTE", "B"));
    t.edit();
    t.setFieldValue("NOME", "outro");
    t.post();
    t.edit();
    t.setFieldValue("LOTE", "A");
    EXPECT_THROW(t.post(), db::DatabaseError);
    t.cancel();
    EXPECT_EQ(stored(), 4);
}

TEST_F(LocalTable, SecondaryIndexOrdersIgnoringCaseAndAccents) {
    add(1, "A", "banana");
    add(2, "A", "Ácido");
    add(3, "A", "ABACATE");
    add(4, "A", "água");
    add(5, "A", "Caju");
    t.setIndexName("nome");
    const QStringList nomes = column("NOME");
    EXPECT_EQ(nomes, (QStringList{"ABACATE", "Ácido", "água", "banana", "Caju"}));
    // Rows added under the index land in its order.
    add(6, "A", "ameixa");
    EXPECT_EQ(t.fieldByName("CODIGO")->asInteger(), 6);
    EXPECT_EQ(t.recNo(), 4); // after "água"
    t.setIndexName({});
    EXPECT_EQ(column("CODIGO"), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_THROW(t.setIndexName("QTDADE"), EInvalidOperation);
}

TEST_F(LocalTable, TextLongerThanItsFieldIsRefused) {
    t.append();
    t.setFieldValue("NOME", QString(10, u'x'));
    EXPECT_THROW(t.setFieldValue("NOME", QString(11, u'x')), EInvalidOperation);
    t.post();
    EXPECT_EQ(t.fieldByName("NOME")->asString(), QString(10, u'x'));
}

TEST_F(LocalTable, CreateReplacesAndDeleteDrops) {
    add(1, "A", "um");
    t.createTable(); // the same name: an empty table again
    EXPECT_FALSE(t.active());
    t.open();
    EXPECT_TRUE(t.isEmpty());
    t.deleteTable();
    EXPECT_FALSE(t.active());
    EXPECT_THROW(t.open(), db::DatabaseError);
    EXPECT_THROW(t.deleteTable(), db::DatabaseError);
}

TEST(LocalDatabase, IsOnePrivateDatabaseInMemory) {
    EXPECT_EQ(&db::localDatabase(), &db::localDatabase());
    EXPECT_EQ(db::localDatabase().path(), ":memory:");
}
