/*
 * Captures the strings a widget paints. TextRecorder is a paint device whose engine discards
 * pixmaps, paths and polygons and appends the text of every text item to a list in drawing order.
 * paintedTexts renders the widget into a recorder of the widget's size and returns that list, so a
 * test can compare visible text without comparing pixels.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QStringList>
#include <QTextItem>
#include <QWidget>

namespace kovrel::testing {

// The texts a widget paints, in order, as its paint event draws them
// (after eliding and formatting): what a user reads on the screen.
//
//   const QStringList shown = paintedTexts(*grid.viewport());
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : size_(size) {}
    // paintEngine() is const while the engine collects texts, hence engine_ is mutable.
    QPaintEngine* paintEngine() const override { return &engine_; }
    const QStringList& texts() const { return engine_.texts; }

protected:
    // Fixed metrics of 96 dpi, 32-bit depth and ratio 1, whatever the screen.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    struct Engine : QPaintEngine {
        // Declaring every feature lets QPainter hand drawing to this engine as it is instead of
        // emulating it.
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        // Each text item adds one entry, in the order the paint code draws them.
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return User; }
        QStringList texts;
    };
    QSize size_;
    mutable Engine engine_;
};

inline QStringList paintedTexts(QWidget& widget) {
    TextRecorder recorder(widget.size());
    // render runs the paint events of the widget and its children into the recorder.
    widget.render(&recorder);
    return recorder.texts();
}

} // namespace kovrel::testing
