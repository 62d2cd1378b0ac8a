#pragma once

// What every drawing and every set of template sheets must be, whatever the input: finite
// coordinates, at most MostTemplatePages pages, and no '?' in any text (a number that did not fit its
// buffer) outside the user's own text quoted back in 「」. A slow input is the fuzzer's own
// per-input timeout (scripts/fuzz.sh), not a clock read here: a loaded machine stalls a quick
// input for tens of milliseconds now and then.
#include "fuzzinput.h"
#include "tools/designdrawing.h"

#include <cmath>
#include <string>

namespace fuzzcheck {

inline bool Finite(altivane::PointMm p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

inline void CheckOutline(const altivane::OutlineMm &outline)
{
    for (altivane::PointMm p : outline)
        Require(Finite(p));
}

inline void CheckText(std::string text, const std::string &typed = {})
{
    // The user's own text (the rocket's name on a sheet, a rejected field quoted back in 「」 by a
    // reason) may hold a '?' of its own.
    if (!typed.empty()) {
        for (std::size_t at = text.find(typed); at != std::string::npos; at = text.find(typed, at))
            text.erase(at, typed.size());
    }
    static const std::string open = "「", close = "」";
    std::string ours;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t quote = text.find(open, at);
        ours += text.substr(at, quote == std::string::npos ? std::string::npos : quote - at);
        if (quote == std::string::npos)
            break;
        const std::size_t end = text.find(close, quote + open.size());
        at = end == std::string::npos ? text.size() : end + close.size();
    }
    Require(ours.find('?') == std::string::npos);
}

inline void CheckDrawing(const altivane::DesignDrawing &drawing)
{
    for (const auto *part : {&drawing.Nose, &drawing.Body, &drawing.Lug}) {
        if (*part)
            CheckOutline(**part);
    }
    for (const altivane::OutlineMm &fin : drawing.Fins)
        CheckOutline(fin);
    Require(std::isfinite(drawing.Length));
    for (const auto *marker : {&drawing.Cg, &drawing.Cp}) {
        Require(!marker->Position || std::isfinite(*marker->Position));
        CheckText(marker->Caption);
    }
    CheckText(drawing.Missing);
    for (const std::string &note : drawing.Notes)
        CheckText(note);
}

// rocketName: the name the sheets were laid out for, printed on them as typed.
inline void CheckSheets(const altivane::TemplateSheets &sheets, const std::string &rocketName)
{
    Require(sheets.Pages.size() <= std::size_t(altivane::MostTemplatePages));
    for (const altivane::TemplatePage &page : sheets.Pages) {
        for (const auto *outlines : {&page.Strips, &page.Fins}) {
            for (const altivane::OutlineMm &outline : *outlines)
                CheckOutline(outline);
        }
        for (const altivane::SheetLine &line : page.Lines)
            Require(Finite(line.From) && Finite(line.To));
        for (const altivane::SheetText &text : page.Texts) {
            Require(Finite(text.At));
            CheckText(text.Text, rocketName);
        }
    }
    CheckText(sheets.Missing, rocketName);
}

} // namespace fuzzcheck
