#pragma once

#include "report/document/displaylist.h"
#include "report/metrics.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kovrel::testing {

// The texts of generated pages that print into each other: for every pair
// of non-blank texts on one page whose inked boxes (the text's own extent
// in its box, as the painter draws it, clipped to the box) meet, one line
// "page N: name "text" x name "text"", for a test's failure message.
QStringList textosSobrepostos(const kovrel::report::Document& Documento);

// The single-line texts whose box is narrower than the text, so that the
// painter cuts them: one line "page N: name "text" (-N px)" each.
QStringList textosCortadosNaPagina(const kovrel::report::Document& Documento);

// The texts whose ink reaches past the bottom of the band that placed
// them: "page N: name "text" (-N px)" each.
QStringList textosForaDaFaixa(const kovrel::report::Document& Documento);

// Every text of the pages that shows, in order: non-blank, in a box that
// leaves some of it to see.
QStringList textosDasPaginas(const kovrel::report::Document& Documento);

using kovrel::report::Document;
using kovrel::report::TextItem;

namespace detalhe_pagina {

// Half a pixel of anti-aliasing is no overlap.
constexpr double kTolerancia = 0.5;

inline std::vector<const TextItem*> Textos(const kovrel::report::Page& Pagina) {
    std::vector<const TextItem*> r;
    for (const auto& item : Pagina.items)
        if (const auto* t = std::get_if<TextItem>(&item); t && !t->text.trimmed().isEmpty())
            r.push_back(t);
    return r;
}

// Where the painter puts the text's ink inside its box.
inline QRectF Tinta(const TextItem& t) {
    const QSizeF tamanho =
        kovrel::report::textSize(t.font, t.text, t.wordWrap ? t.rect.width() : 0);
    const double w = t.wordWrap ? std::min(tamanho.width(), t.rect.width()) : tamanho.width();
    double x = t.rect.left();
    if (t.alignment & Qt::AlignRight)
        x = t.rect.right() - w;
    else if (t.alignment & Qt::AlignHCenter)
        x = t.rect.center().x() - w / 2;
    return QRectF(x, t.rect.top(), w, tamanho.height()).intersected(t.rect);
}

inline QString Descreve(const TextItem& t) {
    return QStringLiteral("%1 \"%2\"").arg(t.name, t.text);
}

} // namespace detalhe_pagina

using namespace detalhe_pagina;

inline QStringList textosSobrepostos(const Document& Documento) {
    QStringList r;
    for (size_t p = 0; p < Documento.pages.size(); ++p) {
        const auto textos = Textos(Documento.pages[p]);
        std::vector<QRectF> tintas;
        for (const TextItem* t : textos)
            tintas.push_back(Tinta(*t));
        for (size_t i = 0; i < textos.size(); ++i)
            for (size_t j = i + 1; j < textos.size(); ++j) {
                const QRectF comum = tintas[i].intersected(tintas[j]);
                if (comum.width() > kTolerancia && comum.height() > kTolerancia)
                    r << QStringLiteral("page %1: %2 x %3")
                             .arg(p + 1)
                             .arg(Descreve(*textos[i]), Descreve(*textos[j]));
            }
    }
    return r;
}

inline QStringList textosCortadosNaPagina(const Document& Documento) {
    QStringList r;
    for (size_t p = 0; p < Documento.pages.size(); ++p)
        for (const TextItem* t : Textos(Documento.pages[p])) {
            if (t->wordWrap)
                continue;
            const double falta = kovrel::report::textWidth(t->font, t->text) - t->rect.width();
            if (falta > kTolerancia)
                r << QStringLiteral("page %1: %2 (-%3 px)")
                         .arg(p + 1)
                         .arg(Descreve(*t))
                         .arg(std::ceil(falta));
        }
    return r;
}

inline QStringList textosForaDaFaixa(const Document& Documento) {
    QStringList r;
    for (size_t p = 0; p < Documento.pages.size(); ++p) {
        const auto& pagina = Documento.pages[p];
        for (const TextItem* t : Textos(pagina)) {
            if (t->band < 0 || size_t(t->band) >= pagina.bands.size())
                continue;
            const QSizeF tamanho =
                kovrel::report::textSize(t->font, t->text, t->wordWrap ? t->rect.width() : 0);
            const double falta =
                t->rect.top() + tamanho.height() - pagina.bands[size_t(t->band)].rect.bottom();
            if (falta > kTolerancia)
                r << QStringLiteral("page %1: %2 (-%3 px)")
                         .arg(p + 1)
                         .arg(Descreve(*t))
                         .arg(std::ceil(falta));
        }
    }
    return r;
}

inline QStringList textosDasPaginas(const Document& Documento) {
    QStringList r;
    for (const auto& pagina : Documento.pages)
        for (const TextItem* t : Textos(pagina))
            if (!Tinta(*t).isEmpty())
                r << t->text;
    return r;
}

} // namespace kovrel::testing
