/*
 * Keeps one company's cost-centre tree in a hidden QTreeWidget whose items each carry the address
 * of a DadosNodo record owned by the component. CarregaArvore rebuilds the whole tree from a root
 * dataset and a sorted parent-child query, walking the rows without recursion in Carrega.
 * CarregaFilhos reuses that walk under an existing node, and ExpandeNodo adds one level of account
 * children straight from the database. IdentificaNodo and SetNodo fill the current-centre fields
 * from a node or a node text. Records build up in registros_ across loads and are freed only by
 * LiberaNodos, so cloned items elsewhere keep valid addresses until then.
 */
#include "costcentres/tree/uCentroCustos.h"

#include "costcentres/tree/mensagenscc.h"
#include "costcentres/tree/sqlarvore.h"
#include "datamodules/dmCadastro.h"
#include "db/common/errors.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "host/hosttext.h"
#include "services/uFENK.h"
#include "text/exception.h"

#include <QHash>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// Role under which column 0 of every item stores its record's address as a quintptr; NovoRegistro
// writes it and DadosDe reads it back.
constexpr int kPapelRegistro = Qt::UserRole + 1;

// Ends a bulk update of the tree view however the load ends.
class AtualizacaoEmBloco {
public:
    // The previous updates state is saved so that a block opened while updates are already off
    // leaves them off when it ends.
    explicit AtualizacaoEmBloco(QTreeWidget* arvore)
        : arvore_(arvore), antes_(arvore->updatesEnabled()) {
        arvore_->setUpdatesEnabled(false);
    }
    ~AtualizacaoEmBloco() { arvore_->setUpdatesEnabled(antes_); }
    AtualizacaoEmBloco(const AtualizacaoEmBloco&) = delete;
    AtualizacaoEmBloco& operator=(const AtualizacaoEmBloco&) = delete;

private:
    QTreeWidget* arvore_;
    bool antes_;
};

// A parent link that leads back to a centre being loaded.
class CicloNaArvore : public std::exception {};

} // namespace

// With an owner the view is parented to it; without one the unique_ptr owns it. In both cases the
// view stays hidden and headerless and serves only as the item store.
TCentroCustos::TCentroCustos(QWidget* owner, const QString& tipo)
    : QObject(owner), tipo_(tipo.toUpper()) {
    if (owner) {
        arvore_ = new QTreeWidget(owner);
    } else {
        arvoreSemDono_ = std::make_unique<QTreeWidget>();
        arvore_ = arvoreSemDono_.get();
    }
    arvore_->setObjectName(QStringLiteral("Arvore"));
    arvore_->setHeaderHidden(true);
    arvore_->hide();
}

TCentroCustos::~TCentroCustos() {
    // The hidden tree view is the component's, also when the form holds it.
    if (!arvoreSemDono_)
        delete arvore_.data();
}

// The comparison is against the upper-cased tipo_, so "contas" given to the constructor also
// selects the accounts tree.
bool TCentroCustos::Contas() const {
    return tipo_ == QStringLiteral("CONTAS");
}

// Example: after DefineEmpresa(0) the logged company is used, and with no company logged the
// result is 0, which then goes into every :xCodEmpresa.
int TCentroCustos::EmpresaAtual() const {
    if (empresa_ != 0)
        return empresa_;
    return EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
}

// The accounts tree comes one level at a time when the configuration asks
// for it and does not ask for the whole tree; the projects tree always
// comes whole.
bool TCentroCustos::DesceNiveis() const {
    // Projects, and any load with no configuration, always descend. For accounts,
    // ExpandeCCSobDemanda "1" together with CarregaArvoreCompleta other than 1 gives false, and
    // every other combination descends.
    if (!Contas() || !ConfigSistema)
        return true;
    return kovrel::host::readHostText(ConfigSistema->ExpandeCCSobDemanda) != QStringLiteral("1") ||
           ConfigSistema->CarregaArvoreCompleta == 1;
}

// Only the record's address goes on the item, so clones made by CopiaNodos point at the same
// record, and clearing a view does not free it.
DadosNodo* TCentroCustos::NovoRegistro(QTreeWidgetItem* nodo) {
    registros_.push_back(std::make_unique<DadosNodo>());
    DadosNodo* d = registros_.back().get();
    nodo->setData(0, kPapelRegistro, QVariant::fromValue(reinterpret_cast<quintptr>(d)));
    return d;
}

