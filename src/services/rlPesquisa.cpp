/*
 * Implements the lookup edit: a line edit plus a square "..." button that builds a SELECT over
 * rlTableName (or uses rlCustomSQL), narrows it with a condition made from the typed text, and
 * either takes a single match or lets the user pick one in the TfrmPesquisa popup. Control comes
 * from the edit's focus and key events (eventFilter) or the button, goes into Pesquisar, then
 * ExecutaPesquisa (MontaFiltro, then MontaSQL, then open), and ends in SelecionaAtual. The
 * selection is kept in rlValorChave_ and TextoExibido_. valoresFiltro_ carries the search values
 * from MontaFiltro to the MontaSQL that binds them, so MontaFiltro has to run first. corSalva_
 * holds the focus state between entering and leaving.
 */
#include "services/rlPesquisa.h"

#include "services/FormPesquisa.h"
#include "services/rlCompUtils.h"
#include "services/texttrim.h"
#include "text/format.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/slotguard.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// Every LIKE column shares the first name and every numeric column the second, so one value of
// each is bound whatever the number of columns.
const QString parametroTexto = QStringLiteral("xrlTextoPesquisa");
const QString parametroNumero = QStringLiteral("xrlNumeroPesquisa");
// A line of a custom statement that holds only this text, once trimmed, is where MontaSQL puts the
// search condition.
const QString marcaFiltro = QStringLiteral("/*FILTRO*/");

// Takes the first "|"-separated piece of an rlCampos line, e.g. "NOME" from "NOME|Nome|+".
QString coluna(const QString& linha) {
    return ParteTexto(linha, 1, u'|');
}

// These types are matched with UPPER(...) LIKE; dates and times take that text form too.
bool pesquisaComLike(kovrel::db::FieldType tipo) {
    using kovrel::db::FieldType;
    return tipo == FieldType::String || tipo == FieldType::Date || tipo == FieldType::Time ||
           tipo == FieldType::DateTime;
}

// These types are compared with = against a bound number, and only when the typed text is a
// number.
bool pesquisaNumerica(kovrel::db::FieldType tipo) {
    using kovrel::db::FieldType;
    return tipo == FieldType::Smallint || tipo == FieldType::Integer || tipo == FieldType::Word ||
           tipo == FieldType::Float || tipo == FieldType::Currency;
}

// Key codes of the original's platform for the keys a shortcut may use.
int codigoTecla(int tecla) {
    // Qt gives letters and digits their upper-case ASCII values, e.g. Key_A is 0x41, so they pass
    // through as they are.
    if ((tecla >= Qt::Key_A && tecla <= Qt::Key_Z) || (tecla >= Qt::Key_0 && tecla <= Qt::Key_9))
        return tecla; // the same codes
    // Function keys count up from 0x70: F3 gives 0x70 + 2 = 0x72, which is 114.
    if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F24)
        return 0x70 + (tecla - Qt::Key_F1);
    switch (tecla) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    // Any other key, a modifier pressed alone included, has no code and can never match a
    // shortcut.
    default:
        return 0;
    }
}

} // namespace

// Worked: Ctrl+F3 gives 0x72 + 0x4000 = 0x4072, and Ctrl+Shift+A gives 0x41 + 0x2000 + 0x4000 =
// 0x6041; every key code is below 0x2000, so the additions never carry into the flag bits.
quint16 CodigoAtalho(int teclaQt, Qt::KeyboardModifiers modificadores) {
    const int codigo = codigoTecla(teclaQt);
    // A key without a code gives 0 whatever the modifiers, so Ctrl alone never becomes 0x4000.
    if (codigo == 0)
        return 0;
    int atalho = codigo;
    if (modificadores & Qt::ShiftModifier)
        atalho += 0x2000;
    if (modificadores & Qt::ControlModifier)
        atalho += 0x4000;
    if (modificadores & Qt::AltModifier)
        atalho += 0x8000;
    return static_cast<quint16>(atalho);
}

