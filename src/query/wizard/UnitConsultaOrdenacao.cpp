// The wizard's "Classificado por" and "Totalizado por" pages: the sort
// columns with their direction, and the grouped columns with at most one
// date group and the group condition. Both pages keep a list of entries
// beside the assistant's list of records and share their handling.
#include "query/wizard/UnitConsulta.h"

#include "query/model/dicionario.h"
#include "query/model/listas.h"
#include "query/wizard/estadoconsulta.h"
#include "query/wizard/etapasassistente.h"
#include "query/wizard/listaswidget.h"
#include "services/uTradutor.h"
#include "ui_UnitConsulta.h"

namespace {

using kovrel::ui::MsgDlgType;

// Runs the "Classificado por" (sort) and "Totalizado por" (group) pages. Each page pairs a
// QListWidget of entries with a global list of TReg records, chosen by ordenados. Columns come in
// two ways. IncluiOrdenados takes them from the page's available list, and InsereDoUtilizado takes
// them from the query's used columns. Either way the column leaves the available list.
// ExcluiOrdenado and ExcluiTodosOrdenados remove them and refill the available list through
// MostraCampos. The total page also allows at most one trunc date group, tracked by agrupadoData_.
const QString kTitulo = QStringLiteral("FENKWin");

bool ehAvancado(const QString& Entrada) {
    // An entry counts as an advanced expression only if its text matches a registered expression
    // exactly.
    for (const TRegistroAvancado& r : std::as_const(ListaCampoAvancado))
        if (r.Expressao == Entrada)
            return true;
    return false;
}

bool ehGrupoData(const QString& Entrada) {
    // Date groups are the "trunc(...)" texts built by btAgrupadoClick.
    return Entrada.startsWith(QStringLiteral("trunc"));
}

} // namespace

void TfoRel::LigaClassificadoTotalizado() {
    Ui::TfoRel& u = *ui_;
    connectChange(u.cbTabelaClassif, &QComboBox::currentIndexChanged,
                  [this] { cbTabelaClassifClick(); });
    connectPick(u.lbCamposClassif, [this] { lbCamposClassifClick(); });
    // A double-click on an available column does the same as the include button.
    connectHandler(u.lbCamposClassif, &QListWidget::itemDoubleClicked,
                   [this] { btClassIncluirClick(); });
    connectHandler(u.btClassIncluir, &QPushButton::clicked, [this] { btClassIncluirClick(); });
    connectHandler(u.btClassIncluirTodos, &QPushButton::clicked,
                   [this] { btClassIncluirTodosClick(); });
    connectPick(u.lbClassificados, [this] { lbClassificadosClick(); });
    connectHandler(u.btClassSetaCima, &QToolButton::clicked, [this] { btClassSetaCimaClick(); });
    connectHandler(u.btClassSetaBaixo, &QToolButton::clicked, [this] { btClassSetaBaixoClick(); });
    connectHandler(u.btClassExcluir, &QPushButton::clicked, [this] { btClassExcluirClick(); });
    connectHandler(u.btClassExcluirTodos, &QPushButton::clicked,
                   [this] { btClassExcluirTodosClick(); });
    connectHandler(miInseriremClassificadoPor, &QAction::triggered,
                   [this] { miInseriremClassificadoPorClick(); });

    connectChange(u.cbTabelaTot, &QComboBox::currentIndexChanged, [this] { cbTabelaTotChange(); });
    connectPick(u.lbCamposTot, [this] { lbCamposTotClick(); });
    connectHandler(u.lbCamposTot, &QListWidget::itemDoubleClicked, [this] { btTotIncluirClick(); });
    connectHandler(u.btTotIncluir, &QPushButton::clicked, [this] { btTotIncluirClick(); });
    connectHandler(u.btTotIncluirTodos, &QPushButton::clicked,
                   [this] { btTotIncluirTodosClick(); });
    connectPick(u.lbTotalizados, [this] { lbTotalizadosClick(); });
    connectHandler(u.btTotExcluir, &QPushButton::clicked, [this] { btTotExcluirClick(); });
    connectHandler(u.btTotExcluirTodos, &QPushButton::clicked,
                   [this] { btTotExcluirTodosClick(); });
    connectHandler(u.btAgrupado, &QPushButton::clicked, [this] { btAgrupadoClick(); });
    connectHandler(u.btTotAvancado, &QPushButton::clicked, [this] { btTotAvancadoClick(); });
    connectHandler(u.btTotLimpar, &QPushButton::clicked, [this] { btTotLimparClick(); });
    // The clear button is enabled only while the advanced memo holds text.
    connectHandler(u.mmTotAvancado, &QPlainTextEdit::textChanged, [this] {
        ui_->btTotLimpar->setEnabled(!ui_->mmTotAvancado->toPlainText().isEmpty());
    });
    connectHandler(miInseriremTotalizarPor, &QAction::triggered,
                   [this] { miInseriremTotalizarPorClick(); });
}

