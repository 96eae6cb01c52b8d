// The result window's copies into dBASE, Paradox and ASCII files: written
// from a grid and its dataset, read back with each format's own reader
// and compared row by row; refusals leave the folder as it was.
#include "db/common/errors.h"
#include "files/filekind.h"
#include "files/ioerror.h"
#include "query/exports/localtable.h"
#include "query/exports/tabelaslocais.h"
#include "query/result/UnitResultConsulta.h"
#include "query/support/impressao.h"
#include "support/fulldisk.h"
#include "text/exception.h"
#include "ui/dbgrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using kovrel::db::FieldType;
using kovrel::db::MemoryDataset;
using kovrel::localdb::LocalTable;
using kovrel::localdb::TableType;

// Each type with a value of its own, an edge value and an empty field.
MemoryDataset* novaConsulta() {
    // The caller owns the returned dataset. Its third row is null in every field except VALOR,
    // which is 0.0 and so is written as a number.
    return new MemoryDataset({{"NOME", FieldType::String, 20},
                              {"CODIGO", FieldType::Integer, 0},
                              {"QTD", FieldType::Smallint, 0},
                              {"VALOR", FieldType::Float, 0},
                              {"DATA", FieldType::DateTime, 0},
                              {"ATIVO", FieldType::Boolean, 0}},
                             {{QStringLiteral("José Ação Çé"), qlonglong(7), qlonglong(3),
                               1234.56789, QDateTime(QDate(2024, 12, 1), QTime(13, 45, 10)), true},
                              {QStringLiteral("Ana"), qlonglong(-120000), qlonglong(-7), -0.25,
                               QDateTime(QDate(2013, 1, 5), QTime(0, 0)), false},
                              {QVariant(), QVariant(), QVariant(), 0.0, QVariant(), QVariant()}});
}

struct Formato {
    TableType tipo;
    const char* nome;
    // The field descriptions as that format's reader reports them, in column order.
    QStringList tipos; // the fields as the format describes them
};

std::ostream& operator<<(std::ostream& os, const Formato& f) {
    return os << f.nome;
}

// What the format keeps of a value.
QVariant guardado(TableType formato, FieldType tipo, const QVariant& v) {
    // A null value stays null in every format.
    if (v.isNull())
        return {};
    switch (tipo) {
    case FieldType::String:
        return v.toString();
    case FieldType::Boolean:
        return v.toBool();
    case FieldType::DateTime:
        // dBASE keeps only the date part of a DateTime.
        return formato == TableType::DBase ? QVariant(v.toDateTime().date()) : v;
    case FieldType::Float:
        // Paradox keeps the full double. The other formats keep four decimals, so 1234.56789
        // becomes round(12345678.9)/1e4 = 1234.5679.
        return formato == TableType::Paradox ? v.toDouble() : std::round(v.toDouble() * 1e4) / 1e4;
    default:
        // Integer and Smallint values are compared as doubles.
        return v.toDouble();
    }
}

class TabelaLocal : public ::testing::TestWithParam<Formato> {
protected:
    TabelaLocal() : consulta(novaConsulta()) {
        // The dataset is opened before the grid builds its columns from its fields.
        consulta->open();
        grade.setDataset(consulta.get());
        grade.addFieldColumns();
    }
    // The grid is detached in the destructor body, which runs before any member is destroyed, the
    // dataset included.
    ~TabelaLocal() override { grade.setDataset(nullptr); }

    TabelaLida le(const LocalTable& t) const {
        switch (GetParam().tipo) {
        case TableType::DBase:
            return leDBase(t.fileName());
        case TableType::Paradox:
            return leParadox(t.fileName());
        case TableType::Ascii:
            break;
        }
        // ASCII is read back from the data file together with its separate schema file.
        return leAscii(t.fileName(), t.schemaFileName());
    }

