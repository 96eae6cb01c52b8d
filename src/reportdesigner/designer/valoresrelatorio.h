#pragma once

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;
namespace kovrel::ui {
class UpDownEdit;
}

// The report settings as lines of text, one value per line, as the
// definition file and the designer's in-memory copies keep them: flags
// "1"/"0", colours as signed decimal numbers, fonts as four lines (name,
// size, colour, style code), indexes with -1 for none.

// Appends values to a list of lines.
class EscritorRelatorio {
public:
    explicit EscritorRelatorio(QStringList& Linhas) : linhas_(Linhas) {}
    void Texto(const QString& Valor) { linhas_ << Valor; }
    void Flag(bool Ligado) { linhas_ << (Ligado ? QStringLiteral("1") : QStringLiteral("0")); }
    void Flag(const QCheckBox* Caixa);
    void Inteiro(int Valor) { linhas_ << QString::number(Valor); }
    void Bordas(const QCheckBox* Sup, const QCheckBox* Inf, const QCheckBox* Esq,
                const QCheckBox* Dir);
    void Largura(const kovrel::ui::UpDownEdit* Borda);
    void Cor(const QWidget* Controle);
    void Fonte(const QWidget* Controle);

private:
    QStringList& linhas_;
};

// Reads values back in order. Reading past the end raises the platform's
// list-index error; a number that is not one, its conversion error.
class LeitorRelatorio {
public:
    LeitorRelatorio(const QStringList& Linhas, int Inicio) : linhas_(Linhas), pos_(Inicio) {}
    int Posicao() const { return pos_; }
    void Pula(int Linhas = 1) { pos_ += Linhas; }
    QString Texto();
    bool Flag();
    void Flag(QCheckBox* Caixa);
    int Inteiro();
    void Bordas(QCheckBox* Sup, QCheckBox* Inf, QCheckBox* Esq, QCheckBox* Dir);
    void Largura(kovrel::ui::UpDownEdit* Borda);
    // The colour of every control given.
    void Cor(std::initializer_list<QWidget*> Controles);
    void Fonte(QWidget* Controle);

private:
    const QStringList& linhas_;
    int pos_;
};

// The 28 lines of one grouping level, shared by the level-1 section and
// the level-2 one: header text, combo index, "Parcial", start, count,
// header borders, width, font and background, "Usar subtotal", footer
// text, function index, footer borders, width, font and background.
struct ControlesGrupo {
    QLineEdit* TextoCab;
    QComboBox* Coluna;
    QCheckBox* Parcial;
    QLineEdit* Inicio;
    QLineEdit* Quantidade;
    QCheckBox* SupCab;
    QCheckBox* InfCab;
    QCheckBox* EsqCab;
    QCheckBox* DirCab;
    kovrel::ui::UpDownEdit* BordaCab;
    QWidget* FonteCab;
    QWidget* FundoCab;
    QCheckBox* UsarSubTotal;
    QLineEdit* TextoRoda;
    QListWidget* Funcao;
    QCheckBox* SupRoda;
    QCheckBox* InfRoda;
    QCheckBox* EsqRoda;
    QCheckBox* DirRoda;
    kovrel::ui::UpDownEdit* BordaRoda;
    QWidget* FonteRoda;
    QWidget* FundoRoda;
};

void EscreveGrupo(EscritorRelatorio& Escritor, const ControlesGrupo& Grupo);
// Applies the lines to the controls except the combo; returns the combo
// index read, for the caller to apply as its road requires.
int LeGrupo(LeitorRelatorio& Leitor, const ControlesGrupo& Grupo);
