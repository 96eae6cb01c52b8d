// The reconciliation screen's prints: the two sibling print libraries
// and the list prints through the fixed-style report.
#include "datamodules/dmDados.h"
#include "datamodules/dmEstoqueSQL.h"
#include "db/connection.h"
#include "db/query.h"
#include "host/exports.h"
#include "host/siblinglibrary.h"
#include "query/wizard/assistenteconsulta.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/prints/listasimpressao.h"
#include "stock/reconciliation/uConciliacao.h"
#include "text/cp1252.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"

#include <QLabel>

using kovrel::db::Query;
using kovrel::ui::MsgDlgType;

namespace {

// The screen's form name, given with a number to every warning and confirmation raised in this
// file.
const QString kNome = QStringLiteral("fConciliacao");

// Passed to the list builders as their translation callback; it translates against whichever form
// is active, not against kNome.
QString TraduzLinha(const QString& Texto, int Numero) {
    return TraduzMensagem(FormularioAtivo(), Texto, Numero);
}

// The libraries receive Windows-1252 bytes, so callers keep each returned array in a local for the
// whole call that gets its constData pointer.
QByteArray Texto(const QString& t) {
    return kovrel::text::toCp1252(t);
}

// The raw connection of the veDEZU database, given to both print libraries as their first
// argument.
void* Handle() {
    return dmDados->veDEZU->connection();
}

// Loads a print library; a missing one gets the numbered warning.
bool Carrega(kovrel::host::SiblingLibrary& Biblioteca, const char* Nome, int Numero) {
    if (Biblioteca.isLoaded())
        return true;
    // The caller stops on false before asking for confirmation, so a missing library never reaches
    // the confirmation dialog.
    Mensagem(kNome,
             QStringLiteral("Impossível carregar a DLL '") + QString::fromLatin1(Nome) +
                 QStringLiteral("'."),
             MsgDlgType::Warning, QStringLiteral("FenkWin"), Numero);
    return false;
}

// Resolves an exported function by name as the given procedure type; a failed lookup throws with
// the library's own error text, so callers use the pointer without checking it.
template <class Proc> Proc* Funcao(kovrel::host::SiblingLibrary& Biblioteca, const char* Nome) {
    Proc* f = Biblioteca.function<Proc>(Nome);
    if (!f)
        throw kovrel::Exception(Biblioteca.errorString());
    return f;
}

} // namespace

TfConciliacao::TDadosItem TfConciliacao::DadosDoItem() const {
    // The screen's own item, wherever the item list stands.
    Query q(dmDados->Conexao());
    q.setSql(QStringLiteral("select EmpresaIE.Tipo, IE.Descricao from IE, EmpresaIE where "
                            "EmpresaIE.CodEmpresa = :xCodEmpresa and EmpresaIE.CodFamilia = "
                            ":xCodFamilia and EmpresaIE.CodIE = :xCodIE and IE.CodFamilia = "
                            "EmpresaIE.CodFamilia and IE.CodIE = EmpresaIE.CodIE"));
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
    q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(CodFamilia_);
    q.paramByName(QStringLiteral("xCodIE")).setAsString(CodIE());
    q.open();
    // With no company row for the item, the kind falls back on Comprado_ (0 gives "P", 1 gives
    // "C") and the description stays empty.
    if (q.eof())
        return {Comprado_ == 0 ? QStringLiteral("P") : QStringLiteral("C"), QString()};
    return {q.field(0)->asString(), q.field(1)->asString()};
}

// Loads the library and asks for confirmation before any query, so a refusal costs nothing; the
// item's kind is then read fresh from the database.
void TfConciliacao::sbImprimirClick() {
    kovrel::host::SiblingLibrary biblioteca(QString::fromLatin1(kovrel::host::kQuenrolLibrary));
    if (!Carrega(biblioteca, kovrel::host::kQuenrolLibrary, 1))
        return;
    if (Confirma(kNome, QStringLiteral("Confirmação"),
                 QStringLiteral("Confirma a impressão destas informações ?"),
                 4) != kovrel::ui::mrYes)
        return;
    const TDadosItem item = DadosDoItem();
    // Only a kind of "P" selects the production query and eProducao; any other kind, for example
    // "C", selects the purchases query and eCompras.
    const bool produzido = item.Tipo == u"P";
    auto* imprime = Funcao<kovrel::host::ImpConciliacaoEstoqueProc>(
        biblioteca, kovrel::host::kImpConciliacaoEstoque);
    const QByteArray titulo = Texto(pTitulo->text());
    const QByteArray tipo = Texto(item.Tipo);
    // The library is released when it returns, also when it raises.
    imprime(Handle(), dmDados->Empenho_Faltante,
            produzido ? dmEstoqueSQL->qProducao : dmEstoqueSQL->qCompras, dmEstoqueSQL->qEntradas,
            dmEstoqueSQL->qSaidas, EmpresaLogada, UsuarioLogado, titulo.constData(),
            tipo.constData(), eQtdade->value(), eFaltante->value(), eEmpenho->value(),
            eDisponivel->value(), produzido ? eProducao->value() : eCompras->value());
}

