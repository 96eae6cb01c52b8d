#pragma once

#include "query/support/consultafixture.h"
#include "reportdesigner/designer/Relat.h"
#include "ui/dbgrid.h"
#include "ui/fontdialogs.h"
#include "ui/unitregistry.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace Ui {
class TfoCfgRelat;
}

// Font and colour dialogs that answer from queues; an empty queue cancels.
class FontesRoteirizadas : public kovrel::ui::FontDialogBackend {
public:
    FontesRoteirizadas() { kovrel::ui::FontDialogs::setBackend(this); }
    ~FontesRoteirizadas() override { kovrel::ui::FontDialogs::setBackend(nullptr); }
    bool font(kovrel::ui::FontChoice& choice) override;
    bool color(QColor& color, bool fullOpen) override;
    QList<kovrel::ui::FontChoice> fontes;
    QList<QColor> cores;
    QList<kovrel::ui::FontChoice> oferecidas; // what each font dialog was loaded with
};

// The report designer over the assistant's world: the designer unit
// started as the module's load starts it, the result window's query over
// company 1's invoices (customer, date, value) sorted by customer, and
// scripted font dialogs.
class DesignerFixture : public ConsultaFixture {
protected:
    DesignerFixture();
    ~DesignerFixture() override;

    // The assistant's invoice query, as the wizard hands it on.
    void consultaNotas();
    // Runs the result window over the query; `visitas` are the designer's
    // shows that its report button opens, in turn (each returns when the
    // designer is to be left).
    void abreDesigner(const QList<std::function<void(TfoCfgRelat&)>>& visitas);
    // The assistant's invoice query open in its data module and a grid of
    // it in `grade`, the designer's forms made: what the result window
    // hands to the designer.
    void gradeDaConsulta();
    // Shows a designer made here over a grid of the query, as a new report.
    TfoCfgRelat& designerAvulso();

    static Ui::TfoCfgRelat& ui(TfoCfgRelat& d) { return *d.ui; }

    FontesRoteirizadas fontes;
    std::unique_ptr<kovrel::ui::TDBGrid3D> grade;
    kovrel::ui::UnitRegistry unidades;
    QTemporaryDir pastaLog;
};

// A control of a form by its name; fails the test when missing.
template <class T = QWidget> T* controle(QWidget& form, const QString& nome) {
    T* w = form.findChild<T*>(nome);
    if (!w)
        ADD_FAILURE() << "no control " << nome.toStdString();
    return w;
}
