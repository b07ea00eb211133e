// The scripted player of the headless tests: one vocabulary of steps (move, press,
// release, click, tap, type, tap a pad button, wait, wait until) run one at a time, each looked at
// once per input poll, that is once per frame, from the platform's poll hook.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/testing.h"

namespace testenv {

// Thrown at the poll limit by default: a script that stalls ends its run.
struct TimedOut {};

class Script {
public:
    // A step is looked at once per frame until it returns true; the next step
    // is first looked at in the frame after.
    using Step = std::function<bool()>;

    void Then(Step step);
    // Acts once.
    void Do(std::function<void()> act);
    // Waits for the condition, then acts in the same frame.
    void When(std::function<bool()> ready, std::function<void()> act);
    // Lets frames pass.
    void Wait(int frames);
    void Until(std::function<bool()> done);
    void MoveTo(double x, double y);
    void Press(int button = 1);
    void Release(int button = 1);
    // Moves and lets the pointer's place reach the frame (it reaches MouseX two
    // frames after the move and PrevMouseX one frame later).
    void PointAt(double x, double y);
    // Points, presses for two frames, lets go and waits two frames.
    void Click(double x, double y, int button = 1);
    // The same with the place worked out when the click begins.
    void Click(std::function<void(double&, double&)> where, int button = 1);
    // A key pressed and let go at once: down for one frame.
    void Tap(int key);
    // Characters typed in one frame.
    void Type(const std::string& text);
    // A button of a test pad (platform::AttachTestPad) held for two frames, then
    // let go: SDL reads the pad at each poll.
    void PadTap(int pad, int button);

    // Installs the script as the platform's poll hook and turns the draw log on.
    void Start();
    // Removes the poll hook.
    void Stop();
    // Forgets every step and hook: a fresh player.
    void Reset();
    bool Finished() const { return steps_.empty(); }
    size_t StepsLeft() const { return steps_.size(); }

    // What the frame before this poll drew (the draw log taken at the poll).
    const std::vector<platform::DrawRecord>& LastFrame() const { return lastFrame_; }
    bool Drew(const std::string& text) const;
    const platform::DrawRecord* Text(const std::string& text) const;
    // Images of one handle the last frame drew, optionally of frames first..last.
    std::vector<platform::DrawRecord> Images(int handle, int first = -1, int last = -1) const;

    // Runs first at every poll; the steps wait while it returns false.
    std::function<bool()> everyPoll;
    // Called when no step is left, to plan the next ones (a bot player).
    std::function<void()> planner;
    // Polls so far and their limit; at the limit onLimit runs (by default it
    // throws TimedOut).
    long long polls = 0;
    long long pollLimit = 50000;
    std::function<void()> onLimit;

private:
    void Poll();
    std::deque<Step> steps_;
    std::vector<platform::DrawRecord> lastFrame_;
};

// The scripted player of the running test (made fresh by FreshProgram).
Script& Player();
// True when the last frame drew this text.
bool Drew(const std::string& text);

}  // namespace testenv
