/*
 * Builds the report's period dialog: two date edits in a group, with Ok bound to modal result 1
 * and Cancel to 2. Each showing resets the limits to 15 days before and after today. The limits
 * are read back as serial date-times taken from the start of each chosen day. fCentroCustosData
 * returns the form registered under its object name, creating one only when none is found.
 */
#include "costcentres/register/uCentroCustosData.h"

#include "services/uTradutor.h"
#include "text/format.h"
#include "ui/application.h"
#include "ui/dateedit.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfCentroCustosData::TfCentroCustosData(QWidget* parent)
    : kovrel::ui::Form(QStringLiteral("fCentroCustosData"), parent) {
    setObjectName(QStringLiteral("fCentroCustosData"));
    setWindowTitle(QStringLiteral(" FENKWin - Centro de Custos"));
    auto* layout = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral(" Seleção Período "), this);
    auto* campos = new QFormLayout(grupo);
    dtLimInf = new kovrel::ui::TDateEdit(grupo);
    dtLimInf->setObjectName(QStringLiteral("dtLimInf"));
    dtLimSup = new kovrel::ui::TDateEdit(grupo);
    dtLimSup->setObjectName(QStringLiteral("dtLimSup"));
    campos->addRow(QStringLiteral("Limite Inferior:"), dtLimInf);
    campos->addRow(QStringLiteral("Limite Superior:"), dtLimSup);
    layout->addWidget(grupo);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btCancelar"));
    cancelar->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes);
    bindModalResult(ok, 1);
    bindModalResult(cancelar, 2);
    translate();
}

void TfCentroCustosData::formShow() {
    // Example: shown on 20 March, the limits become 5 March and 4 April, overwriting whatever was
    // chosen at the previous showing.
    const QDate hoje = QDate::currentDate();
    dtLimInf->setDate(hoje.addDays(-15));
    dtLimSup->setDate(hoje.addDays(15));
}

double TfCentroCustosData::LimiteInferior() const {
    // startOfDay drops any time part, so both limits carry a zero time of day.
    return kovrel::text::toDelphiDateTime(dtLimInf->date().startOfDay());
}

double TfCentroCustosData::LimiteSuperior() const {
    return kovrel::text::toDelphiDateTime(dtLimSup->date().startOfDay());
}

// The lookup uses the object name the constructor sets, so repeated calls return the same
// instance.
TfCentroCustosData& fCentroCustosData() {
    auto& app = kovrel::ui::Application::instance();
    if (auto* f = app.forms().find<TfCentroCustosData>(QStringLiteral("fCentroCustosData")))
        return *f;
    return *app.createForm<TfCentroCustosData>();
}
