#pragma once

#include "costcentres/tree/uCentroCustos.h"
#include "datamodules/modulos.h"
#include "services/uFENK.h"
#include "support/fixturedb.h"
#include "ui/scripteddialogs.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace kovrel::db {
class Query;
}

// The ERP-wide state of the cost-centre screens on a small database:
// company 1 logged in (user 7), the data modules, the configuration and
// scripted message boxes. Trees are built with centro(); the root centre
// 0 of both kinds is there from the start.
class CentrosFixture : public ::testing::Test {
protected:
    CentrosFixture();
    // The same on a database file (another connection may open it).
    explicit CentrosFixture(const QString& arquivo);
    ~CentrosFixture() override;

    // A centre and its link to `pai` (no link for the root); ULTCODGERADO
    // is the tree code's last number unless given.
    void centro(bool contas, int codigo, int pai, const QString& arvore, const QString& descricao,
                const QString& usado, int ult = -1, const QString& inativo = QStringLiteral("Não"),
                int empresa = 1);
    // The configuration of the accounts tree's loading.
    void sobDemanda(bool ligado, int arvoreCompleta = 0);

    // Loads a tree the way the pickers do (their statements, on "vedezu").
    std::unique_ptr<TCentroCustos> carrega(bool contas);
    // The tree's node texts, two blanks of indentation per level.
    static QStringList nodos(const TCentroCustos& cc);
    // The node whose text starts with `texto` (null when none).
    static QTreeWidgetItem* nodoQueComeca(const TCentroCustos& cc, const QString& texto);

    // A component of a form by its name (fails the test when missing).
    template <class T> static T& filho(QObject& form, const char* nome) {
        T* w = form.findChild<T*>(QString::fromLatin1(nome));
        if (!w)
            throw std::runtime_error(std::string("no component ") + nome);
        return *w;
    }

    // Texts of the message boxes shown so far.
    QStringList mensagens() const;

    // While it lives the real dialogs are in place of the scripted ones
    // (for tests that enter modal windows for real).
    struct DialogosReais {
        DialogosReais() : anterior(&kovrel::ui::Dialogs::backend()) {
            kovrel::ui::Dialogs::setBackend(nullptr);
        }
        ~DialogosReais() { kovrel::ui::Dialogs::setBackend(anterior); }
        DialogosReais(const DialogosReais&) = delete;
        DialogosReais& operator=(const DialogosReais&) = delete;
        kovrel::ui::DialogBackend* anterior;
    };

    kovrel::testing::FixtureDb db;
    kovrel::ui::ScriptedDialogs dialogs;
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};
    std::unique_ptr<kovrel::db::Query> raiz_, linhas_;
};
