/*
 * Reads and writes LHA archives. WriteLzh compresses one file into a single-member archive with a
 * level-2 header and the -lh5- method, using Encoder, BitWriter and canonical Huffman codes. When
 * compression would not make the file smaller, it rewrites the archive as stored -lh0-. ListLzh
 * walks member headers of levels 0, 1 and 2; ExtractLzh uses that list to find a member, copies it
 * or decodes -lh5-, -lh6- or -lh7- data through Decoder and BitReader, and checks its size and
 * CRC. Both directions share the CRC table and canonicalCodes, so the codes the encoder writes are
 * the codes the decoder rebuilds; output files go through NewFile, opened first and committed or
 * cancelled last.
 */
#include "platform/lzh/Lzh.h"

#include "platform/os/NewFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <queue>

using namespace Qt::StringLiterals;

namespace {

// ------------------------------------------------------------------ CRC

std::array<quint16, 256> makeCrcTable() {
    // The CRC-16 table LHA uses, with the reflected polynomial 0xA001: one entry per byte value,
    // built once into kCrc.
    std::array<quint16, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned r = i;
        for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ 0xA001u : r >> 1;
        t[i] = quint16(r);
    }
    return t;
}
const std::array<quint16, 256> kCrc = makeCrcTable();

// ------------------------------------------------------------------ constants

constexpr int kNC = 256 + 256 - 3 + 1;  // literals and lengths 3..256: 510 codes
// A code c of 256 or more is a match of c - 256 + kThreshold bytes: 256 is 3 bytes and 509 is 256
// bytes, which is kMaxMatch.
constexpr int kMaxMatch = 256, kThreshold = 3;
// The kNT symbols code the c lengths: 0 to 2 are zero runs and 3 to 18 are lengths 1 to 16. kTBit
// and kCBit are the widths of the counts written before the t and c lengths; 9 bits hold kNC,
// which is 510.
constexpr int kNT = 19, kTBit = 5, kCBit = 9;
// Sizes the encoder's position counts; a block codes only the first kNP of them.
constexpr int kMaxNP = 18;
constexpr qint64 kMaxMember = qint64(1) << 32;  // sizes are 32-bit fields

// dicbit is the base-2 log of the window size: 13 for 8 KiB, 15 for 32 KiB, 16 for 64 KiB.
struct MethodDesc {
    const char* name;
    int dicbit;  // 0: stored
};
constexpr MethodDesc kMethods[] = {{"-lh0-", 0}, {"-lh5-", 13}, {"-lh6-", 15}, {"-lh7-", 16}};

// Matches the five-byte id exactly; any other method gives nullptr, and ExtractLzh refuses that
// member.
const MethodDesc* methodOf(const QByteArray& m) {
    for (const MethodDesc& d : kMethods)
        if (m == d.name) return &d;
    return nullptr;
}
// Position codes run from 0 to dicbit, so there are 14 for -lh5- and 17 for -lh7-. pbit is the
// width of their count: 4 bits hold 14, and 5 bits hold 16 or 17.
int npOf(int dicbit) { return dicbit + 1; }
int pbitOf(int dicbit) { return dicbit == 13 ? 4 : 5; }

// ------------------------------------------------------------------ Huffman

// Canonical codes as LHA assigns them: by length, then by symbol.
bool canonicalCodes(const std::vector<quint8>& len, std::vector<quint16>& code) {
    std::array<unsigned, 18> count{}, start{};
    for (quint8 l : len) {
        if (l > 16) return false;
        count[l]++;
    }
    unsigned total = 0;
    for (int i = 1; i <= 16; ++i) {
        start[i] = total;
        total += count[i] << (16 - i);
    }
    code.assign(len.size(), 0);
    for (size_t s = 0; s < len.size(); ++s)
        if (len[s]) {
            code[s] = quint16(start[len[s]] >> (16 - len[s]));
            start[len[s]] += 1u << (16 - len[s]);
        }
    return total == (1u << 16);
}

// A decoding table over 16 peeked bits; `single` >= 0 when the table is one
// symbol of no bits.
struct DecodeTable {
    std::vector<quint16> symbol;  // by the next 16 bits
    std::vector<quint8> len;
    int single = -1;
    // Every 16-bit value that begins with a symbol's code maps to that symbol, so a 3-bit code
    // fills 8192 entries. If canonicalCodes rejects the lengths, make returns false and Decoder
    // reports the block's tables as broken.
    bool make(const std::vector<quint8>& lens) {
        single = -1;
        len = lens;
        std::vector<quint16> code;
        if (!canonicalCodes(lens, code)) return false;
        symbol.assign(1 << 16, 0);
        for (size_t s = 0; s < lens.size(); ++s)
            if (lens[s]) {
                const unsigned from = unsigned(code[s]) << (16 - lens[s]), n = 1u << (16 - lens[s]);
                std::fill(symbol.begin() + from, symbol.begin() + from + n, quint16(s));
            }
        return true;
    }
    // len becomes n zeros so its size still matches the alphabet; decode returns single before it
    // reads len.
    void makeSingle(int s, int n) {
        single = s;
        len.assign(size_t(n), 0);
    }
};