// ---- What the two pages share ----

namespace {

// A page's entries and the records behind them.
struct Ordenados {
    QListWidget* Entradas;
    QList<TReg>* Registros;
};

// Classificado picks the sort widgets and ListaClassificado; any other value picks the total
// widgets and ListaAgrupado.
Ordenados ordenados(Ui::TfoRel& u, bool Classificado) {
    return Classificado ? Ordenados{u.lbClassificados, &ListaClassificado}
                        : Ordenados{u.lbTotalizados, &ListaAgrupado};
}

} // namespace

void TfoRel::IncluiOrdenados(Lista lista, bool Todos) {
    const Ordenados o = ordenados(*ui_, lista == Classif);
    auto* disponiveis = qobject_cast<QListWidget*>(listas_[lista].Campos);
    const QString tabela = TabelaDe(lista);
    // With no table chosen nothing is added, even if columns are selected.
    if (tabela.isEmpty())
        return;
    const QStringList campos = Todos ? Itens(disponiveis) : Selecionados(disponiveis);
    for (const QString& campo : campos) {
        *o.Registros << TReg{tabela, campo, 0, {}};
        o.Entradas->addItem(tabela + u'.' + campo);
        // Taking the column out of the available list stops it from being added twice.
        RemoveItem(disponiveis, campo);
    }
    AtualizaBotoes();
}

void TfoRel::InsereDoUtilizado(Lista lista, const std::array<int, 3>& Mensagens) {
    Ui::TfoRel& u = *ui_;
    const Ordenados o = ordenados(*ui_, lista == Classif);
    // lbUtilizadosCampos and lbTituloCampo are read as parallel lists. The row selected among the
    // titles picks the used column at the same index.
    if (u.lbUtilizadosCampos->count() == 0) {
        Mensagem(objectName(),
                 QStringLiteral("Para utilizar este recurso é necessário que a consulta possua "
                                "campos!"),
                 MsgDlgType::Information, kTitulo, Mensagens[0]);
        return;
    }
    const int linha = LinhaSelecionada(u.lbTituloCampo);
    if (linha < 0) {
        Mensagem(objectName(), QStringLiteral("Você deve selecionar um campo primeiro!"),
                 MsgDlgType::Warning, kTitulo, Mensagens[1]);
        return;
    }
    const QString entrada = u.lbUtilizadosCampos->item(linha)->text();
    // Duplicates are found by comparing the entry's full text.
    if (Itens(o.Entradas).contains(entrada)) {
        Mensagem(objectName(),
                 lista == Classif
                     ? QStringLiteral("Este campo já foi inserido em \"Classificado Por\" !")
                     : QStringLiteral("Este campo já foi inserido em \"Totalizado Por\"!"),
                 MsgDlgType::Information, kTitulo, Mensagens[2]);
        return;
    }
    TReg registro;
    // An advanced expression is stored whole in Campo with an empty Tabela. Any other entry is
    // split into table and column.
    if (ehAvancado(entrada))
        registro.Campo = entrada;
    else
        SeparaTabelaCampo(entrada, registro.Tabela, registro.Campo);
    *o.Registros << registro;
    o.Entradas->addItem(entrada);
    // The column leaves the available list only when its table is the one currently shown on the
    // page.
    if (!registro.Tabela.isEmpty() &&
        registro.Tabela.compare(TabelaDe(lista), Qt::CaseInsensitive) == 0)
        RemoveItem(listas_[lista].Campos, registro.Campo);
    AtualizaBotoes();
}

