// The components of dmDados that the query wizard's pages use: the column
// lists (their statement is set for each list), the automatic joins of the
// dictionary, and the descriptions and titles of tables and columns.
#include "datamodules/dmDados.h"

#include "db/query.h"
#include "db/storedproc.h"

void TdmDados::CriaComponentesAssistente() {
    using kovrel::db::Query;
    using kovrel::db::StoredProc;
    qCampos = Add<Query>(QStringLiteral("qCampos"), Conexao());
    qAchaRelacionamento = Add<Query>(QStringLiteral("qAchaRelacionamento"), Conexao());
    qAchaRelacionamento->setSql(
        QStringLiteral("select Relacionamento.CampoEsq, Relacionamento.CampoDir "
                       "from Relacionamento "
                       "where Relacionamento.TabelaEsq = :xTabelaEsq "
                       "and Relacionamento.TabelaDir = :xTabelaDir"));
    spAchaDescricaoTabela = Add<StoredProc>(QStringLiteral("spAchaDescricaoTabela"), Conexao(),
                                            QStringLiteral("R_ACHADESCRICAOTABELA"));
    spAchaDescricaoCampo = Add<StoredProc>(QStringLiteral("spAchaDescricaoCampo"), Conexao(),
                                           QStringLiteral("R_ACHADESCRICAOCAMPO"));
    spAchaTituloCampo = Add<StoredProc>(QStringLiteral("spAchaTituloCampo"), Conexao(),
                                        QStringLiteral("R_ACHATITULOCAMPO"));
}
