// A 500-page report of fixed text, 40 rows a page: generated into the
// display list by the band engine, and rendered to JPEG pages as the
// e-mail hand-off writes them (96 dpi, quality 75).
//
// The JPEG encoder's share is measured against libjpeg alone on the same
// rasters, with the same settings, writing to memory: the goal is an
// encoder within 10% of it. The PDF of the 500 pages is measured against
// drawing the same primitives straight onto a PDF writer: the goal is
// within 1.2x in time and in size. Each benchmark runs five times; the
// summary prints the ratios of the medians.
#include "db/dataset.h"
#include "report/band.h"
#include "report/render/fonts.h"
#include "report/render/jpeg.h"
#include "report/render/paged.h"
#include "report/render/painter.h"
#include "report/render/pdf.h"
#include "report/report.h"

#include "../support/medians.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include <jpeglib.h>

using namespace kovrel;
using namespace kovrel::report;

namespace {

// 500 pages of 40 rows make the 20,000 records that BM_GenerateDisplayList feeds to the band
// engine.
constexpr int kPages = 500;
constexpr int kRows = 40;
constexpr double kDpi = 96;
constexpr int kQuality = 75;
// Distinct rasters encoded in turn (every page of a fixed-text report
// looks alike; a few keep the caches honest without 1.7 GB of pixels).
constexpr int kRasters = 8;

// The caller's alignment always gains vertical centring, so callers pass only the horizontal part.
// Every item starts at 9 points and is tied to the given band index.
TextItem text(const QRectF& rect, const QString& value, Qt::Alignment alignment, int band) {
    TextItem item;
    item.rect = rect;
    item.text = value;
    item.alignment = alignment | Qt::AlignVCenter;
    item.band = band;
    item.font.pointSize = 9;
    return item;
}

// One page as the management report lays one out: a framed header, 40
// striped account rows of four texts, a footer line and text.
Page fixedPage(int number) {
    Page page;
    // A4 converted to report pixels. The content runs from a 25 mm left margin to a 10 mm right
    // margin and starts 20 mm from the top.
    page.size = QSizeF(mmToPixels(210), mmToPixels(297));
    const double left = mmToPixels(25);
    const double width = page.size.width() - left - mmToPixels(10);
    double y = mmToPixels(20);

    // The header band is index 0, which is why the title is passed band 0.
    page.bands.push_back({QStringLiteral("qrbandPageHeader"), QRectF(left, y, width, 56)});
    RectItem frame;
    frame.rect = QRectF(left, y, width, 56);
    frame.border = Qt::black;
    page.items.push_back(frame);
    TextItem title = text(QRectF(left + 82, y + 27, 400, 26), QStringLiteral("Relatório Gerencial"),
                          Qt::AlignLeft, 0);
    title.font.pointSize = 16;
    title.font.bold = true;
    title.font.italic = true;
    title.font.color = QColor(0, 0, 0x80);
    page.items.push_back(title);
    y += 56;

    for (int row = 0; row < kRows; ++row) {
        // The index is read before the push, so it names the band pushed on the next line: rows
        // become bands 1 to 40.
        const int band = static_cast<int>(page.bands.size());
        const QRectF rect(left, y, width, 18);
        page.bands.push_back({QStringLiteral("qrsdReceitas"), rect});
        // Even rows get a grey stripe. It is pushed before the row's texts, so drawing in list
        // order paints the texts over it.
        if (row % 2 == 0) {
            RectItem stripe;
            stripe.rect = rect;
            stripe.fill = QColor(0xdf, 0xdf, 0xdf);
            page.items.push_back(stripe);
        }
        page.items.push_back(
            text(QRectF(left + 4, y, 330, 18),
                 QStringLiteral("1.01.001.0001      RECEITA DE VENDAS DE MERCADORIAS"),
                 Qt::AlignLeft, band));
        page.items.push_back(
            text(QRectF(left + 340, y, 80, 18), QStringLiteral("3101"), Qt::AlignLeft, band));
        page.items.push_back(
            text(QRectF(left + 430, y, 80, 18), QStringLiteral("Sim"), Qt::AlignLeft, band));
        page.items.push_back(text(QRectF(left + width - 130, y, 126, 18),
                                  QStringLiteral("1.234.567,89"), Qt::AlignRight, band));
        y += 18;
    }

    // The footer band is 40 px high and ends 15 mm above the bottom edge of the page.
    const double footerTop = page.size.height() - mmToPixels(15) - 40;
    page.bands.push_back({QStringLiteral("qrbandFooter"), QRectF(left, footerTop, width, 40)});
    LineItem line;
    line.from = QPointF(left, footerTop);
    line.to = QPointF(left + width, footerTop);
    page.items.push_back(line);
    TextItem footer = text(QRectF(left, footerTop + 4, width, 16),
                           QStringLiteral("FenkWin - Página %1").arg(number), Qt::AlignRight,
                           static_cast<int>(page.bands.size()) - 1);
    footer.font.italic = true;
    footer.font.pointSize = 8;
    page.items.push_back(footer);
    return page;
}

const Document& fixedDocument() {
    // The 500 pages are built on the first call only, and every benchmark and the once mode share
    // them. Callers reach this outside their timed loops.
    static const Document document = [] {
        Document d;
        for (int p = 1; p <= kPages; ++p)
            d.pages.push_back(fixedPage(p));
        return d;
    }();
    return document;
}

const std::vector<QImage>& rasters() {
    // Only the first kRasters pages are painted. The encoder benchmarks cycle through them with p
    // % kRasters, so page 8 reuses raster 0.
    static const std::vector<QImage> images = [] {
        std::vector<QImage> list;
        for (int i = 0; i < kRasters; ++i)
            list.push_back(renderPage(fixedDocument().pages[static_cast<size_t>(i)], kDpi));
        return list;
    }();
    return images;
}

// libjpeg alone: the same pixels, colour space and quality, into memory.
size_t libjpegAlone(const QImage& image) {
    // Compresses one raster into a buffer that libjpeg allocates, frees it, and returns the
    // compressed size in bytes.
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    // Each scanline is read as four bytes per pixel, in B, G, R, unused order; the fourth byte is
    // ignored.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    // jpeg_set_defaults picks its settings from in_color_space, so it must follow that assignment.
    // The quality must come after it, or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    // TRUE keeps the quantisation tables baseline-compatible.
    jpeg_set_quality(&info, kQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One scanline per call. The const_cast is needed because libjpeg's row type is non-const,
    // although compression only reads it.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // size holds the final length once jpeg_finish_compress has run, so it is still valid after
    // the buffer is freed.
    std::free(buffer);
    return size;
}

void countPages(benchmark::State& state) {
    // kIsIterationInvariantRate multiplies 500 by the iteration count and divides by the elapsed
    // time, which gives pages per second.
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(kPages),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

// The band engine: 20,000 records of fixed text into 500 pages.
void BM_GenerateDisplayList(benchmark::State& state) {
    // One integer field with 20,000 rows. Every label has fixed text, so the values only drive how
    // many detail bands print.
    db::MemoryDataset records({{QStringLiteral("N"), db::FieldType::Integer}});
    for (int i = 0; i < kPages * kRows; ++i)
        records.appendRow({i});
    Report report;
    report.setDataset(&records, QStringLiteral("qConsulta"));
    report.page().topMargin = 20;
    report.page().bottomMargin = 15;
    Band* header = report.addBand(BandType::PageHeader, QStringLiteral("qrbandPageHeader"));
    header->setHeight(56);
    header->addLabel(QStringLiteral("qrlTitulo"))->setText(QStringLiteral("Relatório Gerencial"));
    Band* footer = report.addBand(BandType::PageFooter, QStringLiteral("qrbandFooter"));
    footer->setHeight(40);
    footer->addLabel(QStringLiteral("qrlTextoGenerico"))->setText(QStringLiteral("FenkWin"));
    Band* detail = report.addBand(BandType::Detail, QStringLiteral("qrsdReceitas"));
    // The room left for detail bands is the printable height minus the 56 px header and 40 px
    // footer. Taking 0.01 off each band keeps 40 of them from overflowing through rounding: a room
    // of 900 gives bands of 22.49.
    const double room = report.page().printableRect().height() - 56 - 40;
    detail->setHeight(room / kRows - 0.01);
    const char* texts[] = {"1.01.001.0001      RECEITA DE VENDAS", "3101", "Sim", "1.234.567,89"};
    for (int i = 0; i < 4; ++i) {
        Label* label = detail->addLabel();
        label->setText(QString::fromUtf8(texts[i]));
        label->setGeometry(4 + i * 150, 0, 140, 16);
    }
    for (auto _ : state) {
        const Document& document = report.generate();
        // If the layout ever gives a different page count, the benchmark stops with an error
        // instead of reporting a rate for some other report.
        if (document.pageCount() != kPages) {
            state.SkipWithError("the report did not make 500 pages");
            return;
        }
        benchmark::DoNotOptimize(document.pages.back().items.size());
    }
    countPages(state);
}

// Display list to JPEG pages: painting and encoding each page.
void BM_RenderJpegPages(benchmark::State& state) {
    const Document& document = fixedDocument();
    for (auto _ : state) {
        size_t bytes = 0;
        for (const Page& page : document.pages)
            bytes += encodeJpeg(renderPage(page, kDpi), JpegOptions{kQuality, false}).size();
        benchmark::DoNotOptimize(bytes);
    }
    countPages(state);
}

void BM_PaintPages(benchmark::State& state) {
    const Document& document = fixedDocument();
    for (auto _ : state) {
        for (const Page& page : document.pages)
            benchmark::DoNotOptimize(renderPage(page, kDpi).constBits());
    }
    countPages(state);
}

void BM_JpegEncoder(benchmark::State& state) {
    const auto& images = rasters();
    for (auto _ : state) {
        size_t bytes = 0;
        for (int p = 0; p < kPages; ++p)
            bytes += encodeJpeg(images[p % kRasters], JpegOptions{kQuality, false}).size();
        benchmark::DoNotOptimize(bytes);
    }
    countPages(state);
}

void BM_LibjpegAlone(benchmark::State& state) {
    const auto& images = rasters();
    for (auto _ : state) {
        size_t bytes = 0;
        for (int p = 0; p < kPages; ++p)
            bytes += libjpegAlone(images[p % kRasters]);
        benchmark::DoNotOptimize(bytes);
    }
    countPages(state);
}

// The anchor: the same primitives drawn straight onto a PDF writer, each
// font made once, nothing clipped.
void drawPdfDirect(const Document& document, QIODevice& device) {
    QPdfWriter writer(&device);
    // The layout of the first page is applied to the whole PDF, which holds because every page of
    // the fixed document has the same size.
    writer.setPageLayout(pageLayout(document.pages.front()));
    QPainter painter(&writer);
    // Converts report pixels to the writer's resolution. save() and restore() around each page
    // keep the scale from compounding from page to page.
    const double scale = writer.resolution() / kPixelsPerInch;
    // Fonts are cached by point size, bold and italic, with a linear search over the few kinds
    // this document uses. Colour is left out of the key because the pen carries it.
    std::vector<std::pair<FontSpec, QFont>> fonts;
    for (size_t p = 0; p < document.pages.size(); ++p) {
        // The writer starts with one page open, so a new page is added only before the second and
        // later pages.
        if (p > 0)
            writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        for (const Primitive& primitive : document.pages[p].items) {
            if (const auto* t = std::get_if<TextItem>(&primitive)) {
                auto f = std::find_if(fonts.begin(), fonts.end(), [&](const auto& e) {
                    return e.first.pointSize == t->font.pointSize && e.first.bold == t->font.bold &&
                           e.first.italic == t->font.italic;
                });
                if (f == fonts.end())
                    f = fonts.insert(fonts.end(), {t->font, reportFont(t->font, &writer)});
                painter.setFont(f->second);
                painter.setPen(t->font.color);
                painter.drawText(t->rect, int(t->alignment), t->text);
            } else if (const auto* l = std::get_if<LineItem>(&primitive)) {
                painter.setPen(QPen(l->color, l->width));
                painter.drawLine(l->from, l->to);
            } else if (const auto* r = std::get_if<RectItem>(&primitive)) {
                // An invalid border colour means no outline, and an invalid fill means an empty
                // brush.
                painter.setPen(r->border.isValid() ? QPen(r->border, r->borderWidth)
                                                   : QPen(Qt::NoPen));
                painter.setBrush(r->fill.isValid() ? QBrush(r->fill) : QBrush());
                painter.drawRect(r->rect);
                painter.setBrush(Qt::NoBrush);
            }
        }
        painter.restore();
    }
    // Ending the painter finishes the PDF in the device before the caller reads the buffer's size.
    painter.end();
}

using PdfWriting = void (*)(const Document&, QIODevice&);

void writeThroughRenderer(const Document& document, QIODevice& device) {
    writePdf(document, device);
}

// Each iteration writes into a fresh in-memory buffer. The size of the last one becomes the
// "bytes" counter, which main compares between the two writers.
void pdfBenchmark(benchmark::State& state, PdfWriting write) {
    const Document& document = fixedDocument();
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        write(document, buffer);
        size = buffer.size();
    }
    state.counters["bytes"] = double(size);
    countPages(state);
}

// The document as PDF through the renderer, into memory.
void BM_Pdf(benchmark::State& state) {
    pdfBenchmark(state, writeThroughRenderer);
}

void BM_PdfDirect(benchmark::State& state) {
    pdfBenchmark(state, drawPdfDirect);
}

qint64 pdfBytes(PdfWriting write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(fixedDocument(), buffer);
    return buffer.size();
}

} // namespace

// What callgrind counts (bench/report/instructions.sh): one PDF, and
// nothing else.
extern "C" __attribute__((noinline)) qint64 kovrelMeasuredPdf(PdfWriting write) {
    // extern "C" with noinline keeps one unmangled, separate function around the measured PDF, so
    // its instructions can be counted on their own.
    return pdfBytes(write);
}

namespace {

// --once=pdf|pdf-direto: one PDF after both writers warmed the caches
// (outside the counted function); prints its size in bytes.
int pdfOnce(const char* form) {
    // Chooses the writer from the text after "--once="; an unknown form prints an error and
    // returns 2.
    const PdfWriting write = std::strcmp(form, "pdf") == 0          ? writeThroughRenderer
                             : std::strcmp(form, "pdf-direto") == 0 ? drawPdfDirect
                                                                    : nullptr;
    if (!write) {
        std::fprintf(stderr, "unknown form %s\n", form);
        return 2;
    }
    // Running both writers once first builds the document and warms any caches outside the counted
    // function, so the count covers a single PDF.
    pdfBytes(writeThroughRenderer);
    pdfBytes(drawPdfDirect);
    std::printf("%lld\n", static_cast<long long>(kovrelMeasuredPdf(write)));
    return 0;
}

BENCHMARK(BM_GenerateDisplayList)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(kovrel::bench::onceOnly);
BENCHMARK(BM_RenderJpegPages)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(kovrel::bench::onceOnly);
BENCHMARK(BM_PaintPages)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(kovrel::bench::onceOnly);
BENCHMARK(BM_JpegEncoder)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(kovrel::bench::onceOnly);
BENCHMARK(BM_LibjpegAlone)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(kovrel::bench::onceOnly);
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->Apply(kovrel::bench::onceOnly);
BENCHMARK(BM_PdfDirect)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(kovrel::bench::onceOnly);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // "--once=" is 7 characters; the rest of the argument is the form.
    if (argc == 2 && std::strncmp(argv[1], "--once=", 7) == 0)
        return pdfOnce(argv[1] + 7);
    kovrel::bench::MedianReporter reporter;
    kovrel::bench::runInterleaved(argc, argv, reporter);