    QStringList arquivos() const {
        // Hidden files are listed too, so that a leftover temporary would be caught.
        return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir pasta;
    std::unique_ptr<MemoryDataset> consulta;
    kovrel::ui::TDBGrid3D grade;
    LocalTable tabela;
};

TEST_P(TabelaLocal, CadaLinhaVoltaComoOFormatoAGuarda) {
    consulta->first();
    // Puts the dataset on its second record, which is recNo 2 and grid row 1.
    consulta->next();
    QSignalSpy movimentos(&grade, &kovrel::ui::TDBGrid3D::currentRowChanged);
    GeraArquivoLocal(tabela, GetParam().tipo, pasta.filePath("dados"), grade);

    EXPECT_EQ(consulta->recNo(), 2) << "the grid's row stays current";
    EXPECT_EQ(grade.currentRow(), 1);
    EXPECT_EQ(movimentos.count(), 0) << "the grid does not follow the copy row by row";
    const QString extensao = kovrel::localdb::defaultExtension(GetParam().tipo);
    EXPECT_EQ(tabela.fileName(), pasta.filePath("dados." + extensao));
    const TabelaLida lida = le(tabela);
    EXPECT_EQ(lida.nomes, QStringList({"NOME", "CODIGO", "QTD", "VALOR", "DATA", "ATIVO"}));
    EXPECT_EQ(lida.tipos, GetParam().tipos);
    ASSERT_EQ(lida.linhas.size(), 3);
    int linha = 0;
    for (consulta->first(); !consulta->eof(); consulta->next(), ++linha) {
        for (int c = 0; c < consulta->fieldCount(); ++c) {
            const auto* campo = consulta->field(c);
            EXPECT_EQ(lida.linhas[linha][c],
                      guardado(GetParam().tipo, campo->dataType(), campo->value()))
                << "row " << linha << ", " << campo->fieldName().toStdString();
        }
    }
    // Only the table's own files are left.
    QStringList esperados{"dados." + extensao};
    // ASCII also writes dados.sch, which sorts before the data file in the directory listing.
    if (GetParam().tipo == TableType::Ascii)
        esperados.prepend("dados.sch");
    EXPECT_EQ(arquivos(), esperados);
}

TEST_P(TabelaLocal, UmaNovaCopiaSubstituiATabelaInteira) {
    GeraArquivoLocal(tabela, GetParam().tipo, pasta.filePath("dados"), grade);
    // The second copy sees only Ana's row, so the file must hold that row alone.
    consulta->setFilter(
        [](const kovrel::db::Dataset& d) { return d.fieldByName("NOME")->asString() == u"Ana"; });
    GeraArquivoLocal(tabela, GetParam().tipo, pasta.filePath("dados"), grade);
    const TabelaLida lida = le(tabela);
    ASSERT_EQ(lida.linhas.size(), 1);
    EXPECT_EQ(lida.linhas[0][0], QVariant(QStringLiteral("Ana")));
}

// Written through a private temporary, the table still ends with the mode
// a new file gets, or the mode of the table it replaces.
TEST_P(TabelaLocal, OArquivoFinalTemOModoDeUmArquivoNovoOuDoSubstituido) {
    const QString arquivo =
        pasta.filePath("dados." + kovrel::localdb::defaultExtension(GetParam().tipo));
    auto modo = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(arquivo).constData(), &st), 0);
        return st.st_mode & 0777;
    };
    // With umask 022 a new file gets 0666 & ~022 = 0644. The old mask is restored at the end.
    const mode_t mascara = ::umask(022);
    GeraArquivoLocal(tabela, GetParam().tipo, pasta.filePath("dados"), grade);
    EXPECT_EQ(modo(), 0644u);
    for (mode_t anterior : {0640u, 0664u}) {
        // Each new copy over a file with mode 0640 or 0664 must keep that mode.
        ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), anterior), 0);
        GeraArquivoLocal(tabela, GetParam().tipo, pasta.filePath("dados"), grade);
        EXPECT_EQ(modo(), anterior);
    }
    ::umask(mascara);
}

