/*
 * Helpers shared by the item and service line dialogs. They wire a code and description grid and
 * its search to one dataset, create stored procedures on the "vedezu" connection and set the
 * default delivery date. Two of them wrap procedure calls that return the quantity to buy and a
 * converted value. Each procedure helper builds its own StoredProc, sets its inputs by name,
 * executes it, reads one output, and the object is freed when the function returns.
 */
#include "purchasing/lines/comumlinha.h"

#include "ui/dateedit.h"
#include "ui/dbfind.h"
#include "ui/dbgrid.h"
#include "ui/form.h"

#include <QDate>
#include <QRadioButton>

namespace kovrel::purchasing {

void preparaLista(ui::Form& form, ui::TDBGrid3D& grade, ui::TDBFind& busca, db::Dataset* lista,
                  const QString& campoCodigo, int larguraDescricao, QRadioButton* porCodigo,
                  QRadioButton* porDescricao, std::function<void()> ordena) {
    // The code column is 120 wide; the caller sets the description width, for example 420 in the
    // item dialog.
    grade.setColumns({ui::GridColumn(campoCodigo, QStringLiteral("Código"), 120),
                      ui::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"),
                                     larguraDescricao)});
    grade.setReadOnly(true);
    grade.setOptions(grade.options() | ui::TDBGrid3D::RowSelect);
    grade.setDataset(lista);
    busca.setDataset(lista);
    // Both buttons run the same `ordena`, which must read for itself which of the two is checked.
    for (QRadioButton* r : {porCodigo, porDescricao})
        form.connectHandler(r, &QRadioButton::clicked, ordena);
}

// The caller owns the returned object and must set its parameters before execProc; only the
// connection and the procedure name are set here.
std::unique_ptr<db::StoredProc> procedimentoERP(const char* nome) {
    auto sp = std::make_unique<db::StoredProc>();
    sp->setDatabaseName(QStringLiteral("vedezu"));
    sp->setStoredProcName(QString::fromLatin1(nome));
    return sp;
}

void definePrazo(ui::TDateEdit& edit, const QString& prazoFinanceiro) {
    // The editor's empty date edit reads "00/00/0000": no date either.
    if (ui::TDateEdit::isEmptyText(prazoFinanceiro))
        edit.setDate(QDate::currentDate());
    else
        edit.setText(prazoFinanceiro);
}

double qtdadeComprar(int empresa, const QString& codigo, int familia, const char* origem) {
    const auto sp = procedimentoERP("VERIFICAQTDADECOMPRAR");
    sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(empresa);
    sp->paramByName(QStringLiteral("XCODIE")).setAsString(codigo);
    sp->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(familia);
    sp->paramByName(QStringLiteral("XORIGEM")).setAsString(QString::fromLatin1(origem));
    sp->execProc();
    // The output is read as a float; what an item or service with nothing to buy returns depends
    // on the procedure.
    return sp->paramByName(QStringLiteral("XQTDADE")).asFloat();
}

double valorConvertido(int moedaItem, int moedaAConverter, double valor) {
    const auto sp = procedimentoERP("V_RETORNAVALORCONVERTIDO");
    sp->paramByName(QStringLiteral("xCodMoedaItem")).setAsInteger(moedaItem);
    sp->paramByName(QStringLiteral("xCodMoedaAConverter")).setAsInteger(moedaAConverter);
    sp->paramByName(QStringLiteral("xValor")).setAsFloat(valor);
    sp->execProc();
    // The value is passed and returned unrounded; callers that need fixed decimals, such as
    // PrecoItemConvertido, rescale the result themselves.
    return sp->paramByName(QStringLiteral("xValorConvertido")).asFloat();
}

} // namespace kovrel::purchasing
