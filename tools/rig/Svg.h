/*
 * Each shape function returns one finished element as a string, so a drawing grows by joining
 * strings, and later ones paint over earlier ones. Style builds the attribute text that the shapes
 * take as their last argument. Group, Mirror and Clipped wrap finished content and can be nested.
 */
#pragma once
// Small helpers that write SVG elements: the character art is built from these.
#include <cstdio>
#include <string>

namespace rig::svg {

// Always writes two decimals, so 3 becomes "3.00" and finer detail is rounded away.
inline std::string Num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

// The result starts with a space because the shapes append it directly behind their last
// attribute. A stroke of "none" drops the width as well, and an opacity of 1 or more is not
// written.
inline std::string Style(const std::string& fill, const std::string& stroke = "none",
                         double width = 0, double opacity = 1) {
    std::string s = " fill=\"" + fill + "\"";
    if (stroke != "none")
        s += " stroke=\"" + stroke + "\" stroke-width=\"" + Num(width) +
             "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    if (opacity < 1)
        s += " opacity=\"" + Num(opacity) + "\"";
    return s;
}

inline std::string Ellipse(double cx, double cy, double rx, double ry, const std::string& style) {
    return "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" +
           Num(ry) + "\"" + style + "/>";
}

inline std::string Circle(double cx, double cy, double r, const std::string& style) {
    return Ellipse(cx, cy, r, r, style);
}

inline std::string Rect(double x, double y, double w, double h, double r,
                        const std::string& style) {
    return "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
           Num(h) + "\" rx=\"" + Num(r) + "\"" + style + "/>";
}

inline std::string Path(const std::string& d, const std::string& style) {
    return "<path d=\"" + d + "\"" + style + "/>";
}

inline std::string Group(const std::string& transform, const std::string& content) {
    return "<g transform=\"" + transform + "\">" + content + "</g>";
}

// Content mirrored left to right inside a frame of width w.
inline std::string Mirror(double w, const std::string& content) {
    // The scale acts first and the shift second, so x becomes w - x: in a frame of width 40, 10
    // goes to -10 and then to 30.
    return Group("translate(" + Num(w) + ",0) scale(-1,1)", content);
}

// Clips content to a shape (the clip is drawn in the same frame).
inline std::string Clipped(const std::string& id, const std::string& clipShape,
                           const std::string& content) {
    // The id must be unique within one SVG document, because the group finds its clip through it.
    return "<defs><clipPath id=\"" + id + "\">" + clipShape +
           "</clipPath></defs><g clip-path=\"url(#" + id + ")\">" + content + "</g>";
}

constexpr const char* kWhite = "#ffffff";

}  // namespace rig::svg
