#pragma once

#include "datamodules/modulos.h"
#include "host/hostobjects.h"
#include "query/model/definicao.h"
#include "query/model/listas.h"
#include "services/uFENK.h"
#include "support/fixturedb.h"
#include "ui/scripteddialogs.h"

#include "platform/text/printers.h"

#include <gtest/gtest.h>

// The assistant's world for one test: a small ERP database with the four
// views, user 2 (level 5) logged into company 1, the data modules on it,
// scripted dialogs and empty query lists.
//
// Company 1: invoices 10 (customer 1, 150.00, Jan), 11 (customer 2,
// 80.00, Jan, observation empty), 12 (customer 9 who does not exist,
// 1000.00, Feb, "ABC"), 13 (customer 3, 40.00, Feb, "D'Ávila"); items of 10 only.
// Company 2: invoice 20 (customer 1, 999.00) and an item under number 11.
// Contacts of company 1 at levels 1, 5 and 9; one of company 2 at 9.
// User 2 may see NOTA, ITEMNOTA and CONTATOSREALIZADOS, not CLIENTE.
class ConsultaFixture : public ::testing::Test {
protected:
    ConsultaFixture();
    ~ConsultaFixture() override;

    // Gives user 2 the menu item of CLIENTE in company 1.
    void permiteClientes();
    // Rows of a statement run with AbreConsulta, each row's fields as text.
    QList<QStringList> linhas(const QString& sql);

    kovrel::testing::FixtureDb db;
    kovrel::ui::ScriptedDialogs dialogos;
    TEmpresa empresa{};
    TUsuario usuario{};
    TDefinicaoConsulta def;
};