// Code lengths of at most `limit` bits for the frequencies; a lone symbol
// gets no length (the caller writes the one-symbol form).
std::vector<quint8> codeLengths(std::vector<unsigned> freq, int limit) {
    const int n = int(freq.size());
    std::vector<quint8> len(size_t(n), 0);
    // Builds a Huffman tree and takes each used symbol's depth as its length. If any depth passes
    // the limit, every nonzero count is halved, rounded up so none drops to zero, and the tree is
    // built again; repeated halving brings all counts to 1, where 510 symbols need at most 9 bits.
    for (;;) {
        struct Node {
            unsigned long long f;
            int id;
            // Ties break on id, so the same counts always give the same lengths. For freq {1,1,2}:
            // symbols 0 and 1 merge into node 3 of weight 2, then node 2 pops before node 3,
            // giving lengths 2, 2 and 1.
            bool operator>(const Node& o) const { return f != o.f ? f > o.f : id > o.id; }
        };
        std::priority_queue<Node, std::vector<Node>, std::greater<Node>> q;
        // Leaves are 0..n-1 and merged nodes are n..2n-2, so 2n slots are enough.
        std::vector<int> parent(size_t(2 * n), -1);
        for (int i = 0; i < n; ++i)
            if (freq[size_t(i)]) q.push({freq[size_t(i)], i});
        if (q.size() < 2) return len;
        int next = n;
        while (q.size() > 1) {
            const Node a = q.top();
            q.pop();
            const Node b = q.top();
            q.pop();
            parent[size_t(a.id)] = parent[size_t(b.id)] = next;
            q.push({a.f + b.f, next++});
        }
        int longest = 0;
        for (int i = 0; i < n; ++i) {
            if (!freq[size_t(i)]) continue;
            int d = 0;
            for (int p = parent[size_t(i)]; p != -1; p = parent[size_t(p)]) ++d;
            len[size_t(i)] = quint8(std::min(d, 255));
            longest = std::max(longest, d);
        }
        if (longest <= limit) return len;
        for (unsigned& f : freq)
            if (f) f = (f + 1) / 2;
    }
}

// ------------------------------------------------------------------ bits

class BitWriter {
public:
    explicit BitWriter(QByteArray& out) : out_(out) {}
    // Writes the low n bits of v, most significant first, into bytes filled from the top. An n of
    // 0 writes nothing, which the encoder relies on for symbols of a one-symbol table.
    void put(int n, unsigned v) {
        for (int i = n - 1; i >= 0; --i) {
            acc_ = (acc_ << 1) | ((v >> i) & 1);
            if (++bits_ == 8) {
                out_.append(char(acc_));
                acc_ = 0;
                bits_ = 0;
            }
        }
    }
    void flush() {
        // Pads the last partial byte with zero bits at its low end.
        if (bits_) out_.append(char(acc_ << (8 - bits_)));
        acc_ = 0;
        bits_ = 0;
    }

private:
    QByteArray& out_;
    unsigned acc_ = 0;
    int bits_ = 0;
};

// Reads packed bytes from the archive, no further than the member's end;
// past it the reader gives zero bits and notes when one is used.
class BitReader {
public:
    BitReader(QFile& f, qint64 size) : f_(f), left_(size) { fill(); }
    // buf_ holds bits_ unread bits at its low end; the stale bits above them are masked off.
    // peek16 needs at least 16 bits, which skip keeps by refilling whenever fewer remain.
    unsigned peek16() const { return unsigned(buf_ >> (bits_ - 16)) & 0xffff; }
    void skip(int n) {
        bits_ -= n;
        // Padding bytes sit below the real ones, so fewer bits left than pad_ means a padding bit
        // was consumed. peek16 alone may look into padding without this counting.
        if (bits_ < pad_) overrun_ = true;
        if (bits_ < 16) fill();
    }
    unsigned get(int n) {
        if (n == 0) return 0;
        const unsigned v = unsigned(buf_ >> (bits_ - n)) & ((1u << n) - 1);
        skip(n);
        return v;
    }
    bool overrun() const { return overrun_; }
    bool failed() const { return failed_; }

private:
    void fill() {
        // Tops up one byte at a time to at least 49 bits, reading 64 KiB chunks but never more
        // than left_, the member's remaining packed bytes.
        while (bits_ <= 48) {
            if (pos_ == len_ && left_ > 0) {
                len_ = int(f_.read(chunk_.data(), std::min<qint64>(qint64(chunk_.size()), left_)));
                pos_ = 0;
                // A read that yields nothing before the member's end marks failure, and zero
                // padding is used from then on.
                if (len_ <= 0) {
                    failed_ = true;
                    left_ = 0;
                    len_ = 0;
                } else {
                    left_ -= len_;
                }
            }
            buf_ <<= 8;
            if (pos_ < len_) {
                buf_ |= quint8(chunk_[size_t(pos_++)]);
            } else {
                pad_ += 8;
                if (pad_ > 48) pad_ = 48;  // a stream read on this far has gone wrong already
            }
            bits_ += 8;
        }
    }
    QFile& f_;
    qint64 left_;
    std::vector<char> chunk_ = std::vector<char>(65536);
    int pos_ = 0, len_ = 0;
    quint64 buf_ = 0;
    int bits_ = 0, pad_ = 0;
    bool overrun_ = false, failed_ = false;
};

// ------------------------------------------------------------------ decoder

class Decoder {
public:
    Decoder(QFile& f, qint64 packed, int dicbit) : in_(f, packed), dicbit_(dicbit), np_(npOf(dicbit)), pbit_(pbitOf(dicbit)) {}

