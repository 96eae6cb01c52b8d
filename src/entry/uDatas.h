#pragma once

#include "db/connection.h"
#include "db/query.h"
#include "ui/form.h"

#include <memory>

namespace Ui {
class TfDatas;
}

// The period dialog of the management report: period, company (or all),
// account levels and account-tree prefixes. It checks nothing; the export
// reads its controls after OK. Its texts are not translated.
class TfDatas : public kovrel::ui::Form {
    Q_OBJECT
public:
    explicit TfDatas(QWidget* parent = nullptr);
    ~TfDatas() override;

    // Gives db1, and so qEmpresas, the host's handle.
    void setHandle(void* hDB);

    // The controls, by their design names (deLimInf, dblookEmpresa, ...).
    Ui::TfDatas& ui() const { return *ui_; }

    kovrel::db::Database db1;
    kovrel::db::Query qEmpresas;

protected:
    // Every showing starts on "---Todas---".
    void formShow() override;

private:
    std::unique_ptr<Ui::TfDatas> ui_;
};
