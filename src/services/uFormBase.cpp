/*
 * Creates the utility object as the form is constructed and frees it in done, before the base form
 * finishes closing.
 */
#include "services/uFormBase.h"

TFormBase::TFormBase(const QString& name, QWidget* parent) : kovrel::ui::Form(name, parent) {
    FormCreate();
}

TFormBase::~TFormBase() = default;

void TFormBase::FormCreate() {
    util_ = std::make_unique<TRuloUtil>();
}

void TFormBase::FormClose() {
    util_.reset();
}

void TFormBase::done(int result) {
    FormClose();
    kovrel::ui::Form::done(result);
}
