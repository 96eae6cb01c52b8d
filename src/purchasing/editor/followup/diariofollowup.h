#pragma once

#include "db/query.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

class QScrollArea;
class QVBoxLayout;
class TFollowUpPanel;

// The follow-up diary of a purchase order (table OC_FOLLOWUP): the rows of
// the logged company for the order, oldest first, one panel each in the
// editor's scroll box.

// The editor's qryFollowUp: DATA, USERNAME, DESCRICAO of :codoc and
// :codempresa, by date.
QString SQLFollowUp();

// The date and time as the panels show them ("DD/MM/YYYY HH:MM").
QString TextoDataFollowUp(const QDateTime& Data);

// It works on the ERP connection of dmDados and lives as long as its box.
class TDiarioFollowUp : public QObject {
    Q_OBJECT
public:
    // The panels go into ScrollBox's widget, one below the other.
    explicit TDiarioFollowUp(QScrollArea& ScrollBox);

    // The editor's qryFollowUp.
    kovrel::db::Query& Consulta() { return qryFollowUp_; }

    // Frees every panel, last first.
    void Limpa();
    int Paineis() const;
    TFollowUpPanel* Painel(int Indice) const;

    // Adds one panel after the others and fills it.
    TFollowUpPanel* AdicionaPainelFollowUp(const QString& Data, const QString& Usuario,
                                           const QString& Descricao);

    // Rebuilds the panels from qryFollowUp for the order of the company;
    // a new order (not stored yet) shows the entries typed on it so far.
    // Mostrar false only closes the query and leaves the box empty
    // (another page is shown).
    void CarregaFollowUp(int CodOC, int CodEmpresa, bool Mostrar, bool OrdemNova);

    // Stores one entry of the user on the order at once, in its own
    // transaction when none is running; an entry on a new order (or on
    // number 0) waits for the order's save (GravaFollowUpsPendentes).
    // Either way its panel is added.
    void IncluiFollowUp(bool OrdemNova, int CodOC, int CodEmpresa, int CodUsuario,
                        const QString& NomeUsuario, const QString& Guid, const QString& Descricao);

    // The entries typed on the new order, stored under its number CodOC
    // in the caller's transaction (the save's). An entry stays pending
    // until it is found stored (a save that is rolled back loses none)
    // or DescartaFollowUpsPendentes drops them all.
    void GravaFollowUpsPendentes(int CodOC, int CodEmpresa);
    void DescartaFollowUpsPendentes();
    int Pendentes() const { return static_cast<int>(pendentes_.size()); }

private:
    struct Pendente {
        QDateTime Data;
        int CodUsuario;
        QString NomeUsuario;
        QString Guid;
        QString Descricao;
    };

    QScrollArea& box_;
    QVBoxLayout* layout_;
    kovrel::db::Query qryFollowUp_;
    QList<Pendente> pendentes_;
};