    // Decodes `size` bytes, handing them on in pieces; false with a reason.
    bool run(qint64 size, const std::function<bool(const char*, int)>& sink, QString* why) {
        // The window is a ring of 2^dicbit bytes. It goes to sink whole each time it fills and is
        // then rewritten from the start, so the last dicsiz bytes stay available to matches.
        const int dicsiz = 1 << dicbit_;
        std::vector<char> window(static_cast<size_t>(dicsiz));
        int pos = 0;
        qint64 done = 0;
        auto flush = [&](int upto) { return sink(window.data(), upto); };
        while (done < size) {
            if (blockLeft_ == 0) {
                // Each block opens with its 16-bit symbol count, then the t, c and position
                // tables. The order matters: pt_ first holds the t table that readCLen needs, and
                // only after that is it rebuilt as the position table.
                blockLeft_ = in_.get(16);
                if (!readPtLen(kNT, kTBit, 3) || !readCLen() || !readPtLen(np_, pbit_, -1)) {
                    *why = u"圧縮データの符号表が壊れています"_s;
                    return false;
                }
                if (blockLeft_ == 0) {
                    *why = u"圧縮データが壊れています"_s;
                    return false;
                }
            }
            --blockLeft_;
            const int c = decode(c_);
            if (c < 256) {
                window[size_t(pos++)] = char(c);
                ++done;
                if (pos == dicsiz) {
                    if (!flush(pos)) return false;
                    pos = 0;
                }
            } else {
                // Code 256 is a 3-byte match; the source lies p + 1 bytes back, so p = 0 repeats
                // the last byte.
                int len = c - 256 + kThreshold;
                const int p = decodeP();
                // Copying goes byte by byte through the ring, so a match may overlap its own
                // output: after 'a', p = 0 with length 5 writes 'aaaaa'.
                int from = (pos - p - 1) & (dicsiz - 1);
                // A match that would run past the member's original size means the data is
                // damaged.
                if (qint64(len) > size - done) {
                    *why = u"圧縮データが元のサイズを超えます"_s;
                    return false;
                }
                while (len-- > 0) {
                    window[size_t(pos++)] = window[size_t(from)];
                    from = (from + 1) & (dicsiz - 1);
                    ++done;
                    if (pos == dicsiz) {
                        if (!flush(pos)) return false;
                        pos = 0;
                    }
                }
            }
            // This is checked after each symbol, so a member that is cut short stops at the first
            // symbol that used a padding bit.
            if (in_.failed() || in_.overrun()) {
                *why = u"書庫が途中で切れています"_s;
                return false;
            }
        }
        // Hands on the last partial window. A false from sink leaves why empty, which ExtractLzh
        // reads as a write failure.
        return pos == 0 || flush(pos);
    }

private:
    int decode(const DecodeTable& t) {
        // A one-symbol table consumes no bits.
        if (t.single >= 0) return t.single;
        // Looks up the next 16 bits, then consumes only the symbol's own length.
        const unsigned s = t.symbol[in_.peek16()];
        in_.skip(t.len[s]);
        return int(s);
    }
    int decodeP() {
        // A code j of 1 or more is followed by j - 1 extra bits, and the distance is 2^(j-1) +
        // extra: j = 4 with extra bits 101 gives 8 + 5 = 13.
        int j = decode(pt_);
        if (j != 0) j = (1 << (j - 1)) + int(in_.get(j - 1));
        return j;
    }
    bool readPtLen(int nn, int nbit, int special) {
        // n lengths follow. An n of 0 instead means one symbol, given in the next nbit bits, which
        // must lie inside the nn-symbol alphabet.
        const int n = int(in_.get(nbit));
        if (n == 0) {
            const int c = int(in_.get(nbit));
            if (c >= nn) return false;
            pt_.makeSingle(c, nn);
            return true;
        }
        if (n > nn) return false;
        std::vector<quint8> len(size_t(nn), 0);
        int i = 0;
        while (i < n) {
            // Three bits give lengths 0 to 6. A 7 is followed by one 1 bit per extra unit and a
            // closing 0, so length 9 is 111 11 0: six bits in all, which is c - 3.
            int c = int(in_.peek16() >> 13);
            if (c == 7) {
                unsigned mask = 1u << 12;
                while (in_.peek16() & mask) {
                    mask >>= 1;
                    if (++c > 16) return false;
                }
            }
            in_.skip(c < 7 ? 3 : c - 3);
            len[size_t(i++)] = quint8(c);
            // For the t table (special 3), two bits after the third length give 0 to 3 zero
            // lengths for symbols 3 to 5.
            if (i == special) {
                int z = int(in_.get(2));
                while (z-- > 0 && i < nn) len[size_t(i++)] = 0;
            }
        }
        // Symbols past n keep length 0.
        return pt_.make(len);
    }
    bool readCLen() {
        // The c lengths are coded with the t table. t symbol 0 is one zero, 1 is 3 to 18 zeros (4
        // more bits), 2 is 20 to 531 zeros (9 more bits), and 3 to 18 are lengths 1 to 16.
        const int n = int(in_.get(kCBit));
        if (n == 0) {
            const int c = int(in_.get(kCBit));
            if (c >= kNC) return false;
            c_.makeSingle(c, kNC);
            return true;
        }
        if (n > kNC) return false;
        std::vector<quint8> len(kNC, 0);
        int i = 0;
        while (i < n) {
            int c = decode(pt_);
            if (c <= 2) {
                int zeros = c == 0 ? 1 : c == 1 ? int(in_.get(4)) + 3 : int(in_.get(kCBit)) + 20;
                // A zero run that would reach past the n lengths is refused.
                if (i + zeros > n) return false;
                while (zeros-- > 0) len[size_t(i++)] = 0;
            } else {
                len[size_t(i++)] = quint8(c - 2);
            }
        }
        return c_.make(len);
    }

    BitReader in_;
    int dicbit_, np_, pbit_;
    unsigned blockLeft_ = 0;
    // pt_ serves as the t table and then as the position table, in the order run reads them.
    DecodeTable c_, pt_;
};

// ------------------------------------------------------------------ encoder

// -lh5-: LZSS over an 8 KiB window, hash chains for the matches, blocks of
// up to 16,384 symbols coded with static Huffman tables.
class Encoder {
public:
    explicit Encoder(QByteArray& out) : bits_(out) {}

