#pragma once
// The words of a graphics screen, kept in parts: whoever draws something on the
// screen sets its part, whoever wipes it empties the part again, and the
// description reads the parts in the order of their ranks. The ranks are the
// program's: this only keeps and joins the strings.

#include <cstdint>
#include <map>
#include <string>

namespace zq {

class DescriptionParts {
  public:
    // An empty text removes the part.
    void set(int rank, std::string words);
    // The part's text, empty when it is not set.
    std::string get(int rank) const;
    void clear();
    // The parts in rank order, joined by single blanks.
    std::string joined() const;
    // Bumped by every change, so that a reader can tell cheaply that nothing changed.
    std::uint64_t generation() const { return generation_; }

  private:
    std::map<int, std::string> parts_;
    std::uint64_t generation_ = 0;
};

} // namespace zq
