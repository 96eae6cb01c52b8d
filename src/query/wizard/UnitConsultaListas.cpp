// The wizard's lists of tables and columns, filled from the data
// dictionary, and the descriptions and titles it shows.
#include "query/wizard/UnitConsulta.h"

#include "datamodules/dmDados.h"
#include "db/storedproc.h"
#include "host/hostobjects.h"
#include "query/model/atual.h"
#include "query/model/dicionario.h"
#include "query/wizard/estadoconsulta.h"
#include "query/wizard/listaswidget.h"
#include "ui/dbgrid.h"
#include "ui_UnitConsulta.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>

// While lists fill, pending window messages are processed so the wizard
// stays responsive, but the user's input to it is held back: no click may
// act on half-filled lists. Change handlers stay silent meanwhile.
class TfoRel::Preenchimento : public QObject {
public:
    // Fills the wizard's table and column lists from the data dictionary and looks up
    // descriptions, titles and types for the chosen items. MostraTabelas runs the table query
    // bound to the current company and user. It copies every name into each list's table widget
    // and leaves none selected. Choosing a table (TabelaEscolhida) shows its description and
    // refills that list's columns through MostraCampos. MostraCampos queries configTabelas, drops
    // columns already chosen for that table and sorts the rest. Preenchimento scopes may nest
    // through the form's preenchendo_ counter. Only the outermost one installs the
    // application-wide filter that swallows input to this form while lists fill.
    explicit Preenchimento(TfoRel& form) : form_(form), carga_(form) {
        if (form_.preenchendo_++ == 0)
            qApp->installEventFilter(this);
        else
            externo_ = false;
    }
    // Every scope decrements the counter, but only the scope that installed the filter removes it.
    // Nested fills therefore keep input blocked until the outermost one ends.
    ~Preenchimento() override {
        --form_.preenchendo_;
        if (externo_)
            qApp->removeEventFilter(this);
    }

    // Returns true, which swallows the event, only for mouse, key, wheel, shortcut and
    // context-menu events whose target belongs to this form. Other windows and all other event
    // types pass through.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            return kovrel::ui::Form::formOf(objeto) == &form_;
        default:
            return false;
        }
    }

private:
    TfoRel& form_;
    // Held for the whole fill, so the change handlers stay silent while items are added and
    // selected.
    LoadingScope carga_;
    // Stays true only in the scope that installed the event filter. Nested scopes set it false in
    // the constructor.
    bool externo_ = true;
};

void TfoRel::ProcessaMensagens() {
    // Pending user input stays queued rather than being dispatched. Repaints and other events
    // still run between rows.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfoRel::MostraTabelas() {
    // Every list and combo is cleared before the query reopens, so the names never appear twice.
    Preenchimento preenchimento(*this);
    QList<QWidget*> tabelas;
    for (const ListaDeCampos& l : listas_)
        tabelas << l.Tabela;
    for (QWidget* t : std::as_const(tabelas))
        DefineItens(t, {});
    qtabelas.close();
    // The table list depends on both the current company and the current user.
    qtabelas.paramByName(QStringLiteral("xcodempresa"))
        .setAsInteger(EmpresaAtualConsulta().CodEmpresa);
    qtabelas.paramByName(QStringLiteral("xcodusuario"))
        .setAsInteger(UsuarioAtualConsulta().CodUsuario);
    qtabelas.open();
    for (qtabelas.first(); !qtabelas.eof(); qtabelas.next()) {
        const QString nome = qtabelas.field(0)->asString();
        for (QWidget* t : std::as_const(tabelas)) {
            // Table widgets that are neither a list nor a combo receive no names.
            if (auto* lista = qobject_cast<QListWidget*>(t))
                lista->addItem(nome);
            else if (auto* combo = qobject_cast<QComboBox*>(t))
                combo->addItem(nome);
        }
        ProcessaMensagens();
    }
    // No table is left selected, so no column list is filled until one is chosen.
    for (QWidget* t : std::as_const(tabelas))
        SelecionaLinha(t, -1);
}

