#include "texts/LoadedTexts.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace zq {
namespace {

constexpr std::string_view magic = "ZQT1";
constexpr std::size_t fieldsPerEntry = 5;

// The table's numbers are little-endian 32-bit, as the build writes them.
std::uint32_t numberAt(const std::vector<std::byte>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | std::to_integer<std::uint32_t>(bytes[at + i]);
    }
    return value;
}

} // namespace

LoadedTexts::LoadedTexts(Checked, Language language, std::vector<std::byte> bytes,
                         std::vector<TextEntry> entries, std::vector<SpokenPair> spoken)
    : bytes_(std::move(bytes)), entries_(std::move(entries)), spoken_(std::move(spoken)),
      catalogue_(language, LanguageTable{entries_, spoken_}, TextId{}) {}

std::unique_ptr<const LoadedTexts> LoadedTexts::read(Language language,
                                                     std::vector<std::byte> bytes) {
    const std::size_t head = magic.size() + 8;
    if (bytes.size() < head || std::memcmp(bytes.data(), magic.data(), magic.size()) != 0) {
        return nullptr;
    }
    const std::size_t count = numberAt(bytes, magic.size());
    const std::size_t pairs = numberAt(bytes, magic.size() + 4);
    // A table of another build names other texts.
    if (count != firstReportText || pairs > count) {
        return nullptr;
    }
    const std::size_t references = count * fieldsPerEntry + pairs * 2;
    const std::size_t strings = head + references * 8;
    if (bytes.size() < strings) {
        return nullptr;
    }
    // Each view points into the bytes, which the table keeps: a vector's
    // elements keep their place when it is moved.
    const auto* text = reinterpret_cast<const char*>(bytes.data()) + strings;
    const std::size_t room = bytes.size() - strings;
    std::vector<std::string_view> views(references);
    for (std::size_t i = 0; i < references; ++i) {
        const std::size_t offset = numberAt(bytes, head + i * 8);
        const std::size_t length = numberAt(bytes, head + i * 8 + 4);
        if (offset > room || length > room - offset) {
            return nullptr;
        }
        views[i] = std::string_view(text + offset, length);
    }
    std::vector<TextEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view* field = &views[i * fieldsPerEntry];
        entries[i] = TextEntry{field[0], field[1], field[2], field[3], field[4]};
    }
    std::vector<SpokenPair> spoken(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::string_view* field = &views[count * fieldsPerEntry + i * 2];
        spoken[i] = SpokenPair{field[0], field[1]};
    }
    return std::make_unique<const LoadedTexts>(Checked{}, language, std::move(bytes),
                                               std::move(entries), std::move(spoken));
}

} // namespace zq
