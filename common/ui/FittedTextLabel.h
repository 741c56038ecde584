#pragma once

#include <QLabel>

namespace kelvora {

// A label for a text of any length in a fixed box (a question, an answer, a duty name, a
// notice). The text wraps at word boundaries; where it does not fit, the font shrinks step
// by step down to a size still readable from the back row; only beyond that are the last
// lines cut with "…", and the whole text shows as the label's tooltip. The text is always
// plain text.
class FittedTextLabel : public QLabel {
    Q_OBJECT

public:
    // The label's font at construction (or set later with setFont) is the largest size.
    explicit FittedTextLabel(QWidget* parent = nullptr, int minimumPixelSize = 14);

    void setFullText(const QString& text);
    QString fullText() const { return fullText_; }
    // True when even the smallest size could not hold the whole text.
    bool cut() const { return cut_; }
    // Shows the whole text on hover even when it fits (a line the reader may want to copy
    // down or read at leisure, such as a notice).
    void setToolTipAlways(bool always);
    int shownPixelSize() const { return shownPixelSize_; }

    // The largest pixel size from `largest` down to `smallest` at which `text`, wrapped at
    // word boundaries (or anywhere inside a word longer than a line), fits `box`; 0 when none
    // does.
    static int fittingPixelSize(const QString& text, QFont font, const QSize& box, int largest, int smallest);

    // For one line in a painted cell: shrinks `font` until `text` fits `width`, down to
    // `smallest` pixels, and returns the text, cut with "…" only when even that is too wide.
    static QString fitLine(QFont& font, const QString& text, int width, int smallest);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();
    QString cutToFit(const QFont& font, const QSize& box) const;

    QString fullText_;
    QFont largestFont_;
    QFont shownFont_;
    int minimumPixelSize_;
    int shownPixelSize_ = 0;
    bool cut_ = false;
    bool fitting_ = false;
    bool toolTipAlways_ = false;
};

} // namespace kelvora
