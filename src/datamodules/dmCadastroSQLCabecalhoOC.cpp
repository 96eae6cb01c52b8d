/*
 * Adds the menu-configuration query. Its rows are the menu items and permissions of one user
 * (:xcodusuario) in one company (:xcodempresa), ordered by menu name and then item name.
 */
#include "datamodules/dmCadastroSQL.h"

#include "db/query.h"

void TdmCadastroSQL::CriaComponentesCabecalhoOC() {
    using kovrel::db::Query;
    qConfiguracaoMenus = Add<Query>(QStringLiteral("qConfiguracaoMenus"), Conexao());
    qConfiguracaoMenus->setSql(
        QStringLiteral("select i.nomeitemmenu, i.nomemenu, c.coditemmenu, c.permissao, "
                       "c.codempresa from configuracaomenu c, itemmenu i "
                       "where i.codigo = c.coditemmenu and c.codusuario = :xcodusuario "
                       "and c.codempresa = :xcodempresa order by i.nomemenu, i.nomeitemmenu"));
}