// The edit fills the left part and the button takes a square as wide as the control is tall. The
// event filter sends the edit's focus and key events through eventFilter, and focus given to the
// control goes on to the edit.
TrlPesquisa::TrlPesquisa(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    resize(width(), 21);
    edit_->setGeometry(0, 0, width() - height(), height());
    edit_->installEventFilter(this);
    // Also fires for text set by code, such as setText, Limpa or SelecionaAtual.
    connect(edit_, &QLineEdit::textChanged, this, [this] { emit OnChange(); });
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);

    // Not a tab stop, and clicking it leaves the focus in the edit, so the
    // edit's exit search does not run before the button's own.
    botao_ = new QPushButton(QStringLiteral("..."), this);
    botao_->setFocusPolicy(Qt::NoFocus);
    QFont negrito = botao_->font();
    negrito.setBold(true);
    botao_->setFont(negrito);
    // Stays disabled until setRlCampos receives a line, since a search needs columns.
    botao_->setEnabled(false);
    // Forcar is true here, so the popup opens even for a single match.
    kovrel::ui::connectGuarded(botao_, &QPushButton::clicked, this, [this] { Pesquisar(true); });

    resize(121, 21);
}

QSize TrlPesquisa::sizeHint() const {
    return {121, edit_->sizeHint().height()};
}

QSize TrlPesquisa::minimumSizeHint() const {
    const int altura = edit_->sizeHint().height();
    return {edit_->minimumSizeHint().width() + altura, altura};
}

TrlPesquisa::~TrlPesquisa() {
    // The edit is a child and is deleted later by the QWidget destructor; removing the filter
    // first keeps its last events from reaching eventFilter on a partly destroyed object.
    edit_->removeEventFilter(this);
}

void TrlPesquisa::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The button's side equals the height: at 121x21 the edit is 100 wide and the button sits at
    // x=100, 21 by 21.
    edit_->setGeometry(0, 0, width() - height(), height());
    botao_->setGeometry(width() - height(), 0, height(), height());
}

void TrlPesquisa::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A disabled control hides its button instead of greying it.
    if (event->type() == QEvent::EnabledChange)
        botao_->setVisible(isEnabled());
}

void TrlPesquisa::setRlCampos(const QStringList& linhas) {
    rlCampos_ = linhas;
    botao_->setEnabled(!rlCampos_.isEmpty());
}

void TrlPesquisa::setRlFocusColor(const QColor& cor) {
    rlFocusColor_ = cor;
    // corSalva_ is set while the control has focus, so a focused control shows the new colour at
    // once; otherwise Entra applies it on the next entry.
    if (corSalva_ || edit_->hasFocus() || hasFocus())
        pintaEdit(cor);
}

int TrlPesquisa::rlCount() const {
    return consulta_.active() ? consulta_.recordCount() : 0;
}

void TrlPesquisa::setRlCustomSQL(const QStringList& linhas) {
    rlCustomSQL_ = linhas;
    consulta_.setSql(linhas.join(u'\n'));
}

void TrlPesquisa::setRlParams(const kovrel::db::Params& parametros) {
    for (int i = 0; i < parametros.count(); ++i) {
        // Names the query lacks are skipped; only the values are taken over.
        if (kovrel::db::Param* p = consulta_.params().findParam(parametros[i].name()))
            p->setValue(parametros[i].value());
    }
}

// 0 is "no limit": QLineEdit's default length.
constexpr int semLimite = 32767;

int TrlPesquisa::MaxLength() const {
    return edit_->maxLength() == semLimite ? 0 : edit_->maxLength();
}

void TrlPesquisa::setMaxLength(int valor) {
    // Zero or a negative value restores QLineEdit's default length, which MaxLength reads back as
    // 0.
    edit_->setMaxLength(valor > 0 ? valor : semLimite);
}