    // Feeds the whole input in pieces; finish() ends the last block.
    void feed(const char* data, qint64 n) {
        buf_.append(data, n);
        // Keep the window and a maximal match of look-ahead.
        while (buf_.size() - cur_ > kMaxMatch) step();
        compactBuffer();
    }
    void finish() {
        while (cur_ < buf_.size()) step();
        sendBlock();
        bits_.flush();
    }

private:
    // The -lh5- parameters: distances of at most 8191, and 14 position codes whose count is
    // written in 4 bits.
    static constexpr int kDicBit = 13, kDicSiz = 1 << kDicBit, kNP = 14, kPBit = 4;
    // There are 2^15 hash heads, and at most 48 earlier positions are tried per match search.
    static constexpr int kHashBits = 15, kChain = 48;

    // Hashes the three bytes at i, counted from the start of buf_; the shortest match is three
    // bytes, so any match shares its start's hash.
    unsigned hashAt(qint64 i) const {
        const auto* p = reinterpret_cast<const quint8*>(buf_.constData() + i);
        return ((unsigned(p[0]) << 10) ^ (unsigned(p[1]) << 5) ^ p[2]) & ((1u << kHashBits) - 1);
    }
    // head_ keeps the latest absolute position for each hash, and prev_ links each position, by
    // its low 13 bits, to the one before it with that hash. A position with fewer than three bytes
    // left in buf_ is skipped, since its hash would read past the end.
    void insert(qint64 i) {
        if (i + 2 >= buf_.size()) return;
        const unsigned h = hashAt(i);
        prev_[size_t((base_ + i) & (kDicSiz - 1))] = head_[h];
        head_[h] = base_ + i;
    }
    void step() {
        // Greedy: takes the longest match among the chain's candidates, or a literal when the best
        // is shorter than three bytes.
        const qint64 avail = std::min<qint64>(kMaxMatch, buf_.size() - cur_);
        int bestLen = 0;
        qint64 bestPos = 0;
        if (avail >= kThreshold) {
            const qint64 abs = base_ + cur_;
            qint64 cand = head_[hashAt(cur_)];
            const char* s = buf_.constData() + cur_;
            // A candidate must lie behind the cursor and at most kDicSiz - 1 bytes back, the
            // farthest distance the 13-bit window holds.
            for (int chain = 0; chain < kChain && cand >= 0 && abs - cand <= kDicSiz - 1 && cand < abs; ++chain) {
                const char* t = buf_.constData() + (cand - base_);
                int l = 0;
                while (l < avail && s[l] == t[l]) ++l;
                if (l > bestLen) {
                    bestLen = l;
                    bestPos = cand;
                    if (l == avail) break;
                }
                // prev_ slots are reused every 8192 positions, so a link to a position no older
                // than cand belongs to a newer chain and ends the search.
                const qint64 next = prev_[size_t(cand & (kDicSiz - 1))];
                if (next >= cand) break;
                cand = next;
            }
        }
        if (bestLen >= kThreshold) {
            // The stored p is the distance minus 1, so a match one byte back codes p = 0.
            emitMatch(bestLen, int(base_ + cur_ - bestPos - 1));
            // Every covered position enters the hash chains, so later searches can find matches
            // that start inside this one.
            for (int k = 0; k < bestLen; ++k) insert(cur_ + k);
            cur_ += bestLen;
        } else {
            emitLiteral(quint8(buf_[cur_]));
            insert(cur_);
            ++cur_;
        }
    }
    void compactBuffer() {
        // Drop what lies beyond the window behind the cursor.
        const qint64 keep = std::max<qint64>(0, cur_ - kDicSiz);
        // At least kDicSiz bytes stay behind the cursor, so any candidate the search accepts still
        // lies in buf_. Bytes are dropped only in runs of more than 1 MiB, so the buffer is not
        // shifted on every feed.
        if (keep > (1 << 20)) {
            buf_.remove(0, keep);
            base_ += keep;
            cur_ -= keep;
        }
    }
    void emitLiteral(int c) {
        syms_.push_back({quint16(c), 0});
        cFreq_[size_t(c)]++;
        // Capping a block at 16,384 symbols keeps its count within the 16-bit field.
        if (syms_.size() >= 16384) sendBlock();
    }
    void emitMatch(int len, int p) {
        syms_.push_back({quint16(len - kThreshold + 256), quint16(p)});
        cFreq_[size_t(len - kThreshold + 256)]++;
        pFreq_[size_t(pCode(p))]++;
        if (syms_.size() >= 16384) sendBlock();
    }
    // The position code is p's bit length: 0 for 0, 1 for 1, and 4 for 8 to 15. decodeP rebuilds p
    // from that code and p's low pc - 1 bits.
    static int pCode(int p) {
        int c = 0;
        while (p) {
            ++c;
            p >>= 1;
        }
        return c;
    }
    void writePtLen(const std::vector<quint8>& len, int nbit, int special) {
        // The inverse of readPtLen: trailing zero lengths are left out of the count, and a length
        // k of 7 or more is k - 3 bits of ones ending in a zero, so 9 is 111110.
        int n = int(len.size());
        while (n > 0 && len[size_t(n - 1)] == 0) --n;
        bits_.put(nbit, unsigned(n));
        int i = 0;
        while (i < n) {
            const int k = len[size_t(i++)];
            if (k <= 6) bits_.put(3, unsigned(k));
            else bits_.put(k - 3, (1u << (k - 3)) - 2);
            if (i == special) {
                while (i < 6 && len[size_t(i)] == 0) ++i;
                bits_.put(2, unsigned(i - 3) & 3);
            }
        }
    }
    // The c lengths as t symbols (with their extra bits), for counting or writing.
    template <class Emit> static void cLenSymbols(const std::vector<quint8>& cLen, Emit put) {
        int n = kNC;
        while (n > 0 && cLen[size_t(n - 1)] == 0) --n;
        int i = 0;
        while (i < n) {
            const int k = cLen[size_t(i++)];
            if (k) {
                put(k + 2, 0, 0);
                continue;
            }
            int count = 1;
            while (i < n && cLen[size_t(i)] == 0) {
                ++i;
                ++count;
            }
            // A run of 1 or 2 zeros becomes single zero symbols, 3 to 18 uses symbol 1, and 20 or
            // more uses symbol 2. A run of 19 has no form of its own, so it is written as one zero
            // plus a run of 18.
            if (count <= 2) {
                for (int z = 0; z < count; ++z) put(0, 0, 0);
            } else if (count <= 18) {
                put(1, 4, unsigned(count - 3));
            } else if (count == 19) {
                put(0, 0, 0);
                put(1, 4, 15);
            } else {
                put(2, kCBit, unsigned(count - 20));
            }
        }
    }
    // Writes one block in the order Decoder::run reads it: symbol count, t table, c lengths,
    // position table, then the symbols.
    void sendBlock() {
        if (syms_.empty()) return;
        const std::vector<quint8> cLen = codeLengths(cFreq_, 16);
        std::vector<quint16> cCode;
        int cSingle = -1;
        // With a single c symbol in use, codeLengths gives it no length, so the block takes the
        // one-symbol form and its symbols cost no c bits.
        if (std::count_if(cFreq_.begin(), cFreq_.end(), [](unsigned f) { return f > 0; }) == 1)
            cSingle = int(std::find_if(cFreq_.begin(), cFreq_.end(), [](unsigned f) { return f > 0; }) - cFreq_.begin());
        else
            canonicalCodes(cLen, cCode);
        bits_.put(16, unsigned(syms_.size()));
        std::vector<quint8> tLen;
        std::vector<quint16> tCode;
        if (cSingle < 0) {
            std::vector<unsigned> tFreq(kNT, 0);
            // This pass only counts the t symbols the c lengths need; the pass below writes them.
            cLenSymbols(cLen, [&](int s, int, unsigned) { tFreq[size_t(s)]++; });
            tLen = codeLengths(tFreq, 16);
            const auto used = std::count_if(tFreq.begin(), tFreq.end(), [](unsigned f) { return f > 0; });
            if (used == 1) {
                const int s = int(std::find_if(tFreq.begin(), tFreq.end(), [](unsigned f) { return f > 0; }) - tFreq.begin());
                bits_.put(kTBit, 0);
                bits_.put(kTBit, unsigned(s));
                // With one t symbol, zero lengths and codes make each write below put no code
                // bits, only extra bits, which matches the decoder's one-symbol table.
                tLen.assign(kNT, 0);
                tCode.assign(kNT, 0);
            } else {
                canonicalCodes(tLen, tCode);
                writePtLen(tLen, kTBit, 3);
            }
            int n = kNC;
            while (n > 0 && cLen[size_t(n - 1)] == 0) --n;
            bits_.put(kCBit, unsigned(n));
            cLenSymbols(cLen, [&](int s, int extraBits, unsigned extra) {
                bits_.put(tLen[size_t(s)], tCode[size_t(s)]);
                if (extraBits) bits_.put(extraBits, extra);
            });
        } else {
            // The one-symbol forms: t count 0 and t symbol 0, then c count 0 and the lone c
            // symbol.
            bits_.put(kTBit, 0);
            bits_.put(kTBit, 0);
            bits_.put(kCBit, 0);
            bits_.put(kCBit, unsigned(cSingle));
        }
        std::vector<unsigned> pFreq(pFreq_.begin(), pFreq_.begin() + kNP);
        const std::vector<quint8> pLen = codeLengths(pFreq, 16);
        std::vector<quint16> pCodes;
        const auto pUsed = std::count_if(pFreq.begin(), pFreq.end(), [](unsigned f) { return f > 0; });
        if (pUsed <= 1) {
            // A block with no match still names position symbol 0, so the table reads.
            const int s = pUsed ? int(std::find_if(pFreq.begin(), pFreq.end(), [](unsigned f) { return f > 0; }) - pFreq.begin()) : 0;
            bits_.put(kPBit, 0);
            bits_.put(kPBit, unsigned(s));
            pCodes.assign(kNP, 0);
        } else {
            canonicalCodes(pLen, pCodes);
            writePtLen(pLen, kPBit, -1);
        }
        for (const Sym& s : syms_) {
            // Literals and lengths use their c code. A match adds its position code and pc - 1
            // extra bits, none when pc is 0 or 1.
            if (cSingle < 0) bits_.put(cLen[s.c], cCode[s.c]);
            if (s.c >= 256) {
                const int pc = pCode(s.p);
                if (pUsed > 1) bits_.put(pLen[size_t(pc)], pCodes[size_t(pc)]);
                if (pc > 1) bits_.put(pc - 1, unsigned(s.p) & ((1u << (pc - 1)) - 1));
            }
        }
        // Counts start afresh for the next block.
        syms_.clear();
        std::fill(cFreq_.begin(), cFreq_.end(), 0);
        std::fill(pFreq_.begin(), pFreq_.end(), 0);
    }

