#pragma once
// The words of a graphics screen, kept in parts: whoever draws something on the
// screen sets its part, whoever wipes it empties the part again, and the
// description reads the parts in the order of their ranks. The ranks are the
// program's: this only keeps and joins the strings.

#include <map>
#include <string>

namespace zq {

class DescriptionParts {
  public:
    // An empty text removes the part.
    void set(int rank, std::string words);
    // The part's text, empty when it is not set.
    std::string get(int rank) const;
    void clear() { parts_.clear(); }
    // The parts in rank order, joined by single blanks.
    std::string joined() const;

    bool operator==(const DescriptionParts&) const = default;

  private:
    std::map<int, std::string> parts_;
};

} // namespace zq