// The disk fills up during a new copy, early (the header) or late (the
// last rows): the table there before stays byte for byte, no temporary
// file is left, and the error says why. The table written is known for
// its kind, so a later save over it asks nothing.
TEST_P(TabelaLocal, DiscoCheioGuardaATabelaAnteriorByteAByte) {
    GeraArquivoLocal(tabela, GetParam().tipo, pasta.filePath("dados"), grade);
    const kovrel::files::FileKind tipos[] = {kovrel::files::FileKind::DBase,
                                             kovrel::files::FileKind::Paradox,
                                             kovrel::files::FileKind::Text};
    // Indexed by the table type's integer value, so this assumes the enum order DBase, Paradox,
    // Ascii.
    EXPECT_EQ(kovrel::files::kindOfFile(tabela.fileName()), tipos[int(GetParam().tipo)]);
    const QStringList antes = arquivos();
    QList<QByteArray> conteudos;
    for (const QString& a : antes)
        conteudos << kovrel::testing::fileBytes(pasta.filePath(a));
    const qint64 tamanho = QFileInfo(tabela.fileName()).size();
    // A 40-byte limit fails during the header, and a limit one byte short of the full size fails
    // on the last rows.
    for (const qint64 limite : {qint64(40), tamanho - 1}) {
        SCOPED_TRACE(limite);
        QString erro;
        {
            // The file-size limit is in effect only inside this block. A write past it fails with
            // EFBIG.
            kovrel::testing::FullDisk cheio{rlim_t(limite)};
            try {
                GeraArquivoLocal(tabela, GetParam().tipo, pasta.filePath("dados"), grade);
            } catch (const kovrel::EInOutError& e) {
                erro = e.message();
            }
        }
        // The message ends with the system text for EFBIG followed by a period.
        EXPECT_TRUE(erro.endsWith(kovrel::files::ioErrorText(EFBIG) + u'.')) << erro.toStdString();
        // The file list is unchanged, so no temporary file was left behind.
        EXPECT_EQ(arquivos(), antes);
        for (int i = 0; i < antes.size(); ++i)
            EXPECT_EQ(kovrel::testing::fileBytes(pasta.filePath(antes[i])), conteudos[i])
                << antes[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formatos, TabelaLocal,
    ::testing::Values(
        Formato{TableType::DBase, "dBASE", {"C21", "N11.0", "N6.0", "N20.4", "D8", "L1"}},
        Formato{TableType::Paradox,
                "Paradox",
                {"Alpha21", "Long4", "Short2", "Number8", "Timestamp8", "Logical1"}},
        Formato{TableType::Ascii,
                "ASCII",
                {"CHAR,21,00,0", "NUMBER,11,00,21", "NUMBER,6,00,32", "FLOAT,20,04,38",
                 "TIMESTAMP,19,00,58", "BOOL,1,00,77"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(TabelaLocalAscii, EsquemaDescreveOArquivo) {
    QTemporaryDir pasta;
    LocalTable t;
    t.setTableType(TableType::Ascii);
    t.setTableName(pasta.filePath("vendas.txt"));
    t.fieldDefs() = {{"NUMNOTA", FieldType::Integer, 0}, {"CLIENTE", FieldType::String, 6}};
    t.createTable();
    t.appendRecord({qlonglong(1001), QStringLiteral("Ana")});
    t.appendRecord({qlonglong(-5), QVariant()});
    t.close();
    QFile esquema(pasta.filePath("vendas.sch"));
    ASSERT_TRUE(esquema.open(QIODevice::ReadOnly));
    // The section name is the table name in upper case without its extension, and lines end in
    // CRLF.
    EXPECT_EQ(esquema.readAll(), QByteArray("[VENDAS]\r\nFiletype=Fixed\r\nCharSet=windows-1252\r\n"
                                            "Field1=NUMNOTA,NUMBER,11,00,0\r\n"
                                            "Field2=CLIENTE,CHAR,6,00,11\r\n"));
    QFile dados(pasta.filePath("vendas.txt"));
    ASSERT_TRUE(dados.open(QIODevice::ReadOnly));
    // NUMNOTA is right-aligned in 11 characters and CLIENTE is left-aligned in 6. The null CLIENTE
    // becomes six blanks.
    EXPECT_EQ(dados.readAll(), QByteArray("       1001Ana   \r\n         -5      \r\n"));
}

// One record per line whatever its texts hold.
TEST(TabelaLocalAscii, QuebrasDeLinhaNosValoresViramBrancos) {
    QTemporaryDir pasta;
    LocalTable t;
    t.setTableType(TableType::Ascii);
    t.setTableName(pasta.filePath("obs.txt"));
    t.fieldDefs() = {{"OBS", FieldType::String, 8}};
    t.createTable();
    for (const char* v : {"a\r\nb", "c\nd", "e\rf", "g\r\n\r\nh"})
        t.appendRecord({QString::fromLatin1(v)});
    t.close();
    QFile dados(pasta.filePath("obs.txt"));
    ASSERT_TRUE(dados.open(QIODevice::ReadOnly));
    // Each CR, LF or CRLF becomes one blank, so "g\r\n\r\nh" becomes "g  h". Every value is padded
    // to 8 characters.
    EXPECT_EQ(dados.readAll(), QByteArray("a b     \r\nc d     \r\ne f     \r\ng  h    \r\n"));
}

// A refusal raises before the table takes the place of the old file, and
// leaves nothing behind.
struct Recusa {
    const char* caso;
    TableType tipo;
    QList<kovrel::localdb::FieldDef> campos;
    QVariantList valores;
    // Text the refusal message must contain, such as the field name or the rejected value.
    const char* trecho; // of the message
};

std::ostream& operator<<(std::ostream& os, const Recusa& r) {
    return os << r.caso;
}

class RecusaTabelaLocal : public ::testing::TestWithParam<Recusa> {};

TEST_P(RecusaTabelaLocal, NadaMudaNaPasta) {
    QTemporaryDir pasta;
    const QString caminho =
        pasta.filePath("tabela." + kovrel::localdb::defaultExtension(GetParam().tipo));
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        // A file already in place with the table's name. It must survive the refusal unchanged.
        antigo.write("antigo");
    }
    LocalTable t;
    t.setTableType(GetParam().tipo);
    t.setTableName(caminho);
    t.fieldDefs() = GetParam().campos;
    try {
        t.createTable();
        t.appendRecord(GetParam().valores);
        t.close();
        FAIL() << "accepted";
    } catch (const kovrel::db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String(GetParam().trecho)))
            << e.message().toStdString();
    }
    // Discards whatever the refused table had started to write.
    t.cancel();
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), QByteArray("antigo"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(caminho).fileName()});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaTabelaLocal,
    ::testing::Values(
        Recusa{"MemoEmDBase", TableType::DBase, {{"OBS", FieldType::Memo, 0}}, {"x"}, "OBS"},
        Recusa{"MemoEmParadox", TableType::Paradox, {{"OBS", FieldType::Memo, 0}}, {"x"}, "OBS"},
        Recusa{"MemoEmAscii", TableType::Ascii, {{"OBS", FieldType::Memo, 0}}, {"x"}, "OBS"},
        Recusa{
            "HoraEmDBase", TableType::DBase, {{"HORA", FieldType::Time, 0}}, {QVariant()}, "HORA"},
        Recusa{"TextoLargoDemaisEmDBase",
               TableType::DBase,
               {{"OBS", FieldType::String, 300}},
               {"x"},
               "300"},
        Recusa{"TextoLargoDemaisEmParadox",
               TableType::Paradox,
               {{"OBS", FieldType::String, 256}},
               {"x"},
               "256"},
        Recusa{"NomesIguaisNosDezCaracteresDoDBase",
               TableType::DBase,
               {{"NOMECLIENTE1", FieldType::String, 5}, {"NOMECLIENTE2", FieldType::String, 5}},
               {"a", "b"},
               "NOMECLIENTE2"},
        Recusa{"InteiroAlemDe32BitsEmParadox",
               TableType::Paradox,
               {{"NUMERO", FieldType::Integer, 0}},
               {qlonglong(3000000000)},
               "3000000000"},
        Recusa{"NumeroLargoDemaisEmDBase",
               TableType::DBase,
               {{"NUMERO", FieldType::Integer, 0}},
               {qlonglong(123456789012)},
               "NUMERO"},
        Recusa{"NumeroLargoDemaisEmAscii",
               TableType::Ascii,
               {{"NUMERO", FieldType::Smallint, 0}},
               {qlonglong(1234567)},
               "1234567"}),
    [](const auto& info) { return std::string(info.param.caso); });

} // namespace

