/*
 * Dialog that lists the active centres of one tree whose description contains the typed text. The
 * tree is chosen by TipoContas or TipoProjetos before showing. ConcluirClick rebuilds and opens
 * `qPesquisa` for that tree. Ok or a double-click copies the current row's code and code used, and
 * Cancelar sets -1. formShow empties the list without resetting the stored code.
 */
#include "costcentres/search/uPesquisaCentroCusto.h"

#include "services/uFENK.h"
#include "services/uTrataErro.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui_uPesquisaCentroCusto.h"

TfPesquisaCentroCusto::TfPesquisaCentroCusto(QWidget* parent)
    : kovrel::ui::Form(QStringLiteral("fPesquisaCentroCusto"), parent),
      ui_(std::make_unique<Ui::TfPesquisaCentroCusto>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("fPesquisaCentroCusto"));
    qPesquisa.setDatabaseName(QStringLiteral("vedezu"));
    auto& grade = *ui_->dbgPesquisa;
    grade.setReadOnly(true);
    // RowSelect makes a click select the whole row, and the grid reads the current row of
    // `qPesquisa`.
    grade.setOptions(grade.options() | kovrel::ui::TDBGrid3D::RowSelect);
    grade.setDataset(&qPesquisa);
    // Only the code used and the description are shown. The internal code stays in the first query
    // column, which OkClick reads.
    grade.addColumn(
        kovrel::ui::GridColumn(QStringLiteral("CODUSADO"), QStringLiteral("Código"), 100));
    grade.addColumn(
        kovrel::ui::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300));
    connectHandler(ui_->btConcluir, &QPushButton::clicked, [this] { ConcluirClick(); });
    connectHandler(ui_->btOk, &QPushButton::clicked, [this] { OkClick(); });
    connectHandler(&grade, &kovrel::ui::TDBGrid3D::dblClick, [this] { OkClick(); });
    connectHandler(ui_->btCancelar, &QPushButton::clicked, [this] {
        codigo_ = -1;
        setModalResult(2);
    });
    LigaTrataErro(*this);
    translate();
}

TfPesquisaCentroCusto::~TfPesquisaCentroCusto() = default;

// Closing the query removes the previous results from the grid. `codigo_` is not reset, so the
// code from the previous use remains.
void TfPesquisaCentroCusto::formShow() {
    ui_->ePesquisa->clear();
    qPesquisa.close();
    ui_->dbgPesquisa->refresh();
    ui_->ePesquisa->setFocus();
}

// The text is bound and found as it is: "%", "_" and quotes match
// themselves.
void TfPesquisaCentroCusto::ConcluirClick() {
    // Any tipo_ other than 'C' searches projects.
    const bool contas = tipo_ == u'C';
    qPesquisa.close();
    // %1 is filled with the key column, which appears in the select list and in the "<> 0" root
    // exclusion. %2 is filled with the table. The case-insensitive instr test finds the text
    // anywhere in the description.
    qPesquisa.setSql(
        QStringLiteral(" select %1,codusado,descricao from %2  where codempresa = :xcodempresa "
                       "and  inativo <> 'Sim' and  %1 <> 0 and  (:xTexto is null or "
                       "instr(upper(descricao), upper(:xTexto)) > 0)")
            .arg(contas ? QStringLiteral("codcccontas") : QStringLiteral("codccprojetos"),
                 contas ? QStringLiteral("cccontas") : QStringLiteral("ccprojetos")));
    qPesquisa.paramByName(QStringLiteral("xCodEmpresa"))
        .setAsInteger(EmpresaLogada ? EmpresaLogada->CodEmpresa : 0);
    // The text is passed as a bound parameter and is not spliced into the SQL.
    qPesquisa.paramByName(QStringLiteral("xTexto")).setAsString(ui_->ePesquisa->text());
    qPesquisa.open();
    ui_->dbgPesquisa->refresh();
}

void TfPesquisaCentroCusto::OkClick() {
    // With the query closed or empty, the earlier code is kept, and the dialog still closes with
    // result 1.
    if (qPesquisa.active() && !qPesquisa.eof()) {
        // Column 0 is the key column, because of the order of the select list.
        codigo_ = int(qPesquisa.field(0)->asInteger());
        codigoUsado_ = qPesquisa.fieldByName(QStringLiteral("codusado"))->asString();
    }
    setModalResult(1);
}

TfPesquisaCentroCusto& fPesquisaCentroCusto() {
    auto& app = kovrel::ui::Application::instance();
    if (auto* f = app.forms().find<TfPesquisaCentroCusto>(QStringLiteral("fPesquisaCentroCusto")))
        return *f;
    return *app.createForm<TfPesquisaCentroCusto>();
}
