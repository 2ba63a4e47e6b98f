#include "platform/DescriptionParts.h"

namespace zq {

void DescriptionParts::set(int rank, std::string words) {
    if (words.empty()) {
        parts_.erase(rank);
    } else {
        parts_[rank] = std::move(words);
    }
}

std::string DescriptionParts::get(int rank) const {
    const auto found = parts_.find(rank);
    return found == parts_.end() ? std::string() : found->second;
}

std::string DescriptionParts::joined() const {
    std::string text;
    for (const auto& [rank, words] : parts_) {
        if (!text.empty()) {
            text += ' ';
        }
        text += words;
    }
    return text;
}

} // namespace zq