// An item without the role yields an invalid QVariant, whose quintptr value is 0, so the result is
// null as well.
DadosNodo* TCentroCustos::DadosDe(const QTreeWidgetItem* nodo) {
    if (!nodo)
        return nullptr;
    return reinterpret_cast<DadosNodo*>(nodo->data(0, kPapelRegistro).value<quintptr>());
}

// Items are cleared before their records go, so no item in this view points at a freed record;
// copies held by other views still point here and must be dropped first.
void TCentroCustos::LiberaNodos() {
    arvore_->clear();
    raiz_ = nullptr;
    registros_.clear();
}

// QTreeWidgetItem::clone copies each subtree together with its data roles, so the copies carry the
// same record addresses.
void TCentroCustos::CopiaNodos(QTreeWidget& destino) const {
    destino.clear();
    for (int i = 0; i < arvore_->topLevelItemCount(); ++i)
        destino.addTopLevelItem(arvore_->topLevelItem(i)->clone());
}

void TCentroCustos::CarregaArvore(kovrel::db::Dataset& raiz, kovrel::db::Query& linhas) {
    // Created first so that the view stays frozen through the clear, the walk and the selection;
    // its destructor restores updates even when an exception leaves the method.
    AtualizacaoEmBloco bloco(arvore_);
    try {
        raiz.first();
        // Carrega reads the rows only through linhas_, and the query stays referenced after this
        // call, so it must outlive later CarregaFilhos calls.
        linhas_ = &linhas;
        linhas.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaAtual());
        linhas.open();
        linhas.first();
        // The old items go only after the new rows have opened, so a failed open leaves the
        // previous tree in view.
        arvore_->clear();
        raiz_ = nullptr;

        // Example: root description "Empresa" with code used "X" gives the text "0 - Empresa/X",
        // while its record takes fixed values rather than the row's.
        auto* nodo = new QTreeWidgetItem(QStringList(
            QStringLiteral("0 - ") + raiz.fieldByName(QStringLiteral("Descricao"))->asString() +
            u'/' + raiz.fieldByName(QStringLiteral("CODUSADO"))->asString()));
        DadosNodo* d = NovoRegistro(nodo);
        d->CodCentroCusto = 0;
        d->CodArvore = QStringLiteral("0");
        d->CodUsado = QStringLiteral("0");
        d->Descricao = Contas() ? QStringLiteral("Centro Custos Contas")
                                : QStringLiteral("Centro Custos Projetos");
        // Stored so that IdentificaNodo and ExpandeNodo can recognise the root by comparing
        // Descricao with it.
        descricaoRaiz_ = raiz.fieldByName(QStringLiteral("Descricao"))->asString();
        raiz_ = nodo;
        // The nodes go under the root before it joins the view, so the
        // view takes them in at once.
        try {
            Carrega(nodo);
        } catch (...) {
            // On any failure the partly built root still joins the view, so the view owns the item
            // before the exception continues.
            arvore_->addTopLevelItem(nodo);
            throw;
        }
        arvore_->addTopLevelItem(nodo);
        SelecionaPrimeiro();
    } catch (const CicloNaArvore&) {
        // A cycle is reported as message 61 and not rethrown, so the root and every node added
        // before the cycle stay in view.
        MensagemCentroCustos(61);
    }
}

void TCentroCustos::CarregaFilhos(QTreeWidgetItem* nodo) {
    AtualizacaoEmBloco bloco(arvore_);
    try {
        // Walks from wherever linhas_ currently stands, so the caller must position it on the
        // first row of the group meant for nodo; before any CarregaArvore linhas_ is null and
        // nothing is added.
        Carrega(nodo);
    } catch (const CicloNaArvore&) {
        MensagemCentroCustos(61);
        return;
    }
    SelecionaPrimeiro();
}

// The root's first child, else the root.
void TCentroCustos::SelecionaPrimeiro() {
    QTreeWidgetItem* raiz = arvore_->topLevelItem(0);
    if (!raiz)
        return;
    // The selection goes to the root's first child even when CarregaFilhos has just filled a
    // deeper node.
    arvore_->setCurrentItem(raiz->childCount() > 0 ? raiz->child(0) : raiz);
}

