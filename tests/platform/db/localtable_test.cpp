#include "db/common/errors.h"
#include "db/connection.h"
#include "db/localdatabase.h"
#include "db/query.h"
#include "db/rowmemo.h"
#include "db/table.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

namespace {

// The table's rows as a fresh read shows them, one "CODIGO/LOTE/NOME" each.
QStringList storedOrder(db::Connection& c, const QString& index) {
    Table fresh(&c, "ITENS");
    fresh.setIndexDefs({{"CODIGO", "CODIGO;LOTE", Table::IndexDef::Primary},
                        {"NOME", "NOME", Table::IndexDef::CaseInsensitive}});
    fresh.setIndexName(index);
    fresh.open();
    QStringList out;
    for (fresh.first(); !fresh.eof(); fresh.next())
        out << fresh.fieldByName("CODIGO")->asString() + u'/' +
                   fresh.fieldByName("LOTE")->asString() + u'/' +
                   fresh.fieldByName("NOME")->asString();
    return out;
}

} // namespace

// A posted row takes the place a fresh read gives it, under the primary
// index and a case-insensitive one, blank keys and ties of case included,
// and the cursor stays on it; an edit that changes the key moves it, one
// that does not leaves it where it was.
TEST_F(LocalTable, PostedRowsTakeThePlaceAFreshReadGivesThem) {
    const auto shown = [this] {
        QStringList out;
        const db::Bookmark at = t.bookmark();
        for (int p = 0; p < t.rowAccessCount(); ++p)
            out << t.valueAt(p, 0).toString() + u'/' + t.valueAt(p, 1).toString() + u'/' +
                       t.valueAt(p, 2).toString();
        EXPECT_EQ(t.bookmark(), at);
        return out;
    };
    struct Linha {
        QVariant codigo, lote;
        const char* nome;
    } const linhas[] = {{5, "B", "banana"},  {2, "A", "Ana"},   {5, QVariant(), "ana"},
                        {9, "A", "ANA"},     {1, "Z", "Ácido"}, {QVariant(), "A", "caju"},
                        {5, "A", "abacate"}, {2, "a", "água"},  {7, "C", "Banana"}};
    for (const QString& index : {QString(), QStringLiteral("NOME")}) {
        SCOPED_TRACE(index.toStdString());
        t.createTable();
        t.setIndexName(index);
        t.open();
        for (const Linha& l : linhas) {
            add(l.codigo, l.lote, QString::fromUtf8(l.nome));
            EXPECT_EQ(t.fieldByName("NOME")->asString(), QString::fromUtf8(l.nome));
            EXPECT_EQ(shown(), storedOrder(c, index));
        }
        // A key changed: the row moves, the cursor with it.
        ASSERT_TRUE(t.locate("NOME", "banana"));
        t.edit();
        t.setFieldValue("CODIGO", 0);
        t.setFieldValue("NOME", "zimbro");
        t.post();
        EXPECT_EQ(t.fieldByName("NOME")->asString(), "zimbro");
        EXPECT_EQ(shown(), storedOrder(c, index));
        // No key changed: the row stays where it was.
        const int place = t.recNo();
        t.edit();
        t.setFieldValue("QTDADE", 3.5);
        t.post();
        EXPECT_EQ(t.recNo(), place);
        EXPECT_EQ(shown(), storedOrder(c, index));
        // A delete leaves the others in their order.
        ASSERT_TRUE(t.locate("NOME", "ana"));
        t.deleteRecord();
        EXPECT_EQ(shown(), storedOrder(c, index));
        t.close();
    }
}

