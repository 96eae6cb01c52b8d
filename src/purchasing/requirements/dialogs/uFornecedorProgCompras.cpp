/*
 * Shows the suppliers of one item, from dmCadastroSQL's shared qFornecedorItemProgCompras, and
 * below them the contacts of the supplier on the current row. The base SQL is kept in the hidden
 * mmFornecedor so that a title click can rebuild the query with an order by. The contacts are
 * reopened when the supplier row changes, after a sort and after RecebeItemFornecedor.
 * MostraFornecedoresItem runs the whole use: it opens the supplier query, passes the key, restores
 * the saved column layout, shows the dialog modally and saves the layout when it closes.
 */
#include "purchasing/requirements/dialogs/uFornecedorProgCompras.h"

#include "datamodules/dmCadastroSQL.h"
#include "datamodules/dmCadastroSQLProgCompras.h"
#include "db/query.h"
#include "services/uTrataErro.h"
#include "ui/dbgrid.h"
#include "ui/gridlayoutfile.h"
#include "ui_uFornecedorProgCompras.h"

#include <QPlainTextEdit>

using kovrel::ui::GridColumn;

TfFornecedorProgCompras::TfFornecedorProgCompras(QWidget* parent)
    : Form(QStringLiteral("fFornecedorProgCompras"), parent), ui_(new Ui::TfFornecedorProgCompras) {
    ui_->setupUi(this);
    dbGridFornecProgCompras = ui_->dbGridFornecProgCompras;
    dbgContatos = ui_->dbgContatos;
    mmFornecedor = ui_->mmFornecedor;
    // The memo is never shown; it only keeps the unsorted SQL text.
    mmFornecedor->hide();
    // The supplier query belongs to the data module, so the destructor only detaches it. qContatos
    // is created here and deleted in the destructor.
    qFornecedorItemProgCompras = dmCadastroSQL->FindComponent<kovrel::db::Query>(
        QStringLiteral("qFornecedorItemProgCompras"));
    mmFornecedor->setPlainText(SQLFornecedorItemProgCompras());

    qContatos = new kovrel::db::Query(dmCadastroSQL->Conexao());
    qContatos->setName(QStringLiteral("qContatos"));
    qContatos->setSql(QStringLiteral("select nome, fone, celular, cargo, email, obs, hobby, "
                                     "timefutebol, aniversario from Contato t "
                                     "where t.codpessoa = :xCodPessoa"));

    // Both grids get the same read-only, row-select setup.
    const auto leitura = [](kovrel::ui::TDBGrid3D& grade) {
        grade.setReadOnly(true);
        grade.setOptions(grade.defaultOptions() | kovrel::ui::TDBGrid3D::RowSelect);
    };
    leitura(*dbGridFornecProgCompras);
    dbGridFornecProgCompras->setColumns(
        {GridColumn(QStringLiteral("CODITEMFORNECEDOR"), QStringLiteral("Cod. Item"), 100),
         // Sized to their titles and values.
         GridColumn(QStringLiteral("COEFENTRADA"), QStringLiteral("Coef. Entrada")),
         GridColumn(QStringLiteral("UNIDADEENTRADA"), QStringLiteral("Unid. de Entrada")),
         GridColumn(QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 200),
         GridColumn(QStringLiteral("FONE"), QStringLiteral("Fone"), 110)});
    dbGridFornecProgCompras->setDataset(qFornecedorItemProgCompras);
    leitura(*dbgContatos);
    dbgContatos->setColumns(
        {GridColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 150),
         GridColumn(QStringLiteral("FONE"), QStringLiteral("Fone"), 100),
         GridColumn(QStringLiteral("CELULAR"), QStringLiteral("Celular"), 100),
         GridColumn(QStringLiteral("CARGO"), QStringLiteral("Cargo"), 100),
         GridColumn(QStringLiteral("EMAIL"), QStringLiteral("Email"), 150),
         GridColumn(QStringLiteral("HOBBY"), QStringLiteral("Hobby"), 90),
         GridColumn(QStringLiteral("ANIVERSARIO"), QStringLiteral("Aniversário"), 90)});
    dbgContatos->setDataset(qContatos);

    connectHandler(dbGridFornecProgCompras, &kovrel::ui::TDBGrid3D::titleClicked,
                   [this](int coluna) { dbGridFornecProgComprasTitleClick(coluna); });
    // Following the current row keeps the contacts grid on the supplier being shown.
    connectHandler(dbGridFornecProgCompras, &kovrel::ui::TDBGrid3D::currentRowChanged,
                   [this] { AbreContatos(); });
    LigaTrataErro(*this);
}