// The walk of CarregaFilhos without recursion: a parent link that leads
// back into the centres being loaded raises CicloNaArvore instead of
// descending for ever.
void TCentroCustos::Carrega(QTreeWidgetItem* nodo) {
    if (!linhas_ || !linhas_->active())
        return;
    kovrel::db::Query& q = *linhas_;
    const bool contas = Contas();
    const bool desce = DesceNiveis();
    // Parent and child are read by position (columns 0 and 1) and the rest by name, so both kinds'
    // queries must keep parent and child first.
    const kovrel::db::Field* paiF = q.field(0);
    const kovrel::db::Field* filhoF = q.field(1);
    const kovrel::db::Field* centroCustoF = q.fieldByName(QStringLiteral("CentroCusto"));
    const kovrel::db::Field* usadoF = q.fieldByName(QStringLiteral("CODUSADO"));
    const kovrel::db::Field* arvoreF = q.fieldByName(QStringLiteral("CODARVORE"));
    const kovrel::db::Field* descricaoF = q.fieldByName(QStringLiteral("DESCRICAO"));
    const kovrel::db::Field* codigoF = q.fieldByName(contas ? QStringLiteral("CODCCCONTASFILHO")
                                                            : QStringLiteral("CODCCProjetosFILHO"));
    const kovrel::db::Field* contabilF =
        contas ? q.fieldByName(QStringLiteral("CODCONTABIL")) : nullptr;
    const kovrel::db::Field* categoriaF =
        contas ? q.fieldByName(QStringLiteral("CDCATEGORIACONTACONTABIL")) : nullptr;

    // Where each group starts: the first row whose first column reads the
    // parent's code, ignoring case (one pass instead of a search per row).
    QHash<QString, kovrel::db::Bookmark> grupos;
    // Relies on the rows being sorted by parent. Example: parents 0,0,5,5,7 give the map {0→row 1,
    // 5→row 3, 7→row 5}. When descending is off the map stays empty and no child is ever descended
    // into.
    if (desce && !q.eof()) {
        const kovrel::db::Bookmark inicio = q.bookmark();
        for (q.first(); !q.eof(); q.next()) {
            const QString pai = paiF->asString().toUpper();
            if (!grupos.contains(pai))
                grupos.insert(pai, q.bookmark());
        }
        // The cursor goes back to where the caller left it, because the first group walked is the
        // one at that position.
        q.gotoBookmark(inicio);
    }

    // Each level of the walk: the node its rows go under, the parent code
    // of its group and the row it stood on when it went down a level.
    struct Nivel {
        QTreeWidgetItem* nodo;
        QString pai;
        kovrel::db::Bookmark linha = -1;
    };
    std::vector<Nivel> niveis;
    QSet<QString> caminho;
    const QString primeiro = q.eof() ? QString() : paiF->asString();
    // The starting group is whatever parent the current row has; an exhausted dataset or an empty
    // parent code adds nothing.
    if (!primeiro.isEmpty()) {
        niveis.push_back({nodo, primeiro});
        caminho.insert(primeiro.toUpper());
    }
    while (!niveis.empty()) {
        Nivel& nivel = niveis.back();
        // A row with another parent, or the end of the rows, closes the group. The level is
        // popped, and the cursor goes back to the row from which the parent level descended and
        // moves past it.
        if (q.eof() || paiF->asString() != nivel.pai) {
            caminho.remove(nivel.pai.toUpper());
            niveis.pop_back();
            if (!niveis.empty()) {
                q.gotoBookmark(niveis.back().linha);
                q.next();
            }
            continue;
        }
        // Each row becomes a child of the current level's node, with the text
        // "CentroCusto/CodUsado", for example "1.2 - Vendas/15".
        auto* filho =
            new QTreeWidgetItem(QStringList(centroCustoF->asString() + u'/' + usadoF->asString()));
        nivel.nodo->addChild(filho);
        DadosNodo* d = NovoRegistro(filho);
        d->CodCentroCusto = static_cast<qint32>(codigoF->asInteger());
        d->CodArvore = arvoreF->asString();
        d->CodUsado = usadoF->asString();
        d->Descricao = descricaoF->asString();
        // contabilF and categoriaF are null for projects, so they are read only when loading
        // accounts.
        if (contas) {
            d->CodContabil = contabilF->asString();
            d->CdCategoria = categoriaF->asString();
        }
        const QString chave = filhoF->asString().toUpper();
        const auto grupo = grupos.constFind(chave);
        // A child with no group of its own is a leaf, so the walk moves to the next row of the
        // same group.
        if (grupo == grupos.constEnd()) {
            q.next();
            continue;
        }
        // A child already on the path loops back to itself, for example 3 under 5 under 3.
        // Descending again would never end, so the walk throws instead.
        if (caminho.contains(chave))
            throw CicloNaArvore();
        // This row is remembered so that, once the child's group is done, the walk resumes right
        // after it.
        nivel.linha = q.bookmark();
        q.gotoBookmark(*grupo);
        // The new level's parent code is read at the group's first row, so it keeps the stored
        // case rather than the upper-cased key.
        niveis.push_back({filho, paiF->asString()});
        caminho.insert(chave);
    }
}

