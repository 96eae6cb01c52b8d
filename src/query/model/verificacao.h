#pragma once

#include "query/model/definicao.h"

#include <QString>

// The checks before a query runs: 0 when it may run, else
//   1 a sort entry is not among the used columns,
//   2 no used columns,
//   3 fewer grouped columns than plain ones (but some),
//   4 several tables and no join,
//   5 a computed sort column whose title is empty, longer than 10
//     characters or holds a blank, "." or ";" (its expression goes to
//     Expressao).
// A later failing check replaces an earlier code; code 5 ends the checks.
int VerificaSqlOrder(const TDefinicaoConsulta& Definicao, QString* Expressao = nullptr);

// The refusal of codes 1, 2, 3 and 5 to the user (messages 18 to 21 of
// the active form); the wizard then shows the page concerned.
void AvisaVerificacao(int Codigo, const QString& Expressao);

// Code 4: "A consulta possui mais de uma tabela ..." with "Sim" and
// "Não"; the modal result (6 = "Sim").
int ConfirmaSemRelacionamento();
