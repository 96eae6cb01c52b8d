#pragma once

#include <QStringList>

class QCheckBox;
class TArquivoConsulta;
class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;
namespace kovrel::ui {
class CheckListBox;
class UpDownEdit;
} // namespace kovrel::ui

// The report settings as lines of text, one value per line, as the
// definition file and the designer's in-memory copies keep them: flags
// "1"/"0", colours as signed decimal numbers, fonts as four lines (name,
// size, colour, style code), indexes with -1 for none.

// The tags of the report half's sections, in file order.
inline const QString kTagCabecalho = QStringLiteral("<CABECALHORELATORIO>");
inline const QString kTagListaDados = QStringLiteral("<LISTADADOS>");
inline const QString kTagDados = QStringLiteral("<DADOSRELATORIO>");
inline const QString kTagRodape = QStringLiteral("<RODAPERELATORIO>");
inline const QString kTagAgrupamento = QStringLiteral("<AGRUPAMENTORELATORIO>");
inline const QString kTagListaAgrupados = QStringLiteral("<LISTADADOSAGRUPADOS>");
inline const QString kTagAvancado = QStringLiteral("<AGRUPAMENTOAVANCADORELATORIO>");
inline const QString kTagListaAvancado = QStringLiteral("<LISTADADOSAGRUPADOSAVANCADO>");
inline const QString kTagPagina = QStringLiteral("<PAGINARELATORIO>");
inline const QString kTagListaSumario = QStringLiteral("<LISTADADOSSUMARIO>");
inline const QString kTagResto = QStringLiteral("<RESTO>");
inline const QString kTagConfigNum = QStringLiteral("<CONFIGCAMPOSNUMERICOS>");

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
    // A margin is text: the line read into the edit while the edit still
    // shows what reading it showed, else the edit's text as typed (the
    // mask's blanks left out).
    void Margem(const QLineEdit* Edit);
    void Fonte(const QWidget* Controle);
    // Name and flag pairs from two parallel lists, or from a check list's
    // items and check marks.
    void Pares(const QStringList& Campos, const QStringList& Marcas);
    void Pares(const kovrel::ui::CheckListBox* Lista);

private:
    QStringList& linhas_;
};

// Reads values back in order, from an in-memory copy or from a definition
// file at its reading position. Reading past the end of a copy raises the
// platform's list-index error; past the end of a file every line is empty.
// A number that is not one raises its conversion error.
class LeitorRelatorio {
public:
    LeitorRelatorio(const QStringList& Linhas, int Inicio) : linhas_(&Linhas), pos_(Inicio) {}
    explicit LeitorRelatorio(TArquivoConsulta& Arquivo) : arquivo_(&Arquivo) {}
    // Only a file ends a list or a search for a tag: a copy is always whole.
    bool Fim() const;
    void Pula(int Linhas = 1);
    QString Texto();
    bool Flag();
    void Flag(QCheckBox* Caixa);
    int Inteiro();
    void Bordas(QCheckBox* Sup, QCheckBox* Inf, QCheckBox* Esq, QCheckBox* Dir);
    void Largura(kovrel::ui::UpDownEdit* Borda);
    // The colour of every control given.
    void Cor(std::initializer_list<QWidget*> Controles);
    // The line into the edit as it is, kept for the writer: no conversion.
    void Margem(QLineEdit* Edit);
    void Fonte(QWidget* Controle);
    // Passes lines up to and including the first equal to Tag.
    void ProcuraTag(const QString& Tag);
    // Name and flag pairs up to the line Fim, appended to the two lists.
    void Pares(const QString& Fim, QStringList& Campos, QStringList& Marcas);

private:
    const QStringList* linhas_ = nullptr;
    TArquivoConsulta* arquivo_ = nullptr;
    int pos_ = 0;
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