    // Each ratio in wall time and in CPU time: under load the CPU time is
    // the steadier of the two.
    const auto ratio = [&](const char* measured, const char* anchor, double* wall, double* cpu) {
        const double w = reporter.time(anchor), c = reporter.cpuTime(anchor);
        *wall = w > 0 ? reporter.time(measured) / w : 0;
        *cpu = c > 0 ? reporter.cpuTime(measured) / c : 0;
        return *wall > 0;
    };
    double wall = 0, cpu = 0;
    if (ratio("BM_JpegEncoder", "BM_LibjpegAlone", &wall, &cpu))
        std::printf("JPEG encoder: %.1f%% of libjpeg alone's wall time, %.1f%% of its CPU time "
                    "(goal: at most 110%%)\n",
                    100.0 * wall, 100.0 * cpu);
    // The encoding share is encoder / (encoder + paint): 200 ms of encoding and 600 ms of painting
    // print 25.0%.
    const double encoder = reporter.time("BM_JpegEncoder");
    const double paint = reporter.time("BM_PaintPages");
    if (encoder > 0 && paint > 0) {
        std::printf("JPEG encoding: %.1f%% of a page's painting and encoding\n",
                    100.0 * encoder / (encoder + paint));
    }
    if (ratio("BM_Pdf", "BM_PdfDirect", &wall, &cpu)) {
        // The file-size ratio uses the bytes counters and prints 0 when the direct writer's size
        // is missing.
        const double bytes = reporter.counter("BM_Pdf", "bytes");
        const double directBytes = reporter.counter("BM_PdfDirect", "bytes");
        std::printf("PDF: %.2fx the wall time of drawing straight onto a PDF writer, %.2fx its "
                    "CPU time, file %.2fx (goal: at most 1.2x each)\n",
                    wall, cpu, directBytes > 0 ? bytes / directBytes : 0.0);
    }
    return reporter.exitCode();
}
