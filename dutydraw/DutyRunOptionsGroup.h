#pragma once

#include "dutydraw/DutyRun.h"
#include "ui/Dialogs.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;

namespace kelvora {

class MediaChoiceGroup;

// "파일 상세 설정" of the start window: the draw method, the no-repeat option and the
// music and picture choices, which the teacher may change for this run.
class DutyRunOptionsGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit DutyRunOptionsGroup(Dialogs& dialogs, QWidget* parent = nullptr);

    // The file's options; the method stays as the teacher chose it.
    void showDocument(const DutyDrawDocument& document);
    // Writes the options into a run or a document about to be read into.
    void applyTo(DutyDrawDocument& document) const;
    DutyRun::Method method() const;
    // Shows the choices after a random pick, so the list shows the item drawn.
    void showMedia(const MediaChoice& music, const MediaChoice& picture);

    MediaChoiceGroup* music() const { return music_; }
    MediaChoiceGroup* picture() const { return picture_; }

private:
    QComboBox* methods_;
    QCheckBox* noRepeat_;
    MediaChoiceGroup* music_;
    MediaChoiceGroup* picture_;
};

} // namespace kelvora