    struct Sym {
        quint16 c, p;
    };
    BitWriter bits_;
    QByteArray buf_;
    qint64 base_ = 0, cur_ = 0;  // buf_[0] is input byte base_
    std::vector<qint64> head_ = std::vector<qint64>(size_t(1) << kHashBits, -1);
    std::vector<qint64> prev_ = std::vector<qint64>(kDicSiz, -1);
    std::vector<Sym> syms_;
    std::vector<unsigned> cFreq_ = std::vector<unsigned>(kNC, 0);
    std::vector<unsigned> pFreq_ = std::vector<unsigned>(kMaxNP, 0);
};

// ------------------------------------------------------------------ headers

void put16(QByteArray& b, int at, unsigned v) {
    // Header fields are little-endian.
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}
void put32(QByteArray& b, int at, quint32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xff);
}
unsigned get16(const QByteArray& b, int at) { return quint8(b[at]) | (unsigned(quint8(b[at + 1])) << 8); }
quint32 get32(const QByteArray& b, int at) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | quint8(b[at + i]);
    return v;
}

// A level-2 header: method, sizes, time, CRC, OS 'U', the common extended
// header (its CRC) and the file name.
QByteArray level2Header(const QByteArray& method, quint32 packed, quint32 original, quint32 time, quint16 crc,
                        const QByteArray& name) {
    // The fixed part holds the total size at 0, method at 2, packed and original sizes at 7 and
    // 11, Unix time at 15, 0x20 at 19, level 2 at 20, file CRC at 21, OS id at 23 and the first
    // extended size at 24.
    QByteArray h(24, '\0');
    h.replace(2, 5, method);
    put32(h, 7, packed);
    put32(h, 11, original);
    put32(h, 15, time);
    h[19] = 0x20;
    h[20] = 2;
    put16(h, 21, crc);
    h[23] = 'U';
    // Extended headers: size (type, data and the next size), type, data.
    const QByteArray common = QByteArray("\x00\x00\x00", 3);  // type 0, header CRC
    const QByteArray file = QByteArray(1, '\x01') + name;
    QByteArray ext;
    ext.append(char(0)).append(char(0));  // first size, set below
    h.append(ext);
    // Each extended size goes into the two bytes left at the end of the header before it; the last
    // pair stays 0 and ends the list.
    int at = 24;
    for (const QByteArray& e : {common, file}) {
        put16(h, at, unsigned(e.size() + 2));
        h.append(e);
        at = int(h.size());
        h.append(char(0)).append(char(0));
    }
    // A header whose size ends in a zero byte would read as the archive's end.
    if ((h.size() & 0xff) == 0) h.append(char(0));
    // The header CRC covers the whole header while its own field is still zero, which is how
    // ListLzh checks it; the common header's data sits at 24 + 2 + 1 = 27.
    put16(h, 0, unsigned(h.size()));
    const quint16 hcrc = LzhCrc16(h.constData(), h.size());
    put16(h, 27, hcrc);  // the common header's data
    return h;
}

