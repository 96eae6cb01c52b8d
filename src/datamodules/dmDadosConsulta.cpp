// The components of dmDados that the query assistant uses: one query per
// view it offers, whose fields are the view's columns, and the data
// dictionary's procedures.
#include "datamodules/dmDados.h"

#include "db/query.h"
#include "db/storedproc.h"

void TdmDados::CriaComponentesConsulta() {
    // Only the fields of these queries are read: they open without rows.
    for (const char* visao : {"NOTA", "CLIENTE", "ITEMNOTA", "CONTATOSREALIZADOS"}) {
        const QString nome = QLatin1String(visao);
        auto* q = Add<kovrel::db::Query>(nome, Conexao());
        q->setSql(QStringLiteral("select * from %1 where 1 = 0").arg(nome));
        SetComponentTag(ComponentCount() - 1, 1);
    }
    spAchaTipoCampo = Add<kovrel::db::StoredProc>(QStringLiteral("spAchaTipoCampo"), Conexao(),
                                                  QStringLiteral("R_ACHATIPOCAMPO"));
    qConsulta = Add<kovrel::db::Query>(QStringLiteral("qConsulta"), Conexao());
}
