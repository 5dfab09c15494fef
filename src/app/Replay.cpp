/*
 * Turns a run into a text recording and turns such a text back into the same inputs.
 * ReplayRecorder writes the header in Open, adds a line for each change of frame time, input or
 * focus change during the run, flushes in EndFrame and closes the file in Finish. ReplayPlayer
 * checks the whole text before anything is played and sorts it into two lists in frame order,
 * events and frame times. FrameTime and Feed walk these lists with a cursor each that only moves
 * forward, so frames must be asked for in rising order. The action names and fields the recorder
 * writes must stay in step with those LoadText accepts.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "platform/json/JsonValue.h"
#include "platform/system/RegularFile.h"

namespace hi {
namespace {

// Open writes this number and ParseHeader demands it, so raising it makes the player refuse
// recordings made before the change.
constexpr int kFormat = 1;

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            // The backslash goes in front and the character itself follows: a"b is written as
            // a\"b.
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 text, would
            // be negative there and be taken for control characters. With it they are copied
            // through unchanged. The escape needs six characters and the closing null, which fit
            // in the buffer.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Numbers written so that reading them back gives the very same value: doubles with 17
// digits, the pointers' floats with 9.
std::string Exact(double v, int digits) {
    char buf[40];
    // The * takes the precision from digits. With 17 digits, 0.1 is written as
    // 0.10000000000000001, which reads back as the same double; a shorter form could come back as
    // a neighbouring value and let the replayed run drift from the recorded one.
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}

// A JSON object of text values (quoted) or whole numbers.
template <class Pairs>
std::string Object(const Pairs& pairs) {
    std::string out = "{";
    for (const auto& [k, v] : pairs) {
        // The text starts as a lone brace, so a size above 1 means a pair is already there and a
        // comma is due. No pairs at all give {}.
        if (out.size() > 1) out += ',';
        out += Quote(k) + ":";
        // Chosen at compile time by the pair's value type, because std::to_string does not accept
        // a string. The decay drops the const that the binding carries, without which the
        // comparison with std::string would fail.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
            out += Quote(v);
        else
            out += std::to_string(v);
    }
    return out + "}";
}

// True for a present value without a fraction within lo to hi, both included. A missing value
// gives false, and so does NaN, which never equals itself. Callers check with this before they
// cast, since converting a double outside the integer type's range is undefined.
bool WholeNumber(std::optional<double> v, double lo, double hi) {
    return v && std::floor(*v) == *v && *v >= lo && *v <= hi;
}

// State-line fields a replay does not compare: what the machine decides, not the game (the
// wall-clock timings, including which frame was slowest and how many were slow, and the
// sound device) and what only the autopilot reports (a replay feeds its inputs, not the bot).
bool ReplayIgnoresField(const std::string& key) {
    // A key shorter than the tail is ruled out first, which keeps the subtraction of the unsigned
    // sizes from wrapping round.
    auto endsWith = [&](const char* tail) {
        std::string t(tail);
        return key.size() >= t.size() && key.compare(key.size() - t.size(), t.size(), t) == 0;
    };
    // rfind with position 0 can match only at the start, so it tests for a prefix.
    // "frames_over_50" is ignored this way, while a key named just "frames" is still compared.
    return key.rfind("ms_", 0) == 0 || endsWith("_ms") || key == "audio_device" || key == "frame_max_at" ||
           key == "fps" || key.rfind("render_", 0) == 0 || key.rfind("frames_over_", 0) == 0 ||
           key == "bot" || key.rfind("bot_", 0) == 0;
}

}  // namespace

// ---------------------------------------------------------------- recording

bool ReplayRecorder::Open(const std::string& file, const ReplayStart& s, std::string& error) {
    // Kept for the message Finish may have to give long after this call.
    file_ = file;
    std::string why;
    // The comma operator sets the message and then yields false, so one statement both reports and
    // returns. The same form is used for the failures below.
    if (!out_.Open(file, OutFile::Mode::Replace, Links::Follow, why))
        return error = "--record " + file + ": cannot be written (" + why + ")", false;
    std::ostringstream header;
    header << "{\"replay\":" << kFormat << ",\"version\":" << Quote(s.version) << ",\"seed\":" << s.seed
           << ",\"mode\":" << (s.headless ? "\"headless\"" : "\"window\"")
           << ",\"save\":" << (s.freshSave ? "\"fresh\"" : "\"existing\"") << ",\"today\":" << Quote(s.today)
           << ",\"scene\":" << Quote(s.scene) << ",\"assets\":" << Quote(s.assets)
           << ",\"remote\":" << Object(s.remote) << ",\"ads\":" << Object(s.ads)
           << ",\"sdk\":" << Object(s.sdk) << "}\n";
    // The header is written directly and flushed at once, so a path that cannot be written is
    // reported here, before the run begins, and a run that dies in its first frame still leaves
    // its seed and options.
    out_.Write(header.str());
    if (!out_.Flush()) return error = "--record " + file + ": cannot be written (" + out_.why() + ")", false;
    return true;
}

// Writes one line and marks the frame as having something to flush. The action goes in unescaped,
// so it must be a plain name, and rest must be empty or begin with a comma and be valid JSON
// already.
void ReplayRecorder::Line(long frame, const std::string& action, const std::string& rest) {
    out_.Write("{\"frame\":" + std::to_string(frame) + ",\"do\":\"" + action + '"' + rest + "}\n");
    unflushed_ = true;
}

void ReplayRecorder::FrameTime(long frame, double dt) {
    // Nothing is stored before the first call, so the first frame time is written whatever it is.
    // The comparison is exact on purpose: even a tiny change has to be recorded for playback to
    // step by the same values.
    if (lastDt_ && *lastDt_ == dt) return;
    lastDt_ = dt;
    Line(frame, "dt", ",\"dt\":" + Exact(dt, 17));
}

void ReplayRecorder::Feed(long frame, const InputFeed& f) {
    // Builds the two coordinates under the names given, so a screen size can be written as w and h
    // and a point as x and y from the same position. Nine digits are enough to restore a float
    // exactly.
    auto at = [&](const char* xName, const char* yName) {
        return std::string(",\"") + xName + "\":" + Exact(f.position.x, 9) + ",\"" + yName +
               "\":" + Exact(f.position.y, 9);
    };
    auto pointer = [&] { return ",\"pointer\":" + std::to_string(f.pointer) + at("x", "y"); };
    switch (f.kind) {
        case InputFeed::Kind::ScreenSize:
            // Only an unchanged size is dropped. Repeated pointer, stick and wheel inputs are
            // written each time.
            if (lastScreen_ && lastScreen_->x == f.position.x && lastScreen_->y == f.position.y) break;
            lastScreen_ = f.position;
            Line(frame, "screen", at("w", "h"));
            break;
        case InputFeed::Kind::PointerDown:
            Line(frame, "down", pointer());
            break;
        case InputFeed::Kind::PointerMove:
            Line(frame, "move", pointer());
            break;
        case InputFeed::Kind::PointerUp:
            Line(frame, "up", pointer());
            break;
        case InputFeed::Kind::KeyDown:
            Line(frame, "key_down", ",\"key\":" + Quote(std::string(f.key)));
            break;
        case InputFeed::Kind::KeyUp:
            Line(frame, "key_up", ",\"key\":" + Quote(std::string(f.key)));
            break;
        case InputFeed::Kind::Stick:
            Line(frame, "stick", at("x", "y"));
            break;
        case InputFeed::Kind::Wheel:
            Line(frame, "wheel", at("x", "y") + ",\"notches\":" + Exact(f.notches, 9));
            break;
    }
}

void ReplayRecorder::Focus(long frame, bool focused) {
    Line(frame, focused ? "focus_gained" : "focus_lost", "");
}

void ReplayRecorder::EndFrame() {
    // A frame without new lines costs no flush. The flush result is not looked at here; the
    // outcome of the recording is reported by Finish.
    if (!unflushed_) return;
    out_.Flush();
    unflushed_ = false;
}

// The frame number on the end line is the count of frames run, so after frames 0 to 599 it is 600.
// The state line is inserted as it stands and must be a JSON object, or LoadText will refuse the
// end line.
bool ReplayRecorder::Finish(long frames, const std::string& stateLine, std::string& error) {
    Line(frames, "end", ",\"state\":" + stateLine);
    if (!out_.Close())
        return error = "--record " + file_ + ": writing the recording failed (" + out_.why() + ")", false;
    return true;
}

// ---------------------------------------------------------------- playing back

bool ReplayPlayer::ParseHeader(const std::string& text, const std::string& where, std::string& error) {
    const std::string expected =
        where + ": expected the replay header {\"replay\":1,\"version\":...,\"seed\":...} as the first line";
    std::string perr;
    auto v = JsonValue::Parse(text, &perr);
    if (!v) return error = where + ": not valid JSON (" + perr + ")", false;
    if (!v->IsObject() || !v->Has("replay")) return error = expected, false;
    // A missing or non-numeric "replay" gives an empty optional, which differs from 1 and is
    // refused by the same test.
    if (v->Number("replay") != std::optional<double>(kFormat))
        return error = where + ": \"replay\": expected format 1, the only one this game reads", false;
    // Reads one required string. An empty string is accepted, but a missing key is not, which is
    // why the recorder writes the fields even when they have no value.
    auto str = [&](const char* key, std::string& out) {
        auto s = v->String(key);
        if (!s) return error = where + ": expected \"" + key + "\": a string", false;
        out = *s;
        return true;
    };
    std::string mode, save;
    // The || chain stops at the first failure, so error names that key and no later call
    // overwrites it.
    if (!str("version", start_.version) || !str("today", start_.today) || !str("scene", start_.scene) ||
        !str("assets", start_.assets) || !str("mode", mode) || !str("save", save))
        return false;
    auto seed = v->Number("seed");
    // The bounds are those of a 32-bit unsigned value, checked before the cast below.
    if (!WholeNumber(seed, 0, 4294967295.0))
        return error = where + ": expected \"seed\": a whole number from 0 to 4294967295", false;
    start_.seed = static_cast<unsigned>(*seed);
    if (mode != "headless" && mode != "window")
        return error = where + ": expected \"mode\": \"headless\" or \"window\"", false;
    start_.headless = mode == "headless";
    if (save != "fresh" && save != "existing")
        return error = where + ": expected \"save\": \"fresh\" or \"existing\"", false;
    start_.freshSave = save == "fresh";
    auto remote = v->Member("remote");
    if (!remote || !remote->IsObject())
        return error = where + ": expected \"remote\": an object of whole numbers", false;
    for (const std::string& k : remote->Keys()) {
        auto n = remote->Number(k);
        // The limits of a 32-bit int: 2147483647 passes, 2147483648 is refused instead of being
        // cast.
        if (!WholeNumber(n, -2147483648.0, 2147483647.0))
            return error = where + ": \"remote\": expected a whole number for \"" + k + "\"", false;
        start_.remote[k] = static_cast<int>(*n);
    }
    for (const char* key : {"ads", "sdk"}) {
        auto m = v->Member(key);
        if (!m || !m->IsObject())
            return error = where + ": expected \"" + key + "\": an object of KEY: \"VALUE\" strings", false;
        // A reference, so the pairs land in start_ itself; a copy here would lose them.
        auto& pairs = std::string(key) == "ads" ? start_.ads : start_.sdk;
        for (const std::string& k : m->Keys()) {
            auto s = m->String(k);
            if (!s) return error = where + ": \"" + key + "\": expected a string for \"" + k + "\"", false;
            pairs.emplace_back(k, *s);
        }
    }
    return true;
}

bool ReplayPlayer::Load(const std::string& file, std::string& error) {
    std::string all, why;
    if (!ReadRegularFile(file, kReplayFileLimit, all, why))
        return error = "--replay " + file + ": " + why, false;
    return LoadText(std::move(all), file, error);
}

// Works line by line and stops at the first bad one. Events and times are appended without
// clearing the lists or cursors, so each player should load one recording only, and one whose load
// failed should not be played.
bool ReplayPlayer::LoadText(std::string all, const std::string& file, std::string& error) {
    file_ = file;
    std::istringstream in(std::move(all));
    struct KindName {
        const char* name;
        Kind kind;
    };
    static const KindName kKinds[] = {
        {"screen", Kind::Screen},
        {"down", Kind::Down},
        {"move", Kind::Move},
        {"up", Kind::Up},
        {"key_down", Kind::KeyDown},
        {"key_up", Kind::KeyUp},
        {"stick", Kind::Stick},
        {"wheel", Kind::Wheel},
        {"focus_lost", Kind::FocusLost},
        {"focus_gained", Kind::FocusGained},
    };
    std::string text;
    int lineNo = 0;
    bool header = false;
    long lastFrame = 0;
    while (std::getline(in, text)) {
        // Blank lines are counted before they are skipped, so the number in a message matches the
        // line in the file.
        ++lineNo;
        auto first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const std::string where = file + ":" + std::to_string(lineNo);
        if (!header) {
            if (!ParseHeader(text, where, error)) return false;
            header = true;
            continue;
        }
        // endState_ is filled only by an end line, whose state must be an object, so it is not
        // empty from then on. Blank lines after the end still pass.
        if (HasEnd()) return error = where + ": expected nothing after the end line", false;
        std::string perr;
        auto v = JsonValue::Parse(text, &perr);
        if (!v) return error = where + ": not valid JSON (" + perr + ")", false;
        if (!v->IsObject())
            return error = where + ": expected an object {\"frame\": N, \"do\": ACTION}", false;
        auto frame = v->Number("frame");
        if (!WholeNumber(frame, 0, 9.0e15))
            return error = where + ": expected \"frame\": a whole number >= 0", false;
        const long f = static_cast<long>(*frame);
        // Equal numbers are fine, since a frame can have several inputs: 12, 12, 13 loads, 13, 12
        // does not. Playback stops at the first later frame and depends on this order.
        if (f < lastFrame)
            return error = where + ": \"frame\" goes back (lines must be in frame order)", false;
        lastFrame = f;
        auto act = v->String("do");
        if (!act)
            return error =
                       where +
                       ": expected \"do\": one of dt, screen, down, move, up, key_down, key_up, focus_lost, "
                       "focus_gained, end",
                   false;
        if (*act == "dt") {
            auto dt = v->Number("dt");
            // Written as !(dt > 0) so that NaN is refused along with zero and negative times.
            // Times above 60 seconds are refused too.
            if (!dt || !(*dt > 0) || *dt > 60)
                return error = where + ": dt expects \"dt\": the frame's time in seconds, > 0", false;
            // Times are kept apart from the events because FrameTime and Feed are separate calls,
            // each with its own cursor.
            frameTimes_.emplace_back(f, *dt);
            // Frames count from 0, so a line for frame 12 means at least 13 frames ran.
            frames_ = std::max(frames_, f + 1);
            continue;
        }
        if (*act == "end") {
            auto state = v->Member("state");
            if (!state || !state->IsObject())
                return error = where + ": end expects \"state\": the run's final state line", false;
            endState_ = state->Dump();
            // Replaces the estimate built from the lines before it. With the last input at frame
            // 12 and an end at 600, the length goes from 13 to 600.
            frames_ = f;
            continue;
        }
        const KindName* kind = nullptr;
        for (const KindName& k : kKinds)
            if (*act == k.name) kind = &k;
        if (!kind)
            return error =
                       where +
                       ": expected \"do\": one of dt, screen, down, move, up, key_down, key_up, focus_lost, "
                       "focus_gained, end",
                   false;
        Event e;
        e.frame = f;
        e.kind = kind->kind;
        if (e.kind == Kind::Screen) {
            auto w = v->Number("w"), h = v->Number("h");
            if (!w || !h || !(*w > 0) || !(*h > 0))
                return error = where + ": screen expects numbers \"w\" and \"h\" > 0 (pixels)", false;
            e.position = Vec2(static_cast<float>(*w), static_cast<float>(*h));
        } else if (e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up) {
            auto p = v->Number("pointer"), x = v->Number("x"), y = v->Number("y");
            if (!WholeNumber(p, 0, 1000) || !x || !y)
                return error = where + ": " + kind->name +
                               " expects \"pointer\" (a whole number) and numbers \"x\" and \"y\" (pixels)",
                       false;
            e.pointer = static_cast<int>(*p);
            e.position = Vec2(static_cast<float>(*x), static_cast<float>(*y));
        } else if (e.kind == Kind::Wheel) {
            auto x = v->Number("x"), y = v->Number("y"), n = v->Number("notches");
            if (!x || !y || !n)
                return error = where + ": wheel expects numbers \"x\" and \"y\" (pixels) and \"notches\"",
                       false;
            e.position = Vec2(static_cast<float>(*x), static_cast<float>(*y));
            e.notches = static_cast<float>(*n);
        } else if (e.kind == Kind::Stick) {
            auto x = v->Number("x"), y = v->Number("y");
            if (!x || !y || std::fabs(*x) > 1 || std::fabs(*y) > 1)
                return error = where + ": stick expects numbers \"x\" and \"y\" from -1 to 1", false;
            e.position = Vec2(static_cast<float>(*x), static_cast<float>(*y));
        } else if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) {
            auto k = v->String("key");
            if (!k || k->empty())
                return error = where + ": " + kind->name + " expects \"key\": the key's name", false;
            e.key = *k;
        }
        events_.push_back(std::move(e));
        // Keeps a length for recordings that break off without an end line.
        frames_ = std::max(frames_, f + 1);
    }
    // Reached without a header only when the text had nothing but blank lines, as any other first
    // line is either accepted as the header or refused.
    if (!header)
        return error = file + ":1: expected the replay header {\"replay\":1,...}, the file is empty", false;
    return true;
}

// Looks only at frame 0, where the last of several sizes wins. Without one there the result is 540
// by 960, even if a later frame sets a size. It moves no cursor, so it can be called before
// playback.
Vec2 ReplayPlayer::StartScreenSize() const {
    Vec2 size{540, 960};
    for (const Event& e : events_) {
        if (e.frame > 0) break;
        if (e.kind == Kind::Screen) size = e.position;
    }
    return size;
}

double ReplayPlayer::FrameTime(long frame) {
    // Takes in every change up to this frame and keeps the latest. With times 0.02 from frame 0
    // and 0.05 from frame 30, frame 29 gives 0.02 and frames 30 and up give 0.05. Before the first
    // recorded time the result is 1/60.
    while (nextTime_ < frameTimes_.size() && frameTimes_[nextTime_].first <= frame)
        dt_ = frameTimes_[nextTime_++].second;
    return dt_;
}

void ReplayPlayer::Feed(long frame, const std::function<void(bool focused)>& focus) {
    // The <= also delivers events of frames that were skipped over, so none is lost, and the
    // advancing cursor keeps any event from being fed twice.
    for (; nextEvent_ < events_.size() && events_[nextEvent_].frame <= frame; ++nextEvent_) {
        const Event& e = events_[nextEvent_];
        switch (e.kind) {
            case Kind::Screen:
                Input::SetScreenSize(e.position);
                break;
            case Kind::Down:
            case Kind::Move:
                // A move is injected as a pressed pointer, just like a down; only an up passes
                // false.
                Input::InjectPointer(e.pointer, e.position, true);
                break;
            case Kind::Up:
                Input::InjectPointer(e.pointer, e.position, false);
                break;
            case Kind::KeyDown:
            case Kind::KeyUp:
                Input::InjectKey(e.key, e.kind == Kind::KeyDown);
                break;
            case Kind::Stick:
                Input::InjectStick(e.position);
                break;
            case Kind::Wheel:
                Input::InjectWheel(e.position, e.notches);
                break;
            case Kind::FocusLost:
            case Kind::FocusGained:
                // focus may be empty, in which case focus changes are passed over.
                if (focus) focus(e.kind == Kind::FocusGained);
                break;
        }
    }
}

std::string ReplayPlayer::Differences(const std::string& stateLine) const {
    auto now = JsonValue::Parse(stateLine, nullptr);
    auto then = JsonValue::Parse(endState_, nullptr);
    if (!now || !then) return "the state lines cannot be read";
    std::set<std::string> keys;
    // Keys of both states are gathered, so a field that exists in only one of them shows up as a
    // difference. The set also lists them once each and in sorted order.
    for (const std::string& k : then->Keys()) keys.insert(k);
    for (const std::string& k : now->Keys()) keys.insert(k);
    std::string out;
    for (const std::string& k : keys) {
        if (ReplayIgnoresField(k)) continue;
        auto a = now->Member(k), b = then->Member(k);
        std::string mine = a ? a->Dump() : "(missing)", recorded = b ? b->Dump() : "(missing)";
        // Values are compared as dumped text, nested ones included, with no tolerance for numbers.
        // A field that is gone now reads like "gold (missing) (recorded 35)".
        if (mine == recorded) continue;
        if (!out.empty()) out += ", ";
        out += k + " " + mine + " (recorded " + recorded + ")";
    }
    return out;
}

}  // namespace hi
