/*
 * Reads a script of timed steps, one JSON object a line, and carries them out while a run goes on.
 * LoadText checks each step and stores it with its line number; RunDue, called with the time
 * elapsed so far, passes the steps that have come due to the handler registered under their
 * action's name. Steps are kept in time order and a cursor marks the next one, so each is handed
 * out at most once.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/system/RegularFile.h"

namespace hi {

bool Scenario::Load(const std::string& file, std::string& error) {
    std::string text, why;
    if (!ReadRegularFile(file, kTextFileLimit, text, why)) return error = file + ": " + why, false;
    return LoadText(text, file, error);
}

// Stops at the first bad line with a message that gives its place. Steps are appended to those
// already held, and the ones before a bad line stay, so a scenario whose load failed should not be
// run.
bool Scenario::LoadText(const std::string& content, const std::string& file, std::string& error) {
    std::istringstream in(content);
    std::string text;
    int lineNo = 0;
    double lastAt = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        auto first = text.find_first_not_of(" \t\r");
        // A line is a comment only if # is its first character after blanks; a # further on is
        // part of the JSON. Skipped lines still count in the line number.
        if (first == std::string::npos || text[first] == '#') continue;
        std::string where = file + ":" + std::to_string(lineNo);
        std::string perr;
        auto v = JsonValue::Parse(text, &perr);
        if (!v) return error = where + ": not valid JSON (" + perr + ")", false;
        if (!v->IsObject())
            return error = where + ": expected an object {\"at\": SECONDS, \"do\": ACTION}", false;
        ScenarioStep s;
        s.line = lineNo;
        auto at = v->Number("at");
        if (!at || *at < 0) return error = where + ": expected \"at\": a number of seconds >= 0", false;
        // Equal times are allowed and such steps run in file order. RunDue stops at the first step
        // not yet due, so one out of order would be held back by those before it.
        if (*at < lastAt)
            return error = where + ": \"at\" goes back in time (steps must be in time order)", false;
        lastAt = s.at = *at;
        auto act = v->String("do");
        static const std::vector<std::string> kActions = {"drag", "touch", "release", "click",
                                                          "key",  "stick", "wheel",   "state"};
        // A new action needs its name here as well as a handler. "release" and "state" have no
        // branch below because they take no fields of their own.
        if (!act || std::find(kActions.begin(), kActions.end(), *act) == kActions.end())
            return error = where +
                           ": expected \"do\": one of drag, touch, release, click, key, stick, wheel, state",
                   false;
        s.action = *act;
        if (s.action == "drag") {
            auto x = v->Number("x"), y = v->Number("y");
            if (!x || !y)
                return error = where + ": drag expects numbers \"x\" and \"y\" (the joystick direction)",
                       false;
            s.x = *x;
            s.y = *y;
        } else if (s.action == "touch") {
            auto x = v->Number("x"), y = v->Number("y");
            // Shares of the window rather than pixels, so 0.5 and 0.5 mean its middle at any size.
            // Both edges, 0 and 1, are allowed.
            if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1)
                return error =
                           where +
                           ": touch expects numbers \"x\" and \"y\" from 0 to 1 (the point's share of the "
                           "window's width and height, from its top left)",
                       false;
            s.x = *x;
            s.y = *y;
        } else if (s.action == "click") {
            auto p = v->String("path");
            if (!p || p->empty())
                return error = where + ": click expects \"path\": the UI element's path", false;
            s.path = *p;
        } else if (s.action == "key") {
            auto k = v->String("key");
            if (!k || k->empty()) return error = where + ": key expects \"key\": the key's name", false;
            s.key = *k;
            // "hold" is optional, and without it the step keeps its default. Testing for the key
            // first means that a "hold" of the wrong type is an error and not silently the
            // default.
            if (v->Has("hold")) {
                auto hold = v->Number("hold");
                if (!hold || !(*hold >= 0))
                    return error = where + ": key expects \"hold\": a number of seconds >= 0", false;
                s.hold = *hold;
            }
        } else if (s.action == "wheel") {
            auto x = v->Number("x"), y = v->Number("y"), n = v->Number("notches");
            if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1 || !n)
                return error =
                           where +
                           ": wheel expects numbers \"x\" and \"y\" from 0 to 1 (the mouse's share of the "
                           "window's width and height) and \"notches\" (up positive)",
                       false;
            s.x = *x;
            s.y = *y;
            s.notches = *n;
        } else if (s.action == "stick") {
            auto x = v->Number("x"), y = v->Number("y");
            if (!x || !y || std::fabs(*x) > 1 || std::fabs(*y) > 1)
                return error =
                           where + ": stick expects numbers \"x\" and \"y\" from -1 to 1 (the left stick)",
                       false;
            s.x = *x;
            s.y = *y;
        }
        steps_.push_back(std::move(s));
    }
    if (in.bad())
        return error = file + ":" + std::to_string(lineNo + 1) + ": cannot be read (read error)", false;
    return true;
}

void Scenario::RunDue(double realSeconds) {
    // The small allowance absorbs rounding in a summed time: ten frames of 0.1 add up to
    // 0.9999999999999999, and a step at 1 should still run on that frame. A long frame may bring
    // several steps due, which all run in this call.
    while (next_ < steps_.size() && steps_[next_].at <= realSeconds + 1e-9) {
        // The cursor moves on before the handler is looked up, so a step without one is logged
        // once and passed over instead of blocking the rest. s refers into steps_, so a handler
        // must not cause steps to be added.
        const ScenarioStep& s = steps_[next_++];
        auto it = handlers_.find(s.action);
        if (it == handlers_.end()) {
            Log::Error("scenario line " + std::to_string(s.line) + ": '" + s.action +
                       "' is not available in this run");
            continue;
        }
        it->second(s);
    }
}

}  // namespace hi
