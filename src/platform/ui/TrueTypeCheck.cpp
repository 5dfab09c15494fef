/*
 * Walks the bytes of a TrueType font and reports whether its outlines can be used and, separately,
 * whether its two kerning tables can. The table directory is checked first, since finding each
 * table relies on it; then come the fixed headers, the character map and each glyph, where a
 * failure rejects the font. Kerning comes last and only sets flags. Ranges are tested before they
 * are read, and the first reason found is the one reported. Results per glyph are shared through
 * arrays, so a part used by many composites is walked once.
 */
#include "platform/ui/TrueTypeCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace hi {
namespace {

// A table's bytes: every read is checked against its end.
struct Span {
    // Borrowed, not owned: the font's bytes must outlive the span and those cut from it.
    const unsigned char* p = nullptr;
    std::size_t size = 0;

    // Subtracting instead of adding keeps a huge n from wrapping round: at 10 with n 4 in 12 bytes
    // compares 4 with 2 and fails.
    bool Has(std::size_t at, std::size_t n) const { return at <= size && n <= size - at; }
    // The readers do no check themselves; the caller must have passed Has for these bytes. Values
    // are big-endian: bytes 1 and 2 give 258.
    std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(p[at] << 8 | p[at + 1]); }
    std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(p[at]) << 24 | static_cast<std::uint32_t>(p[at + 1]) << 16 |
               static_cast<std::uint32_t>(p[at + 2]) << 8 | p[at + 3];
    }
    // Positions in the result start again from 0. The range must have been checked by the caller.
    Span Sub(std::size_t at, std::size_t n) const { return Span{p + at, n}; }
};

// Good for one Run: the reason, the step budget and the glyph states are not reset between runs.
class Checker {
public:
    Checker(const unsigned char* data, std::size_t size) : file_{data, size} {}

    TrueTypeReport Run() {
        TrueTypeReport r;
        r.ok = CheckAll(r);
        if (!r.ok) r.why = why_;
        return r;
    }

private:
    // Keeps the first reason, so the innermost check's message survives while its callers return
    // false. Returning false lets a check end with "return Fail(...)".
    bool Fail(const std::string& why) {
        if (why_.empty()) why_ = why;
        return false;
    }

    // The first table of that tag, as the rasteriser finds it; its bytes must lie in the file.
    bool Table(const char* tag, Span& out, bool required) {
        // Reads the directory unchecked, so CheckAll must have verified its length first.
        const std::size_t count = file_.U16(4);
        for (std::size_t i = 0; i < count; ++i) {
            // Entries of 16 bytes follow a 12-byte header: entry 2 starts at 44, with its offset
            // at 52 and its length at 56.
            const std::size_t entry = 12 + 16 * i;
            if (std::memcmp(file_.p + entry, tag, 4) != 0) continue;
            const std::size_t offset = file_.U32(entry + 8), length = file_.U32(entry + 12);
            // The rasteriser takes an offset of 0 for "no such table".
            if (offset == 0 || !file_.Has(offset, length))
                return Fail(std::string("the '") + tag + "' table lies outside the file (cut short?)");
            out = file_.Sub(offset, length);
            return true;
        }
        if (required) return Fail(std::string("no '") + tag + "' table");
        return false;
    }