// For accounts the code is formatted by a separate one-row select using the company's mask; for
// projects it is shown as stored. Example: "1.2", "Vendas", "15" give "<formatted code> -
// Vendas/15".
QString TCentroCustos::TextoNodo(const QString& CodArvore, const QString& Descricao,
                                 const QString& CodUsado) const {
    QString mostrado = CodArvore;
    if (Contas()) {
        kovrel::db::Query q;
        q.setDatabaseName(QStringLiteral("vedezu"));
        q.setSql(QStringLiteral("select ") +
                 CodigoContabilFormatado(QStringLiteral(":xCodArvore")) +
                 QStringLiteral(" as CodArvoreFormatado from dual"));
        q.paramByName(QStringLiteral("xCodArvore")).setAsString(CodArvore);
        q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual());
        q.open();
        mostrado = q.field(0)->asString();
    }
    return mostrado + QStringLiteral(" - ") + Descricao + u'/' + CodUsado;
}

// Leaves out the code used, so passing Nodo to SetNodo does not restore CodigoUsado.
QString TCentroCustos::Nodo() const {
    return Codigo + QStringLiteral(" - ") + Descricao;
}

// "1.2 - Vendas - Sul/15": the code runs to the first blank, the code
// used follows the last "/", the description lies between the " - "
// after the code and that "/" (leading blanks dropped).
void TCentroCustos::SetNodo(const QString& texto) {
    Codigo.clear();
    Descricao.clear();
    CodigoUsado.clear();
    const qsizetype branco = texto.indexOf(u' ');
    Codigo = branco < 0 ? texto : texto.left(branco);
    const qsizetype barra = texto.lastIndexOf(u'/');
    if (barra >= 0)
        CodigoUsado = texto.mid(barra + 1);
    if (branco < 0)
        return;
    qsizetype inicio = branco;
    // Without the " - " separator the description starts at the blank itself, and that blank is
    // dropped further on.
    if (texto.mid(branco, 3) == QStringLiteral(" - "))
        inicio = branco + 3;
    // A "/" that comes before the description start is ignored. Example: "1/2 x" gives Codigo
    // "1/2", CodigoUsado "2 x" and Descricao "x".
    const qsizetype fim = barra >= inicio ? barra : texto.size();
    QString descricao = texto.mid(inicio, fim - inicio);
    qsizetype brancos = 0;
    while (brancos < descricao.size() && descricao.at(brancos).isSpace())
        ++brancos;
    Descricao = descricao.mid(brancos);
}

// A code of one character is taken whole. Examples: "1.2.10" gives 10, "7" gives 7, and "1."
// leaves an empty segment, which throws EConvertError.
int TCentroCustos::UltimoSegmento(const QString& CodArvore) {
    const qsizetype ponto = CodArvore.lastIndexOf(u'.');
    const QString numero =
        CodArvore.size() > 1 && ponto >= 0 ? CodArvore.mid(ponto + 1) : CodArvore;
    bool ok = false;
    const int valor = numero.trimmed().toInt(&ok);
    if (!ok)
        throw kovrel::EConvertError::invalidInteger(numero);
    return valor;
}

