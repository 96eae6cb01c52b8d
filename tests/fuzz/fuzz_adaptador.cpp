// Fuzz target: an Oracle statement goes through the adapter (tokenizer,
// parser, GROUP BY check, outer-join rewrite, emitter) and, translated,
// is prepared and run on SQLite with the adapter's functions and every
// parameter bound to a text. Errors the code reports (kovrel::Exception)
// are fine; crashes, stack exhaustion and undefined behaviour are not.
#include "db/oracle/adapter.h"
#include "text/exception.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

namespace {

int passos = 0;

int interrompe(void*) {
    return ++passos > 200; // at most ~200000 virtual machine steps per input
}

sqlite3* abreBanco() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    kovrel::db::oracle::registerFunctions(db);
    sqlite3_exec(db,
                 "create table NOTA (CODEMPRESA NUMBER(10,0), NUMNOTA NUMBER(10,0), DATA DATE, "
                 "VALOR NUMBER(15,2), OBSERVACAO VARCHAR2(200));"
                 "create table ITEMNOTA (CODEMPRESA NUMBER(10,0), NUMNOTA NUMBER(10,0), "
                 "DESCRICAO VARCHAR2(60));"
                 "insert into NOTA values (1, 10, '2024-01-05 00:00:00', 0.1, 'Entrega'),"
                 "(1, 11, '2024-02-29 00:00:00', 0.2, null), (2, 20, '2024-03-01 00:00:00', 9, "
                 "'01-mar-2024');"
                 "insert into ITEMNOTA values (1, 10, 'Parafuso');",
                 nullptr, nullptr, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100000);
    sqlite3_progress_handler(db, 1000, interrompe, nullptr);
    return db;
}

// Parameters take texts as the screens bind them: a date, a number, a word.
const char* const valores[] = {"01-mar-2024", "0", "1.5", "abc", ""};

void executa(sqlite3* db, const QString& oracle) {
    const kovrel::db::oracle::Translation t = kovrel::db::oracle::translate(oracle, db);
    const QByteArray sql = t.sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return;
    const int n = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= n; ++i)
        sqlite3_bind_text(stmt, i, valores[i % 5], -1, SQLITE_STATIC);
    passos = 0;
    for (int linhas = 0; linhas < 100 && sqlite3_step(stmt) == SQLITE_ROW; ++linhas) {
    }
    sqlite3_finalize(stmt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static sqlite3* db = abreBanco();
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    try {
        executa(db, texto);
    } catch (const kovrel::Exception&) {
        // Refused or failed: reported as the code reports it.
    }
    return 0;
}