    bool CheckAll(TrueTypeReport& r) {
        if (!file_.Has(0, 12)) return Fail("too short for a font");
        const std::uint32_t version = file_.U32(0);
        if (version != 0x00010000u && version != 0x74727565u /* 'true' */)
            return Fail("not a TrueType font with glyph outlines (collections and CFF fonts are not read)");
        // Ten tables need 12 + 160 = 172 bytes.
        if (!file_.Has(12, 16 * std::size_t{file_.U16(4)})) return Fail("the table directory is cut short");
        Span head, maxp, hhea, hmtx, loca, glyf, cmap;
        if (!Table("head", head, true) || !Table("maxp", maxp, true) || !Table("hhea", hhea, true) ||
            !Table("hmtx", hmtx, true) || !Table("loca", loca, true) || !Table("glyf", glyf, true) ||
            !Table("cmap", cmap, true))
            return false;
        // These minimum lengths cover the fixed fields read later, such as the index format at 50
        // in 'head' and the metric count at 34 in 'hhea'.
        if (!head.Has(0, 54)) return Fail("the 'head' table is cut short");
        if (!maxp.Has(0, 6)) return Fail("the 'maxp' table is cut short");
        if (!hhea.Has(0, 36)) return Fail("the 'hhea' table is cut short");
        glyphs_ = maxp.U16(4);
        if (glyphs_ == 0) return Fail("no glyphs");
        // The descent is normally negative: 800 and -200 give a height of 1000. The subtraction is
        // done in int, so it cannot wrap.
        if (hhea.S16(4) - hhea.S16(6) <= 0)
            return Fail("the line's height (ascent - descent) is not above 0");
        const std::size_t metrics = hhea.U16(34);
        if (metrics == 0) return Fail("no horizontal metrics");
        // Full metrics take 4 bytes, and the glyphs after them take 2 each: 100 glyphs with 3
        // metrics need 12 + 194 = 206 bytes.
        std::size_t hmtxBytes = 4 * metrics;
        if (glyphs_ > metrics) hmtxBytes += 2 * (glyphs_ - metrics);
        if (!hmtx.Has(0, hmtxBytes)) return Fail("the 'hmtx' table is cut short");
        if (!CheckCmap(cmap) || !CheckGlyphs(head, loca, glyf)) return false;
        r.glyphs = static_cast<int>(glyphs_);
        Span kern, gpos;
        // The font is accepted from here on. Clearing the reason around each optional table keeps
        // a kerning problem from standing as the font's own.
        why_.clear();
        r.kernUsable = Table("kern", kern, false) && CheckKern(kern);
        why_.clear();
        r.gposUsable = Table("GPOS", gpos, false) && CheckGpos(gpos);
        why_.clear();
        return true;
    }