// The bytes dBASE readers see: empty values are blanks (not the overflow
// marker of numbers nor zeros for dates), and the header's date is the
// day the table was written.
TEST(TabelaLocalDBase, VaziosSaoBrancosEOCabecalhoTemADataDeHoje) {
    QTemporaryDir pasta;
    std::unique_ptr<MemoryDataset> consulta(novaConsulta());
    consulta->open();
    kovrel::ui::TDBGrid3D grade;
    grade.setDataset(consulta.get());
    grade.addFieldColumns();
    LocalTable tabela;
    GeraArquivoLocal(tabela, TableType::DBase, pasta.filePath("dados"), grade);
    // Detached before the dataset is freed at the end of the test.
    grade.setDataset(nullptr);
    const QDate hoje = QDate::currentDate();

    QFile arquivo(tabela.fileName());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray b = arquivo.readAll();
    ASSERT_GT(b.size(), 12);
    // Header bytes 1 to 3 hold the year minus 1900, the month and the day.
    EXPECT_EQ(QDate(1900 + uchar(b[1]), uchar(b[2]), uchar(b[3])), hoje);
    // Header length in bytes 8–9 and record length in bytes 10–11, both little-endian.
    const int cabecalho = uchar(b[8]) | uchar(b[9]) << 8;
    const int registro = uchar(b[10]) | uchar(b[11]) << 8;
    // The third row: NOME C21, CODIGO N11, QTD N6, VALOR N20.4 (0), DATA D8,
    // ATIVO L1, after the deletion flag.
    const QByteArray terceira = b.mid(cabecalho + 2 * registro + 1, registro - 1);
    // 21+11+6+20+8+1 = 67 bytes of fields.
    ASSERT_EQ(terceira.size(), 21 + 11 + 6 + 20 + 8 + 1);
    // NOME, CODIGO and QTD are null, so their 21+11+6 = 38 bytes are all blanks.
    EXPECT_EQ(terceira.left(38), QByteArray(38, ' '));
    // VALOR is 0.0 rather than null, so it is written as a number with four decimals.
    EXPECT_EQ(terceira.mid(38, 20).trimmed(), "0.0000");
    // The null DATA (8 bytes) and ATIVO (1 byte) are 9 blanks.
    EXPECT_EQ(terceira.mid(58), QByteArray(9, ' '));
}
