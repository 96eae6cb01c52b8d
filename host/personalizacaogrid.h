#pragma once

class QWidget;

// The ERP's grid personalisation dialog as the demo host plays it: the
// host has none, and says so plainly when a screen asks for it
// (kovrel::host::PersonalizacaoGrid), while the object lives.
class HostPersonalizacaoGrid {
public:
    HostPersonalizacaoGrid();
    ~HostPersonalizacaoGrid();
    HostPersonalizacaoGrid(const HostPersonalizacaoGrid&) = delete;
    HostPersonalizacaoGrid& operator=(const HostPersonalizacaoGrid&) = delete;

    static void mostra(QWidget& grade);
};
