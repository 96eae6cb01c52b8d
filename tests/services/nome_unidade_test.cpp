/*
 * Checks NomeUnidade, which names the source unit an object's own class declares: QObject-based
 * forms give uFENK or uFormBase, and a derived form that declares none gets an empty string rather
 * than its base's unit. Plain types declare it through a static Unidade member; null pointers and
 * types without one give an empty string.
 */
#include "services/uFENK.h"
#include "services/uNomeUnidade.h"

#include <gtest/gtest.h>

namespace {

class TfSemUnidade : public TFormBase {
    Q_OBJECT
public:
    TfSemUnidade() : TFormBase(QStringLiteral("fSemUnidade")) {}
};

struct TComUnidade {
    static constexpr const char* Unidade = "uPessoa";
};
struct TSemUnidade {};

TEST(NomeUnidade, IsTheUnitTheObjectsOwnClassDeclares) {
    TfFENK principal;
    TFormBase base(QStringLiteral("fBase"));
    TfSemUnidade semUnidade;
    QObject simples;
    EXPECT_EQ(NomeUnidade(&principal), QStringLiteral("uFENK"));
    EXPECT_EQ(NomeUnidade(&base), QStringLiteral("uFormBase"));
    // Not the base class's unit: that would point at the wrong source.
    EXPECT_EQ(NomeUnidade(&semUnidade), QString());
    EXPECT_EQ(NomeUnidade(&simples), QString());
    EXPECT_EQ(NomeUnidade(static_cast<QObject*>(nullptr)), QString());
}

TEST(NomeUnidade, PlainClassesDeclareItAsAStaticMember) {
    const TComUnidade com;
    const TSemUnidade sem;
    EXPECT_EQ(NomeUnidade(&com), QStringLiteral("uPessoa"));
    EXPECT_EQ(NomeUnidade(static_cast<const TComUnidade*>(nullptr)), QString());
    EXPECT_EQ(NomeUnidade(&sem), QString());
}

} // namespace

#include "nome_unidade_test.moc"
