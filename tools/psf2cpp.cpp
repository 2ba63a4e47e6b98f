// Converts a gzip-compressed 8x8 PSF console font (PSF1 or PSF2, with a Unicode
// table) into the C++ source of the text-mode font, one glyph per CP437 code.
//
//   psf2cpp FONT.psf.gz OUTPUT.cpp

#include "platform/Cp437.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t glyphRows = 8;
using Glyph = std::array<std::uint8_t, glyphRows>;

struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct GzCloser {
    void operator()(gzFile file) const { gzclose(file); }
};

std::vector<std::uint8_t> readGzipFile(const std::string& path) {
    const std::unique_ptr<gzFile_s, GzCloser> file{gzopen(path.c_str(), "rb")};
    if (!file) {
        throw FontError("cannot open " + path + ": " + std::strerror(errno));
    }
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 4096> chunk{};
    for (;;) {
        const int count = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
        if (count < 0) {
            int code = 0;
            const char* message = gzerror(file.get(), &code);
            throw FontError(std::string("cannot read ") + message);
        }
        if (count == 0) {
            int code = Z_OK;
            const char* message = gzerror(file.get(), &code);
            if (code != Z_OK) {
                throw FontError(std::string("cannot read ") + message);
            }
            break;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
    }
    return bytes;
}

std::uint32_t readLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8U |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16U |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24U;
}

// The glyphs of the font and, for each character the Unicode table names, the
// first glyph that shows it. Character sequences of the table are ignored.
struct PsfFont {
    std::vector<Glyph> glyphs;
    std::map<char32_t, std::size_t> glyphOfCharacter;

    void mapCharacter(char32_t character, std::size_t glyph) {
        glyphOfCharacter.try_emplace(character, glyph);
    }
};

// Reads the glyph bitmaps that follow a header, after checking their size.
std::vector<Glyph> readGlyphs(std::span<const std::uint8_t> bytes, std::size_t offset,
                              std::size_t count, std::size_t bytesPerGlyph) {
    if (bytesPerGlyph != glyphRows) {
        throw FontError("glyphs are not 8x8 pixels");
    }
    if (count == 0 || bytes.size() < offset || (bytes.size() - offset) / bytesPerGlyph < count) {
        throw FontError("glyph data is truncated");
    }
    std::vector<Glyph> glyphs(count);
    for (std::size_t g = 0; g < count; ++g) {
        for (std::size_t row = 0; row < glyphRows; ++row) {
            glyphs[g][row] = bytes[offset + g * bytesPerGlyph + row];
        }
    }
    return glyphs;
}

// PSF1: 2-byte magic, mode, glyph height; a table of 16-bit little-endian code
// points per glyph, 0xFFFE opening a sequence and 0xFFFF ending the glyph.
PsfFont readPsf1(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t headerSize = 4;
    constexpr std::uint8_t mode512 = 0x01;
    constexpr std::uint8_t modeHasTable = 0x02;
    constexpr std::uint8_t modeSequences = 0x04;
    const std::uint8_t mode = bytes[2];
    const std::size_t height = bytes[3];
    const std::size_t count = (mode & mode512) != 0 ? 512 : 256;
    if ((mode & (modeHasTable | modeSequences)) == 0) {
        throw FontError("font has no Unicode table");
    }
    PsfFont font{readGlyphs(bytes, headerSize, count, height), {}};
    std::size_t pos = headerSize + count * height;
    for (std::size_t g = 0; g < count; ++g) {
        bool inSequence = false;
        for (;;) {
            if (pos + 2 > bytes.size()) {
                throw FontError("Unicode table is truncated");
            }
            const auto unit = static_cast<char32_t>(bytes[pos] | bytes[pos + 1] << 8U);
            pos += 2;
            if (unit == 0xFFFF) {
                break;
            }
            if (unit == 0xFFFE) {
                inSequence = true;
            } else if (!inSequence) {
                font.mapCharacter(unit, g);
            }
        }
    }
    return font;
}

// Decodes one UTF-8 character of a PSF2 table entry; nullopt when malformed.
std::optional<char32_t> decodeTableCharacter(std::span<const std::uint8_t> bytes,
                                             std::size_t& pos) {
    const std::uint8_t lead = bytes[pos];
    std::size_t length = 0;
    if (lead < 0x80) {
        length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
    } else {
        return std::nullopt;
    }
    if (pos + length > bytes.size()) {
        return std::nullopt;
    }
    const auto decoded =
        zq::decodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data() + pos), length));
    if (!decoded || decoded->size() != 1) {
        return std::nullopt;
    }
    pos += length;
    return decoded->front();
}