// Follows the same load, confirm, resolve order as sbImprimirClick; the date window goes as Delphi
// date-time values, each limit at the start of its day.
void TfConciliacao::RelatriodeCustoMdioPermanente1Click() {
    kovrel::host::SiblingLibrary biblioteca(QString::fromLatin1(kovrel::host::kBistamLibrary));
    if (!Carrega(biblioteca, kovrel::host::kBistamLibrary, 2))
        return;
    if (Confirma(kNome, QStringLiteral("Confirmação"),
                 QStringLiteral("Confirma a impressão do Custo Médio Permanente ?"),
                 5) != kovrel::ui::mrYes)
        return;
    const TDadosItem item = DadosDoItem();
    auto* imprime = Funcao<kovrel::host::ImpCustoMedioPermanenteProc>(
        biblioteca, kovrel::host::kImpCustoMedioPermanente);
    const QByteArray codigo = Texto(CodIE());
    const QByteArray descricao = Texto(item.Descricao);
    imprime(Handle(), EmpresaLogada, UsuarioLogado, codigo.constData(), descricao.constData(),
            CodFamilia_, kovrel::text::toDelphiDateTime(deLimInf->date().startOfDay()),
            kovrel::text::toDelphiDateTime(deLimSup->date().startOfDay()));
}

// The company, family, code and shown title that every list builder receives.
TItemImpressao TfConciliacao::ItemImpressao() const {
    return {EmpresaAtual()->CodEmpresa, CodFamilia_, CodIE(), pTitulo->text()};
}

// Prints the pendencies straight from Empenho_Faltante as the dbgFaltante grid shows them.
void TfConciliacao::Imprimir3Click() {
    const TListaImpressao l = ListaPendencias(ItemImpressao(), TraduzLinha);
    AssistenteConsulta(dbgFaltante, dmDados->Empenho_Faltante, l.Configuracao, l.Parametros,
                       l.Colunas, QString());
}

// Copies the shown list's statement into a separate print query, reopens it with the screen's item
// and date window, and hands it with the hidden print grid to the query wizard.
void TfConciliacao::ImprimeMovimentos(bool Entradas) {
    Query& copia = Entradas ? *dmEstoqueSQL->qImprimeRelatorio : *dmEstoqueSQL->qImprimeRelatorio2;
    const Query& lista = Entradas ? *dmEstoqueSQL->qEntradas : *dmEstoqueSQL->qSaidas;
    kovrel::ui::TDBGrid3D& grade = Entradas ? *DBGrid1 : *DBGrid2;
    // The order the user chose by a title click goes with the statement.
    copia.close();
    copia.setSql(lista.sql());
    OrdenaColunasImpressao(grade, Entradas ? *dbgEntradas : *dbgSaidas);
    copia.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
    copia.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(CodFamilia_);
    copia.paramByName(QStringLiteral("xCodIE")).setAsString(CodIE());
    // Both limits are bound as the start of their day, the same values the list builder receives
    // as dates below.
    copia.paramByName(QStringLiteral("xLimInf")).setAsDateTime(deLimInf->date().startOfDay());
    copia.paramByName(QStringLiteral("xLimSup")).setAsDateTime(deLimSup->date().startOfDay());
    copia.open();
    const TListaImpressao l = ListaMovimentos(Entradas, ItemImpressao(), deLimInf->date(),
                                              deLimSup->date(), grade, TraduzLinha);
    AssistenteConsulta(&grade, &copia, l.Configuracao, l.Parametros, l.Colunas, QString());
}

void TfConciliacao::Imprimir1Click() {
    ImprimeMovimentos(true);
}

void TfConciliacao::Imprimir2Click() {
    ImprimeMovimentos(false);
}

// Purchases and production print from the shown queries themselves, unlike entries and exits, with
// their shown grids supplying the columns.
void TfConciliacao::Imprimir4Click() {
    const TListaImpressao l = ListaCompras(ItemImpressao(), *dbgCompras, TraduzLinha);
    AssistenteConsulta(dbgCompras, dmEstoqueSQL->qCompras, l.Configuracao, l.Parametros, l.Colunas,
                       QString());
}

void TfConciliacao::Imprimir5Click() {
    const TListaImpressao l = ListaProducao(ItemImpressao(), *dbgProducao, TraduzLinha);
    AssistenteConsulta(dbgProducao, dmEstoqueSQL->qProducao, l.Configuracao, l.Parametros,
                       l.Colunas, QString());
}
