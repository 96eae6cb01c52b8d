/*
 * Checks and runs the SQL the assistant generates. VerificaRestricoes parses the statement with
 * the Oracle parser and refuses it through DatabaseError unless it is one plain SELECT of
 * dmDados's dataset components. Its top-level AND must also hold each required company and level
 * term. AbreConsulta then opens the statement under a read-only scope given the views
 * TabelasPermitidas lists for the current company and user. The helpers walk the parsed expression
 * tree: they find subqueries, flatten AND chains and match one column-operator-number term.
 */
#include "query/model/execucao.h"

#include "datamodules/dmDados.h"
#include "db/common/errors.h"
#include "db/connection.h"
#include "db/oracle/parser.h"
#include "db/query.h"
#include "db/readonlyscope.h"
#include "host/hostobjects.h"
#include "query/model/atual.h"
#include "query/model/dicionario.h"

namespace {

namespace ast = kovrel::db::oracle::ast;
using kovrel::db::DatabaseError;

[[noreturn]] void recusa(const QString& motivo) {
    throw DatabaseError(QStringLiteral("Consulta recusada: ") + motivo);
}

bool temSubconsulta(const ast::Expr* e) {
    if (!e)
        return false;
    // A node counts when it carries a query of its own or is a subquery or EXISTS; otherwise its
    // arguments, operand and ELSE branch are searched recursively.
    if (e->query || e->kind == ast::Expr::Subquery || e->kind == ast::Expr::Exists)
        return true;
    for (const auto& a : e->args)
        if (temSubconsulta(a.get()))
            return true;
    return temSubconsulta(e->operand.get()) || temSubconsulta(e->elseExpr.get());
}

void juntaAnd(const ast::Expr* e, std::vector<const ast::Expr*>& termos) {
    if (!e)
        return;
    // Only AND nodes are opened, so an OR stays one term. A company term written inside "a OR b"
    // is therefore not found, and the statement is refused.
    if (e->kind == ast::Expr::Binary && e->text == u"AND") {
        juntaAnd(e->args[0].get(), termos);
        juntaAnd(e->args[1].get(), termos);
        return;
    }
    termos.push_back(e);
}

bool ehColuna(const ast::Expr& e, const QString& tabela, const char* coluna) {
    // There must be exactly one qualifier, the view name itself. Names compare ignoring case, so
    // ContatosRealizados matches CONTATOSREALIZADOS.
    return e.kind == ast::Expr::Column && e.qualifiers.size() == 1 &&
           e.qualifiers[0].compare(tabela, Qt::CaseInsensitive) == 0 &&
           e.text.compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0;
}

bool ehNumero(const ast::Expr& e, qint64 valor) {
    // A unary minus flips the expected value: for valor -3, "-3" is a unary minus over the number
    // 3, which is then checked against 3.
    if (e.kind == ast::Expr::Unary && e.text == u"-" && !e.args.empty())
        return ehNumero(*e.args[0], -valor);
    bool ok = false;
    // ok guards the conversion, so a number written with a fraction such as 3.0 fails toLongLong
    // and never matches, not even a valor of 0.
    return e.kind == ast::Expr::Number && e.text.toLongLong(&ok) == valor && ok;
}

// "tabela.coluna <op> valor", the column on the left as the generator writes it.
bool temTermo(const std::vector<const ast::Expr*>& termos, const QString& tabela,
              const char* coluna, const char* op, qint64 valor) {
    for (const ast::Expr* t : termos) {
        // The column must be the left operand and the number the right one; "5 = T.CODEMPRESA" is
        // not accepted.
        if (t->kind == ast::Expr::Binary && t->text == QLatin1String(op) &&
            ehColuna(*t->args[0], tabela, coluna) && ehNumero(*t->args[1], valor))
            return true;
    }
    return false;
}

bool temCodEmpresa(int componente) {
    for (const QString& campo : CamposDoComponente(componente))
        if (campo.toUpper() == u"CODEMPRESA")
            return true;
    return false;
}

} // namespace