QDateTime dosTime(quint32 t) {
    // MS-DOS packed time: years since 1980 in bits 25-31, month in 21-24, day in 16-20, hour in
    // 11-15, minute in 5-10, and seconds halved in 0-4. Fields out of range give an invalid date
    // or time.
    const QDate d(int(1980 + (t >> 25)), int((t >> 21) & 15), int((t >> 16) & 31));
    const QTime tm(int((t >> 11) & 31), int((t >> 5) & 63), int((t & 31) * 2));
    return QDateTime(d, tm);
}

}  // namespace

quint16 LzhCrc16(const char* data, qint64 size, quint16 crc) {
    // Table-driven and low bit first. Passing a previous result as crc continues the CRC over the
    // next chunk.
    for (qint64 i = 0; i < size; ++i) crc = quint16(kCrc[(crc ^ quint8(data[i])) & 0xff] ^ (crc >> 8));
    return crc;
}

QString WriteLzh(const QString& archive, const QString& memberName, const QString& source,
                 const std::function<void(int)>& progress) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return u"「%1」を読めません: %2"_s.arg(source, in.errorString());
    const qint64 size = in.size();
    // Header sizes are 32-bit fields, so a file of 4 GiB or more cannot be described.
    if (size >= kMaxMember) return u"「%1」は大きすぎて書庫に入れられません"_s.arg(source);
    NewFile archived(archive);
    if (const QString why = archived.open(); !why.isEmpty()) return u"「%1」を作成できません: %2"_s.arg(archive, why);
    QFile& out = archived.file();
    const QByteArray name = memberName.toLocal8Bit();
    const quint32 time = quint32(QFileInfo(source).lastModified().toSecsSinceEpoch());
    // Only the name sets the header's length, so this placeholder has the final header's length
    // and can be overwritten in place at offset 0 once the sizes and CRC are known.
    const QByteArray placeholder = level2Header("-lh5-", 0, 0, time, 0, name);
    auto fail = [&](const QString& why) {
        archived.cancel();
        return why;
    };
    if (out.write(placeholder) != placeholder.size()) return fail(u"「%1」に書き込めません: %2"_s.arg(archive, out.errorString()));
    QByteArray packed;
    Encoder enc(packed);
    quint16 crc = 0;
    qint64 read = 0, written = 0;
    bool stored = false;
    QByteArray chunk;
    // Each 1 MiB of source updates the CRC and the encoder, whose output so far is written out and
    // cleared, so the packed bytes are never held whole.
    while (!in.atEnd()) {
        chunk = in.read(1 << 20);
        if (chunk.isEmpty()) return fail(u"「%1」を読めません: %2"_s.arg(source, in.errorString()));
        crc = LzhCrc16(chunk.constData(), chunk.size(), crc);
        read += chunk.size();
        enc.feed(chunk.constData(), chunk.size());
        if (out.write(packed) != packed.size()) return fail(u"「%1」に書き込めません: %2"_s.arg(archive, out.errorString()));
        written += packed.size();
        packed.clear();
        if (written >= size) break;  // it does not shrink
        if (progress) progress(int(read * 100 / std::max<qint64>(size, 1)));
    }
    // Runs only while the output is still smaller: finish codes the held-back bytes and the last
    // block.
    if (written < size) {
        enc.finish();
        written += packed.size();
        if (out.write(packed) != packed.size()) return fail(u"「%1」に書き込めません: %2"_s.arg(archive, out.errorString()));
    }
    // Taken whenever the packed output is not smaller, including an empty source, which never
    // enters the read loop and gets an -lh0- header with sizes 0.
    if (written >= size) {
        // Stored: the header again, then the file as it is.
        stored = true;
        // Truncating drops the placeholder and the partial packed data before the stored header is
        // written and the source is read again.
        if (!out.resize(0) || !out.seek(0)) return fail(u"「%1」に書き込めません: %2"_s.arg(archive, out.errorString()));
        const QByteArray h = level2Header("-lh0-", quint32(size), quint32(size), time, crc, name);
        if (out.write(h) != h.size() || !in.seek(0)) return fail(u"「%1」に書き込めません: %2"_s.arg(archive, out.errorString()));
        while (!in.atEnd()) {
            chunk = in.read(1 << 20);
            if (chunk.isEmpty() || out.write(chunk) != chunk.size())
                return fail(u"「%1」に書き込めません: %2"_s.arg(archive, out.errorString()));
        }
        // A zero byte after the last member ends the archive.
        if (out.write(QByteArray(1, '\0')) != 1) return fail(u"「%1」に書き込めません: %2"_s.arg(archive, out.errorString()));
        if (const QString why = archived.commit(); !why.isEmpty()) return u"「%1」に書き込めません: %2"_s.arg(archive, why);
        if (progress) progress(100);
        return {};
    }
    const QByteArray h = level2Header("-lh5-", quint32(written), quint32(size), time, crc, name);
    // The end byte goes first, then the real header is written over the placeholder.
    if (out.write(QByteArray(1, '\0')) != 1 || !out.seek(0) || out.write(h) != h.size())
        return fail(u"「%1」に書き込めません: %2"_s.arg(archive, out.errorString()));
    if (const QString why = archived.commit(); !why.isEmpty()) return u"「%1」に書き込めません: %2"_s.arg(archive, why);
    Q_UNUSED(stored);
    if (progress) progress(100);
    return {};
}

