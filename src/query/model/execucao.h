#pragma once

#include <QString>
#include <QStringList>

namespace kovrel::db {
class Query;
}

// The statement of the views the current user may see in the current
// company: visible TABELA rows under a menu item the user has a
// permission for (parameters xcodempresa and xcodusuario).
extern const QString SqlTabelasPermitidas;

// Those views, in name order, for EmpresaLogada and UsuarioLogado.
QStringList TabelasPermitidas();

// Refuses (DatabaseError) a statement of the assistant that does not keep
// every row to the current company and the user's confidentiality level:
// one SELECT of plain views without subqueries, whose WHERE holds, as
// terms of its top-level AND, the company term of each view that has a
// codEmpresa column and the level term when CONTATOSREALIZADOS is read.
void VerificaRestricoes(const QString& Sql);

// Runs the assistant's statement on Consulta: VerificaRestricoes, then
// opens it as one read-only statement that may read only
// TabelasPermitidas. Errors propagate as DatabaseError.
void AbreConsulta(kovrel::db::Query& Consulta, const QString& Sql);
