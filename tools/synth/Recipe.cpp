/*
 * Turns the text of a sound recipe into a Recipe value, or into one error text that names the file
 * and, where a single line is at fault, its number. ParseRecipe walks the lines, cuts each into
 * words and lets the first word decide whether the line sets a recipe-wide number or adds voices.
 * Positional words are read first, then the trailing "key value" pairs go through ReadKeys into
 * the same voice. Parsing stops at the first problem, so a half-read recipe is not handed to the
 * caller.
 */
#include "tools/synth/Recipe.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace synth {
namespace {

// Accepts a token only if strtod consumes it whole, so "0.5s" is refused, and so are "inf", "nan"
// and "1e999", which are not finite. The copy is needed because strtod reads up to a terminating
// null, which a string_view need not have.
std::optional<double> Number(std::string_view token) {
    if (token.empty()) {
        return std::nullopt;
    }
    std::string text(token);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Splits at runs of whitespace, so a carriage return that getline leaves at the end of a line does
// not stick to the last word.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::optional<Wave> ParseWave(const std::string& name) {
    static const std::map<std::string, Wave> waves{{"sine", Wave::Sine},
                                                   {"square", Wave::Square},
                                                   {"triangle", Wave::Triangle},
                                                   {"saw", Wave::Saw},
                                                   {"noise", Wave::Noise}};
    auto it = waves.find(name);
    return it == waves.end() ? std::nullopt : std::optional<Wave>(it->second);
}

// Besides checking names for ReadKeys, this ends the note list of a "notes" line. A new setting
// needs an entry here and a branch in ReadKeys; listed here alone, it would be accepted and have
// no effect.
bool IsKey(const std::string& word) {
    static const char* keys[] = {"vol",   "attack",  "decay", "sustain", "release",
                                 "slide", "vibrato", "depth", "duty",    "lowpass"};
    for (const char* key : keys) {
        if (word == key) {
            return true;
        }
    }
    return false;
}

// Reads "key value" pairs from words[from...] into voice; answers the problem or empty.
std::string ReadKeys(const std::vector<std::string>& words, size_t from, Voice& voice) {
    // A key given twice keeps its last value. When an error is returned, voice may already hold
    // the earlier settings, so callers drop it.
    for (size_t i = from; i < words.size(); i += 2) {
        const std::string& key = words[i];
        if (!IsKey(key)) {
            return "unknown setting \"" + key + "\"";
        }
        if (i + 1 >= words.size()) {
            return "\"" + key + "\" needs a value";
        }
        const std::string& text = words[i + 1];
        // The slide target may be a note name and must be above zero: "slide 0" is an error, and a
        // voice keeps its pitch by leaving the key out.
        if (key == "slide") {
            auto pitch = ParsePitch(text);
            if (!pitch) {
                return "\"" + text + "\" is not a pitch";
            }
            voice.slideTo = *pitch;
            continue;
        }
        auto value = Number(text);
        if (!value) {
            return "\"" + text + "\" is not a number";
        }
        const double v = *value;
        const bool unit = key == "vol" || key == "sustain" || key == "duty";
        if (v < 0 || (unit && v > 1)) {
            return "\"" + key + "\" is out of range" + (unit ? " (0 to 1)" : " (not negative)");
        }
        if (key == "vol") {
            voice.volume = v;
        } else if (key == "attack") {
            voice.attack = v;
        } else if (key == "decay") {
            voice.decay = v;
        } else if (key == "sustain") {
            voice.sustain = v;
        } else if (key == "release") {
            voice.release = v;
        } else if (key == "vibrato") {
            voice.vibratoRate = v;
        } else if (key == "depth") {
            voice.vibratoDepth = v;
        } else if (key == "duty") {
            voice.duty = v;
        } else if (key == "lowpass") {
            voice.lowpass = v;
        }
    }
    return {};
}

} // namespace

