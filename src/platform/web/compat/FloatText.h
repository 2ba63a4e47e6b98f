// A float's decimal text and back, exactly, in integer arithmetic alone: the
// browser build gets the program's number conversions without the C library's
// printf and strtof, which bring along the whole printf family and 128-bit
// soft floating point. A float is m·2^e with m below 2^24, so every value the
// conversions meet (the float itself, the midpoints to its neighbours, the
// multiples of a power of two a reading lands on) is a finite decimal: small
// integers of 32-bit limbs hold them all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace zq_float_text {

// An unsigned integer of up to 40 limbs (1280 bits), least significant first:
// room for a 121-digit reading shifted by 150 bits, or 10^166 shifted.
class Big {
  public:
    explicit Big(std::uint32_t value = 0) {
        limbs_[0] = value;
        size_ = value != 0 ? 1 : 0;
    }

    bool isZero() const { return size_ == 0; }

    void multiplyAdd(std::uint32_t factor, std::uint32_t addend = 0) {
        std::uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limb(i)} * factor + carry;
            limb(i) = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limb(size_++) = static_cast<std::uint32_t>(carry);
        }
    }

    void multiplyByPowerOf(std::uint32_t base, int power) {
        // The largest power of 5 or 10 that fits a limb, then the rest.
        const int step = base == 5 ? 13 : 9;
        std::uint32_t big = 1;
        for (int i = 0; i < step; ++i) {
            big *= base;
        }
        for (; power >= step; power -= step) {
            multiplyAdd(big);
        }
        std::uint32_t rest = 1;
        for (; power > 0; --power) {
            rest *= base;
        }
        multiplyAdd(rest);
    }

    // Divides in place; returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t current = (remainder << 32) | limb(i);
            limb(i) = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    void shiftLeft(int bits) {
        if (size_ == 0 || bits == 0) {
            return;
        }
        const int whole = bits / 32;
        const int part = bits % 32;
        limb(size_ + whole) = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t wide = std::uint64_t{limb(i)} << part;
            limb(i + whole + 1) |= static_cast<std::uint32_t>(wide >> 32);
            limb(i + whole) = static_cast<std::uint32_t>(wide);
        }
        for (int i = 0; i < whole; ++i) {
            limb(i) = 0;
        }
        size_ += whole + 1;
        trim();
    }

    void shiftRightOne() {
        for (int i = 0; i < size_; ++i) {
            const std::uint32_t high = i + 1 < size_ ? limb(i + 1) << 31 : 0;
            limb(i) = (limb(i) >> 1) | high;
        }
        trim();
    }

    // This minus a smaller or equal one.
    void subtract(const Big& other) {
        std::int64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::int64_t difference =
                std::int64_t{limb(i)} - (i < other.size_ ? other.limb(i) : 0) - borrow;
            borrow = difference < 0 ? 1 : 0;
            limb(i) = static_cast<std::uint32_t>(difference + (borrow << 32));
        }
        trim();
    }

    int compare(const Big& other) const {
        if (size_ != other.size_) {
            return size_ < other.size_ ? -1 : 1;
        }
        for (int i = size_ - 1; i >= 0; --i) {
            if (limb(i) != other.limb(i)) {
                return limb(i) < other.limb(i) ? -1 : 1;
            }
        }
        return 0;
    }

    int bitLength() const {
        if (size_ == 0) {
            return 0;
        }
        int bits = 32 * (size_ - 1);
        for (std::uint32_t top = limb(size_ - 1); top != 0; top >>= 1) {
            ++bits;
        }
        return bits;
    }

  private:
    // Indices are ints: the loops over the limbs count down to below zero.
    std::uint32_t& limb(int i) { return limbs_[static_cast<std::size_t>(i)]; }
    std::uint32_t limb(int i) const { return limbs_[static_cast<std::size_t>(i)]; }

    void trim() {
        while (size_ > 0 && limb(size_ - 1) == 0) {
            --size_;
        }
    }

    std::array<std::uint32_t, 41> limbs_{};
    int size_ = 0;
};

// A positive decimal 0.DIGITS × 10^point, its digits without trailing zeros;
// zero has no digits.
struct Decimal {
    std::array<char, 128> digits{};
    int count = 0;
    int point = 0;