// PSF2: 32-byte header of little-endian words; a table of UTF-8 characters per
// glyph, 0xFE opening a sequence and 0xFF ending the glyph.
PsfFont readPsf2(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t minimumHeader = 32;
    constexpr std::uint32_t flagHasTable = 0x01;
    if (bytes.size() < minimumHeader) {
        throw FontError("PSF2 header is truncated");
    }
    const std::size_t headerSize = readLe32(bytes, 8);
    const std::uint32_t flags = readLe32(bytes, 12);
    const std::size_t count = readLe32(bytes, 16);
    const std::size_t bytesPerGlyph = readLe32(bytes, 20);
    const std::uint32_t height = readLe32(bytes, 24);
    const std::uint32_t width = readLe32(bytes, 28);
    if (width != 8 || height != glyphRows) {
        throw FontError("glyphs are not 8x8 pixels");
    }
    if ((flags & flagHasTable) == 0) {
        throw FontError("font has no Unicode table");
    }
    if (headerSize < minimumHeader || count > bytes.size()) {
        throw FontError("PSF2 header is invalid");
    }
    PsfFont font{readGlyphs(bytes, headerSize, count, bytesPerGlyph), {}};
    std::size_t pos = headerSize + count * bytesPerGlyph;
    for (std::size_t g = 0; g < count; ++g) {
        bool inSequence = false;
        for (;;) {
            if (pos >= bytes.size()) {
                throw FontError("Unicode table is truncated");
            }
            if (bytes[pos] == 0xFF) {
                ++pos;
                break;
            }
            if (bytes[pos] == 0xFE) {
                ++pos;
                inSequence = true;
                continue;
            }
            const auto character = decodeTableCharacter(bytes, pos);
            if (!character) {
                throw FontError("Unicode table holds invalid UTF-8");
            }
            if (!inSequence) {
                font.mapCharacter(*character, g);
            }
        }
    }
    return font;
}

PsfFont readPsf(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        return readPsf1(bytes);
    }
    if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A &&
        bytes[3] == 0x86) {
        return readPsf2(bytes);
    }
    throw FontError("not a PSF font");
}

struct CodeGlyph {
    Glyph rows{};
    bool present = false;
};

// Code 0 and the blank show nothing whatever the font holds.
std::array<CodeGlyph, 256> glyphsOfCodes(const PsfFont& font) {
    std::array<CodeGlyph, 256> result{};
    for (unsigned code = 0; code < result.size(); ++code) {
        if (code == 0 || code == 32) {
            result[code].present = true;
            continue;
        }
        const char32_t character = zq::cp437ToUnicode(static_cast<std::uint8_t>(code));
        const auto found = font.glyphOfCharacter.find(character);
        if (found != font.glyphOfCharacter.end()) {
            result[code] = {font.glyphs[found->second], true};
        }
    }
    return result;
}

std::string hexByte(unsigned value) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "0x%02X", value);
    return text.data();
}

std::string generateSource(const std::array<CodeGlyph, 256>& glyphs, const std::string& fontName) {
    std::ostringstream out;
    out << "// Generated by psf2cpp from " << fontName << ". Do not edit.\n"
        << "#include \"platform/TextFont.h\"\n\n"
        << "namespace zq {\nnamespace {\n\n"
        << "constexpr std::array<TextGlyph, 256> glyphs{{\n";
    for (unsigned code = 0; code < glyphs.size(); ++code) {
        out << "    {{";
        for (std::size_t row = 0; row < glyphRows; ++row) {
            out << (row == 0 ? "" : ", ") << hexByte(glyphs[code].rows[row]);
        }
        out << "}}, // " << code << (glyphs[code].present ? "" : " (no glyph)") << '\n';
    }
    out << "}};\n\n"
        << "constexpr std::array<bool, 256> present{{\n";
    for (unsigned code = 0; code < glyphs.size(); ++code) {
        out << (code % 8 == 0 ? "    " : " ") << (glyphs[code].present ? "true" : "false") << ','
            << (code % 8 == 7 ? "\n" : "");
    }
    out << "}};\n\n"
        << "} // namespace\n\n"
        << "const TextGlyph& textGlyph(std::uint8_t code) { return glyphs[code]; }\n\n"
        << "bool textFontHasGlyph(std::uint8_t code) { return present[code]; }\n\n"
        << "} // namespace zq\n";
    return out.str();
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::remove(path.c_str());
        throw FontError("cannot write " + path);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    if (args.size() != 3) {
        std::cerr << "usage: psf2cpp FONT.psf.gz OUTPUT.cpp\n";
        return 2;
    }
    const std::string fontPath = args[1];
    const std::string outputPath = args[2];
    try {
        const std::vector<std::uint8_t> bytes = readGzipFile(fontPath);
        PsfFont font;
        try {
            font = readPsf(bytes);
        } catch (const FontError& error) {
            throw FontError(fontPath + ": " + error.what());
        }
        writeFile(outputPath, generateSource(glyphsOfCodes(font), baseName(fontPath)));
    } catch (const FontError& error) {
        std::cerr << "psf2cpp: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
