#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace kovrel::text {

// The module-wide number, currency and date settings that every
// formatting and parsing routine reads. pt-BR by default; never read from
// the machine's locale. Changed only where the system says so (the query
// wizard sets the short date format and the currency formats).
struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QString currencyString = QStringLiteral("R$");
    int currencyFormat = 2; // 0 "R$1", 1 "1R$", 2 "R$ 1", 3 "1 R$"
    int negCurrFormat = 9;  // 0..15, the original's negative currency formats
    int currencyDecimals = 2;
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
    QStringList shortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};
    QStringList longMonthNames = {"janeiro",  "fevereiro", "março",    "abril",
                                  "maio",     "junho",     "julho",    "agosto",
                                  "setembro", "outubro",   "novembro", "dezembro"};
    QStringList shortDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    QStringList longDayNames = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                "quinta-feira", "sexta-feira",   "sábado"};

    static FormatSettings brazilian() { return {}; }
};

// The one settings object of the module.
FormatSettings& formatSettings();

} // namespace kovrel::text
