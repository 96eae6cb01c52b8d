/*
 * Maps the designer's page-setup entries onto the report engine's settings. A paper entry is
 * matched by its exact text against a fixed table, and an orientation by its list position.
 */
#include "reportdesigner/builder/papel.h"

#include <utility>

using kovrel::report::Orientation;
using kovrel::report::PaperSize;

std::optional<PaperSize> TamanhoDoPapel(const QString& Entrada) {
    static const std::pair<const char*, PaperSize> papeis[] = {
        {"A4", PaperSize::A4},           {"A5", PaperSize::A5},
        {"B4", PaperSize::B4},           {"B5", PaperSize::B5},
        {"Env10", PaperSize::Env10},     {"Env11", PaperSize::Env11},
        {"Env12", PaperSize::Env12},     {"Env14", PaperSize::Env14},
        {"Env9", PaperSize::Env9},       {"ExecutiveA3", PaperSize::Executive},
        {"Folio", PaperSize::Folio},     {"Legal (8.5 x 11\")", PaperSize::Legal},
        {"Letter", PaperSize::Letter},   {"LetterSmall", PaperSize::LetterSmall},
        {"Note", PaperSize::Note},       {"qr11X17", PaperSize::Paper11X17},
        {"Tabloid", PaperSize::Tabloid},
    };
    // A linear search with an exact, case-sensitive compare: "a4" matches no entry and yields
    // nothing, so cbTamPagChange leaves the report's paper size as it was.
    for (const auto& [texto, tamanho] : papeis)
        if (Entrada == QLatin1String(texto))
            return tamanho;
    return std::nullopt;
}

Orientation OrientacaoDaLista(int Posicao) {
    return Posicao == 0 ? Orientation::Portrait : Orientation::Landscape;
}
