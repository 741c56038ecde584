#pragma once

#include <QGroupBox>

class QLabel;

namespace kelvora {

// The editors' "미리보기" panel: a 200 by 150 picture, stretched to the box.
class PicturePreview : public QGroupBox {
    Q_OBJECT

public:
    static constexpr int PictureWidth = 200;
    static constexpr int PictureHeight = 150;

    explicit PicturePreview(QWidget* parent = nullptr);

    // False, with the picture cleared, when the file cannot be loaded.
    bool load(const QString& path);
    void clear();
    QLabel* picture() const { return picture_; }

private:
    QLabel* picture_;
};

} // namespace kelvora
