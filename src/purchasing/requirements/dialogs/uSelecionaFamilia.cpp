/*
 * Lets the user pick one stock family from a lookup combo fed by dmDados' shared FamiliaIE query,
 * which the constructor reopens with its own SQL. "Ok" and "Cancelar" only set the modal result;
 * the caller reads the chosen key.
 */
#include "purchasing/requirements/dialogs/uSelecionaFamilia.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/lookupcombo.h"
#include "ui_uSelecionaFamilia.h"

#include <QPushButton>

TfSelecionaFamilia::TfSelecionaFamilia(QWidget* parent)
    : Form(QStringLiteral("fSelecionaFamilia"), parent), ui_(new Ui::TfSelecionaFamilia) {
    ui_->setupUi(this);
    dblcFamilia = ui_->dblcFamilia;
    btOk = ui_->btOk;
    btCancelar = ui_->btCancelar;
    setCancelButton(btCancelar);
    bindModalResult(btOk, kovrel::ui::mrOk);
    bindModalResult(btCancelar, kovrel::ui::mrCancel);
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);

    kovrel::db::Query& familias =
        *dmDados->FindComponent<kovrel::db::Query>(QStringLiteral("FamiliaIE"));
    familias.close();
    // Reopened with fixed SQL, so whatever another use left in the shared query does not change
    // the list. The combo keys on CODFAMILIA and shows the code and the description.
    familias.setSql(QStringLiteral(" SELECT codFamilia, descricao,  designador, "
                                   "ultimoCodGerado,codigo  from familiaIE ") +
                    QStringLiteral(" ORDER BY codigo"));
    familias.open();
    dblcFamilia->setKeyField(QStringLiteral("CODFAMILIA"));
    dblcFamilia->setListField(QStringLiteral("CODIGO;DESCRICAO"));
    dblcFamilia->setListSource(&familias);
}

TfSelecionaFamilia::~TfSelecionaFamilia() {
    // Detaches the combo from the data module's query, which outlives this form; the query is left
    // open.
    dblcFamilia->setListSource(nullptr);
}
