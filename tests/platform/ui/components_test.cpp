/*
 * Builds a sample form with one named component of each kind and checks three things.
 * formComponents lists the named child objects in creation order, each with a ComponentKind.
 * componentCaption and setComponentCaption read and write each kind's visible text.
 * Form::translate hands the form to the translator installed with Form::setTranslator.
 */
#include "ui/components.h"
#include "ui/dbgrid.h"
#include "ui/form.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace kovrel::ui;

namespace {

// formComponents skips unnamed objects, so every component that should be listed is created here
// or named by hand.
template <class T> T* named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

// A form with one component of each kind, some nested.
class Sample : public Form {
public:
    // The tab page is created without a parent and is reparented by addTab. The menu and its
    // action are listed as well, while the unnamed label at the end must not be.
    Sample() : Form("fAmostra") {
        setWindowTitle("Amostra");
        named<QLabel>(this, "lbNome")->setText("Nome:");
        named<QLineEdit>(this, "eNome");
        auto* box = named<QGroupBox>(this, "gbOpcoes");
        box->setTitle("Opções");
        named<QCheckBox>(box, "cbAtivo")->setText("Ativo");
        auto* tabs = named<QTabWidget>(this, "pcPaginas");
        auto* page = new QWidget;
        page->setObjectName("tsGeral");
        tabs->addTab(page, "Geral");
        named<QPushButton>(page, "btOk")->setText("&Ok");
        auto* radio = named<RadioGroup>(this, "rgOrdem");
        radio->setItems({"Código", "Nome"});
        auto* grid = named<TDBGrid3D>(this, "grdItens");
        grid->setColumns({GridColumn("A", "Coluna A"), GridColumn("B", "Coluna B")});
        auto* menu = new QMenu("Arquivo", this);
        menu->setObjectName("miArquivo");
        auto* action = menu->addAction("Imprimir");
        action->setObjectName("miImprimir");
        new QLabel("sem nome", this); // not a component
    }
};

} // namespace

// The list follows creation order, nested children included, so cbAtivo comes right after its
// group box and btOk right after its tab page. The line edit and the tab widget fall under Other,
// while the check box counts as a Button.
TEST(FormComponents, NamedComponentsInCreationOrderWithTheirKinds) {
    Sample form;
    QStringList seen;
    for (const Component& c : formComponents(form))
        seen << c.object->objectName() + "=" + QString::number(int(c.kind));
    auto k = [](ComponentKind kind) { return QString::number(int(kind)); };
    EXPECT_EQ(seen, QStringList({
                        "lbNome=" + k(ComponentKind::Label),
                        "eNome=" + k(ComponentKind::Other),
                        "gbOpcoes=" + k(ComponentKind::Container),
                        "cbAtivo=" + k(ComponentKind::Button),
                        "pcPaginas=" + k(ComponentKind::Other),
                        "tsGeral=" + k(ComponentKind::Container),
                        "btOk=" + k(ComponentKind::Button),
                        "rgOrdem=" + k(ComponentKind::RadioGroup),
                        "grdItens=" + k(ComponentKind::DataGrid),
                        "miArquivo=" + k(ComponentKind::MenuItem),
                        "miImprimir=" + k(ComponentKind::MenuItem),
                    }));
}

// Setting a caption and reading it back must give the same text for each kind. A tab page's
// caption is its tab text in the owning QTabWidget, and a line edit has no caption, so it reads
// empty.
TEST(FormComponents, CaptionsReadAndWriteEachKind) {
    Sample form;
    for (const char* name :
         {"lbNome", "gbOpcoes", "cbAtivo", "tsGeral", "btOk", "rgOrdem", "miArquivo"}) {
        QObject* o = form.findChild<QObject*>(name);
        ASSERT_NE(o, nullptr) << name;
        setComponentCaption(o, QStringLiteral("T-") + name);
        EXPECT_EQ(componentCaption(o), QStringLiteral("T-") + name);
    }
    auto* action = form.findChild<QAction*>("miImprimir");
    setComponentCaption(action, "Print");
    EXPECT_EQ(action->text(), "Print");
    auto* tabs = form.findChild<QTabWidget*>("pcPaginas");
    EXPECT_EQ(tabs->tabText(0), "T-tsGeral");
    EXPECT_EQ(componentCaption(form.findChild<QObject*>("eNome")), "");
}

TEST(FormComponents, TranslatorHookWalksGridTitlesAndRadioItems) {
    // A stand-in translator with the key rules the module's one uses.
    const QHash<QString, QString> table = {
        {"fAmostra", "Sample"},      {"lbNome", "Name:"},    {"grdItens[0]", "Column A"},
        {"grdItens[1]", "Column B"}, {"rgOrdem[1]", "Name"},
    };
    // The translator stays installed for every later Form, so it is cleared right after the call
    // to translate. Grid columns and radio items are keyed by name plus "[index]", and only keys
    // found in the table change, so rgOrdem[0] keeps Código.
    Form::setTranslator([&](Form& form) {
        if (table.contains(form.objectName()))
            form.setWindowTitle(table[form.objectName()]);
        for (const Component& c : formComponents(form)) {
            const QString name = c.object->objectName();
            if (c.kind == ComponentKind::DataGrid) {
                // The cast relies on the DataGrid kind meaning the object is a TDBGrid3D.
                auto* grid = static_cast<TDBGrid3D*>(c.object);
                for (int i = 0; i < grid->columnCount(); ++i)
                    if (table.contains(name + QString("[%1]").arg(i)))
                        grid->setColumnTitle(i, table[name + QString("[%1]").arg(i)]);
            } else if (c.kind == ComponentKind::RadioGroup) {
                auto* radio = static_cast<RadioGroup*>(c.object);
                for (int i = 0; i < radio->count(); ++i)
                    if (table.contains(name + QString("[%1]").arg(i)))
                        radio->setItemText(i, table[name + QString("[%1]").arg(i)]);
            } else if (table.contains(name)) {
                setComponentCaption(c.object, table[name]);
            }
        }
    });
    Sample form;
    form.translate();
    Form::setTranslator({});

    EXPECT_EQ(form.windowTitle(), "Sample");
    EXPECT_EQ(form.findChild<QLabel*>("lbNome")->text(), "Name:");
    auto* grid = form.findChild<TDBGrid3D*>("grdItens");
    EXPECT_EQ(grid->columnTitle(0), "Column A");
    EXPECT_EQ(grid->columnTitle(1), "Column B");
    EXPECT_EQ(form.findChild<RadioGroup*>("rgOrdem")->items(), QStringList({"Código", "Name"}));

    Sample untouched;
    untouched.translate(); // no translator installed: nothing happens
    EXPECT_EQ(untouched.windowTitle(), "Amostra");
}
