#pragma once

// Reading exported local tables back with the libraries that read their
// formats (shapelib, pxlib) and, for ASCII, by the schema file beside the
// data. A cell is a QString, a double, a QDate, a QDateTime or a bool; a
// null QVariant is an empty field.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct TabelaLida {
    QStringList nomes;
    QStringList tipos; // the format's own: "C21", "N20.4", "Alpha21", "CHAR,21,00,0"
    QList<QVariantList> linhas;
};

TabelaLida leDBase(const QString& arquivo);
TabelaLida leParadox(const QString& arquivo);
// The schema's field lines give names, types, widths and offsets.
TabelaLida leAscii(const QString& arquivo, const QString& esquema);
