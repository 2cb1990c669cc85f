#pragma once

#include <string>

class ViewLists;

// The title dialog's OK over one row of the Bank Title list.
class BankTitleEdit
{
public:
    static constexpr std::size_t kTitleMax = 255; // characters, not bytes
    static inline const char* const kTooLong = "Title < 256 char";

    enum class Result
    {
        Stored,
        TooLong,   // "Title < 256 char"
        Separator, // holds the data file's field separator
    };

    // Stores the title (empty becomes " ") and refills the Memory list's Bank Title column.
    static Result Apply(ViewLists& lists, int row, const std::string& title);
    // UTF-8 characters in the text.
    static std::size_t Characters(const std::string& text);
};
