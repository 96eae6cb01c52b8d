#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace kovrel::db {
class Query;
}
namespace kovrel::ui {
class RichTextEditor;
}

// Rich text kept in a LONG column of the ERP database, through a query
// component of the caller (qSalvaLong, qCarregaLong of dmCadastroSQL).
// The row is the one whose key columns Campos equal Valores (same length).
// Table and column names must be among the ones the module stores long
// text in; keys are bound as parameters. Database errors propagate.
class TCampoLong {
public:
    void SalvaLong(kovrel::db::Query& Consulta, const kovrel::ui::RichTextEditor& Editor,
                   const QString& Tabela, const QString& Campo, const QStringList& Campos,
                   const QVariantList& Valores) const;
    // Loads the column into Editor, "MS Sans Serif" read as "Arial"; no
    // row leaves the editor empty.
    void CarregaLong(kovrel::db::Query& Consulta, kovrel::ui::RichTextEditor& Editor,
                     const QString& Tabela, const QString& Campo, const QStringList& Campos,
                     const QVariantList& Valores) const;
    // The SQL literal of a key value: a date as to_date('25-DEC-2003')
    // (short date format, English month), a text in quotes, else as is.
    QVariant FormataValorSQL(const QVariant& Valor) const;
};
