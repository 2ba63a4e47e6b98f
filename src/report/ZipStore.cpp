#include "report/ZipStore.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace zq {
namespace {

constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

// Little-endian fields, as the format has them.
void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFFu);
    out += static_cast<char>((value >> 8) & 0xFFu);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFFu);
    put16(out, value >> 16);
}

std::uint32_t fitting32(std::size_t size) {
    if (size >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::runtime_error("the archive would be larger than 4 GiB");
    }
    return static_cast<std::uint32_t>(size);
}

constexpr std::uint32_t versionNeeded = 20; // 2.0: folders and stored entries
constexpr std::uint32_t dosTime = 0;
constexpr std::uint32_t dosDate = (1u << 5) | 1u; // 1980-01-01

// The fields a local header and the central directory share, from the
// version needed to the name's length.
void putCommon(std::string& out, const ZipEntry& entry, std::uint32_t crc) {
    put16(out, versionNeeded);
    put16(out, 0); // no flags: the names are ASCII
    put16(out, 0); // stored
    put16(out, dosTime);
    put16(out, dosDate);
    put32(out, crc);
    put32(out, fitting32(entry.data.size())); // compressed size
    put32(out, fitting32(entry.data.size()));
    if (entry.name.size() > 0xFFFFu) {
        throw std::runtime_error("an archive entry's name is too long");
    }
    put16(out, static_cast<std::uint32_t>(entry.name.size()));
    put16(out, 0); // no extra field
}

} // namespace

std::uint32_t crc32(std::string_view bytes) {
    static constexpr std::array<std::uint32_t, 256> table = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::string storedZip(std::span<const ZipEntry> entries) {
    if (entries.size() > 0xFFFFu) {
        throw std::runtime_error("an archive of more than 65,535 entries");
    }
    // The archive's size known beforehand, it is never copied to grow.
    std::size_t size = 22;
    for (const ZipEntry& entry : entries) {
        size += 30 + 46 + 2 * entry.name.size() + entry.data.size();
    }
    std::string out;
    out.reserve(size);
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const std::uint32_t crc = crc32(entry.data);
        const std::uint32_t offset = fitting32(out.size());
        put32(out, 0x04034B50u);
        putCommon(out, entry, crc);
        out += entry.name;
        out += entry.data;

        put32(directory, 0x02014B50u);
        put16(directory, versionNeeded); // made by: MS-DOS attributes, 2.0
        putCommon(directory, entry, crc);
        put16(directory, 0); // no comment
        put16(directory, 0); // on the first disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += entry.name;
    }
    const std::uint32_t directoryOffset = fitting32(out.size());
    out += directory;
    fitting32(out.size());
    put32(out, 0x06054B50u);
    put16(out, 0); // this disk
    put16(out, 0); // the directory's disk
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, fitting32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0); // no comment
    return out;
}

} // namespace zq
