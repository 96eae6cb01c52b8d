/*
 * Builds the modal pick list of service stages. The constructor translates the form, hooks error
 * handling and sets up the grid and lookup over qServicos of dmCompraSQL, and both OK and a grid
 * double-click close the form with mrOk. DefineServicos rebinds the grid and lookup to another
 * dataset, and rbCodigoClick switches the column the lookup searches.
 */
#include "purchasing/lines/uPesqServicoEtapa.h"

#include "datamodules/dmCompraSQL.h"
#include "db/query.h"
#include "purchasing/lines/comumlinha.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/dbfind.h"
#include "ui/dbgrid.h"
#include "ui_uPesqServicoEtapa.h"

TfPesqServicoEtapa::TfPesqServicoEtapa(QWidget* parent)
    : Form(QStringLiteral("fPesqServicoEtapa"), parent), ui_(new Ui::TfPesqServicoEtapa) {
    Ui::TfPesqServicoEtapa& u = *ui_;
    u.setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);

    dsServicos_ = dmCompraSQL->FindComponent<kovrel::db::Query>(QStringLiteral("qServicos"));
    kovrel::purchasing::preparaLista(*this, *u.dgServicos, *u.lookLoc, dsServicos_,
                                     QStringLiteral("CODIGO"), 320, u.rbCodigo, u.rbDescricao,
                                     [this] { rbCodigoClick(); });
    setCancelButton(u.btCancelar);
    bindModalResult(u.btCancelar, kovrel::ui::mrCancel);
    bindModalResult(u.btOk, kovrel::ui::mrOk);
    connectHandler(u.dgServicos, &kovrel::ui::TDBGrid3D::dblClick,
                   [this] { setModalResult(kovrel::ui::mrOk); });
    // Matches the lookup field to whichever radio button the form starts with checked.
    rbCodigoClick();
}

TfPesqServicoEtapa::~TfPesqServicoEtapa() {
    // The form does not own the dataset, so the grid and lookup are unbound from it before the
    // widgets are destroyed.
    ui_->dgServicos->setDataset(nullptr);
    ui_->lookLoc->setDataset(nullptr);
}

void TfPesqServicoEtapa::DefineServicos(kovrel::db::Dataset* servicos) {
    // Only the data source is rebound; the lookup keeps the field the radio buttons last chose.
    dsServicos_ = servicos;
    ui_->dgServicos->setDataset(servicos);
    ui_->lookLoc->setDataset(servicos);
}

void TfPesqServicoEtapa::rbCodigoClick() {
    ui_->lookLoc->setFieldName(ui_->rbCodigo->isChecked() ? QStringLiteral("CODIGO")
                                                          : QStringLiteral("DESCRICAO"));
}