std::vector<LzhEntry> ListLzh(const QString& archive, QString* error) {
    std::vector<LzhEntry> out;
    QString why;
    QFile f(archive);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = u"「%1」を開けません: %2"_s.arg(archive, f.errorString());
        return out;
    }
    const qint64 fileSize = f.size();
    qint64 at = 0;
    // Walks members from offset 0. Each pass reads the 22 bytes the three header levels share, and
    // the loop stops at a zero byte, at the file's end, or once why holds a reason.
    while (why.isEmpty()) {
        if (!f.seek(at)) {
            why = u"書庫を読めません"_s;
            break;
        }
        const QByteArray first = f.read(22);
        if (first.isEmpty() || first[0] == '\0') break;  // the archive's end
        if (first.size() < 22) {
            why = u"書庫が途中で切れています"_s;
            break;
        }
        LzhEntry e;
        // Byte 20 is the level; the method, packed size, original size and time sit at the same
        // offsets in every level.
        const int level = quint8(first[20]);
        e.level = level;
        e.method = QString::fromLatin1(first.mid(2, 5));
        qint64 packed = get32(first, 7);
        e.originalSize = get32(first, 11);
        const quint32 stamp = get32(first, 15);
        QByteArray h;
        qint64 dataAt = 0;
        if (level == 0 || level == 1) {
            // Levels 0 and 1 give the header size in byte 0, not counting the two leading bytes,
            // and keep the low byte of the sum of the remaining bytes in byte 1.
            const int hsize = quint8(first[0]);
            f.seek(at);
            h = f.read(hsize + 2);
            if (h.size() < hsize + 2 || hsize < 22) {
                why = u"書庫が途中で切れています"_s;
                break;
            }
            unsigned sum = 0;
            for (int i = 2; i < hsize + 2; ++i) sum += quint8(h[i]);
            if ((sum & 0xff) != quint8(h[1])) {
                why = u"書庫のヘッダが壊れています"_s;
                break;
            }
            // The name's length byte and the name follow the 22 fixed bytes, then the file CRC.
            const int nameLen = quint8(h[21]);
            if (22 + nameLen + 2 > hsize + 2) {
                why = u"書庫のヘッダが壊れています"_s;
                break;
            }
            QByteArray path = h.mid(22, nameLen);
            e.crc = quint16(get16(h, 22 + nameLen));
            e.time = dosTime(stamp);
            dataAt = at + hsize + 2;
            if (level == 1) {
                // Extended headers follow, counted in the packed size.
                qint64 next = get16(h, hsize);
                qint64 p = dataAt;
                while (next > 0 && why.isEmpty()) {
                    f.seek(p);
                    const QByteArray x = f.read(next);
                    if (x.size() < next || next < 3) {
                        why = u"書庫が途中で切れています"_s;
                        break;
                    }
                    // Type 1 replaces the base header's name, and type 2 is the folder with its
                    // parts split by 0xFF bytes; the data lies between the type byte and the two
                    // size bytes.
                    if (x[0] == '\x01') path = x.mid(1, int(next) - 3);
                    if (x[0] == '\x02') e.folder = QString::fromLocal8Bit(x.mid(1, int(next) - 3).replace('\xff', '/'));
                    packed -= next;
                    p += next;
                    next = get16(x, int(next) - 2);
                }
                dataAt = p;
            }
            // A path like dir\a.txt gives the name a.txt and, unless a type-2 header named a
            // folder, the folder dir.
            const QString full = QString::fromLocal8Bit(path).replace(u'\\', u'/');
            const int slash = int(full.lastIndexOf(u'/'));
            e.name = full.mid(slash + 1);
            if (slash >= 0 && e.folder.isEmpty()) e.folder = full.left(slash);
        } else if (level == 2) {
            // Level 2 gives the whole header size in bytes 0 and 1 and keeps its extended headers
            // inside that size, from byte 24.
            const unsigned hsize = get16(first, 0);
            f.seek(at);
            h = f.read(hsize);
            if (h.size() < int(hsize) || hsize < 26) {
                why = u"書庫が途中で切れています"_s;
                break;
            }
            e.crc = quint16(get16(h, 21));
            // Level 2 stores Unix seconds, not a DOS time.
            e.time = QDateTime::fromSecsSinceEpoch(stamp);
            int p = 24;
            unsigned next = get16(h, p);
            p += 2;
            int crcAt = -1;
            while (next > 0) {
                // Each extended header holds at least its type and next size, and must lie inside
                // the header.
                if (next < 3 || p + int(next) > int(hsize)) {
                    why = u"書庫のヘッダが壊れています"_s;
                    break;
                }
                const char type = h[p];
                const QByteArray data = h.mid(p + 1, int(next) - 3);
                if (type == '\x00' && data.size() >= 2) crcAt = p + 1;
                if (type == '\x01') e.name = QString::fromLocal8Bit(data);
                if (type == '\x02') e.folder = QString::fromLocal8Bit(QByteArray(data).replace('\xff', '/'));
                p += int(next);
                next = get16(h, p - 2);
            }
            if (!why.isEmpty()) break;
            // Only a header that has a type-0 extended header is checked: the CRC of the whole
            // header, with that field zeroed, must equal the stored value.
            if (crcAt >= 0) {
                QByteArray zeroed = h;
                const unsigned stored = get16(h, crcAt);
                put16(zeroed, crcAt, 0);
                if (LzhCrc16(zeroed.constData(), zeroed.size()) != stored) {
                    why = u"書庫のヘッダが壊れています"_s;
                    break;
                }
            }
            dataAt = at + hsize;
        } else {
            why = u"書庫のヘッダのレベル %1 は読めません"_s.arg(level);
            break;
        }
        // A name may still carry a path; only its last part is kept.
        e.name.replace(u'\\', u'/');
        e.name = e.name.mid(e.name.lastIndexOf(u'/') + 1);
        e.packedSize = packed;
        e.dataOffset = dataAt;
        // Data that would pass the file's end stops the listing, as does a negative size left by
        // the level-1 subtraction; members read before stay in the result.
        if (packed < 0 || dataAt + packed > fileSize) {
            why = u"書庫が途中で切れています"_s;
            break;
        }
        out.push_back(e);
        at = dataAt + packed;
        // An archive without the closing zero byte also ends here.
        if (at >= fileSize) break;
    }
    // error gets an empty string when the whole archive was read.
    if (error) *error = why;
    return out;
}

