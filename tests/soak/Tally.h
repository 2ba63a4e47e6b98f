#pragma once
// Counts of what a soak run reached, by group and name, printed as a table.

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace zq::soak {

class Tally {
  public:
    void add(const std::string& group, const std::string& name, long n = 1) {
        counts_[{group, name}] += n;
    }
    long count(const std::string& group, const std::string& name) const {
        const auto found = counts_.find({group, name});
        return found == counts_.end() ? 0 : found->second;
    }

    void print(std::FILE* out) const {
        std::string group;
        for (const auto& [key, n] : counts_) {
            if (key.first != group) {
                group = key.first;
                std::fprintf(out, "%s\n", group.c_str());
            }
            std::fprintf(out, "  %-34s %9ld\n", key.second.c_str(), n);
        }
    }

  private:
    std::map<std::pair<std::string, std::string>, long> counts_;
};

} // namespace zq::soak
