#pragma once

class QFont;

// The ERP's font-style code, shared by the grid layouts and the report
// definition file: one number per set of styles (B bold, I italic,
// U underline, S strike-out): 1 B, 2 I, 3 U, 4 S, 5 B I, 6 B U, 7 B S,
// 8 I U, 9 U S, 10 I S, 11 none, 12 B I U, 13 B I S, 14 B U S, 15 I U S,
// 16 B I U S. The code replaces the font's whole style; any other number
// leaves the font as it is.
void AplicaEstiloFonte(QFont& Fonte, int Codigo);
// The code of the font's exact set of styles.
int CodigoEstiloFonte(const QFont& Fonte);
