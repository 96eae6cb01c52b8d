#pragma once

#include "db/oracle/number.h"
#include "reportdesigner/builder/manipuladores.h"

#include <QList>
#include <QString>
#include <vector>

// The print-time aggregates of one level, per position (position p is the
// result grid's column p - 1): the count, minimum or maximum in Valores,
// the sum of SOMA or the one MÉDIA divides in Somas, and which positions
// have had a value since the level was reset (the first one sets MÍNIMO
// and MÁXIMO). Sums are kept in decimal, so two-decimal values add up to
// the two-decimal total the general format shows.
struct TAcumuladores {
    std::vector<double> Valores;
    std::vector<kovrel::db::oracle::DecimalSum> Somas;
    std::vector<bool> Iniciados;
    void Zera();
    // Grows the arrays to hold the position.
    void Garante(int Posicao);
    void Soma(int Posicao, double Valor);
    double Soma(int Posicao) const;
};

extern TAcumuladores AcumuladoresTotalGeral;
extern TAcumuladores AcumuladoresSubTotal;
extern TAcumuladores AcumuladoresSubSubTotal;
// Set by the resets of the two sub-total levels (the grand total's flag is
// the template's ZeradoTotalGeral).
extern bool ZeradoSubTotal;
extern bool ZeradoSubSubTotal;

// The resets: the grand total at every build, level 1 before each of its
// group headers prints, level 2 before each of its own. Each sets its
// level's flag and zeroes its arrays.
void ZeraTotal();
void ZeraSubTotal();
void ZeraSubSubTotal();
// Before every print run: the grand sums start again (the other grand
// functions carry on over the same records, to the same results).
void ReiniciaSomaTotal();

// What a build knows of each grid column for the label texts, looked up
// once per build: a float column, a money column (a float column whose
// dictionary type is "moeda"), and the check marks of the number-format
// list's entries named after its field.
struct TFormatoColuna {
    QString Campo;
    bool Real = false;
    bool Moeda = false;
    QList<bool> Entradas;
};
// Indexed by grid column.
extern std::vector<TFormatoColuna> FormatosColunas;
// The number-format dialog's one setting for every checked entry.
extern bool SeparadorMilharConfig;
extern int CasasDecimaisConfig;

// A label's text back to a number: every "." dropped, then the module's
// text-to-number conversion. Raises EConvertError for other text.
double RetiraSeparadorMilhar(const QString& Texto);

// A label shows what the records so far give it when its band prints:
// these write the pending texts of a level's labels (the summary's, level
// 1's or level 2's), or drop them all before a run.
void EscreveRotulos(TNivelAgregado Nivel, bool Segundo = false);
void DescartaRotulosPendentes();

// Runs an aggregate handler on the template query's current record:
// every position with a label at the handler's levels takes the record's
// value and its label shows the level's result.
void ExecutaManipulador(const TManipuladorAgregado& Manipulador);
