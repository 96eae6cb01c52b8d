#pragma once

#include "report/document/displaylist.h"

// Small hand-made documents for the renderer and export tests.
namespace fixtures {

using namespace kovrel::report;

constexpr QRectF kRedArea{100, 200, 200, 50};    // filled red, no border
constexpr double kBlueLineY = 400;               // blue line, 2 wide, x 50..700
constexpr QRectF kImageArea{100, 500, 200, 100}; // 2x1 image: red | green, stretched
constexpr QRectF kLeftText{100, 620, 300, 20};   // "Período:" left-aligned
constexpr QRectF kRightText{100, 660, 300, 20};  // "1.234,56" right-aligned
constexpr QRectF kClippedText{100, 700, 50, 20}; // long text clipped to 50 wide
constexpr QRectF kShadedText{450, 620, 100, 20}; // grey background, no text

QSizeF a4();

TextItem text(const QRectF& rect, const QString& value, Qt::Alignment alignment = Qt::AlignLeft,
              int band = -1);

// One A4 page with every kind of primitive at known places (above), plus a
// title, a framed ellipse and a framed band.
Page everyPrimitive();
Document everyPrimitiveDocument();

// A page of two bands: a header ("Conta", "Valor" right-aligned) and two
// detail rows ("Receitas, vendas" / "1.234,56" and "Despesas \"fixas\"" /
// "-20,00").
Page twoBands();

// `count` pages, page n holding the text "Página n" (and its band).
Document numberedPages(int count, const QString& prefix = QStringLiteral("Página"));

} // namespace fixtures
