#pragma once

#include "query/builders/construtoravancado.h"

class QLineEdit;

// What the filter and the group-condition builders share: the clause,
// operator and value commands beside the table and column combos, and
// their start (emptied, the assistant's views listed, the caller's table
// and its columns shown).
class TFoCondicaoAv : public TFoAvancado {
    Q_OBJECT
public:
    void FormActivate();
    void LimpaCampos();
    void MostraTabelas();
    void SelecionaTabela();

    void btInserirClausulaClick();
    void btInserirOperadorClick();
    void btInserirValorClick();

protected:
    struct Controles {
        QComboBox* Clausula;
        QComboBox* Operador;
        QLineEdit* Valor;
        QComboBox* Tabela;
        QComboBox* Campo;
        QPlainTextEdit* Expressao;
        QPlainTextEdit* DescTabela;
        QPlainTextEdit* DescCampo;
        QPushButton* InserirClausula;
        QPushButton* InserirOperador;
        QPushButton* InserirValor;
        QPushButton* ParEsq;
        QPushButton* ParDir;
        QPushButton* Ok;
        QPushButton* Cancelar;
        QPushButton* Limpar;
    };
    // MsgSemValor: the message of "Inserir Valor" with nothing typed.
    TFoCondicaoAv(const QString& Nome, QString& Resultado, int MsgSemValor, QWidget* parent);

    // Call once the controls exist: fills the clause and operator combos,
    // wires the shared commands and runs FormCreate. MostraCamposTabela
    // fills the columns when the table changes and when the dialog starts.
    void LigaCondicao(const Controles& Controles, std::function<void()> MostraCamposTabela);
    // Fills the columns of the chosen table, each name once.
    void MostraCamposCondicao();
    // What LimpaCampos empties besides the shared controls.
    virtual void LimpaProprios() {}

    void formShow() override;

private:
    Controles c_{};
    int msgSemValor_;
    std::function<void()> mostraCampos_;
};
