#pragma once

#include "services/uFENK.h"
#include "support/estadoerp.h"
#include "support/fixturedb.h"
#include "ui/scripteddialogs.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class TfOrdemCompra;

// The purchase-order editor's small ERP database in a file (so that a
// second connection can take part), with company 1, users 1 "ADMIN" and
// 2 "MARIA", suppliers 501 "Aços" and 502 "Ferragens", carrier 601
// "Rodonorte", and three orders of company 1 in the list:
//   100 special condition (two instalments of 60.00, their provisional
//       payables, a delivery detail), a stock line 10 x 10.00 and a
//       service line 1 x 20.00 (total 120.00), authorised by ADMIN;
//   101 normal condition 1, one line 5 x 10.00 received and invoiced in
//       full (nothing left to invoice);
//   102 special condition with an instalment partly settled, one line
//       2 x 10.00.
// The main form's menu entry "mnuOrdemCompra" is at level 2.
class EditorBase : public ::testing::Test {
protected:
    EditorBase();
    ~EditorBase() override;

    // Rows of the fixture's orders (100, 101, 102), written by the
    // constructor; a test may call LimpaOrdens first for an empty list.
    void LimpaOrdens();
    void nivel(int Nivel) { estado_->nivel(Nivel); }
    // The main program ends this session and starts another, the module
    // staying loaded, on a copy of this database made now; this one
    // stays open.
    kovrel::testing::FixtureDb& SessaoNaCopia();
    // Locks and transactions left behind.
    int Bloqueios() { return db.count("BLOQUEIO"); }
    QString caminho() const { return caminho_; }

    QTemporaryDir pasta;
    QString caminho_;
    kovrel::testing::FixtureDb db;
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};

private:
    std::unique_ptr<kovrel::testing::FixtureDb> copia_;
    std::optional<kovrel::testing::EstadoERP> estado_;
};

// The editor with its dialogs answered from a queue.
class EditorFixture : public EditorBase {
protected:
    // The main form's order list and an editor on it, as the main
    // program's menu opens them; `f` works on the shown editor, which is
    // then closed (its questions answered by what the test queued).
    void Abre(const std::function<void(TfOrdemCompra&)>& f);
    // The texts of the boxes shown so far: all, and the messages alone
    // (not the questions).
    QStringList Caixas() const;
    QStringList Mensagens() const;

    kovrel::ui::ScriptedDialogs dialogos;
};
