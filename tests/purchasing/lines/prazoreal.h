#pragma once

#include "ui/dateedit.h"

#include <QDate>
#include <QList>
#include <QString>

// Texts of the editor's "Prazo Real" edit that the line and stage dialogs
// receive, with the delivery date each must default to: today when the
// text holds no date ("00/00/0000", the edit's empty form, among them).
struct PrazoRealRecebido {
    QString prazoReal;
    QDate esperado;
};

inline QList<PrazoRealRecebido> prazosReaisRecebidos() {
    return {
        {kovrel::ui::TDateEdit().text(), QDate::currentDate()},
        {QStringLiteral("00/00/0000"), QDate::currentDate()},
        {QStringLiteral("  /  /    "), QDate::currentDate()},
        {QString(), QDate::currentDate()},
        {QStringLiteral("20/05/2027"), QDate(2027, 5, 20)},
    };
}
