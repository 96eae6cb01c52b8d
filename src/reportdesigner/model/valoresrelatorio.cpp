/*
 * Turns the designer's controls into text lines and reads them back in the same order.
 * EscritorRelatorio appends one line per value; LeitorRelatorio takes lines from a definition file
 * or from an in-memory copy starting at an index. Colours go through the controls' stored codes,
 * so a code read from a file is written back unchanged. Margins keep the text they were read with
 * while the edit still shows it. EscreveGrupo and LeGrupo walk one grouping level's controls in
 * the same fixed order, so a change to one must be mirrored in the other.
 */
#include "reportdesigner/model/valoresrelatorio.h"

#include "query/file/arquivoconsulta.h"
#include "reportdesigner/model/aparencia.h"
#include "reportdesigner/model/listasrelatorio.h"
#include "services/uEstiloFonte.h"
#include "text/exception.h"
#include "ui/checklist.h"
#include "ui/updownedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

void EscritorRelatorio::Flag(const QCheckBox* Caixa) {
    Flag(Caixa->isChecked());
}

void EscritorRelatorio::Bordas(const QCheckBox* Sup, const QCheckBox* Inf, const QCheckBox* Esq,
                               const QCheckBox* Dir) {
    for (const QCheckBox* c : {Sup, Inf, Esq, Dir})
        Flag(c);
}

void EscritorRelatorio::Largura(const kovrel::ui::UpDownEdit* Borda) {
    Texto(Borda->text());
}

void EscritorRelatorio::Cor(const QWidget* Controle) {
    linhas_ << QString::number(CodigoCorControle(Controle));
}

namespace {
// What a margin edit was given by a file, and what it showed then.
constexpr char kMargemLida[] = "kovrelMargemLida";
constexpr char kMargemExibida[] = "kovrelMargemExibida";
} // namespace

void EscritorRelatorio::Margem(const QLineEdit* Edit) {
    const QVariant lida = Edit->property(kMargemLida);
    // The stored display text is compared, not the text itself. An edit whose mask changes how the
    // file's line looks still counts as unchanged; once the user edits it, the typed text is
    // written instead.
    const bool inalterada =
        lida.isValid() && Edit->displayText() == Edit->property(kMargemExibida).toString();
    linhas_ << (inalterada ? lida.toString() : Edit->text());
}

void EscritorRelatorio::Fonte(const QWidget* Controle) {
    const QFont f = Controle->font();
    // The size is rounded to whole points because the reader sets it with setPointSize, so 10.5 is
    // written as 11. LeitorRelatorio::Fonte reads these four lines back in this order.
    linhas_ << f.family() << QString::number(qRound(f.pointSizeF()))
            << QString::number(CodigoCorFonteControle(Controle))
            << QString::number(CodigoEstiloFonte(f));
}

bool LeitorRelatorio::Fim() const {
    return arquivo_ && arquivo_->FimDoArquivo();
}

void LeitorRelatorio::Pula(int Linhas) {
    for (int i = 0; i < Linhas; ++i)
        Texto();
}

void EscritorRelatorio::Pares(const QStringList& Campos, const QStringList& Marcas) {
    for (qsizetype i = 0; i < Campos.size(); ++i) {
        Texto(Campos[i]);
        // A missing flag writes an empty line, so each pair stays two lines even when Marcas is
        // shorter than Campos.
        Texto(Marcas.value(i));
    }
}

void EscritorRelatorio::Pares(const kovrel::ui::CheckListBox* Lista) {
    for (int i = 0; i < Lista->count(); ++i) {
        Texto(Lista->item(i)->text());
        Flag(Lista->isChecked(i));
    }
}

QString LeitorRelatorio::Texto() {
    if (arquivo_)
        return arquivo_->LerDoArquivo();
    // A file takes precedence over a copy. A copy is bounds-checked on every read, and the
    // position advances only when the read succeeds.
    if (pos_ < 0 || pos_ >= linhas_->size())
        throw kovrel::Exception(QStringLiteral("List index out of bounds (%1)").arg(pos_));
    return (*linhas_)[pos_++];
}

void LeitorRelatorio::ProcuraTag(const QString& Tag) {
    // On a copy Fim() is always false, so a missing tag ends in the list-index error rather than a
    // silent stop.
    while (!Fim() && Texto() != Tag) {
    }
}