    // The character map the rasteriser picks (the last Unicode one), and its lookups.
    bool CheckCmap(const Span& cmap) {
        if (!cmap.Has(0, 4)) return Fail("the 'cmap' table is cut short");
        const std::size_t count = cmap.U16(2);
        if (!cmap.Has(4, 8 * count)) return Fail("the 'cmap' table is cut short");
        std::size_t chosen = 0;
        bool found = false;
        // There is no break on a match: a later Unicode record replaces an earlier one, even if
        // its offset is 0, which is then refused below.
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t record = 4 + 8 * i;
            const std::uint16_t platform = cmap.U16(record), encoding = cmap.U16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                chosen = cmap.U32(record + 4);
                found = true;
            }
        }
        if (!found || chosen == 0) return Fail("no Unicode character map");
        if (!cmap.Has(chosen, 4)) return Fail("the character map lies outside its table");
        // The map runs to the end of 'cmap', not to its own stated length, so the checks below are
        // against the table's end.
        const Span map = cmap.Sub(chosen, cmap.size - chosen);
        switch (map.U16(0)) {
            case 0: {
                const std::size_t bytes = map.U16(2);
                if (bytes < 6 || !map.Has(0, bytes)) return Fail("the character map (format 0) is cut short");
                return true;
            }
            case 6: {
                // The header is tested first because the count at byte 8 may only be read once it
                // is known to be there.
                if (!map.Has(0, 10) || !map.Has(10, 2 * std::size_t{map.U16(8)}))
                    return Fail("the character map (format 6) is cut short");
                return true;
            }
            case 4:
                return CheckFormat4(map);
            case 12:
            case 13: {
                // Both formats hold 12-byte groups from byte 16 on, so one check serves them.
                if (!map.Has(0, 16) || !map.Has(16, std::size_t{12} * map.U32(12)))
                    return Fail("the character map (format 12) is cut short");
                return true;
            }
            default:
                return Fail("the character map's format " + std::to_string(map.U16(0)) + " is not read");
        }
    }

    // Segments for the BMP: the binary search's fields must be the ones the count implies
    // (otherwise it wanders off the arrays) and each segment's glyph array must lie inside.
    bool CheckFormat4(const Span& map) {
        if (!map.Has(0, 14)) return Fail("the character map (format 4) is cut short");
        // The field holds twice the number of segments, hence the halving and the refusal of odd
        // values.
        const std::size_t segments = map.U16(6) / 2;
        if (segments == 0 || map.U16(6) % 2 != 0) return Fail("the character map (format 4) has no segments");
        std::size_t power = 1, selector = 0;
        while (power * 2 <= segments) {
            power *= 2;
            ++selector;
        }
        // For 39 segments the largest power of two is 32, so the fields must be 64, 5 and 78 - 64
        // = 14.
        if (map.U16(8) != 2 * power || map.U16(10) != selector || map.U16(12) != 2 * segments - 2 * power)
            return Fail("the character map (format 4) has inconsistent search fields");
        // Four parallel arrays, with two padding bytes after the first. Two segments put them at
        // 14, 20, 24 and 28.
        const std::size_t ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                          ranges = deltas + 2 * segments;
        // This array is the last of the four, so the test covers the other three as well.
        if (!map.Has(ranges, 2 * segments)) return Fail("the character map (format 4) is cut short");
        for (std::size_t s = 0; s < segments; ++s) {
            const std::size_t start = map.U16(starts + 2 * s), end = map.U16(ends + 2 * s);
            const std::size_t offset = map.U16(ranges + 2 * s);
            // An offset of 0 means the glyph comes from the delta alone, with no array to read; an
            // inverted segment holds no characters.
            if (offset == 0 || end < start) continue;
            // The offset counts from its own slot. With ranges at 28, segment 0, offset 4 and
            // characters 65 to 67, the last glyph number lies at 28 + 4 + 4 = 36. Lower characters
            // read earlier bytes, so checking the last one is enough.
            const std::size_t last = ranges + 2 * s + offset + 2 * (end - start);
            if (!map.Has(last, 2)) return Fail("the character map (format 4) points outside its table");
        }
        return true;
    }

    bool CheckGlyphs(const Span& head, const Span& loca, const Span& glyf) {
        const int format = head.S16(50);
        if (format != 0 && format != 1) return Fail("the 'head' table's glyph index format is unknown");
        const std::size_t entry = format == 0 ? 2 : 4;
        // One entry more than there are glyphs: a glyph ends where the next begins, and the extra
        // entry ends the last.
        if (!loca.Has(0, entry * (glyphs_ + 1))) return Fail("the 'loca' table is cut short");
        // The short format stores half the byte offset, so a stored 150 becomes 300.
        starts_.assign(glyphs_ + 1, 0);
        for (std::size_t g = 0; g <= glyphs_; ++g)
            starts_[g] = format == 0 ? std::size_t{loca.U16(2 * g)} * 2 : loca.U32(4 * g);
        glyf_ = glyf;
        // All per-glyph arrays need their full size before the loop, since a composite can jump
        // ahead to a glyph not yet visited.
        state_.assign(glyphs_, kUnchecked);
        depth_.assign(glyphs_, 0);
        boxes_.assign(glyphs_, Box{});
        points_.assign(glyphs_, 0);
        for (std::size_t g = 0; g < glyphs_; ++g)
            if (!CheckGlyph(g, 0)) return false;
        return true;
    }

    // One glyph's outline, as the rasteriser walks it. Composites are followed as it follows
    // them: no loops, a bounded depth and a bounded number of points in all (a few glyphs used
    // a thousand times over would otherwise make one character cost minutes and gigabytes).
    bool CheckGlyph(std::size_t g, std::size_t level) {
        // Already walked: its depth, points and box are in the arrays for the caller to add up.
        if (state_[g] == kSound) return true;
        const std::string name = "glyph " + std::to_string(g);
        // Open means the glyph is still being walked further up the call stack, as when 3 uses 7
        // and 7 uses 3.
        if (state_[g] == kOpen) return Fail(name + " contains itself");
        if (level > kMaxDepth) return Fail(name + " nests its parts too deep");
        const std::size_t from = starts_[g], to = starts_[g + 1];
        // An empty range is a glyph without an outline, such as a space. Its points stay 0 and its
        // box stays empty.
        if (from == to) return state_[g] = kSound, true;
        // The order matters: with to below from, the unsigned difference would wrap.
        if (to < from || !glyf_.Has(from, to - from)) return Fail(name + " lies outside 'glyf'");
        const Span glyph = glyf_.Sub(from, to - from);
        if (!glyph.Has(0, 10)) return Fail(name + " is cut short");
        // A negative count marks a composite glyph; 0 contours is accepted without reading
        // further.
        const int contours = glyph.S16(0);
        if (contours >= 0) {
            if (contours > 0 &&
                !CheckSimple(glyph, static_cast<std::size_t>(contours), name, points_[g], boxes_[g]))
                return false;
            return state_[g] = kSound, true;
        }
        state_[g] = kOpen;
        std::size_t at = 10;
        for (bool more = true; more;) {
            if (!glyph.Has(at, 4)) return Fail(name + ": a component is cut short");
            const std::uint16_t flags = glyph.U16(at), component = glyph.U16(at + 2);
            at += 4;
            // Components placed by matching points are not read by the rasteriser.
            if (!(flags & 2)) return Fail(name + ": a component is placed by points, which is not read");
            // The part's placement: an offset, then a scale, two scales or a 2 x 2 matrix.
            const std::size_t args = (flags & 1) ? 4 : 2, scales = (flags & 8)     ? 2
                                                                   : (flags & 64)  ? 4
                                                                   : (flags & 128) ? 8
                                                                                   : 0;
            if (!glyph.Has(at, args + scales)) return Fail(name + ": a component is cut short");
            // Starts as the identity: the first four numbers are the matrix, the last two the
            // offset.
            double m[6] = {1, 0, 0, 1, 0, 0};
            if (flags & 1) {
                m[4] = glyph.S16(at);
                m[5] = glyph.S16(at + 2);
            } else {
                m[4] = static_cast<signed char>(glyph.p[at]);
                m[5] = static_cast<signed char>(glyph.p[at + 1]);
            }
            at += args;
            // Signed fixed point with 14 fraction bits: 16384 is 1.0, 8192 is 0.5 and -32768 is
            // -2.0.
            auto f2dot14 = [&](std::size_t k) { return glyph.S16(at + 2 * k) / 16384.0; };
            if (flags & 8) {
                m[0] = m[3] = f2dot14(0);
            } else if (flags & 64) {
                m[0] = f2dot14(0);
                m[3] = f2dot14(1);
            } else if (flags & 128) {
                m[0] = f2dot14(0);
                m[1] = f2dot14(1);
                m[2] = f2dot14(2);
                m[3] = f2dot14(3);
            }
            at += scales;
            // Keeps the index inside the per-glyph arrays; a number past the last glyph adds
            // nothing to the totals.
            if (component < glyphs_) {
                if (!CheckGlyph(component, level + 1)) return false;
                depth_[g] = std::max<std::size_t>(depth_[g], depth_[component] + 1);
                points_[g] += points_[component];
                if (!Place(boxes_[component], m, boxes_[g]))
                    return Fail(name + ": a part is placed outside the coordinates a glyph may have");
            }
            // The level passed down cannot see below a part that was checked earlier and returned
            // at once. A part of depth 8 makes this glyph 9 deep, which is caught here.
            if (depth_[g] > kMaxDepth) return Fail(name + " nests its parts too deep");
            // Counts repeated uses: a part of 1000 points placed 70 times makes 70000, above the
            // limit of 65536. Testing inside the loop stops at the component that crosses it.
            if (points_[g] > kMaxPoints) return Fail(name + " has too many points");
            more = (flags & 32) != 0;
        }
        state_[g] = kSound;
        return true;
    }

    // The corners a glyph's points lie within (control points included).
    struct Box {
        // Without this flag the box would start at the origin and take in a point the glyph does
        // not have.
        bool any = false;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        void Add(double x, double y) {
            if (!any) x0 = x1 = x, y0 = y1 = y;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            any = true;
        }
    };

    // Adds `part` placed as the rasteriser places it (its points by the matrix, then scaled by
    // the lengths of the matrix's columns) to `whole`; false when a placed point would not fit
    // the 16-bit coordinates the rasteriser keeps.
    static bool Place(const Box& part, const double m[6], Box& whole) {
        if (!part.any) return true;
        // The column lengths scale the result a second time, offset included. With a scale of 0.5,
        // x = 100 and offset 20 this gives 0.5 * (50 + 20) = 35.
        const double sx = std::sqrt(m[0] * m[0] + m[1] * m[1]), sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
        // All four corners are needed, since a rotated or mirrored part can have its extremes at
        // any of them. Points inside the box cannot land beyond its placed corners.
        for (double x : {part.x0, part.x1})
            for (double y : {part.y0, part.y1}) {
                const double px = sx * (m[0] * x + m[2] * y + m[4]), py = sy * (m[1] * x + m[3] * y + m[5]);
                if (!(px > -32767 && px < 32766 && py > -32767 && py < 32766)) return false;
                whole.Add(px, py);
            }
        return true;
    }

    // Needs at least one contour and a verified 10-byte header. The data is walked in stored
    // order: contour ends, instructions, flags, all x deltas, then all y deltas.
    bool CheckSimple(const Span& glyph, std::size_t contours, const std::string& name, std::size_t& vertices,
                     Box& box) {
        const std::size_t ends = 10;
        if (!glyph.Has(ends, 2 * contours + 2)) return Fail(name + " is cut short");
        // Each end must be above the one before, which gives every contour at least one point.
        for (std::size_t c = 1; c < contours; ++c)
            if (glyph.U16(ends + 2 * c) <= glyph.U16(ends + 2 * c - 2))
                return Fail(name + ": its contours' ends do not increase");
        // Ends are indexes of last points: 3 and 7 mean 8 points.
        const std::size_t points = 1 + std::size_t{glyph.U16(ends + 2 * contours - 2)};
        const std::size_t instructions = glyph.U16(ends + 2 * contours);
        // This may already lie past the glyph, as the instructions' length is unchecked; the first
        // Has in the loop catches that.
        std::size_t at = ends + 2 * contours + 2 + instructions;
        std::vector<unsigned char> flags(points);
        for (std::size_t i = 0; i < points;) {
            if (!glyph.Has(at, 1)) return Fail(name + ": its points are cut short");
            const unsigned char f = glyph.p[at++];
            std::size_t repeat = 0;
            if (f & 8) {
                if (!glyph.Has(at, 1)) return Fail(name + ": its points are cut short");
                repeat = glyph.p[at++];
            }
            // A repeat byte of 3 gives four equal flags. The second condition stops a run that
            // would go past the last point.
            for (std::size_t k = 0; k <= repeat && i < points; ++k) flags[i++] = f;
        }
        std::size_t coordinates = 0;
        for (unsigned char f : flags) {
            // A short delta takes 1 byte, an unchanged coordinate none, any other 2. Flag 1 alone
            // costs 4 bytes for its point, while 1 + 16 + 32 costs none.
            coordinates += (f & 2) ? 1 : (f & 16) ? 0 : 2;
            coordinates += (f & 4) ? 1 : (f & 32) ? 0 : 2;
        }
        // Covers both coordinate runs at once, so the two loops below read without further tests.
        if (!glyph.Has(at, coordinates)) return Fail(name + ": its coordinates are cut short");
        // The points as the rasteriser decodes them: deltas summed, each kept as 16 bits.
        std::vector<std::int16_t> xs(points);
        // Sums stay within 32 bits: at most 65536 points, each moving by no more than 32768.
        std::int32_t x = 0, y = 0;
        for (std::size_t i = 0; i < points; ++i) {
            const unsigned char f = flags[i];
            // Bit 16 has two meanings: the sign of a one-byte delta, or "same x as before" when
            // the delta is not short. Bit 32 does the same for y.
            if (f & 2)
                x += (f & 16) ? glyph.p[at] : -glyph.p[at], at += 1;
            else if (!(f & 16))
                x += glyph.S16(at), at += 2;
            xs[i] = static_cast<std::int16_t>(x);
        }
        // A second loop is required because the y deltas begin only after the last x delta; at
        // carries on from there.
        for (std::size_t i = 0; i < points; ++i) {
            const unsigned char f = flags[i];
            if (f & 4)
                y += (f & 32) ? glyph.p[at] : -glyph.p[at], at += 1;
            else if (!(f & 32))
                y += glyph.S16(at), at += 2;
            box.Add(xs[i], static_cast<std::int16_t>(y));
        }
        // A contour that starts off the curve looks at the point after its first: the last
        // contour must not be a lone point off the curve.
        const std::size_t lastStart = contours == 1 ? 0 : 1 + std::size_t{glyph.U16(ends + 2 * contours - 4)};
        if (lastStart == points - 1 && !(flags[lastStart] & 1))
            return Fail(name + ": its last contour is a lone point off the curve");
        // Counts two extra per contour, so 20 points in 2 contours give 24. Composites add up this
        // number against kMaxPoints.
        vertices = points + 2 * contours;
        return true;
    }

    bool CheckKern(const Span& kern) {
        if (!kern.Has(0, 4) || kern.U16(2) < 1) return true;  // no subtable: nothing is read
        if (!kern.Has(0, 10)) return false;
        if (kern.U16(8) != 1) return true;
        // Pairs of 6 bytes start at 18: a count of 200 needs the table to reach byte 1218.
        return kern.Has(0, 12) && kern.Has(18, 6 * std::size_t{kern.U16(10)});
    }

    // The largest index a coverage table can give, or -1 when it gives none.
    long CoverageMax(const Span& t, std::size_t at, bool& ok) {
        if (!t.Has(at, 4)) return ok = false, -1;
        const std::size_t n = t.U16(at + 2);
        switch (t.U16(at)) {
            case 1:
                if (!t.Has(at + 4, 2 * n)) return ok = false, -1;
                // Indexes start at 0, so n listed glyphs end at n - 1, and an empty list gives -1.
                return static_cast<long>(n) - 1;
            case 2: {
                if (!t.Has(at + 4, 6 * n)) return ok = false, -1;
                long most = -1;
                for (std::size_t i = 0; i < n; ++i) {
                    // The budget is shared by the whole GPOS walk. The counter wraps once it
                    // passes 0, so running out must end the check at once, which clearing ok does.
                    if (budget_-- == 0) return ok = false, -1;
                    const std::size_t r = at + 4 + 6 * i;
                    const long start = t.U16(r), end = t.U16(r + 2), first = t.U16(r + 4);
                    // A range from 10 to 14 whose first index is 5 reaches 5 + 14 - 10 = 9.
                    if (end >= start) most = std::max(most, first + end - start);
                }
                return most;
            }
            default:
                return -1;
        }
    }

    // Checks lengths only: 2 bytes per glyph from byte 6 in format 1, 6 bytes per range from byte
    // 4 in format 2. For another format only the format number is read.
    bool ClassDefSound(const Span& t, std::size_t at) {
        if (!t.Has(at, 2)) return false;
        switch (t.U16(at)) {
            case 1:
                return t.Has(at, 6) && t.Has(at + 6, 2 * std::size_t{t.U16(at + 4)});
            case 2:
                return t.Has(at, 4) && t.Has(at + 4, 6 * std::size_t{t.U16(at + 2)});
            default:
                return true;
        }
    }

    // Pair adjustments, every place the rasteriser's kerning lookup may read.
    bool CheckGpos(const Span& gpos) {
        if (!gpos.Has(0, 4)) return false;
        if (gpos.U16(0) != 1 || gpos.U16(2) != 0) return true;  // another version: not read
        if (!gpos.Has(0, 10)) return false;
        const std::size_t list = gpos.U16(8);
        if (!gpos.Has(list, 2)) return false;
        const std::size_t lookups = gpos.U16(list);
        if (!gpos.Has(list + 2, 2 * lookups)) return false;
        for (std::size_t i = 0; i < lookups; ++i) {
            // Each offset counts from the structure holding it: lookups from the list, subtables
            // from their lookup, coverage and pair sets from their subtable.
            const std::size_t lookup = list + gpos.U16(list + 2 + 2 * i);
            if (!gpos.Has(lookup, 6)) return false;
            if (gpos.U16(lookup) != 2) continue;
            const std::size_t subtables = gpos.U16(lookup + 4);
            if (!gpos.Has(lookup + 6, 2 * subtables)) return false;
            for (std::size_t s = 0; s < subtables; ++s) {
                if (budget_-- == 0) return false;
                const std::size_t t = lookup + gpos.U16(lookup + 6 + 2 * s);
                if (!gpos.Has(t, 4)) return false;
                bool ok = true;
                const long most = CoverageMax(gpos, t + gpos.U16(t + 2), ok);
                if (!ok) return false;
                if (most < 0) continue;
                const std::uint16_t format = gpos.U16(t);
                if (format != 1 && format != 2) continue;
                if (!gpos.Has(t, 8)) return false;
                // Other value layouts are passed over. With this one a pair record is 4 bytes, a
                // glyph and one value, which is the size used below.
                if (gpos.U16(t + 4) != 4 || gpos.U16(t + 6) != 0) continue;
                if (format == 1) {
                    if (!gpos.Has(t, 10)) return false;
                    const std::size_t pairSets = gpos.U16(t + 8);
                    // Runs over coverage indexes, not over the pair set count: a slot must be
                    // readable for every index coverage can give, even past the count. The pairs
                    // themselves are tested only below the count.
                    for (long c = 0; c <= most; ++c) {
                        if (budget_-- == 0) return false;
                        const std::size_t slot = t + 10 + 2 * static_cast<std::size_t>(c);
                        if (!gpos.Has(slot, 2)) return false;
                        const std::size_t set = t + gpos.U16(slot);
                        if (!gpos.Has(set, 2)) return false;
                        if (static_cast<std::size_t>(c) < pairSets &&
                            !gpos.Has(set + 2, 4 * std::size_t{gpos.U16(set)}))
                            return false;
                    }
                } else {
                    if (!gpos.Has(t, 16)) return false;
                    if (!ClassDefSound(gpos, t + gpos.U16(t + 8)) ||
                        !ClassDefSound(gpos, t + gpos.U16(t + 10)))
                        return false;
                    // One 2-byte value per pair of classes: 10 by 20 classes need 400 bytes after
                    // the 16-byte header. Starting from size_t keeps the product out of int, which
                    // two large counts would overflow.
                    if (!gpos.Has(t + 16, 2 * std::size_t{gpos.U16(t + 12)} * gpos.U16(t + 14))) return false;
                }
            }
        }
        return true;
    }

    Span file_;
    std::string why_;
    std::size_t glyphs_ = 0;
    Span glyf_;
    // One entry longer than the other per-glyph arrays, so that g + 1 is valid for the last glyph.
    std::vector<std::size_t> starts_;
    enum : unsigned char { kUnchecked, kOpen, kSound };
    static constexpr std::size_t kMaxDepth = 8, kMaxPoints = std::size_t{1} << 16;
    std::vector<unsigned char> state_;
    // Per glyph: the composite nesting below it, its outline's points, where they lie.
    std::vector<std::size_t> depth_, points_;
    std::vector<Box> boxes_;
    // Steps the kerning check may take; a table that needs more is not used.
    std::size_t budget_ = std::size_t{1} << 22;
};

}  // namespace

// Each call gets a fresh Checker. The bytes are only borrowed for the call, and an empty input is
// reported as too short without being read.
TrueTypeReport CheckTrueType(const unsigned char* data, std::size_t size) {
    return Checker(data, size).Run();
}

}  // namespace hi
