/*
 * Gives each resource path one spelling, so that it can serve as a cache key, or refuses it with a
 * reason. Characters and a leading slash are checked first, then the path is rebuilt part by part.
 */
#include "engine/resources/ResourcePath.h"

#include <cctype>

namespace engine {

Result<std::string> NormaliseResourcePath(std::string_view path) {
    if (path.empty()) {
        return Fail("empty resource path");
    }
    for (const char c : path) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return Fail("control character in resource path");
        }
        if (c == '\\') {
            return Fail("backslash in resource path");
        }
    }
    if (path.front() == '/') {
        return Fail("absolute resource path");
    }
    std::string normal;
    // "a//./b/" gives the parts "a", "", ".", "b" and ends as "a/b".
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            return Fail("\"..\" in resource path");
        }
        if (!normal.empty()) {
            normal.push_back('/');
        }
        normal.append(part);
    }
    if (normal.empty()) {
        return Fail("empty resource path");
    }
    // Checked on the normal form: "./C:/x" becomes "C:/x", a drive path on some systems.
    if (normal.size() >= 2 && std::isalpha(static_cast<unsigned char>(normal[0])) && normal[1] == ':') {
        return Fail("drive letter in resource path");
    }
    return normal;
}

} // namespace engine
