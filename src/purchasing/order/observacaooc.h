#pragma once

namespace kovrel::db {
class Table;
}
namespace kovrel::ui {
class RichTextEditor;
}

// The order's rich-text observation (column OBS of table OC): through
// CampoLong on dmCadastroSQL's queries when VersaoOracle is "9.2.0",
// else through the memo helpers on Tabela (the editor's table over OC).
void CarregaObsOC(kovrel::db::Table& Tabela, kovrel::ui::RichTextEditor& Editor, int CodOC,
                  int CodEmpresa);
void GravaObsOC(kovrel::db::Table& Tabela, const kovrel::ui::RichTextEditor& Editor, int CodOC,
                int CodEmpresa);