void TfoRel::ExcluiOrdenado(Lista lista) {
    const Ordenados o = ordenados(*ui_, lista == Classif);
    const int linha = LinhaSelecionada(o.Entradas);
    if (linha < 0)
        return;
    const QString entrada = o.Entradas->item(linha)->text();
    // A computed column (a date group too) is kept by its whole text.
    const bool inteira = ehAvancado(entrada) || ehGrupoData(entrada);
    QString tabela, campo;
    SeparaTabelaCampo(entrada, tabela, campo);
    for (qsizetype i = 0; i < o.Registros->size(); ++i) {
        const TReg& r = o.Registros->at(i);
        const bool mesmo = inteira ? r.Campo.compare(entrada, Qt::CaseInsensitive) == 0
                                   : r.Tabela.compare(tabela, Qt::CaseInsensitive) == 0 &&
                                         r.Campo.compare(campo, Qt::CaseInsensitive) == 0;
        if (mesmo) {
            o.Registros->removeAt(i);
            // Only the first matching record is removed.
            break;
        }
    }
    {
        // Quiet while the entry is taken out, so the selection change does not trigger the list's
        // click handler.
        LoadingScope carga(*this);
        delete o.Entradas->takeItem(linha);
        SelecionaLinha(o.Entradas, -1);
    }
    // Removing the date group allows a new one to be added.
    if (lista == Tot && ehGrupoData(entrada))
        agrupadoData_ = false;
    // The refill offers the removed column again among the available ones.
    MostraCampos(lista);
    AtualizaBotoes();
}

void TfoRel::ExcluiTodosOrdenados(Lista lista, const QString& TituloConfirma) {
    // Nothing is removed unless the user answers Yes.
    if (Confirma(objectName(), TituloConfirma,
                 QStringLiteral("Deseja realmente excluir todos os campos listados?"),
                 41) != kovrel::ui::mrYes)
        return;
    const Ordenados o = ordenados(*ui_, lista == Classif);
    o.Registros->clear();
    DefineItens(o.Entradas, {});
    if (lista == Tot)
        agrupadoData_ = false;
    // The columns are offered again.
    MostraCampos(lista);
    AtualizaBotoes();
}

// ---- "Classificado por" ----

void TfoRel::cbTabelaClassifClick() {
    TabelaEscolhida(Classif);
}

void TfoRel::lbCamposClassifClick() {
    CampoEscolhido(Classif);
}

void TfoRel::btClassIncluirClick() {
    IncluiOrdenados(Classif, false);
}

void TfoRel::btClassIncluirTodosClick() {
    IncluiOrdenados(Classif, true);
}

void TfoRel::lbClassificadosClick() {
    AtualizaBotoes();
}

void TfoRel::btClassSetaCimaClick() {
    QListWidget* l = ui_->lbClassificados;
    const int linha = LinhaSelecionada(l);
    // Nothing happens on the first row or when no row is selected. Row 2 moves to row 1 and stays
    // selected there.
    if (linha <= 0)
        return;
    LoadingScope carga(*this);
    l->insertItem(linha - 1, l->takeItem(linha));
    SelecionaLinha(l, linha - 1);
}

void TfoRel::btClassSetaBaixoClick() {
    QListWidget* l = ui_->lbClassificados;
    const int linha = LinhaSelecionada(l);
    // Nothing happens on the last row or when no row is selected.
    if (linha < 0 || linha + 1 >= l->count())
        return;
    LoadingScope carga(*this);
    l->insertItem(linha + 1, l->takeItem(linha));
    SelecionaLinha(l, linha + 1);
}

void TfoRel::btClassExcluirClick() {
    ExcluiOrdenado(Classif);
}

void TfoRel::btClassExcluirTodosClick() {
    ExcluiTodosOrdenados(Classif, kTitulo);
}

