#pragma once

#include <QString>

// The register's statements for its trees: as the pickers' (tree/
// sqlarvore.h), with the accounts' accounting columns, and listing the
// inactive centres too when `Inativos`.
QString MontaSQLContas(bool Inativos);
QString MontaSQLProjetos(bool Inativos);
QString MontaSQLFilhosContas(bool Inativos);
QString MontaSQLFilhosProjetos(bool Inativos);
