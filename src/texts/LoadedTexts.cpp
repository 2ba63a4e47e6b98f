#include "texts/LoadedTexts.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace zq {
namespace {

constexpr std::string_view magic = "ZQT1";
constexpr std::size_t fieldsPerEntry = 5;

class Reader {
  public:
    explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> number() {
        if (bytes_.size() - at_ < 4) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) |
                    std::to_integer<std::uint32_t>(bytes_[at_ + static_cast<std::size_t>(i)]);
        }
        at_ += 4;
        return value;
    }
    std::size_t at() const { return at_; }

  private:
    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
};

} // namespace

LoadedTexts::LoadedTexts(Checked, Language language, std::vector<char> strings,
                         std::vector<TextEntry> entries, std::vector<SpokenPair> spoken)
    : strings_(std::move(strings)), entries_(std::move(entries)), spoken_(std::move(spoken)),
      catalogue_(language, LanguageTable{entries_, spoken_}, TextId{}) {}

std::unique_ptr<const LoadedTexts> LoadedTexts::read(Language language,
                                                     std::span<const std::byte> bytes) {
    if (bytes.size() < magic.size() || std::memcmp(bytes.data(), magic.data(), magic.size()) != 0) {
        return nullptr;
    }
    Reader reader(bytes.subspan(magic.size()));
    const auto count = reader.number();
    const auto pairs = reader.number();
    // A table of another build names other texts.
    if (!count || !pairs || *count != firstReportText || *pairs > *count) {
        return nullptr;
    }
    const std::size_t references = *count * fieldsPerEntry + *pairs * 2;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
    spans.reserve(references);
    for (std::size_t i = 0; i < references; ++i) {
        const auto offset = reader.number();
        const auto length = reader.number();
        if (!offset || !length) {
            return nullptr;
        }
        spans.emplace_back(*offset, *length);
    }
    const std::span<const std::byte> area = bytes.subspan(magic.size() + reader.at());
    std::vector<char> strings(area.size());
    std::memcpy(strings.data(), area.data(), area.size());
    for (const auto& [offset, length] : spans) {
        if (offset > strings.size() || length > strings.size() - offset) {
            return nullptr;
        }
    }
    const auto view = [&strings](const std::pair<std::uint32_t, std::uint32_t>& span) {
        return std::string_view(strings.data() + span.first, span.second);
    };
    std::vector<TextEntry> entries(*count);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto* field = &spans[i * fieldsPerEntry];
        entries[i] = TextEntry{view(field[0]), view(field[1]), view(field[2]), view(field[3]),
                               view(field[4])};
    }
    std::vector<SpokenPair> spoken(*pairs);
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        const auto* field = &spans[*count * fieldsPerEntry + i * 2];
        spoken[i] = SpokenPair{view(field[0]), view(field[1])};
    }
    // The views stay good: a vector's elements keep their place when it is moved.
    return std::make_unique<const LoadedTexts>(Checked{}, language, std::move(strings),
                                               std::move(entries), std::move(spoken));
}

} // namespace zq