void TfoRel::miInseriremClassificadoPorClick() {
    // The three message numbers cover, in order: no used columns, no column selected, and already
    // inserted.
    InsereDoUtilizado(Classif, {32, 33, 34});
}

// ---- "Totalizado por" ----

void TfoRel::cbTabelaTotChange() {
    TabelaEscolhida(Tot);
}

void TfoRel::lbCamposTotClick() {
    CampoEscolhido(Tot);
    const QString campo = CampoDe(Tot);
    // The date-group button is enabled only for a date column, and only while no date group exists
    // yet.
    ui_->btAgrupado->setEnabled(!campo.isEmpty() && !agrupadoData_ &&
                                TipoDoCampo(TabelaDe(Tot), campo) == u"data");
}

void TfoRel::btTotIncluirClick() {
    IncluiOrdenados(Tot, false);
}

void TfoRel::btTotIncluirTodosClick() {
    IncluiOrdenados(Tot, true);
}

void TfoRel::lbTotalizadosClick() {
    AtualizaBotoes();
}

void TfoRel::btTotExcluirClick() {
    ExcluiOrdenado(Tot);
}

void TfoRel::btTotExcluirTodosClick() {
    ExcluiTodosOrdenados(Tot, QStringLiteral("Confirmação"));
}

void TfoRel::miInseriremTotalizarPorClick() {
    InsereDoUtilizado(Tot, {35, 36, 37});
}

void TfoRel::btAgrupadoClick() {
    struct Unidade {
        const char* unidade;
        const char* titulo;
    };
    static const Unidade unidades[] = {{"day", "Semana"}, {"month", "Mês"}, {"year", "Ano"}};
    Ui::TfoRel& u = *ui_;
    const int item = u.rgAgrupar->itemIndex();
    const QString tabela = TabelaDe(Tot);
    // Indices 0 to 2 of rgAgrupar select an entry of unidades. Anything else, or no table, does
    // nothing.
    if (item < 0 || item > 2 || tabela.isEmpty())
        return;
    const QString titulo = QString::fromUtf8(unidades[item].titulo);
    for (const QString& campo : Selecionados(u.lbCamposTot)) {
        // Each selected column that is not a date gets its own message 31 and is skipped.
        if (TipoDoCampo(tabela, campo) != u"data") {
            Mensagem(objectName(), QStringLiteral("A coluna selecionada deve ser uma data!"),
                     MsgDlgType::Information, kTitulo, 31);
            continue;
        }
        // After the first group is added, the rest of the selected date columns are skipped
        // without a message.
        if (agrupadoData_)
            continue; // one date group at a time
        // For table T, column C and index 1 this gives "trunc(T.C,'month')", titled "Mês".
        const QString texto = QStringLiteral("trunc(") + tabela + u'.' + campo +
                              QStringLiteral(",'") + QLatin1String(unidades[item].unidade) +
                              QStringLiteral("')");
        u.lbTotalizados->addItem(texto);
        // The record stores the whole trunc text as its column, which ExcluiOrdenado matches by
        // that text.
        ListaAgrupado << TReg{tabela, texto, 0, {}};
        // Adding the text to the used columns, the titles and ListaCampoAvancado together keeps
        // the parallel lists aligned. It also makes ehAvancado recognise the expression.
        u.lbUtilizadosCampos->addItem(texto);
        u.lbTituloCampo->addItem(titulo);
        ListaCampoAvancado << TRegistroAvancado{texto, 0, titulo};
        agrupadoData_ = true;
    }
    // Disabled after the click whatever was added. lbCamposTotClick enables it again only while no
    // date group exists.
    u.btAgrupado->setEnabled(false);
    AtualizaBotoes();
}

void TfoRel::btTotAvancadoClick() {
    const QString texto = ConstroiExpressao(TConstrutorAvancado::Totalizado, GradeConsulta);
    // Unlike the filter page, text that is only whitespace is ignored too.
    if (!texto.trimmed().isEmpty())
        InsereNoMemo(ui_->mmTotAvancado, texto);
}

void TfoRel::btTotLimparClick() {
    // Clearing fires textChanged, which disables the clear button again.
    ui_->mmTotAvancado->clear();
}
