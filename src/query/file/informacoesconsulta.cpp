/*
 * Writes and reads the query half of a definition file as plain lines, each section opened by an
 * angle-bracket tag that the reader of the section before it uses as its end mark.
 * SalvarInformacoes runs the writers in file order and LerInformacoes runs the readers in the same
 * order. Each reader leaves the file just past the tag the next one expects, so the readers' order
 * cannot change. Column and sort records carry a position into the form's lists, and reading
 * rebuilds those lists in position order.
 */
#include "query/file/informacoesconsulta.h"

#include "query/file/arquivoconsulta.h"
#include "query/model/caracteres.h"
#include "text/format.h"

#include <vector>

namespace {

// Readers end a section at the first line exactly equal, case included, to the next tag.
const QString tagAcesso = QStringLiteral("<ACESSO>");
const QString tagCampo = QStringLiteral("<LISTACAMPO>");
const QString tagCampoAvancado = QStringLiteral("<LISTACAMPOAVANCADO>");
const QString tagClausula = QStringLiteral("<LISTACLAUSULA>");
const QString tagUpper = QStringLiteral("<USARUPPER>");
const QString tagDistinct = QStringLiteral("<USARDISTINCT>");
const QString tagRelacionamento = QStringLiteral("<LISTARELACIONAMENTO>");
const QString tagClassificado = QStringLiteral("<LISTACLASSIFICADO>");
const QString tagAgrupado = QStringLiteral("<LISTAAGRUPADO>");
const QString tagAgrupadoAvancado = QStringLiteral("<LISTAAGRUPADOAVANCADO>");
const QString tagRelatorio = QStringLiteral("<CABECALHORELATORIO>");
// This mark is written only when there are sort records, and its presence tells LerClassificado
// that each record has a position line.
const QString marcaOrdenacao = QStringLiteral("OrdenaCampoClass");

QString flag(bool ligado) {
    return ligado ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// Empty or only blanks and control characters, as the original's Trim sees it.
bool soBrancos(const QString& texto) {
    for (const QChar c : texto)
        if (c > u' ')
            return false;
    return true;
}

// A memo of blanks only writes no line at all, so its section is just its tag and reads back as
// empty text.
void escreveMemo(TArquivoConsulta& arquivo, const QString& texto) {
    if (soBrancos(texto))
        return;
    for (const QString& linha : LinhasDoMemo(texto))
        arquivo.EscreverNoArquivo(linha);
}

int indiceSemCaixa(const QStringList& lista, const QString& texto) {
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].compare(texto, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// Blanks are removed on both sides before the case-insensitive compare, so table "CLI " and column
// " NOME" match "cli.nome". A column not in the list gives 0, not -1, so it is written with the
// first position and the first title.
int posicaoCampo(const QStringList& utilizados, const TReg& reg) {
    const QString procurado = RetiraBrancos(reg.Tabela + u'.' + reg.Campo);
    for (qsizetype i = 0; i < utilizados.size(); ++i)
        if (RetiraBrancos(utilizados[i]).compare(procurado, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return 0;
}

// Either the qualified "T.C" or the bare column name matches, ignoring case but not blanks; no
// match gives 0.
int posicaoClassificado(const QStringList& classificados, const TReg& reg) {
    for (qsizetype i = 0; i < classificados.size(); ++i)
        if (classificados[i].compare(reg.Tabela + u'.' + reg.Campo, Qt::CaseInsensitive) == 0 ||
            classificados[i].compare(reg.Campo, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return 0;
}

// The next line, false past the end of the file.
bool leLinha(TArquivoConsulta& arquivo, QString& linha) {
    if (arquivo.FimDoArquivo()) {
        linha.clear();
        return false;
    }
    linha = arquivo.LerDoArquivo();
    return true;
}

// The lines up to Fim (consumed) or the end of the file, joined as a memo's text.
QString leMemo(TArquivoConsulta& arquivo, const QString& fim) {
    QStringList linhas;
    QString linha;
    // The end line is consumed, so the next reader starts on the line after it.
    while (leLinha(arquivo, linha) && linha != fim)
        linhas << linha;
    return linhas.join(u'\n');
}

int lePosicao(TArquivoConsulta& arquivo) {
    return kovrel::text::strToInt(arquivo.LerDoArquivo());
}

// Indices of the records by position, for positions 0 to Quantos - 1.
template <class Registro>
void agrupaPorPosicao(const QList<Registro>& registros, qsizetype quantos,
                      std::vector<std::vector<qsizetype>>& porPosicao) {
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const int p = registros[i].Posicao;
        // Positions outside 0 to Quantos - 1 are left out; records sharing a position keep their
        // list order.
        if (p >= 0 && p < quantos)
            porPosicao[static_cast<size_t>(p)].push_back(i);
    }
}

QString textoDoClassificado(const TReg& reg) {
    return reg.Tabela.isEmpty() ? reg.Campo : reg.Tabela + u'.' + reg.Campo;
}

} // namespace

// Example: "a\r\nb\r" becomes "a\nb\n", then "a\nb" after the final break is chopped, giving two
// lines. Only a truly empty text gives none; "\n" alone gives one empty line.
QStringList LinhasDoMemo(const QString& Texto) {
    QString texto = Texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    if (texto.endsWith(u'\n'))
        texto.chop(1);
    if (texto.isEmpty() && Texto.isEmpty())
        return {};
    return texto.split(u'\n');
}

void SalvarCampos(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info, int CodigoAcesso) {
    const TDefinicaoConsulta& d = Info.Definicao;
    Arquivo.EscreverNoArquivo(QString());
    Arquivo.EscreverNoArquivo(tagAcesso);
    Arquivo.EscreverNoArquivo(QString::number(CodigoAcesso));
    Arquivo.EscreverNoArquivo(tagCampo);
    for (const TReg& reg : Info.ListaCampo) {
        const int posicao = posicaoCampo(d.lbUtilizadosCampos, reg);
        Arquivo.EscreverNoArquivo(reg.Tabela);
        Arquivo.EscreverNoArquivo(reg.Campo);
        Arquivo.EscreverNoArquivo(QString::number(posicao));
        // QList::value gives an empty title when the position is past the end of lbTituloCampo.
        Arquivo.EscreverNoArquivo(d.lbTituloCampo.value(posicao));
    }
    Arquivo.EscreverNoArquivo(tagCampoAvancado);
    for (const TRegistroAvancado& reg : Info.ListaCampoAvancado) {
        // The whole expression must match, blanks included, ignoring case; -1 becomes 0 like the
        // plain columns' fallback.
        const int posicao = std::max(indiceSemCaixa(d.lbUtilizadosCampos, reg.Expressao), 0);
        Arquivo.EscreverNoArquivo(reg.Expressao);
        Arquivo.EscreverNoArquivo(QString::number(posicao));
        Arquivo.EscreverNoArquivo(d.lbTituloCampo.value(posicao));
    }
}

void SalvarClausula(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info) {
    Arquivo.EscreverNoArquivo(tagClausula);
    escreveMemo(Arquivo, Info.Definicao.mmFiltro);
    Arquivo.EscreverNoArquivo(tagUpper);
    Arquivo.EscreverNoArquivo(flag(Info.Definicao.cbUpper));
    Arquivo.EscreverNoArquivo(tagDistinct);
    Arquivo.EscreverNoArquivo(flag(Info.Definicao.chkDistinct));
}

void SalvarRelacionamento(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info) {
    Arquivo.EscreverNoArquivo(tagRelacionamento);
    for (const QString& rel : Info.Definicao.lbRelacionamentos)
        Arquivo.EscreverNoArquivo(rel);
}

void SalvarClassificado(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info) {
    Arquivo.EscreverNoArquivo(tagClassificado);
    // An empty sort list writes only its tag, so LerClassificado meets <LISTAAGRUPADO> at once and
    // stops.
    if (Info.ListaClassificado.isEmpty())
        return;
    Arquivo.EscreverNoArquivo(marcaOrdenacao);
    Arquivo.EscreverNoArquivo(Info.Definicao.rgClassificacao == 1 ? QStringLiteral("descendente")
                                                                  : QStringLiteral("ascendente"));
    for (const TReg& reg : Info.ListaClassificado) {
        Arquivo.EscreverNoArquivo(reg.Tabela);
        Arquivo.EscreverNoArquivo(reg.Campo);
        Arquivo.EscreverNoArquivo(
            QString::number(posicaoClassificado(Info.Definicao.lbClassificados, reg)));
    }
}

void SalvarAgrupado(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info) {
    Arquivo.EscreverNoArquivo(tagAgrupado);
    for (const TReg& reg : Info.ListaAgrupado) {
        Arquivo.EscreverNoArquivo(reg.Tabela);
        Arquivo.EscreverNoArquivo(reg.Campo);
    }
    Arquivo.EscreverNoArquivo(tagAgrupadoAvancado);
    escreveMemo(Arquivo, Info.Definicao.mmTotAvancado);
}

void SalvarInformacoes(TArquivoConsulta& Arquivo, const TInformacoesConsulta& Info,
                       int CodigoAcesso) {
    SalvarCampos(Arquivo, Info, CodigoAcesso);
    SalvarClausula(Arquivo, Info);
    SalvarRelacionamento(Arquivo, Info);
    SalvarClassificado(Arquivo, Info);
    SalvarAgrupado(Arquivo, Info);
}

void LerCampos(TArquivoConsulta& Arquivo, TInformacoesConsulta& Info) {
    // The two lines before the query half plus the empty line, <ACESSO>, the owner code and
    // <LISTACAMPO> are skipped; the owner code is not kept.
    for (int i = 0; i < 6; ++i)
        Arquivo.LerDoArquivo();
    QString linha;
    // Each plain record is four lines: table, column, position and title.
    while (leLinha(Arquivo, linha) && linha != tagCampoAvancado) {
        TReg reg;
        reg.Tabela = linha;
        reg.Campo = Arquivo.LerDoArquivo();
        reg.Posicao = lePosicao(Arquivo);
        reg.Titulo = Arquivo.LerDoArquivo();
        Info.ListaCampo.append(reg);
    }
    // Each computed record is three lines, and its title loses every blank. <LISTACLAUSULA> is
    // consumed here, so LerClausula starts at the filter memo.
    while (leLinha(Arquivo, linha) && linha != tagClausula) {
        TRegistroAvancado reg;
        reg.Expressao = linha;
        reg.Posicao = lePosicao(Arquivo);
        reg.Titulo = RetiraBrancos(Arquivo.LerDoArquivo());
        Info.ListaCampoAvancado.append(reg);
    }

    // The used columns and their titles, in the order of their positions.
    const qsizetype quantos = Info.ListaCampo.size() + Info.ListaCampoAvancado.size();
    std::vector<std::vector<qsizetype>> campos(static_cast<size_t>(quantos));
    std::vector<std::vector<qsizetype>> avancados(static_cast<size_t>(quantos));
    agrupaPorPosicao(Info.ListaCampo, quantos, campos);
    agrupaPorPosicao(Info.ListaCampoAvancado, quantos, avancados);
    TDefinicaoConsulta& d = Info.Definicao;
    for (size_t p = 0; p < static_cast<size_t>(quantos); ++p) {
        for (const qsizetype i : campos[p]) {
            const TReg& reg = Info.ListaCampo[i];
            d.lbUtilizadosCampos << reg.Tabela + u'.' + reg.Campo;
            d.lbTituloCampo << reg.Titulo;
        }
        for (const qsizetype i : avancados[p]) {
            const TRegistroAvancado& reg = Info.ListaCampoAvancado[i];
            d.lbUtilizadosCampos << reg.Expressao;
            d.lbTituloCampo << reg.Titulo;
        }
    }
}

void LerClausula(TArquivoConsulta& Arquivo, TInformacoesConsulta& Info) {
    TDefinicaoConsulta& d = Info.Definicao;
    d.mmFiltro = leMemo(Arquivo, tagUpper);
    d.cbUpper = Arquivo.LerDoArquivo() == u"TRUE";
    // In older files the line tested next is <LISTARELACIONAMENTO> itself, already consumed, which
    // is just what LerRelacionamento expects.
    d.chkDistinct = false;
    // Older files go straight on to the joins.
    if (Arquivo.LerDoArquivo() != tagDistinct)
        return;
    QString linha;
    // Every line up to <LISTARELACIONAMENTO> is read as the flag, and the last one wins.
    while (leLinha(Arquivo, linha) && linha != tagRelacionamento)
        d.chkDistinct = linha == u"TRUE";
}

void LerRelacionamento(TArquivoConsulta& Arquivo, TInformacoesConsulta& Info) {
    QString linha;
    // <LISTACLASSIFICADO> is consumed, so LerClassificado's first line is the mark, the direction
    // or <LISTAAGRUPADO>.
    while (leLinha(Arquivo, linha) && linha != tagClassificado)
        Info.Definicao.lbRelacionamentos << linha;
}

void LerClassificado(TArquivoConsulta& Arquivo, TInformacoesConsulta& Info) {
    TDefinicaoConsulta& d = Info.Definicao;
    QString linha = Arquivo.LerDoArquivo();
    if (linha == tagAgrupado)
        return;
    // Older files have no mark and no positions.
    const bool comPosicao = linha == marcaOrdenacao;
    if (comPosicao)
        linha = Arquivo.LerDoArquivo();
    // Anything but "descendente" reads as ascending (0).
    d.rgClassificacao = linha == u"descendente" ? 1 : 0;
    while (leLinha(Arquivo, linha) && linha != tagAgrupado) {
        TReg reg;
        reg.Tabela = linha;
        reg.Campo = Arquivo.LerDoArquivo();
        // Older records are two lines, and their Posicao is not set here.
        if (comPosicao)
            reg.Posicao = lePosicao(Arquivo);
        Info.ListaClassificado.append(reg);
    }

    if (!comPosicao) {
        for (const TReg& reg : Info.ListaClassificado)
            d.lbClassificados << textoDoClassificado(reg);
        return;
    }
    // Example: positions 2, 0 and 1 list the second record, then the third, then the first. A
    // position at or past the count drops the record from lbClassificados, though it stays in
    // ListaClassificado.
    const qsizetype quantos = Info.ListaClassificado.size();
    std::vector<std::vector<qsizetype>> porPosicao(static_cast<size_t>(quantos));
    agrupaPorPosicao(Info.ListaClassificado, quantos, porPosicao);
    for (const auto& indices : porPosicao)
        for (const qsizetype i : indices)
            d.lbClassificados << textoDoClassificado(Info.ListaClassificado[i]);
}

void LerAgrupado(TArquivoConsulta& Arquivo, TInformacoesConsulta& Info) {
    TDefinicaoConsulta& d = Info.Definicao;
    QString linha;
    while (leLinha(Arquivo, linha) && linha != tagAgrupadoAvancado) {
        TReg reg;
        reg.Tabela = linha;
        reg.Campo = Arquivo.LerDoArquivo();
        Info.ListaAgrupado.append(reg);
        // A column starting with "trunc" (case-sensitive) or without a table is listed bare; any
        // other as T.C.
        d.lbTotalizados << (reg.Campo.startsWith(u"trunc") || reg.Tabela.isEmpty()
                                ? reg.Campo
                                : reg.Tabela + u'.' + reg.Campo);
    }
    // <CABECALHORELATORIO> is consumed, so the next read gives the first line after it.
    d.mmTotAvancado = leMemo(Arquivo, tagRelatorio);
}

TInformacoesConsulta LerInformacoes(TArquivoConsulta& Arquivo) {
    TInformacoesConsulta info;
    LerCampos(Arquivo, info);
    LerClausula(Arquivo, info);
    LerRelacionamento(Arquivo, info);
    LerClassificado(Arquivo, info);
    LerAgrupado(Arquivo, info);
    return info;
}
