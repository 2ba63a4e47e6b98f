#include "platform/DescriptionParts.h"

namespace zq {

void DescriptionParts::set(int rank, std::string words) {
    if (words.empty()) {
        generation_ += parts_.erase(rank);
        return;
    }
    std::string& part = parts_[rank];
    if (part != words) {
        part = std::move(words);
        ++generation_;
    }
}

void DescriptionParts::clear() {
    if (!parts_.empty()) {
        parts_.clear();
        ++generation_;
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
