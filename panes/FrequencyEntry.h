#pragma once

#include <string>

// The text being typed on a frequency panel: eleven characters and the position the next one
// goes to. Typed values are read the way atof reads a prefix.
class FrequencyEntry
{
public:
    static constexpr int kLength = 11;
    static constexpr const char* kInitialText = "----.------";

    FrequencyEntry() { Reset(); }

    // As after the panel's initialisation.
    void Reset();
    // As after every commit: eleven "-" and the cursor at the start.
    void Clear();

    // Puts the character at the cursor and moves on, staying on the last position.
    void Put(char c);
    // Puts "." at the cursor; from the last position the cursor wraps to the start.
    void PutPoint();
    // Moves back one position (not before the start) and blanks it with "-".
    void Backspace();

    double Value() const;
    const std::string& Text() const { return text_; }
    int Cursor() const { return cursor_; }
    bool StartsWithSign() const { return text_[0] == '+' || text_[0] == '-'; }

private:
    std::string text_;
    int cursor_ = 0;
};
