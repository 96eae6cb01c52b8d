#pragma once

#include <QString>

#include <optional>
#include <utility>

// What the line editor reads and sets of the purchase-order editor around
// it. The editor implements it over its own state and controls; tests
// implement it over plain values.
class TContextoLinhas {
public:
    virtual ~TContextoLinhas() = default;

    virtual bool SomenteLeitura() const = 0;
    virtual bool Carregando() const = 0;
    // The line grid is read-only (the order is not open for change).
    virtual bool GradeSomenteLeitura() const = 0;
    // "&Alterar" is enabled: an existing order is shown but not open for
    // change.
    virtual bool AlterarHabilitado() const = 0;
    // The order's supplier; 0 = none chosen.
    virtual int CodFornecedor() const = 0;
    virtual QString Modo() const = 0;
    virtual QString NumeroOC() const = 0;

    // ItensAlterados := True and "&Salvar" enabled.
    virtual void MarcaItensAlterados() = 0;
    // Removes the order's authorisation.
    virtual void RetiraAutorizado() = 0;
    // Keeps it: eAutorizadoPor gets back AutorizadoPorGuardado.
    virtual void MantemAutorizado() = 0;
    // AutorizadoPorGuardado := the text of eAutorizadoPor.
    virtual void GuardaAutorizadoPor() = 0;
    // Both totals of the order (the table returns to its row).
    virtual void CalculaTotais() = 0;
    // The header changed (Modificado).
    virtual void Modificado() = 0;
    // The ICMS tax substitution of a stock line at these values, as the
    // item dialog computes it: {amount, base}; none when it fails.
    virtual std::optional<std::pair<double, double>>
    SubstituicaoTributaria(const QString& CodIE, int CodFamilia, double Preco, double Qtdade,
                           double IPI, double ICMS) const = 0;
};
