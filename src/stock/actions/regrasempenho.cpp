/*
 * Pure rules for the pendency actions: which dialog to use, unit conversions through CoefSaida,
 * fixed-point quantity checks, and which popup actions are enabled.
 */
#include "stock/actions/regrasempenho.h"

#include "text/format.h"

#include <cmath>

bool UsaDialogoEmpenhoOF(const QString& TipoDoc, int Comprado) {
    return TipoDoc == u"OF" && Comprado != 1;
}

// Example: Novo 2.00004 against Empenho 2 gives 20000 against 20000, so the new value is accepted.
int ValidaNovoEmpenho(double Novo, double Empenho) {
    if (Novo < 0)
        return 1;
    // Both as the list shows them, so equal values compare equal.
    if (PontoFixo4(Novo) > PontoFixo4(Empenho))
        return 2;
    return 0;
}

double NaUnidadeDaLista(double QtdadeEstoque, double CoefSaida) {
    return CoefSaida > 0 ? QtdadeEstoque / CoefSaida : QtdadeEstoque;
}

double NaUnidadeDoEstoque(double QtdadeLista, double CoefSaida) {
    return CoefSaida > 0 ? QtdadeLista * CoefSaida : QtdadeLista;
}

// Example: Empenho 10, Novo 6 and CoefSaida 12 give 120 - 72 = 48 stock units released.
double DiferencaEmpenho(double Empenho, double Novo, double CoefSaida) {
    return NaUnidadeDoEstoque(Empenho, CoefSaida) - NaUnidadeDoEstoque(Novo, CoefSaida);
}

qint64 PontoFixo4(double Valor) {
    return std::llround(Valor * 10000.0);
}

int ValidaQuantidadeDestinar(const QString& Texto, qint64 MaximoPontoFixo) {
    if (Texto.trimmed().isEmpty())
        return 1;
    // Every '.' is removed before parsing, so '1.250' reads as 1250. The value is then compared in
    // fixed point, like the maximum.
    const qint64 valor = PontoFixo4(kovrel::text::strToFloat(Texto.trimmed().remove(u'.')));
    if (valor <= 0)
        return 2;
    if (valor > MaximoPontoFixo)
        return 3;
    return 0;
}

TAcoesPendencia AcoesPendencia(bool ListaVazia, double Empenho, double Faltante, double Disponivel,
                               bool SomenteConsulta) {
    TAcoesPendencia a;
    // Excluir needs only the change right, even on an empty list. Alterar needs a row with a
    // positive commitment, and Destinar needs a row with a shortage and available stock.
    a.Alterar = !ListaVazia && Empenho > 0 && !SomenteConsulta;
    a.Excluir = !SomenteConsulta;
    a.Destinar = Disponivel > 0 && !ListaVazia && Faltante > 0 && !SomenteConsulta;
    return a;
}
