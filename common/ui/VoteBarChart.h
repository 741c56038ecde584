#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

namespace kelvora {

// The ten answer rows of the result screen, painted in one widget so a reveal that moves
// every bar each tick stays cheap: per row a rank label, the answer label, the bar and the
// count box. Rows keep the answer order; row j is answer j + 1.
class VoteBarChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int RowCount = 10;

    struct Row {
        // The row and its four elements are drawn at all.
        bool shown = false;
        QString rank;
        bool rankShown = true;
        QString answer;
        bool answerShown = true;
        int value = 0;
        int scale = 1;

        bool operator==(const Row&) const = default;
    };

    explicit VoteBarChart(QWidget* parent = nullptr);

    // Repaints only when something changed.
    void setRows(const QVector<Row>& rows);
    const QVector<Row>& rows() const { return rows_; }

signals:
    // The rows differ from the ones shown before; a reveal step can be followed by it.
    void rowsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<Row> rows_;
};

} // namespace kelvora
