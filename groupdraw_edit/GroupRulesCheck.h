#pragma once

#include "groupdraw_edit/engine/GroupCheckWording.h"

#include "core/GroupDrawDocument.h"

#include <QObject>
#include <QTimer>

#include <optional>

class QThread;

namespace kelvora {

// The editor's live check: whether a grouping can keep every rule of the document. The
// engine runs on a worker thread a moment after the last change, so typing never waits
// for it; a change made while a check runs makes that check's answer stale, and only the
// answer for the newest document is given.
class GroupRulesCheck : public QObject {
    Q_OBJECT

public:
    // How long the check waits for the next change before it starts.
    static constexpr int DelayMs = 250;
    // The largest class checked as the teacher types: the engine's figures are for classes
    // up to 60, and a roster of thousands read from a broken file would take minutes and
    // the memory of the machine.
    static constexpr int MaxCheckedClass = 100;

    explicit GroupRulesCheck(QObject* parent = nullptr);
    // Waits for a running check; the engine's work bounds keep that short.
    ~GroupRulesCheck() override;

    // The document changed: check it once the changes rest.
    void request(const GroupDrawDocument& document);
    // Whether an answer is still to come.
    bool pending() const;
    const GroupCheckWording& latest() const { return latest_; }

signals:
    // A check is waiting or running; the last answer no longer holds.
    void checking();
    // The answer for the newest document.
    void checked(const kelvora::GroupCheckWording& wording);

private:
    struct Input {
        StudentList students;
        GroupRules rules;
        GroupHistory history;
        int groupCount = 0;
    };

    static GroupCheckWording run(const Input& input);
    void startNext();

    QTimer delay_;
    std::optional<Input> waiting_;
    QThread* worker_ = nullptr;
    GroupCheckWording latest_;
};

} // namespace kelvora
