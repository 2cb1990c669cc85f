#pragma once

#include <optional>
#include <string>
#include <vector>

// The test answers for message boxes: one rule per line, "text pattern -> button", where the
// pattern is matched as a plain substring of the box's text and the button is OK, CANCEL, YES or
// NO. Empty lines and lines starting with "#" are skipped. The first matching rule answers.
class ScriptedAnswers
{
public:
    static ScriptedAnswers Parse(const std::string& content);
    static std::optional<ScriptedAnswers> Load(const std::string& path);

    // The answer for a box of the given kind (MB_OK, MB_OKCANCEL, MB_YESNOCANCEL, MB_YESNO,
    // perhaps with MB_DEFBUTTON2): the matching rule's button when the box has it, else the
    // box's default button (the first, or the second with MB_DEFBUTTON2).
    int Answer(const std::string& text, int kind) const;
    static int DefaultButton(int kind);
    static bool HasButton(int kind, int button);

private:
    struct Rule
    {
        std::string pattern;
        int button;
    };
    std::vector<Rule> rules_;
};
