#pragma once

#include "designerfixture.h"
#include "report/document/displaylist.h"
#include "reportdesigner/template/QReport.h"
#include "support/previewcatcher.h"

#include <memory>

class TfoRel;
namespace Ui {
class TfoAvGrupo;
}

// The builder over the designer of the assistant's invoice query: the
// template form with its query open, and the assistant's used columns in
// place for the money look-up.
class MontagemFixture : public DesignerFixture {
protected:
    MontagemFixture();
    ~MontagemFixture() override;

    // The designer over the invoice query (or over `sql` with its titles)
    // as a new report, with the template form ready.
    TfoCfgRelat& designer();
    // `direto`: the statement is opened as it is, not through the
    // assistant's checks (a fixture table that is no view).
    TfoCfgRelat& designerSobre(const QString& sql, const QStringList& titulos,
                               const QStringList& utilizados, bool direto = false);

    static Ui::TfoAvGrupo& av();
    // The texts of the controls whose names start with `prefixo`, in
    // painting order, on every page.
    static QStringList textos(const kovrel::report::Document& doc, const QString& prefixo);
    static QList<kovrel::report::TextItem> itens(const kovrel::report::Document& doc,
                                                 const QString& nome);

    std::unique_ptr<TfoRel> assistente;
    TfoQR* qr = nullptr;
};

// Every occurrence of the band text `texto` against the aggregate labels
// of its band (names starting with `rotulos`): none prints over the text,
// each lies inside the band. Gives how many labels it checked.
int agregadosLegiveis(const kovrel::report::Document& doc, const QString& texto,
                      const QString& rotulos);