void TfoRel::SelecionaTabela() {
    LoadingScope carga(*this);
    // Without a grid or dataset the name is empty, and every table widget gets an empty text to
    // select.
    const kovrel::db::Dataset* dados = GradeConsulta ? GradeConsulta->dataset() : nullptr;
    const QString nome = dados ? dados->name() : QString();
    for (const ListaDeCampos& l : listas_)
        SelecionaTexto(l.Tabela, nome);
}

void TfoRel::MostraCampos() {
    // Lists are refilled one at a time, in the order of the Lista values from 0 up to NumListas.
    for (int l = 0; l < NumListas; ++l) {
        MostraCampos(static_cast<Lista>(l));
        ProcessaMensagens();
    }
}

QString TfoRel::TabelaDe(Lista lista) const {
    return TextoSelecionado(listas_[lista].Tabela);
}

QString TfoRel::CampoDe(Lista lista) const {
    return TextoSelecionado(listas_[lista].Campos);
}

QStringList TfoRel::BuscaListaCampos(Variante Tipo, const QString& Tabela) {
    // User and table are bound, not written into the statement: a name
    // can never change what it does.
    static const QString colunas = QStringLiteral(
        "SELECT nomeCampo FROM configTabelas WHERE codUsuario = :xCodUsuario AND "
        "Upper(nomeTabela) = :xNomeTabela AND permissao <>'N'AND VisivelRel = 'TRUE' "
        "ORDER BY nomeCampo ");
    // Unlike colunas, this statement compares the table name exactly and does not check
    // VisivelRel.
    static const QString comum =
        QStringLiteral("SELECT nomeCampo FROM configTabelas WHERE codUsuario = :xCodUsuario AND "
                       "nomeTabela = :xNomeTabela AND permissao <>'N' ORDER BY nomeCampo ");
    // The same statement as comum minus its trailing space.
    static const QString semBranco = comum.chopped(1);

    kovrel::db::Query& q = *dmDados->qCampos;
    q.close();
    q.setSql(Tipo == Variante::Colunas ? colunas : Tipo == Variante::Comum ? comum : semBranco);
    q.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(UsuarioAtualConsulta().CodUsuario);
    // Only the Colunas variant upper-cases the name, to match its Upper(nomeTabela) comparison.
    q.paramByName(QStringLiteral("xNomeTabela"))
        .setAsString(Tipo == Variante::Colunas ? Tabela.toUpper() : Tabela);
    q.open();
    QStringList campos;
    for (q.first(); !q.eof(); q.next()) {
        campos << q.field(0)->asString();
        ProcessaMensagens();
    }
    q.close();
    return campos;
}

void TfoRel::MostraCampos(Lista lista) {
    Preenchimento preenchimento(*this);
    const ListaDeCampos& l = listas_[lista];
    const QString tabela = TabelaDe(lista);
    DefineItens(l.Campos, {}); // nothing of the previous table while it fills
    QStringList campos;
    if (!tabela.isEmpty()) {
        // Columns already in this list's Escolhidos records for the same table are removed,
        // matching table and column without regard to case.
        campos = BuscaListaCampos(l.Tipo, tabela);
        if (l.Escolhidos)
            for (const TReg& r : std::as_const(*l.Escolhidos))
                if (r.Tabela.compare(tabela, Qt::CaseInsensitive) == 0)
                    campos.removeIf([&r](const QString& c) {
                        return c.compare(r.Campo, Qt::CaseInsensitive) == 0;
                    });
        // Sorting comes after the removal, so the list shows the remaining columns in
        // case-insensitive order.
        OrdenaSemCaixa(campos);
    }
    DefineItens(l.Campos, campos);
    (this->*l.VerificaRepetido)();
    // After a refill no column is selected, so buttons that act on a chosen column are disabled.
    if (lista == Tot)
        ui_->btAgrupado->setEnabled(false); // no column chosen now
    else if (lista == RelEsq || lista == RelDir)
        ui_->btDefRelac->setEnabled(false);
}

void TfoRel::TabelaEscolhida(Lista lista) {
    const ListaDeCampos& l = listas_[lista];
    const QString tabela = TabelaDe(lista);
    // A cleared table selection empties both descriptions without calling the stored procedure.
    l.DescTabela->setPlainText(tabela.isEmpty() ? QString() : DescricaoTabela(tabela));
    l.DescCampo->clear();
    MostraCampos(lista);
}