    char at(int i) const { return i >= 0 && i < count ? digits[static_cast<std::size_t>(i)] : '0'; }
    void dropTrailingZeros() {
        while (count > 0 && digits[static_cast<std::size_t>(count - 1)] == '0') {
            --count;
        }
    }
};

// m·2^e exactly: with e below zero, m·5^-e shifted -e places.
inline Decimal exactDecimal(std::uint32_t m, int e) {
    Big n(m);
    if (e >= 0) {
        n.shiftLeft(e);
    } else {
        n.multiplyByPowerOf(5, -e);
    }
    std::array<char, 128> reversed{};
    int length = 0;
    while (!n.isZero()) {
        std::uint32_t chunk = n.divide(1'000'000'000);
        for (int i = 0; i < 9; ++i) {
            reversed[static_cast<std::size_t>(length++)] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    while (length > 0 && reversed[static_cast<std::size_t>(length - 1)] == '0') {
        --length;
    }
    Decimal d;
    for (int i = 0; i < length; ++i) {
        d.digits[static_cast<std::size_t>(i)] = reversed[static_cast<std::size_t>(length - 1 - i)];
    }
    d.count = length;
    d.point = length + (e < 0 ? e : 0);
    d.dropTrailingZeros();
    return d;
}

inline int compare(const Decimal& a, const Decimal& b) {
    if (a.count == 0 || b.count == 0) {
        return (a.count != 0) - (b.count != 0);
    }
    if (a.point != b.point) {
        return a.point < b.point ? -1 : 1;
    }
    for (int i = 0; i < a.count || i < b.count; ++i) {
        if (a.at(i) != b.at(i)) {
            return a.at(i) < b.at(i) ? -1 : 1;
        }
    }
    return 0;
}

// The first `keep` digits (none, or fewer than none, round to a unit of a
// place above the first), rounded to nearest on the exact value, a tie to an
// even last digit: what printf does with its precision.
inline Decimal roundTo(const Decimal& exact, int keep) {
    if (keep >= exact.count) {
        return exact;
    }
    Decimal r = exact;
    r.count = keep < 0 ? 0 : keep;
    const char next = exact.at(keep);
    const bool beyond = keep + 1 < exact.count; // the digits past `next` are never all zeros
    const bool lastOdd = keep > 0 && (exact.at(keep - 1) - '0') % 2 == 1;
    if (keep >= 0 && (next > '5' || (next == '5' && (beyond || lastOdd)))) {
        int i = r.count;
        while (i > 0 && r.digits[static_cast<std::size_t>(i - 1)] == '9') {
            --i;
        }
        if (i == 0) {
            r.digits[0] = '1';
            r.count = 1;
            ++r.point;
        } else {
            ++r.digits[static_cast<std::size_t>(i - 1)];
            r.count = i;
        }
    }
    r.dropTrailingZeros();
    return r;
}

struct Parts {
    bool negative = false;
    bool finite = true;
    bool nan = false;
    std::uint32_t m = 0; // value = m·2^e
    int e = 0;
};

inline Parts partsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Parts p;
    p.negative = (bits >> 31) != 0;
    const std::uint32_t field = (bits >> 23) & 0xFF;
    const std::uint32_t fraction = bits & 0x7FFFFF;
    if (field == 0xFF) {
        p.finite = false;
        p.nan = fraction != 0;
        return p;
    }
    p.m = field == 0 ? fraction : fraction | 0x800000;
    p.e = field == 0 ? -149 : static_cast<int>(field) - 150;
    return p;
}

inline std::string exponentText(int exponent, int minimumDigits) {
    std::string text = exponent < 0 ? "-" : "+";
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    text.append(digits.size() < static_cast<std::size_t>(minimumDigits)
                    ? static_cast<std::size_t>(minimumDigits) - digits.size()
                    : 0,
                '0');
    return text + digits;
}

// d.ddd (precision digits after the point) and the exponent, as %.*e.
inline std::string scientificText(const Decimal& exact, int precision) {
    const Decimal r = roundTo(exact, precision + 1);
    std::string text(1, r.count == 0 ? '0' : r.at(0));
    if (precision > 0) {
        text += '.';
        for (int i = 1; i <= precision; ++i) {
            text += r.at(i);
        }
    }
    return text + 'e' + exponentText(r.count == 0 ? 0 : r.point - 1, 2);
}

// The digits to `precision` places after the point, as %.*f.
inline std::string fixedText(const Decimal& exact, int precision) {
    const Decimal r = roundTo(exact, exact.point + precision);
    std::string text;
    if (r.count == 0 || r.point <= 0) {
        text = "0";
    } else {
        for (int i = 0; i < r.point; ++i) {
            text += r.at(i);
        }
    }
    if (precision > 0) {
        text += '.';
        for (int i = 0; i < precision; ++i) {
            text += r.at(r.point + i);
        }
    }
    return text;
}

// %.*g: scientific below 1e-4 or from 10^precision on, trailing zeros dropped.
inline std::string generalText(const Decimal& exact, int precision) {
    const int p = precision == 0 ? 1 : precision;
    const Decimal r = roundTo(exact, p);
    const int x = r.count == 0 ? 0 : r.point - 1;
    std::string text =
        p > x && x >= -4 ? fixedText(exact, p - 1 - x) : scientificText(exact, p - 1);
    const std::size_t e = text.find('e');
    std::string tail = e == std::string::npos ? "" : text.substr(e);
    text.resize(text.size() - tail.size());
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text + tail;
}

// %.*a of the float widened to a double: 0x1.hhhp±d, rounded to `precision`
// hexadecimal digits (a tie to even), all of them with a negative precision.
inline std::string hexText(const Parts& p, int precision) {
    std::uint64_t lead = 0;
    std::uint64_t fraction = 0; // 52 bits after the point
    int exponent = 0;
    if (p.m != 0) {
        int top = 23;
        while ((p.m >> top) == 0) {
            --top;
        }
        lead = 1;
        fraction = std::uint64_t{p.m - (1U << top)} << (52 - top);
        exponent = p.e + top;
    }
    if (precision >= 0 && precision < 13) {
        const int dropped = 52 - 4 * precision;
        const std::uint64_t rest = fraction & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        // The leading digit counts for the tie when no digit follows it.
        std::uint64_t kept = (lead << (4 * precision)) | (fraction >> dropped);
        if (rest > half || (rest == half && (kept & 1) != 0)) {
            ++kept;
        }
        lead = kept >> (4 * precision);
        fraction = (kept & ((std::uint64_t{1} << (4 * precision)) - 1)) << dropped;
    }
    constexpr const char* hex = "0123456789abcdef";
    std::string text = "0x";
    text += hex[lead];
    std::string digits;
    for (int shift = 48; fraction != 0; shift -= 4) {
        digits += hex[(fraction >> shift) & 0xF];
        fraction &= (std::uint64_t{1} << shift) - 1;
    }
    if (precision > static_cast<int>(digits.size())) {
        digits.append(static_cast<std::size_t>(precision) - digits.size(), '0');
    }
    if (!digits.empty()) {
        text += '.' + digits;
    }
    return text + 'p' + exponentText(exponent, 1);
}

enum class Style { scientific, fixed, general, hex };

// What printf writes for the float with the style's conversion and the
// precision (a negative one meaning its default); a precision past all the
// float's digits only adds zeros, and the caller refuses such long texts, so
// it is capped before any work.
inline std::string withPrecision(float value, Style style, int precision) {
    const Parts p = partsOf(value);
    const std::string sign = p.negative ? "-" : "";
    if (!p.finite) {
        return sign + (p.nan ? "nan" : "inf");
    }
    if (precision > 130) {
        precision = style == Style::general ? 120 : 130;
    }
    if (style == Style::hex) {
        return sign + hexText(p, precision);
    }
    if (precision < 0) {
        precision = 6;
    }
    const Decimal exact = exactDecimal(p.m, p.e);
    switch (style) {
    case Style::scientific:
        return sign + scientificText(exact, precision);
    case Style::fixed:
        return sign + fixedText(exact, precision);
    default:
        return sign + generalText(exact, precision);
    }
}

// One unit of the last of its n digits up.
inline void stepUp(Decimal& d, int n) {
    for (; d.count < n; ++d.count) {
        d.digits[static_cast<std::size_t>(d.count)] = '0';
    }
    int i = n;
    while (i > 0 && d.digits[static_cast<std::size_t>(i - 1)] == '9') {
        d.digits[static_cast<std::size_t>(--i)] = '0';
    }
    if (i == 0) {
        d.digits[0] = '1';
        ++d.point;
    } else {
        ++d.digits[static_cast<std::size_t>(i - 1)];
    }
    d.dropTrailingZeros();
}

// The fewest digits that read back as the positive float m·2^e, and of those
// the closest to it. The candidates with n digits are the correctly rounded
// one and, just below a power of two (where the interval that reads back is
// narrower below), the one above it; each is checked against the midpoints to
// the neighbouring floats, a midpoint itself reading back as the even float.
inline Decimal shortestDecimal(std::uint32_t m, int e) {
    const bool narrowBelow = m == 0x800000 && e > -149;
    const Decimal low =
        narrowBelow ? exactDecimal(4 * m - 1, e - 2) : exactDecimal(2 * m - 1, e - 1);
    const Decimal high = exactDecimal(2 * m + 1, e - 1);
    const Decimal exact = exactDecimal(m, e);
    const bool even = (m & 1) == 0;
    const auto readsBack = [&](const Decimal& d) {
        const int lo = compare(d, low);
        const int hi = compare(d, high);
        return (lo > 0 || (lo == 0 && even)) && (hi < 0 || (hi == 0 && even));
    };
    for (int n = 1; n < 9; ++n) {
        Decimal d = roundTo(exact, n);
        if (readsBack(d)) {
            return d;
        }
        if (compare(d, exact) < 0) {
            stepUp(d, n);
            if (readsBack(d)) {
                return d;
            }
        }
    }
    return roundTo(exact, 9);
}

// The shortest text that reads back as the same float: scientific or fixed,
// or (general) fixed unless scientific is shorter.
inline std::string shortest(float value, Style style) {
    const Parts p = partsOf(value);
    if (!p.finite) {
        return withPrecision(value, Style::general, 1);
    }
    Decimal d;
    if (p.m == 0) {
        d.count = 1;
        d.digits[0] = '0';
        d.point = 1;
    } else {
        d = shortestDecimal(p.m, p.e);
    }
    const std::string sign = p.negative ? "-" : "";
    std::string scientific = sign + d.digits[0];
    if (d.count > 1) {
        scientific += '.';
        scientific.append(d.digits.data() + 1, static_cast<std::size_t>(d.count - 1));
    }
    scientific += 'e' + exponentText(p.m == 0 ? 0 : d.point - 1, 2);
    std::string fixed = sign;
    if (d.point >= d.count) {
        // A whole number is written exactly, being the closest to the float
        // of all those that read back.
        fixed += fixedText(exactDecimal(p.m, p.e), 0);
    } else if (d.point <= 0) {
        fixed += "0.";
        fixed.append(static_cast<std::size_t>(-d.point), '0');
        fixed.append(d.digits.data(), static_cast<std::size_t>(d.count));
    } else {
        fixed.append(d.digits.data(), static_cast<std::size_t>(d.point));
        fixed += '.';
        fixed.append(d.digits.data() + d.point, static_cast<std::size_t>(d.count - d.point));
    }
    const bool useScientific =
        style == Style::scientific || (style != Style::fixed && scientific.size() < fixed.size());
    return useScientific ? scientific : fixed;
}

struct Reading {
    const char* end = nullptr; // past the number read; the start when there is none
    float value = 0;
    bool valid = false;
    bool outOfRange = false; // the value is then infinite, zero or below the normal floats
};

// A decimal number at the start of the text: an optional minus, digits with
// an optional point (at least one digit), an optional exponent (e or E, a
// sign, digits; without a digit it is not part of the number). Any length:
// past 120 significant digits only whether one is not zero counts, as no
// midpoint between floats, nor any multiple of 2^-150 in their range, has
// more than 113. The float is the one nearest, a tie to the even one.
//
// Out of range, as the C library's strtof reports it (with ERANGE) and the
// browser build has always read: a value that rounds to infinity, and an
// inexact value below the smallest normal float, unless its rounding carried
// up to a power of two (that library only flags a result of fewer bits that
// kept the binary exponent of the text's value).
inline Reading read(const char* first, const char* last) {
    Reading result;
    result.end = first;
    const char* p = first;
    const bool negative = p != last && *p == '-';
    p += negative ? 1 : 0;
    const auto isDigit = [&](const char* c) { return c != last && *c >= '0' && *c <= '9'; };
    std::array<char, 121> digits{};
    int count = 0;
    bool sticky = false;
    long long point = 0; // 0.DIGITS × 10^point
    bool anyDigit = false;
    bool seenPoint = false;
    for (; p != last; ++p) {
        if (*p == '.' && !seenPoint) {
            seenPoint = true;
        } else if (!isDigit(p)) {
            break;
        } else if (count == 0 && *p == '0') {
            anyDigit = true;
            point -= seenPoint ? 1 : 0;
        } else {
            anyDigit = true;
            point += seenPoint ? 0 : 1;
            if (count < 120) {
                digits[static_cast<std::size_t>(count++)] = *p;
            } else {
                sticky = sticky || *p != '0';
            }
        }
    }
    if (!anyDigit) {
        return result;
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negativePower = q != last && *q == '-';
        q += q != last && (*q == '-' || *q == '+') ? 1 : 0;
        if (isDigit(q)) {
            long long power = 0;
            for (; isDigit(q); ++q) {
                // Saturates far beyond the float range; the digits go on being read.
                if (power < 100'000'000'000'000'000LL) {
                    power = power * 10 + (*q - '0');
                }
            }
            point += negativePower ? -power : power;
            p = q;
        }
    }
    result.end = p;
    result.valid = true;
    std::uint32_t bits = negative ? 0x80000000U : 0;
    if (sticky) {
        digits[static_cast<std::size_t>(count++)] = '1';
    }
    if (count == 0) {
        std::memcpy(&result.value, &bits, sizeof bits);
        return result;
    }
    // Past 10^40 it is infinite; below 10^-46, half the smallest float, zero.
    if (point > 40 || point < -45) {
        bits += point > 0 ? 0x7F800000U : 0;
        std::memcpy(&result.value, &bits, sizeof bits);
        result.outOfRange = true;
        return result;
    }
    // value = number / denominator, scaled by 2^shift so that the quotient
    // keeps the float's 24 bits and one more to round with (fewer below the
    // smallest normal float, whose last bit is worth 2^-149).
    Big number;
    for (int i = 0; i < count; ++i) {
        number.multiplyAdd(10,
                           static_cast<std::uint32_t>(digits[static_cast<std::size_t>(i)] - '0'));
    }
    Big denominator(1);
    const int tenPower = static_cast<int>(point) - count;
    if (tenPower >= 0) {
        number.multiplyByPowerOf(10, tenPower);
    } else {
        denominator.multiplyByPowerOf(10, -tenPower);
    }
    int shift = 25 - (number.bitLength() - denominator.bitLength());
    shift = shift > 150 ? 150 : shift;
    if (shift >= 0) {
        number.shiftLeft(shift);
    } else {
        denominator.shiftLeft(-shift);
    }
    denominator.shiftLeft(25);
    std::uint32_t quotient = 0;
    for (int bit = 25; bit >= 0; --bit) {
        if (number.compare(denominator) >= 0) {
            number.subtract(denominator);
            quotient |= 1U << bit;
        }
        denominator.shiftRightOne();
    }
    sticky = !number.isZero();
    while (quotient >= 1U << 25) {
        sticky = sticky || (quotient & 1) != 0;
        quotient >>= 1;
        --shift;
    }
    const bool belowNormal = shift == 150 && quotient < 1U << 24;
    std::uint32_t mantissa = quotient >> 1;
    const bool half = (quotient & 1) != 0;
    const bool up = half && (sticky || (mantissa & 1) != 0);
    mantissa += up ? 1 : 0;
    if (mantissa == 1U << 24) {
        mantissa >>= 1;
        --shift;
    }
    // The value is mantissa·2^(1 - shift); the exponent field one more than
    // 149 + (1 - shift) for a mantissa of 24 bits.
    const int field = 151 - shift;
    const bool carriedToPowerOfTwo = up && (mantissa & (mantissa - 1)) == 0;
    result.outOfRange = field >= 255 || (belowNormal && (half || sticky) && !carriedToPowerOfTwo);
    bits += field >= 255 ? 0x7F800000U : (static_cast<std::uint32_t>(field - 1) << 23) + mantissa;
    std::memcpy(&result.value, &bits, sizeof bits);
    return result;
}

} // namespace zq_float_text
