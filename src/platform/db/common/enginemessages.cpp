/*
 * Turns the raw text of an engine or adapter error into a Portuguese message for the user by
 * scanning a fixed table in order. The first entry whose pattern is found anywhere in the raw text
 * wins, so a broad pattern placed earlier shadows any later entry that would also match. Only the
 * ORA-12899 text has a placeholder, and it is filled with the number that follows "maximum: " in
 * the raw text.
 */
#include "db/common/enginemessages.h"

#include <QRegularExpression>

namespace kovrel::db {

namespace {

struct EngineText {
    // The pattern is not anchored unless it carries ^ or $. "not authorized" therefore matches
    // inside a longer message, while "^interrupted$" needs the whole text.
    const char* pattern; // a regular expression found in the raw text
    const char* text;
};

// SQLite's own messages (sqlite3_errmsg), then the Oracle errors the
// adapter raises for values.
const EngineText engineTexts[] = {
    {"access to \\S+ is prohibited",
     "O usuário não tem permissão para ver uma das tabelas desta consulta."},
    {"not authorized", "O usuário não tem permissão para esta operação no banco de dados."},
    {"attempt to write a readonly database",
     "O banco de dados está aberto somente para leitura: nada foi gravado."},
    {"database or disk is full", "O disco ou o banco de dados está cheio: nada foi gravado."},
    {"Expression tree is too large|parser stack overflow|too many terms in compound SELECT|"
     "at most \\d+ tables in a join|too many columns",
     "A consulta é complexa demais para o banco de dados. Simplifique as expressões ou os "
     "filtros."},
    {"integer overflow", "Um cálculo ultrapassou o maior número inteiro que o banco de dados "
                         "guarda."},
    {"disk I/O error", "Erro de leitura ou gravação no disco do banco de dados."},
    {"database disk image is malformed|file is not a database",
     "O arquivo do banco de dados está danificado ou não é um banco de dados."},
    {"unable to open database file", "Não foi possível abrir o arquivo do banco de dados."},
    {"string or blob too big", "Um valor é grande demais para o banco de dados."},
    {"out of memory", "Não há memória suficiente para concluir a operação."},
    {"^interrupted$", "A operação foi interrompida."},
    {"ORA-01438", "Um valor numérico tem mais dígitos do que o campo permite."},
    {"ORA-12899", "Um texto é mais longo do que o campo permite (no máximo %1 caracteres)."},
    {"ORA-01722", "Um texto não é um número válido."},
    {"ORA-01426", "Um valor numérico ultrapassou o limite do banco de dados."},
    {"ORA-01476", "Divisão por zero."},
    {"ORA-01428", "Um argumento está fora do intervalo que a função aceita."},
};

} // namespace

QString engineMessageText(const QString& raw) {
    for (const EngineText& e : engineTexts) {
        // Each pattern tried is compiled anew on every call.
        const QRegularExpression re(QString::fromUtf8(e.pattern));
        if (!raw.contains(re))
            continue;
        QString text = QString::fromUtf8(e.text);
        // Example: "ORA-12899: value too large for column (actual: 45, maximum: 40)" gives "...
        // (no máximo 40 caracteres)". Without "maximum: " in the raw text, %1 is replaced by an
        // empty string.
        if (text.contains(QLatin1String("%1"))) {
            static const QRegularExpression maximum(QStringLiteral("maximum: (\\d+)"));
            text = text.arg(maximum.match(raw).captured(1));
        }
        return text;
    }
    // No pattern matched.
    return {};
}

} // namespace kovrel::db