TfFornecedorProgCompras::~TfFornecedorProgCompras() {
    // Both grids are detached before qContatos is deleted.
    dbGridFornecProgCompras->setDataset(nullptr);
    dbgContatos->setDataset(nullptr);
    delete qContatos;
}

void TfFornecedorProgCompras::RecebeItemFornecedor(qint64 CodEmpresa, const QString& CodIE,
                                                   qint64 CodFamilia) {
    CodEmpresa_ = CodEmpresa;
    CodIE_ = CodIE;
    CodFamilia_ = CodFamilia;
    // The key is kept for later sorts. The supplier query is already open when
    // MostraFornecedoresItem calls this, so the contacts open for its first row.
    AbreContatos();
}

void TfFornecedorProgCompras::DefineParametros(kovrel::db::Query& Q) const {
    Q.paramByName(QStringLiteral("xCodIE")).setAsString(CodIE_);
    Q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa_);
    Q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(CodFamilia_);
}

void TfFornecedorProgCompras::dbGridFornecProgComprasTitleClick(int Coluna) {
    // A column index out of range is ignored.
    if (Coluna < 0 || Coluna >= dbGridFornecProgCompras->columnCount())
        return;
    // The sort field is one of the grid's own.
    kovrel::db::Query& q = *qFornecedorItemProgCompras;
    q.close();
    // The SQL is rebuilt from the base text each time, so there is only ever one order by. The
    // parameters are set again after the SQL is replaced.
    q.setSql(mmFornecedor->toPlainText() + QStringLiteral(" order by ") +
             dbGridFornecProgCompras->column(Coluna).fieldName + QStringLiteral(" "));
    DefineParametros(q);
    q.open();
    AbreContatos();
}

void TfFornecedorProgCompras::AbreContatos() {
    // Closing first means a closed or empty supplier list leaves the contacts grid empty, not
    // showing a previous supplier's contacts.
    qContatos->close();
    const kovrel::db::Query& fornecedores = *qFornecedorItemProgCompras;
    if (!fornecedores.active() || fornecedores.isEmpty())
        return;
    qContatos->paramByName(QStringLiteral("xCodPessoa"))
        .setAsInteger(fornecedores.fieldByName(QStringLiteral("CODPESSOA"))->asInteger());
    qContatos->open();
}

void MostraFornecedoresItem(qint64 CodEmpresa, const QString& CodIE, qint64 CodFamilia) {
    TfFornecedorProgCompras dialogo;
    kovrel::db::Query& q = *dialogo.qFornecedorItemProgCompras;
    q.close();
    // Resetting to the base text drops any order by left in the shared query by an earlier sort.
    q.setSql(dialogo.mmFornecedor->toPlainText());
    q.paramByName(QStringLiteral("xCodIE")).setAsString(CodIE);
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa);
    q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(CodFamilia);
    q.open();
    dialogo.RecebeItemFornecedor(CodEmpresa, CodIE, CodFamilia);
    // The user's column layout, kept in the grid layout file.
    const QString secao = QStringLiteral("TfFornecedorProgCompras.dbGridFornecProgCompras");
    // The layout is restored before the dialog is shown and saved after it closes, under the same
    // section name.
    kovrel::ui::restoreGridLayout(*dialogo.dbGridFornecProgCompras, secao);
    dialogo.showModal();
    kovrel::ui::saveGridLayout(*dialogo.dbGridFornecProgCompras, secao);
}
