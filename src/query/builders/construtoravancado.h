#pragma once

#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/form.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class QPlainTextEdit;

namespace kovrel::ui {
class TDBGrid3D;
}

// What the three expression builders share: an expression memo into which
// buttons insert pieces at the caret, table and column combos from the
// data dictionary with their descriptions, the value and function buttons,
// and "OK" / "Cancelar" / "Limpar" writing the unit's result text.
class TFoAvancado : public kovrel::ui::Form {
    Q_OBJECT
public:
    // The caller's grid; its dataset's name is the table selected first.
    void DefineChamador(kovrel::ui::TDBGrid3D* Grade);

    void btOkClick();
    void btCancelarClick();
    void btLimparClick();
    void btParEsqClick();
    void btParDirClick();

protected:
    // Resultado is the unit's result text: it outlives the dialog.
    TFoAvancado(const QString& Nome, QString& Resultado, QWidget* parent);

    // Call once the controls exist: the expression and description memos,
    // translation and the error handler.
    void FormCreate(QPlainTextEdit* Expressao, QPlainTextEdit* DescTabela,
                    QPlainTextEdit* DescCampo);

    // Wires the commands every builder has: the parentheses, "OK",
    // "Cancelar" (also the Esc button), "Limpar", and the table and column
    // combos; MostraCamposTabela fills the columns when the table changes.
    void LigaComandosComuns(QPushButton* ParEsq, QPushButton* ParDir, QPushButton* Ok,
                            QPushButton* Cancelar, QPushButton* Limpar, QComboBox* Tabela,
                            QComboBox* Campo, std::function<void()> MostraCamposTabela);

    // Inserts at the memo's caret, replacing its selection.
    void Insere(const QString& Texto);

    // The views the user may see (the wizard's open table query); every
    // view of the assistant (the data module's components tagged 1).
    QStringList TabelasDoUsuario() const;
    static QStringList TabelasDoAssistente();
    // Fills the combo (nothing selected); selects the caller's table
    // (ignoring case).
    void MostraTabelas(QComboBox* Tabelas, const QStringList& Nomes);
    void SelecionaTabela(QComboBox* Tabelas);
    // The columns of the combo's table that the user may see, by name.
    void MostraCampos(QComboBox* Tabela, QComboBox* Campos);
    QStringList BuscaListaCampos(const QString& Tabela);
    QString DescricaoTabela(const QString& Tabela) const;
    // The caller grid's title of the column (when the table is the grid's
    // dataset), a line break, and the dictionary's description.
    QString DescricaoCampo(const QString& Tabela, const QString& Campo) const;
    void MostraDescricoes(QComboBox* Tabela, QComboBox* Campo);

    QString TipoCampo(const QString& Tabela, const QString& Campo) const;

    // A message of this dialog (key: its name, caption "FenkWin").
    void Aviso(int Numero, const QString& Texto, kovrel::ui::MsgDlgType Tipo) const;

    // The buttons that the dialogs share. Each returns false when it
    // refused (its message shown).
    bool InsereCampo(QComboBox* Tabela, QComboBox* Campo, int MsgSemCampo);
    bool InsereValor(const QString& Valor, bool Numero, int MsgVazio);
    struct MensagensFuncao {
        int SemCampo;
        int Tipo;
        int Agrupamento;
        QString TextoAgrupamento;
    };
    bool InsereFuncao(QComboBox* Funcao, QComboBox* Tabela, QComboBox* Campo,
                      const MensagensFuncao& Mensagens);
    // The type rule when the column or the function changes: message
    // MsgTipo ("... outra função!" after a column, "... outro campo!"
    // after a function).
    void CampoFuncaoEscolhido(QComboBox* Funcao, QComboBox* Tabela, QComboBox* Campo, int MsgTipo);
    void FuncaoEscolhida(QComboBox* Funcao, QComboBox* Tabela, QComboBox* Campo, int MsgTipo);

    QPointer<kovrel::ui::TDBGrid3D> grade_;
    QString nomeTabela_; // the grid's dataset's name

private:
    QString& resultado_;
    QPlainTextEdit* expressao_ = nullptr;
    QPlainTextEdit* descTabela_ = nullptr;
    QPlainTextEdit* descCampo_ = nullptr;
};

// FuncaoAvancada of each builder: keeps the grid, creates the dialog
// unless a form of its name is registered, shows it modally and frees it
// (also when an exception passes). The modal result.
template <class T> int MostraConstrutorAvancado(const QString& Nome, kovrel::ui::TDBGrid3D* Grade) {
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    T* form = qobject_cast<T*>(aplicacao.forms().find(Nome));
    if (!form && !aplicacao.forms().find(Nome))
        form = aplicacao.createForm<T>();
    if (!form)
        return kovrel::ui::mrCancel;
    std::unique_ptr<T> libera(form);
    form->DefineChamador(Grade);
    return form->showModal();
}

// The message texts of the family.
extern const QString kAvisoSemCampo;    // "É necessário selecionar um campo!!"
extern const QString kAvisoSemValor;    // "É necessário digitar algum valor!!"
extern const QString kAvisoOutraFuncao; // "... Selecione outra função!"
extern const QString kAvisoOutroCampo;  // "... Selecione outro campo!"
