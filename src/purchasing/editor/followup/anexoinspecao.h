#pragma once

#include <QString>

// Opens the inspection's attachment with the desktop's default action:
// the name without double quotes must be an existing regular file
// (message 52 otherwise, or when the desktop refuses it); a file that
// runs as a program opens only after the user confirms. True when the
// desktop took it.
bool AbreAnexoInspecao(const QString& NomeArquivo);

// Whether opening the file would run it rather than show it: an
// executable file, or a type the desktop runs (scripts, launchers,
// Windows programs).
bool ArquivoExecutavel(const QString& Caminho);
