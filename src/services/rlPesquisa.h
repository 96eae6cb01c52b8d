#pragma once

#include "db/query.h"
#include "services/origempesquisa.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class TfrmPesquisa;

// The lookup edit: picks one record of a table by its key. The user types
// part of a description (or a number) and leaves the field, or presses
// "..." or the shortcut; the control searches, takes a single match at
// once or offers the matches in the popup TfrmPesquisa, then shows the
// record's display text while it keeps the key in rlValorChave.
//
// rlCampos: one line per column, "COLUNA|Título|+": the column (selected,
// searched, shown in the popup), the popup's column title, and "+" when
// the column belongs to the display text.
//
// The typed text never becomes SQL: the search condition refers to the
// parameters :xrlTextoPesquisa and :xrlNumeroPesquisa, whose values
// MontaFiltro keeps and MontaSQL binds.
class TrlPesquisa : public QWidget, public TOrigemPesquisa {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "rlPesquisa")
    Q_PROPERTY(QString rlCampoChave READ rlCampoChave WRITE setRlCampoChave)
    Q_PROPERTY(QStringList rlCampos READ rlCampos WRITE setRlCampos)
    Q_PROPERTY(QString rlCaption READ rlCaption WRITE setRlCaption)
    Q_PROPERTY(QString rlFormInclusao READ rlFormInclusao WRITE setRlFormInclusao)
    Q_PROPERTY(QColor rlFocusColor READ rlFocusColor WRITE setRlFocusColor)
    Q_PROPERTY(int rlShortCut READ rlShortCut WRITE setRlShortCut)
    Q_PROPERTY(QString rlTableName READ rlTableName WRITE setRlTableName)
    Q_PROPERTY(QString rlDatabaseName READ rlDatabaseName WRITE setRlDatabaseName)
    Q_PROPERTY(QString rlSQLFiltro READ rlSQLFiltro WRITE setRlSQLFiltro)
    Q_PROPERTY(int rlCount READ rlCount)
    Q_PROPERTY(QStringList rlCustomSQL READ rlCustomSQL WRITE setRlCustomSQL)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QChar PasswordChar READ PasswordChar WRITE setPasswordChar)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    explicit TrlPesquisa(QWidget* parent = nullptr);
    ~TrlPesquisa() override;

    // Published properties.
    const QString& rlCampoChave() const { return rlCampoChave_; }
    void setRlCampoChave(const QString& valor) { rlCampoChave_ = valor; }
    const QStringList& rlCampos() const { return rlCampos_; }
    // Enables "..." exactly when there is at least one line.
    void setRlCampos(const QStringList& linhas);
    const QString& rlCaption() const { return rlCaption_; }
    void setRlCaption(const QString& valor) { rlCaption_ = valor; }
    // Class name of the registration form "Novo..." opens; blank hides it.
    const QString& rlFormInclusao() const override { return rlFormInclusao_; }
    void setRlFormInclusao(const QString& valor) { rlFormInclusao_ = valor; }
    // Invalid until set: the edit then keeps its own colour when focused.
    QColor rlFocusColor() const { return rlFocusColor_; }
    void setRlFocusColor(const QColor& cor);
    // The original's 16-bit shortcut: key code + $2000 Shift, $4000 Ctrl,
    // $8000 Alt (F3 is 114).
    int rlShortCut() const { return rlShortCut_; }
    void setRlShortCut(int atalho) { rlShortCut_ = static_cast<quint16>(atalho); }
    const QString& rlTableName() const { return rlTableName_; }
    void setRlTableName(const QString& valor) { rlTableName_ = valor; }
    // The lookup query's own database name.
    QString rlDatabaseName() const { return consulta_.databaseName(); }
    void setRlDatabaseName(const QString& nome) { consulta_.setDatabaseName(nome); }
    // Condition without a leading AND, applied to every search.
    const QString& rlSQLFiltro() const { return rlSQLFiltro_; }
    void setRlSQLFiltro(const QString& valor) { rlSQLFiltro_ = valor; }
    int rlCount() const;
    // A complete statement used instead of the built one; a line
    // "/*FILTRO*/" marks where the search condition goes.
    const QStringList& rlCustomSQL() const { return rlCustomSQL_; }
    void setRlCustomSQL(const QStringList& linhas);
    // The lookup query's parameters. Setting copies the given values into
    // the query's parameters of the same names.
    kovrel::db::Params& rlParams() { return consulta_.params(); }
    void setRlParams(const kovrel::db::Params& parametros);

    // Forwarded to the inner edit.
    int MaxLength() const;
    void setMaxLength(int valor);
    QChar PasswordChar() const { return passwordChar_; }
    void setPasswordChar(QChar valor);
    bool ReadOnly() const;
    void setReadOnly(bool valor);
    QString Text() const;
    void setText(const QString& valor);

    // The selection: key as text (empty: none) and its display text.
    const QString& rlValorChave() const { return rlValorChave_; }
    const QString& TextoExibido() const { return TextoExibido_; }
    // Shows the record with that key (a form shows a stored key this way);
    // a key that no record under rlSQLFiltro has, or an empty one, clears.
    void SetrlValorChave(const QString& Valor) override;

    // Called once the form has set the properties: builds the statement.
    void Loaded();
    // Builds the lookup query's statement with the condition Filtro.
    void MontaSQL(const QString& Filtro);
    // The search condition for a typed text (empty for a blank text).
    QString MontaFiltro(const QString& Texto);
    // Builds and opens the query for a typed text; with no match, all
    // records under rlSQLFiltro.
    void ExecutaPesquisa(const QString& Texto);
    // One search: a single match is taken at once unless Forcar; else the
    // popup.
    void Pesquisar(bool Forcar);
    // The popup, filled, sized and placed, not shown.
    std::unique_ptr<TfrmPesquisa> MontaPopup();
    // Takes the query's current row as the selection.
    void SelecionaAtual();
    void Limpa();

    kovrel::db::Query& Consulta() override { return consulta_; }
    const kovrel::db::Query& Consulta() const { return consulta_; }
    QLineEdit* Edit() const { return edit_; }
    QPushButton* Botao() const { return botao_; }

    // In a layout: an edit's height (the button is as wide as that) and
    // the component's design width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Every change of the edit's text.
    void OnChange();
    // The key changed or was cleared (before the display text changes).
    void rlOnValorChaveChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Entra();
    void EditExit();
    void Sai();
    void EditKeyDown(int tecla, Qt::KeyboardModifiers modificadores);
    void pintaEdit(const QColor& cor);

    QLineEdit* edit_;
    QPushButton* botao_;
    kovrel::db::Query consulta_;
    QString TextoExibido_;
    QString rlCaption_;
    QStringList rlCampos_;
    QString curinga_ = QStringLiteral("%");
    QString rlValorChave_;
    quint16 rlShortCut_ = 0;
    QString rlFormInclusao_;
    QString rlTableName_;
    QString rlCampoChave_;
    QString rlSQLFiltro_;
    QColor rlFocusColor_;
    QStringList rlCustomSQL_;
    QChar passwordChar_;
    std::optional<QColor> corSalva_;         // set while the control has the focus
    QHash<QString, QVariant> valoresFiltro_; // parameters of the last MontaFiltro
};

// The original's shortcut code of a key with its modifiers (key code +
// $2000 Shift, $4000 Ctrl, $8000 Alt); 0 for a key that has no code.
quint16 CodigoAtalho(int teclaQt, Qt::KeyboardModifiers modificadores);
