/*
 * Helpers shared by the entry tests. HostObjects builds the company and user records a host hands
 * the module, and releases their texts on destruction. answerDialog scripts the period dialog, and
 * printedBands flattens a rendered document into bands with their texts and fill. fillErp fills
 * the fixture with three companies, an account tree, March 2013 entries and bank movements.
 * ModuloCarregado opens libkovrel.so and looks up the report export in SetUp, so tests call
 * imprime_ with the fixture handle; TearDown closes the library.
 */
#include "entrysupport.h"

#include "host/exports.h"
#include "host/hosttext.h"
#include "report/preview/previewwindow.h"
#include "support/fixturedb.h"
#include "ui/dateedit.h"
#include "ui/lookupcombo.h"
#include "ui/updownedit.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <dlfcn.h>
#include <gtest/gtest.h>

using kovrel::testing::FixtureDb;

namespace entrytest {

// The user code is fixed at 2. Both texts are host texts, held until the destructor releases them.
HostObjects::HostObjects(int codEmpresa, const QString& razaoSocial, const QString& userName) {
    empresa.CodEmpresa = codEmpresa;
    kovrel::host::assignHostText(empresa.RazaoSocial, razaoSocial);
    usuario.CodUsuario = 2;
    kovrel::host::assignHostText(usuario.UserName, userName);
}

// Releases every text held in the two records, including a logo path set through setLogo.
HostObjects::~HostObjects() {
    kovrel::host::releaseTexts(empresa);
    kovrel::host::releaseTexts(usuario);
}

void HostObjects::setLogo(const QString& path, int width, int height) {
    kovrel::host::assignHostText(empresa.CaminhoLogo, path);
    empresa.LarguraLogo = width;
    empresa.AlturaLogo = height;
}

namespace {

// A missing widget adds a non-fatal failure naming it, and returns null.
template <class T> T* child(QDialog& form, const char* name) {
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        ADD_FAILURE() << "the period dialog has no " << name;
    return w;
}

// An unset optional leaves the edit at its designed value.
void setIf(QDialog& form, const char* name, const std::optional<QString>& text) {
    if (text)
        child<kovrel::ui::UpDownEdit>(form, name)->setText(*text);
}

} // namespace

void answerDialog(kovrel::ui::ScriptedDialogs& dialogs, const DialogInput& input) {
    // The input is captured by value, so the answer still holds it when the dialog is shown later.
    dialogs.answerModal([input](QDialog& form) {
        child<kovrel::ui::TDateEdit>(form, "deLimInf")->setText(input.limInf);
        child<kovrel::ui::TDateEdit>(form, "deLimSup")->setText(input.limSup);
        // A company is chosen only when one is given. setKeyValue fails the expectation if the key
        // is not in the list.
        if (input.empresa) {
            EXPECT_TRUE(
                child<kovrel::ui::LookupCombo>(form, "dblookEmpresa")->setKeyValue(*input.empresa));
        }
        setIf(form, "eNivelMinRec", input.nivelMinRec);
        setIf(form, "eNivelMaxRec", input.nivelMaxRec);
        setIf(form, "eNivelMinDesp", input.nivelMinDesp);
        setIf(form, "eNivelMaxDesp", input.nivelMaxDesp);
        if (input.arvoreReceitas)
            child<QLineEdit>(form, "eArvoreReceitas")->setText(*input.arvoreReceitas);
        if (input.arvoreDespesas)
            child<QLineEdit>(form, "eArvoreDespesas")->setText(*input.arvoreDespesas);
        // The click closes the form with the button's own modal result.
        child<QPushButton>(form, input.cancel ? "btCancela" : "btOk")->click();
        return int(kovrel::ui::mrNone); // the result the button gave the form
    });
}

// Gathers bands whose name matches, or every band when the name is empty. For each page, indexes
// maps a band's index to its slot in out, or -1 when skipped. For bands [Title, Detail, Detail]
// and name "Detail", it gives [-1, 0, 1]. Text items attach to their band by index. A filled rect
// item gives its fill to bands on the same page with an identical rect.
QList<PrintedBand> printedBands(const kovrel::report::Document& document, const QString& name) {
    QList<PrintedBand> out;
    for (const kovrel::report::Page& page : document.pages) {
        // first marks where this page's bands start, so fill matching never reaches bands from
        // earlier pages.
        const int first = int(out.size());
        QList<int> indexes; // band index on the page -> position in out
        for (const auto& b : page.bands) {
            indexes.append(b.name == name || name.isEmpty() ? int(out.size()) : -1);
            if (indexes.back() >= 0)
                out.append({b.name, b.rect, QColor(), {}});
        }
        for (const auto& item : page.items) {
            if (const auto* t = std::get_if<kovrel::report::TextItem>(&item)) {
                // value() with -1 keeps a band index beyond the page's list from being used. Texts
                // are keyed by item name, so a later text with the same name replaces an earlier
                // one.
                if (t->band >= 0 && indexes.value(t->band, -1) >= 0)
                    out[indexes[t->band]].texts.insert(t->name, *t);
            } else if (const auto* r = std::get_if<kovrel::report::RectItem>(&item)) {
                // A later filled rect with the same rect overrides an earlier fill.
                for (int i = first; i < out.size(); ++i)
                    if (r->fill.isValid() && out[i].rect == r->rect)
                        out[i].fill = r->fill;
            }
        }
    }
    return out;
}

// Exactly one match is expected. With none, value(0) returns a default PrintedBand.
PrintedBand printedBand(const kovrel::report::Document& document, const QString& name) {
    const QList<PrintedBand> bands = printedBands(document, name);
    EXPECT_EQ(bands.size(), 1) << "occurrences of " << name.toStdString();
    return bands.value(0);
}

QStringList bandNames(const kovrel::report::Document& document) {
    QStringList names;
    for (const PrintedBand& b : printedBands(document))
        names << b.name;
    return names;
}

// Each call adds the account and its parent link. pai 0 marks a root, and an empty tree code or
// used code is stored as NULL.
void addAccount(FixtureDb& fx, int empresa, int conta, int pai, const QString& arvore,
                const QString& descricao, int nivel, const QString& codUsado) {
    fx.insert("CCCONTAS", {{"CODEMPRESA", empresa},
                           {"CODCCCONTAS", conta},
                           {"DESCRICAO", descricao},
                           {"CODUSADO", codUsado.isEmpty() ? QVariant() : QVariant(codUsado)},
                           {"NIVEL", nivel}});
    fx.insert("FILHOCCCONTAS", {{"CODEMPRESA", empresa},
                                {"CODCCCONTASPAI", pai},
                                {"CODCCCONTASFILHO", conta},
                                {"CODARVORE", arvore.isEmpty() ? QVariant() : QVariant(arvore)}});
}

void addEntry(FixtureDb& fx, int empresa, int conta, const QString& when, double valor) {
    // Codes continue from the current row count, giving 1, 2, 3… while only this helper adds
    // entries.
    const int code = fx.count("LANCAMENTOREALIZADO") + 1;
    fx.insert("LANCAMENTOREALIZADO", {{"CODLANCAMENTO", code},
                                      {"CODEMPRESA", empresa},
                                      {"CODCCCONTAS", conta},
                                      {"DATAHORA", kovrel::testing::dateTime(when)},
                                      {"VALOR", valor}});
}

// Company 7 holds the full tree and the accounting mask, while company 8 has a single account.
// Company 7's March entries sum to 87.5 for revenue accounts (60 + 25 + 15 − 12.5) and −280 for
// expense accounts (−300 + 20).
void fillErp(FixtureDb& fx) {
    fx.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL", "FANTASIA"},
            {{7, "Ferragens Tupi Ltda", "Tupi"},
             {8, "Comercial Sul Ltda", "Sul"},
             {9, "Agropecuária Norte S.A.", "Norte"}});
    fx.insert("T1005_PARAMETRIZACAO_CONTABIL",
              {{"CODEMPRESA", 7}, {"D1005_MASCARA_CONTA", "##.##.###"}});

