#pragma once

// Running the management report as a host does, headless: host objects,
// the scripted period dialog, and the preview caught and closed as soon as
// it shows, with its pages kept for the test.

#include "host/hostobjects.h"
#include "platform/text/printers.h"
#include "report/document/displaylist.h"
#include "support/previewcatcher.h"
#include "ui/scripteddialogs.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace kovrel::testing {
class FixtureDb;
}

namespace entrytest {

using ExportProc = void (*)(void*, TEmpresa*, TUsuario*);

// A test that loads libkovrel.so with dlopen, as a host does, and finds its
// export; the library is unloaded when the test ends.
class ModuloCarregado : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void* handle_ = nullptr;
    ExportProc imprime_ = nullptr;
};

// The company and the user the host hands in; their texts are released
// when the test ends.
struct HostObjects {
    explicit HostObjects(int codEmpresa, const QString& razaoSocial = QStringLiteral("Empresa"),
                         const QString& userName = QStringLiteral("MARIA"));
    ~HostObjects();
    HostObjects(const HostObjects&) = delete;
    HostObjects& operator=(const HostObjects&) = delete;
    void setLogo(const QString& path, int width, int height);

    TEmpresa empresa{};
    TUsuario usuario{};
};

// What the user types into the period dialog; empty optionals keep what
// the dialog shows.
struct DialogInput {
    QString limInf = QStringLiteral("01/03/2013");
    QString limSup = QStringLiteral("31/03/2013");
    std::optional<int> empresa; // key of dblookEmpresa; nothing: "---Todas---" as shown
    std::optional<QString> nivelMinRec, nivelMaxRec, nivelMinDesp, nivelMaxDesp;
    std::optional<QString> arvoreReceitas, arvoreDespesas;
    bool cancel = false;
};

// Queues the answer to the period dialog: fills the controls, found by
// their names, and presses "&Ok" (or "&Cancela").
void answerDialog(kovrel::ui::ScriptedDialogs& dialogs, const DialogInput& input);

// One printed band occurrence: its texts by control name, its fill.
struct PrintedBand {
    QString name;
    QRectF rect;
    QColor fill; // invalid when nothing was painted
    QMap<QString, kovrel::report::TextItem> texts;
    QString text(const QString& control) const { return texts.value(control).text; }
};

// Every printed occurrence of the bands named `name` (all bands when
// empty), page by page.
QList<PrintedBand> printedBands(const kovrel::report::Document& document, const QString& name = {});
PrintedBand printedBand(const kovrel::report::Document& document, const QString& name);
QStringList bandNames(const kovrel::report::Document& document);

// A small ERP: companies 7 (the one reported), 8 and 9; revenue and
// expense trees of company 7 with realised entries in March 2013 and
// around it; bank accounts with movements, a transfer and loans.
void fillErp(kovrel::testing::FixtureDb& fx);

// A tree account: its CCCONTAS and FILHOCCCONTAS rows.
void addAccount(kovrel::testing::FixtureDb& fx, int empresa, int conta, int pai,
                const QString& arvore, const QString& descricao, int nivel,
                const QString& codUsado = {});
// A realised entry at an ISO date-time.
void addEntry(kovrel::testing::FixtureDb& fx, int empresa, int conta, const QString& when,
              double valor);

} // namespace entrytest