// A plain number is tried first, so "440" means Hz, and zero or a negative number is refused at
// once instead of being tried as a note.
std::optional<double> ParsePitch(std::string_view text) {
    if (auto hz = Number(text)) {
        return *hz > 0 ? hz : std::nullopt;
    }
    if (text.size() < 2) {
        return std::nullopt;
    }
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    // An accidental may push this outside 0 to 11, and the sum below still works: "Cb4" starts at
    // -1 and ends 10 semitones below A4, just like "B3".
    int semitone = semitones[letter - 'A'];
    size_t i = 1;
    if (text[i] == '#') {
        ++semitone;
        ++i;
    } else if (text[i] == 'b') {
        --semitone;
        ++i;
    }
    // For "A#" nothing is left after the accidental, and Number refuses the empty rest.
    auto octave = Number(text.substr(i));
    if (!octave || *octave != std::floor(*octave) || *octave < 0 || *octave > 9) {
        return std::nullopt;
    }
    // A4 is 440 Hz; C4 is 9 semitones below it.
    const int fromA4 = semitone - 9 + (static_cast<int>(*octave) - 4) * 12;
    // Twelve equal semitones double the frequency. "C#5" gives 1 - 9 + 12 = 4, so 440 * 2^(4/12),
    // about 554.4 Hz.
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

ParseResult ParseRecipe(std::string_view text, std::string_view fileName) {
    Recipe recipe;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment-only lines are skipped, so that errors name the line as
        // an editor shows it.
        ++lineNumber;
        // "#" starts a comment at the line's start or after a blank; "G#4" is a note.
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.erase(i);
                break;
            }
        }
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
            continue;
        }
        auto fail = [&](const std::string& problem) {
            return ParseResult{std::nullopt,
                               std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + problem};
        };
        const std::string& verb = words[0];
        // These settings hold for the whole recipe wherever they stand, even below the voices, and
        // a later line replaces an earlier one.
        if (verb == "rate" || verb == "gain" || verb == "seed" || verb == "length") {
            if (words.size() != 2) {
                return fail("\"" + verb + "\" takes one number");
            }
            auto value = Number(words[1]);
            if (!value || *value < 0) {
                return fail("\"" + words[1] + "\" is not a number of zero or more");
            }
            if (verb == "rate") {
                if (*value < 8000 || *value > 96000) {
                    return fail("a rate must lie between 8000 and 96000");
                }
                recipe.rate = static_cast<int>(*value);
            } else if (verb == "gain") {
                recipe.gain = *value;
            } else if (verb == "seed") {
                recipe.seed = static_cast<unsigned>(*value);
            } else {
                recipe.length = *value;
            }
            continue;
        }
        if (verb != "tone" && verb != "noise" && verb != "notes") {
            return fail("unknown line \"" + verb +
                        "\" (expected tone, noise, notes, rate, gain, seed or length)");
        }
        // The counts include the verb itself. "notes" asks only for the words up to the wave; a
        // missing first note is reported further down, where a setting in its place is caught too.
        const size_t positional = verb == "tone" ? 5 : verb == "noise" ? 3 : 4;
        if (words.size() < positional) {
            return fail(verb == "tone"    ? "\"tone\" needs: start length wave pitch"
                        : verb == "noise" ? "\"noise\" needs: start length"
                                          : "\"notes\" needs: start step wave note...");
        }
        auto start = Number(words[1]);
        auto length = Number(words[2]);
        if (!start || !length || *start < 0 || *length <= 0) {
            return fail("start must be a number of zero or more and length/step a number above zero");
        }
        // For "tone" and "noise" this is the finished voice. For "notes" it is a pattern whose
        // length is one step, copied for each sounding note.
        Voice voice;
        voice.line = lineNumber;
        voice.start = *start;
        voice.length = *length;
        if (verb == "noise") {
            voice.wave = Wave::Noise;
            if (auto problem = ReadKeys(words, 3, voice); !problem.empty()) {
                return fail(problem);
            }
            recipe.voices.push_back(voice);
            continue;
        }
        auto wave = ParseWave(words[3]);
        if (!wave) {
            return fail("unknown wave \"" + words[3] + "\" (sine, square, triangle, saw, noise)");
        }
        voice.wave = *wave;
        if (verb == "tone") {
            auto pitch = ParsePitch(words[4]);
            if (!pitch) {
                return fail("\"" + words[4] + "\" is not a pitch");
            }
            voice.pitch = *pitch;
            if (auto problem = ReadKeys(words, 5, voice); !problem.empty()) {
                return fail(problem);
            }
            recipe.voices.push_back(voice);
            continue;
        }
        // notes: each note lasts one step, "NOTE:N" lasts N steps, "-" rests one step.
        size_t i = 4;
        std::vector<std::pair<std::string, int>> notes;
        for (; i < words.size() && !IsKey(words[i]); ++i) {
            std::string note = words[i];
            int steps = 1;
            // The part after the colon is cut off before the pitch check, so "C4:2" is checked as
            // "C4", and "-:3" becomes a rest of three steps.
            if (auto colon = note.find(':'); colon != std::string::npos) {
                auto count = Number(std::string_view(note).substr(colon + 1));
                if (!count || *count < 1 || *count != std::floor(*count)) {
                    return fail("\"" + note + "\": a note holds a whole number of steps");
                }
                steps = static_cast<int>(*count);
                note.erase(colon);
            }
            if (note != "-" && !ParsePitch(note)) {
                return fail("\"" + note + "\" is not a note");
            }
            notes.emplace_back(note, steps);
        }
        if (notes.empty()) {
            return fail("\"notes\" needs at least one note");
        }
        // The settings start at the word that ended the note list. They go into the pattern, so
        // each note gets the same ones and runs its own envelope and slide.
        if (auto problem = ReadKeys(words, i, voice); !problem.empty()) {
            return fail(problem);
        }
        // Rests add no voice but still move the time on. With "notes 1 0.25 sine C4 -:2 E4:2", C4
        // starts at 1 and lasts 0.25, the rest runs from 1.25 to 1.75, and E4 starts at 1.75 and
        // lasts 0.5.
        double at = voice.start;
        for (const auto& [note, steps] : notes) {
            if (note != "-") {
                Voice n = voice;
                n.start = at;
                n.length = voice.length * steps;
                // Has a value, because the loop above refused every note that is neither a rest
                // nor a pitch.
                n.pitch = *ParsePitch(note);
                recipe.voices.push_back(n);
            }
            at += voice.length * steps;
        }
    }
    // Also reached when the "notes" lines hold nothing but rests. No single line is to blame, so
    // the error carries no line number.
    if (recipe.voices.empty()) {
        return {std::nullopt, std::string(fileName) + ": the recipe makes no sound"};
    }
    return {recipe, {}};
}

} // namespace synth