    addAccount(fx, 7, 100, 0, "10", "Receitas", 1, "1");
    addAccount(fx, 7, 110, 100, "1001", "Vendas", 2, "1.01");
    addAccount(fx, 7, 111, 110, "1001001", "Vendas à vista", 3, "1.01.001");
    addAccount(fx, 7, 112, 110, "1001002", "Vendas a prazo", 3, "1.01.002");
    addAccount(fx, 7, 120, 100, "1002", "Receitas financeiras", 2, "1.02");
    addAccount(fx, 7, 130, 100, "1003", "Outras receitas", 2, "1.03");
    addAccount(fx, 7, 200, 0, "20", "Despesas", 1, "2");
    addAccount(fx, 7, 210, 200, "2001", "Aluguel", 2, "2.01");
    addAccount(fx, 7, 220, 200, "2002", "Tarifas bancárias", 2, "2.02");
    addAccount(fx, 8, 111, 0, "1001001", "Vendas da filial", 3, "1.01.001");

    addEntry(fx, 7, 111, "2013-03-10 09:00:00", 60);
    addEntry(fx, 7, 112, "2013-03-01 00:00:00", 25);
    addEntry(fx, 7, 112, "2013-03-31 15:00:00", 15); // the last day counts whole
    addEntry(fx, 7, 120, "2013-03-15 10:00:00", -12.5);
    addEntry(fx, 7, 111, "2013-02-28 23:59:59", 999); // before the period
    addEntry(fx, 7, 111, "2013-04-01 00:00:00", 500); // after it
    addEntry(fx, 7, 210, "2013-03-05 08:00:00", -300);
    addEntry(fx, 7, 220, "2013-03-06 08:00:00", 20);   // a reversal
    addEntry(fx, 8, 111, "2013-03-10 09:00:00", 1000); // another company

