/*
 * Turns the wizard's query definition into Oracle SQL. GeraSql builds the SELECT, WHERE, ORDER BY
 * and GROUP BY texts from the definition and compiles each with CompilaTexto, which fills the
 * shared ListaTabelasConsulta with the tables it names. From those tables it derives FROM, adds
 * the company and confidentiality terms, and joins the pieces with ConcatenaSql. Select-list
 * aliases come from the computed columns in ListaCampoAvancado. The filter is made
 * case-insensitive with CompilaUpper unless the definition asks for case to matter.
 */
#include "query/model/gerasql.h"

#include "host/hostobjects.h"
#include "query/model/atual.h"
#include "query/model/compilatexto.h"
#include "query/model/compilaupper.h"
#include "query/model/dicionario.h"
#include "query/model/listas.h"

#include <QHash>
#include <QSet>

namespace {

bool soBrancos(const QString& texto) {
    return texto.trimmed().isEmpty();
}

// These are the characters of a SQL name, used to tell whether a match starts inside a longer
// name.
bool parteDeNome(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Words that cannot stand as an alias: SQL's and the pseudo-text's.
bool palavraReservada(const QString& nome) {
    static const QSet<QString> reservadas{
        "ALL",    "AND",    "ANY",       "AS",     "ASC",     "BETWEEN", "BY",    "CASE",
        "CHECK",  "COLUMN", "CREATE",    "DATE",   "DEFAULT", "DELETE",  "DESC",  "DISTINCT",
        "DROP",   "ELSE",   "END",       "EXISTS", "FOR",     "FROM",    "GROUP", "HAVING",
        "IN",     "INSERT", "INTERSECT", "INTO",   "IS",      "JOIN",    "LEFT",  "LIKE",
        "MINUS",  "NOT",    "NULL",      "OF",     "ON",      "OR",      "ORDER", "PRIOR",
        "RIGHT",  "ROWID",  "ROWNUM",    "SELECT", "SET",     "TABLE",   "THEN",  "UNION",
        "UPDATE", "VALUES", "WHEN",      "WHERE",  "WITH",    "E",       "OU",    "NÃO",
        "CONTÉM", "VAZIO"};
    return reservadas.contains(nome.toUpper());
}

bool aliasValido(const QString& nome) {
    // The alias must have at most 30 characters, start with a letter, contain only letters, digits
    // and "_", and not be a reserved word. So "Valor_2" passes, while "2Valor" and "Order" do not.
    if (nome.isEmpty() || nome.size() > 30 || !nome[0].isLetter() || palavraReservada(nome))
        return false;
    for (QChar c : nome)
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    return true;
}

QString textoSelect(const TDefinicaoConsulta& d) {
    QString select = QStringLiteral("SELECT ");
    if (d.chkDistinct)
        select += QStringLiteral("DISTINCT ");
    // A computed column once, under its alias. The same expression used
    // again is the next computed column with that expression, so each use
    // keeps its own title.
    QHash<QString, int> usos;
    for (int k = 0; k < d.lbUtilizadosCampos.size(); ++k) {
        const QString& entrada = d.lbUtilizadosCampos[k];
        select += entrada;
        const TRegistroAvancado* achado = nullptr;
        int vistos = 0;
        // uso counts the earlier occurrences of the same entry, and the uso-th record with that
        // expression gives the title, falling back to the first record when there are fewer. With
        // two records titled A and B, the third use of the expression takes A again.
        const int uso = usos[entrada]++;
        for (const TRegistroAvancado& r : std::as_const(ListaCampoAvancado)) {
            if (r.Expressao != entrada)
                continue;
            if (!achado || vistos == uso)
                achado = &r;
            if (vistos++ == uso)
                break;
        }
        if (achado)
            select += QStringLiteral(" As ") + AliasDaColuna(achado->Titulo, k + 1);
        select += QStringLiteral(", ");
    }
    select.chop(2);
    // The three trailing blanks are where ConcatenaSql inserts the other clauses.
    return select + QStringLiteral("   ");
}

QString textoWhere(const TDefinicaoConsulta& d) {
    QString where = QStringLiteral(" ");
    if (!soBrancos(d.mmFiltro)) {
        QString filtro = d.mmFiltro;
        // A ticked cbUpper means case matters, so UPPER is added only when the box is unticked.
        if (!d.cbUpper)
            CompilaUpper(filtro);
        // Always in parentheses: an OU in the filter stays inside it.
        where = QStringLiteral(" WHERE (") + filtro + u')';
    }
    const QString joins = d.lbRelacionamentos.isEmpty()
                              ? QStringLiteral(" ")
                              : u' ' + d.lbRelacionamentos.join(QStringLiteral(" and "));
    const bool temWhere = where != u" ";
    const bool temJoins = joins != u" ";
    // The relationships follow the filter with " and ", outside its parentheses; with no filter,
    // they alone make the WHERE.
    if (temWhere && temJoins)
        where += QStringLiteral(" and ") + joins;
    else if (temWhere)
        where += joins;
    else if (temJoins)
        where = QStringLiteral(" WHERE ") + joins;
    return where;
}

QString textoOrder(const TDefinicaoConsulta& d) {
    if (d.lbClassificados.isEmpty())
        return QStringLiteral(" ");
    QString order = QStringLiteral("ORDER BY ") + d.lbClassificados.join(QStringLiteral(", "));
    // DESC is written once, after the whole list.
    if (d.rgClassificacao == 1)
        order += QStringLiteral(" DESC ");
    return order;
}

QString textoGroup(const TDefinicaoConsulta& d) {
    if (d.lbTotalizados.isEmpty())
        return QStringLiteral(" ");
    QString group = QStringLiteral("GROUP BY ") + d.lbTotalizados.join(QStringLiteral(", "));
    // HAVING is written only with a GROUP BY; without totalized entries, mmTotAvancado is ignored.
    if (!soBrancos(d.mmTotAvancado))
        group += QStringLiteral(" HAVING ") + d.mmTotAvancado;
    return group;
}

// The company term of each table that has a codEmpresa column and the
// confidentiality term whenever CONTATOSREALIZADOS is read.
QString condicaoEmpresa(const QStringList& tabelas, const QStringList& relacionamentos) {
    QStringList termos;
    const QString codigo = QString::number(EmpresaAtualConsulta().CodEmpresa);
    for (const QString& tabela : tabelas) {
        // Only the assistant's views are searched: a table that is not one shows message 26 and
        // aborts the generation.
        const int indice = ProcuraComponente(tabela);
        for (const QString& campo : CamposDoComponente(indice)) {
            if (campo.toUpper() != u"CODEMPRESA")
                continue;
            // An outer-joined table gets its term with "(+)" as well, so the Oracle outer join
            // keeps unmatched rows instead of acting as an inner join.
            const bool externa = TabelaComOuterJoin(tabela, relacionamentos);
            termos << tabela +
                          (externa ? QStringLiteral(".codEmpresa(+) = ")
                                   : QStringLiteral(".codEmpresa = ")) +
                          codigo;
        }
    }
    for (const QString& tabela : tabelas) {
        if (tabela.toUpper() == u"CONTATOSREALIZADOS") {
            const bool externa = TabelaComOuterJoin(tabela, relacionamentos);
            termos << (externa ? QStringLiteral("ContatosRealizados.CodNivel(+) >= ")
                               : QStringLiteral("ContatosRealizados.CodNivel >= ")) +
                          QString::number(UsuarioAtualConsulta().CodNivel);
            // Only the first match writes the term. The table list is deduplicated by exact
            // comparison, so two spellings of the name would otherwise give two terms.
            break;
        }
    }
    return termos.join(QStringLiteral(" and "));
}

} // namespace

QString AliasDaColuna(const QString& Titulo, int Posicao) {
    // "Total" is kept as it is, and "Total (R$)" becomes "TotalR". "Order" or "(%)" at position 3
    // becomes CAMPO3.
    if (aliasValido(Titulo))
        return Titulo;
    QString nome;
    for (QChar c : Titulo)
        if (c.isLetterOrNumber() || c == u'_')
            nome += c;
    nome.truncate(30);
    if (aliasValido(nome))
        return nome;
    return QStringLiteral("CAMPO") + QString::number(Posicao);
}

bool TabelaComOuterJoin(const QString& Tabela, const QStringList& Relacionamentos) {
    const QString procurado = Tabela.toUpper() + u'.';
    for (const QString& relacionamento : Relacionamentos) {
        const QString r = relacionamento.toUpper();
        for (qsizetype i = r.indexOf(procurado); i >= 0; i = r.indexOf(procurado, i + 1)) {
            if (i > 0 && parteDeNome(r[i - 1]))
                continue; // part of a longer name (NOTA in ITEMNOTA)
            const QStringView resto = QStringView(r).mid(i);
            // Only an occurrence with no "=" after it and a "(+)" after it counts: in "A.X =
            // B.Y(+)", table B is outer and A is not.
            if (resto.contains(u"(+)") && !resto.contains(u'='))
                return true;
        }
    }
    return false;
}

QString ConcatenaSql(QString Select, const QString& From, const QString& Where,
                     const QString& Group, const QString& Order) {
    // Each piece goes in just before Select's last character, so From, Where, Group and Order
    // follow each other in call order ahead of that trailing character. A Select too short for the
    // offset clamps the position to 0.
    auto antesDoFim = [&Select](qsizetype deixa) {
        return std::max<qsizetype>(Select.size() - deixa, 0);
    };
    Select.insert(antesDoFim(2), From);
    Select.insert(antesDoFim(1), Where);
    Select.insert(antesDoFim(1), QStringLiteral("  ") + Group);
    Select.insert(antesDoFim(1), QStringLiteral("  ") + Order);
    return Select;
}

QString GeraSql(const TDefinicaoConsulta& Definicao, QStringList* ListaTabelasDistintas) {
    // The list is cleared first because each CompilaTexto below appends to it, so the tables come
    // only from these four texts.
    ListaTabelasConsulta.clear();
    // Compiled in this order, so the tables come in this order too.
    QString select, where, order, group;
    CompilaTexto(textoSelect(Definicao), select);
    CompilaTexto(textoWhere(Definicao), where);
    CompilaTexto(textoOrder(Definicao), order);
    CompilaTexto(textoGroup(Definicao), group);

    QStringList tabelas; // exact comparison, first appearance
    for (const QString& t : std::as_const(ListaTabelasConsulta))
        if (!tabelas.contains(t))
            tabelas << t;

    const QString condicao = condicaoEmpresa(tabelas, Definicao.lbRelacionamentos);
    const QString from = tabelas.isEmpty()
                             ? QString()
                             : QStringLiteral(" FROM ") + tabelas.join(QStringLiteral(", "));
    // The terms join the WHERE at its top level, after the parenthesized filter, which is where
    // VerificaRestricoes looks for them among the AND terms. They are added after compilation, so
    // CompilaTexto never sees them.
    if (!condicao.isEmpty()) {
        if (soBrancos(where))
            where = QStringLiteral(" WHERE ") + condicao + u' ';
        else
            where += QStringLiteral(" and ") + condicao + u' ';
    }
    if (ListaTabelasDistintas)
        *ListaTabelasDistintas = tabelas;
    return ConcatenaSql(select, from, where, group, order);
}
