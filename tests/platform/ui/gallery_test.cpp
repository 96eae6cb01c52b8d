// One form with every widget of the forms platform, laid out in a Designer
// file, shown offscreen and grabbed to a PNG.
#include "fixtures.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui_gallery.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::ui;

namespace {

// Form built from the Designer-generated Ui::Gallery; the constructor ties the OK and Cancel
// buttons to modal results and makes Cancel the form's cancel button.
class TfGaleria : public Form {
public:
    TfGaleria() {
        // setupUi must come first: it creates the buttons that the bind calls below receive.
        ui.setupUi(this);
        bindModalResult(ui.btOk, mrOk);
        bindModalResult(ui.btCancela, mrCancel);
        setCancelButton(ui.btCancela);
    }
    Ui::Gallery ui;
};

} // namespace

TEST(Gallery, EveryWidgetOnOneFormRendersOffscreen) {
    auto ds = fixtures::companies();
    TfGaleria form;
    EXPECT_EQ(form.objectName(), "fGaleria");
    // The form is found by name in the application's form list right after construction, so
    // building it registers it there.
    EXPECT_EQ(Application::instance().forms().find("fGaleria"), &form);
    {
        // The widget values are set while a LoadingScope is held on the form; the scope ends
        // before the form is resized and shown.
        Form::LoadingScope loading(form);
        form.ui.deLimInf->setDate(QDate(2013, 3, 5));
        form.ui.eValor->setValue(1234.5);
        form.ui.eNivelMinRec->setText("1");
        form.ui.dblookEmpresa->setKeyField("CODEMPRESA");
        form.ui.dblookEmpresa->setListField("RAZAOSOCIAL");
        form.ui.dblookEmpresa->setListSource(ds.get());
        form.ui.dblookEmpresa->setKeyValue(0);
        form.ui.eBusca->setDataset(ds.get());
        form.ui.eBusca->setFieldName("RAZAOSOCIAL");
        form.ui.grdEmpresas->setDataset(ds.get());
        form.ui.grdEmpresas->setColumns({GridColumn("CODEMPRESA", "Código", 60),
                                         GridColumn("RAZAOSOCIAL", "Razão social", 220)});
        form.ui.clbCampos->setItems({"CODEMPRESA", "RAZAOSOCIAL"});
        form.ui.clbCampos->setChecked(1, true);
        form.ui.rgOrdem->setItems({"Código", "Razão social"});
        form.ui.rgOrdem->setItemIndex(0);
        form.ui.reObs->editor()->setHtml("<b>Observação</b> <i>em itálico</i>");
    }
    form.resize(640, 560);
    form.show();
    // The grab is saved as PNG and read back, so the checks below run on the written file, whose
    // size must match the pixmap.
    const QPixmap shot = form.grab();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("galeria.png");
    ASSERT_TRUE(shot.save(path, "PNG"));
    QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), shot.size());

    // Not blank: many colours, and the grid's text is actually drawn.
    QSet<QRgb> colours;
    // Every second pixel in both directions is sampled, a quarter of the image; more than 20
    // distinct colours rules out a blank or flat grab.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 20);

    TDBGrid3D* grid = form.ui.grdEmpresas;
    // Row 1, column 1 is a RAZAOSOCIAL cell; its rectangle is in viewport coordinates, so it is
    // mapped into the form's coordinates to index the form image.
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    const QRect inForm(grid->viewport()->mapTo(&form, cell.topLeft()), cell.size());
    QSet<QRgb> cellColours;
    for (int y = inForm.top(); y <= inForm.bottom(); ++y)
        for (int x = inForm.left(); x <= inForm.right(); ++x)
            cellColours.insert(image.pixel(x, y));
    EXPECT_GT(cellColours.size(), 2) << "the cell's text was not painted";

    // 1234.5 shows with a dot for thousands and a comma before two decimals.
    EXPECT_EQ(form.ui.eValor->text(), "1.234,50");
    EXPECT_EQ(form.ui.dblookEmpresa->text(), "---Todas---");
}
