#include "purchasing/lines/uPesqServicoEtapa.h"

#include "datamodules/dmCompraSQL.h"
#include "db/query.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/dbfind.h"
#include "ui/dbgrid.h"
#include "ui_uPesqServicoEtapa.h"

using kovrel::ui::GridColumn;

TfPesqServicoEtapa::TfPesqServicoEtapa(QWidget* parent)
    : Form(QStringLiteral("fPesqServicoEtapa"), parent), ui_(new Ui::TfPesqServicoEtapa) {
    Ui::TfPesqServicoEtapa& u = *ui_;
    u.setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);

    u.dgServicos->setColumns(
        {GridColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 120),
         GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 320)});
    u.dgServicos->setReadOnly(true);
    u.dgServicos->setOptions(u.dgServicos->options() | kovrel::ui::TDBGrid3D::RowSelect);
    DefineServicos(dmCompraSQL->FindComponent<kovrel::db::Query>(QStringLiteral("qServicos")));

    setCancelButton(u.btCancelar);
    bindModalResult(u.btCancelar, kovrel::ui::mrCancel);
    bindModalResult(u.btOk, kovrel::ui::mrOk);
    connectHandler(u.dgServicos, &kovrel::ui::TDBGrid3D::dblClick,
                   [this] { setModalResult(kovrel::ui::mrOk); });
    for (QRadioButton* r : {u.rbCodigo, u.rbDescricao})
        connectHandler(r, &QRadioButton::clicked, [this] { rbCodigoClick(); });
    rbCodigoClick();
}

TfPesqServicoEtapa::~TfPesqServicoEtapa() {
    ui_->dgServicos->setDataset(nullptr);
    ui_->lookLoc->setDataset(nullptr);
}

void TfPesqServicoEtapa::DefineServicos(kovrel::db::Dataset* servicos) {
    dsServicos_ = servicos;
    ui_->dgServicos->setDataset(servicos);
    ui_->lookLoc->setDataset(servicos);
}

void TfPesqServicoEtapa::rbCodigoClick() {
    ui_->lookLoc->setFieldName(ui_->rbCodigo->isChecked() ? QStringLiteral("CODIGO")
                                                          : QStringLiteral("DESCRICAO"));
}
