#pragma once

#include "ui/form.h"

#include <memory>

namespace Ui {
class TfPesqServicoEtapa;
}
namespace kovrel::db {
class Dataset;
}

// "FENKWin - Serviços/Etapas": a pick list of service stages over
// dsServicos (qServicos of dmCompraSQL unless the caller binds its own
// query). Shown modally; OK means the data source's current row is the
// one chosen. It frees itself when closed: made anew for each pick.
class TfPesqServicoEtapa : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uPesqServicoEtapa")
public:
    explicit TfPesqServicoEtapa(QWidget* parent = nullptr);
    ~TfPesqServicoEtapa() override;

    Ui::TfPesqServicoEtapa& ui() const { return *ui_; }
    kovrel::db::Dataset* dsServicos() const { return dsServicos_; }
    void DefineServicos(kovrel::db::Dataset* servicos);
    // The search follows the code or the description.
    void rbCodigoClick();

private:
    std::unique_ptr<Ui::TfPesqServicoEtapa> ui_;
    kovrel::db::Dataset* dsServicos_ = nullptr;
};
