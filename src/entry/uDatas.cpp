/*
 * Sets up the period dialog once: the four level edits limited to 0–100 with their designed
 * starting values, OK and Cancel closing it with a modal result, and the company lookup over
 * qEmpresas. setHandle must come before the dialog is shown, because each showing reopens
 * qEmpresas on db1's connection and then selects code 0.
 */
#include "entry/uDatas.h"

#include "ui_uDatas.h"

TfDatas::TfDatas(QWidget* parent) : Form(QStringLiteral("fDatas"), parent), ui_(new Ui::TfDatas) {
    ui_->setupUi(this);
    // Single border: the size is the designed one.
    setFixedSize(size());
    for (kovrel::ui::UpDownEdit* e :
         {ui_->eNivelMinRec, ui_->eNivelMaxRec, ui_->eNivelMinDesp, ui_->eNivelMaxDesp}) {
        const QString designed = e->text();
        e->setRange(0, 100);
        e->setText(designed); // the position starts at the edit's text
    }
    bindModalResult(ui_->btOk, kovrel::ui::mrOk);
    bindModalResult(ui_->btCancela, kovrel::ui::mrCancel);
    setCancelButton(ui_->btCancela);

    // The union adds a code-0 row, sorted by name among the companies, that stands for all of
    // them.
    qEmpresas.setSql(
        QStringLiteral("(select CodEmpresa, RazaoSocial from Empresa UNION select 0 as CodEmpresa, "
                       "'---Todas---' as RazaoSocial from Dual ) Order By RazaoSocial"));
    ui_->dblookEmpresa->setKeyField(QStringLiteral("CODEMPRESA"));
    ui_->dblookEmpresa->setListField(QStringLiteral("RAZAOSOCIAL"));
    ui_->dblookEmpresa->setListSource(&qEmpresas);
}

TfDatas::~TfDatas() {
    // The combo stops listening before the query goes.
    ui_->dblookEmpresa->setListSource(nullptr);
}

void TfDatas::setHandle(void* hDB) {
    db1.setHandle(hDB);
    qEmpresas.setConnection(db1.connection());
}

void TfDatas::formShow() {
    qEmpresas.close();
    qEmpresas.open();
    ui_->dblookEmpresa->setKeyValue(0);
}
