// PNG decoding and encoding of the browser build, which has no libpng: a decoder of the
// PNGs the client meets (8-bit grey, grey with alpha, RGB, RGBA and palette pictures, not
// interlaced) over a small inflater, and an encoder that writes RGBA in stored (uncompressed)
// deflate blocks, which every PNG reader takes. Anything else is refused with a log line.

#include "engine/Texture.h"

#include "engine/Log.h"

#include <array>
#include <cstring>
#include <string>

namespace engine {
namespace {

// Table-driven CRC-32 taking one byte per step. The value is inverted on entry and on return, so
// passing an earlier result as `crc` continues that checksum over the next piece of data, while
// the default 0 starts a new one.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    // Built once, on the first call, and shared by later calls. Entry n is what eight single-bit
    // steps make of the byte n, low bit first, which matches the right shifts in the loop below.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// The checksum that closes a zlib stream. `a` starts at 1 and sums the bytes, `b` sums the
// successive values of `a`, so the order of the bytes counts as well. A single byte 97 gives a =
// 98 and b = 98, hence 0x00620062.
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Reads four bytes, highest first, as PNG stores its numbers. The caller must have made sure that
// four bytes are there. Each byte is widened to unsigned before the shift, since a byte of 128 or
// more shifted by 24 would not fit a signed int.
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// A deflate stream (RFC 1951) into `out`, which may grow up to `limit` bytes. False on
// corrupt data or when the output would pass the limit.
class Inflater {
public:
    // Neither the input nor `out` is copied, so both must outlive the inflater. `out` should start
    // empty: its size is counted against the limit and also bounds how far back a match may reach.
    Inflater(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out,
             std::size_t limit)
        : in_(data), size_(size), out_(out), limit_(limit) {}

    // Reads block after block until one carries the final flag. Each block opens with that flag in
    // one bit and its type in two. Type 3 is not defined and leaves `ok` false, so it ends the run
    // like corrupt data.
    bool Run() {
        int last = 0;
        do {
            if (!Bits(1, last)) {
                return false;
            }
            int type = 0;
            if (!Bits(2, type)) {
                return false;
            }
            bool ok = false;
            if (type == 0) {
                ok = Stored();
            } else if (type == 1) {
                ok = Fixed();
            } else if (type == 2) {
                ok = Dynamic();
            }
            if (!ok) {
                return false;
            }
        } while (last == 0);
        return true;
    }

private:
    // A canonical code in compact form: `count[len]` is how many symbols have a code of that
    // length, and `symbol` lists the symbols ordered by code length, then by value. No codes are
    // stored, because Decode can work them out from the counts.
    struct Huffman {
        std::array<short, 16> count{};
        std::array<short, 320> symbol{};
    };

    // Takes `need` bits from the stream, low bits first. Bytes are fetched only when short of
    // bits, so fewer than 8 remain buffered after a call. From the byte 0xB5 a request for 3 bits
    // yields 5 and keeps 10110 for the next one. A request for 0 bits yields 0 without touching
    // the input, which the tables in Codes rely on.
    bool Bits(int need, int& value) {
        long v = bitBuffer_;
        while (bitCount_ < need) {
            if (pos_ >= size_) {
                return false;
            }
            v |= static_cast<long>(in_[pos_++]) << bitCount_;
            bitCount_ += 8;
        }
        bitBuffer_ = v >> need;
        bitCount_ -= need;
        value = static_cast<int>(v & ((1L << need) - 1));
        return true;
    }

    // Copies an uncompressed block, whose length and data begin on a byte boundary.
    bool Stored() {
        // Dropping the buffered bits moves to the next byte boundary. No whole byte is lost,
        // because Bits never leaves 8 or more in the buffer.
        bitBuffer_ = 0;
        bitCount_ = 0;
        if (pos_ + 4 > size_) {
            return false;
        }
        const unsigned len = in_[pos_] | (in_[pos_ + 1] << 8);
        const unsigned nlen = in_[pos_ + 2] | (in_[pos_ + 3] << 8);
        pos_ += 4;
        // The length is followed by its complement as a check. The input and the output limit are
        // tested before the copy, so a bad length adds nothing to `out_`.
        if (len != (~nlen & 0xFFFF) || pos_ + len > size_ || out_.size() + len > limit_) {
            return false;
        }
        out_.insert(out_.end(), in_ + pos_, in_ + pos_ + len);
        pos_ += len;
        return true;
    }