void TrlPesquisa::setPasswordChar(QChar valor) {
    passwordChar_ = valor;
    edit_->setEchoMode(valor.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

bool TrlPesquisa::ReadOnly() const {
    return edit_->isReadOnly();
}

void TrlPesquisa::setReadOnly(bool valor) {
    edit_->setReadOnly(valor);
}

QString TrlPesquisa::Text() const {
    return edit_->text();
}

void TrlPesquisa::setText(const QString& valor) {
    edit_->setText(valor);
}

void TrlPesquisa::Loaded() {
    MontaSQL(QString());
}

// Builds the statement lines, sets them, and binds each value in valoresFiltro_ to the parameter
// of the same name. Worked: key "ID", rlCampos {"NOME|Nome|+", "CIDADE|Cidade"}, table "CLIENTES"
// and filter "ATIVO=1" give SELECT / ID, / NOME, / CIDADE / FROM / CLIENTES / WHERE 1=1 / AND
// ATIVO=1 / ORDER BY / NOME.
void TrlPesquisa::MontaSQL(const QString& Filtro) {
    QStringList linhas;
    try {
        // A custom statement counts only when it holds some non-blank text.
        if (!delphiTrim(rlCustomSQL_.join(u'\n')).isEmpty()) {
            linhas = rlCustomSQL_;
            // Only the first marker line is replaced. With no marker the condition is left out,
            // and with a blank condition the marker stays in the statement as an SQL comment.
            if (!delphiTrim(Filtro).isEmpty()) {
                for (QString& linha : linhas) {
                    if (delphiTrim(linha) == marcaFiltro) {
                        linha = QStringLiteral("AND ") + Filtro;
                        break;
                    }
                }
            }
        } else {
            // The key column comes first, then each rlCampos column; only the last column has no
            // trailing comma.
            linhas << QStringLiteral("SELECT") << QStringLiteral("  ") + rlCampoChave_ + u',';
            // Without columns the statement stays unfinished.
            if (!rlCampos_.isEmpty()) {
                for (qsizetype i = 0; i + 1 < rlCampos_.size(); ++i)
                    linhas << QStringLiteral("  ") + coluna(rlCampos_[i]) + u',';
                // WHERE 1=1 lets the optional condition always begin with AND.
                linhas << QStringLiteral("  ") + coluna(rlCampos_.last()) << QStringLiteral("FROM")
                       << QStringLiteral("  ") + rlTableName_ << QStringLiteral("WHERE 1=1");
                if (!delphiTrim(Filtro).isEmpty())
                    linhas << QStringLiteral("  AND ") + Filtro;
                linhas << QStringLiteral("ORDER BY")
                       << QStringLiteral("  ") + coluna(rlCampos_.first());
            }
        }
    } catch (...) {
        // The statement stays as far as it got.
    }
    // Values whose names the statement lacks are skipped, e.g. the search values when the
    // condition is only rlSQLFiltro.
    try {
        consulta_.setSql(linhas.join(u'\n'));
        for (auto it = valoresFiltro_.cbegin(); it != valoresFiltro_.cend(); ++it) {
            if (kovrel::db::Param* p = consulta_.params().findParam(it.key()))
                p->setValue(it.value());
        }
    } catch (...) {
    }
}

// Opens the bare statement only to learn each column's type. Then it makes one condition per
// searchable column, joins them with OR and keeps the values to bind. Worked: for text "ab", with
// NOME a string and ID an integer, the result is "(UPPER(NOME) LIKE :xrlTextoPesquisa)" with
// "%AB%" kept; text "12" also adds "ID = :xrlNumeroPesquisa" with 12. An rlSQLFiltro of "ATIVO=1"
// makes it "ATIVO=1 AND (...)".
QString TrlPesquisa::MontaFiltro(const QString& Texto) {
    // Cleared first, so a blank text leaves no earlier value to be bound.
    valoresFiltro_.clear();
    // A blank text gives an empty condition, without rlSQLFiltro.
    if (delphiTrim(Texto).isEmpty())
        return {};
    MontaSQL(QString());
    consulta_.open();

    QStringList condicoes;
    for (const QString& linha : rlCampos_) {
        const QString nome = coluna(linha);
        // The type is read from the opened bare statement, so each rlCampos column is looked up
        // there.
        const kovrel::db::FieldType tipo = consulta_.fieldByName(nome)->dataType();
        if (pesquisaComLike(tipo)) {
            condicoes << QStringLiteral("UPPER(%1) LIKE :%2").arg(nome, parametroTexto);
            // Every LIKE column gets the same value, so a repeated insert under the one name keeps
            // it; the match is "contains", on upper-cased text.
            valoresFiltro_.insert(parametroTexto, curinga_ + Texto.toUpper() + curinga_);
        } else if (pesquisaNumerica(tipo) && EhNumero(Texto)) {
            // A number compares as a number (Oracle converts UPPER's text
            // back to one); it is bound, so "1,5" is 1.5 and never SQL.
            condicoes << QStringLiteral("%1 = :%2").arg(nome, parametroNumero);
            valoresFiltro_.insert(parametroNumero, kovrel::text::strToFloat(Texto));
        }
    }
    // Parenthesised, so the ORs never escape the statement's own conditions.
    const QString grupo =
        condicoes.isEmpty() ? QString() : u'(' + condicoes.join(QStringLiteral(" OR ")) + u')';
    if (delphiTrim(rlSQLFiltro_).isEmpty())
        return grupo;
    // A text that no column can search, such as letters with only numeric columns, still gives
    // rlSQLFiltro.
    return grupo.isEmpty() ? rlSQLFiltro_ : rlSQLFiltro_ + QStringLiteral(" AND ") + grupo;
}

// If the edit still shows the current selection, the search uses only rlSQLFiltro, so the popup
// lists every choice; changed text is searched for.
void TrlPesquisa::ExecutaPesquisa(const QString& Texto) {
    if (edit_->text() != TextoExibido_) {
        // A blanked edit searches everything the fixed filter allows, never
        // more.
        const QString filtro = MontaFiltro(Texto);
        MontaSQL(filtro.isEmpty() ? rlSQLFiltro_ : filtro);
    } else
        MontaSQL(rlSQLFiltro_);
    consulta_.open();
    // With no match it falls back to every record under rlSQLFiltro, so the popup is empty only if
    // nothing passes that filter.
    if (consulta_.isEmpty()) {
        MontaSQL(rlSQLFiltro_);
        consulta_.open();
    }
    // The popup opens on the current selection.
    if (!consulta_.isEmpty() && edit_->text() == TextoExibido_)
        consulta_.locate(rlCampoChave_, rlValorChave_);
}

// With Forcar false (the exit search) a single match is taken without the popup; with Forcar true
// (the button or the shortcut) the popup always opens. The popup is destroyed when this method
// returns, after SelecionaAtual has read the row chosen in its grid.
void TrlPesquisa::Pesquisar(bool Forcar) {
    ExecutaPesquisa(edit_->text());
    if (!Forcar && consulta_.recordCount() == 1) {
        SelecionaAtual();
        return;
    }
    std::unique_ptr<TfrmPesquisa> popup = MontaPopup();
    // Only OK takes the row; cancelling leaves the selection and the typed text as they are.
    if (popup->showModal() == kovrel::ui::mrOk)
        SelecionaAtual();
}

// Worked size: three columns 100 wide and 5 records give 50 + 300 + 12 = 362 by 5 * 21 + 80 = 185,
// before the form's constraints apply.
std::unique_ptr<TfrmPesquisa> TrlPesquisa::MontaPopup() {
    auto popup = std::make_unique<TfrmPesquisa>(this);
    popup->setWindowTitle(rlCaption_);
    if (delphiTrim(rlFormInclusao_).isEmpty())
        popup->SemInclusao();
    popup->Pesquisa = this;
    kovrel::ui::TDBGrid3D* grade = popup->grdPesquisa;
    grade->setDataset(&consulta_);

    int largura = 50;
    for (const QString& linha : rlCampos_) {
        kovrel::ui::GridColumn c(coluna(linha), ParteTexto(linha, 2, u'|'));
        // A column the query lacks keeps the width GridColumn starts with.
        if (const kovrel::db::Field* campo = consulta_.findField(c.fieldName)) {
            c.width = grade->defaultColumnWidth(*campo, c.title);
            c.autoWidth = false; // the popup is sized to these widths
        }
        grade->addColumn(c);
        largura += c.width;
    }
    popup->resize(largura + 12, consulta_.recordCount() * 21 + 80); // bounded by the constraints
    popup->AjustaControles();

    const int larguraCliente = grade->width() - 2 * grade->frameWidth();
    // If the columns do not fill the grid's inner width, the last one grows by the gap plus 38,
    // e.g. 350 against 400 adds 88.
    if (largura < larguraCliente && grade->columnCount() > 0) {
        const int ultima = grade->columnCount() - 1;
        kovrel::ui::GridColumn c = grade->column(ultima);
        c.width += larguraCliente - largura + 38;
        grade->setColumn(ultima, c);
    }

    // Below the control, by the form's position and the control's place
    // in its own parent; above it, or flush right, at the screen's edges.
    QWidget* form = FormularioDoControle(this);
    if (!form) // a control outside any form: its window stands in
        form = window();
    // A framed form adds offsets of 26 down and 4 right.
    const int borda = form->windowFlags().testFlag(Qt::FramelessWindowHint) ? 0 : 1;
    // Worked: form at y=500, control at y=40 and 21 high, framed, gives 587; a 300-high popup on a
    // 768-high screen would end at 887, so it moves up to 500 + 40 + 26 - 300 = 266.
    int topo = form->y() + y() + height() + 26 * borda;
    int esquerda = form->x() + x() + 4 * borda;
    const QSize tela = QGuiApplication::primaryScreen()->geometry().size();
    if (topo + popup->height() > tela.height())
        topo = form->y() + y() + 26 * borda - popup->height();
    // Moved left just far enough to end at the screen's right edge.
    if (esquerda + popup->width() > tela.width())
        esquerda = tela.width() - popup->width();
    popup->move(esquerda, topo);
    return popup;
}

// Only a new key rebuilds the display text and emits the signal. The edit is reset to the display
// text even when the key is the same, which undoes typed text. Worked: "+" columns NOME "Ana" and
// CIDADE "Rio" give "Ana - Rio".
void TrlPesquisa::SelecionaAtual() {
    const QString chave = consulta_.fieldByName(rlCampoChave_)->asString();
    if (chave != rlValorChave_) {
        rlValorChave_ = chave;
        emit rlOnValorChaveChange();
        QStringList partes;
        for (const QString& linha : rlCampos_) {
            // Only a third piece that is exactly "+" counts; other columns are searched and listed
            // but left out of the edit's text.
            if (ParteTexto(linha, 3, u'|') == u"+")
                partes << consulta_.fieldByName(coluna(linha))->asString();
        }
        TextoExibido_ = partes.join(QStringLiteral(" - "));
    }
    edit_->setText(TextoExibido_);
}

void TrlPesquisa::SetrlValorChave(const QString& Valor) {
    if (Valor.isEmpty()) {
        Limpa();
        return;
    }
    // The fixed filter, not the last typed search, decides which keys exist.
    MontaSQL(rlSQLFiltro_);
    consulta_.open();
    // locate makes the found record the current row, and SelecionaAtual reads it from there.
    if (consulta_.locate(rlCampoChave_, Valor))
        SelecionaAtual();
    else
        Limpa();
}

void TrlPesquisa::Limpa() {
    rlValorChave_.clear();
    TextoExibido_.clear();
    edit_->clear();
    // Emits even when nothing was selected before.
    emit rlOnValorChaveChange();
}

// Only the edit's events are handled here, and returning false lets each one go on to the edit.
bool TrlPesquisa::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != edit_)
        return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        // If corSalva_ is still set, focus is coming back after a window or popup took it; saving
        // again would store the focus colour as the edit's own.
        if (!corSalva_)
            Entra();
        break;
    case QEvent::FocusOut: {
        // A window that opens or a context menu is no leaving.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (corSalva_ && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            // The exit search runs before Sai, so the text Sai restores is already the new
            // selection's.
            kovrel::ui::guard(this, [this] { EditExit(); });
            Sai();
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        kovrel::ui::guard(this, [&] { EditKeyDown(tecla->key(), tecla->modifiers()); });
        break; // the key goes on to the edit
    }
    default:
        break;
    }
    return false;
}

