/*
 * Builds the fully filled query definition the file tests share, and turns a list of lines into
 * the bytes of a definition file. Every record's position is the index of its text in the matching
 * Definicao list, and its title is the title at that index.
 */
#include "query/file/exemploarquivo.h"

#include "text/cp1252.h"

TInformacoesConsulta ExemploCompleto() {
    TInformacoesConsulta info;
    TDefinicaoConsulta& d = info.Definicao;
    // The month expression is both a computed column and a grouped column, so one string keeps the
    // two texts identical.
    const QString mes = QStringLiteral("trunc(NOTA.DATA,'month')");
    d.lbUtilizadosCampos = {"NOTA.NUMNOTA", "CLIENTE.NOME", mes, "NOTA.VALOR", "SUM(NOTA.VALOR)"};
    d.lbTituloCampo = {"Número", "Cliente", "Mês", "Valor", "Total"};
    info.ListaCampo = {{"NOTA", "NUMNOTA", 0, "Número"},
                       {"NOTA", "VALOR", 3, "Valor"},
                       {"CLIENTE", "NOME", 1, "Cliente"}};
    info.ListaCampoAvancado = {{"SUM(NOTA.VALOR)", 4, "Total"}, {mes, 2, "Mês"}};
    d.mmFiltro = QStringLiteral(" NOTA.VALOR  > 100 \n E  CLIENTE.NOME  CONTÉM \"...Ávila...\" ");
    d.cbUpper = true;
    d.chkDistinct = true;
    d.lbRelacionamentos = {"NOTA.CODCLIENTE = CLIENTE.CODCLIENTE(+)"};
    // Positions index lbClassificados: CLIENTE.NOME is entry 1 and SUM(NOTA.VALOR) entry 0, the
    // reverse of the record order.
    info.ListaClassificado = {{"CLIENTE", "NOME", 1, {}}, {{}, "SUM(NOTA.VALOR)", 0, {}}};
    d.lbClassificados = {"SUM(NOTA.VALOR)", "CLIENTE.NOME"};
    d.rgClassificacao = 1;
    info.ListaAgrupado = {
        {"NOTA", "NUMNOTA", 0, {}}, {"CLIENTE", "NOME", 0, {}}, {"NOTA", mes, 0, {}}};
    d.lbTotalizados = {"NOTA.NUMNOTA", "CLIENTE.NOME", mes};
    d.mmTotAvancado = QStringLiteral(" SUM(NOTA.VALOR)  > 1000 ");
    return info;
}

QByteArray ArquivoDe(const QStringList& linhas) {
    QByteArray r;
    for (const QString& l : linhas)
        r += kovrel::text::toCp1252(l) + "\r\n";
    return r;
}