void LeitorRelatorio::Pares(const QString& Fim_, QStringList& Campos, QStringList& Marcas) {
    while (!Fim()) {
        const QString campo = Texto();
        // The end line is consumed but not added; a file that ends first keeps the pairs read so
        // far.
        if (campo == Fim_)
            return;
        Campos << campo;
        Marcas << Texto();
    }
}

bool LeitorRelatorio::Flag() {
    // Only the exact text "1" is true: "0", " 1" and the empty lines past a file's end all read as
    // false.
    return Texto() == QLatin1String("1");
}

void LeitorRelatorio::Flag(QCheckBox* Caixa) {
    Caixa->setChecked(Flag());
}

int LeitorRelatorio::Inteiro() {
    return MarcaInteira(Texto());
}

void LeitorRelatorio::Bordas(QCheckBox* Sup, QCheckBox* Inf, QCheckBox* Esq, QCheckBox* Dir) {
    for (QCheckBox* c : {Sup, Inf, Esq, Dir})
        Flag(c);
}

void LeitorRelatorio::Largura(kovrel::ui::UpDownEdit* Borda) {
    Borda->setText(Texto());
}

void LeitorRelatorio::Cor(std::initializer_list<QWidget*> Controles) {
    // One code is read even for an empty list, which keeps the following lines aligned. It is
    // applied as a code, so it is written back as read.
    const int codigo = Inteiro();
    for (QWidget* c : Controles)
        DefineCodigoCorControle(c, codigo);
}

void LeitorRelatorio::Margem(QLineEdit* Edit) {
    const QString lida = Texto();
    Edit->setText(lida);
    Edit->setProperty(kMargemLida, lida);
    // displayText is taken after setText, so it records what the mask shows for this line; the
    // writer compares against it.
    Edit->setProperty(kMargemExibida, Edit->displayText());
}

void LeitorRelatorio::Fonte(QWidget* Controle) {
    QFont f = Controle->font();
    f.setFamily(Texto());
    f.setPointSize(Inteiro());
    // Each value is read in its own statement so the lines keep their order (family, size, colour,
    // style); two Inteiro() calls in one expression would be read in an unspecified order. The
    // colour is applied after setFont.
    const int cor = Inteiro();
    AplicaEstiloFonte(f, Inteiro());
    Controle->setFont(f);
    DefineCodigoCorFonteControle(Controle, cor);
}

void EscreveGrupo(EscritorRelatorio& E, const ControlesGrupo& G) {
    E.Texto(G.TextoCab->text());
    E.Inteiro(G.Coluna->currentIndex());
    E.Flag(G.Parcial);
    E.Texto(G.Inicio->text());
    E.Texto(G.Quantidade->text());
    E.Bordas(G.SupCab, G.InfCab, G.EsqCab, G.DirCab);
    E.Largura(G.BordaCab);
    E.Fonte(G.FonteCab);
    E.Cor(G.FundoCab);
    E.Flag(G.UsarSubTotal);
    E.Texto(G.TextoRoda->text());
    E.Inteiro(G.Funcao->currentRow());
    E.Bordas(G.SupRoda, G.InfRoda, G.EsqRoda, G.DirRoda);
    E.Largura(G.BordaRoda);
    E.Fonte(G.FonteRoda);
    E.Cor(G.FundoRoda);
}

int LeGrupo(LeitorRelatorio& L, const ControlesGrupo& G) {
    G.TextoCab->setText(L.Texto());
    // The combo index is consumed at its place in the sequence but not applied to G.Coluna.
    const int indice = L.Inteiro();
    L.Flag(G.Parcial);
    G.Inicio->setText(L.Texto());
    G.Quantidade->setText(L.Texto());
    L.Bordas(G.SupCab, G.InfCab, G.EsqCab, G.DirCab);
    L.Largura(G.BordaCab);
    L.Fonte(G.FonteCab);
    L.Cor({G.FundoCab});
    L.Flag(G.UsarSubTotal);
    G.TextoRoda->setText(L.Texto());
    G.Funcao->setCurrentRow(L.Inteiro());
    L.Bordas(G.SupRoda, G.InfRoda, G.EsqRoda, G.DirRoda);
    L.Largura(G.BordaRoda);
    L.Fonte(G.FonteRoda);
    L.Cor({G.FundoRoda});
    return indice;
}