    // Account 004-7 has no movements at all.
    fx.rows("CONTACORRENTE", {"NUMCONTACORRENTE", "CODEMPRESA", "BANCO", "NOMETITULAR"},
            {{"001-7", 7, "Banco do Brasil", "Ferragens Tupi Ltda"},
             {"002-7", 7, "Bradesco", "Ferragens Tupi Ltda"},
             {"004-7", 7, "Caixa", "Ferragens Tupi Ltda"},
             {"003-8", 8, "Itaú", "Comercial Sul Ltda"}});
    // Movements 3, 8, 9 and 10 carry the other company in CODEMPRESA_TITULO. Movements 6 and 7 are
    // the two sides of one transfer between 001-7 and 002-7.
    fx.rows("MOVCONTACORRENTE",
            {"CODMOVCONTACORRENTE", "NUMCONTACORRENTE", "CODEMPRESA", "CODEMPRESA_TITULO",
             "DATAHORA", "TIPOMOV", "VALOR", "HISTORICO"},
            {
                {1, "001-7", 7, 7, kovrel::testing::date("2013-01-10"), "C", 1000.0, "Depósito"},
                {2, "001-7", 7, 7, kovrel::testing::date("2013-02-01"), "D", 250.0, "Pagamento"},
                {3, "001-7", 7, 8, kovrel::testing::date("2013-02-15"), "D", 1000.0, "Mútuo"},
                {4, "001-7", 7, 7, kovrel::testing::date("2013-03-05"), "C", 500.0, "Recebimento"},
                {5, "001-7", 7, 7, kovrel::testing::dateTime("2013-03-31 15:00:00"), "D", 120.5,
                 "Tarifa"},
                {6, "001-7", 7, 7, kovrel::testing::date("2013-03-10"), "D", 200.0,
                 "Transferência para 002-7"},
                {7, "002-7", 7, 7, kovrel::testing::date("2013-03-10"), "C", 200.0,
                 "Transferência de 001-7"},
                {8, "001-7", 7, 8, kovrel::testing::date("2013-03-20"), "D", 300.0, "Mútuo"},
                {9, "003-8", 8, 7, kovrel::testing::date("2013-01-20"), "D", 400.0, "Mútuo"},
                {10, "003-8", 8, 7, kovrel::testing::dateTime("2013-03-31 15:00:00"), "D", 150.0,
                 "Mútuo"},
            });
}

void ModuloCarregado::SetUp() {
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here. RTLD_LOCAL keeps
    // the library's symbols out of the global scope.
    handle_ = dlopen(KOVREL_BIN_DIR "/libkovrel.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    imprime_ = reinterpret_cast<ExportProc>(dlsym(handle_, kovrel::host::kImprimeRelatorio));
    // The ASSERTs only return from SetUp, so derived fixtures check HasFatalFailure before going
    // on.
    ASSERT_NE(imprime_, nullptr) << dlerror();
}

void ModuloCarregado::TearDown() {
    // handle_ stays null when dlopen failed, so nothing is closed in that case.
    if (handle_)
        dlclose(handle_);
}

} // namespace entrytest
