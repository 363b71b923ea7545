#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kavenda {

// One choice of an options dialog, named once for every reader: the dialog
// captions its option button with it, kavenda-calc and the jobs files take
// and write its word, and a window's line of the options it used names it
// by its phrase.
struct OptionChoice {
    const char* caption;  // of the option button
    const char* word;     // on the command line and in jobs files
    const char* phrase;   // in the window's line of the options used
};

// A frame of option buttons: its caption and its choices, in the dialog's
// order from the top.
template <std::size_t N>
struct OptionGroup {
    const char* caption;
    std::array<OptionChoice, N> choices;
};

// A check box: its caption, and how the line of the options used names each
// of its states.
struct OptionSwitch {
    const char* caption;
    const char* onPhrase;
    const char* offPhrase;
};

inline const char* switchPhrase(const OptionSwitch& option, bool on)
{
    return on ? option.onPhrase : option.offPhrase;
}

// The words of a group, in its order, as the command line reads them.
template <std::size_t N>
std::vector<std::string> choiceWords(const OptionGroup<N>& group)
{
    std::vector<std::string> words;
    for (const OptionChoice& choice : group.choices)
        words.emplace_back(choice.word);
    return words;
}

// "a|b|c": the words of a group as a command's help offers them.
template <std::size_t N>
std::string choiceList(const OptionGroup<N>& group)
{
    std::string list;
    for (const OptionChoice& choice : group.choices)
        list += (list.empty() ? "" : "|") + std::string(choice.word);
    return list;
}

}  // namespace kavenda
