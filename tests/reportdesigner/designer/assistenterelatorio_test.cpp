// The designer's entry on the fixed-style road: the caller's query copied
// to the template form with its parameters, the fixed-style report
// previewed, and the template form gone at the end.
#include "designerfixture.h"

#include "db/query.h"
#include "query/wizard/etapasassistente.h"
#include "reportdesigner/template/QReport.h"
#include "services/uFENK.h"
#include "support/previewcatcher.h"
#include "ui/application.h"

namespace {

using Entrada = DesignerFixture;

// The caller's open, parameterised query is handed to the designer together with a grid built over
// its fields, and the fixed-style preview is captured while it is shown.
TEST_F(Entrada, RelatorioProntoSobreACopiaDaConsultaDoChamador) {
    kovrel::db::Query origem(&db.connection());
    origem.setSql(QStringLiteral(
        "select NUMNOTA, VALOR from NOTAFISCAL where CODEMPRESA = :xCodEmpresa order by NUMNOTA"));
    origem.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(2);
    origem.open();
    grade = std::make_unique<kovrel::ui::TDBGrid3D>();
    grade->setDataset(&origem);
    grade->addFieldColumns();

    QString sql;
    PreviewCatcher visualizacao;
    // The template form is checked and read only inside this callback, because it is gone once the
    // preview closes.
    visualizacao.whileOpen = [&] {
        ASSERT_NE(foQR, nullptr);
        sql = foQR->qConsulta.sql();
    };
    FiltroAtivo = false;
    // A pair the query lacks and a last name without its value are skipped.
    CriaFormsRelatorio();
    foCfgRelat->AssistenteRelatorio(grade.get(), &origem, {QStringLiteral("Título")},
                                    {QStringLiteral("naoExiste"), QStringLiteral("9"),
                                     QStringLiteral("xCodEmpresa"), QStringLiteral("1"),
                                     QStringLiteral("sobra")});

    EXPECT_EQ(visualizacao.previews(), 1);
    // The template's query must carry exactly the caller's SQL text.
    EXPECT_EQ(sql, origem.sql());
    QStringList notas;
    // Only text items named TextosDados1 are gathered, page by page in order, so the expected list
    // also pins the row order.
    for (const auto& page : visualizacao.document().pages)
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<kovrel::report::TextItem>(&item))
                if (t->name == QLatin1String("TextosDados1"))
                    notas << t->text;
    EXPECT_EQ(notas, (QStringList{"10", "11", "12", "13"}));
    EXPECT_EQ(DataSetRelatorioPronto, &origem);
    EXPECT_EQ(ConfigRelatorioPronto, QStringList{QStringLiteral("Título")});
    EXPECT_EQ(TextosDados.Ultima(), -1) << "dismantled after the preview";
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find(QStringLiteral("foQR")), nullptr);
    // The success path must raise no dialog.
    EXPECT_EQ(dialogos.shown().size(), 0);
}

// A query the database refuses must reach error handling: no preview, at least one dialog, and no
// template form left behind.
TEST_F(Entrada, ConsultaRecusadaVaiAoTratamentoDeErroSemRelatorio) {
    kovrel::db::Query origem(&db.connection());
    origem.setSql(QStringLiteral("select NADA from TABELA_QUE_NAO_EXISTE"));
    PreviewCatcher visualizacao;
    CriaFormsRelatorio();
    // There is no grid, and both the config and pair lists are empty; the test never opens the
    // query itself.
    foCfgRelat->AssistenteRelatorio(nullptr, &origem, {}, {});
    EXPECT_EQ(visualizacao.previews(), 0);
    // At least one dialog is required, not exactly one.
    EXPECT_GE(dialogos.shown().size(), 1);
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find(QStringLiteral("foQR")), nullptr);
}

} // namespace
