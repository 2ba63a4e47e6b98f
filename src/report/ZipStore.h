#pragma once
// A zip archive of stored (uncompressed) entries: what an Office Open XML
// file is, without needing a compressor in the browser's build.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zq {

// The CRC-32 of ISO 3309 (the zip format's and PNG's check).
std::uint32_t crc32(std::string_view bytes);

struct ZipEntry {
    std::string name; // a path inside the archive, "/"-separated, ASCII
    std::string data;
};

// The archive's bytes: each entry stored in its order, then the central
// directory. Every entry's time is 1980-01-01 00:00, so the same entries give
// the same bytes. Throws std::runtime_error beyond the format without its
// 64-bit extension (65,535 entries, 4 GiB).
std::string storedZip(std::span<const ZipEntry> entries);

} // namespace zq
