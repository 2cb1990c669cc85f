/*
 * Reads button rules from text and picks the answer for a message box from them. Parse turns each
 * usable line into a Rule, in file order, and drops the others without a report. Answer walks the
 * rules and checks the pick with HasButton, falling back on DefaultButton.
 */
#include "platform/ui/ScriptedAnswers.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/text/TextLines.h"
#include "platform/ui/UiConstants.h"

namespace {

std::string Trim(const std::string& s)
{
    std::size_t begin = 0;
    std::size_t end = s.size();
    // isspace needs a value in the unsigned char range; a negative plain char would be undefined
    // behaviour.
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1]))) {
        --end;
    }
    return s.substr(begin, end - begin);
}

int ButtonFromName(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (name == "OK") {
        return IDOK;
    }
    if (name == "CANCEL") {
        return IDCANCEL;
    }
    if (name == "YES") {
        return IDYES;
    }
    if (name == "NO") {
        return IDNO;
    }
    return 0;
}

} // namespace

ScriptedAnswers ScriptedAnswers::Parse(const std::string& content)
{
    ScriptedAnswers answers;
    TextLines lines(content);
    for (std::string_view text; lines.Next(text);) {
        const std::string line(text);
        if (Trim(line).empty() || Trim(line)[0] == '#') {
            continue;
        }
        // The last arrow splits the line, so a pattern may contain one: "a -> b -> yes" gives the
        // pattern "a -> b" and IDYES.
        const std::size_t arrow = line.rfind("->");
        if (arrow == std::string::npos) {
            continue;
        }
        const int button = ButtonFromName(Trim(line.substr(arrow + 2)));
        if (button == 0) {
            continue;
        }
        answers.rules_.push_back(Rule{Trim(line.substr(0, arrow)), button});
    }
    return answers;
}

std::optional<ScriptedAnswers> ScriptedAnswers::Load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // Only a file that cannot be opened gives nullopt; an empty one gives answers without rules.
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return Parse(content.str());
}

int ScriptedAnswers::DefaultButton(int kind)
{
    const int type = kind & MB_TYPEMASK;
    // A second default needs a second button: MB_OKCANCEL gives IDCANCEL, both yes/no kinds give
    // IDNO, and MB_OK falls through to IDOK.
    if ((kind & MB_DEFMASK) == MB_DEFBUTTON2 && type != MB_OK) {
        return type == MB_OKCANCEL ? IDCANCEL : IDNO;
    }
    return (type == MB_YESNOCANCEL || type == MB_YESNO) ? IDYES : IDOK;
}

bool ScriptedAnswers::HasButton(int kind, int button)
{
    switch (kind & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return button == IDOK || button == IDCANCEL;
    case MB_YESNOCANCEL:
        return button == IDYES || button == IDNO || button == IDCANCEL;
    case MB_YESNO:
        return button == IDYES || button == IDNO;
    default:
        return button == IDOK;
    }
}

int ScriptedAnswers::Answer(const std::string& text, int kind) const
{
    for (const Rule& rule : rules_) {
        if (text.find(rule.pattern) != std::string::npos) {
            // The first match ends the search even when its button is not on the box: a YES rule
            // for an MB_OKCANCEL box gives the default, not a later rule's button.
            return HasButton(kind, rule.button) ? rule.button : DefaultButton(kind);
        }
    }
    return DefaultButton(kind);
}
