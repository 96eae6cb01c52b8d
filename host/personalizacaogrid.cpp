/*
 * Offers the module the host's answer to a grid-personalisation request while a
 * HostPersonalizacaoGrid lives; the answer is only an information message.
 */
#include "personalizacaogrid.h"

#include "host/personalizacaogrid.h"
#include "ui/dialogs.h"

HostPersonalizacaoGrid::HostPersonalizacaoGrid() {
    kovrel::host::PersonalizacaoGrid::instance().registra(&HostPersonalizacaoGrid::mostra);
}

HostPersonalizacaoGrid::~HostPersonalizacaoGrid() {
    // Registers an empty function in place of mostra when the object goes.
    kovrel::host::PersonalizacaoGrid::instance().registra({});
}

// The grid is ignored; every screen gets the same message.
void HostPersonalizacaoGrid::mostra(QWidget&) {
    kovrel::ui::Dialogs::message(kovrel::ui::messageRequest(
        kovrel::ui::MsgDlgType::Information,
        QStringLiteral("A Personalização das telas de dados é um diálogo do ERP; este programa "
                       "de demonstração não o tem."),
        {kovrel::ui::MsgDlgBtn::OK}));
}
