/*
 * Queues test steps and runs them one per input poll. Every helper builds a Step through Then,
 * which appends to a deque. Start installs Poll as the platform's poll hook. Each Poll counts
 * against the limit, takes the draw log as the last frame's snapshot, runs everyPoll and the
 * planner, and then looks at the front step, dropping it once it returns true. The text and image
 * queries search only that snapshot.
 */
#include "support/scripted_player.h"

#include <memory>

namespace testenv {

void Script::Then(Step step) { steps_.push_back(std::move(step)); }

void Script::Do(std::function<void()> act) {
    // Always returns true, so the next step is first looked at on the following poll.
    Then([act] {
        act();
        return true;
    });
}

void Script::When(std::function<bool()> ready, std::function<void()> act) {
    Then([ready, act] {
        if (!ready()) return false;
        act();
        return true;
    });
}

void Script::Wait(int frames) {
    // The counter lives in shared storage so it persists across calls of the stored function. For
    // example, Wait(3) returns false, false, then true, taking three polls; zero or a negative
    // count finishes on the first look.
    auto left = std::make_shared<int>(frames);
    Then([left] { return --*left <= 0; });
}

void Script::Until(std::function<bool()> done) { Then(std::move(done)); }

void Script::MoveTo(double x, double y) {
    Do([x, y] { platform::ScriptMouseMove(x, y); });
}

void Script::Press(int button) {
    Do([button] { platform::ScriptMouseDown(button); });
}

void Script::Release(int button) {
    Do([button] { platform::ScriptMouseUp(button); });
}

void Script::PointAt(double x, double y) {
    MoveTo(x, y);
    Wait(3);
}

void Script::Click(double x, double y, int button) {
    PointAt(x, y);
    Press(button);
    Wait(2);
    Release(button);
    Wait(2);
}

void Script::Click(std::function<void(double&, double&)> where, int button) {
    // The position is worked out when this step runs, not when it is queued.
    Do([where] {
        double x = 0, y = 0;
        where(x, y);
        platform::ScriptMouseMove(x, y);
    });
    Wait(3);
    Press(button);
    Wait(2);
    Release(button);
    Wait(2);
}

void Script::Tap(int key) {
    Do([key] { platform::ScriptKeyTap(key); });
}

void Script::Type(const std::string& text) {
    Do([text] {
        // The cast keeps characters above 127 from becoming negative codes.
        for (char c : text) platform::ScriptChar(static_cast<unsigned char>(c));
    });
}

void Script::PadTap(int pad, int button) {
    Do([pad, button] { platform::SetTestPadButton(pad, button, true); });
    Wait(2);
    Do([pad, button] { platform::SetTestPadButton(pad, button, false); });
}

void Script::Poll() {
    // Past the limit, every further poll calls onLimit again. Without it, TimedOut is thrown out
    // of the poll hook.
    if (++polls > pollLimit) {
        if (onLimit) onLimit();
        else throw TimedOut{};
    }
    // Swapping hands the frame's records to lastFrame_ without copying. The old snapshot is then
    // cleared, so the next frame's log starts empty.
    lastFrame_.swap(platform::DrawLog());
    platform::ClearDrawLog();
    // When everyPoll returns false, no step is looked at on this poll.
    if (everyPoll && !everyPoll()) return;
    if (steps_.empty() && planner) planner();
    // Only the front step runs, at most once per poll.
    if (!steps_.empty() && steps_.front()()) steps_.pop_front();
}

void Script::Start() {
    platform::EnableDrawLog(true);
    platform::SetPollHook([this](long long) { Poll(); });
}

void Script::Stop() { platform::SetPollHook(nullptr); }

void Script::Reset() {
    Stop();
    steps_.clear();
    lastFrame_.clear();
    everyPoll = nullptr;
    planner = nullptr;
    onLimit = nullptr;
    polls = 0;
    // The limit goes back to its default along with the steps and hooks.
    pollLimit = 50000;
}

bool Script::Drew(const std::string& text) const { return Text(text) != nullptr; }

const platform::DrawRecord* Script::Text(const std::string& text) const {
    // Returns the first matching text record. The pointer stays valid only until the next Poll
    // replaces the snapshot.
    for (const auto& r : lastFrame_)
        if (r.op == "text" && r.text == text) return &r;
    return nullptr;
}

std::vector<platform::DrawRecord> Script::Images(int handle, int first, int last) const {
    std::vector<platform::DrawRecord> out;
    for (const auto& r : lastFrame_)
        if (r.op == "image" && r.handle == handle && (first < 0 || (r.frame >= first && r.frame <= last)))
            out.push_back(r);
    return out;
}

Script& Player() {
    static Script player;
    return player;
}

bool Drew(const std::string& text) { return Player().Drew(text); }

}  // namespace testenv
