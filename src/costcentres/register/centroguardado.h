#pragma once

#include <QString>

// What the alteration dialog shows of a centre besides the data of
// spAchaCCCodArvore, read from the centre as stored now: the tree the
// register loaded may be older than another session's last change.
struct CentroGuardado {
    bool achado = false;
    QString Analitica; // accounts: "S" analytic
    int CodDRE = 0;    // accounts: the DRE group, 0 none
    int FluxoCaixa = 0;
    QString CodContabil; // accounts
    QString CdCategoria; // accounts
};

// The centre of the company's accounts (`contas`) or projects tree whose
// tree code is `codArvore`, on "vedezu".
CentroGuardado LeCentroGuardado(bool contas, int codEmpresa, const QString& codArvore);