void TfoRel::CampoEscolhido(Lista lista) {
    const QString campo = CampoDe(lista);
    listas_[lista].DescCampo->setPlainText(
        campo.isEmpty() ? QString() : DescricaoCampo(TabelaDe(lista), campo));
}

QString TfoRel::DescricaoTabela(const QString& Tabela) {
    kovrel::db::StoredProc& sp = *dmDados->spAchaDescricaoTabela;
    sp.paramByName(QStringLiteral("XNOMETABELA")).setAsString(Tabela);
    sp.execProc();
    return sp.paramByName(QStringLiteral("XDESCRICAO")).asString();
}

QString TfoRel::DescricaoCampo(const QString& Tabela, const QString& Campo) {
    kovrel::db::StoredProc& sp = *dmDados->spAchaDescricaoCampo;
    sp.paramByName(QStringLiteral("XNOMETABELA")).setAsString(Tabela);
    sp.paramByName(QStringLiteral("XNOMECAMPO")).setAsString(Campo);
    sp.execProc();
    const QString descricao = sp.paramByName(QStringLiteral("XDESCRICAO")).asString();
    // With no stored description, table and column are joined with no separator: "T" and "C" give
    // "TC".
    return descricao.isEmpty() ? Tabela + Campo : descricao;
}

QString TfoRel::TituloCampo(const QString& Tabela, const QString& Campo) {
    kovrel::db::StoredProc& sp = *dmDados->spAchaTituloCampo;
    // The user code is passed to this procedure as a float.
    sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsFloat(UsuarioAtualConsulta().CodUsuario);
    sp.paramByName(QStringLiteral("XNOMETABELA")).setAsString(Tabela);
    sp.paramByName(QStringLiteral("XNOMECAMPO")).setAsString(Campo);
    sp.execProc();
    return sp.paramByName(QStringLiteral("XTLEGENDA")).asString();
}

QString TfoRel::TipoDoCampo(const QString& Tabela, const QString& Campo) const {
    // Only the column name is upper-cased for the lookup. The table name goes as given.
    return TipoCampo(Tabela, Campo.toUpper());
}

void TfoRel::VerificaRepetidoCampos() {
    RemoveRepetidosVizinhos(ui_->lbDisponiveisCampos);
}
void TfoRel::VerificaRepetidoFiltro() {
    RemoveRepetidosVizinhos(ui_->lbCampoFiltro);
}
void TfoRel::VerificaRepetidoFiltro2() {
    RemoveRepetidosVizinhos(ui_->cbCampoFiltro2);
}
void TfoRel::VerificaRepetidoRelacionamentoEsq() {
    RemoveRepetidosVizinhos(ui_->lbCampoRelEsq);
}
void TfoRel::VerificaRepetidoRelacionamentoDir() {
    RemoveRepetidosVizinhos(ui_->lbCampoRelDir);
}
void TfoRel::VerificaRepetidoClassificado() {
    RemoveRepetidosVizinhos(ui_->lbCamposClassif);
}
void TfoRel::VerificaRepetidoAgrupado() {
    RemoveRepetidosVizinhos(ui_->lbCamposTot);
}

void TfoRel::AtualizaBotoes() {
    Ui::TfoRel& u = *ui_;
    // Each delete button needs a selected row, and each delete-all button needs at least one row.
    u.btExcluirCampos->setEnabled(LinhaSelecionada(u.lbUtilizadosCampos) >= 0);
    u.SpeedButton6->setEnabled(u.lbUtilizadosCampos->count() > 0);
    u.btClassExcluir->setEnabled(LinhaSelecionada(u.lbClassificados) >= 0);
    u.btClassExcluirTodos->setEnabled(u.lbClassificados->count() > 0);
    u.btTotExcluir->setEnabled(LinhaSelecionada(u.lbTotalizados) >= 0);
    u.btTotExcluirTodos->setEnabled(u.lbTotalizados->count() > 0);
}
