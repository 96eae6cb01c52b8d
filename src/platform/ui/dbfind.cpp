/*
 * TDBFind is a line edit that searches as the user types. Each textEdited calls find(), which runs
 * a case-insensitive, partial-key locate on the chosen field and reports the result through
 * located().
 */
#include "ui/dbfind.h"

#include "ui/slotguard.h"

#include <QStyle>
#include <algorithm>

namespace kovrel::ui {

TDBFind::TDBFind(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this,
            guarded(this, [this](const QString& text) { find(text); }));
}

bool TDBFind::find(const QString& text) {
    // Nothing is emitted on these early returns. located() fires only after a locate has really
    // run.
    if (text.isEmpty() || !dataset_ || !dataset_->active() || field_.isEmpty())
        return false;
    db::LocateOptions options;
    options.caseInsensitive = true;
    options.partialKey = true;
    const bool found = dataset_->locate(field_, text, options);
    emit located(found);
    return found;
}

QSize TDBFind::minimumSizeHint() const {
    constexpr int kCharacters = 14;
    QSize hint = QLineEdit::minimumSizeHint();
    // The frame width is counted on both sides. For example, with a zero 7 pixels wide, frame 1
    // and no text margins, the width is at least 98 + 2 + 5 = 105.
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QMargins margins = textMargins();
    hint.setWidth(
        std::max(hint.width(), fontMetrics().horizontalAdvance(QString(kCharacters, u'0')) + frame +
                                   margins.left() + margins.right() + 5));
    return hint;
}

} // namespace kovrel::ui