void TrlPesquisa::Entra() {
    // Sai restores this colour; having it set also marks the control as entered.
    corSalva_ = edit_->palette().color(QPalette::Base);
    if (rlFocusColor_.isValid())
        pintaEdit(rlFocusColor_);
}

void TrlPesquisa::EditExit() {
    // If the trimmed text equals the display text, nothing was typed and no search runs.
    const QString texto = delphiTrim(edit_->text());
    if (texto.isEmpty())
        Limpa();
    else if (texto != TextoExibido_)
        Pesquisar(false);
}

void TrlPesquisa::Sai() {
    // Typed text that led to no new selection gives way to the kept one.
    if (!rlValorChave_.isEmpty())
        edit_->setText(TextoExibido_);
    // The colour saved on entry comes back, then it is forgotten so the next FocusIn saves again.
    if (corSalva_)
        pintaEdit(*corSalva_);
    corSalva_.reset();
}

void TrlPesquisa::EditKeyDown(int tecla, Qt::KeyboardModifiers modificadores) {
    // A shortcut with no key part, such as the default 0, is off.
    if ((rlShortCut_ & 0xFF) != 0 && CodigoAtalho(tecla, modificadores) == rlShortCut_)
        Pesquisar(true);
}

void TrlPesquisa::pintaEdit(const QColor& cor) {
    // An invalid colour, such as an unset rlFocusColor, leaves the palette alone.
    if (!cor.isValid())
        return;
    QPalette paleta = edit_->palette();
    paleta.setColor(QPalette::Base, cor);
    edit_->setPalette(paleta);
}
