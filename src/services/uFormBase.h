#pragma once

#include "services/uRuloUtil.h"
#include "ui/form.h"

#include <memory>

// Base of the ERP's main form and of the purchase-requirements screen:
// a form that carries a utility object from its creation to its close.
class TFormBase : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uFormBase")
public:
    explicit TFormBase(const QString& name, QWidget* parent = nullptr);
    ~TFormBase() override;

    // Null once the form has been closed.
    TRuloUtil* Util() const { return util_.get(); }

    // Closing runs FormClose, whichever way the form closes (a modal
    // result, the close box, close()).
    void done(int result) override;

protected:
    // Frees the utility object. Descendants that handle closing call it.
    virtual void FormClose();

private:
    void FormCreate();

    std::unique_ptr<TRuloUtil> util_;
};