    // Turns code lengths per symbol into the counts and the sorted symbol list; length 0 means the
    // symbol is unused. Lengths {2, 1, 3, 3} give one code of length 1, one of length 2 and two of
    // length 3, and the list {1, 0, 2, 3}. The lengths must lie between 0 and 15 to stay inside
    // `count`.
    static bool Build(Huffman& h, const short* lengths, int n) {
        h.count.fill(0);
        for (int s = 0; s < n; ++s) {
            ++h.count[lengths[s]];
        }
        if (h.count[0] == n) {
            return true; // no codes: only usable if never read
        }
        // `left` is the number of codes still free at each length: it doubles with each added bit
        // and drops by the codes used. Below zero there are more symbols than codes, which is
        // refused. A remainder above zero is accepted, and the fixed distance code needs this, as
        // it uses 30 of its 32 codes.
        int left = 1;
        for (int len = 1; len < 16; ++len) {
            left <<= 1;
            left -= h.count[len];
            if (left < 0) {
                return false;
            }
        }
        // `offs[len]` is where the symbols of that length start in the list. Walking the symbols
        // in rising order then keeps them sorted within each length, the order Decode counts on.
        std::array<short, 16> offs{};
        for (int len = 1; len < 15; ++len) {
            offs[len + 1] = static_cast<short>(offs[len] + h.count[len]);
        }
        for (int s = 0; s < n; ++s) {
            if (lengths[s] != 0) {
                h.symbol[offs[lengths[s]]++] = static_cast<short>(s);
            }
        }
        return true;
    }

