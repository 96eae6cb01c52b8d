/*
 * Loads the session from the database. The constructor reads one EMPRESA row and one USUARIO row
 * through openRow and copies their fields into empresa_ and usuario_, then loads the configuration
 * of the company it found. Texts are copied in with assignHostText and released with releaseTexts,
 * either in the destructor or in the constructor's catch before the exception is rethrown.
 * nivelPermissao queries the kept connection with the codes read at construction.
 */
#include "session.h"

#include "db/connection.h"
#include "db/query.h"
#include "host/hosttext.h"

using kovrel::db::Query;
using kovrel::host::assignHostText;

namespace {

// Opens `sql` on the row with the given code, or on the lowest code of
// the table when none is given.
void openRow(Query& query, const QString& table, const QString& key, std::optional<int> code) {
    query.setDialect(kovrel::db::SqlDialect::Sqlite);
    if (code) {
        // Only the code is bound as a parameter; the table and key names are spliced in with arg,
        // because SQL cannot bind names.
        query.setSql(QStringLiteral("select * from %1 where %2 = :xCodigo").arg(table, key));
        query.paramByName(QStringLiteral("xCodigo")).setAsInteger(*code);
    } else {
        // The subquery picks the lowest key: codes 3, 7 and 12 open the row with 3. On an empty
        // table min gives null, no row matches, and the eof check below throws.
        query.setSql(
            QStringLiteral("select * from %1 where %2 = (select min(%2) from %1)").arg(table, key));
    }
    query.open();
    if (query.eof()) {
        throw HostError(code
                            ? QStringLiteral("no row in %1 with %2 = %3").arg(table, key).arg(*code)
                            : QStringLiteral("the database has no row in %1").arg(table));
    }
}

void assignText(char*& slot, const Query& query, const char* field) {
    assignHostText(slot, query.fieldByName(QLatin1String(field))->asString());
}

int integer(const Query& query, const char* field) {
    return static_cast<int>(query.fieldByName(QLatin1String(field))->asInteger());
}

} // namespace

HostSession::HostSession(kovrel::db::Connection& connection, std::optional<int> codEmpresa,
                         std::optional<int> codUsuario)
    : connection_(connection) {
    // empresa_ may already hold copied texts when the USUARIO row or the configuration fails, so
    // the catch below releases them before rethrowing.
    try {
        Query empresa(&connection);
        openRow(empresa, QStringLiteral("EMPRESA"), QStringLiteral("CODEMPRESA"), codEmpresa);
        empresa_.CodEmpresa = integer(empresa, "CODEMPRESA");
        assignText(empresa_.RazaoSocial, empresa, "RAZAOSOCIAL");
        assignText(empresa_.Estado, empresa, "ESTADO");
        assignText(empresa_.IcmsPelaSubstituicao, empresa, "ICMSPELASUBSTITUICAO");
        assignText(empresa_.CaminhoLogo, empresa, "CAMINHOLOGO");
        assignText(empresa_.ArquivoObsOC, empresa, "ARQUIVOOBSOC");
        empresa_.LarguraLogo = integer(empresa, "LARGURALOGO");
        empresa_.AlturaLogo = integer(empresa, "ALTURALOGO");

        Query usuario(&connection);
        openRow(usuario, QStringLiteral("USUARIO"), QStringLiteral("CODUSUARIO"), codUsuario);
        usuario_.CodUsuario = integer(usuario, "CODUSUARIO");
        assignText(usuario_.UserName, usuario, "USERNAME");
        usuario_.CodNivel = integer(usuario, "CODNIVEL");

        // Uses the code read from the row, not the optional argument, so a session opened on the
        // lowest company still gets that company's configuration.
        leConfiguracao(connection, empresa_.CodEmpresa, configuracao_);
    } catch (...) {
        kovrel::host::releaseTexts(empresa_);
        kovrel::host::releaseTexts(usuario_);
        throw;
    }
}

HostSession::~HostSession() {
    kovrel::host::releaseTexts(empresa_);
    kovrel::host::releaseTexts(usuario_);
    liberaTextos(configuracao_.config);
}

int HostSession::nivelPermissao(const QString& itemMenu) const {
    Query q(&connection_);
    q.setDialect(kovrel::db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral("select c.PERMISSAO from CONFIGURACAOMENU c, ITEMMENU i "
                            "where i.CODIGO = c.CODITEMMENU and i.NOMEITEMMENU = :xItem "
                            "and c.CODEMPRESA = :xCodEmpresa and c.CODUSUARIO = :xCodUsuario"));
    q.paramByName(QStringLiteral("xItem")).setAsString(itemMenu);
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresa_.CodEmpresa);
    q.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(usuario_.CodUsuario);
    q.open();
    // No CONFIGURACAOMENU row for this user, company and item answers 0.
    return q.eof() ? 0 : static_cast<int>(q.field(0)->asInteger());
}