QString ExtractLzh(const QString& archive, const QString& memberName, const QString& target) {
    QString why;
    // A listing that stopped early still lets earlier members be extracted; its reason is returned
    // only when the member is not found.
    const std::vector<LzhEntry> entries = ListLzh(archive, &why);
    const LzhEntry* found = nullptr;
    for (const LzhEntry& e : entries)
        if (!e.directory() && e.name.compare(memberName, Qt::CaseInsensitive) == 0) {
            found = &e;
            break;
        }
    if (!found) return why.isEmpty() ? u"書庫に「%1」がありません"_s.arg(memberName) : why;
    const MethodDesc* m = methodOf(found->method.toLatin1());
    if (!m) return u"圧縮方式 %1 は読めません"_s.arg(found->method);
    QFile f(archive);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(found->dataOffset)) return u"「%1」を読めません"_s.arg(archive);
    NewFile out(target);
    if (const QString made = out.open(); !made.isEmpty()) return u"取り出し先のファイルを作成できません: %1"_s.arg(made);
    quint16 crc = 0;
    qint64 written = 0;
    auto sink = [&](const char* data, int n) {
        crc = LzhCrc16(data, n, crc);
        written += n;
        return out.file().write(data, n) == n;
    };
    // A stored member must have equal packed and original sizes, and is copied in 1 MiB pieces.
    if (m->dicbit == 0) {
        if (found->packedSize != found->originalSize) {
            out.cancel();
            return u"書庫のサイズが合いません"_s;
        }
        qint64 left = found->packedSize;
        while (left > 0) {
            const QByteArray chunk = f.read(std::min<qint64>(left, 1 << 20));
            if (chunk.isEmpty() || !sink(chunk.constData(), int(chunk.size()))) {
                out.cancel();
                return u"書庫が途中で切れています"_s;
            }
            left -= chunk.size();
        }
    } else {
        // The decoder reads at most packedSize bytes, starting at the member's data offset set by
        // the seek above.
        auto decoder = std::make_unique<Decoder>(f, found->packedSize, m->dicbit);
        if (!decoder->run(found->originalSize, sink, &why)) {
            // An empty reason means sink could not write.
            if (why.isEmpty()) why = u"取り出し先のファイルに書き込めません: %1"_s.arg(out.errorString());
            out.cancel();
            return why;
        }
    }
    // Both the decoded length and the CRC of the bytes written must match the header.
    if (written != found->originalSize || crc != found->crc) {
        out.cancel();
        return u"書庫の「%1」の CRC が合いません"_s.arg(found->name);
    }
    if (const QString failed = out.commit(); !failed.isEmpty()) return u"取り出し先のファイルに書き込めません: %1"_s.arg(failed);
    return {};
}

QString LzhReport(const LzhEntry& e) {
    // Gives the packed size as a percentage of the original, or 100 for an empty member; the CRC
    // prints as four hex digits.
    const double ratio = e.originalSize ? 100.0 * double(e.packedSize) / double(e.originalSize) : 100.0;
    return u"%1  %2 → %3 バイト (%4%)  %5  CRC %6"_s.arg(e.name)
        .arg(e.originalSize)
        .arg(e.packedSize)
        .arg(ratio, 0, 'f', 1)
        .arg(e.method)
        .arg(e.crc, 4, 16, QChar(u'0'));
}
