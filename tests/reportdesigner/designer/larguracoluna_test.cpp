// The width a column starts with: its data sample or its title, whichever
// is wider, at 96 dpi in the report's fonts.
#include "db/dataset.h"
#include "report/metrics.h"
#include "reportdesigner/designer/larguracoluna.h"
#include "reportdesigner/model/aparencia.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kovrel::db::Field;
using kovrel::db::FieldType;

struct Amostra {
    FieldType tipo;
    int tamanho;
    const char* amostra;
    const char* formato = "";
};

class AmostraColunaTest : public ::testing::TestWithParam<Amostra> {};

TEST_P(AmostraColunaTest, SegueOTipoDoCampo) {
    const Amostra& a = GetParam();
    Field campo(nullptr, 0, QStringLiteral("C"), a.tipo, a.tamanho);
    campo.setDisplayFormat(QString::fromUtf8(a.formato));
    EXPECT_EQ(AmostraColuna(campo), QString::fromUtf8(a.amostra));
}

INSTANTIATE_TEST_SUITE_P(Tipos, AmostraColunaTest,
                         ::testing::Values(
                             // DataSize + 1 for the designer's numeric types.
                             Amostra{FieldType::Smallint, 0, "mmm"},
                             Amostra{FieldType::Integer, 0, "mmmmm"},
                             Amostra{FieldType::AutoInc, 0, "mmmmm"},
                             Amostra{FieldType::Float, 0, "mmmmmmmmm"},
                             // Size + 1 for every other field, numeric for the platform or not.
                             Amostra{FieldType::String, 6, "mmmmmmm"},
                             Amostra{FieldType::Currency, 0, "m"}, Amostra{FieldType::Word, 0, "m"},
                             // Ten eights for a date.
                             Amostra{FieldType::Date, 0, "8888888888"},
                             // A date-time as it shows, every digit an eight: the short date, or
                             // its display format.
                             Amostra{FieldType::DateTime, 0, "88/88/8888"},
                             Amostra{FieldType::DateTime, 0, "88/88/88 88:88", "dd/mm/yy hh:nn"},
                             Amostra{FieldType::DateTime, 0, "88 de dezembro", "d 'de' mmmm"}));

TEST(LarguraColuna, OMaisLargoEntreTituloEAmostra) {
    const Field inteiro(nullptr, 0, QStringLiteral("N"), FieldType::Integer);
    const auto titulo = Arial(10, true);
    const auto dados = Arial(8);
    const auto px = [](const kovrel::report::FontSpec& f, const QString& t) {
        return int(std::lround(kovrel::report::textWidth(f, t)));
    };
    // A short title: the five "m" of the data decide.
    EXPECT_EQ(LarguraColuna(inteiro, QStringLiteral("N"), titulo, dados),
              px(dados, QStringLiteral("mmmmm")));
    // A title wider than its sample decides, in the title font.
    const QString longo = QStringLiteral("Número da nota fiscal");
    ASSERT_GT(px(titulo, longo), px(dados, QStringLiteral("mmmmm")));
    EXPECT_EQ(LarguraColuna(inteiro, longo, titulo, dados), px(titulo, longo));
    // A date-time column holds a whole date in the data font.
    const Field data(nullptr, 0, QStringLiteral("DATA"), FieldType::DateTime);
    EXPECT_GE(LarguraColuna(data, QStringLiteral("Data"), titulo, dados),
              px(dados, QStringLiteral("15/12/2024")));
    // A larger data font makes the sample, and so the column, wider.
    EXPECT_GT(LarguraColuna(inteiro, QStringLiteral("N"), titulo, Arial(14)),
              LarguraColuna(inteiro, QStringLiteral("N"), titulo, dados));
}

} // namespace