// Posting or deleting a row reads that row and a few for its place, not
// the table: the rows SQLite hands back stay few however many the table
// holds (a table read again on every post made typing an order's lines
// quadratic).
TEST_F(LocalTable, APostOrADeleteReadsNoMoreThanItsRow) {
    for (int i = 0; i < 400; ++i)
        add(i * 7 % 400, "A", QStringLiteral("item %1").arg(i));
    int rows = 0;
    sqlite3_trace_v2(
        c.sqlite(), SQLITE_TRACE_ROW,
        [](unsigned, void* count, void*, void*) {
            ++*static_cast<int*>(count);
            return 0;
        },
        &rows);
    add(401, "B", "novo");    // last
    add(150, "B", "no meio"); // in the middle
    ASSERT_TRUE(t.locate("CODIGO", 3));
    t.edit();
    t.setFieldValue("CODIGO", 450); // moves
    t.post();
    t.deleteRecord();
    sqlite3_trace_v2(c.sqlite(), 0, nullptr, nullptr);
    EXPECT_LT(rows, 60);
    EXPECT_EQ(t.recordCount(), 401);
    EXPECT_EQ(stored(), 401);
}

// A walk kept per row reads again only the rows that changed, and sees
// what row access sees: after an edit posted, an edit still open, an
// append, a delete, another order and a filter.
TEST_F(LocalTable, RowMemoReadsAgainOnlyTheRowsThatChanged) {
    for (int i = 1; i <= 6; ++i)
        add(i, "A", QStringLiteral("n%1").arg(i));
    const int nome = t.fieldByName("NOME")->index();
    db::RowMemo<QString> memo;
    int lidas = 0;
    const auto edita = [this](int codigo, const char* valor) {
        ASSERT_TRUE(t.locate("CODIGO", codigo));
        t.edit();
        t.setFieldValue("NOME", QString::fromLatin1(valor));
    };
    const struct {
        const char* caso;
        std::function<void()> muda;
        int lidas;
        // What the last walk saw still holds before this walk; after it.
        bool antes, depois;
    } passos[] = {
        {"first walk", [] {}, 6, false, true},
        {"nothing changed", [] {}, 0, true, true},
        {"an edit posted",
         [&] {
             edita(3, "z3");
             t.post();
         },
         1, false, true},
        {"an edit still open", [&] { edita(4, "z4"); }, 1, false, false},
        {"the same edit open", [] {}, 1, false, false},
        {"the edit posted", [&] { t.post(); }, 1, false, true},
        {"a row appended", [&] { add(7, "A", "n7"); }, 1, false, true},
        {"a row deleted",
         [&] {
             ASSERT_TRUE(t.locate("CODIGO", 2));
             t.deleteRecord();
         },
         0, false, true},
        {"another order", [&] { t.setIndexName("NOME"); }, 6, false, true},
        {"a filter",
         [&] {
             t.setFilter([](const db::Dataset& d) {
                 return d.fieldByName("CODIGO")->asInteger() % 2 == 1;
             });
         },
         0, false, true},
    };
    for (const auto& p : passos) {
        p.muda();
        EXPECT_EQ(memo.unchanged(t), p.antes) << p.caso;
        lidas = 0;
        QStringList vistos, esperados;
        memo.forEach(
            t,
            [&](int linha) {
                ++lidas;
                return t.valueAt(linha, nome).toString();
            },
            [&](const QString& v) { vistos << v; });
        for (int linha = 0; linha < t.rowAccessCount(); ++linha)
            esperados << t.valueAt(linha, nome).toString();
        EXPECT_EQ(vistos, esperados) << p.caso;
        EXPECT_EQ(lidas, p.lidas) << p.caso;
        EXPECT_EQ(memo.unchanged(t), p.depois) << p.caso;
    }
}

// Plain ASCII texts sort as their lower-case bytes, accented ones between
// them as before.
TEST_F(LocalTable, IndexOrderOfPlainAndAccentedTexts) {
    const char* nomes[] = {"item_b", "ITEM-A", "Item10", "item2", "ITEM", "Ítem3", "abc"};
    int codigo = 0;
    for (const char* n : nomes)
        add(++codigo, "A", QString::fromUtf8(n));
    t.setIndexName("nome");
    EXPECT_EQ(column("NOME"),
              (QStringList{"abc", "ITEM", "ITEM-A", "Item10", "item2", "Ítem3", "item_b"}));
}