// For accounts the node's own record fills the fields, overwriting Codigo and Descricao too. For
// projects nodo is not used: spRetornaCentroCustos is asked with the Codigo already set, for
// example by SetNodo.
bool TCentroCustos::IdentificaNodo(QTreeWidgetItem* nodo) {
    if (Contas()) {
        // Descricao must already hold the selected node's description; any node whose description
        // equals the root's is refused here.
        if (Descricao == descricaoRaiz_)
            return false;
        const DadosNodo* d = DadosDe(nodo);
        if (!d)
            return false;
        codigoCC_ = QString::number(d->CodCentroCusto);
        CodigoUsado = d->CodUsado;
        Codigo = d->CodArvore;
        Descricao = d->Descricao;
        return true;
    }
    try {
        kovrel::db::StoredProc& sp = *dmCadastro->spRetornaCentroCustos;
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaAtual());
        sp.paramByName(QStringLiteral("XCODARVORE")).setAsString(Codigo);
        sp.paramByName(QStringLiteral("XCENTROCUSTO")).setAsString(tipo_);
        sp.execProc();
        const QString codigo = sp.paramByName(QStringLiteral("XCODCCCONTAS")).asString();
        // An empty returned code means the procedure found no centre for that tree code.
        if (codigo.isEmpty())
            return false;
        codigoCC_ = codigo;
        CodigoUsado = sp.paramByName(QStringLiteral("XCODUSADO")).asString();
        return true;
    } catch (const kovrel::db::DatabaseError&) {
        return false;
    }
}

// Adds one level below nodo from CCContas whatever the tree's kind, keyed by the parent record's
// CodCentroCusto, and skips the root by the same description check as IdentificaNodo. It does not
// look for existing children, so it must be called only once per node.
void TCentroCustos::ExpandeNodo(QTreeWidgetItem* nodo) {
    const DadosNodo* pai = DadosDe(nodo);
    if (!nodo || !pai || Descricao == descricaoRaiz_)
        return;
    kovrel::db::Query q;
    q.setDatabaseName(QStringLiteral("vedezu"));
    q.setSql(QStringLiteral(
        "select cc.Descricao, cc.CodUsado, cc.CodCCContas, fcc.CodArvore, cc.CODCONTABIL, "
        "cc.CDCATEGORIACONTACONTABIL from CCContas cc, FilhoCCContas fcc where cc.CodCCContas = "
        "fcc.CodCCContasFilho and cc.CodEmpresa = fcc.CodEmpresa and fcc.CodCCContasPai = "
        ":xCodCCContasPai and cc.CodEmpresa = :xCodEmpresa and cc.Inativo = 'Não' order by "
        "fcc.CodCCContasPai, fcc.UltCodGerado"));
    q.paramByName(QStringLiteral("xCodCCContasPai")).setAsInteger(pai->CodCentroCusto);
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual());
    q.open();
    // With on-demand expansion each row's code is formatted by an extra query; otherwise the
    // stored code is shown.
    const bool formata =
        ConfigSistema &&
        kovrel::host::readHostText(ConfigSistema->ExpandeCCSobDemanda) == QStringLiteral("1");
    // Taken after the query opens, so the view is frozen only while the items are being added.
    AtualizacaoEmBloco bloco(arvore_);
    for (; !q.eof(); q.next()) {
        const QString codArvore = q.fieldByName(QStringLiteral("CodArvore"))->asString();
        QString mostrado = codArvore;
        if (formata) {
            kovrel::db::Query f;
            f.setDatabaseName(QStringLiteral("vedezu"));
            f.setSql(QStringLiteral("select f1_conta_contabil(:xCodArvore, d1005_mascara_conta) as "
                                    "CodArvoreFormatado from t1005_parametrizacao_contabil where "
                                    "codEmpresa = :xCodEmpresa"));
            f.paramByName(QStringLiteral("xCodArvore")).setAsString(codArvore);
            f.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual());
            f.open();
            // No accounting parameters: the code as stored, as the rows show it.
            if (!f.eof())
                mostrado = f.fieldByName(QStringLiteral("CodArvoreFormatado"))->asString();
        }
        const QString descricao = q.fieldByName(QStringLiteral("Descricao"))->asString();
        const QString usado = q.fieldByName(QStringLiteral("CodUsado"))->asString();
        auto* filho = new QTreeWidgetItem(
            QStringList(mostrado + QStringLiteral(" - ") + descricao + u'/' + usado));
        nodo->addChild(filho);
        DadosNodo* d = NovoRegistro(filho);
        d->CodCentroCusto =
            static_cast<qint32>(q.fieldByName(QStringLiteral("CodCCContas"))->asInteger());
        d->CodArvore = codArvore;
        d->CodUsado = usado;
        d->Descricao = descricao;
        d->CodContabil = q.fieldByName(QStringLiteral("CODCONTABIL"))->asString();
        d->CdCategoria = q.fieldByName(QStringLiteral("CDCATEGORIACONTACONTABIL"))->asString();
    }
}
