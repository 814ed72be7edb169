#include "engine/c_random.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

// An additive feedback generator over 31 words, each new word the sum of the
// words 31 and 3 places back; the seed fills the words with the minimal
// standard generator, and the first 310 draws are thrown away.
class CRandom {
public:
    CRandom() { seed(1); }

    void seed(unsigned seed) {
        std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
        words_[0] = static_cast<std::uint32_t>(word);
        for (std::size_t i = 1; i < words_.size(); ++i) {
            // 16807 * word mod (2^31 - 1), without overflowing 32 bits.
            const std::int32_t high = word / 127773;
            const std::int32_t low = word % 127773;
            word = 16807 * low - 2836 * high;
            if (word < 0) word += 2147483647;
            words_[i] = static_cast<std::uint32_t>(word);
        }
        front_ = 3;
        rear_ = 0;
        for (int i = 0; i < 310; ++i) next();
    }

    int next() {
        words_[front_] += words_[rear_];
        const int result = static_cast<int>(words_[front_] >> 1);
        front_ = (front_ + 1) % words_.size();
        rear_ = (rear_ + 1) % words_.size();
        return result;
    }

private:
    std::array<std::uint32_t, 31> words_{};
    std::size_t front_ = 0;
    std::size_t rear_ = 0;
};

CRandom& generator() {
    static CRandom instance;
    return instance;
}

}  // namespace

void seedCRandom(unsigned seed) { generator().seed(seed); }

int cRandom() { return generator().next(); }

}  // namespace engine
