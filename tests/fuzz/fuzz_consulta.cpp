// Fuzz target: a pseudo-text goes through CompilaUpper and CompilaTexto
// as a filter, a select list or a group condition, then through the
// Oracle-dialect adapter, and is prepared and run on SQLite. Errors the
// code reports (kovrel::Exception) are fine; crashes, leaks of control
// and undefined behaviour are not.
#include "db/oracle/adapter.h"
#include "query/model/compilatexto.h"
#include "query/model/compilaupper.h"
#include "query/model/dicionario.h"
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
                 "insert into NOTA values (1, 10, '2024-01-05 00:00:00', 150, 'Entrega'),"
                 "(1, 11, '2024-02-01 00:00:00', 80, null), (2, 20, '2024-01-10 00:00:00', 9, 'x');"
                 "insert into ITEMNOTA values (1, 10, 'Parafuso');",
                 nullptr, nullptr, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100000);
    sqlite3_progress_handler(db, 1000, interrompe, nullptr);
    return db;
}

QString tipo(const QString&, const QString& campo) {
    if (campo.compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("data");
    if (campo.compare(QLatin1String("VALOR"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("moeda");
    return QStringLiteral("string");
}

void executa(sqlite3* db, const QString& oracle) {
    const QByteArray sql = kovrel::db::oracle::translate(oracle, db).sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return;
    passos = 0;
    for (int linhas = 0; linhas < 100 && sqlite3_step(stmt) == SQLITE_ROW; ++linhas) {
    }
    sqlite3_finalize(stmt);
}

} // namespace

#ifdef KOVREL_FUZZ_SEM_DICIONARIO
// The compiler's default look-up of a column's type reads the dictionary
// in the database, which the libFuzzer build leaves out; the harness
// always hands its own (tipo above).
QString TipoCampo(const QString&, const QString&) {
    return {};
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static sqlite3* db = abreBanco();
    if (tamanho < 1)
        return 0;
    const int modo = dados[0] % 3;
    QString texto =
        QString::fromUtf8(reinterpret_cast<const char*>(dados + 1), qsizetype(tamanho - 1));
    QStringList tabelas;
    try {
        QString sql;
        switch (modo) {
        case 0: // a filter, case-insensitive
            CompilaUpper(texto, tipo);
            sql = QStringLiteral("SELECT NOTA.NUMNOTA FROM NOTA WHERE (") +
                  CompilaTexto(texto, tabelas) + QStringLiteral(") and NOTA.codEmpresa = 1");
            break;
        case 1: // a select list
            sql = CompilaTexto(QStringLiteral("SELECT ") + texto + QStringLiteral("   "), tabelas) +
                  QStringLiteral(" FROM NOTA, ITEMNOTA WHERE NOTA.NUMNOTA = ITEMNOTA.NUMNOTA(+)");
            break;
        default: // a group condition
            sql = QStringLiteral("SELECT NOTA.DATA FROM NOTA ") +
                  CompilaTexto(QStringLiteral("GROUP BY NOTA.DATA HAVING ") + texto, tabelas);
            break;
        }
        executa(db, sql);
    } catch (const kovrel::Exception&) {
        // Refused or failed: reported as the code reports it.
    }
    return 0;
}
