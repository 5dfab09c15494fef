#pragma once
// Scenario files: one JSON object a line, each an input at a time of real seconds.
//   {"at":1.0,"do":"drag","x":0,"y":1}   {"at":4,"do":"release"}
//   {"at":2,"do":"touch","x":0.2,"y":0.8}   a finger put down at that share of the window's
//                                           width and height (from its top left), held until
//                                           "release"; a "drag" after it moves that finger
//   {"at":5,"do":"click","path":P}     a press and release at the centre of the active UI
//                                         element at the object path P, such as
//                                         Canvas/MainWindow/SettingBtn (config/ScenePaths.h)
//   {"at":6,"do":"key","key":"A"}        a key pressed and released the next frame; with
//                                         "hold":SECONDS it stays down that long
//   {"at":6,"do":"stick","x":0,"y":1}    the gamepad's left stick pushed (-1..1 each way,
//                                         y up), there until the next stick step
//   {"at":6,"do":"wheel","x":0.5,"y":0.5,"notches":-2}   the mouse wheel turned (up positive)
//                                         with the mouse at that share of the window
//   {"at":7,"do":"state"}
// Blank lines and lines starting with '#' are skipped.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hi {

struct ScenarioStep {
    double at = 0;
    std::string action;
    double x = 0, y = 0;
    std::string path;
    std::string key;
    double hold = 0;     // seconds a key stays down (0: released the next frame)
    double notches = 0;  // the wheel's turn
    int line = 0;
};

class Scenario {
public:
    using Handler = std::function<void(const ScenarioStep&)>;

    // Reads `file`; on failure returns false with one message naming the file, the line and
    // what was expected.
    bool Load(const std::string& file, std::string& error);
    // The same for the file's `content`, read already; `file` names it in messages.
    bool LoadText(const std::string& content, const std::string& file, std::string& error);
    // The handler of an action ("click", "drag", ...).
    void SetHandler(const std::string& action, Handler h) { handlers_[action] = std::move(h); }
    // Runs every step due by `realSeconds`, in file order.
    void RunDue(double realSeconds);
    bool Finished() const { return next_ >= steps_.size(); }
    double LastTime() const { return steps_.empty() ? 0 : steps_.back().at; }
    const std::vector<ScenarioStep>& steps() const { return steps_; }

private:
    std::vector<ScenarioStep> steps_;
    std::size_t next_ = 0;
    std::map<std::string, Handler> handlers_;
};

}  // namespace hi