const QString SqlTabelasPermitidas = QStringLiteral(
    "select tabela.nomeTabela from tabela, configuracaomenu, itemmenu "
    "where tabela.nomeitemmenu = itemmenu.nomeitemmenu and tabela.visivel = 1 "
    "and configuracaomenu.codempresa = :xcodempresa "
    "and itemmenu.codigo = configuracaomenu.coditemmenu and codusuario = :xcodusuario "
    "and configuracaomenu.permissao <> 0 order by tabela.nometabela");

QStringList TabelasPermitidas() {
    kovrel::db::Query q(dmDados->veDEZU->connection());
    q.setSql(SqlTabelasPermitidas);
    q.paramByName(QStringLiteral("xcodempresa")).setAsInteger(EmpresaAtualConsulta().CodEmpresa);
    q.paramByName(QStringLiteral("xcodusuario")).setAsInteger(UsuarioAtualConsulta().CodUsuario);
    q.open();
    QStringList tabelas;
    for (; !q.eof(); q.next())
        tabelas << q.field(0)->asString();
    return tabelas;
}

void VerificaRestricoes(const QString& Sql) {
    namespace oracle = kovrel::db::oracle;
    const ast::Statement comando = oracle::parseStatement(oracle::tokenize(Sql));
    // A statement of another kind is refused, and so is a query with other than one term or
    // without a select core.
    if (comando.kind != ast::Statement::Select || !comando.query ||
        comando.query->terms.size() != 1 || !comando.query->terms[0].core)
        recusa(QStringLiteral("apenas uma seleção simples é permitida"));
    const ast::SelectCore& sel = *comando.query->terms[0].core;

    // Subqueries are searched in WHERE, HAVING, each select item, GROUP BY and ORDER BY.
    bool subconsulta = temSubconsulta(sel.where.get()) || temSubconsulta(sel.having.get());
    for (const auto& item : sel.items)
        subconsulta = subconsulta || temSubconsulta(item.expr.get());
    for (const auto& g : sel.groupBy)
        subconsulta = subconsulta || temSubconsulta(g.get());
    for (const auto& o : comando.query->orderBy)
        subconsulta = subconsulta || temSubconsulta(o.expr.get());
    if (subconsulta)
        recusa(QStringLiteral("subconsultas não são permitidas"));

    std::vector<const ast::Expr*> termos;
    juntaAnd(sel.where.get(), termos);
    for (const auto& ref : sel.from) {
        // A single-part name without an alias is required because the company and level terms are
        // matched by their qualifier against this very name.
        if (ref->kind != ast::TableRef::Table || ref->name.size() != 1 || !ref->alias.isEmpty())
            recusa(QStringLiteral("apenas visões do assistente podem ser lidas"));
        const QString tabela = ref->name[0];
        const int componente = dmDados->IndexOfComponent(tabela);
        // The name must be a dataset component of dmDados, so only the assistant's views can be
        // read.
        if (componente < 0 || !dmDados->ComponentDataset(componente))
            recusa(QStringLiteral("a visão %1 não é do assistente").arg(tabela));
        // The term must compare with the current company's code exactly. A view without a
        // codEmpresa column needs no such term.
        if (temCodEmpresa(componente) &&
            !temTermo(termos, tabela, "CODEMPRESA", "=", EmpresaAtualConsulta().CodEmpresa))
            recusa(QStringLiteral("a visão %1 não está restrita à empresa atual").arg(tabela));
        if (tabela.toUpper() == u"CONTATOSREALIZADOS" &&
            !temTermo(termos, tabela, "CODNIVEL", ">=", UsuarioAtualConsulta().CodNivel))
            recusa(QStringLiteral("a visão %1 não está restrita ao nível do usuário").arg(tabela));
    }
}

void AbreConsulta(kovrel::db::Query& Consulta, const QString& Sql) {
    VerificaRestricoes(Sql);
    // The permitted views are read before the scope exists, so that lookup is not run under it.
    const QStringList permitidas = TabelasPermitidas();
    Consulta.close();
    Consulta.setSql(Sql); // a fresh statement, prepared inside the scope
    // The scope lives until the function returns, so only the opening of this statement runs under
    // it.
    kovrel::db::ReadOnlyScope escopo(Consulta.connection(), permitidas);
    Consulta.open();
}