    // Reads one symbol bit by bit. `first` is the smallest code of the current length and `index`
    // the place of its symbol in the list. With the lengths {2, 1, 3, 3}, the bits 1, 0 miss at
    // length 1, then give code 2 with first 2 and index 1, so symbol 0. It fails when the input
    // ends or 15 bits match no code, which is also what happens with an empty code.
    bool Decode(const Huffman& h, int& symbol) {
        int code = 0;
        int first = 0;
        int index = 0;
        for (int len = 1; len < 16; ++len) {
            int bit = 0;
            if (!Bits(1, bit)) {
                return false;
            }
            code |= bit;
            const int count = h.count[len];
            if (code - count < first) {
                symbol = h.symbol[index + (code - first)];
                return true;
            }
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        return false;
    }

    // Decodes the body of a compressed block: symbols below 256 are literal bytes, 256 ends the
    // block, and higher ones start a match of a length and a distance back into the output. The
    // tables hold a base value and the number of extra bits to add. Symbol 266 becomes index 9,
    // base 13 with one extra bit, so a length of 13 or 14.
    bool Codes(const Huffman& lencode, const Huffman& distcode) {
        static constexpr short LBASE[29] = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,
                                            15, 17, 19, 23, 27, 31, 35, 43,  51,  59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr short LEXT[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr short DBASE[30] = {1,    2,    3,    4,    5,    7,     9,     13,
                                            17,   25,   33,   49,   65,   97,    129,   193,
                                            257,  385,  513,  769,  1025, 1537,  2049,  3073,
                                            4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr short DEXT[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int symbol = 0;
            if (!Decode(lencode, symbol)) {
                return false;
            }
            if (symbol < 256) {
                if (out_.size() >= limit_) {
                    return false;
                }
                out_.push_back(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (symbol == 256) {
                return true;
            }
            symbol -= 257;
            // The fixed code also has codes for 286 and 287, which stand for no length and would
            // index past the tables.
            if (symbol >= 29) {
                return false;
            }
            int extra = 0;
            if (!Bits(LEXT[symbol], extra)) {
                return false;
            }
            const std::size_t len = static_cast<std::size_t>(LBASE[symbol] + extra);
            int dsym = 0;
            // The order matters: the distance symbol is checked against 30 before it indexes DEXT,
            // and its extra bits follow it directly in the stream.
            if (!Decode(distcode, dsym) || dsym >= 30 || !Bits(DEXT[dsym], extra)) {
                return false;
            }
            const std::size_t dist = static_cast<std::size_t>(DBASE[dsym] + extra);
            // A match may not reach back before the first output byte, nor push the output past
            // the limit.
            if (dist > out_.size() || out_.size() + len > limit_) {
                return false;
            }
            // Copied byte by byte because a match may overlap its own output: distance 1 and
            // length 4 repeat the last byte four times. The size grows with each push, so the
            // source position moves along too.
            for (std::size_t i = 0; i < len; ++i) {
                out_.push_back(out_[out_.size() - dist]);
            }
        }
    }

    // The code lengths here are set by the format, so the block carries none. The literal code is
    // built over 288 symbols, although the last two are not valid lengths, because they take part
    // in numbering the codes.
    bool Fixed() {
        Huffman lencode;
        Huffman distcode;
        short lengths[288];
        int s = 0;
        for (; s < 144; ++s) lengths[s] = 8;
        for (; s < 256; ++s) lengths[s] = 9;
        for (; s < 280; ++s) lengths[s] = 7;
        for (; s < 288; ++s) lengths[s] = 8;
        Build(lencode, lengths, 288);
        for (s = 0; s < 30; ++s) lengths[s] = 5;
        Build(distcode, lengths, 30);
        return Codes(lencode, distcode);
    }

    // Reads a block that brings its own codes. Those are themselves compressed: a small code of 19
    // symbols comes first, and it decodes the lengths of the literal and distance codes, which
    // form one continuous list.
    bool Dynamic() {
        static constexpr short ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                            11, 4,  12, 3, 13, 2, 14, 1, 15};
        int nlen = 0;
        int ndist = 0;
        int ncode = 0;
        if (!Bits(5, nlen) || !Bits(5, ndist) || !Bits(4, ncode)) {
            return false;
        }
        nlen += 257;
        ndist += 1;
        ncode += 4;
        // With these bounds the list has at most 316 entries and fits in `lengths`.
        if (nlen > 286 || ndist > 30) {
            return false;
        }
        short lengths[320] = {};
        for (int i = 0; i < ncode; ++i) {
            int v = 0;
            if (!Bits(3, v)) {
                return false;
            }
            // The 3-bit lengths arrive in the ORDER sequence, and those not sent stay 0.
            lengths[ORDER[i]] = static_cast<short>(v);
        }
        Huffman lencode;
        Huffman distcode;
        if (!Build(lencode, lengths, 19)) {
            return false;
        }
        // The small code already lives in `lencode`, so `lengths` can be overwritten. Values below
        // 16 are lengths; 16 repeats the previous length 3 to 6 times, 17 writes 3 to 10 zeros and
        // 18 writes 11 to 138. A repeat may run from the literal lengths into the distance
        // lengths.
        int index = 0;
        while (index < nlen + ndist) {
            int symbol = 0;
            if (!Decode(lencode, symbol)) {
                return false;
            }
            if (symbol < 16) {
                lengths[index++] = static_cast<short>(symbol);
                continue;
            }
            short len = 0;
            int repeat = 0;
            if (symbol == 16) {
                if (index == 0 || !Bits(2, repeat)) {
                    return false;
                }
                len = lengths[index - 1];
                repeat += 3;
            } else if (symbol == 17) {
                if (!Bits(3, repeat)) {
                    return false;
                }
                repeat += 3;
            } else {
                if (!Bits(7, repeat)) {
                    return false;
                }
                repeat += 11;
            }
            if (index + repeat > nlen + ndist) {
                return false;
            }
            while (repeat-- > 0) {
                lengths[index++] = len;
            }
        }
        // Without a code for 256 the block could never end. `lencode` is rebuilt here for the
        // literals, its use for the small code being over.
        if (lengths[256] == 0 || !Build(lencode, lengths, nlen) ||
            !Build(distcode, lengths + nlen, ndist)) {
            return false;
        }
        return Codes(lencode, distcode);
    }

    const std::uint8_t* in_;
    std::size_t size_;
    std::size_t pos_ = 0;
    long bitBuffer_ = 0;
    int bitCount_ = 0;
    std::vector<std::uint8_t>& out_;
    std::size_t limit_;
};

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by choosing the one
// nearest to a + b - c. For 10, 20 and 12 the estimate is 18, so 20 is chosen. Ties go to a, then
// b, then c; another order would decode different pixels.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

std::optional<Texture> Refuse(const std::string& why) {
    Log::Warning("Texture: not a readable PNG: " + why);
    return std::nullopt;
}

} // namespace

// Collects the chunks, inflates the joined picture data, undoes the row filters and widens the
// pixels to RGBA. A failure at any of these stages logs a warning and returns nothing, so no
// partly decoded picture gets out.
std::optional<Texture> Texture::DecodePng(std::span<const std::uint8_t> bytes, int maxSide) {
    static constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 33 bytes are the signature (8) and a complete header chunk (12 + 13).
    if (bytes.size() < 33 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0) {
        return Refuse("no PNG signature");
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int depth = 0;
    int colour = -1;
    std::vector<std::uint8_t> idat;
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> paletteAlpha;
    std::size_t pos = 8;
    bool ended = false;
    // 12 is the size of a chunk without data: length, type and checksum. The condition also keeps
    // the subtraction in the length check below from wrapping around.
    while (pos + 12 <= bytes.size() && !ended) {
        const std::uint32_t length = Be32(&bytes[pos]);
        if (length > bytes.size() - pos - 12) {
            return Refuse("a chunk runs past the end");
        }
        const std::uint8_t* type = &bytes[pos + 4];
        const std::uint8_t* data = &bytes[pos + 8];
        // The checksum covers the type and the data but not the length field.
        if (Crc32(type, length + 4) != Be32(data + length)) {
            return Refuse("a chunk's checksum does not match");
        }
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            width = Be32(data);
            height = Be32(data + 4);
            depth = data[8];
            colour = data[9];
            if (data[10] != 0 || data[11] != 0 || data[12] != 0) {
                return Refuse("interlaced or of an unknown method");
            }
            // Checked before the pixel buffers are sized from these numbers, so a header with a
            // huge side costs no memory.
            if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(maxSide) ||
                height > static_cast<std::uint32_t>(maxSide)) {
                Log::Warning("Texture: PNG of " + std::to_string(width) + "x" +
                             std::to_string(height) + " refused (largest side " +
                             std::to_string(maxSide) + ")");
                return std::nullopt;
            }
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette.assign(data, data + length);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            paletteAlpha.assign(data, data + length);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The picture data may be split over several chunks at arbitrary places, so the parts
            // are joined before inflating.
            idat.insert(idat.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        pos += 12 + length;
    }
    int channels = 0;
    // Bytes per pixel in the file. A palette picture has one, the index. Without a header chunk
    // `colour` is still -1 and ends in the default.
    switch (colour) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return Refuse("no header or an unknown colour type");
    }
    if (depth != 8) {
        return Refuse("bit depth " + std::to_string(depth) + " is not read here");
    }
    if (colour == 3 && palette.empty()) {
        return Refuse("a palette picture without a palette");
    }
    // Two bytes of zlib header and four of checksum are the minimum. The low four bits of the
    // first byte name the method, 8 for deflate, and both bytes read as one number must divide by
    // 31, as 0x7801 does (31 * 991).
    if (idat.size() < 6 || (idat[0] & 0x0F) != 8 || ((idat[0] << 8) | idat[1]) % 31 != 0) {
        return Refuse("the picture data is not a deflate stream");
    }
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    // Each row is preceded by one filter byte: a 2x2 RGB picture has a stride of 6 and expands to
    // 14 bytes. The inflater gets this as its limit, so surplus data fails there and too little is
    // caught by the size comparison.
    const std::size_t expected = (stride + 1) * height;
    std::vector<std::uint8_t> raw;
    raw.reserve(expected);
    Inflater inflater(idat.data() + 2, idat.size() - 2, raw, expected);
    if (!inflater.Run() || raw.size() != expected) {
        return Refuse("corrupt picture data");
    }
    // Undo the row filters in place.
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = &raw[y * (stride + 1)];
        const std::uint8_t filter = row[0];
        std::uint8_t* cur = row + 1;
        const std::uint8_t* prev = y > 0 ? &raw[(y - 1) * (stride + 1) + 1] : nullptr;
        // Must run top to bottom and left to right, since the filters refer to bytes already
        // restored. `a` is the same channel one pixel to the left, `b` the byte above and `c` the
        // one above `a`; outside the picture they count as 0.
        for (std::size_t x = 0; x < stride; ++x) {
            const int a = x >= static_cast<std::size_t>(channels) ? cur[x - channels] : 0;
            const int b = prev != nullptr ? prev[x] : 0;
            const int c = prev != nullptr && x >= static_cast<std::size_t>(channels)
                              ? prev[x - channels]
                              : 0;
            int add = 0;
            switch (filter) {
            case 0: add = 0; break;
            case 1: add = a; break;
            case 2: add = b; break;
            case 3: add = (a + b) / 2; break;
            case 4: add = Paeth(a, b, c); break;
            default: return Refuse("an unknown row filter");
            }
            // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
            cur[x] = static_cast<std::uint8_t>(cur[x] + add);
        }
    }
    Texture texture(static_cast<int>(width), static_cast<int>(height));
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* src = &raw[y * (stride + 1) + 1];
        for (std::size_t x = 0; x < width; ++x) {
            std::uint8_t* out = &rgba[(y * width + x) * 4];
            const std::uint8_t* p = src + x * channels;
            switch (colour) {
            case 0: out[0] = out[1] = out[2] = p[0]; out[3] = 255; break;
            case 2: out[0] = p[0]; out[1] = p[1]; out[2] = p[2]; out[3] = 255; break;
            case 4: out[0] = out[1] = out[2] = p[0]; out[3] = p[1]; break;
            case 6: std::memcpy(out, p, 4); break;
            case 3: {
                const std::size_t i = p[0];
                // The index comes from the picture data and the palette may hold fewer than 256
                // colours. With a palette of 6 bytes, index 1 ends at byte 5 and is accepted,
                // while index 2 would need byte 8 and is refused.
                if (i * 3 + 2 >= palette.size()) {
                    return Refuse("a palette index past the palette");
                }
                out[0] = palette[i * 3];
                out[1] = palette[i * 3 + 1];
                out[2] = palette[i * 3 + 2];
                // The transparency list may be shorter than the palette; colours beyond its end
                // are opaque.
                out[3] = i < paletteAlpha.size() ? paletteAlpha[i] : 255;
                break;
            }
            default: break;
            }
        }
    }
    texture.SetPixels(rgba);
    return texture;
}

// Builds the filtered rows, wraps them in a zlib stream of stored blocks and puts that into a
// single data chunk. An empty texture gives an empty result rather than a PNG without pixels.
// DecodePng reads this form back through Inflater::Stored.
std::vector<std::uint8_t> Texture::EncodePng() const {
    if (Empty()) {
        return {};
    }
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        raw.push_back(0); // no filter
        const auto* row = &pixels_[static_cast<std::size_t>(y) * stride];
        raw.insert(raw.end(), row, row + stride);
    }
    std::vector<std::uint8_t> zlib = {0x78, 0x01};
    // The largest length the 16-bit field of a stored block can hold. A 200x100 picture has 80100
    // raw bytes and becomes blocks of 65535 and 14565.
    constexpr std::size_t BLOCK = 65535;
    for (std::size_t at = 0; at < raw.size() || at == 0; at += BLOCK) {
        const std::size_t len = std::min(BLOCK, raw.size() - at);
        const bool last = at + len >= raw.size();
        // The final flag is the lowest bit and the block type 0 sits above it; the rest of the
        // byte is padding up to the boundary where the length starts.
        zlib.push_back(last ? 1 : 0);
        // Length and complement go low byte first, unlike the numbers of PNG itself. 14565 is
        // written as E5 38 1A C7.
        zlib.push_back(static_cast<std::uint8_t>(len));
        zlib.push_back(static_cast<std::uint8_t>(len >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~len));
        zlib.push_back(static_cast<std::uint8_t>(~len >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + len));
        if (last) {
            break;
        }
    }
    // Taken over the raw rows, not over the stored blocks, and written high byte first.
    PutBe32(zlib, Adler32(raw.data(), raw.size()));

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    auto chunk = [&out](const char* type, const std::vector<std::uint8_t>& data) {
        PutBe32(out, static_cast<std::uint32_t>(data.size()));
        // Marks the type field, after the length, so that the checksum covers just the type and
        // the data.
        const std::size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        PutBe32(out, Crc32(&out[start], data.size() + 4));
    };
    std::vector<std::uint8_t> header;
    PutBe32(header, static_cast<std::uint32_t>(width_));
    PutBe32(header, static_cast<std::uint32_t>(height_));
    // 8 bits per channel and colour type 6 (RGBA), then compression, filter method and
    // interlacing, all 0, the values DecodePng insists on.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", zlib);
    chunk("IEND", {});
    return out;
}

} // namespace engine
